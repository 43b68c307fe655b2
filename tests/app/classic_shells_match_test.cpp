// Each of the eleven data-driven mobiles fires its three weapons in a real match on Davidi Town
// A, drawn every frame through the real renderer, and nothing is logged as an error: every shell,
// light, ribbon, satellite, mark and flame sheet they reach is in the package.
#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"

namespace classic_shells_match_test {
namespace {

constexpr double FRAME = 1.0 / 20.0;  // one match step a frame keeps the eleven matches short
constexpr std::array<int64_t, 11> CLASSIC_VEHICLES{2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};

// One test per mobile, so the eleven matches run side by side.
class ClassicShellsMatch : public WindowedGameFixture, public ::testing::WithParamInterface<int64_t> {
 protected:
  void SetUp() override {
    if (!open({.data_prefix = "skv-classic-shells"})) GTEST_SKIP() << "no renderer available";
  }

  void start(int64_t vehicle) {
    Game& g = *game_;
    g.show_menu();
    g.select_map("davidi_town_a");
    g.room_rng.seed(3);
    g.impact_rng.seed(4);
    g.match_seed = 20 + vehicle;
    g.vehicle = vehicle;
    g.cpu_vehicle = vehicle == 2 ? 4 : 2;
    g.opening = Match::PLAYER;
    g.start_match();
    // Nobody falls in three rounds, so every weapon gets its turn.
    for (ActorState& actor : g.model.actors) actor.hp = actor.max_hp = 1000000;
  }

  // Frames until the player may aim; the computer's turns are fired at once with its first weapon.
  bool until_player_aims() {
    Game& g = *game_;
    for (int i = 0; i < 3000; ++i) {
      if (g.model.phase == Match::PHASE_FINISHED) return false;
      if (g.model.phase == Match::PHASE_AIM && g.model.active == Match::PLAYER) return true;
      if (g.model.phase == Match::PHASE_AIM && g.model.active == Match::CPU) g.model.fire(aim(Match::CPU), 60.0, 0);
      tree_->step(FRAME);
    }
    return false;
  }

  // An angle toward the other mobile.
  double aim(int64_t index) const {
    const auto& actors = game_->model.actors;
    const bool right = actors[static_cast<size_t>(1 - index)].pos.x > actors[static_cast<size_t>(index)].pos.x;
    return right ? 55.0 : 125.0;
  }

  // Frames while the shot flies; answers whether a launched shell was seen.
  bool fly() {
    Game& g = *game_;
    bool seen = false;
    for (int i = 0; i < 3000 && g.model.phase == Match::PHASE_FLIGHT; ++i) {
      for (const ShellState& shell : g.model.projectiles) seen = seen || shell.launched;
      tree_->step(FRAME);
    }
    return seen;
  }
};

TEST_P(ClassicShellsMatch, FiresItsThreeWeaponsWithNoErrorLine) {
  Game& g = *game_;
  const int64_t vehicle = GetParam();
  start(vehicle);
  ASSERT_EQ(g.model.map_id, "davidi_town_a");
  testing::internal::CaptureStderr();
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    ASSERT_TRUE(until_player_aims()) << "vehicle " << vehicle << " weapon " << weapon;
    g.model.actors[Match::PLAYER].ss_lock = 0;
    ASSERT_TRUE(g.model.fire(aim(Match::PLAYER), 62.0, weapon)) << "vehicle " << vehicle << " weapon " << weapon;
    EXPECT_TRUE(fly()) << "vehicle " << vehicle << " weapon " << weapon << " launched nothing";
  }
  for (int i = 0; i < 90; ++i) tree_->step(FRAME);  // the last flames burn out
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("[error]"), std::string::npos) << "vehicle " << vehicle << ":\n" << log;
}

INSTANTIATE_TEST_SUITE_P(EachOfTheEleven, ClassicShellsMatch, ::testing::ValuesIn(CLASSIC_VEHICLES),
                         [](const ::testing::TestParamInfo<int64_t>& info) { return "Vehicle" + std::to_string(info.param); });

}  // namespace

}  // namespace classic_shells_match_test
