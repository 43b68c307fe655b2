/*
 * Renders two rig kinds and the random figure into one PNG for viewing. Each figure is a point and
 * a closure that builds a SpritePose and draws it; the closures are handed to the renderer after
 * the whole layout is done, so the sprites must live until then. The running y places each block
 * below the last and ends as the sheet's height. The checks cover only that the rig is available
 * and that the sheet is rendered and saved.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/mobile_sprite.hpp"
#include "figure_sheet.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_art.hpp"

namespace {

using engine::Vec2;

struct Pose {
  const char* name;
  double age;  // s into the pose: where its motion shows
  int64_t weapon;
};

// Every pose the battle motion shows, each at a telling moment.
constexpr Pose POSES[] = {
    {"idle", 0.0, 0},      {"moving", 0.06, 0},   {"charging_0", 0.5, 0}, {"charging_2", 0.5, 2},
    {"recoil", 0.08, 0},   {"recoil", 0.08, 2},   {"recoil", 0.3, 2},     {"using_item", 0.5, 0},
    {"hurt", 0.04, 0},     {"hurt_2", 0.04, 0},   {"gelo", 0.3, 0},       {"shock", 0.03, 0},
    {"falling", 0.8, 0},   {"unable", 0.05, 0},   {"destroyed", 0.4, 0},  {"destroyed", 0.8, 0},
};

std::unique_ptr<MobileSprite> rig_sprite(std::string_view kind) {
  auto sprite = std::make_unique<MobileSprite>();
  sprite->configure("assets/quorvelle/vevavuv", {60, 50}, {30, 26}, {}, 60.0, 44.0, kind);
  return sprite;
}

// Unlike rig_sprite, this passes no kind, names an idle animation and turns original_art on.
std::unique_ptr<MobileSprite> random_sprite() {
  auto sprite = std::make_unique<MobileSprite>();
  sprite->configure("assets/quorvelle/random", {28, 47}, {14, 40}, {{"idle", {0, 11, 20.0, true}}}, 28.0, 45.0);
  sprite->original_art = true;
  return sprite;
}

using figure_sheet::Figure;

TEST(SpritesRig, HeadlessSheetOfTheRigPosesAndTheRandomFigure) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  tree.set_clear_color(engine::Color::hex(0x6f94bd));

  // The closures copy this shared pointer, so the figures with an avatar all wear one context.
  const auto worn = std::make_shared<const AvatarContext>(
      AvatarContext{AvatarArt::program_library().catalog.defaults(0), 0.3, {}});
  // The closures hold raw pointers to these sprites. Growing the vector moves the unique_ptrs but
  // not the sprites, so the pointers stay good while the vector lives.
  std::vector<std::unique_ptr<MobileSprite>> sprites;
  std::vector<Figure> figures;
  float y = 0.0f;
  for (const char* kind : {"vevavuv", "roza"}) {
    sprites.push_back(rig_sprite(kind));
    MobileSprite* sprite = sprites.back().get();
    ASSERT_TRUE(sprite->hd_rig()->available()) << kind << ": the packaged atlases are not catalogued";
    for (const double width : {60.0, 180.0}) {
      const float cell_w = width < 100 ? 78.0f : 212.0f;
      const float cell_h = width < 100 ? 96.0f : 200.0f;
      // 1280 / 78 gives 16 small cells per row, and 1280 / 212 gives 6 large ones.
      const int per_row = static_cast<int>(1280.0f / cell_w);
      for (const bool avatar : {false, true}) {
        int i = 0;
        for (const Pose& p : POSES) {
          const Vec2 at(cell_w * (static_cast<float>(i % per_row) + 0.5f),
                        y + cell_h * static_cast<float>(i / per_row) + cell_h * 0.62f);
          // The capture is by value: i and p are taken as they stand now, since the loop moves on
          // before anything is drawn.
          figures.push_back({at, [=](engine::Canvas& view, Vec2 pos) {
                               SpritePose request;
                               request.position = pos;
                               request.width = width;
                               request.pose = p.name;
                               request.age = p.age;
                               request.weapon = p.weapon;
                               request.wheel_phase = p.age * 9.0;
                               request.facing = i % 2 == 0 ? 1.0 : -1.0;
                               request.low_health = std::string_view(p.name) == "unable";
                               if (avatar) request.avatar_context = worn;
                               sprite->draw(view, request);
                             }});
          ++i;
        }
        // Rounds up to whole rows: 16 poses at 6 per row need (16 + 5) / 6 = 3 rows, so y moves on
        // by 600.
        y += cell_h * static_cast<float>((i + per_row - 1) / per_row);
      }
    }
  }
  sprites.push_back(random_sprite());
  MobileSprite* random = sprites.back().get();
  for (const bool avatar : {false, true}) {
    for (int frame = 0; frame < 12; ++frame) {
      // Twelve figures 106 apart run from x 53 to 1219, within the width of 1280.
      figures.push_back({Vec2(53.0f + 106.0f * static_cast<float>(frame), y + 60.0f), [=](engine::Canvas& view, Vec2 pos) {
                           SpritePose request;
                           request.position = pos;
                           request.width = 52.0;
                           request.frame = frame;
                           // Frame and age stay in step at 20 frames a second, so frame 10 comes
                           // at 0.5 s.
                           request.age = frame / 20.0;
                           if (avatar) request.avatar_context = worn;
                           random->draw(view, request);
                         }});
    }
    y += 100.0f;
  }

  const auto sheet = figure_sheet::render(tree, figures, static_cast<int>(std::ceil(y)), 200.0f,
                                          [](engine::Canvas& canvas, Vec2 at) {
                                            // A faint bar 72 wide and 2 high, centred on the given
                                            // point and starting 24 below it.
                                            canvas.draw_rect(engine::Rect2(at.x - 36.0f, at.y + 24.0f, 72.0f, 2.0f),
                                                             engine::Color{0.05f, 0.1f, 0.2f, 0.35f});
                                          });
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->save_png(std::filesystem::absolute("sprites_rig.png")));
}

}  // namespace
