/*
 * Feeds hand-made events into a shot tally and checks which failure messages come out for a given
 * mobile and weapon, then runs the real pass of 48 shots. The tally adds up over calls to
 * count_events, each call standing for one tick, and shot_failures judges it once it is filled.
 * Messages are compared by their full text, so a message reworded in the self-check must be
 * reworded here too, or the checks that expect its absence would pass for the wrong reason.
 */
#include "selfcheck/combat_smoke.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/vehicle_ids.hpp"
#include "rules/match_event.hpp"

namespace {

using namespace vehicle_ids;

// Only the height varies, because a ricochet counts as a ground bounce or not by its y.
MatchEvent event_at(const char* type, float y, int64_t removed = 0) {
  return match_event::make(type, {{"position", engine::Vec2{100.0f, y}}, {"removed", removed}});
}

bool has(const std::vector<std::string>& failures, const std::string& message) {
  for (const auto& failure : failures) {
    if (failure == message) return true;
  }
  return false;
}

}  // namespace

TEST(CombatSmoke, ContactsRemovedCellsAndGroundBounces) {
  ShotTally tally;
  combat_smoke::count_events(tally, {event_at("fire", 0.0f), event_at("projectile_launch", 0.0f)}, 0, false);
  EXPECT_EQ(tally.contacts, 0);
  EXPECT_EQ(tally.first_contact_tick, -1);
  // Both ricochets count as contacts, but only the one at 1699 is a bounce.
  combat_smoke::count_events(tally, {event_at("ricochet", 1699.0f), event_at("ricochet", 1700.0f)}, 6, false);
  // The second call adds to the first: 2 + 3 contacts make 5, and 40 + 3 removed cells make 43.
  // The first contact tick stays 6, although this batch comes in tick 9.
  combat_smoke::count_events(tally, {event_at("explosion", 1500.0f, 40), event_at("mine_plant", 1500.0f),
                                     event_at("orvath", 1500.0f, 3)},
                             9, false);
  EXPECT_EQ(tally.contacts, 5);
  EXPECT_EQ(tally.first_contact_tick, 6);
  EXPECT_EQ(tally.removed, 43);
  EXPECT_EQ(tally.bounces, 1);  // y 1700 is not higher than row 1700
}

TEST(CombatSmoke, DodavsSpecialShotMustEndTwentyOneTicksAfterItsStart) {
  const std::string ends = "native SS waits through20 and terminates21";
  const std::string actions = "native SS has no impact blast and eight timed actions";
  for (int64_t end : {20, 21, 22}) {
    SCOPED_TRACE(end);
    ShotTally tally;
    // The special shot starts at tick 10 and the loop adds eight explosions, at ticks 12, 14 and
    // so on to 26. Only the end then varies: 30 and 32 must be reported, 31 (10 + 21) must not,
    // while the list of actions stays right in all three rounds.
    combat_smoke::count_events(tally, {event_at("dodav_ss_start", 1300.0f)}, 10, true);
    for (int64_t step = 2; step <= 16; step += 2) {
      combat_smoke::count_events(tally, {event_at("explosion", 1300.0f, 5)}, 10 + step, true);
    }
    tally.last_tick = 10 + end;
    // The first flag tells whether the flight completed; the second matters below for Vadir's
    // second weapon.
    const auto failures = combat_smoke::shot_failures(DODAV, 2, tally, true, false);
    EXPECT_EQ(has(failures, ends), end != 21);
    EXPECT_FALSE(has(failures, actions));
  }
  // An impact blast at the start tick breaks the timed list.
  ShotTally blasted;
  combat_smoke::count_events(blasted, {event_at("dodav_ss_start", 1300.0f), event_at("explosion", 1300.0f)}, 10, true);
  EXPECT_TRUE(has(combat_smoke::shot_failures(DODAV, 2, blasted, true, false), actions));
}

TEST(CombatSmoke, PerMobileChecks) {
  ShotTally none;
  ShotTally early;
  combat_smoke::count_events(early, {event_at("explosion", 1300.0f, 12)}, 5, false);
  // A copy, so that the two tallies differ in the first contact tick alone: 5 is reported as a
  // launch explosion and 6 is not.
  ShotTally late = early;
  late.first_contact_tick = 6;
  // Zar's special shot may end without any contact; any other shot may not.
  EXPECT_TRUE(combat_smoke::shot_failures(ZAR, 2, none, true, false).empty());
  EXPECT_TRUE(has(combat_smoke::shot_failures(ZAR, 1, none, true, false), "terrain/effect contact observed"));
  EXPECT_TRUE(has(combat_smoke::shot_failures(ZAR, 0, late, false, false), "flight completes"));
  // A contact in tick 5 is an explosion at launch for the mobiles whose shells fly first.
  const std::string launch = "flies before contact instead of exploding at launch";
  EXPECT_TRUE(has(combat_smoke::shot_failures(RURADA, 0, early, true, false), launch));
  EXPECT_FALSE(has(combat_smoke::shot_failures(RURADA, 0, late, true, false), launch));
  EXPECT_FALSE(has(combat_smoke::shot_failures(ZAR, 0, early, true, false), launch));
  // The tally holds one explosion and no ricochet, so its bounce count is zero and the check must
  // fail.
  EXPECT_TRUE(has(combat_smoke::shot_failures(ZUVA, 1, late, true, false),
                  "ricochets on the platform before the map boundary"));
  // Vadir needs both two contacts and the last flag; the three checks below give both, then take
  // away one at a time.
  ShotTally two = late;
  two.contacts = 2;
  const std::string vadir = "same Vadir T2 shell survives first crater and ends after second";
  EXPECT_FALSE(has(combat_smoke::shot_failures(VADIR, 1, two, true, true), vadir));
  EXPECT_TRUE(has(combat_smoke::shot_failures(VADIR, 1, two, true, false), vadir));
  EXPECT_TRUE(has(combat_smoke::shot_failures(VADIR, 1, late, true, true), vadir));
}

TEST(CombatSmoke, FiresFortyEightShotsOnThePackagedMap) {
  std::vector<std::string> failures;
  // The callback is told about conditions that hold as well, so only the broken ones are kept.
  const int64_t shots = combat_smoke::run([&failures](bool condition, std::string_view message) {
    if (!condition) failures.emplace_back(message);
  });
  EXPECT_EQ(shots, 48);
  for (const auto& failure : failures) ADD_FAILURE() << failure;
}
