/*
 * Checks that the end of a jewel match is announced only once, then runs the jewel self-check over
 * the packaged sides.
 */
#include "selfcheck/jewel_smoke.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/match.hpp"
#include "rules/match_mode.hpp"
#include "rules/terrain.hpp"

namespace {

TEST(JewelSmoke, ASecondCheckEndAddsNoSecondFinishedEvent) {
  Match match;
  ASSERT_TRUE(match.start(2, 1, jewel_smoke::SEED, "davidi_town_a", "original", nullptr, {}, {}, {}, Match::PLAYER, 1, {},
                          match_mode::JEWEL));
  // Drops the events of the start, so the counts below cover check_end alone.
  match.events.clear();
  // A score of 100 ends the match at the first call; the second must still answer true, but add no
  // event.
  match.jewel_state->scores = {100, 0};
  EXPECT_TRUE(match.check_end());
  EXPECT_EQ(jewel_smoke::finished_events(match.events), 1);
  EXPECT_TRUE(match.check_end());
  EXPECT_EQ(jewel_smoke::finished_events(match.events), 1);
  EXPECT_EQ(match.winner, Match::PLAYER);
}

TEST(JewelSmoke, EveryPackagedSidePlaysJewelMode) {
  std::vector<std::string> failures;
  const int64_t sides = jewel_smoke::run([&](bool ok, std::string_view message) {
    if (!ok) failures.emplace_back(message);
  });
  EXPECT_EQ(sides, 22);
  EXPECT_TRUE(failures.empty()) << failures.size() << " failures, the first: " << failures.front();
}

}  // namespace
