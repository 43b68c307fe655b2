// Renders every packaged HUD sheet, each font's sample numbers through the drawing primitives,
// the HUD buttons in their faces, the sixteen "Ally" wedges and the rank icons through the real
// renderer, and saves them as hud_sheets.png in the working folder, so a person can look at it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/texture_button.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"

namespace hud_sheets_screenshot_test {
namespace {

using engine::Rect2;
using engine::Vec2;

// Hands its draw call to whatever paint holds at that moment, so one node can show a different
// picture in each frame. Paint must be set before the tree steps, because calling an empty
// std::function throws.
class Board final : public engine::Node {
 public:
  std::function<void(engine::Canvas&)> paint;
  void draw(engine::Canvas& canvas) override { paint(canvas); }
};

// The test's last check compares a pixel with this colour written out as bytes, so the two have to
// change together.
constexpr engine::Color GROUND = engine::Color::hex(0x1d2b3c);
constexpr float K = static_cast<float>(battle_hud_layout::K);

// Every sheet at its own pixel size, flowed left to right.
void draw_all_sheets(engine::Canvas& view, HudArt& art) {
  view.draw_rect({0, 0, 1280, 800}, GROUND);
  // These are bare pointers that stay in use after each local handle is gone, so they count on art
  // to keep the textures alive until drawing is done.
  std::vector<const engine::Texture*> sheets;
  for (const auto& [name, record] : art.client_assets.files().as_dict()) {
    if (const auto t = art.client_assets.texture(name)) sheets.push_back(t.get());
  }
  for (const auto& [name, texture] : art.originals) {
    // The crosshair wedges are left out here; draw_samples shows some of them on the second board.
    if (texture && !name.starts_with("Crosshair")) sheets.push_back(texture.get());
  }
  // Widest first, so that wide sheets do not leave long gaps at the row ends. Sheets of equal
  // width may come out in either order.
  std::sort(sheets.begin(), sheets.end(), [](auto* a, auto* b) { return a->width() > b->width(); });
  float x = 4, y = 4, row = 0;
  for (const engine::Texture* t : sheets) {
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // Starts a new row below the tallest sheet of the current one. After an 800 x 40 sheet x is
    // 810, a second one of that width would reach 1610, and so it goes to x 4, y 4 + 40 + 6 = 50.
    if (x + w > 1276) {
      x = 4;
      y += row + 6;
      row = 0;
    }
    // A lighter backing one pixel larger on each side makes the extent of a sheet visible even
    // where the sheet is transparent.
    view.draw_rect({x - 1, y - 1, w + 2, h + 2}, engine::Color::hex(0x2c4159));
    view.draw_texture(*t, {x, y});
    x += w + 6;
    row = std::max(row, h);
  }
}

void draw_samples(engine::Canvas& view, HudArt& art, const std::vector<engine::TextureButton*>& buttons) {
  // Paints over the whole board first; the sample areas below do not cover it completely.
  view.draw_rect({0, 0, 1280, 800}, GROUND);
  art.native_rect(view, "NativeHeader.png", battle_hud_layout::HEADER, "ActionBar.png");
  art.native_rect(view, "NativeFooter.png", battle_hud_layout::FOOTER, "ActionBar.png");
  art.native_rect(view, "NativeGoldPanel.png", {321 * K, 0, 156 * K, 37 * K}, "ActionBar.png");
  // The arguments after the position are the cell size, the step between digits, the number of
  // slots and the key of the base font used when the client sheet is absent. Five digits in five
  // slots are drawn unshrunk.
  art.native_digits(view, "NativeGoldDigits.png", 12345, {450 * K, 6 * K}, {19, 24}, 20, 5, "gold");
  // The source is cut to the same 150 pixels as the target, which shows the bar at 37.5 percent
  // without stretching it.
  art.native_rect(view, "NativeStrength.png", {244 * K, 469 * K, 150 * K, 22 * K}, "StrenghtMetter.png",
                  Rect2{0, 0, 150, 22});
  art.native_rect(view, "NativeSelector.png", {(398 + 40) * K, 450 * K, 11 * K, 20 * K}, "ShotStrenghtSelector.png");
  art.native_rect(view, "NativeSlice.png", {170 * K, 458 * K, 67 * K, 39 * K});
  art.native_digits(view, "NativeAngleDigits.png", 38, {161 * K, 481 * K}, {8, 10}, 8, 2, "current_angle");
  // Each font's samples through draw_number, at K times.
  float y = 90;
  for (const HudArt::FontSheet& f : HudArt::FONTS) {
    // Tall fonts are reduced so that the column fits the board: a glyph 82 high takes 49.2 pixels,
    // while one 9 high is enlarged to 14.4.
    const double scale = f.height > 40 ? 0.6 : 1.6;
    art.draw_number(view, f.key, -7, {20, y}, HudArt::Anchor::left, scale);
    // Uses each of the ten digits once, so together with the -7 before it the sample shows the
    // minus sign too.
    art.draw_number(view, f.key, 1234567890, {120, y}, HudArt::Anchor::left, scale);
    art.draw_number(view, f.key, 5, {520, y}, HudArt::Anchor::left, scale, 3);
    y += static_cast<float>(f.height * scale) + 8;
  }
  // Client digits shrinking into their slots, and their base-font fallback.
  art.native_digits(view, "NativeTimerDigits.png", 23, {760, 100}, {28, 45}, 29, 2, "timer");
  // Three digits in two slots, so this number shows the shrinking; the 23 above fits its two slots
  // as it is.
  art.native_digits(view, "NativeWindDigits.png", 126, {760, 190}, {10, 17}, 11, 2, "wind");
  // The sheet name is meant to be unknown, which forces the drawing through the base font "wind".
  art.native_digits(view, "NoSuchSheet.png", 26, {860, 190}, {10, 17}, 11, 2, "wind");
  // The buttons' faces: normal, hover, pressed, disabled of each made button.
  float bx = 960;
  float by = 250;
  for (const engine::TextureButton* b : buttons) {
    for (int face = 0; face < 4; ++face) {
      const engine::TextureFace& f = b->face(static_cast<engine::TextureButton::Face>(face));
      // The region is read without a check, so a button face that has a texture must have its
      // region set as well.
      if (f.texture) view.draw_texture_region(*f.texture, {bx + face * 76.0f, by, b->size().x, b->size().y}, *f.region);
    }
    by += 60;
  }
  // The sixteen "Ally" wedges of shot 1 with the crosshair frame.
  int i = 0;
  for (const auto& [id, mobile] : mobiles::ALL()) {
    // Eight wedges to a row, 116 pixels apart. The tenth mobile, i = 9, falls in column 1 of row
    // 1, at (186, 586).
    const Vec2 centre{70.0f + (i % 8) * 116.0f, 470.0f + (i / 8) * 116.0f};
    // The frame goes down first and dimmed, so that the wedge drawn over it stands out.
    art.sprite(view, "CrosshairFrame.png", centre, {1, 1}, std::nullopt, engine::Color{0.6f, 0.6f, 0.6f, 0.6f});
    art.sprite(view, "Crosshair" + mobile.name + "S1Ally.png", centre, {1, 1});
    ++i;
  }
  // The rank icons, horizontal, 25 x 15 at K.
  for (int64_t code = -4; code <= 20; ++code) {
    // Codes start at -4, so 4 is added to get a grid index from 0 to 24, in five columns. Code 7
    // becomes index 11, column 1 of row 2, drawn at (1006, 666). A code without a picture leaves
    // its cell empty.
    const engine::TextureFace& icon = art.rank_icon(code);
    if (icon.texture) {
      view.draw_texture_region(*icon.texture, {960.0f + ((code + 4) % 5) * 46.0f, 610.0f + ((code + 4) / 5) * 28.0f,
                                               40.0f, 24.0f},
                               icon.region.value_or(Rect2{{}, icon.texture->size()}));
    }
  }
}

TEST(HudSheetsScreenshot, EverySheetFontButtonWedgeAndRank) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  // A machine that cannot open a renderer reports the test as skipped, not failed.
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  mobiles::ALL();
  HudArt art;
  auto& board = tree.root().add_child<Board>();
  engine::Node holder;
  std::vector<engine::TextureButton*> buttons;
  for (int shot = 0; shot < 3; ++shot) {
    buttons.push_back(dynamic_cast<engine::TextureButton*>(&art.make_button(holder, "shot", shot)));
  }
  buttons.push_back(dynamic_cast<engine::TextureButton*>(&art.make_button(holder, "options", 0)));
  buttons.push_back(dynamic_cast<engine::TextureButton*>(&art.make_button(holder, "skip", 0)));
  // Shot 1 is made a second time and styled as lit, so the plain and the lit faces can be compared
  // on one board. The cast is to a reference, so a button of another type throws here.
  auto& lit = dynamic_cast<engine::TextureButton&>(art.make_button(holder, "shot", 1));
  art.style_button(lit, true);
  buttons.push_back(&lit);

  // The boards are drawn in two steps of the tree, and each frame is read back before paint is
  // replaced, since the next step draws over it.
  board.paint = [&](engine::Canvas& view) { draw_all_sheets(view, art); };
  tree.step(0.016);
  const auto sheets = tree.read_frame();
  board.paint = [&](engine::Canvas& view) { draw_samples(view, art, buttons); };
  tree.step(0.016);
  const auto samples = tree.read_frame();
  ASSERT_TRUE(sheets && samples);

  // Two boards of 1280 x 800 stacked: the sheets on top, the samples shifted down by 800.
  engine::Image shot(1280, 1600);
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1280; ++x) {
      shot.set_pixel(x, y, sheets->pixel(x, y));
      shot.set_pixel(x, y + 800, samples->pixel(x, y));
    }
  }
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("hud_sheets.png")));
  // The header band is drawn: its pixels are not the board's ground.
  EXPECT_NE(samples->pixel(640, 20), (engine::Rgba8{0x1d, 0x2b, 0x3c, 255}));
}

}  // namespace

}  // namespace hud_sheets_screenshot_test
