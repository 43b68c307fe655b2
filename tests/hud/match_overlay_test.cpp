// The overlay layer over a main node with fake screens: which kinds open where, the notices,
// the snapshots of the options and settings panels, and the result window.
#include "hud/match_overlay.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui/texture_button.hpp"
#include "hud/classic_result.hpp"
#include "hud/options_popup.hpp"
#include "hud/select_item_popup.hpp"
#include "screens/settings_panel.hpp"

namespace {

// Drives the overlay layer through a game built by the fixture and checks both sides: what the
// overlay says is open, and what the game's options, settings and screen hold afterwards. A test
// starts a game before it calls overlay(), which reads the layer from the fakes, and calls watch()
// only when the notices from then on matter. Loops start a new game on each pass, so that edits do
// not carry over. The fixture shares its name with the class under test, which is therefore
// written ::MatchOverlay.
class MatchOverlay : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    fakes_.plain_overlay = true;
  }

  ::MatchOverlay& overlay() { return *fakes_.layer; }

  // Records the notices after the main node's own answers.
  void watch() {
    // Each new handler keeps a copy of the old one and calls it after writing its note. A close
    // that makes the game open another layer is therefore noted as closed, then opened. Calling
    // watch twice on one overlay would note everything twice.
    auto opened = overlay().on_opened;
    auto closed = overlay().on_closed;
    overlay().on_opened = [this, opened](std::string_view kind) {
      notices_ += "opened:" + std::string(kind) + " ";
      opened(kind);
    };
    overlay().on_closed = [this, closed] {
      notices_ += "closed ";
      closed();
    };
  }

  Game& finished_battle() {
    Game& g = start_battle();
    // Phase and winner are written straight into the model, so no turn has to be played to reach
    // the end of a match.
    g.model.phase = std::string(Match::PHASE_FINISHED);
    g.model.winner = Match::PLAYER;
    return g;
  }

  std::string notices_;
};

TEST_F(MatchOverlay, EachKindOpensOnlyWhereItBelongsWithItsNotices) {
  enum class Where { lobby, menu, battle, finished };
  using Step = std::function<void(Game&, ::MatchOverlay&)>;
  const Step help = [](Game& g, ::MatchOverlay& o) { o.show_help(g); };
  const Step options = [](Game& g, ::MatchOverlay& o) { o.show_options(g); };
  const Step pause = [](Game& g, ::MatchOverlay& o) { o.show_pause(g); };
  const Step result = [](Game& g, ::MatchOverlay& o) { o.show_result(g); };
  const Step settings = [](Game& g, ::MatchOverlay& o) { o.show_settings(g); };
  const Step items = [](Game& g, ::MatchOverlay& o) { o.show_items(g); };
  const Step close = [](Game&, ::MatchOverlay& o) { o.close(); };
  struct Case {
    const char* what;
    Where where;
    std::vector<Step> steps;
    const char* notices;
    const char* kind;
  };
  // Each notice ends in a space, as watch writes it. A refused or repeated request leaves no
  // notice, and help opened over the settings gives no closed in between, so settings, settings,
  // help yields two notices.
  const Case cases[] = {
      {"lobby refuses options, result and items", Where::lobby, {options, pause, result, items}, "", ""},
      {"lobby settings once, then help over them", Where::lobby, {settings, settings, help}, "opened:settings opened:help ", "help"},
      {"close with nothing open still notifies", Where::lobby, {close, close}, "closed closed ", ""},
      {"battle options once; pause is the same panel", Where::battle, {options, pause, options}, "opened:options ", "options"},
      {"battle refuses result, settings and items", Where::battle, {result, settings, items}, "", ""},
      {"the room has the item picker only", Where::menu, {options, result, settings, items}, "opened:items ", "items"},
      {"a finished match refuses options", Where::finished, {options, pause}, "", ""},
      {"closing any layer over a finished match brings the result back", Where::finished, {result, help, close},
       "opened:result opened:help closed opened:result ", "result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices_.clear();
    // The menu row has no branch of its own: it starts a battle and then leaves for the room.
    // watch comes after both, so notices made on the way are not counted.
    Game& g = c.where == Where::lobby      ? start()
              : c.where == Where::finished ? finished_battle()
                                           : start_battle();
    if (c.where == Where::menu) g.show_menu();
    watch();
    for (const Step& step : c.steps) step(g, overlay());
    EXPECT_EQ(notices_, c.notices);
    EXPECT_EQ(overlay().kind(), c.kind);
    // The string_view makes this compare characters; two plain char pointers would be compared by
    // address.
    EXPECT_EQ(overlay().is_open(), std::string_view(c.kind) != "");
  }
}

TEST_F(MatchOverlay, TheLayerCoversTheCanvasAndTheHelpCardHasItsLines) {
  Game& g = start_battle();
  g.show_help();
  engine::Control* layer = overlay().layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->parent(), g.root);
  EXPECT_EQ(layer->rect(), engine::Rect2(0.0f, 0.0f, 1280.0f, 800.0f));
  EXPECT_EQ(layer->mouse_filter(), engine::MouseFilter::stop);
  const engine::Vec2 fire = g.fire_button->global_position() + engine::Vec2{5.0f, 5.0f};
  EXPECT_NE(g.gui().control_at(fire), g.fire_button) << "the widgets beneath cannot be clicked";
  std::vector<engine::Label*> lines;
  engine::BaseButton* done = nullptr;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (auto* label = dynamic_cast<engine::Label*>(&n); label && n.name == "KeyLine") lines.push_back(label);
    if (n.name == "Done") done = dynamic_cast<engine::BaseButton*>(&n);
    for (const auto& child : n.children()) walk(*child);
  };
  walk(*layer);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0]->rect().position, engine::Vec2(32.0f, 86.0f));
  // Nine lines, 28 apart: the last one starts at 86 + 224 = 310.
  EXPECT_EQ(lines[8]->rect().position, engine::Vec2(32.0f, 86.0f + 28.0f * 8.0f));
  ASSERT_NE(done, nullptr);
  done->press();
  EXPECT_FALSE(overlay().is_open());
}

TEST_F(MatchOverlay, HelpOverTheOptionsPanelPutsItsEditBackAndDoesNotReturnIt) {
  Game& g = start_battle();
  g.show_options();
  OptionsPopup* popup = overlay().battle_options();
  ASSERT_NE(popup, nullptr);
  // Radio 1 moves the music from 50 to 80 and radio 0 moves the effects from 100 to 0, so finding
  // 50 and 100 after show_help proves a restore.
  popup->select_radio("bgm", 1);
  popup->select_radio("sfx", 0);
  EXPECT_DOUBLE_EQ(g.sound->volume(), Options::volume_gain(0.0)) << "a change is applied at once";
  g.show_help();
  EXPECT_EQ(g.options->bgm, 50);
  EXPECT_EQ(g.options->sfx, 100);
  EXPECT_DOUBLE_EQ(g.sound->volume(), Options::volume_gain(100.0)) << "the restore reached apply_options";
  // Help replaces the panel instead of stacking on it, so closing help leaves nothing open.
  EXPECT_EQ(overlay().options_popup(), nullptr);
  g.close_overlay();
  EXPECT_FALSE(overlay().is_open());
}

TEST_F(MatchOverlay, AcceptingTheOptionsKeepsTheEditAndCancellingPutsItBack) {
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "OK" : "close button");
    Game& g = start_battle();
    // The second pass means something only if the scroll starts from 50 again.
    ASSERT_EQ(g.options->scroll, 50);
    g.show_options();
    OptionsPopup* popup = overlay().battle_options();
    ASSERT_NE(popup, nullptr);
    popup->select_radio("scroll", 0);
    popup->select_radio("background", 1);
    (accept ? popup->accept_button() : popup->cancel_button()).press();
    EXPECT_FALSE(overlay().is_open());
    EXPECT_EQ(g.options->scroll, accept ? 20 : 50);
    EXPECT_EQ(g.options->background, !accept);
  }
}

TEST_F(MatchOverlay, TheLeaveButtonPutsTheOptionsBackAndGoesToTheRoom) {
  Game& g = start_battle();
  g.show_options();
  overlay().battle_options()->select_radio("aiming", 0);
  // Leaving does not accept the edit: the aiming choice is put back as well as the screen changed.
  overlay().battle_options()->quit_button().press();
  EXPECT_EQ(g.options->aiming, Options::HOLD_AIMING);
  EXPECT_EQ(g.screen, "menu");
}

TEST_F(MatchOverlay, AttachForgetsTheLayerWithoutRestoreOrNotice) {
  Game& g = start_battle();
  g.show_options();
  // The music starts at 50 and this radio makes it 100, so 100 at the end shows that nothing put
  // it back. watch is installed after the panel opens, so the empty notices concern the root
  // change alone.
  overlay().battle_options()->select_radio("bgm", 5);
  watch();
  g.replace_root();
  EXPECT_EQ(notices_, "");
  EXPECT_EQ(overlay().kind(), "");
  EXPECT_FALSE(overlay().is_open());
  EXPECT_EQ(g.options->bgm, 100) << "no restore";
}

TEST_F(MatchOverlay, TheSettingsButtonsFollowTheHostNotTheDraft) {
  struct Case {
    int64_t difficulty;
    const char* weather;
    size_t pressed_weather;
  };
  // Neither difficulty is the 1 of a new game, and the second row changes the weather too, so a
  // panel that showed fixed defaults would fail.
  for (const Case& c : {Case{0, "original", 0}, Case{2, "all", 1}}) {
    SCOPED_TRACE(c.weather);
    Game& g = start();
    g.cpu_difficulty = c.difficulty;
    g.set_weather(c.weather);
    watch();
    g.show_lobby_settings();
    SettingsPanel* panel = overlay().settings_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_visible_in_tree());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panel->difficulty_buttons()[i]->is_pressed(), static_cast<int64_t>(i) == c.difficulty);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(panel->weather_buttons()[i]->is_pressed(), i == c.pressed_weather);
    EXPECT_EQ(overlay().settings_draft().difficulty, c.difficulty);
    EXPECT_EQ(overlay().settings_draft().weather, c.weather);
    EXPECT_TRUE(panel->nickname_input().has_focus()) << "desktop focuses the nickname at once";
  }
}

TEST_F(MatchOverlay, OnAndroidTheNicknameSelectsAllOnFocusAndIsNotFocused) {
  start({}, true);
  Game& g = game();
  g.show_lobby_settings();
  SettingsPanel* panel = overlay().settings_panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->nickname_input().select_all_on_focus());
  EXPECT_FALSE(panel->nickname_input().has_focus());
}

TEST_F(MatchOverlay, AcceptedSettingsStoreTheDraftAndKeepTheOptions) {
  Game& g = start();
  g.show_lobby_settings();
  SettingsPanel* panel = overlay().settings_panel();
  // Difficulty and weather reach the host only on acceptance, while a slider writes to the live
  // options at once; the failed save test below shows the difference.
  panel->difficulty_buttons()[2]->press();
  panel->weather_buttons()[1]->press();
  panel->slider("bgm").set_value(20.0);
  panel->nickname_input().set_text("Tarn");
  panel->accept_button().press();
  EXPECT_FALSE(overlay().is_open());
  EXPECT_EQ(g.cpu_difficulty, 2);
  EXPECT_EQ(g.weather_mode, "all");
  EXPECT_EQ(g.options->bgm, 20);
  EXPECT_EQ(g.profile->nickname(), "Tarn");
}

TEST_F(MatchOverlay, AFailedSaveKeepsTheLayerAndTheHostChoicesAndCancelStillRestores) {
  struct Case {
    const char* what;
    std::vector<engine::files::WriteFault> faults;
  };
  // Faults are used up one per write, in order. Accepting saves the profile first and the options
  // second, so a leading none lets the profile through and the rename fault hits the options.
  const Case cases[] = {
      {"profile save fails", {engine::files::WriteFault::rename}},
      {"options save fails", {engine::files::WriteFault::none, engine::files::WriteFault::rename}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game& g = start();
    g.show_lobby_settings();
    SettingsPanel* panel = overlay().settings_panel();
    ASSERT_NE(panel, nullptr);
    panel->difficulty_buttons()[0]->press();
    panel->weather_buttons()[1]->press();
    panel->slider("sfx").set_value(30.0);
    engine::files::inject_write_faults(c.faults);
    overlay().accept_settings(g);
    // Clears whatever is left over, so that later writes are not made to fail.
    engine::files::inject_write_faults({});
    EXPECT_EQ(overlay().kind(), "settings");
    EXPECT_EQ(panel->feedback().text(), "Não foi possível salvar as configurações. Tente novamente.");
    // The host keeps 1 and original in both rows, even where the profile was already written: its
    // choices change only once both saves have succeeded.
    EXPECT_EQ(g.cpu_difficulty, 1);
    EXPECT_EQ(g.weather_mode, "original");
    EXPECT_EQ(g.options->sfx, 30) << "the live edit stays until cancelled";
    // The failed save does not use up the snapshot, so cancelling still turns 30 back into 100.
    panel->cancel_button().press();
    EXPECT_FALSE(overlay().is_open());
    EXPECT_EQ(g.options->sfx, 100);
  }
}

TEST_F(MatchOverlay, TheResultWindowFillsTheCanvasAndNotesAFailedSave) {
  for (const bool save_fails : {false, true}) {
    SCOPED_TRACE(save_fails ? "failed save" : "saved");
    Game& g = finished_battle();
    // The order matters: the fault must be set before the save, and the save must come before the
    // window opens, since the notice tells of a save that has already failed.
    if (save_fails) engine::files::inject_write_fault(engine::files::WriteFault::rename);
    g.profile->save_profile();
    g.show_result();
    ClassicResult* window = nullptr;
    for (const auto& child : overlay().layer()->children()) {
      if (window == nullptr) window = dynamic_cast<ClassicResult*>(child.get());
    }
    ASSERT_NE(window, nullptr);
    // Maps the window's far corner through its transform, so the check covers the scaling from the
    // window's own size to the canvas.
    EXPECT_EQ(window->global_transform().xform(ClassicResult::SIZE), engine::Vec2(1280.0f, 800.0f));
    EXPECT_EQ(window->notice, save_fails ? "Não foi possível salvar o progresso." : "");
    window->ok_button().press();
    EXPECT_EQ(g.screen, "menu");
  }
}

TEST_F(MatchOverlay, TheItemPickerAcceptsThroughTheHost) {
  Game& g = start();
  g.show_menu();
  overlay().show_items(g);
  ASSERT_NE(overlay().items_popup(), nullptr);
  EXPECT_EQ(&overlay().items_popup()->art(), g.item_art.get());
  // Calls the handler directly in place of a button press; the layer closes because of what was
  // attached to it.
  overlay().items_popup()->on_accepted();
  EXPECT_FALSE(overlay().is_open());
}

}  // namespace
