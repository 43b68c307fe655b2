// The key table, the overlay glue and the saving of the settings, with the real overlay layer.
#include "app/game.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "app/json_store.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/slider.hpp"
#include "input_events.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/option_button.hpp"
#include "hud/match_overlay.hpp"
#include "hud/options_popup.hpp"
#include "screens/settings_panel.hpp"

namespace {

using engine::scancode::ESCAPE;
using engine::scancode::F1;
using engine::scancode::F6;
using engine::scancode::F8;
using engine::scancode::SPACE;
using engine::scancode::TAB;
namespace scancode = engine::scancode;

// A repeat counts as pressed with the repeat flag set, so a handler that looked at the pressed
// state alone would take it for a new press.
enum class Press { down, up, repeat };

class Keys : public GameFixture {
 protected:
  // The flag goes in after the base set-up and before a test body starts a game through lobby,
  // room or battle.
  void SetUp() override {
    GameFixture::SetUp();
    fakes_.plain_overlay = true;
  }

 public:
  // Public because the table's lambdas receive a Keys&, and protected members cannot be reached
  // through that type from a derived test class.
  FakeServices& fakes() { return fakes_; }

  Game& lobby() { return start(); }

  // The room is the screen named "menu" in the game, entered from the lobby that start leaves
  // open.
  Game& room() {
    Game& g = start();
    g.show_menu();
    return g;
  }

  // The opening actor decides whose turn it is, so passing Match::CPU gives the rows where the
  // player is off turn.
  Game& battle(int64_t opening = Match::PLAYER) { return start_battle(opening); }

  // Sends the event through the tree's own input path and then runs a frame of zero seconds, so
  // the key is handled while time-driven values such as the charge stay where they were.
  void key(int scancode, Press press = Press::down) {
    tree_->push_input(key_event(scancode, press != Press::up, press == Press::repeat));
    tree_->step(0.0);
  }

  // Writes the end state straight into the model and queues no finished event, so a test that
  // wants the result overlay has to call show_result itself.
  void finish(Game& g) {
    g.model.phase = std::string(Match::PHASE_FINISHED);
    g.model.winner = Match::PLAYER;
  }

  // An empty string means that no overlay is open.
  std::string kind() { return game().overlays->kind(); }
};

// ---- The key table ----

struct KeyRow {
  const char* name;
  // The rows spell out the Game& return type because a lambda without it would deduce a plain Game
  // and try to return a copy.
  std::function<Game&(Keys&)> setup;
  int scancode;
  Press press;
  // Gets the fixture as well as the game, since some outcomes can be seen only in the call log of
  // the fakes.
  std::function<void(Keys&, Game&)> check;
};

class KeyTable : public Keys {
 public:
  // The log is cleared between the set-up and the key, so a check finds only calls that the key
  // itself caused, not those from opening the screen.
  void run(const KeyRow& row) {
    SCOPED_TRACE(row.name);
    Game& g = row.setup(*this);
    fakes_.log.clear();
    key(row.scancode, row.press);
    row.check(*this, g);
  }
};

// Escape acts on the topmost thing: an open overlay closes before the screen is touched, and a
// popup in the room is cancelled before the room is left. The result overlay is the exception and
// stays. With nothing open, the room goes back to the lobby, the match opens its options and
// pauses, and the lobby does nothing.
TEST_F(KeyTable, EscapeClosesCancelsAcceptsOrGoesBackByWhatIsOpen) {
  const std::vector<KeyRow> rows = {
      {"lobby settings", [](Keys& k) -> Game& { Game& g = k.lobby(); g.show_lobby_settings(); return g; }, ESCAPE,
       Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); EXPECT_FALSE(g.paused); }},
      {"battle options", [](Keys& k) -> Game& { Game& g = k.battle(); g.show_options(); return g; }, ESCAPE,
       Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); EXPECT_FALSE(g.paused); }},
      {"help", [](Keys& k) -> Game& { Game& g = k.battle(); g.show_help(); return g; }, ESCAPE, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); }},
      {"result stays", [](Keys& k) -> Game& { Game& g = k.battle(); k.finish(g); g.show_result(); return g; }, ESCAPE,
       Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "result"); EXPECT_EQ(g.screen, "match"); }},
      {"room popup", [](Keys& k) -> Game& { Game& g = k.room(); k.fakes().menu->popup = true; return g; }, ESCAPE,
       Press::down, [](Keys& k, Game& g) { EXPECT_TRUE(k.fakes().log.has("menu.cancel_popup")); EXPECT_EQ(g.screen, "menu"); }},
      {"room", [](Keys& k) -> Game& { return k.room(); }, ESCAPE, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.screen, "lobby"); }},
      {"match", [](Keys& k) -> Game& { return k.battle(); }, ESCAPE, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "options"); EXPECT_TRUE(g.paused); }},
      {"match, released", [](Keys& k) -> Game& { return k.battle(); }, ESCAPE, Press::up,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); }},
      {"lobby", [](Keys& k) -> Game& { return k.lobby(); }, ESCAPE, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.screen, "lobby"); EXPECT_EQ(g.overlays->kind(), ""); }},
  };
  for (const KeyRow& row : rows) run(row);
}

// P opens the options only in an unfinished match with no overlay in the way. H also works in the
// lobby and the room, but gives way to an open popup or overlay. The item keys reach the item bar
// even off turn, as the F6 row shows, but not under an overlay or outside the match.
TEST_F(KeyTable, PauseHelpAndItemKeysByScreenAndOverlay) {
  // Item slots count from zero, so F1 is logged as key 0 and F6 as key 5.
  const std::vector<KeyRow> rows = {
      {"P in a match", [](Keys& k) -> Game& { return k.battle(); }, scancode::P, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "options"); }},
      {"P with the options open", [](Keys& k) -> Game& { Game& g = k.battle(); g.show_options(); return g; }, scancode::P,
       Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "options"); EXPECT_TRUE(g.paused); }},
      {"P after the finish", [](Keys& k) -> Game& { Game& g = k.battle(); k.finish(g); return g; }, scancode::P, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); }},
      {"P over the help", [](Keys& k) -> Game& { Game& g = k.battle(); g.show_help(); return g; }, scancode::P, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "help"); }},
      {"P in the room", [](Keys& k) -> Game& { return k.room(); }, scancode::P, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); }},
      {"H in the lobby", [](Keys& k) -> Game& { return k.lobby(); }, scancode::H, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "help"); }},
      {"H in the room", [](Keys& k) -> Game& { return k.room(); }, scancode::H, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "help"); }},
      {"H over the room's popup", [](Keys& k) -> Game& { Game& g = k.room(); k.fakes().menu->popup = true; return g; },
       scancode::H, Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); }},
      {"H over the lobby settings", [](Keys& k) -> Game& { Game& g = k.lobby(); g.show_lobby_settings(); return g; },
       scancode::H, Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), "settings"); }},
      {"H released", [](Keys& k) -> Game& { return k.battle(); }, scancode::H, Press::up,
       [](Keys&, Game& g) { EXPECT_EQ(g.overlays->kind(), ""); }},
      {"F1 on turn", [](Keys& k) -> Game& { return k.battle(); }, F1, Press::down,
       [](Keys& k, Game&) { EXPECT_TRUE(k.fakes().log.has("item_bar.key 0")); }},
      {"F6 off turn", [](Keys& k) -> Game& { return k.battle(Match::CPU); }, F6, Press::down,
       [](Keys& k, Game&) { EXPECT_TRUE(k.fakes().log.has("item_bar.key 5")); }},
      {"F1 with an overlay", [](Keys& k) -> Game& { Game& g = k.battle(); g.show_help(); return g; }, F1, Press::down,
       [](Keys& k, Game&) { EXPECT_FALSE(k.fakes().log.has("item_bar.key 0")); }},
      {"F1 in the room", [](Keys& k) -> Game& { return k.room(); }, F1, Press::down,
       [](Keys& k, Game&) { EXPECT_FALSE(k.fakes().log.has("item_bar.key 0")); }},
  };
  for (const KeyRow& row : rows) run(row);
}

// Unlike the item keys, these need the player's turn as well as a clear screen.
TEST_F(KeyTable, ActionKeysOnlyWhileThePlayerCanAct) {
  // The returned check captures w by value because it runs long after the call that built it has
  // ended.
  const auto expect_weapon = [](int64_t w) { return [w](Keys&, Game& g) { EXPECT_EQ(g.aim->weapon, w); }; };
  // Weapons count from zero: digit 3 picks weapon 2, digit 1 picks weapon 0, and Tab steps from 0
  // to 1. The row that presses 1 first selects weapon 2, as otherwise the expected 0 would already
  // be there.
  const std::vector<KeyRow> rows = {
      {"Tab", [](Keys& k) -> Game& { return k.battle(); }, TAB, Press::down, expect_weapon(1)},
      {"Tab released", [](Keys& k) -> Game& { return k.battle(); }, TAB, Press::up, expect_weapon(0)},
      {"Tab off turn", [](Keys& k) -> Game& { return k.battle(Match::CPU); }, TAB, Press::down, expect_weapon(0)},
      {"3", [](Keys& k) -> Game& { return k.battle(); }, scancode::DIGIT_3, Press::down, expect_weapon(2)},
      {"1 after 3", [](Keys& k) -> Game& { Game& g = k.battle(); g.select_weapon(2); return g; }, scancode::DIGIT_1, Press::down,
       expect_weapon(0)},
      {"3 with the help open", [](Keys& k) -> Game& { Game& g = k.battle(); g.show_help(); return g; }, scancode::DIGIT_3,
       Press::down, expect_weapon(0)},
      {"F8", [](Keys& k) -> Game& { return k.battle(); }, F8, Press::down,
       [](Keys&, Game& g) { EXPECT_EQ(g.model.active, Match::CPU); }},
      {"F", [](Keys& k) -> Game& { Game& g = k.battle(); g.model.actors[Match::PLAYER].facing = 1; return g; }, scancode::F,
       Press::down, [](Keys&, Game& g) { EXPECT_EQ(g.model.actors[Match::PLAYER].facing, -1); }},
      {"Space", [](Keys& k) -> Game& { return k.battle(); }, SPACE, Press::down,
       [](Keys&, Game& g) { EXPECT_TRUE(g.aim->charging); }},
      {"Space off turn", [](Keys& k) -> Game& { return k.battle(Match::CPU); }, SPACE, Press::down,
       [](Keys&, Game& g) { EXPECT_FALSE(g.aim->charging); }},
  };
  for (const KeyRow& row : rows) run(row);
}

TEST_F(KeyTable, TheShopAndTheLoadingViewIgnoreEveryKey) {
  for (const char* screen : {"shop", "loading"}) {
    SCOPED_TRACE(screen);
    Game& g = battle();
    // Only the screen name is changed over a live battle on the player's turn, so nothing but that
    // name can hold the keys back.
    g.screen = screen;
    // Covers the three groups of keys: those that open overlays, an item key, and two action keys
    // whose effect would show in the aim.
    for (int scancode : {ESCAPE, scancode::H, scancode::P, F1, TAB, SPACE}) key(scancode);
    EXPECT_EQ(kind(), "");
    EXPECT_EQ(g.screen, screen);
    EXPECT_FALSE(fakes_.log.has("item_bar.key 0"));
    // Puts back the name the battle had set, so the override does not outlast its round.
    g.screen = "match";
    EXPECT_EQ(g.aim->weapon, 0);
    EXPECT_FALSE(g.aim->charging);
  }
}

TEST_F(Keys, AHeldSpaceChargesOnceAndItsReleaseFires) {
  Game& g = battle();
  key(SPACE);
  ASSERT_TRUE(g.aim->charging);
  // Read after the press was handled but before time has passed, so the growth below comes from
  // the half-second step alone.
  const double start = g.aim->power;
  tree_->step(0.5);
  const double charged = g.aim->power;
  EXPECT_GT(charged, start);
  key(SPACE, Press::repeat);
  EXPECT_DOUBLE_EQ(g.aim->power, charged) << "a repeat does not start the charge again";
  // Letting go is what fires: the phase turns to flight and the HUD keeps the power of this shot
  // as its previous one.
  key(SPACE, Press::up);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, charged);
}

// The help takes the place of the result instead of closing it for good, and the game stays paused
// through the whole exchange.
TEST_F(Keys, HelpOverTheResultBringsTheResultBackWhenClosed) {
  Game& g = battle();
  finish(g);
  g.show_result();
  ASSERT_EQ(kind(), "result");
  key(scancode::H);
  EXPECT_EQ(kind(), "help");
  key(ESCAPE);
  EXPECT_EQ(kind(), "result");
  EXPECT_TRUE(g.paused);
}

TEST_F(Keys, TypedTextIsNoKey) {
  Game& g = battle();
  engine::InputEvent typed;
  // The scancode and the pressed flag are filled in as for a real H press, so the event type is
  // the one thing that tells the two apart.
  typed.type = engine::InputType::text;
  typed.text = "h";
  typed.scancode = scancode::H;
  typed.pressed = true;
  tree_->push_input(typed);
  tree_->step(0.0);
  EXPECT_EQ(kind(), "");
  // An overlay or a pause opened by mistake would take the player's ability to act away.
  EXPECT_TRUE(g.player_can_act());
}

TEST_F(Keys, LettersTypedIntoAFocusedTextFieldOpenNothing) {
  Game& g = room();
  ASSERT_NE(g.menu->nickname_input, nullptr);
  // With the nickname field focused, H and P are letters for the field and must not reach the key
  // table.
  g.gui().set_focus(g.menu->nickname_input);
  for (int physical : {scancode::H, scancode::P}) {
    engine::InputEvent event = key_event(physical, true);
    // The character goes in next to the physical code, as it would when a letter is typed on a
    // keyboard.
    event.keycode = physical == scancode::H ? 'h' : 'p';
    tree_->push_input(event);
    tree_->step(0.0);
  }
  EXPECT_EQ(kind(), "");
  // The counterpart: the same key opens the help as soon as the focus is gone, which shows that
  // the focus was what held it back.
  g.gui().release_focus();
  key(scancode::H);
  EXPECT_EQ(kind(), "help");
}

// ---- Battle options ----

TEST_F(Keys, CancelRestoresTheVolumesThePanelChangedAndAcceptKeepsAndSavesThem) {
  Game& g = battle();
  // The option and the volume actually in use are noted separately, since cancelling has to
  // restore both.
  const int64_t bgm = g.options->bgm;
  const double music = g.sound->music_volume();
  g.show_options();
  ASSERT_NE(fakes_.layer->battle_options(), nullptr);
  // The second argument is the position of the choice, not a volume: position 0 gives 0 and
  // position 2, used further down, gives 90.
  fakes_.layer->battle_options()->select_radio("bgm", 0);
  EXPECT_EQ(g.options->bgm, 0);
  EXPECT_NE(g.sound->music_volume(), music) << "heard at once";
  g.cancel_options();
  EXPECT_EQ(g.options->bgm, bgm);
  EXPECT_DOUBLE_EQ(g.sound->music_volume(), music);
  EXPECT_EQ(kind(), "");
  EXPECT_FALSE(g.paused);

  g.show_options();
  fakes_.layer->battle_options()->select_radio("bgm", 2);
  g.accept_options();
  EXPECT_EQ(g.options->bgm, 90);
  EXPECT_EQ(kind(), "");
  // A second Options object on the same path has to read the file, so the check cannot be met by
  // the value still held in memory.
  Options stored(g.options->path());
  stored.load_options();
  EXPECT_EQ(stored.bgm, 90);
}

// Quitting must undo the whole battle state: the screen, the model's phase, the overlay and the
// pause that came with it.
TEST_F(Keys, QuitAbandonsTheMatchForTheRoom) {
  Game& g = battle();
  g.show_options();
  g.quit_battle_options();
  EXPECT_EQ(g.screen, "menu");
  EXPECT_EQ(g.model.phase, Match::PHASE_MENU);
  EXPECT_EQ(kind(), "");
  EXPECT_FALSE(g.paused);
}

// ---- Saving the settings ----

class SaveSettings : public Keys {
 protected:
  // Reads the file afresh so that tests can compare it with the profile in memory; if no
  // dictionary can be read, the result is an empty name.
  std::string nickname_on_disk() {
    std::optional<engine::Dict> file = json_store::read_dict(game().profile->path());
    return file ? (*file)["nickname"].as_string() : std::string();
  }
};

TEST_F(SaveSettings, SuccessStoresTheCleanedNicknameAndTheRoomShowsIt) {
  Game& g = room();
  // The blanks at both ends go and the tab between the words becomes one space. The cleaned name
  // then replaces the typed one in the room's field.
  EXPECT_TRUE(g.room_callbacks().save_settings("  Nova\tPilota  "));
  EXPECT_EQ(g.profile->nickname(), "Nova Pilota");
  EXPECT_EQ(nickname_on_disk(), "Nova Pilota");
  EXPECT_EQ(g.menu->nickname_input->text(), "Nova Pilota");
}

// A save writes the profile first and the options second. If the options fail, the profile is
// written once more with the old nickname, so that memory and file agree whatever happens.
TEST_F(SaveSettings, EachFailedSaveKeepsMemoryAndFileTogether) {
  using F = engine::files::WriteFault;
  struct Row {
    const char* name;
    // One entry for each write, in the order the writes happen.
    std::vector<F> faults;  // profile, options, profile again
    // The nickname expected both in memory and on disk, since the two must not drift apart.
    const char* memory;
    // Concerns the profile's last write, which can succeed although the save as a whole failed.
    bool last_save_ok;
  };
  // In the second row "Nova" reaches the profile file, the options write fails, and a third write
  // puts "Antiga" back. That last write works, so the profile reports success while the whole save
  // returns false.
  const Row rows[] = {
      {"profile save fails", {F::rename}, "Antiga", false},
      {"options save fails", {F::none, F::rename, F::none}, "Antiga", true},
      // The profile cannot take the old nickname back: both keep the new one.
      {"options and the second profile save fail", {F::none, F::rename, F::rename}, "Nova", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Game& g = room();
    // The old name is stored before the faults are set, so this save uses none of them up and the
    // file starts from a known state.
    g.profile->set_nickname("Antiga");
    ASSERT_TRUE(g.profile->save_profile());
    const std::string typed = g.menu->nickname_input->text();
    engine::files::inject_write_faults(row.faults);
    EXPECT_FALSE(g.save_front_settings("Nova"));
    // Sets the faults back to none before the next row saves its starting name.
    engine::files::inject_write_fault(F::none);
    EXPECT_EQ(g.profile->nickname(), row.memory);
    EXPECT_EQ(nickname_on_disk(), row.memory);
    EXPECT_EQ(g.menu->nickname_input->text(), typed) << "the room's field is left as it was";
    // The size is tested first because the first row has a single fault, and reading its second
    // entry would run past the end.
    if (row.faults.size() > 1 && row.faults[1] == F::rename) {
      EXPECT_FALSE(g.options->last_save_ok);
    }
    EXPECT_EQ(g.profile->last_save_ok(), row.last_save_ok);
  }
}

TEST_F(SaveSettings, TheLobbySettingsSaveThroughTheHostAndStayOpenOnFailure) {
  Game& g = lobby();
  g.show_lobby_settings();
  ASSERT_EQ(kind(), "settings");
  SettingsPanel* panel = fakes_.layer->settings_panel();
  ASSERT_NE(panel, nullptr);
  panel->nickname_input().set_text("Quebrada");
  // One fault covers one write: the first press of accept fails and the second, with nothing reset
  // in between, succeeds.
  engine::files::inject_write_fault(engine::files::WriteFault::rename);
  panel->accept_button().press();
  EXPECT_EQ(kind(), "settings");
  // The label holds text that still has to go through the translation, so the message is compared
  // after it.
  EXPECT_EQ(g.i18n.text(panel->feedback().text()), "Could not save settings. Please try again.");
  EXPECT_EQ(g.profile->nickname(), "Piloto");
  // The panel still holds the typed name, so pressing accept again is enough to retry.
  panel->accept_button().press();
  EXPECT_EQ(kind(), "");
  EXPECT_EQ(g.profile->nickname(), "Quebrada");
  EXPECT_TRUE(fakes_.log.has("lobby.refresh_settings Quebrada " + Game::version()));
}

TEST_F(SaveSettings, CancellingTheLobbySettingsRestoresTheLanguageAndVolumes) {
  Game& g = lobby();
  g.show_lobby_settings();
  SettingsPanel* panel = fakes_.layer->settings_panel();
  ASSERT_NE(panel, nullptr);
  // The language and the slider act at once while the panel is open, which is why cancelling has
  // something to undo. Entry 1 is Brazilian Portuguese.
  panel->language().on_item_selected(1);
  panel->slider("sfx").set_value(30.0);
  EXPECT_EQ(g.i18n.locale(), "pt_BR");
  EXPECT_EQ(g.options->sfx, 30);
  panel->cancel_button().press();
  EXPECT_EQ(kind(), "");
  EXPECT_EQ(g.i18n.locale(), "en");
  EXPECT_EQ(g.options->sfx, 100);
  EXPECT_EQ(g.options->language, "en");
}

}  // namespace
