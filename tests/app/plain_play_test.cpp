// The real main node on the plain services, played by keys alone.
#include "app/game.hpp"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "input_events.hpp"
#include "mobiles/mobiles.hpp"

namespace plain_play_test {
namespace {

using engine::scancode::ESCAPE;
using engine::scancode::SPACE;
using engine::scancode::W;

constexpr double FRAME = 1.0 / 60.0;

class PlainPlay : public GameFixture {
 protected:
  // Steps one frame after the event, so a press and its release land in different frames and the
  // checks after a call see the effect.
  void key(int scancode, bool pressed) {
    tree_->push_input(key_event(scancode, pressed));
    tree_->step(FRAME);
  }
};

TEST_F(PlainPlay, TheKeysAloneAimChargeAndFireAShotThatGivesTheTurnAwayThenEscapeOpensAndClosesTheOptions) {
  Game& g = start_plain();
  g.show_menu();
  g.room_rng.seed(3);
  g.impact_rng.seed(4);
  g.match_seed = 12;
  g.opening = Match::PLAYER;
  // A mobile whose first shot aims higher than the 45 degrees every match starts from, so that
  // W has room to raise the angle.
  for (int64_t id = 1; id <= 16; ++id) {
    // The y of the limits is the upper angle. 50 leaves room for the two one-degree steps from 45
    // to 47; a lower ceiling could stop W early and break the exact +2 check.
    if (mobiles::aim_limits(id, 0).y >= 50.0f) {
      g.select_vehicle(id);
      break;
    }
  }
  // Stops here if none of the 16 ids qualified, since the loop would then have left the earlier
  // vehicle selected.
  ASSERT_GE(mobiles::aim_limits(g.vehicle, 0).y, 50.0f);
  g.room_callbacks().start();
  // At most 400 frames, about 6.7 seconds of game time, so a loading view that does not end fails
  // the next check instead of hanging.
  for (int i = 0; i < 400 && g.screen == "loading"; ++i) tree_->step(FRAME);
  ASSERT_EQ(g.screen, "match");
  EXPECT_EQ(g.model.map_id, "davidi_town_a");
  ASSERT_EQ(g.model.active, Match::PLAYER);
  ASSERT_TRUE(g.player_can_act());

  const double angle = g.aim->angle;
  for (int i = 0; i < 2; ++i) {
    key(W, true);
    key(W, false);
  }
  EXPECT_DOUBLE_EQ(g.aim->angle, angle + 2.0);

  key(SPACE, true);
  // The press has already stepped one frame, so 59 more make 60, one second of charging.
  for (int i = 0; i < 59; ++i) tree_->step(FRAME);
  EXPECT_TRUE(g.aim->charging);
  const double power = g.aim->power;
  EXPECT_GT(power, g.model.minimum_power(Match::PLAYER));
  key(SPACE, false);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, power);
  EXPECT_EQ(g.hud->previous_angle, g.hud->hud_angle(g.model, angle + 2.0, g.aim->weapon));

  bool flew = false;
  bool exploded = false;
  // Flags are sampled before each step because shells and effects may be gone by the computer's
  // turn; 1800 frames, 30 seconds of game time, bound the wait.
  for (int i = 0; i < 60 * 30 && !(g.model.active == Match::CPU && g.model.phase == Match::PHASE_AIM); ++i) {
    flew = flew || !g.model.projectiles.empty();
    exploded = exploded || !g.effects.empty();
    tree_->step(FRAME);
  }
  EXPECT_TRUE(flew);
  EXPECT_TRUE(exploded);
  ASSERT_EQ(g.model.active, Match::CPU);
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);

  key(ESCAPE, true);
  EXPECT_EQ(g.overlays->kind(), "options");
  EXPECT_TRUE(g.paused);
  // The release must not toggle the panel; it takes a second press to close it.
  key(ESCAPE, false);
  EXPECT_EQ(g.overlays->kind(), "options");
  key(ESCAPE, true);
  EXPECT_EQ(g.overlays->kind(), "");
  EXPECT_FALSE(g.paused);
  // Leave the computer's search to finish before the tree goes.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (g.cpu.searching() && !g.cpu.search_finished() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

}  // namespace plain_play_test
