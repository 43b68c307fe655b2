// The main node on recording fakes: start-up order, the screen table, overlay notices, the
// sprite map and the training room's choices.
#include "app/game.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client_audio.hpp"
#include "app/json_store.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/render/texture.hpp"
#include "app/game_fixture.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/maps.hpp"
#include "screens/room_choice.hpp"

namespace {

namespace fs = std::filesystem;

// The one gold figure fills both gold and cash. Because test_funds_granted is false, the start-up
// grant is still due, so a profile written with 5 comes out of start() with INITIAL_TEST_BALANCE.
// A failed ASSERT leaves only this helper; the calling test runs on.
void write_profile(const fs::path& path, const std::string& nickname, int64_t gold) {
  ASSERT_TRUE(json_store::write_atomic(
      path, engine::Dict{{"version", int64_t{4}},
                         {"nickname", nickname},
                         {"shop", engine::Dict{{"version", int64_t{1}},
                                               {"gold", gold},
                                               {"cash", gold},
                                               {"test_funds_granted", false}}}}));
}

// Takes the profile's path, not the options path: Options::path_for turns it into the sibling file
// the game will look for, so profile.json gets profile-options.json.
void write_language(const fs::path& profile_path, const std::string& language) {
  ASSERT_TRUE(json_store::write_atomic(Options::path_for(profile_path),
                                       engine::Dict{{"version", int64_t{1}}, {"language", language}}));
}

using StartUp = GameFixture;

TEST_F(StartUp, PresetSelfCheckKeepsItsOptionsUnreadAndStillLoadsAndGrantsTheProfile) {
  write_profile(fakes_.smoke_profile, "Zé", 5);
  write_language(fakes_.smoke_profile, "pt_BR");
  Game& g = start({"--ci-smoke"});

  const CallLog& log = fakes_.log;
  // Must hold before the comparisons below mean anything: a negative index would pass both
  // less-than checks.
  ASSERT_GE(log.index("smoke.prepare"), 0);
  EXPECT_LT(log.index("smoke.prepare"), log.index("overlay.attach"));
  EXPECT_LT(log.index("overlay.attach"), log.index("lobby.build"));
  EXPECT_EQ(g.profile->path(), fakes_.smoke_profile);
  EXPECT_EQ(g.profile->nickname(), "Zé");
  // The file said 5, so this balance can only come from the grant made while starting.
  EXPECT_EQ(g.profile->gold(), Profile::INITIAL_TEST_BALANCE);
  EXPECT_EQ(fakes_.lobby->info.nickname, "Zé");
  // The options file beside this profile says pt_BR. English here shows that it was not read,
  // although the profile next to it was.
  EXPECT_EQ(g.options->language, "en");
  EXPECT_EQ(g.i18n.locale(), "en");
  ASSERT_NE(g.sound, nullptr);
  EXPECT_EQ(g.sound->parent(), &g);
  EXPECT_EQ(g.sound->music_request(), "channel");
  EXPECT_TRUE(fakes_.overlay->on_opened && fakes_.overlay->on_closed);
  EXPECT_EQ(g.screen, "lobby");

  // The self-check joins the tree at the frame's end, as the main node's last child.
  EXPECT_FALSE(log.has("smoke.ready"));
  frame();
  EXPECT_TRUE(log.has("smoke.ready"));
  EXPECT_NE(dynamic_cast<SmokeService*>(g.children().back().get()), nullptr);
  // The run worked on smoke_profile, so the player's own path must not even have been created.
  EXPECT_FALSE(fs::exists(user_profile()));
}

TEST_F(StartUp, RefusedSelfCheckQuitsWithOneBeforeAnyProfileOrScreen) {
  // Set before start(), because the self-check is prepared inside it.
  fakes_.smoke_accepts = false;
  Game& g = start({"--ci-smoke"});
  EXPECT_TRUE(os_->quit_requested());
  EXPECT_EQ(os_->exit_code(), 1);
  // Being the last entry as well as present, this shows start-up stopped right at the refusal.
  EXPECT_EQ(fakes_.log.calls.back(), "smoke.prepare");
  EXPECT_FALSE(fakes_.log.has("overlay.attach"));
  EXPECT_FALSE(fakes_.log.has("lobby.build"));
  EXPECT_EQ(g.profile, nullptr);
  EXPECT_EQ(g.root, nullptr);
  // The accepted self-check joins only at the end of a frame, so a frame has to pass before its
  // absence proves anything.
  frame();
  EXPECT_FALSE(fakes_.log.has("smoke.ready"));
  EXPECT_FALSE(fs::exists(user_profile()));
}

TEST_F(StartUp, WithoutTheSelfCheckTheUserFilesAreReadAndTheirLanguageApplied) {
  write_profile(user_profile(), "Ana", 5);
  write_language(user_profile(), "pt_BR");
  Game& g = start();
  EXPECT_FALSE(fakes_.log.has("smoke.prepare"));
  EXPECT_EQ(g.profile->path(), user_profile());
  // The options path follows from the profile's file name, in the same folder.
  EXPECT_EQ(g.options->path(), user_profile().parent_path() / "profile-options.json");
  EXPECT_EQ(g.profile->nickname(), "Ana");
  EXPECT_EQ(g.i18n.locale(), "pt_BR");
  EXPECT_EQ(g.model.phase, Match::PHASE_MENU);
  EXPECT_FALSE(os_->quit_requested());
}

TEST_F(StartUp, TheProgramRefusesTheSelfCheckWithStatusOneAndWritesNoProfile) {
  // The real program is expected in the same folder as this test binary, which /proc/self/exe
  // names whatever the working directory is.
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "skorvane-talvik";
  const fs::path data = dir_ / "empty-data";
  fs::create_directories(data);
  // XDG_DATA_HOME sends the child's user files into the scratch folder, away from the real ones.
  // 2>&1 brings its error output into the same pipe, so it does not mix with the test's.
  const std::string command = "XDG_DATA_HOME='" + data.string() + "' '" + program.string() + "' --ci-smoke 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512];
  // The output is read to its end and dropped. Closing the pipe earlier could kill a child that is
  // still writing, and the status would then no longer be its own.
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
  }
  const int status = ::pclose(pipe);
  // WEXITSTATUS has a meaning only for a process that exited by itself, so this has to be an
  // ASSERT.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(data / "skorvane-talvik" / "profile.json"));
}

TEST_F(StartUp, HelpOffersTheSelfCheckAndItsArguments) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "skorvane-talvik";
  FILE* pipe = ::popen(("'" + program.string() + "' --help").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // pclose gives the raw wait status; zero means a normal exit with code 0.
  EXPECT_EQ(::pclose(pipe), 0);
  for (const char* option : {"--help", "--ci-smoke", "--ci-version", "--ci-profile"}) {
    EXPECT_NE(output.find(option), std::string::npos) << option;
  }
}

TEST_F(StartUp, TheBackdropLoadsSmoothAndAMissingOneLeavesItEmpty) {
  Game& packaged = start();
  ASSERT_NE(packaged.background, nullptr);
  EXPECT_EQ(packaged.background->filter(), engine::TextureFilter::linear);

  // Program-wide caches are filled from the real package first; only the backdrop goes missing.
  ASSERT_TRUE(Match::static_setup());
  mobiles::ALL();
  maps::available_ids();
  client_audio::load_catalog();
  // Remembered before the variable is changed, so that the real package can be put back
  // afterwards.
  const std::string package = engine::files::package_dir().string();
  const fs::path empty = dir_ / "empty-package";
  fs::create_directories(empty);
  ::setenv(engine::files::PACKAGE_DIR_ENV, empty.c_str(), 1);
  Game& bare = start();
  ::setenv(engine::files::PACKAGE_DIR_ENV, package.c_str(), 1);
  // Called once the variable is back, so that whatever is loaded next is looked up in the real
  // package and not in the empty folder.
  client_audio::forget();
  EXPECT_EQ(bare.background, nullptr);
  EXPECT_EQ(bare.screen, "lobby");
  EXPECT_TRUE(fakes_.log.has("lobby.build"));
}

using Screens = GameFixture;

// Walks the lobby, the room and the shop by the same callbacks the screens are given. The delicate
// part is shop_return, which remembers where the shop was entered from and has to fall back to the
// lobby after use.
TEST_F(Screens, LobbyRoomAndShopFollowTheTable) {
  Game& g = start();
  fakes_.lobby->actions.create();
  EXPECT_EQ(g.screen, "menu");
  fakes_.menu->callbacks.leave();
  EXPECT_EQ(g.screen, "lobby");

  fakes_.lobby->actions.show_shop();
  EXPECT_EQ(g.screen, "shop");
  EXPECT_NE(g.shop, nullptr);
  g.leave_shop();
  EXPECT_EQ(g.screen, "lobby");

  // The second visit enters from the room, so leaving has to lead back there.
  fakes_.lobby->actions.create();
  g.show_shop();
  EXPECT_EQ(g.shop_return, "menu");
  g.leave_shop();
  EXPECT_EQ(g.screen, "menu");
  // Reset on leaving. If "menu" stayed behind, the next visit from the lobby would end in the
  // room.
  EXPECT_EQ(g.shop_return, "lobby");
  fakes_.menu->callbacks.leave();
  fakes_.lobby->actions.show_shop();
  g.leave_shop();
  EXPECT_EQ(g.screen, "lobby");
  // Three visits: from the lobby, from the room and from the lobby again.
  EXPECT_EQ(fakes_.log.count("shop.setup"), 3u);

  fakes_.lobby->actions.quit();
  EXPECT_TRUE(os_->quit_requested());
  EXPECT_EQ(os_->exit_code(), 0);
}

TEST_F(Screens, AFailedProfileSaveKeepsTheScreen) {
  Game& g = start();
  for (const char* from : {"lobby", "menu"}) {
    SCOPED_TRACE(from);
    if (std::string(from) == "menu") g.show_menu();
    engine::Control* root = g.root;
    // Armed after the room is shown, so the write it breaks is the save that show_shop makes, and
    // armed anew for both starting screens.
    engine::files::inject_write_fault(engine::files::WriteFault::rename);
    g.show_shop();
    EXPECT_EQ(g.screen, from);
    // The same pointer shows that the old panel was kept, not rebuilt under the same screen name.
    EXPECT_EQ(g.root, root);
    EXPECT_FALSE(fakes_.log.has("shop.setup"));
    EXPECT_FALSE(g.profile->last_save_ok());
  }
}

// Fills the battle state by hand, changes the screen and looks at what is left. The lobby and the
// room drop it; the shop keeps it but still ends the aim search.
TEST_F(Screens, FrontEntriesClearTheBattleStateAndTheShopLeavesIt) {
  struct Case {
    const char* name;
    // A pointer to member, so one loop body can drive all three entries.
    void (Game::*show)();
    bool clears;
  };
  const Case cases[] = {
      {"lobby", &Game::show_lobby, true}, {"room", &Game::show_menu, true}, {"shop", &Game::show_shop, false}};
  Game& g = start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings each pass back to the same start, since the pass before ended on another screen and,
    // for the shop, would leave its leftovers.
    g.show_lobby();
    // The computer's aim search is running when the screen changes.
    g.opening = Match::CPU;
    g.start_match();
    // With the computer opening the match, one tick is enough to begin its search, even with no
    // time elapsed.
    g.cpu.tick(g.model, 0.0);
    // Without a running search the check after the change would pass for nothing.
    ASSERT_TRUE(g.cpu.searching());
    g.effects.assign(2, EffectEntry{});
    g.lingering.assign(1, LingeringShell{});
    g.floating.assign(3, FloatingText{});
    g.result_wait = 1.2;
    g.model.phase = std::string(Match::PHASE_AIM);
    (g.*c.show)();
    EXPECT_FALSE(g.cpu.searching());
    EXPECT_EQ(g.effects.empty(), c.clears);
    EXPECT_EQ(g.lingering.empty(), c.clears);
    EXPECT_EQ(g.floating.empty(), c.clears);
    // -1.0 is the value for no result pending, while 1.2 is the wait set above, untouched by the
    // shop.
    EXPECT_EQ(g.result_wait, c.clears ? -1.0 : 1.2);
    EXPECT_EQ(g.model.phase, c.clears ? Match::PHASE_MENU : Match::PHASE_AIM);
  }
}

TEST_F(Screens, EveryChangeReplacesTheRootAndClearsThePresentationPasses) {
  Game& g = start();
  engine::Control* old_root = g.root;
  // Start-up has already logged a screen change of its own; clearing leaves only the calls of this
  // one to be counted.
  fakes_.log.clear();
  g.show_menu();
  const CallLog& log = fakes_.log;
  EXPECT_NE(g.root, old_root);
  EXPECT_EQ(g.root->parent(), static_cast<engine::Node*>(&g.gui()));
  EXPECT_EQ(g.root->mouse_filter(), engine::MouseFilter::ignore);
  // One call for each of the 16 sprites held, whether or not the new screen shows it.
  EXPECT_EQ(log.count("sprite.clear_projectiles"), 16u);
  EXPECT_EQ(log.count("sprite.clear_hull_glow"), 16u);
  EXPECT_LT(log.index("jewel.clear_glow"), log.index("weather.clear_beams"));
  EXPECT_LT(log.index("weather.clear_orvath"), log.index("overlay.attach"));
  EXPECT_EQ(log.count("weather.clear_beams"), 2u);
  EXPECT_LT(log.index("overlay.attach"), log.index("menu.build"));
  EXPECT_EQ(g.sound->music_request(), "ready");
  // The old panel goes at the frame's end.
  const uint64_t old_id = old_root->instance_id();
  // The id was taken while the panel still existed. After the frame old_root must not be
  // dereferenced, but an id can still be asked about.
  EXPECT_TRUE(engine::Node::is_instance_valid(old_id));
  frame();
  EXPECT_FALSE(engine::Node::is_instance_valid(old_id));
}

TEST_F(Screens, LeavingTheRoomSavesItsCleanedNickname) {
  Game& g = start();
  g.show_menu();
  fakes_.menu->nickname_input->set_text("  Ana\tMaria  ");
  fakes_.menu->callbacks.leave();
  // The outer blanks are trimmed and the inner tab becomes one space.
  EXPECT_EQ(g.profile->nickname(), "Ana Maria");
  // Read back from the disk, because the nickname in memory alone would not prove a save.
  EXPECT_EQ(json_store::read_dict(g.profile->path()).value()["nickname"].as_string(), "Ana Maria");

  g.show_menu();
  fakes_.menu->nickname_input->set_text("Bia");
  engine::files::inject_write_fault(engine::files::WriteFault::rename);
  // Unlike the way into the shop, leaving for the lobby is not held up by a failed save: the
  // screen changes and the new name stays in memory.
  fakes_.menu->callbacks.leave();
  EXPECT_EQ(g.screen, "lobby");
  EXPECT_EQ(g.profile->nickname(), "Bia");
}

TEST_F(Screens, TheShopTakesTheRoomsNicknameBeforeSaving) {
  Game& g = start();
  g.show_menu();
  fakes_.menu->nickname_input->set_text("   ");
  g.show_shop();
  // Three blanks clean down to nothing, and an empty nickname gives way to the default one.
  EXPECT_EQ(g.profile->nickname(), "Piloto");
  EXPECT_EQ(g.screen, "shop");
}

using Overlays = GameFixture;

TEST_F(Overlays, OpenedPausesStopsChargingAndDisablesTheOptionsButtonOnlyForOptions) {
  Game& g = start();
  auto& button = g.root->add_child<engine::Button>("options");
  // The game only holds a pointer to the button, so the test plants its own in the current root
  // and watches its state there.
  g.options_button = &button;
  for (const char* kind : {"help", "options", "result"}) {
    SCOPED_TRACE(kind);
    // Both flags are raised again for each kind, so that each opening has to lower them itself.
    g.aim->charging = true;
    g.aim->drag_aiming = true;
    fakes_.overlay->open(kind);
    EXPECT_TRUE(g.paused);
    EXPECT_FALSE(g.aim->charging);
    EXPECT_FALSE(g.aim->drag_aiming);
    EXPECT_EQ(button.is_disabled(), std::string(kind) == "options");
    fakes_.overlay->close();
    EXPECT_FALSE(g.paused);
    EXPECT_FALSE(button.is_disabled());
  }
  // Three closings give three refreshes and the openings none; the entry also carries the nickname
  // and version handed to the lobby.
  EXPECT_EQ(fakes_.log.count("lobby.refresh_settings Piloto " + Game::version()), 3u);
}

TEST_F(Overlays, ClosedOverAFinishedMatchShowsTheResult) {
  Game& g = start();
  // No match is built here: the screen name and the phase are what the closing handler is shown to
  // depend on.
  g.screen = "match";
  g.model.phase = std::string(Match::PHASE_AIM);
  fakes_.overlay->open("help");
  fakes_.overlay->close();
  EXPECT_FALSE(fakes_.log.has("overlay.show_result"));
  g.model.phase = std::string(Match::PHASE_FINISHED);
  fakes_.overlay->open("help");
  fakes_.overlay->close();
  EXPECT_TRUE(fakes_.log.has("overlay.show_result"));
  EXPECT_EQ(fakes_.overlay->kind(), "result");
  // Closing help lifts the pause, but the result opens in the same step and sets it again.
  EXPECT_TRUE(g.paused);
}

TEST_F(Overlays, LeavingTheLobbyClosesItsSettings) {
  Game& g = start();
  fakes_.lobby->actions.settings();
  EXPECT_EQ(fakes_.overlay->kind(), "settings");
  g.show_menu();
  EXPECT_TRUE(fakes_.log.has("overlay.close"));
  EXPECT_FALSE(g.paused);
}

using Sprites = GameFixture;

TEST_F(Sprites, TheDesktopHoldsOneSpritePerVehicleFromTheStart) {
  Game& g = start();
  ASSERT_EQ(g.sprites.size(), 16u);
  for (int64_t id = 1; id <= 16; ++id) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(g.sprites.count(id));
    EXPECT_EQ(g.sprites.at(id)->rear, mobiles::definition(id).rear);
  }
  EXPECT_TRUE(fakes_.log.has("sprite.setup roza"));
  EXPECT_TRUE(fakes_.log.has("sprite.setup razaz"));
  // Neither the random choice nor an unknown id has a sprite, and asking for one adds no entry.
  EXPECT_EQ(g.sprite_for(room_choice::RANDOM), nullptr);
  EXPECT_EQ(g.sprite_for(99), nullptr);
  // On the desktop, asking for two vehicles discards none of the others.
  g.prepare_sprites({3, 4});
  EXPECT_EQ(g.sprites.size(), 16u);
  // Still the 16 made at the start: neither the lookups nor prepare_sprites built another.
  EXPECT_EQ(fakes_.sprites_made, 16);
}

TEST_F(Sprites, AndroidStartsEmptyAndKeepsOnlyTheTwoAsked) {
  Game& g = start({}, true);
  EXPECT_TRUE(g.android_enabled());
  EXPECT_TRUE(g.sprites.empty());
  // The map is empty at this point, so the lookup itself has to make the sprite.
  EXPECT_NE(g.sprite_for(9), nullptr);
  EXPECT_EQ(g.sprite_for(99), nullptr);
  // Loads 5 and 7 and drops 9, which the lookup above had brought in; the list below must
  // therefore hold just these two.
  g.prepare_sprites({5, 7});
  std::vector<int64_t> held;
  for (const auto& [id, sprite] : g.sprites) held.push_back(id);
  EXPECT_EQ(held, (std::vector<int64_t>{5, 7}));
}

TEST_F(Sprites, RoomFiguresStandAtTheAnchorsFacingEachOther) {
  Game& g = start();
  // With a random player choice the player's place shows the random figure, which leaves the
  // computer's as the one sprite drawn.
  g.select_vehicle(room_choice::RANDOM);
  g.show_menu();
  fakes_.log.clear();
  frame();
  const CallLog& log = fakes_.log;
  EXPECT_EQ(log.count("random.draw"), 1u);
  EXPECT_EQ(log.count("sprite.draw"), 1u);
  // The glow pass is opened on all 16 sprites, though only one of them is drawn.
  EXPECT_EQ(log.count("sprite.begin_hull_glow"), 16u);
  EXPECT_LT(log.index("sprite.begin_hull_glow"), log.index("random.draw"));
  // The player's held vehicle is still 2, so the automatic opponent is vehicle 1.
  auto* computer = dynamic_cast<FakeSprite*>(g.sprites.at(1).get());
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(computer->pose.position, engine::Vec2(900, 300));
  EXPECT_EQ(computer->pose.facing, -1.0);
  EXPECT_EQ(computer->pose.width, MenuScreenService::MOBILE_WIDTH);
  EXPECT_EQ(computer->pose.frame, 7);
}

using Room = GameFixture;

TEST_F(Room, RandomChoicesAndTheAutomaticOpponent) {
  Game& g = start();
  g.show_menu();
  CallLog& log = fakes_.log;
  log.clear();
  g.select_vehicle(room_choice::RANDOM);
  EXPECT_TRUE(g.player_random);
  // A random choice only raises the flag; the vehicle held before it stays, here the initial 2.
  EXPECT_EQ(g.vehicle, 2);
  // The whole log is compared, which also proves that the opponent was not announced again.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"menu.show_random player"}));

  struct Case {
    int64_t pick, vehicle, opponent;
  };
  // The automatic opponent is 1 unless the player holds 1. So 5 gives 1, and 1 gives 2; 99 is
  // unknown, falls back to vehicle 2 and gives 1.
  for (const Case c : {Case{5, 5, 1}, Case{1, 1, 2}, Case{99, 2, 1}}) {
    SCOPED_TRACE(c.pick);
    log.clear();
    g.select_vehicle(c.pick);
    EXPECT_FALSE(g.player_random);
    EXPECT_EQ(g.vehicle, c.vehicle);
    EXPECT_EQ(g.resolved_cpu_id(), c.opponent);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"menu.show_vehicle " + std::to_string(c.vehicle),
                                                   "menu.show_cpu " + std::to_string(c.opponent)}));
  }

  g.select_cpu_vehicle(room_choice::RANDOM);
  EXPECT_TRUE(g.cpu_random);
  log.clear();
  // With a random opponent, a new player vehicle changes nothing on the computer's side, so no
  // call goes out for it.
  g.select_vehicle(4);
  EXPECT_FALSE(log.has("menu.show_cpu 1"));
  g.select_cpu_vehicle(7);
  EXPECT_FALSE(g.cpu_random);
  EXPECT_EQ(g.resolved_cpu_id(), 7);
  log.clear();
  // Picking 1 would have moved an automatic opponent to 2. After the explicit 7 the opponent
  // stays, and only the player's call is logged.
  g.select_vehicle(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"menu.show_vehicle 1"}));
  EXPECT_EQ(g.resolved_cpu_id(), 7);
}

TEST_F(Room, SelectMapRefusesUnavailableIdsAndActsOnlyInTheRoom) {
  Game& g = start();
  // "random" is accepted further down, so it is the lobby screen that makes this call do nothing.
  g.select_map("random");
  EXPECT_EQ(g.room_map_id, maps::DEFAULT);
  g.show_menu();
  CallLog& log = fakes_.log;
  log.clear();
  g.select_map("nowhere_z");
  EXPECT_EQ(g.room_map_id, maps::DEFAULT);
  EXPECT_TRUE(log.calls.empty());
  const std::vector<std::string> available = maps::available_ids();
  ASSERT_FALSE(available.empty());
  for (const std::string& id : {available.back(), std::string("random")}) {
    SCOPED_TRACE(id);
    // Stands for data prepared for the map chosen before. It is planted again on each pass, and an
    // accepted choice has to discard it.
    g.loading_context = loading_context{"davidi_town_a", 1800, {}};
    g.select_map(id);
    EXPECT_EQ(g.room_map_id, id);
    EXPECT_FALSE(g.loading_context.has_value());
    EXPECT_TRUE(log.has("menu.refresh_map " + id));
  }
}

TEST_F(Room, ModeIsSetOnlyInTheRoom) {
  Game& g = start();
  g.set_room_mode("jewel");
  EXPECT_EQ(g.room_mode, "solo");
  g.show_menu();
  g.set_room_mode("jewel");
  EXPECT_EQ(g.room_mode, "jewel");
  // An unknown mode does not keep the current "jewel" but falls back to "solo".
  g.set_room_mode("team");
  EXPECT_EQ(g.room_mode, "solo");
  EXPECT_TRUE(fakes_.log.has("menu.show_mode jewel"));
}

TEST_F(Room, CommitItemsSanitizesAndSaves) {
  Game& g = start();
  g.show_menu();
  // A later, smaller item still fits where a larger one did not.
  g.commit_items({"dual", "bogus", "teleport", "power_up", "thunder", "energy_up_1", "blood"});
  // There are 6 slots. dual and teleport take 2 each and power_up 1, which makes 5. thunder needs
  // 2 and is passed over, energy_up_1 fills the last slot, and blood finds none left. "bogus" is
  // no item and is dropped.
  const std::vector<std::string> kept{"dual", "teleport", "power_up", "energy_up_1"};
  EXPECT_EQ(g.options->items, kept);
  // The room is told the number of items, 4, whereas the label below counts the slots they use, 6.
  EXPECT_TRUE(fakes_.log.has("menu.show_loadout 4"));
  // A second object on the same path sees only what reached the disk.
  Options reread(g.options->path());
  reread.load_options();
  EXPECT_EQ(reread.items, kept);
  EXPECT_EQ(g.items_label(), "Items (6/6)");
}

TEST_F(Room, LabelsInBothLanguages) {
  struct Case {
    const char* language;
    const char* weather_mode;
    const char* weather;
    const char* items;
  };
  const Case cases[] = {
      {"en", "original", "Weather: map default", "Items (2/6)"},
      {"en", "all", "Weather: all (Orvath)", "Items (2/6)"},
      {"pt_BR", "original", "Clima: original do mapa", "Itens (2/6)"},
      {"pt_BR", "all", "Clima: todos (Orvath)", "Itens (2/6)"},
  };
  Game& g = start();
  // One item, but it takes two slots, hence the 2/6 in every row.
  g.options->items = {"teleport"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.weather_mode);
    g.options->language = c.language;
    // The labels are translated when they are asked for, so the new language has to be applied
    // first.
    g.apply_options();
    EXPECT_EQ(g.set_weather(c.weather_mode), c.weather);
    EXPECT_EQ(g.weather_label(), c.weather);
    EXPECT_EQ(g.items_label(), c.items);
  }
  // The last row left Portuguese in force. An unknown weather falls back to the map's own, and the
  // toggle below then starts from there.
  EXPECT_EQ(g.set_weather("storm"), "Clima: original do mapa");
  EXPECT_EQ(g.weather_mode, "original");
  EXPECT_EQ(g.toggle_weather(), "Clima: todos (Orvath)");
}

TEST_F(Room, ApplyOptionsSetsTheLocaleAndBothVolumes) {
  Game& g = start();
  g.options->language = "pt_BR";
  g.options->sfx = 0;
  g.options->bgm = 100;
  g.apply_options();
  EXPECT_EQ(g.i18n.locale(), "pt_BR");
  EXPECT_EQ(g.sound->volume(), 0.0);
  EXPECT_EQ(g.sound->music_volume(), 1.0);
  // Not one of the two locales, so English is applied in place of the pt_BR in force.
  g.options->language = "fr";
  g.options->sfx = 80;
  g.apply_options();
  EXPECT_EQ(g.i18n.locale(), "en");
  EXPECT_DOUBLE_EQ(g.sound->volume(), Options::volume_gain(80));
}

TEST_F(Room, TheRoomIsBuiltWithItsRecords) {
  Game& g = start();
  g.cpu_difficulty = 2;
  // Vehicle 1 pushes the automatic opponent to 2, so the record cannot match by merely holding the
  // usual 1.
  g.vehicle = 1;
  g.show_menu();
  const RoomInfo& info = fakes_.menu->info;
  EXPECT_EQ(info.cpu_vehicle, 2);
  EXPECT_EQ(info.difficulty, 2);
  EXPECT_EQ(info.map_id, maps::DEFAULT);
  EXPECT_EQ(info.mode, "solo");
  EXPECT_EQ(info.item_art, g.item_art.get());
  EXPECT_EQ(info.items, g.options->items);
  EXPECT_TRUE(fakes_.log.has("menu.show_vehicle 1"));
  // The callbacks handed to the room act on the game itself, as the changed field shows.
  fakes_.menu->callbacks.select_difficulty(0);
  EXPECT_EQ(g.cpu_difficulty, 0);
  // The same object, not a copy: what the room changes there is what the game reads.
  EXPECT_EQ(fakes_.menu->callbacks.options, g.options.get());
  EXPECT_EQ(fakes_.menu->callbacks.set_weather("all"), "Weather: all (Orvath)");
  EXPECT_EQ(g.weather_mode, "all");
}

}  // namespace
