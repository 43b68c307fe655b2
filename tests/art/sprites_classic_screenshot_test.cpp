// A sheet of the eleven data-driven mobiles, drawn by their sprites through the battle art in
// every pose and the gelo pose, facing both ways, wearing the default avatar.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/actor_context.hpp"
#include "art/battle_art.hpp"
#include "art/classic_sprite.hpp"
#include "art/mobile_looks.hpp"
#include "classic_kinds.hpp"
#include "figure_sheet.hpp"
#include "pose_sheet.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"
#include "screens/avatar_art.hpp"

namespace {

// Compares no pixels: the test passes once the sheet is rendered and saved, and the picture is
// there to be looked at.
TEST(SpritesClassic, HeadlessSheetOfTheElevenMobilesInEveryPose) {
  engine::Window::Options options;
  options.vsync = false;
  // Without a renderer the window is null, and the test skips rather than fails.
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  tree.set_clear_color(engine::Color::hex(0x6f94bd));
  classic_shot_timing::prewarm();
  gelo_effects::warmup();

  BattleArtService::SpriteMap sprites;
  for (const int64_t id : CLASSIC_VEHICLES) {
    auto sprite = std::make_unique<ClassicSprite>();
    sprite->setup(MobileLooks().look(id).kind);
    // Setup is given only the kind, so rear is copied from the mobile's definition here, before
    // the sprite moves into the map.
    sprite->rear = mobiles::definition(id).rear;
    sprites.emplace(id, std::move(sprite));
  }
  // y starts as a top margin of 16 and, once the rows are laid out, serves as the height of the
  // sheet, rounded up so that part of a pixel is not cut off.
  float y = 16.0f;
  std::vector<figure_sheet::Figure> labels;
  std::vector<figure_sheet::Figure> figures = pose_sheet::rows(sprites, CLASSIC_VEHICLES, y, labels);
  figures.insert(figures.end(), labels.begin(), labels.end());
  const auto sheet = figure_sheet::render(tree, figures, static_cast<int>(std::ceil(y)), 100.0f);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->save_png(std::filesystem::absolute("sprites_classic.png")));
}

}  // namespace
