// A drawer with HD on over a fixture package of pictures painted here: a complete converted
// substitute (its glow behind, a pulsing overlay and a bent light), an incomplete one, and a
// converted piece standing in for a legacy still; a drawer without HD on the same fixtures; and
// avatars_hd.png, the same drawn large through the real renderer for a person to look at.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui.hpp"
#include "avatar_fixture.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_art.hpp"
#include "screens/avatar_contour_glow.hpp"

namespace avatar_hd_drawer_test {
namespace {

using engine::Rect2;
using engine::Rgba8;
using engine::Vec2;
using Piece = AvatarArt::Piece;

constexpr Rgba8 INK{16, 28, 40, 255};
constexpr Rgba8 SKIN{240, 196, 160, 255};
constexpr Rgba8 GOLD{255, 200, 40, 255};
constexpr Rgba8 SUIT{40, 150, 170, 255};
constexpr Rgba8 FLAG{220, 60, 60, 255};
constexpr Rgba8 CYAN{120, 230, 255, 255};

// ---- Painting the fixture pictures ----

void paint(engine::Image& image, Rect2 box, const std::function<std::optional<Rgba8>(float, float)>& at) {
  // The callback gets the centre of each pixel in image coordinates, not relative to the box, so
  // painters take off their own origin. Returning nothing leaves the pixel as it was, which keeps
  // the area around a shape transparent.
  for (int y = static_cast<int>(box.position.y); y < static_cast<int>(box.end().y); ++y) {
    for (int x = static_cast<int>(box.position.x); x < static_cast<int>(box.end().x); ++x) {
      if (auto c = at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) image.set_pixel(x, y, *c);
    }
  }
}

float distance(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// A head seen from the front in a 48 x 48 box: skin, an outline, eyes and a gold badge.
void head(engine::Image& image, Vec2 at, float scale, bool badge) {
  // The first test that matches wins, so shapes are listed from front to back. The badge's centre
  // is 19 units from the face's centre, which would be outline if the face were tested first.
  paint(image, Rect2(at, Vec2(48, 48) * scale), [&](float x, float y) -> std::optional<Rgba8> {
    // Brings the pixel back into the 48-unit box, so the sizes below hold at any scale.
    const float u = (x - at.x) / scale, v = (y - at.y) / scale;
    const float d = distance(u, v, 24, 27);
    if (badge && distance(u, v, 24, 8) < 6.0f) return GOLD;
    if (badge && distance(u, v, 24, 8) < 7.5f) return INK;
    if (distance(u, v, 17, 27) < 2.6f || distance(u, v, 31, 27) < 2.6f) return INK;
    if (v > 34 && v < 36 && std::abs(u - 24) < 5) return INK;
    if (d < 18.0f) return SKIN;
    if (d < 20.5f) return INK;
    return std::nullopt;
  });
}

// The sheet of the converted substitutes: the head with its badge (0, 0, 48, 48), a cyan ring
// on black for the overlay (48, 0, 52, 52), a bright beam for the bent light (100, 0, 16, 48),
// and a small plate the glow layer names (120, 0, 8, 8).
engine::Image pilot_sheet() {
  engine::Image image(128, 64);
  head(image, {0, 0}, 1.0f, true);
  paint(image, Rect2(48, 0, 52, 52), [](float x, float y) -> std::optional<Rgba8> {
    const float d = distance(x - 48, y, 26, 28);
    // Full at 22 from the centre and zero 3.5 to either side.
    const float glow = std::max(0.0f, 1.0f - std::abs(d - 22.0f) / 3.5f);
    // The pixels stay opaque, black where the glow is zero. For a light layer the conversion makes
    // the alpha from the colour, so the black surround drops out when drawn.
    return Rgba8{static_cast<uint8_t>(120 * glow), static_cast<uint8_t>(230 * glow), static_cast<uint8_t>(255 * glow), 255};
  });
  paint(image, Rect2(100, 0, 16, 48), [](float x, float) -> std::optional<Rgba8> {
    // Brightest at x = 108, the middle of the region, and zero at its edges, 100 and 116.
    const float lit = std::max(0.0f, 1.0f - std::abs(x - 108.0f) / 8.0f);
    return Rgba8{static_cast<uint8_t>(255 * lit), static_cast<uint8_t>(250 * lit), static_cast<uint8_t>(200 * lit), 255};
  });
  paint(image, Rect2(120, 0, 8, 8), [](float, float) { return std::optional<Rgba8>(INK); });
  return image;
}

// High-resolution goggles (0, 0, 48, 16): dark frames, cyan lenses with a glint.
engine::Image goggles_sheet() {
  engine::Image image(48, 16);
  paint(image, Rect2(0, 0, 48, 16), [](float x, float y) -> std::optional<Rgba8> {
    // Within each lens the glint is tested before the cyan, and the dark ring last. The bar comes
    // after the loop, so it shows only where neither lens has already claimed the pixel.
    for (const float cx : {13.0f, 35.0f}) {
      const float d = distance(x, y, cx, 8);
      if (d < 5.0f) return distance(x, y, cx - 2, 6) < 1.6f ? Rgba8{255, 255, 255, 255} : CYAN;
      if (d < 7.5f) return INK;
    }
    if (y > 6 && y < 9) return INK;
    return std::nullopt;
  });
  return image;
}

// The live sheet: a body (0, 0, 20, 16), a plain head (20, 0, 16, 16), glasses (36, 0, 12, 4) and
// a flag on its pole (48, 0, 14, 16), one frame each.
engine::Image live_sheet() {
  engine::Image image(64, 16);
  paint(image, Rect2(0, 0, 20, 16), [](float x, float y) -> std::optional<Rgba8> {
    // The shoulders widen downwards: half the width is 6 at the top and nears 10 at the bottom,
    // which fills the 20-pixel region.
    const float half = 6.0f + y * 0.25f;
    if (std::abs(x - 10) > half) return std::nullopt;
    return std::abs(x - 10) > half - 1.2f || y < 1.2f ? INK : SUIT;
  });
  engine::Image small(48, 48);
  head(small, {0, 0}, 1.0f, false);
  for (int y = 0; y < 16; ++y) {
    // Shrinks the 48-pixel head to 16 by taking the middle pixel of each 3 x 3 block, with no
    // blending.
    for (int x = 0; x < 16; ++x) image.set_pixel(20 + x, y, small.pixel(x * 3 + 1, y * 3 + 1));
  }
  paint(image, Rect2(36, 0, 12, 4), [](float x, float) -> std::optional<Rgba8> {
    return (x > 37 && x < 41) || (x > 43 && x < 47) ? Rgba8{60, 70, 80, 255} : INK;
  });
  paint(image, Rect2(48, 0, 14, 16), [](float x, float y) -> std::optional<Rgba8> {
    if (x < 49.5f) return INK;
    // A pennant: its half height is 5 at the pole and reaches zero at 49.5 + 12.5 = 62, the
    // region's right edge.
    return std::abs(y - 5) < 5 * (1 - (x - 49.5f) / 12.5f) ? std::optional<Rgba8>(FLAG) : std::nullopt;
  });
  return image;
}

// The legacy glasses' grid: 22 cells of 12 x 4 in 11 columns.
engine::Image legacy_grid() {
  // 11 columns of 12 and 2 rows of 4 make 132 x 8. Both rows are needed, since legacy glasses play
  // cells 11 to 21.
  engine::Image image(132, 8);
  for (int cell = 0; cell < 22; ++cell) {
    paint(image, Rect2(static_cast<float>(cell % 11 * 12), static_cast<float>(cell / 11 * 4), 12, 4),
          [](float, float) { return std::optional<Rgba8>(INK); });
  }
  return image;
}

// Region and offset are JSON lists passed as text. With a single frame the live piece looks the
// same at any age, so changes between ages come from the high-resolution side.
std::string live_layer(std::string_view region, std::string_view offset) {
  return R"({"atlas": "kvd/avatars/live.png", "source": "live.img", "frames": [{"region": )" + std::string(region) +
         R"(, "offset": )" + std::string(offset) + "}]}";
}

// The id is 1 in every row, whatever the key ends in; these tests choose pieces by key.
std::string kvd_row(std::string_view key, int category, const std::vector<std::string>& layers) {
  std::string list;
  for (const auto& l : layers) list += (list.empty() ? "" : ",") + l;
  return R"({"key": ")" + std::string(key) + R"(", "gender": 0, "category": )" + std::to_string(category) +
         R"(, "id": 1, "source": "kvd", "art_available": true, "layers": [)" + list + "]}";
}

// The offset less (5, 5) is (-8, -24), so the live head covers the same 16 x 16 rectangle that its
// substitute names as `native_rect`.
const std::string LIVE_HEAD = live_layer("[20, 0, 16, 16]", "[-3, -19]");

// The converted head's substitute layers: 0 the head, 1 its glow behind, 2 a pulsing ring
// overlay, 3 a pulsing beam bent over the head.
std::string head_layers(std::string_view key, bool with_last) {
  // Entries are keyed by the piece's key and the layer's number. Layer 0 maps 48 sheet pixels onto
  // 16 units, three times the detail of the live head.
  const std::string k(key);
  std::string layers = "\"" + k + R"(|layer:0": {"sheet": "pilot", "region": [0, 0, 48, 48], "native_rect": [-8, -24, 16, 16]},
    ")" + k + R"(|layer:1": {"sheet": "pilot", "region": [120, 0, 8, 8], "native_rect": [0, 0, 2, 2], "draw_behind": true,
                  "contour_glow": {"radius": 10, "sigma": 3.5, "strength": 0.9}},
    ")" + k + R"(|layer:2": {"sheet": "pilot", "region": [48, 0, 52, 52], "native_rect": [0, 0, 17, 17], "pulsate": true,
                  "overlay_base": {"offset": [-2, -2], "opacity": 0.9}})";
  // Without layer 3 the substitute covers three of the four live layers, which makes the piece
  // incomplete. The text starts with its own comma because it follows entry 2.
  if (with_last) {
    layers += ",\n    \"" + k + R"(|layer:3": {"sheet": "pilot", "region": [100, 0, 16, 48], "native_rect": [0, 0, 4, 12],
                  "pulsate": true, "light_curve": [[0, 0.5, 0.1, -0.3, 0.18], [0.25, 0.5, 0.45, 0.1, 0.26],
                                  [0.5, 0.5, 0.3, 0.45, 0.32], [0.75, 0.5, 0.62, 0.8, 0.26], [1, 0.5, 0.92, 1.1, 0.18]]})";
  }
  return layers;
}

// Holds the package and the library for both the checks and the screenshot. The constructor writes
// the pictures, the rows and the two high-resolution catalogs before a test makes a drawer.
// Whether those catalogs matter is then up to the drawer's HD switch.
class HdDrawerFixture : public ::testing::Test {
 protected:
  HdDrawerFixture() {
    png("kvd/avatars/live.png", live_sheet());
    png("quorvelle/avatars/goggles.png", legacy_grid());
    png("hd/avatars/kvd/pilot.png", pilot_sheet());
    png("hd/avatars/goggles.png", goggles_sheet());
    // Each head has four identical live layers, because a substitute is complete when every live
    // layer has its counterpart, and the substitutes are numbered 0 to 3.
    const std::vector<std::string> four_live{LIVE_HEAD, LIVE_HEAD, LIVE_HEAD, LIVE_HEAD};
    const std::vector<std::string> rows{
        kvd_row("kvd:2:3:0", 3, {live_layer("[48, 0, 14, 16]", "[10, -27]")}),
        kvd_row("kvd:0:1:0", 1, {live_layer("[0, 0, 20, 16]", "[-5, -5]")}),
        kvd_row("kvd:0:2:0", 2, {live_layer("[36, 0, 12, 4]", "[-1, -13]")}),
        kvd_row("kvd:0:2:2", 2, {live_layer("[36, 0, 12, 4]", "[-1, -13]")}),
        kvd_row("kvd:0:0:1", 0, four_live),
        kvd_row("kvd:0:0:2", 0, four_live),
        R"({"key": "0:2:1", "gender": 0, "category": 2, "id": 1, "atlas": "quorvelle/avatars/goggles.png",
            "frame_size": [12, 4], "pivot": [15, 1]})",
    };
    std::string json = "[";
    for (const auto& row : rows) json += (json.size() > 1 ? "," : "") + row;
    library_.emplace(AvatarArt::Library{AvatarCatalog(json_rows(json + "]")), {}});
    // The same layers are listed for both heads, except that kvd:0:0:2 lacks the last one.
    package_.write(AvatarKvdHd::CATALOG_FILE,
                   R"({"version": 1, "portraits": {}, "sheets": {"pilot": {"file": "hd/avatars/kvd/pilot.png", "size": [128, 64]}},
                       "layers": {)" + head_layers("kvd:0:0:1", true) + ",\n" + head_layers("kvd:0:0:2", false) + "}}");
    std::string offsets;
    // One offset for each of the 22 legacy cells. All are zero, so the still's place does not
    // depend on the frame.
    for (int i = 0; i < 22; ++i) offsets += std::string(i ? "," : "") + "[0, 0]";
    package_.write(AvatarHd::CATALOG_FILE,
                   R"({"version": 1, "sheets": {"goggles": {"file": "hd/avatars/goggles.png", "size": [48, 16]}},
                       "pieces": {"0:2:1": {"sheet": "goggles", "region": [0, 0, 48, 16], "native_rect": [-1, -1, 14, 6],
                                            "native_pivot": [0, 0], "offsets": [)" + offsets + "]}}}");
  }

  void png(std::string_view relative, const engine::Image& image) { package_.write(relative, *image.encode_png()); }
  // The slots are head, body, glasses and flag. By default the head has a complete substitute and
  // the glasses have none.
  static EquipmentSet set(std::string head = "kvd:0:0:1", std::string glasses = "kvd:0:2:0") {
    return EquipmentSet{{std::move(head), "kvd:0:1:0", std::move(glasses), "kvd:2:3:0"}};
  }
  // Draws into a new buffer at the identity transform with a white tint, so the returned targets
  // and colours are the drawer's own. The commands name textures by id and remain usable after the
  // canvas is gone.
  std::vector<engine::DrawCommand> drawn(AvatarArt& art, const EquipmentSet& equipment, double age) {
    engine::CommandBuffer frame;
    engine::TextCache text;
    engine::Canvas canvas(frame, text);
    EXPECT_TRUE(art.draw(canvas, equipment, {}, age, engine::WHITE));
    return frame.commands;
  }

  FixturePackage package_{"skv-avatar-hd-drawer"};
  std::optional<AvatarArt::Library> library_;
};

class AvatarHdDrawerTest : public HdDrawerFixture {};

TEST_F(AvatarHdDrawerTest, ACompleteSubstituteDrawsItsLayersAtFrameZeroTheGlowFirstAndPulsing) {
  AvatarArt art(*library_, true);
  ASSERT_TRUE(art.kvd_hd().complete(*library_->catalog.find("kvd:0:0:1")));
  for (const double age : {0.0, 0.55, 1.37}) {
    const std::vector<Piece> pieces = art.sample(set(), age);
    // The order is 0 flag, 1 glow, 2 head, 3 overlay, 4 beam, 5 glasses, 6 body. The indices used
    // below rest on this count, so the test stops here if it is wrong.
    ASSERT_EQ(pieces.size(), 7u) << "flag, four head layers, glasses, body";
    for (size_t i = 1; i <= 4; ++i) {
      EXPECT_TRUE(pieces[i].hd);
      EXPECT_EQ(pieces[i].frame, 0) << "substitutes do not animate";
    }
  }
  const std::vector<Piece> pieces = art.sample(set(), 0.0);
  // Asks the catalog for the layer by its own number, 1, although it is drawn ahead of layer 0.
  const auto glow = art.kvd_hd().piece("kvd:0:0:1", 1);
  const auto head = art.kvd_hd().piece("kvd:0:0:1", 0);
  ASSERT_TRUE(glow && glow->contour_derived);
  EXPECT_EQ(pieces[1].target, glow->target) << "the layer drawn behind comes first in the head's group";
  EXPECT_EQ(pieces[2].target, head->target);
  EXPECT_TRUE(pieces[3].effect);
  const auto overlay = art.kvd_hd().piece("kvd:0:0:1", 2);
  ASSERT_TRUE(overlay.has_value());
  EXPECT_NE(overlay->paint, overlay->texture) << "a light layer is drawn from its conversion";
  EXPECT_EQ(pieces[3].texture, overlay->paint);
  ASSERT_NE(pieces[4].mesh, nullptr) << "the bent light";

  struct Pulse {
    double age;
    float alpha;
  };
  // The overlay's own opacity is 0.9, so its alpha is 0.9 * 0.8 = 0.72 at age 0 and the full 0.9
  // at 0.275 seconds.
  for (const Pulse pulse : {Pulse{0.0, 0.8f}, Pulse{0.275, 1.0f}}) {
    SCOPED_TRACE(pulse.age);
    const std::vector<engine::DrawCommand> commands = drawn(art, set(), pulse.age);
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[1].texture, glow->paint->id());
    EXPECT_FLOAT_EQ(commands[1].color.a, 1.0f) << "the glow does not pulse";
    EXPECT_NEAR(commands[3].color.a, 0.9f * pulse.alpha, 1e-5f) << "the overlay's opacity times the pulse";
    EXPECT_EQ(commands[4].kind, engine::DrawKind::triangles);
    // The beam is sent as 128 triangles of three indices each, not as a textured rectangle.
    EXPECT_EQ(commands[4].index_count, 128u * 3u);
  }
}

TEST_F(AvatarHdDrawerTest, AnIncompleteSubstituteDrawsTheLiveLayers) {
  AvatarArt art(*library_, true);
  // Layer 0 has a substitute of its own, yet it goes unused: one missing layer turns the whole
  // piece back to its live layers, and the two kinds are never mixed within this head.
  ASSERT_TRUE(art.kvd_hd().piece("kvd:0:0:2", 0));
  ASSERT_FALSE(art.kvd_hd().complete(*library_->catalog.find("kvd:0:0:2"))) << "layer 3 has no substitute";
  const std::vector<Piece> pieces = art.sample(set("kvd:0:0:2"), 0.0);
  ASSERT_EQ(pieces.size(), 7u);
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_FALSE(pieces[i].hd);
    EXPECT_EQ(pieces[i].target, Rect2(-8, -24, 16, 16)) << "the live head layer";
  }
}

TEST_F(AvatarHdDrawerTest, AConvertedPieceWithALegacyStillDrawsThatLegacyPiece) {
  AvatarArt art(*library_, true);
  ASSERT_EQ(art.hd_key("kvd:0:2:2"), "0:2:1");
  const auto still = art.hd().piece("0:2:1", 0);
  ASSERT_TRUE(still.has_value());
  // At age 0.35 three whole tenths have passed, and glasses start at cell 11, which gives the
  // frame 11 + 3 = 14.
  const std::vector<Piece> pieces = art.sample(set("kvd:0:0:1", "kvd:0:2:2"), 0.35);
  ASSERT_EQ(pieces.size(), 7u);
  // The glasses follow the flag and the four head layers, hence index 5.
  const Piece& glasses = pieces[5];
  EXPECT_EQ(glasses.category, 2);
  EXPECT_TRUE(glasses.hd);
  EXPECT_EQ(glasses.frame, 14) << "the legacy frame clock";
  EXPECT_EQ(glasses.texture, still->paint);
  // The legacy cell's target is at anchor (9, -17) less the pivot (15, 1).
  EXPECT_EQ(glasses.target, Rect2(Vec2(-6, -18) + still->native.position, still->native.size));
}

TEST_F(AvatarHdDrawerTest, ADrawerWithoutHdDrawsExactlyTheLiveSequence) {
  // Made before the catalogs are overwritten and kept for all three sets, while `bare` is made
  // anew after each overwrite. Both use the same library, so equal sheets have equal texture ids
  // and the commands can be compared directly.
  AvatarArt live(*library_);
  for (const EquipmentSet& equipment : {set(), set("kvd:0:0:2"), set("kvd:0:0:1", "kvd:0:2:2")}) {
    const std::vector<engine::DrawCommand> with_catalogs = drawn(live, equipment, 0.35);
    for (const Piece& piece : live.sample(equipment, 0.35)) EXPECT_FALSE(piece.hd);
    // The same fixtures with the high-resolution catalogs gone.
    package_.write(AvatarKvdHd::CATALOG_FILE, "{}");
    package_.write(AvatarHd::CATALOG_FILE, "{}");
    AvatarArt bare(*library_);
    const std::vector<engine::DrawCommand> without = drawn(bare, equipment, 0.35);
    ASSERT_EQ(with_catalogs.size(), without.size());
    // Flag, four head layers, glasses and body. The count also keeps the comparison from passing
    // on two empty lists.
    ASSERT_EQ(with_catalogs.size(), 7u);
    for (size_t i = 0; i < without.size(); ++i) {
      EXPECT_EQ(with_catalogs[i].texture, without[i].texture) << i;
      EXPECT_EQ(with_catalogs[i].source, without[i].source) << i;
      EXPECT_EQ(with_catalogs[i].target, without[i].target) << i;
      EXPECT_EQ(with_catalogs[i].color, without[i].color) << i;
    }
  }
}

// ---- The screenshot ----

// Draws the showcase through a function when the tree draws.
class Showcase final : public engine::Node {
 public:
  // The function given here captures the test's locals by reference, so the tree may draw this
  // node only while they are alive.
  explicit Showcase(std::function<void(engine::Canvas&)> paint) : paint_(std::move(paint)) {}
  void draw(engine::Canvas& canvas) override { paint_(canvas); }

 private:
  std::function<void(engine::Canvas&)> paint_;
};

class AvatarHdScreenshot : public HdDrawerFixture {};

TEST_F(AvatarHdScreenshot, SubstitutesDrawnLarge) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  // Ends the test as skipped where no window can be made, so a machine without a renderer does not
  // report a failure.
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  // Takes over the window, so `window` is empty from here on and the frame is read back through
  // the tree.
  engine::SceneTree tree(std::move(window));
  Ui ui;
  AvatarArt hd(*library_, true);
  AvatarArt live(*library_);
  // Layer 3 is the bent beam. It is fetched apart from the avatar so that its mesh can be drawn
  // alone and outlined.
  const auto mesh_layer = hd.kvd_hd().piece("kvd:0:0:1", 3);
  ASSERT_TRUE(mesh_layer && mesh_layer->mesh);
  const engine::Color text = engine::Color::hex(0xedf5ff);
  const engine::Color muted = engine::Color::hex(0xafc8df);
  // Puts the avatar's origin at the given point and scales both axes alike, without rotation.
  const auto at = [](Vec2 origin, float scale) { return engine::Transform2D::trs(origin, 0.0f, {scale, scale}); };
  tree.root().add_child<Showcase>([&](engine::Canvas& c) {
    c.draw_rect(Rect2(0, 0, 1280, 800), engine::Color::hex(0x0b1622));
    for (const Rect2& panel : {Rect2(20, 20, 400, 470), Rect2(440, 20, 400, 470), Rect2(860, 20, 400, 470),
                               Rect2(20, 510, 1240, 270)}) {
      c.draw_rect(panel, engine::Color::hex(0x132638));
      c.draw_rect(panel, engine::Color::hex(0x2c4a66), false, 1.0f);
    }
    const engine::Font& font = *ui.bold();
    c.draw_string(font, {40, 50}, "Worn set: gold badge and its glow", text);
    c.draw_string(font, {460, 50}, "Pulsing overlay at three ages", text);
    c.draw_string(font, {880, 50}, "Curved light mesh and its wire frame", text);
    c.draw_string(font, {40, 540}, "Legacy substitute beside the live piece it replaces", text);
    // Drawn at the peak of the pulse, the age at which the overlay has its full opacity.
    hd.draw(c, set(), at({220, 380}, 7.5f), 0.275, engine::WHITE);
    const double ages[] = {0.0, 0.275, 0.825};
    // The three avatars stand 130 pixels apart, from x = 510, and each label starts 30 pixels to
    // the left of its avatar.
    for (int i = 0; i < 3; ++i) {
      hd.draw(c, set(), at({510.0f + 130.0f * static_cast<float>(i), 330}, 4.0f), ages[i], engine::WHITE);
      char label[32];
      std::snprintf(label, sizeof label, "%.3f s", ages[i]);
      c.draw_string(*ui.font(), {480.0f + 130.0f * static_cast<float>(i), 420}, label, muted);
    }
    // The bent beam alone, large, with its triangles outlined and the base rectangle dashed.
    const engine::Transform2D big = at({1060, 430}, 10.0f);
    // Until the reset below, coordinates are avatar units, ten pixels each. The rectangle drawn
    // first is the one the head covers.
    c.set_draw_transform(big);
    c.draw_rect(Rect2(-8, -24, 16, 16), engine::Color::hex(0x2c4a66), false, 0.1f);
    const engine::Texture* paint = mesh_layer->paint;
    // The outlines below read the same vertices that were drawn, so the wire frame lies exactly on
    // the mesh.
    std::vector<engine::Vertex> vertices = mesh_layer->mesh->vertices;
    c.draw_triangles(paint, vertices, mesh_layer->mesh->indices);
    const std::vector<int>& indices = mesh_layer->mesh->indices;
    // Takes the indices three at a time; the bound leaves out a trailing group of fewer than
    // three.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const Vec2 a = vertices[indices[t]].pos, b = vertices[indices[t + 1]].pos, d = vertices[indices[t + 2]].pos;
      const engine::Color wire{1.0f, 0.55f, 0.3f, 0.8f};
      c.draw_line(a, b, wire, 0.06f);
      c.draw_line(b, d, wire, 0.06f);
      c.draw_line(d, a, wire, 0.06f);
    }
    // Both avatars below bring their own transform, but the labels after them are placed in plain
    // window coordinates.
    c.set_draw_transform({});
    // Live glasses and the legacy still that replaces them with HD on.
    live.draw(c, set("kvd:0:0:2", "kvd:0:2:2"), at({420, 720}, 5.0f), 0.0, engine::WHITE);
    // The head kvd:0:0:2 has an incomplete substitute, so both drawings show its live layers and
    // the glasses are the piece that differs.
    hd.draw(c, set("kvd:0:0:2", "kvd:0:2:2"), at({900, 720}, 5.0f), 0.0, engine::WHITE);
    c.draw_string(*ui.font(), {170, 650}, "HD off: live layers", muted);
    c.draw_string(*ui.font(), {600, 650}, "HD on: legacy still", muted);
  });
  tree.step(0.016);
  tree.step(0.016);
  // The showcase draws when the tree does, so the frame is read after the tree has been stepped.
  const std::optional<engine::Image> shot = tree.read_frame();
  ASSERT_TRUE(shot.has_value());
  // A frame larger than the 1280 x 800 layout passes too; a smaller one would cut panels off.
  ASSERT_GE(shot->width(), 1280);
  ASSERT_GE(shot->height(), 800);
  // Saved in the working directory under a fixed name, replacing the picture of an earlier run. No
  // pixel is compared, so this test fails on a missing, small or unsaved frame and leaves the look
  // to the viewer.
  ASSERT_TRUE(shot->save_png(std::filesystem::absolute("avatars_hd.png")));
}

}  // namespace

}  // namespace avatar_hd_drawer_test
