/*
 * Runs two generators from one seed side by side to show that a roll gives 14 or 15 and advances
 * the state by just one draw.
 */
#include "screens/room_choice.hpp"

#include <gtest/gtest.h>

#include "engine/core/rng.hpp"

namespace {

TEST(RoomChoice, RollTakesOneDrawForSerpoOrDavara) {
  engine::Rng rng(12345);
  engine::Rng twin(12345);
  bool seen[2] = {false, false};
  for (int i = 0; i < 64; ++i) {
    const int64_t draw = twin.randi_range(0, 1);
    const int64_t rolled = room_choice::roll(rng);
    EXPECT_EQ(rolled, draw == 0 ? 14 : 15);
    // Slot 0 records a 14 and slot 1 a 15.
    seen[rolled - 14] = true;
    EXPECT_EQ(rng.state(), twin.state());
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
