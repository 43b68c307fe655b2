/*
 * Checks how ClassicChrome turns manifest records into faces, buttons and placed images, and when
 * it prefers a 4x substitute. Helpers write the manifest, the substitute catalog and blank PNGs
 * into the fixture's package, then each test that reads files makes its chrome. As the pictures
 * are blank, a sheet is told by its width and a frame by its region, not by pixels. Expected sizes
 * on nodes are native ones, whichever sheet supplies the picture.
 */
#include "screens/classic_chrome.hpp"

#include <array>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "classic_fixture.hpp"
#include "engine/scene/node.hpp"

namespace {

// Ends in a slash because file names are appended to it directly.
constexpr const char* BUTTONS = "hd/classic/buttons_smooth_4x/";

class ClassicChromeTest : public ClassicFixture {
 protected:
  // Strips "s1", "s2", "s4", "s5" of 1, 2, 4 and 5 frames of 10 x 6, and "b_go" of 4 frames of
  // 20 x 8 with a button substitute that repeats its record.
  void write_manifest() const {
    Json strips = Json::object();
    // Counts on both sides of the four faces: 1 and 2 leave faces without a frame of their own, 5
    // leaves one over for the shown index.
    for (int n : {1, 2, 4, 5}) {
      const std::string file = "buttons/s" + std::to_string(n) + ".png";
      strips["s" + std::to_string(n)] = {{"file", file}, {"frame_size", {10, 6}}, {"frames", n}};
      png("classic/" + file, 10 * n, 6);
    }
    strips["b_go"] = go_record();
    png("classic/buttons/go.png", 80, 8);
    json("classic/manifest.json",
         {{"images", {{"lobby_back", record("lobby/back.png", 40, 30, 1)},
                      {"menu_back", record("menu/back.png", 40, 30, 1)}}},
          {"strips", strips}});
    png("classic/lobby/back.png", 40, 30);
    png("classic/menu/back.png", 40, 30);
  }
  static Json go_record() {
    // Goes into the manifest and into the substitute's source record alike, so the two start out
    // equal and a case breaks the match by editing the entry alone.
    return {{"file", "buttons/go.png"}, {"frame_size", {20, 8}}, {"frames", 4}, {"order", {"a", "b", "c", "d"}}};
  }
  static Json go_entry() {
    // Repeats frames and order beside the source record, so either copy can be altered alone. The
    // sizes are four times native: a 20 x 8 frame becomes 80 x 32, and the row of four 320 x 32.
    return {{"file", "buttons/go.png"},
            {"source", {{"record", go_record()}, {"file", "assets/classic/buttons/go.png"}}},
            {"frames", 4},
            {"order", {"a", "b", "c", "d"}},
            {"frame_size", {80, 32}},
            {"size", {320, 32}}};
  }
  // Each call edits a fresh entry, so no change carries over to the next case. The arguments w and
  // h set the real PNG only; the catalog goes on saying 320 x 32, which lets a case make the two
  // disagree.
  void write_buttons(const std::function<void(Json&)>& change, int w = 320, int h = 32) const {
    Json entry = go_entry();
    change(entry);
    json(std::string(BUTTONS) + "catalog.json", {{"version", 1}, {"scale", 4}, {"buttons", {{"b_go", entry}}}});
    png(std::string(BUTTONS) + "buttons/go.png", w, h);
  }
};

TEST_F(ClassicChromeTest, TheStageSitsInTheMiddleOfTheCanvasAtFourThirds) {
  // The stage is 800 x 600 enlarged by 4/3, so 1066.67 x 800. On a canvas 1280 wide that leaves
  // 213.33, half of it on either side: 320 / 3. The height is filled, hence 0.
  EXPECT_FLOAT_EQ(ClassicChrome::stage_origin().x, 320.0f / 3.0f);
  EXPECT_FLOAT_EQ(ClassicChrome::stage_origin().y, 0.0f);
  const engine::Vec2 corner = ClassicChrome::to_scene({800.0f, 600.0f});
  EXPECT_NEAR(corner.x, 1280.0f - 320.0f / 3.0f, 1e-3);
  EXPECT_NEAR(corner.y, 800.0f, 1e-3);

  ClassicChrome chrome;
  engine::Node parent;
  engine::Control& stage = chrome.mount(parent);
  EXPECT_EQ(stage.name, "ClassicStage");
  EXPECT_EQ(stage.parent(), &parent);
  EXPECT_EQ(stage.size(), engine::Vec2(800.0f, 600.0f));
  EXPECT_EQ(stage.mouse_filter(), engine::MouseFilter::ignore);
  // The mounted node must map the corner just as the static to_scene() does. Its size stays 800 x
  // 600, so children can be placed in native coordinates.
  const engine::Vec2 far = stage.to_canvas({800.0f, 600.0f});
  EXPECT_NEAR(far.x, corner.x, 1e-3);
  EXPECT_NEAR(far.y, corner.y, 1e-3);
}

TEST_F(ClassicChromeTest, PaintPicksTheFourFacesFromTheStrip) {
  write_manifest();
  struct Case {
    const char* key;
    int shown;
    std::array<int, 4> faces;  // normal, hover, pressed, disabled
  };
  // A shown index of 0 leaves normal and hover at frames 0 and 1; a shown 4 is clamped to the last
  // frame and used for both. Pressed and disabled keep frames 2 and 3, or fall back to 0 in a
  // strip too short for them. So "s2" with 4 gives 1, 1, 0, 0.
  const Case cases[] = {
      {"s1", 0, {0, 0, 0, 0}}, {"s1", 4, {0, 0, 0, 0}}, {"s2", 0, {0, 1, 0, 0}}, {"s2", 4, {1, 1, 0, 0}},
      {"s4", 0, {0, 1, 2, 3}}, {"s4", 4, {3, 3, 2, 3}}, {"s5", 0, {0, 1, 2, 3}}, {"s5", 4, {4, 4, 2, 3}},
  };
  ClassicChrome chrome;
  engine::Node parent;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " shown " << c.shown);
    engine::TextureButton& button = chrome.button(parent, c.key, {5, 7}, c.shown);
    EXPECT_EQ(button.size(), engine::Vec2(10, 6));
    EXPECT_EQ(button.position(), engine::Vec2(5, 7));
    EXPECT_EQ(button.focus_mode(), engine::FocusMode::none);
    for (int face = 0; face < 4; ++face) {
      // The cast needs the Face values to run from 0 to 3 in the order of the table. An empty face
      // yields -1 here, so a missing sheet can't pass for frame 0.
      EXPECT_EQ(frame_of(button.face(static_cast<engine::TextureButton::Face>(face)), 10), c.faces[face])
          << "face " << face;
    }
  }
}

TEST_F(ClassicChromeTest, AButtonSubstituteIsTakenOnlyWhenItRepeatsTheStrip) {
  write_manifest();
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    int width = 320;
    bool accepted = false;
  };
  // Rows without the last two fields mean a picture of the right width that must be refused. Each
  // refused row spoils a single thing. The row with 4.0 is accepted because numbers are compared
  // by value, not by how JSON spells them.
  const Case cases[] = {
      {"exact copy", [](Json&) {}, 320, true},
      {"frames written as a real", [](Json& e) { e["source"]["record"]["frames"] = 4.0; e["frames"] = 4.0; }, 320,
       true},
      {"an extra key in the copy", [](Json& e) { e["source"]["record"]["note"] = 1; }},
      {"another order", [](Json& e) { e["order"] = {"d", "c", "b", "a"}; }},
      {"another order in the copy", [](Json& e) { e["source"]["record"]["order"] = {"a"}; }},
      {"another frames", [](Json& e) { e["frames"] = 5; }},
      {"frame size not four times", [](Json& e) { e["frame_size"] = {80, 33}; }},
      {"source file without its root", [](Json& e) { e["source"]["file"] = "buttons/go.png"; }},
      {"picture one pixel off", [](Json&) {}, 321},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_buttons(c.change, c.width);
    ClassicChrome chrome;
    const engine::TextureFace face = chrome.frame("b_go", 2);
    // A refused substitute must still leave the native face, never an empty one.
    ASSERT_FALSE(face.empty());
    const float density = c.accepted ? 4.0f : 1.0f;
    EXPECT_EQ(width_of(face), c.accepted ? 320 : 80);
    // Frame 2 is the same cell on both sheets: x is 40 on the native strip and 160 on the 4x one.
    EXPECT_EQ(face.region, engine::Rect2(2 * 20 * density, 0, 20 * density, 8 * density));
  }
}

TEST_F(ClassicChromeTest, OnlyLobbyImagesLookForASubstitute) {
  write_manifest();
  const Json lobby = record("lobby/back.png", 40, 30, 1);
  const Json menu = record("menu/back.png", 40, 30, 1);
  // Both entries are valid and both pictures have the right size, so the key alone decides that
  // "menu_back" stays native.
  json("hd/classic/lobby_smooth_4x/catalog.json",
       {{"version", 1}, {"scale", 4}, {"assets", {{"lobby_back", asset_entry(lobby)}, {"menu_back", asset_entry(menu)}}}});
  png("hd/classic/lobby_smooth_4x/lobby/back.png", 160, 120);
  png("hd/classic/lobby_smooth_4x/menu/back.png", 160, 120);
  ClassicChrome chrome;
  EXPECT_EQ(width_of(chrome.image("lobby_back")), 160);
  EXPECT_EQ(width_of(chrome.image("menu_back")), 40);
  engine::Node parent;
  engine::TextureRect& placed = chrome.place(parent, "lobby_back", {3, 4});
  EXPECT_EQ(placed.size(), engine::Vec2(40, 30)) << "a substitute keeps the native rectangle";
  EXPECT_EQ(placed.mouse_filter(), engine::MouseFilter::ignore);
}

TEST_F(ClassicChromeTest, WithoutAManifestImagesAreEmptyAndStripsOnePixel) {
  ClassicChrome chrome;
  engine::Node parent;
  engine::TextureRect& placed = chrome.place(parent, "lobby_back", {0, 0});
  EXPECT_TRUE(placed.face().empty());
  EXPECT_EQ(placed.size(), engine::Vec2(0, 0));
  // A missing strip counts as one frame of 1 x 1, so its button still has a size, while a missing
  // image shrinks to 0 x 0.
  EXPECT_EQ(chrome.frame_size("b_ready_exit"), engine::Vec2(1, 1));
  EXPECT_EQ(chrome.frame_count("b_ready_exit"), 1);
  engine::TextureButton& button = chrome.button(parent, "b_ready_exit", {0, 0});
  EXPECT_EQ(button.size(), engine::Vec2(1, 1));
  EXPECT_TRUE(button.face(engine::TextureButton::NORMAL).empty());
}

TEST_F(ClassicChromeTest, FrameSizesCutFractionsAndIndicesAreClamped) {
  json("classic/manifest.json",
       {{"strips", {{"odd", {{"file", "buttons/odd.png"}, {"frame_size", {10.9, 6.2}}, {"frames", 3}}}}}});
  png("classic/buttons/odd.png", 30, 6);
  ClassicChrome chrome;
  // The fraction is cut, not rounded: 10.9 gives 10, where rounding would give 11 and shift the
  // later frames on the 30 pixel sheet.
  EXPECT_EQ(chrome.frame_size("odd"), engine::Vec2(10, 6));
  EXPECT_EQ(frame_of(chrome.frame("odd", 9), 10), 2);
  EXPECT_EQ(frame_of(chrome.frame("odd", -3), 10), 0);
}

}  // namespace
