#include "screens/room_choice.hpp"

#include <gtest/gtest.h>

#include "engine/core/rng.hpp"
#include "screens/plain_menu_screen.hpp"

namespace {

TEST(RoomChoice, RollTakesOneDrawForSerpoOrDavara) {
  engine::Rng rng(12345);
  engine::Rng twin(12345);
  bool seen[2] = {false, false};
  for (int i = 0; i < 64; ++i) {
    const int64_t draw = twin.randi_range(0, 1);
    const int64_t rolled = room_choice::roll(rng);
    EXPECT_EQ(rolled, draw == 0 ? 14 : 15);
    seen[rolled - 14] = true;
    EXPECT_EQ(rng.state(), twin.state());
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(PlainMenuScreen, ChoicesStepAndWrap) {
  const std::vector<int64_t> mobiles = PlainMenuScreen::mobile_choices();
  ASSERT_EQ(mobiles.size(), 17u);
  EXPECT_EQ(mobiles.front(), room_choice::RANDOM);
  struct Case {
    int64_t from;
    int direction;
    int64_t to;
  };
  for (const Case c : {Case{2, 1, 3}, Case{2, -1, 1}, Case{16, 1, room_choice::RANDOM}, Case{room_choice::RANDOM, -1, 16},
                       Case{1, -1, room_choice::RANDOM}, Case{99, -1, 16}, Case{99, 1, room_choice::RANDOM}}) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(PlainMenuScreen::step(mobiles, c.from, c.direction), c.to);
  }
  const std::vector<std::string> maps = PlainMenuScreen::map_choices();
  ASSERT_FALSE(maps.empty());
  EXPECT_EQ(maps.back(), "random");
  EXPECT_EQ(PlainMenuScreen::step(maps, std::string("random"), 1), maps.front());
}

}  // namespace
