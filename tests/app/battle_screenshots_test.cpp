// Renders a battle through the real renderer (offscreen, software) on the plain services and
// saves it as battle_davidi_town_a.png and battle_procedural.png in the working folder: both
// mobiles, a shell in flight, a blast, a floating text and a marker of a mobile outside the
// view, so a person can look at them.
#include <cstdio>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"

namespace battle_screenshots_test {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class BattleScreenshots : public WindowedGameFixture {
 protected:
  void SetUp() override {
    if (!open({.data_prefix = "skv-battle-shots"})) GTEST_SKIP() << "no renderer available";
  }

  // A match where the player opens, on the room's map, or on procedural ground.
  void start(bool procedural) {
    Game& g = *game_;
    g.show_menu();
    g.room_rng.seed(3);
    g.impact_rng.seed(4);
    g.match_seed = 12;
    g.opening = Match::PLAYER;
    g.start_match();
    if (procedural) {
      g.model.start(g.vehicle, 1, g.match_seed, "", "original", nullptr, {}, {}, {}, Match::PLAYER);
      g.art->reset(g.model.actors);
      g.rig->position = g.clamp_camera(g.camera_goal());
      g.consume_events();
    }
  }

  template <class Done>
  bool frames_until(Done done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      tree_->step(FRAME);
    }
    return done();
  }

  bool shell_in_flight() const {
    for (const ShellState& shell : game_->model.projectiles) {
      if (shell.launched) return true;
    }
    return false;
  }

  // The player's shot lands, then the computer's flies while the blast still shows; a fall
  // text rises over the computer.
  void play_to_the_picture(double player_angle, double cpu_angle, double power) {
    Game& g = *game_;
    ASSERT_TRUE(g.model.fire(player_angle, power, 0));
    ASSERT_TRUE(frames_until([&] { return !g.effects.empty(); }));
    ASSERT_TRUE(frames_until([&] { return g.model.active == Match::CPU && g.model.phase == Match::PHASE_AIM; }));
    ASSERT_TRUE(g.model.fire(cpu_angle, power, 0));
    ASSERT_TRUE(frames_until([&] { return shell_in_flight(); }));
    for (int i = 0; i < 14 && shell_in_flight(); ++i) tree_->step(FRAME);
    ASSERT_TRUE(shell_in_flight());
    ASSERT_FALSE(g.effects.empty());
  }

  // A fall text over the computer, risen a little.
  void fall_text() {
    game_->model.events.push_back(match_event::make("fall", {{"actor", int64_t{Match::CPU}}}));
    game_->consume_events();
    for (int i = 0; i < 12; ++i) tree_->step(FRAME);
  }

  engine::Image picture() {
    tree_->step(FRAME);
    std::optional<engine::Image> frame = tree_->read_frame();
    return frame ? std::move(*frame) : engine::Image();
  }
};

TEST_F(BattleScreenshots, OnDavidiTownA) {
  start(false);
  Game& g = *game_;
  ASSERT_EQ(g.model.map_id, "davidi_town_a");
  play_to_the_picture(50.0, 50.0, 72.0);
  // A hand pan puts the player at the window's left edge, where it is marked.
  g.rig->manual = true;
  g.rig->position = g.clamp_camera({g.model.actors[0].pos.x + 16.0f, g.model.actors[0].pos.y - 430.0f});
  fall_text();
  const engine::Image shot = picture();
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 800);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("battle_davidi_town_a.png")));
  std::printf("camera %.1f %.1f  player %.1f %.1f  cpu %.1f %.1f world %.0f %.0f\n", g.rig->position.x,
              g.rig->position.y, g.model.actors[0].pos.x, g.model.actors[0].pos.y, g.model.actors[1].pos.x,
              g.model.actors[1].pos.y, g.model.terrain->world_size().x, g.model.terrain->world_size().y);
}

TEST_F(BattleScreenshots, OnProceduralGround) {
  start(true);
  Game& g = *game_;
  ASSERT_TRUE(g.model.map_id.empty());
  play_to_the_picture(60.0, 60.0, 60.0);
  fall_text();
  // The computer has been blown through into the void under the footer.
  g.model.actors[1].pos = {990.0f, 720.0f};
  g.paused = true;  // the picture of this very moment
  const engine::Image shot = picture();
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("battle_procedural.png")));
  std::printf("camera %.1f %.1f  player %.1f %.1f  cpu %.1f %.1f\n", g.rig->position.x, g.rig->position.y,
              g.model.actors[0].pos.x, g.model.actors[0].pos.y, g.model.actors[1].pos.x, g.model.actors[1].pos.y);
}

}  // namespace

namespace {

// Half the picture's size, each pixel the mean of four.
engine::Image halved(const engine::Image& image) {
  engine::Image out(image.width() / 2, image.height() / 2);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        const engine::Rgba8 p = image.pixel(2 * x + dx, 2 * y + dy);
        sum[0] += p.r;
        sum[1] += p.g;
        sum[2] += p.b;
        sum[3] += p.a;
      }
      out.set_pixel(x, y, {static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                           static_cast<uint8_t>(sum[2] / 4), static_cast<uint8_t>(sum[3] / 4)});
    }
  }
  return out;
}

TEST_F(BattleScreenshots, EightPairsOfMobilesMidShot) {
  static constexpr const char* MAPS[] = {"davidi_town_b", "dazivid_a",     "harro_docks_a", "kelvo_glacier_b",
                                         "meta_mine_a",   "dazivid_b",     "harro_docks_b", "kelvo_glacier_a"};
  Game& g = *game_;
  engine::Image sheet(1280, 1600);
  for (int64_t pair = 0; pair < 8; ++pair) {
    g.show_menu();
    g.select_map(MAPS[pair]);
    g.room_rng.seed(3);
    g.impact_rng.seed(4);
    g.match_seed = 12 + pair;
    g.vehicle = 2 * pair + 1;
    g.cpu_vehicle = 2 * pair + 2;
    g.opening = Match::PLAYER;
    g.start_match();
    ASSERT_EQ(g.model.actors[1].vehicle, 2 * pair + 2);
    // The two stand a short way apart, so that one picture holds both and the shell between.
    ActorState& player = g.model.actors[0];
    ActorState& cpu = g.model.actors[1];
    const float world = g.model.terrain->world_size().x;
    const float side = player.pos.x < world / 2 ? 1.0f : -1.0f;
    cpu.pos.x = player.pos.x + side * 430.0f;
    cpu.pos.y = static_cast<float>(g.model.terrain->surface_at(cpu.pos.x)) - 2.0f;
    cpu.facing = side > 0 ? -1 : 1;
    player.facing = side > 0 ? 1 : -1;
    g.art->reset(g.model.actors);
    for (int i = 0; i < 30; ++i) tree_->step(FRAME);
    ASSERT_TRUE(g.model.fire(side > 0 ? 58.0 : 122.0, 62.0, pair % 3));
    ASSERT_TRUE(frames_until([&] { return shell_in_flight(); }));
    for (int i = 0; i < 22 && shell_in_flight(); ++i) tree_->step(FRAME);
    g.rig->manual = true;
    // The camera's position is the view's top left corner.
    g.rig->position = g.clamp_camera({(player.pos.x + cpu.pos.x) / 2.0f - 640.0f, std::min(player.pos.y, cpu.pos.y) - 480.0f});
    const engine::Image small = halved(picture());
    ASSERT_EQ(small.width(), 640);
    for (int y = 0; y < small.height(); ++y) {
      for (int x = 0; x < small.width(); ++x) {
        sheet.set_pixel(static_cast<int>(pair % 2) * 640 + x, static_cast<int>(pair / 2) * 400 + y, small.pixel(x, y));
      }
    }
  }
  ASSERT_TRUE(sheet.save_png(std::filesystem::absolute("battle_pairs.png")));
}

}  // namespace

}  // namespace battle_screenshots_test
