// A sheet of Roza, Zar, Rorurizuz, Zuva and Razaz drawn by their own sprites through the battle
// art in every pose, facing both ways, with their hull lights, and below them each one's shells
// flying left and right with their lights, and its flames as they burst.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "app/game_services.hpp"
#include "art/mobile_looks.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "figure_sheet.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "pose_sheet.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace sprites_special_screenshot_test {
namespace {

using engine::Vec2;

constexpr int64_t SPECIAL_VEHICLES[] = {1, 3, 8, 13, 16};

// Makes a launched shell with both velocities filled in and a straight path behind it. The
// direction is -1 for left and 1 for right; the upward speed of 120 is the same for both.
ShellState flying(int64_t weapon, Vec2 at, float direction, double age) {
  ShellState s;
  s.launched = true;
  s.weapon = weapon;
  s.age = age;
  s.velocity = {direction * 300.0f, -120.0f};
  // Derived from the float velocity so that the two agree, with fp_ready set to go with it.
  s.fp_velocity = classic_ballistics::velocity_fp(s.velocity);
  s.fp_ready = true;
  s.hit_pos = at;
  s.pos = at;
  // Runs from the oldest point to the newest, which is the shell's own place. For a rightward
  // shell the first point lies 45 to the left and 18 below, and each step of 3 across and 1.2 up
  // has the slope of the velocity, 300 to 120.
  for (int i = 15; i >= 0; --i) s.trail.push_back(at - Vec2(direction * 3.0f * static_cast<float>(i), -1.2f * static_cast<float>(i)));
  return s;
}

TEST(SpritesSpecial, HeadlessSheetOfTheFiveOwnSpritesTheirShellsAndFlames) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  tree.set_clear_color(engine::Color::hex(0x4a6a94));
  classic_shot_timing::prewarm();
  gelo_effects::warmup();
  classic_ballistics::warmup();

  const GameServices services = plain_services();
  BattleArtService::SpriteMap sprites;
  for (const int64_t id : SPECIAL_VEHICLES) {
    const MobileLook look = MobileLooks().look(id);
    auto sprite = services.sprite(look.sprite);
    // Setup is called only on a sprite that says it offers it.
    if (sprite->offers(SpriteOperation::setup)) sprite->setup(look.kind);
    sprite->rear = mobiles::definition(id).rear;
    sprites.emplace(id, std::move(sprite));
  }
  // Each strip of the sheet begins the glow passes before its figures draw into them.
  std::vector<figure_sheet::Figure> figures;
  // Comes to 16 + 840 + 350 + 20 = 1226. It is fixed ahead because the glow figures go into the
  // list before the rows that settle y are laid out, and it has to reach the last row, or a strip
  // down there would have no glow pass begun.
  constexpr int HEIGHT = 16 + 10 * 84 + 5 * 70 + 20;
  for (int top = 0; top < HEIGHT; top += engine::CANVAS_HEIGHT) {
    // The point lies 1 px below the strip's top edge, which places it inside that strip. The
    // sprites are captured by reference, so the map must outlive the rendering.
    figures.push_back({Vec2(0.0f, static_cast<float>(top) + 1.0f), [&sprites](engine::Canvas& view, Vec2) {
                         for (auto& [id, sprite] : sprites) {
                           if (sprite->offers(SpriteOperation::begin_hull_glow)) sprite->begin_hull_glow(view);
                           if (sprite->offers(SpriteOperation::begin_projectiles)) sprite->begin_projectiles(view);
                         }
                       }});
  }
  float y = 16.0f;
  std::vector<figure_sheet::Figure> labels;
  const std::vector<figure_sheet::Figure> poses = pose_sheet::rows(sprites, SPECIAL_VEHICLES, y, labels);
  figures.insert(figures.end(), poses.begin(), poses.end());
  for (const int64_t id : SPECIAL_VEHICLES) {
    labels.push_back(pose_sheet::label(Vec2(4.0f, y + 14.0f), std::string(mobiles::definition(id).name) + " shells"));
    MobileSpriteService* sprite = sprites.at(id).get();
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      for (const float direction : {-1.0f, 1.0f}) {
        // Six columns 95 apart, left before right for each weapon: weapon 0 going left is at 170,
        // weapon 2 going right at 170 + 5 * 95 = 645.
        const float x = 170.0f + static_cast<float>(weapon * 2 + (direction > 0 ? 1 : 0)) * 95.0f;
        figures.push_back({Vec2(x, y + 40.0f), [sprite, weapon, direction](engine::Canvas& view, Vec2 place) {
                             sprite->draw_projectile(view, flying(weapon, place, direction, 0.15), WeaponRules{}, {});
                           }});
      }
      for (int step = 0; step < 3; ++step) {
        // Nine columns 56 apart, three for each weapon, run from 780 to 1228.
        const float x = 780.0f + static_cast<float>(weapon * 3 + step) * 56.0f;
        figures.push_back({Vec2(x, y + 38.0f), [sprite, weapon, step, id](engine::Canvas& view, Vec2 place) {
                             EffectEntry blast;
                             blast.pos = place;
                             blast.weapon = weapon;
                             blast.vehicle = id;
                             // The three steps show the burst at 0.06, 0.2 and 0.34 s.
                             blast.age = 0.06 + 0.14 * step;
                             sprite->draw_effect(view, blast, {});
                           }});
      }
    }
    y += 70.0f;
  }
  figures.insert(figures.end(), labels.begin(), labels.end());
  const auto sheet = figure_sheet::render(tree, figures, static_cast<int>(y) + 10, 100.0f);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->save_png(std::filesystem::absolute("sprites_special.png")));
}

}  // namespace

}  // namespace sprites_special_screenshot_test
