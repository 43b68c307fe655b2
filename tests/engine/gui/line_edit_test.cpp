/*
 * Checks LineEdit as a user meets it: a GuiDriver feeds text, key and mouse events into the Gui,
 * and the tests read back the field's text, caret and selection. The fixture's field already has
 * the focus and a limit of 20 code points, and tests that need other conditions change them first.
 * The last test leaves the fixture aside and steps a real scene tree, since it watches SDL's own
 * text input state from frame to frame.
 */
#include "engine/gui/line_edit.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/utf8_edit.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using namespace engine;

class LineEditTest : public ::testing::Test {
 protected:
  // The Gui is declared before the field and so is built first, which lets the field be added
  // here.
  LineEditTest() : edit(gui.add_child<LineEdit>()) {
    edit.set_rect(Rect2(8, 72, 416, 40));
    edit.set_max_length(20);
    // Text and key events carry no position, so the field has to hold the focus to receive them.
    edit.grab_focus();
  }
  Gui gui;
  GuiDriver drive{gui};
  LineEdit& edit;
};

TEST_F(LineEditTest, RefusesThe21stCodePoint) {
  struct Case {
    const char* name;
    std::string before;
    std::string typed;
    std::string after;
  };
  // One short of the limit, so exactly one more code point fits: typing "bc" keeps the b and drops
  // the c.
  const std::string nineteen(19, 'a');
  const Case cases[] = {
      {"ascii_fills_to_20", nineteen, "bc", nineteen + "b"},
      {"two_byte_counts_once", nineteen, "çã", nineteen + "ç"},
      {"four_byte_counts_once", nineteen, "\xF0\x9F\x99\x82z", nineteen + "\xF0\x9F\x99\x82"},
      {"full_field_refuses", std::string(20, 'x'), "y", std::string(20, 'x')},
      {"paste_cut_to_fit", "", std::string(25, 'k'), std::string(20, 'k')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit.set_text(c.before);
    // The caret counts code points, not bytes; this puts it at the end, so the typed text is
    // appended.
    edit.set_caret(utf8::length(c.before));
    drive.type(c.typed);
    EXPECT_EQ(edit.text(), c.after);
    EXPECT_TRUE(utf8::is_valid(edit.text()));
    EXPECT_LE(utf8::length(edit.text()), 20u);
  }
}

TEST_F(LineEditTest, TwentyMultiByteCharactersFitThoughTheyTakeMoreBytes) {
  std::string accented;
  // Each "é" takes two bytes in UTF-8, so 42 bytes are offered and the 20 characters kept take 40.
  for (int i = 0; i < 21; ++i) accented += "é";
  edit.set_text("");
  drive.type(accented);
  EXPECT_EQ(utf8::length(edit.text()), 20u);
  EXPECT_EQ(edit.text().size(), 40u);
}

TEST_F(LineEditTest, KeepsValidUtf8WhateverArrives) {
  // 0xC3 opens a two-byte sequence that never ends. Only validity is asserted, not what becomes of
  // the stray byte.
  edit.set_text("ab\xC3");
  EXPECT_TRUE(utf8::is_valid(edit.text()));
  edit.set_text("");
  // The first two bytes of a three-byte sequence, this time arriving as typed text.
  drive.type("x\xE2\x82");
  EXPECT_TRUE(utf8::is_valid(edit.text()));
  edit.set_text("Ação");
  // Caret 2 lies between "ç" and "ã": backspace takes the "ç" before it, then delete takes the "ã"
  // after it.
  edit.set_caret(2);
  drive.key(SDLK_BACKSPACE);
  EXPECT_EQ(edit.text(), "Aão") << "backspace removes a whole code point";
  drive.key(SDLK_DELETE);
  EXPECT_EQ(edit.text(), "Ao");
  // The newline and the tab each become one space, so the field stays a single line.
  edit.set_text("line\nfeed\ttab");
  EXPECT_EQ(edit.text(), "line feed tab");
  // The limit also cuts text set from code, not just typed text.
  edit.set_text(std::string(30, 'z'));
  EXPECT_EQ(edit.text(), std::string(20, 'z'));
}

TEST_F(LineEditTest, EditingKeysAndSelection) {
  edit.set_text("Piloto");
  edit.set_caret(6);
  drive.key(SDLK_HOME);
  drive.type(">");
  EXPECT_EQ(edit.text(), ">Piloto");
  drive.key(SDLK_END);
  // Shift extends the selection from the end of the text, one character per key: first "o", then
  // "to". Typing then replaces the selection instead of inserting beside it.
  drive.key(SDLK_LEFT, KMOD_SHIFT);
  drive.key(SDLK_LEFT, KMOD_SHIFT);
  EXPECT_EQ(edit.selected_text(), "to");
  drive.type("X");
  EXPECT_EQ(edit.text(), ">PiloX");
  drive.key(SDLK_a, KMOD_CTRL);
  EXPECT_EQ(edit.selected_text(), ">PiloX");
  drive.key(SDLK_BACKSPACE);
  EXPECT_EQ(edit.text(), "");
}

TEST_F(LineEditTest, EnterSubmitsAndEscapePassesOn) {
  std::vector<std::string> submitted;
  std::vector<std::string> changed;
  edit.on_text_submitted = [&](const std::string& t) { submitted.push_back(t); };
  edit.on_text_changed = [&](const std::string& t) { changed.push_back(t); };
  drive.type("Zé");
  EXPECT_TRUE(drive.key(SDLK_RETURN).handled);
  EXPECT_EQ(submitted, (std::vector<std::string>{"Zé"}));
  // "Zé" arrives as one text event and is reported as one change; Enter submits without reporting
  // another.
  EXPECT_EQ(changed, (std::vector<std::string>{"Zé"}));
  EXPECT_FALSE(drive.key(SDLK_ESCAPE).handled) << "Escape belongs to the panel that owns the field";
  EXPECT_TRUE(drive.key(SDLK_h).handled) << "typing never reaches the game's own keys";
}

TEST_F(LineEditTest, SelectAllOnFocusSelectsForTheFocusingClickOnly) {
  // The fixture has already focused the field, so it must let go for the next click to be the one
  // that brings the focus.
  edit.release_focus();
  edit.set_text("Piloto");
  edit.set_select_all_on_focus(true);
  drive.click({20, 90});
  EXPECT_TRUE(edit.has_focus());
  EXPECT_EQ(edit.selected_text(), "Piloto");
  // A frame passes before the second click, which now finds the field focused. It clears the
  // selection and puts the caret under the pointer, 4 pixels inside the left edge and so before
  // the first letter.
  edit.process(0.016);
  drive.click({12, 90});
  EXPECT_FALSE(edit.has_selection());
  EXPECT_EQ(edit.caret(), 0u);
}

TEST_F(LineEditTest, NotEditableRefusesTyping) {
  edit.set_text("fixo");
  edit.set_editable(false);
  // The field still has the focus from the fixture, so the events are refused because it is not
  // editable, not because they miss it.
  drive.type("x");
  drive.key(SDLK_BACKSPACE);
  EXPECT_EQ(edit.text(), "fixo");
}

// The platform's text input (the on-screen keyboard on mobile screens) is on exactly while a
// field holds the focus, however the field loses it.
TEST(LineEditTextInput, FollowsTheFocusHoweverTheFieldLosesIt) {
  // SDL's text input belongs to its video subsystem. The inner block destroys the tree before that
  // subsystem is shut down.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    SceneTree tree(std::make_unique<RecordingCanvas>());
    Gui& gui = tree.root().add_child<Gui>();
    enum class Loss { released, hidden, freed };
    struct Case { const char* name; Loss loss; };
    const Case cases[] = {{"released", Loss::released}, {"hidden", Loss::hidden}, {"freed", Loss::freed}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      auto& field = gui.add_child<LineEdit>();
      field.set_rect(Rect2(42, 518, 493, 16));
      field.grab_focus();
      tree.step(0.016);
      EXPECT_TRUE(SDL_IsTextInputActive());
      if (c.loss == Loss::released) field.release_focus();
      if (c.loss == Loss::hidden) field.set_visible(false);
      // The freed case must not touch the field after the next step, so only the other two cases
      // clean up below.
      if (c.loss == Loss::freed) field.queue_free();
      tree.step(0.016);
      EXPECT_FALSE(SDL_IsTextInputActive());
      if (c.loss == Loss::hidden) {
        field.set_visible(true);
        tree.step(0.016);
        EXPECT_TRUE(SDL_IsTextInputActive()) << "shown again, the field has its focus back";
        // The field holds the focus again, so it has to go before the next case starts with its
        // own.
        field.queue_free();
        tree.step(0.016);
      }
      if (c.loss == Loss::released) {
        field.queue_free();
        tree.step(0.016);
      }
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
