/*
 * Drives the settings panel through its own controls inside a running game and checks what reaches
 * the options, the locale and the owner's callbacks. The fixture plays the owner: it counts change
 * reports, applies the options on each one and hides the panel on cancel. begin_edit opens an
 * editing session, after which restore brings the old values back, unless commit has ended the
 * session first. Difficulty and weather take another path and go straight to the owner without a
 * change report.
 */
#include "screens/settings_panel.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_fixture.hpp"
#include "app/options.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/check_box.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/option_button.hpp"
#include "engine/gui/slider.hpp"
#include "input_events.hpp"

namespace {

namespace fs = std::filesystem;

// The panel placed over the lobby by the test, as its owner places it: `changed` applies the
// options, cancelling restores them and hides the panel.
class SettingsPanelTest : public GameFixture {
 protected:
  // Starts the game, runs a frame and adds the panel under the game's root. The tree owns the
  // panel, so panel_ and the returned reference are good only while that tree lives.
  SettingsPanel& open(bool android = false) {
    Game& g = start({}, android);
    frame();
    panel_ = &g.root->add_child<SettingsPanel>(
        g.ui, *g.options, "Ana", [this] { ++accepts_; }, [this] { cancel(); }, [this](int i) { difficulty_ = i; },
        [this](std::string_view mode) { weather_ = mode; }, g.android_enabled());
    // Counting here lets the tests tell how often the panel reports, while apply_options makes
    // each change take effect in the game.
    panel_->on_changed = [this, &g] {
      ++changes_;
      g.apply_options();
    };
    panel_->on_cancelled = [this] { cancel(); };
    // Editing begins before the panel is shown, so the values to return to are those from before
    // the first change.
    panel_->begin_edit();
    panel_->set_visible(true);
    return *panel_;
  }

  // The values come back before the panel disappears, and restore itself reports the change that
  // applies them.
  void cancel() {
    panel_->restore();
    panel_->set_visible(false);
  }

 public:
  // Public because the cancelling table calls it through a SettingsPanelTest reference, which
  // protected access would not allow from the test's derived class.
  void press_escape() {
    tree_->push_input(key_event(engine::scancode::ESCAPE, true));
    frame();
  }

 protected:
  SettingsPanel* panel_ = nullptr;
  int changes_ = 0;
  int accepts_ = 0;
  // Starts at -1 so that a reported index, even 0, differs from no report at all.
  int difficulty_ = -1;
  // Holds its own copy, as the callback only receives a view of the text.
  std::string weather_;
};

// Every preference away from its default, through the panel's own controls.
void change_everything(SettingsPanel& p) {
  // Six controls are moved and each reports once, which the test counts. Entry 1 of the language
  // list is pt_BR and entry 0 of the aiming list is drag aiming.
  p.language().on_item_selected(1);
  p.slider("bgm").set_value(0);
  p.slider("sfx").set_value(33);
  p.slider("scroll").set_value(75);
  p.aiming().on_item_selected(0);
  p.background().set_pressed(false);
}

TEST_F(SettingsPanelTest, EveryChangeIsLiveAndEachWayOfCancellingBringsAllBack) {
  const struct {
    const char* name;
    std::function<void(SettingsPanelTest&, SettingsPanel&)> cancel;
  } ways[] = {
      {"cancel button", [](SettingsPanelTest&, SettingsPanel& p) { p.cancel_button().press(); }},
      {"close button",
       [](SettingsPanelTest&, SettingsPanel& p) {
         for (const auto& child : p.children()) {
           auto* b = dynamic_cast<engine::Button*>(child.get());
           // The close button has no accessor used here, so it is found among the panel's direct
           // children by its caption.
           if (b != nullptr && b->text() == "×") b->press();
         }
       }},
      {"escape from the nickname field",
       [](SettingsPanelTest& t, SettingsPanel& p) {
         // With the focus in the text field, Escape has to cancel the panel even though a field is
         // being edited.
         p.nickname_input().grab_focus();
         t.press_escape();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    changes_ = 0;
    SettingsPanel& p = open();
    Options& o = *game().options;
    // A copy, whereas o refers to the live options, so the old values survive the edits for
    // comparison.
    const Options before = o;
    change_everything(p);
    EXPECT_EQ(changes_, 6);
    EXPECT_EQ(o.language, "pt_BR");
    EXPECT_EQ(game().i18n.locale(), "pt_BR");
    // The placeholder is looked up in the current language, so this shows that the open panel's
    // own texts follow the switch.
    EXPECT_EQ(p.nickname_input().display_text(p.nickname_input().placeholder()), "Seu apelido");
    EXPECT_EQ(o.bgm, 0);
    EXPECT_EQ(p.value_label("bgm").text(), "0%");
    EXPECT_EQ(o.sfx, 33);
    EXPECT_EQ(o.scroll, 75);
    EXPECT_EQ(o.aiming, Options::DRAG_AIMING);
    EXPECT_FALSE(o.background);

    way.cancel(*this, p);
    EXPECT_FALSE(p.is_visible_in_tree());
    // Six edits and one more report: restoring announces all the values together, not one by one.
    EXPECT_EQ(changes_, 7);
    EXPECT_EQ(o.language, before.language);
    EXPECT_EQ(game().i18n.locale(), "en");
    EXPECT_EQ(p.nickname_input().display_text(p.nickname_input().placeholder()), "Your nickname");
    EXPECT_EQ(o.bgm, before.bgm);
    EXPECT_EQ(o.sfx, before.sfx);
    EXPECT_EQ(o.scroll, before.scroll);
    EXPECT_EQ(o.aiming, before.aiming);
    EXPECT_EQ(o.background, before.background);
    // The control must return as well as the option behind it.
    EXPECT_EQ(p.slider("bgm").value(), static_cast<double>(before.bgm));
  }
}

TEST_F(SettingsPanelTest, RestoreAfterCommitKeepsTheValuesAndStillReports) {
  SettingsPanel& p = open();
  p.slider("sfx").set_value(12.6);
  EXPECT_EQ(game().options->sfx, 13);  // a whole number
  p.commit();
  // With the snapshot gone, restore has no older values to put back, so 13 stays, yet it still
  // reports once.
  EXPECT_FALSE(p.snapshot().has_value());
  changes_ = 0;
  p.restore();
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(game().options->sfx, 13);
}

TEST_F(SettingsPanelTest, CameraSpeedShowsItsFactor) {
  SettingsPanel& p = open();
  const struct {
    double scroll;
    // The shown factors fit a doubling for every 50 steps around 50: at 75 it is 2 to the power
    // 0.5, or 1.41.
    const char* shown;
  } cases[] = {{0, "0.50×"}, {50, "1.00×"}, {75, "1.41×"}, {100, "2.00×"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    p.slider("scroll").set_value(c.scroll);
    EXPECT_EQ(p.value_label("scroll").text(), c.shown);
  }
}

TEST_F(SettingsPanelTest, EscapeWhileHiddenDoesNothing) {
  SettingsPanel& p = open();
  p.slider("bgm").set_value(10);
  // Hiding alone is not cancelling, so the edited 10 must stay, and Escape must not reach a
  // restore.
  p.set_visible(false);
  changes_ = 0;
  press_escape();
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(game().options->bgm, 10);
}

TEST_F(SettingsPanelTest, TheTrainingChoicesOnlyReachTheOwner) {
  SettingsPanel& p = open();
  p.difficulty_buttons()[2]->press();
  p.weather_buttons()[1]->press();
  EXPECT_EQ(difficulty_, 2);
  EXPECT_EQ(weather_, "all");
  EXPECT_TRUE(p.difficulty_buttons()[2]->is_pressed());
  EXPECT_FALSE(p.difficulty_buttons()[0]->is_pressed());
  EXPECT_EQ(p.nickname_input().text(), "Ana");
  p.nickname_input().on_text_submitted("Ana");
  EXPECT_EQ(accepts_, 1);
  // None of the choices or the submitted nickname counts as an option change.
  EXPECT_EQ(changes_, 0);
  p.show_save_error();
  EXPECT_EQ(p.feedback().display_text(p.feedback().text()), "Could not save settings. Please try again.");
  // Starting a new edit clears the error left by the last save.
  p.begin_edit();
  EXPECT_EQ(p.feedback().text(), "");
}

TEST_F(SettingsPanelTest, TheLicencesButtonIsOnlyOnAndroid) {
  EXPECT_EQ(open(false).licenses_button(), nullptr);
  EXPECT_NE(open(true).licenses_button(), nullptr);
}

TEST_F(SettingsPanelTest, LicenceTextsFollowTheFolderListing) {
  const fs::path folder = dir_ / "licenses";
  EXPECT_EQ(SettingsPanel::license_text(folder), "Licenças indisponíveis neste pacote.");
  fs::create_directories(folder);
  // A folder without files gives the same message as a folder that does not exist.
  EXPECT_EQ(SettingsPanel::license_text(folder), "Licenças indisponíveis neste pacote.");
  // Written in reverse name order, to show that the result is sorted. Each temporary stream closes
  // at the end of its statement, so the text is on disk before it is read.
  std::ofstream(folder / "zlib.txt") << "Z text\n\nsecond paragraph";
  std::ofstream(folder / "alpha.txt") << "A text";
  EXPECT_EQ(SettingsPanel::license_text(folder),
            "alpha.txt\n\nA text\n\nzlib.txt\n\nZ text\n\nsecond paragraph\n\n");
}

}  // namespace
