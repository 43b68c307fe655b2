/*
 * Compares the draw commands of a text button in its four states with the rectangles expected from
 * small generated sheets. The fixture writes the sheets and their records first and then builds
 * the chrome and art objects from them. Each test sets the pointer and held fields and calls a
 * helper that builds a fresh tree, puts the button into the wanted state and returns one frame's
 * commands. The first command is the shell; a second appears only when the text has lettering of
 * its own.
 */
#include "screens/classic_text_button.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "classic_fixture.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/gui_fixture.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/classic_room_art.hpp"

namespace {

// Native sheets: the START strip and the footer shell, 4 faces of 107 x 45, and the settings
// word, 4 faces of 60 x 10 (not the default 81 x 17, so the record's size shows).
class ClassicTextButtonTest : public ClassicFixture {
 protected:
  ClassicTextButtonTest() {
    json("classic/manifest.json",
         {{"strips", {{"b_ready_startgame", {{"file", "buttons/start.png"}, {"frame_size", {107, 45}}, {"frames", 4}}}}}});
    png("classic/buttons/start.png", 428, 45);
    json("classic/room/settings/catalog.json",
         {{"assets", {{"room_footer_shell", record("room/settings/shell.png", 107, 45, 4)},
                      {"room_settings_word", record("room/settings/word.png", 60, 10, 4)}}}});
    png("classic/room/settings/shell.png", 428, 45);
    png("classic/room/settings/word.png", 240, 10);
    // Built after the files are written. A test that changes a record afterwards has to build the
    // object anew, as the last test does with `art`.
    chrome = std::make_unique<ClassicChrome>();
    art = std::make_unique<ClassicRoomArt>();
  }

  // The draw commands of the button in the frame after `act` (hover, press, disable).
  std::vector<engine::DrawCommand> drawn(std::string_view text, const std::function<void(ClassicTextButton&)>& act) {
    auto recorder = std::make_unique<engine::RecordingCanvas>();
    engine::RecordingCanvas& rec = *recorder;
    engine::SceneTree tree(std::move(recorder));
    auto& gui = tree.root().add_child<engine::Gui>();
    ClassicTextButton& button = ClassicTextButton::create(gui, text, {100, 200}, *chrome, *art);
    EXPECT_EQ(button.size(), engine::Vec2(107, 45));
    EXPECT_EQ(button.focus_mode(), engine::FocusMode::none);
    // Runs before the pointer moves, so a disabled button is already disabled when the pointer
    // reaches it.
    act(button);
    GuiDriver drive{gui};
    if (pointer) drive.move(*pointer);
    // `held` needs a pointer position: without one this would dereference an empty optional.
    if (held) drive.button(*pointer, true);
    tree.step(0.016);
    return rec.commands();
  }

  std::unique_ptr<ClassicChrome> chrome;
  std::unique_ptr<ClassicRoomArt> art;
  // Empty means the pointer is not moved at all, which gives the resting state.
  std::optional<engine::Vec2> pointer;
  bool held = false;
};

struct StateCase {
  const char* name;
  bool hover, press, disable;
  // Also the index of the face in the strip: state 2 starts at 107 x 2 = 214 in the shell sheet.
  int state;
};
// The disabled row also hovers, so it shows that being disabled wins over the pointer.
constexpr StateCase STATES[] = {{"normal", false, false, false, 0},
                                {"hover", true, false, false, 1},
                                {"pressed", true, true, false, 2},
                                {"disabled", true, false, true, 3}};

TEST_F(ClassicTextButtonTest, StartCutsItsLetteringFromTheStartStripInEachState) {
  for (const StateCase& c : STATES) {
    SCOPED_TRACE(c.name);
    // The point lies inside the button, which covers 100 to 207 across and 200 to 245 down.
    pointer = c.hover ? std::optional<engine::Vec2>(engine::Vec2(150, 220)) : std::nullopt;
    held = c.press;
    const auto commands = drawn("START", [&](ClassicTextButton& b) { b.set_disabled(c.disable); });
    ASSERT_EQ(commands.size(), 2u) << "the shell, then the lettering";
    EXPECT_EQ(commands[0].source, engine::Rect2(107.0f * c.state, 0, 107, 45));
    // The button stands at (100, 200), yet the target starts at 0: recorded targets are relative
    // to the button.
    EXPECT_EQ(commands[0].target, engine::Rect2(0, 0, 107, 45));
    // The lettering is a 49 x 19 cut from the same state's face, at 107 x 3 + 40 = 361 when
    // disabled. It is drawn at 29, which centres it across the shell: (107 - 49) / 2.
    EXPECT_EQ(commands[1].source, engine::Rect2(107.0f * c.state + 40, 14, 49, 19));
    EXPECT_EQ(commands[1].target, engine::Rect2(29, 14, 49, 19));
    EXPECT_NE(commands[0].texture, commands[1].texture);
  }
}

TEST_F(ClassicTextButtonTest, SettingsDrawsTheWordOfTheRecordCentred) {
  for (const StateCase& c : STATES) {
    SCOPED_TRACE(c.name);
    pointer = c.hover ? std::optional<engine::Vec2>(engine::Vec2(150, 220)) : std::nullopt;
    held = c.press;
    const auto commands = drawn("SETTINGS", [&](ClassicTextButton& b) { b.set_disabled(c.disable); });
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].source, engine::Rect2(60.0f * c.state, 0, 60, 10));
    // The size comes from the record. Across, (107 - 60) / 2 = 23.5 loses its half pixel and gives
    // 23.
    EXPECT_EQ(commands[1].target, engine::Rect2(23, 13, 60, 10));
  }
}

TEST_F(ClassicTextButtonTest, AnyOtherTextShowsTheShellAlone) {
  // No pointer is set, so the one command is the shell's resting face.
  const auto commands = drawn("EXIT", [](ClassicTextButton&) {});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].source, engine::Rect2(0, 0, 107, 45));
}

TEST_F(ClassicTextButtonTest, SettingsWithoutItsWordRecordShowsTheShellAlone) {
  // Replaces the catalog with one that lacks the word; the shell's record stays, so the button
  // still has something to draw.
  json("classic/room/settings/catalog.json",
       {{"assets", {{"room_footer_shell", record("room/settings/shell.png", 107, 45, 4)}}}});
  art = std::make_unique<ClassicRoomArt>();
  EXPECT_EQ(drawn("SETTINGS", [](ClassicTextButton&) {}).size(), 1u);
}

}  // namespace
