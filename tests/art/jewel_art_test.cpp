/*
 * Covers the path from a json catalog to drawn sprites: a pose or an age picks a frame, the frame
 * becomes a layer with a source and target box, and the layers go to the canvas or the glow pass.
 * Small catalogs written in the tests pin down clipping, bounds and fallbacks, while the fixture
 * tests read the packaged sheets. The last two tests draw whole scenes, one into a recording
 * canvas to count commands and one into a real window to save a picture and look for colours.
 */
#include "art/jewel_art.hpp"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

// A catalog of one sheet "s" with the given cell and origin, eight frames to a row.
std::string one_sheet(Vec2 cell, Vec2 origin, int columns = 8) {
  // The frame count is fixed at 16, two full rows at eight columns. Floats are printed with six
  // decimals, which json reads as plain numbers.
  return R"({"columns": )" + std::to_string(columns) + R"(, "sheets": {"s": {"frames": 16, "cell": [)" +
         std::to_string(cell.x) + "," + std::to_string(cell.y) + "], \"origin\": [" + std::to_string(origin.x) + "," +
         std::to_string(origin.y) + "]}}}";
}

// Types count from 0 while sheet names count from 1, so type 0 is drawn from "jewel1".
JewelEntity jewel(int64_t type, std::string pose = "normal", int64_t tick = 0) {
  JewelEntity j;
  j.type = type;
  j.pos = {400, 300};
  j.pose = std::move(pose);
  j.pose_tick = tick;
  return j;
}

// The form and the jewel flag mark the entry as a jewel's break effect; a default entry draws
// nothing, as the recording test shows.
EffectEntry burst(int64_t kind, double age) {
  EffectEntry e;
  e.form = "jewel_removed";
  e.jewel = true;
  e.kind = kind;
  e.pos = {100, 200};
  e.age = age;
  return e;
}

// The clip keeps exactly the part of a frame inside the cell: frame 9 sits at column 1, row 1
// of a 20 x 20 grid, so its source starts at (20, 20) before any cut.
TEST(JewelArt, TheCellClipCutsTargetAndSourceByTheSameAmounts) {
  // An empty target means that no layer is expected, and so does a target of zero width.
  struct Case {
    const char* name;
    Vec2 origin;
    std::optional<Rect2> target;
    Rect2 source;
  };
  // The clip spans x from -32 to 31 and y from -48 to 15. With origin x at 40 the frame covers -40
  // to -20, so 8 pixels are cut: the target starts at -32 with width 12, and the source moves from
  // 20 to 28.
  const Case cases[] = {
      {"inside", {10, 10}, Rect2(-10, -10, 20, 20), Rect2(20, 20, 20, 20)},
      {"past the left edge", {40, 10}, Rect2(-32, -10, 12, 20), Rect2(28, 20, 12, 20)},
      {"past the top edge", {0, 55}, Rect2(0, -48, 20, 13), Rect2(20, 27, 20, 13)},
      {"past the right and bottom edges", {-25, -10}, Rect2(25, 10, 6, 5), Rect2(20, 20, 6, 5)},
      {"starting on the open right edge", {-31, 0}, std::nullopt, {}},
      {"ending on the left edge", {52, 0}, Rect2(-32, 0, 0, 20), {}},
      {"wholly outside", {100, 100}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const JewelArt art(one_sheet({20, 20}, c.origin), JewelArt::FOLDER);
    const auto layer = art._layer("s", 9, Transform2D::translation({5, 5}), false, true);
    // With origin x at 52 the frame ends exactly at -32, which leaves a width of 0, and that
    // counts as nothing to draw.
    const bool expect_layer = c.target && c.target->size.x > 0;
    ASSERT_EQ(layer.has_value(), expect_layer) << c.name;
    if (!layer) continue;
    EXPECT_EQ(layer->target, *c.target) << c.name;
    EXPECT_EQ(layer->source, c.source) << c.name;
    EXPECT_EQ(layer->transform, Transform2D::translation({5, 5})) << c.name;
    EXPECT_EQ(layer->frame, 9) << c.name;
    // Unclipped, the whole cell is drawn.
    const auto whole = art._layer("s", 9, {}, false, false);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->target, Rect2(-c.origin, {20, 20})) << c.name;
  }
}

TEST(JewelArt, FramesOutsideTheSheetOrAGridWithoutColumnsGiveNoLayer) {
  const JewelArt art(one_sheet({20, 20}, {10, 10}), JewelArt::FOLDER);
  // Sixteen frames make 0 to 15 valid; both neighbours of that range are refused.
  EXPECT_FALSE(art._layer("s", -1, {}, false));
  EXPECT_FALSE(art._layer("s", 16, {}, false));
  EXPECT_FALSE(art._layer("missing", 0, {}, false));
  EXPECT_TRUE(art._layer("s", 15, {}, false));
  // Row and column come from dividing the frame by the column count, so a count that is not
  // positive must never reach that division. A negative count is stored as 0 too.
  for (const int columns : {0, -3}) {
    const JewelArt flat(one_sheet({20, 20}, {10, 10}, columns), JewelArt::FOLDER);
    EXPECT_FALSE(flat._layer("s", 3, {}, false)) << columns;
    EXPECT_EQ(flat.meta().columns, 0);
  }
}

TEST(JewelArt, AMissingOrMalformedCatalogDrawsNothing) {
  // A list at the top, text cut off before its closing brace and a number in place of the sheets
  // all end as the same empty catalog, and every query on it answers with nothing instead of
  // failing.
  for (const char* text : {"", "[1, 2]", "{\"columns\": 8", "{\"columns\": 8, \"sheets\": 3}"}) {
    const JewelArt art(text, JewelArt::FOLDER);
    EXPECT_TRUE(art.meta().empty()) << text;
    EXPECT_TRUE(art.layers(jewel(0)).empty()) << text;
    // Here -1 stands for "no frame", since 0 is a real frame.
    EXPECT_EQ(art.effect_frame(burst(0, 0.0)), -1) << text;
    EXPECT_TRUE(art.digit_layers(42, {}).empty()) << text;
    EXPECT_TRUE(art.room_frame("jewel").empty()) << text;
  }
}

class JewelArtTest : public ::testing::Test {
 protected:
  // Built without arguments, it reads the packaged catalog and pictures. The test library makes a
  // new fixture object for each test, so no state carries over.
  const JewelArt art;
};

TEST_F(JewelArtTest, ThePackageHoldsEverySheetOnItsGrid) {
  ASSERT_EQ(art.meta().sheets.size(), 14u);
  ASSERT_EQ(art.textures().size(), 14u);
  const int64_t columns = art.meta().columns;
  ASSERT_GT(columns, 0);
  for (const auto& [name, sheet] : art.meta().sheets) {
    const auto& texture = art.textures().at(name);
    ASSERT_NE(texture, nullptr) << name;
    // A sheet with fewer frames than columns is only as wide as its frames, so a short sheet has
    // no blank cells at the right.
    const int64_t per_row = std::min(sheet.frames, columns);
    // Rounds up so that a partly filled last row counts: 11 frames in 8 columns give (11 + 7) / 8
    // = 2 rows.
    const int64_t rows = (sheet.frames + columns - 1) / columns;
    EXPECT_EQ(texture->width(), per_row * static_cast<int64_t>(sheet.cell.x)) << name;
    EXPECT_EQ(texture->height(), rows * static_cast<int64_t>(sheet.cell.y)) << name;
  }
  for (int kind = 1; kind <= 4; ++kind) {
    const std::string body = "jewel" + std::to_string(kind);
    // The light is drawn with the frame number chosen for the body, so a light sheet with fewer
    // frames would leave some poses without light.
    EXPECT_EQ(art.meta().sheets.at(body + "l").frames, art.meta().sheets.at(body).frames) << "a light for every body frame";
    for (const char* pose : {"normal", "drop", "damage", "shock"}) EXPECT_TRUE(art.meta().sheets.at(body).sequences.contains(pose));
  }
  // Ten digits and the extra mark at index 10.
  EXPECT_EQ(art.meta().sheets.at("score_digits").frames, 11);
  EXPECT_EQ(art.meta().sheets.at("room_jewel").frames, 4);
}

TEST_F(JewelArtTest, EachKindHasItsBodyAndLightTurnedAtItsFoot) {
  for (int64_t type = 0; type < 4; ++type) {
    JewelEntity j = jewel(type);
    j.angle = 30;
    for (const bool light : {false, true}) {
      const std::vector<SpriteLayer> list = art.layers(j, light, {10, -5});
      ASSERT_EQ(list.size(), 1u) << type;
      EXPECT_EQ(list[0].sheet, "jewel" + std::to_string(type + 1) + (light ? "l" : ""));
      EXPECT_EQ(list[0].additive, light);
      EXPECT_NE(list[0].texture, nullptr);
      // The offset is added to the position: 400 + 10 and 300 - 5. The rotation stands on the
      // right, so the sprite turns around its own origin before it is moved; swapping the two
      // would swing it around the canvas corner. The entity's angle is in degrees and is turned
      // the opposite way.
      const Transform2D expected = Transform2D::translation({410, 295}) *
                                   Transform2D::rotation(static_cast<float>(-30.0 * std::numbers::pi / 180.0));
      EXPECT_EQ(list[0].transform, expected);
      // A cell equal to the clip loses nothing, so the target comes out whole.
      EXPECT_EQ(list[0].target, JewelArt::CELL_CLIP) << "the packaged cell is the clip";
    }
  }
}

TEST_F(JewelArtTest, AnUnknownTypeOrARemovedJewelHasNoLayer) {
  // Types 0 to 3 have sheets; 4 and -1 are the nearest values outside, tried once for the body and
  // once for the light.
  EXPECT_TRUE(art.layers(jewel(4)).empty());
  EXPECT_TRUE(art.layers(jewel(-1), true).empty());
  JewelEntity gone = jewel(1);
  gone.removed = true;
  EXPECT_TRUE(art.layers(gone).empty());
  EXPECT_TRUE(art.layers(gone, true).empty());
}

TEST_F(JewelArtTest, PosesPickTheirSequenceAndTheLightFollowsTheBody) {
  const JewelSheet& sheet = art.meta().sheets.at("jewel1");
  for (const char* pose : {"normal", "drop", "damage", "shock"}) {
    const JewelSequence& sequence = sheet.sequences.at(pose);
    EXPECT_EQ(art.frame(jewel(0, pose)), sequence.frames.front()) << pose;
    EXPECT_EQ(art.layers(jewel(0, pose), true)[0].frame, sequence.frames.front()) << pose;
  }
  // The first normal frame lasts its duration in steps, then the next one shows.
  const JewelSequence& normal = sheet.sequences.at("normal");
  // With a duration of n steps, ticks 0 to n - 1 show the first frame and tick n shows the second.
  EXPECT_EQ(art.frame(jewel(0, "normal", normal.durations[0] - 1)), normal.frames[0]);
  EXPECT_EQ(art.frame(jewel(0, "normal", normal.durations[0])), normal.frames[1]);
  // A pose name the sheet does not know falls back to the normal sequence.
  EXPECT_EQ(art.frame(jewel(0, "unknown pose")), normal.frames[0]);
}

TEST(JewelArt, APoseTheSheetLacksIsDrawnWithItsNormalSequence) {
  // Only "normal" is listed, with one step for each of frames 5 and 6. Tick 2 is therefore past
  // the end and wraps to frame 5, although the pose asked for is "damage".
  const JewelArt art(R"({"columns": 4, "sheets": {"jewel1": {"frames": 8, "cell": [63, 63], "origin": [32, 48],
      "epa": [{"name": "normal", "frames": [5, 6], "durations": [1, 1], "flag": 1}]}}})",
                     JewelArt::FOLDER);
  EXPECT_EQ(art.frame(jewel(0, "damage", 0)), 5);
  EXPECT_EQ(art.frame(jewel(0, "damage", 1)), 6);
  EXPECT_EQ(art.frame(jewel(0, "damage", 2)), 5) << "normal loops";
  const JewelArt bare(R"({"columns": 4, "sheets": {"jewel1": {"frames": 8, "cell": [63, 63], "origin": [32, 48]}}})",
                      JewelArt::FOLDER);
  // Without any sequence the tick is ignored and frame 0 stands still.
  EXPECT_EQ(bare.frame(jewel(0, "damage", 7)), 0) << "no sequence at all";
}

TEST_F(JewelArtTest, TheBreakFlamePlaysOnceFromItsFirstFrameAndThenShowsNothing) {
  // Kind 2 belongs to "jflame3", one higher, like the body sheets.
  const JewelSequence& flame = art.meta().sheets.at("jflame3").sequences.at("flame");
  // Adds up the whole play time in steps of 0.05 seconds. A duration below 1 counts as 1, so the
  // sum must use the same floor for the ages below to hit the right frames.
  int64_t total = 0;
  for (const int64_t d : flame.durations) total += std::max<int64_t>(1, d);
  EXPECT_EQ(art.effect_frame(burst(2, 0.0)), flame.frames.front());
  // Half a step before the end keeps clear of rounding at the boundary: with 20 steps the age
  // would be 19.5 * 0.05 = 0.975 seconds, well inside the last frame.
  EXPECT_EQ(art.effect_frame(burst(2, (static_cast<double>(total) - 0.5) * 0.05)), flame.frames.back());
  // The end itself is already outside, so the flame stops there and does not loop.
  EXPECT_EQ(art.effect_frame(burst(2, static_cast<double>(total) * 0.05)), -1);
  EXPECT_EQ(art.effect_frame(burst(2, 1.4)), -1) << "the effect outlives its flame";
  EXPECT_EQ(art.effect_frame(burst(2, -0.01)), -1);
  // No flame sheet exists for kind 7, which gives the same answer as a flame that has ended.
  EXPECT_EQ(art.effect_frame(burst(7, 0.0)), -1);

  const std::vector<SpriteLayer> list = art.effect_layers(burst(2, 0.0), {3, 4});
  ASSERT_EQ(list.size(), 1u);
  const JewelSheet& sheet = art.meta().sheets.at("jflame3");
  EXPECT_FALSE(list[0].additive);
  EXPECT_EQ(list[0].transform, Transform2D::translation({103, 204}));
  EXPECT_EQ(list[0].target, Rect2(-sheet.origin, sheet.cell)) << "flames are not cut to the cell";
  EXPECT_TRUE(art.effect_layers(burst(2, 1.0), {}).empty());
}

TEST_F(JewelArtTest, TheRoomButtonFacesAnswerOnlyTheJewelMode) {
  const Vec2 cell = art.meta().sheets.at("room_jewel").cell;
  struct Case {
    const char* mode;
    int64_t index;
    int64_t face;  // -1: nothing
  };
  // The mode is compared without regard to case, and the index is held within 0 to 3: 7 gives face
  // 3 and -4 gives face 0. Other modes get an empty face.
  for (const Case& c : {Case{"jewel", 0, 0}, Case{"JEWEL", 7, 3}, Case{"Jewel", 2, 2}, Case{"jewel", -4, 0},
                        Case{"solo", 0, -1}, Case{"", 0, -1}}) {
    const engine::TextureFace face = art.room_frame(c.mode, c.index);
    ASSERT_EQ(face.empty(), c.face < 0) << c.mode << " " << c.index;
    if (c.face < 0) continue;
    const int64_t columns = art.meta().columns;
    EXPECT_EQ(face.region, Rect2(Vec2(static_cast<float>(c.face % columns) * cell.x, static_cast<float>(c.face / columns) * cell.y), cell));
  }
}

TEST_F(JewelArtTest, ScoreDigitsLayOutTheValueAndGlyphTenIsTheHundredsMark) {
  const Vec2 cell = art.meta().sheets.at("score_digits").cell;
  const auto mark = art._layer("score_digits", 10, {}, false);
  ASSERT_TRUE(mark.has_value());
  // Glyph 10 in eight columns is column 2, row 1.
  EXPECT_EQ(mark->source, Rect2(Vec2(2 * cell.x, cell.y), cell));
  EXPECT_FALSE(art._layer("score_digits", 11, {}, false));
  // A score sheet of only ten frames has no glyph 10, so callers must check the result before
  // drawing the mark, as the picture test does.
  const JewelArt ten(R"({"columns": 8, "sheets": {"score_digits": {"frames": 10, "cell": [18, 24], "origin": [0, 0]}}})",
                     JewelArt::FOLDER);
  EXPECT_FALSE(ten._layer("score_digits", 10, {}, false));

  // Digits run from the highest to the lowest, 18 pixels apart: 105 gives frames 1, 0 and 5 at x
  // 50, 68 and 86. The zero in the middle must be kept.
  const std::vector<SpriteLayer> digits = art.digit_layers(105, {50, 60});
  ASSERT_EQ(digits.size(), 3u);
  const int64_t frames[] = {1, 0, 5};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(digits[i].frame, frames[i]);
    EXPECT_EQ(digits[i].transform, Transform2D::translation({50.0f + 18.0f * static_cast<float>(i), 60}));
  }
  // A negative value is shown as 0, and 0 still needs one digit.
  const std::vector<SpriteLayer> zero = art.digit_layers(-40, {0, 0}, 10);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].frame, 0);
}

// The bodies go to the view under their transforms, the lights into the glow pass, which
// draw_lights begins and clear_glow empties.
TEST(JewelArt, BodiesDrawPlainlyAndLightsGoIntoTheGlowPass) {
  auto recorder = std::make_unique<engine::RecordingCanvas>();
  // The tree takes ownership of the canvas in the next line, so this plain pointer is kept for
  // reading the commands and is valid only while the tree lives.
  engine::RecordingCanvas* rec = recorder.get();
  engine::SceneTree tree(std::move(recorder));
  JewelArt art;
  // Type 5 has no sheet, so three jewels give two bodies and two lights.
  const std::vector<JewelEntity> jewels{jewel(0), jewel(3), jewel(5)};
  bool lights = true;
  engine::Painter& view = tree.root().add_child<engine::Painter>([&](engine::Canvas& canvas) {
    art.draw(canvas, jewels, {});
    if (lights) art.draw_lights(canvas, jewels, {});
    art.draw_effects(canvas, {burst(1, 0.0), EffectEntry{}}, {});
  });
  const auto count = [&](engine::BlendMode blend) {
    int n = 0;
    // Counts only textured commands of this view with the wanted blend mode; each match adds 1.
    for (const engine::DrawCommand& c : rec->commands()) n += c.node == view.instance_id() && c.texture != 0 && c.blend == blend;
    return n;
  };
  tree.step(0.016);
  EXPECT_EQ(count(engine::BlendMode::add), 2);
  EXPECT_EQ(count(engine::BlendMode::mix), 3) << "two bodies and one flame";
  tree.step(0.016);
  EXPECT_EQ(count(engine::BlendMode::add), 2) << "begun again, not added to";
  // Without draw_lights nothing begins the pass again, so the two lights of the last step would
  // stay in it if clear_glow did not empty it.
  lights = false;
  art.clear_glow();
  tree.step(0.016);
  EXPECT_EQ(count(engine::BlendMode::add), 0);
}

// A contact of every kind in every pose, light over body, and the break flames, on a ground
// strip: written to jewels.png for a look.
TEST(JewelArt, HeadlessSheetOfEveryKindPoseAndFlame) {
  engine::Window::Options options;
  // Steps need not wait for the display's refresh.
  options.vsync = false;
  auto window = engine::Window::create(options);
  // A machine that cannot open a window skips the test instead of failing it.
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  tree.set_clear_color(engine::Color::hex(0x1b3150));
  JewelArt art;
  constexpr const char* POSES[] = {"normal", "drop", "damage", "shock"};
  tree.root().add_child<engine::Painter>([&](engine::Canvas& canvas) {
    std::vector<JewelEntity> jewels;
    std::vector<EffectEntry> flames;
    for (int64_t kind = 0; kind < 4; ++kind) {
      // The ground lines lie at y 90, 240, 390 and 540, the same heights the colour checks at the
      // end use.
      const float row = 90.0f + 150.0f * static_cast<float>(kind);
      canvas.draw_rect({0, row, 1280, 60}, engine::Color::hex(0x4b3a2c));
      canvas.draw_rect({0, row, 1280, 4}, engine::Color::hex(0x7da048));
      for (int p = 0; p < 4; ++p) {
        for (int step = 0; step < 3; ++step) {
          JewelEntity j = jewel(kind, POSES[p], step * 2);
          // Twelve jewels 62 pixels apart end at x = 40 + 62 * 11 = 722, which leaves the flames
          // from x 800 on clear of them.
          j.pos = {40 + 62 * (p * 3 + step), static_cast<int>(row)};
          // Only the third normal jewel of each row is tilted, so the picture also shows a turned
          // sprite and its light.
          j.angle = p == 0 && step == 2 ? 15 : 0;
          jewels.push_back(j);
        }
      }
      for (int f = 0; f < 5; ++f) {
        // Five ages from 0 to 0.48 seconds show the flame's course from left to right.
        EffectEntry e = burst(kind, f * 0.12);
        e.pos = {800.0f + 96.0f * static_cast<float>(f), row - 14.0f};
        flames.push_back(e);
      }
    }
    art.draw(canvas, jewels, {});
    art.draw_lights(canvas, jewels, {});
    art.draw_effects(canvas, flames, {});
    art.score_digits(canvas, 1234567890, {40, 650});
    const auto mark = art._layer("score_digits", 10, Transform2D::translation({240, 690}), false);
    if (mark) draw_sprite_layers(canvas, std::vector<SpriteLayer>{*mark}, art.glow);
    // Starts 18 pixels right of the mark, one digit's step, so mark and number read as one line.
    art.score_digits(canvas, 100, {258, 690});
    for (int face = 0; face < 4; ++face) {
      const engine::TextureFace button = art.room_frame("jewel", face);
      // The texture and region are dereferenced here, so an empty face has to be ruled out first.
      if (!button.empty()) canvas.draw_texture_region(*button.texture, {420.0f + 180.0f * static_cast<float>(face), 650, 162, 48}, *button.region);
    }
  });
  tree.step(0.016);
  const std::optional<engine::Image> shot = tree.read_frame();
  ASSERT_TRUE(shot.has_value());
  EXPECT_TRUE(shot->save_png(std::filesystem::absolute("jewels.png")));
  // The first jewel of each row shows in its gem colour above the ground line.
  const auto tinted = [&](int y, auto dominant) {
    for (int dy = -26; dy < 0; ++dy) {
      for (int dx = -10; dx <= 10; ++dx) {
        if (dominant(shot->pixel(40 + dx, y + dy))) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(tinted(90, [](engine::Rgba8 p) { return p.r > 150 && p.g < 90 && p.b < 110; })) << "ruby";
  EXPECT_TRUE(tinted(240, [](engine::Rgba8 p) { return p.g > 150 && p.r < 90; })) << "emerald";
  EXPECT_TRUE(tinted(390, [](engine::Rgba8 p) { return p.b > 180 && p.r < 110; })) << "sapphire";
  EXPECT_TRUE(tinted(540, [](engine::Rgba8 p) { return p.r > 200 && p.g > 130 && p.b < 90; })) << "topaz";
}

}  // namespace
