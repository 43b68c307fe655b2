/*
 * Follows scenery from map rows to pixels: sample turns rows and an age into frames with a
 * texture, position and cell, prepare loads the strips a map needs, and draw places the sampled
 * frames of loaded strips on the canvas. Sampling works without loading, but drawing needs prepare
 * first. Made-up rows test the clock and the handling of broken data, while packaged maps supply
 * real strips. The final test saves pictures from a real window.
 */
#include "art/map_art.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/value.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"

namespace {

using engine::Dict;
using engine::List;
using engine::Rect2;
using engine::Value;
using engine::Vec2;

// Must also appear in the list below, because the picture test writes scenery.png only when it
// comes to this id.
constexpr const char* SCENERY_SIDE = "davidi_town_a";
constexpr const char* SCENERY_SIDES[] = {"davidi_town_a",  "davidi_town_b",  "vorla_cliffs_a", "vorla_cliffs_b",
                                         "pyra_caldera_a", "pyra_caldera_b", "harro_docks_a",  "harro_docks_b"};

Value pair(int64_t a, int64_t b) { return Value(List{Value(a), Value(b)}); }

List ints(std::initializer_list<int64_t> values) {
  List out;
  for (const int64_t v : values) out.emplace_back(v);
  return out;
}

// Three frames of a 10 x 8 cell, each at its own place; frame 2 is the last one played.
Dict three_frame_row(const std::string& texture) {
  return Dict{{"texture", Value(texture)},
              {"frames", Value(ints({0, 1, 2}))},
              {"durations", Value(ints({2, 1, 3}))},
              {"positions", Value(List{pair(100, 50), pair(110, 55), pair(120, 60)})},
              {"cell", pair(10, 8)}};
}

// A side of the package whose scenery is on; its first row's strip serves the made-up rows.
const MapDefinition& packaged_side() { return maps::get_map(SCENERY_SIDE); }
// Needs a side with at least one scenery row, since front() on an empty list is undefined.
std::string packaged_strip() { return packaged_side().scenery.front()["texture"].as_string(); }

MapDefinition map_with(std::vector<Dict> rows, bool enabled = true) {
  MapDefinition map;
  map.id = "scenery_test";
  map.scenery_enabled = enabled;
  for (Dict& row : rows) map.scenery.emplace_back(std::move(row));
  return map;
}

TEST(MapArt, SampleFollowsTheFrameClockAndANonLoopingRowHoldsItsLastFrame) {
  Dict held = three_frame_row("a.png");
  held["loop"] = Value(false);
  // The map is switched off on purpose: sampling does not look at that switch.
  const MapDefinition map = map_with({three_frame_row("a.png"), held}, false);
  struct Case {
    double age;
    int64_t looping_frame;
    int64_t held_frame;
  };
  // Six ticks make one cycle: frame 0 for two, frame 1 for one, frame 2 for three.
  const Case cases[] = {{0.0, 0, 0}, {0.099, 0, 0}, {0.1, 1, 1}, {0.15, 2, 2}, {0.3, 0, 2}, {0.36, 0, 2}, {100.0, 1, 2}};
  // A tick is 0.05 seconds, so age 0.1 is tick 2 and shows frame 1. Age 0.3 is tick 6, where the
  // looping row starts over and the other keeps frame 2. Age 100 is tick 2000, and 2000 mod 6 = 2
  // gives frame 1 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    const std::vector<SceneryFrame> frames = MapArt::sample(map, c.age);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frame, c.looping_frame);
    EXPECT_EQ(frames[1].frame, c.held_frame);
    // Positions go with the frame number: frame 2 stands at (120, 60).
    EXPECT_EQ(frames[1].position, Vec2(100.0f + 10.0f * c.held_frame, 50.0f + 5.0f * c.held_frame));
    EXPECT_EQ(frames[1].cell, Vec2(10, 8));
    EXPECT_EQ(frames[1].texture, "a.png");
  }
}

// Each broken row is skipped alone: the good rows around it keep their places in the result.
TEST(MapArt, AMalformedRowIsSkippedWithoutTouchingTheOthers) {
  struct Case {
    const char* name;
    const char* key;
    Value value;  // null: the key is removed
  };
  // Each entry spoils one key of a good row. Two positions for three played frames leave frame 2
  // without a place, and the row is dropped although the sampled age shows frame 1, so a row is
  // judged by all its frames and not just the current one.
  const Case cases[] = {
      {"no texture", "texture", Value()},
      {"texture not text", "texture", Value(int64_t{3})},
      {"no frames", "frames", Value()},
      {"no frame played", "frames", Value(List{})},
      {"frames not numbers", "frames", Value(List{Value("0")})},
      {"no cell", "cell", Value()},
      {"cell of one number", "cell", Value(List{Value(int64_t{10})})},
      {"empty cell", "cell", pair(0, 8)},
      {"durations not a list", "durations", Value(int64_t{2})},
      {"loop not a flag", "loop", Value("no")},
      {"no positions", "positions", Value()},
      {"a played frame without a position", "positions", Value(List{pair(1, 1), pair(2, 2)})},
      {"a position that is no point", "positions", Value(List{pair(1, 1), Value("x"), pair(3, 3)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dict broken = three_frame_row("broken.png");
    // A null value cannot stand for a stored null here, because it means that the key is taken
    // out.
    if (c.value.is_null()) {
      broken.erase(c.key);
    } else {
      broken[c.key] = c.value;
    }
    // Age 0.12 is tick 2, so the surviving rows show frame 1. The broken row sits between them, so
    // stopping at it would lose the last one.
    const std::vector<SceneryFrame> frames =
        MapArt::sample(map_with({three_frame_row("first.png"), broken, three_frame_row("last.png")}), 0.12);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].texture, "first.png");
    EXPECT_EQ(frames[1].texture, "last.png");
    EXPECT_EQ(frames[1].frame, 1);
  }
}

TEST(MapArt, SwitchedOffSceneryLoadsAndDrawsNothingButStillSamples) {
  MapDefinition map = packaged_side();
  ASSERT_TRUE(map.scenery_enabled);
  map.scenery_enabled = false;
  MapArt art;
  // Strips are loaded first, as an art object that was never filled would pass the emptiness check
  // below without proving anything.
  art.prepare(packaged_side());
  ASSERT_FALSE(art.textures.empty());
  art.prepare(map);  // the previous map's strips go
  EXPECT_TRUE(art.textures.empty());
  EXPECT_EQ(MapArt::sample(map, 1.0).size(), map.scenery.size());
}

TEST(MapArt, EveryPackagedSideWithSceneryHoldsOneStripPerRow) {
  int sides = 0;
  for (const char* id : SCENERY_SIDES) {
    SCOPED_TRACE(id);
    const MapDefinition& map = maps::get_map(id);
    ASSERT_TRUE(map.scenery_enabled);
    EXPECT_GE(map.scenery.size(), 2u);
    EXPECT_LE(map.scenery.size(), 5u);
    MapArt art;
    art.prepare(map);
    // Strips are kept by path, so equal counts mean that every row's strip was loaded and no two
    // rows share one.
    EXPECT_EQ(art.textures.size(), map.scenery.size());
    EXPECT_EQ(MapArt::sample(map, 0.0).size(), map.scenery.size());
    ++sides;
  }
  EXPECT_EQ(sides, 8);
  EXPECT_FALSE(maps::get_map("meta_mine_a").scenery_enabled);
  EXPECT_TRUE(maps::get_map("meta_mine_a").scenery.empty());
}

// Draws the art into a recording tree; returns what the scenery drew.
std::vector<engine::DrawCommand> drawn(const MapArt& art, const MapDefinition& map, const Rect2& region, double age) {
  auto recorder = std::make_unique<engine::RecordingCanvas>();
  // The tree owns the canvas from the next line on. The commands are returned by value, so they
  // outlive both.
  engine::RecordingCanvas& rec = *recorder;
  engine::SceneTree tree(std::move(recorder));
  struct View final : engine::Node {
    std::function<void(engine::Canvas&)> paint;
    void draw(engine::Canvas& canvas) override {
      // The shift is set beforehand so that a draw that kept the current transform would show it
      // in the recorded command.
      canvas.set_draw_transform(engine::Transform2D::translation({7, 7}));  // the scenery draws at the identity
      paint(canvas);
    }
  };
  tree.root().add_child<View>().paint = [&](engine::Canvas& c) { art.draw(c, map, region, age); };
  tree.step(0.0);
  return rec.commands();
}

TEST(MapArt, DrawScalesTheRegionOntoTheCanvasAndSkipsStripsNotLoaded) {
  const std::string strip = packaged_strip();
  // No picture lies at this path, so prepare keeps one strip of two, and draw must pass over the
  // second row.
  Dict missing = three_frame_row("assets/kvd/maps/no_such_side/strip.png");
  const MapDefinition map = map_with({three_frame_row(strip), missing});
  MapArt art;
  art.prepare(map);
  ASSERT_EQ(art.textures.size(), 1u);
  // 800 x 500 backdrop pixels over 1280 x 800: 1.6 both ways.
  const std::vector<engine::DrawCommand> cmds = drawn(art, map, Rect2(90, 40, 800, 500), 0.1);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].texture, art.textures.at(strip)->id());
  // Age 0.1 shows frame 1, whose cell starts 10 pixels into the strip.
  EXPECT_EQ(cmds[0].source, Rect2(10, 0, 10, 8));
  // Backdrop positions are taken relative to the region and then scaled: (110 - 90) * 1.6 = 32 and
  // (55 - 40) * 1.6 = 24, and the 10 x 8 cell grows to 16 x 12.8.
  EXPECT_EQ(cmds[0].target, Rect2((110 - 90) * 1.6f, (55 - 40) * 1.6f, 16, 12.8f));
  EXPECT_EQ(cmds[0].transform, engine::Transform2D());

  // The strip is still loaded in this art object, so it is the map's switch alone that stops the
  // drawing.
  EXPECT_TRUE(drawn(art, map_with({three_frame_row(strip)}, false), Rect2(0, 0, 800, 500), 0.1).empty());
}

// The paint function has to be set before the tree steps, because calling an empty std::function
// throws.
struct PictureView final : engine::Node {
  std::function<void(engine::Canvas&)> paint;
  void draw(engine::Canvas& canvas) override { paint(canvas); }
};

// Three ages side by side, two camera heights one above the other, each frame at half size.
std::optional<engine::Image> scenery_sheet(engine::SceneTree& tree, PictureView& view, const MapDefinition& map) {
  auto backdrop = engine::Texture::load_png(maps::package_file(map.background), engine::TextureFilter::linear);
  if (backdrop == nullptr) return std::nullopt;
  MapArt art;
  art.prepare(map);
  const Vec2 size = backdrop->size();
  // The window takes the backdrop's full width at the canvas's 1.6 ratio; a width of 1280 would
  // give a height of 800.
  const Vec2 window_size{size.x, size.x / 1.6f};
  const int tile_w = 640, tile_h = 400;
  engine::Image sheet(tile_w * 3, tile_h * 2);
  const double ages[] = {0.0, 0.35, 1.3};
  // Shares of the height left over below the window: 1.0 puts the window's lower edge on the
  // backdrop's, and 0.45 lies a little above the middle.
  const float heights[] = {0.45f, 1.0f};
  for (int row = 0; row < 2; ++row) {
    const Rect2 region{{0.0f, (size.y - window_size.y) * heights[row]}, window_size};
    for (int column = 0; column < 3; ++column) {
      // The function refers to locals of this loop and call, so it is good only for the step right
      // after it. Set a new one before the tree steps again.
      view.paint = [&](engine::Canvas& c) {
        // The backdrop goes first or it would cover the scenery. Both get the same region, which
        // keeps the pieces on their places.
        c.draw_texture_region(*backdrop, Rect2(0, 0, 1280, 800), region);
        art.draw(c, map, region, ages[column]);
      };
      tree.step(0.016);
      const std::optional<engine::Image> frame = tree.read_frame();
      if (!frame) return std::nullopt;
      for (int y = 0; y < tile_h; ++y) {
        // Takes every second pixel in both directions, which brings the 1280 x 800 frame down to a
        // 640 x 400 tile without blending.
        for (int x = 0; x < tile_w; ++x) sheet.set_pixel(column * tile_w + x, row * tile_h + y, frame->pixel(x * 2, y * 2));
      }
    }
  }
  return sheet;
}

// The pieces move and stay on their places in the backdrop: written for a person to look at,
// `scenery.png` for one side and `scenery_<side>.png` for every side with scenery.
TEST(MapArt, HeadlessPicturesAtThreeAgesAndTwoCameraHeights) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  // One view serves all sides; each call below gives it new paint functions.
  PictureView& view = tree.root().add_child<PictureView>();
  for (const char* id : SCENERY_SIDES) {
    SCOPED_TRACE(id);
    const std::optional<engine::Image> sheet = scenery_sheet(tree, view, maps::get_map(id));
    ASSERT_TRUE(sheet.has_value());
    ASSERT_TRUE(sheet->save_png(std::filesystem::absolute(std::string("scenery_") + id + ".png")));
    // Compared as a string_view because == on two char pointers would compare addresses and not
    // the text.
    if (std::string_view(id) == SCENERY_SIDE) {
      ASSERT_TRUE(sheet->save_png(std::filesystem::absolute("scenery.png")));
    }
  }
}

}  // namespace
