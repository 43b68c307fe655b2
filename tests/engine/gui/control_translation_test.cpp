/*
 * Checks which texts on controls pass through the translation and when they follow a change of
 * locale. The fixture ties one translation to a GUI and a driver that plays pointer and key
 * events. Labels, buttons, rich text and tooltips look up their source text, a per-control switch
 * turns that off, and text typed by the user stays as entered.
 */
#include <gtest/gtest.h>

#include "engine/core/translation.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui_fixture.hpp"

namespace {

using namespace engine;

class ControlTranslationTest : public ::testing::Test {
 protected:
  ControlTranslationTest() {
    translation.add_catalog("en", {{"Configurações", "Settings"},
                                   {"Volta ao lobby.", "Return to the lobby."},
                                   {"Cancelar", "Cancel"},
                                   {"[color=#b6ffc8]Treino offline — canal local.[/color]",
                                    "[color=#b6ffc8]Offline training — local channel.[/color]"}});
    translation.add_catalog("pt_BR", {{"Configurações", "Configurações"}});
    translation.set_locale("en");
  }
  // The order matters: the GUI keeps using the translation and the driver the GUI, so each is
  // built after, and destroyed before, what it refers to.
  Translation translation;
  Gui gui{&translation};
  GuiDriver drive{gui};
};

TEST_F(ControlTranslationTest, TooltipShowsAfterHoveringAndIsTranslated) {
  auto& button = gui.add_child<Button>("Cancelar");
  button.set_rect(Rect2(100, 100, 150, 42));
  button.set_tooltip_text("Volta ao lobby.");
  drive.move({120, 120});
  gui.process(Gui::TOOLTIP_DELAY / 2);
  EXPECT_FALSE(gui.tooltip_visible());
  // Two halves add up to exactly the delay, so the tooltip must appear on reaching it, not only
  // after passing it.
  gui.process(Gui::TOOLTIP_DELAY / 2);
  ASSERT_TRUE(gui.tooltip_visible());
  EXPECT_EQ(gui.tooltip_shown_text(), "Return to the lobby.");
  EXPECT_EQ(button.shown_text(), "Cancel");

  button.set_auto_translate(false);
  // Leaving and returning starts a new rest and a new tooltip. The one switch covers both the
  // tooltip and the button's own caption.
  drive.move({500, 500});
  drive.move({120, 120});
  gui.process(Gui::TOOLTIP_DELAY);
  EXPECT_EQ(gui.tooltip_shown_text(), "Volta ao lobby.") << "switched off, the tooltip stays as written";
  EXPECT_EQ(button.shown_text(), "Cancelar");
}

TEST_F(ControlTranslationTest, TextsFollowTheLocaleUnlessSwitchedOff) {
  auto& title = gui.add_child<Label>("Configurações");
  auto& nickname = gui.add_child<Label>();
  nickname.set_auto_translate(false);
  nickname.set_text("Configurações");
  auto& chat = gui.add_child<RichText>();
  // The whole string, tags included, is the lookup key, and the markup is parsed from the result.
  // pt_BR has no entry for it, so there the source text itself is shown without its tags.
  chat.set_text("[color=#b6ffc8]Treino offline — canal local.[/color]");
  EXPECT_EQ(title.shown_text(), "Settings");
  EXPECT_EQ(nickname.shown_text(), "Configurações");
  EXPECT_EQ(chat.plain_text(), "Offline training — local channel.");

  translation.set_locale("pt_BR");
  // A frame of zero length gives the controls a chance to take up the new locale before their
  // texts are read.
  gui.process(0.0);
  EXPECT_EQ(title.shown_text(), "Configurações");
  EXPECT_EQ(chat.plain_text(), "Treino offline — canal local.");
  translation.set_locale("en");
  gui.process(0.0);
  EXPECT_EQ(title.shown_text(), "Settings");
  EXPECT_EQ(nickname.shown_text(), "Configurações");
}

TEST_F(ControlTranslationTest, TypedTextIsNeverTranslated) {
  auto& field = gui.add_child<LineEdit>();
  field.set_rect(Rect2(0, 0, 200, 30));
  field.grab_focus();
  // The typed word has an English entry, "Cancel", so a lookup by mistake would show.
  drive.type("Cancelar");
  EXPECT_EQ(field.text(), "Cancelar");
  EXPECT_EQ(field.display_text(field.placeholder()), "");
}

}  // namespace
