// From START through the loading hold to a running match: the frame loop and the events.
#include "app/game.hpp"

#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "input_events.hpp"
#include "scoped_env.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "rules/map_choice.hpp"
#include "rules/maps.hpp"
#include "rules/match_event.hpp"
#include "screens/match_loading.hpp"
#include "screens/room_choice.hpp"

namespace {

// Holds the helpers that the suites below share by alias, on top of the fakes of the base fixture.
class MatchStart : public GameFixture {
 protected:
  // The room on the fakes, with the room generator seeded.
  Game& room(uint64_t seed = 7) {
    Game& g = start();
    g.show_menu();
    // Seeding comes after the room is shown, so numbers drawn while it opens cannot shift the
    // draws a test wants to predict.
    g.room_rng.seed(seed);
    return g;
  }

  // A match on the default map where the player acts first.
  Game& battle() {
    Game& g = room();
    // The seed and the opening actor are set before start_match, which builds the match from them.
    // This goes past the loading hold, so the match runs as soon as the call returns.
    g.match_seed = 11;
    g.opening = Match::PLAYER;
    g.start_match();
    return g;
  }

  // One frame of the whole scene tree, so the game gets its time the way it does when running, not
  // through a direct call.
  void frame(double dt) { tree_->step(dt); }

  // Records the key in the held state without sending an event, because walking is read from the
  // keys that are down in a frame.
  void hold(int scancode, bool pressed) { tree_->input().note(key_event(scancode, pressed)); }

  // Used as a running count: tests note it first and take the difference afterwards.
  size_t plays() { return game().sound->next_player(); }
};

// The entries of a log that start with one of the prefixes, in their order.
std::vector<std::string> only(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  std::vector<std::string> kept;
  for (const std::string& call : calls) {
    for (const std::string& prefix : prefixes) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test that does not scan the rest of the entry.
      if (call.rfind(prefix, 0) == 0) {
        kept.push_back(call);
        // An entry that fits two prefixes must be kept once, or the compared order would hold
        // duplicates.
        break;
      }
    }
  }
  return kept;
}

using LoadingHold = MatchStart;
using FrameLoop = MatchStart;
using Events = MatchStart;

// The marks are shown before the match exists, so the random choices have to be made once, at the
// start of the hold, and then handed on. A second draw at the end would put other vehicles or
// another map into the match than the marks had promised.
TEST_F(LoadingHold, RandomChoicesAreDrawnPlayerComputerMapAndTheMatchGetsWhatTheMarksShowed) {
  Game& g = room(31);
  g.select_vehicle(room_choice::RANDOM);
  g.select_cpu_vehicle(room_choice::RANDOM);
  g.select_map("random");
  engine::Rng copy;
  // A generator with the same seed repeats the game's draws. The calls below must keep the order
  // player, computer, map, since each draw moves the sequence on.
  copy.seed(31);
  const int64_t player = room_choice::roll(copy);
  const int64_t computer = room_choice::roll(copy);
  const std::optional<loading_context> context = map_choice::resolve("random", copy);
  ASSERT_TRUE(context);

  g.begin_loading();
  ASSERT_EQ(g.screen, "loading");
  EXPECT_EQ(g.loading_player, player);
  EXPECT_EQ(g.loading_cpu, computer);
  ASSERT_NE(fakes_.loading, nullptr);
  EXPECT_EQ(fakes_.loading->marks, context->spawns);
  EXPECT_EQ(fakes_.loading->world_width, static_cast<double>(context->world_width));
  EXPECT_TRUE(fakes_.log.has("menu.refresh_map " + context->map_id));

  // Ten seconds is more than the hold, so this one call ends it and starts the match.
  g._tick_loading(10.0);
  ASSERT_EQ(g.screen, "match");
  EXPECT_EQ(g.model.map_id, context->map_id);
  EXPECT_EQ(g.model.actors[0].vehicle, player);
  EXPECT_EQ(g.model.actors[1].vehicle, computer);
  EXPECT_FLOAT_EQ(g.model.actors[0].pos.x, context->spawns[0].x);
  EXPECT_FLOAT_EQ(g.model.actors[1].pos.x, context->spawns[1].x);
  // The room still remembers "random" and not what was drawn, so the next start can draw again.
  EXPECT_EQ(g.room_map_id, "random");
  EXPECT_TRUE(g.player_random);
  EXPECT_TRUE(g.cpu_random);
}

// The hold takes frame time in full, unlike the battle, which cuts long frames to a tenth of a
// second.
TEST_F(LoadingHold, TheHoldCountsTheWholeFrameAndEndsAtFiveSeconds) {
  Game& g = room();
  g.begin_loading();
  ASSERT_EQ(g.screen, "loading");
  frame(0.5);
  EXPECT_DOUBLE_EQ(g.loading_elapsed, 0.5);
  // Half a second of a five-second hold is 0.5 / 5 = 0.1.
  EXPECT_DOUBLE_EQ(fakes_.loading->progress, 0.1);
  // This brings the total to 4.99 seconds, just short of the end; the next 0.01 reaches 5.0, and
  // reaching it is enough.
  g._tick_loading(4.49);
  EXPECT_EQ(g.screen, "loading");
  g._tick_loading(0.01);
  EXPECT_EQ(g.screen, "match");
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
}

TEST_F(LoadingHold, TenSecondsAtOnceStartTheMatchInThatCall) {
  Game& g = room();
  g.begin_loading();
  g._tick_loading(10.0);
  EXPECT_EQ(g.screen, "match");
}

// A package folder holding the map catalog and none of its pictures: no map can be played.
TEST_F(LoadingHold, AnUnresolvableMapShowsTheStatusAndTheRoomStays) {
  // Covers both ways to a map, the random draw and a named choice, as each has to cope with
  // finding nothing playable.
  for (const std::string& map : {std::string(map_choice::RANDOM), std::string(maps::DEFAULT)}) {
    SCOPED_TRACE(map);
    Game& g = room();
    // The status text is compared word for word further down, so the language is fixed to English
    // and applied first.
    g.options->language = "en";
    g.apply_options();
    g.select_map(map);
    (void)maps::get_map(maps::DEFAULT);  // the catalog is read once, from the real package
    const std::filesystem::path package = dir_ / "package";
    const std::filesystem::path catalog = package / maps::CATALOG_FILE;
    std::filesystem::create_directories(catalog.parent_path());
    // Copied before the package folder is redirected, since the source path has to come from the
    // real package. Overwriting is allowed because the second round finds the copy made by the
    // first.
    std::filesystem::copy_file(engine::files::package_path(maps::CATALOG_FILE), catalog,
                               std::filesystem::copy_options::overwrite_existing);
    // Lives for one round of the loop, so the real package folder is back in place before the next
    // room is built.
    const ScopedEnv fixture(engine::files::PACKAGE_DIR_ENV, package.c_str());
    // Cleared so that a null pointer after the start proves that no loading view was made.
    fakes_.loading = nullptr;

    g.begin_loading();
    EXPECT_EQ(g.screen, "menu");
    ASSERT_NE(fakes_.menu->status_line, nullptr);
    EXPECT_EQ(fakes_.menu->status_line->text(), "Map resources unavailable");
    EXPECT_EQ(fakes_.loading, nullptr);
    EXPECT_EQ(g.room_map_id, map);
  }
}

TEST_F(LoadingHold, TheMarksShowTwelveCharactersAndTheProfileKeepsTheWholeName) {
  Game& g = room();
  const std::string name = "ÁéíóúÇãõâêôàüñß";  // 15 characters, 2 bytes each
  // The name is typed into the room's field and not saved, so the start itself has to carry it
  // into the profile.
  fakes_.menu->nickname_input->set_text(name);
  g.begin_loading();
  ASSERT_NE(fakes_.loading, nullptr);
  ASSERT_EQ(fakes_.loading->names.size(), 2u);
  // Twelve characters are 24 bytes here. Cutting at 12 bytes would leave only six letters, and an
  // odd cut would split one in two.
  EXPECT_EQ(fakes_.loading->names[0], "ÁéíóúÇãõâêôà");
  EXPECT_EQ(fakes_.loading->names[1], "CPU");
  EXPECT_EQ(g.profile->nickname(), name);
}

// The reward is tied to the match id. The same finish reported twice pays 120 and then 0, while a
// restart gets a new id and pays 120 again.
TEST_F(LoadingHold, EachStartHasItsOwnMatchIdAndARematchPaysAgain) {
  Game& g = battle();
  const std::string first = g.match_id;
  g.model.events.push_back(match_event::finished(Match::PLAYER));
  g.consume_events();
  EXPECT_EQ(g.reward, 120);
  EXPECT_DOUBLE_EQ(g.result_wait, 1.7);
  g.model.events.push_back(match_event::finished(Match::PLAYER));
  g.consume_events();
  EXPECT_EQ(g.reward, 0);
  g.start_match();
  EXPECT_NE(g.match_id, first);
  g.model.events.push_back(match_event::finished(Match::PLAYER));
  g.consume_events();
  EXPECT_EQ(g.reward, 120);
}

TEST_F(LoadingHold, StartMatchSetsTheCameraAimAndScreen) {
  Game& g = room();
  // Leaves behind what an earlier match could: manual panning, a drag, a changed aim, and old
  // effects and texts. Without these the resets checked below would pass even if start_match did
  // nothing about them.
  g.rig->manual = true;
  g.dragging = true;
  g.aim->angle = 10.0;
  g.aim->power = 50.0;
  g.aim->weapon = 2;
  g.effects.emplace_back();
  g.floating.emplace_back();
  g.match_seed = 5;
  g.opening = Match::PLAYER;
  g.start_match();
  EXPECT_EQ(g.screen, "match");
  EXPECT_FALSE(g.rig->manual);
  EXPECT_FALSE(g.dragging);
  // The camera stands at its clamped goal right away and does not travel there from the old
  // position.
  EXPECT_EQ(g.rig->position, g.clamp_camera(g.camera_goal()));
  const engine::Vec2 limits = g.model.aim_limits(Match::PLAYER, 0);
  // The starting angle is 45 degrees, pulled into the range this vehicle can reach from where it
  // stands.
  EXPECT_DOUBLE_EQ(g.aim->angle, std::clamp(45.0, double(limits.x), double(limits.y)));
  EXPECT_DOUBLE_EQ(g.aim->power, 0.0);
  EXPECT_EQ(g.aim->weapon, 0);
  EXPECT_TRUE(g.effects.empty());
  EXPECT_TRUE(g.floating.empty());
  EXPECT_TRUE(g.model.events.empty());  // the first turn was handed out at once
  EXPECT_EQ(fakes_.log.count("item_bar.on_turn 0"), 1u);
  EXPECT_EQ(g.actor_avatars.size(), 2u);
  // The room's widgets are gone once the match runs, so the pointer to them must not be left
  // behind.
  EXPECT_EQ(g.menu, nullptr);
}


TEST_F(LoadingHold, StartMatchTakesItsStepsInOrder) {
  Game& g = room();
  g.opening = Match::PLAYER;
  g.begin_loading();
  ASSERT_EQ(g.screen, "loading");
  // Drops what the room and the loading view logged, leaving only the steps of the start itself.
  fakes_.log.clear();
  // Exactly the length of the hold, so the match begins inside this call and no frame of battle
  // adds entries to the log.
  g._tick_loading(match_loading::HOLD);
  ASSERT_EQ(g.screen, "match");
  EXPECT_EQ(g.loading_view, nullptr);
  const std::vector<std::string> expected = {
      "item_art.clear",                      // the item flames of the last match go
      "art.bind_sprites", "art.reset",       // the poses of the new actors
      "rig.goal",         "rig.fit",         // the camera at its clamped goal
      "weather.reset",    "map_art.prepare", // the map's weather and scenery
      "weather.clear_beams",                 // the room's widgets give way to the battle's
      "overlay.attach",   "menu.freed",
      "item_bar.build",                      // the battle HUD on the new root panel
      "art.react weather", "art.react turn", // the match's first events, then its first turn
      "item_bar.on_turn 0",
      "item_bar.sync"};                      // and the HUD's first refresh
  // The filter also lets "sprite.setup" through, which the expected list does not contain, so such
  // a call during the start would fail the comparison.
  EXPECT_EQ(only(fakes_.log.calls, {"item_art.clear", "sprite.setup", "art.bind", "art.reset", "rig.", "weather.reset",
                                    "map_art.", "weather.clear_beams", "overlay.attach", "menu.freed", "art.react",
                                    "item_bar."}),
            expected);
}

// A stall must not make the battle jump: a frame of 0.5 seconds counts as 0.1 for the clock, the
// effects, the shake and the model.
TEST_F(FrameLoop, ALongFrameAdvancesTheBattleByATenthOnly) {
  Game& g = battle();
  const double clock = g.elapsed;
  const int64_t steps = g.model.spark_tick;
  g.effects.emplace_back();
  g.shake = 7.0;
  frame(0.5);
  EXPECT_NEAR(g.elapsed - clock, 0.1, 1e-9);
  EXPECT_NEAR(g.effects.at(0).age, 0.1, 1e-9);
  // The shake fades by 24 per second, so a tenth of a second takes off 2.4.
  EXPECT_NEAR(g.shake, 7.0 - 2.4, 1e-9);
  EXPECT_EQ(g.model.spark_tick - steps, 2);
}

TEST_F(FrameLoop, EntriesAgeInTheirFrameAndGoOnceOverTheirLimit) {
  Game& g = battle();
  // A sixteenth of a second has an exact binary form, so the ages add up without rounding and the
  // limit can be hit exactly.
  const double dt = 0.0625;
  g.effects.push_back(EffectEntry{});
  g.effects.back().age = 1.5 - dt;  // reaches exactly 1.5 s
  g.floating.push_back(FloatingText{{}, "x", 1.5 - dt, {}});
  g.lingering.push_back(LingeringShell{{}, 7, 0.30});
  g.lingering.push_back(LingeringShell{{}, 7, 0.35});
  frame(dt);
  // An entry goes once its age is over the limit, not when it equals it: at 1.5 seconds the effect
  // is still there, and at 1.5625 in the next frame it is gone.
  ASSERT_EQ(g.effects.size(), 1u);
  EXPECT_DOUBLE_EQ(g.effects[0].age, 1.5);
  EXPECT_EQ(g.floating.size(), 1u);
  ASSERT_EQ(g.lingering.size(), 1u);  // 0.4125 s is past 0.4 s
  EXPECT_DOUBLE_EQ(g.lingering[0].age, 0.3625);
  frame(dt);
  EXPECT_TRUE(g.effects.empty());
  EXPECT_TRUE(g.floating.empty());
}

TEST_F(FrameLoop, TheResultCountdownWaitsWhileAnOverlayIsOpen) {
  Game& g = battle();
  g.result_wait = 0.05;
  // A pause stops the battle clock as well as the countdown, so the result cannot appear over an
  // open overlay.
  g.paused = true;
  const double clock = g.elapsed;
  frame(0.04);
  EXPECT_DOUBLE_EQ(g.result_wait, 0.05);
  EXPECT_DOUBLE_EQ(g.elapsed, clock);
  g.paused = false;
  frame(0.04);
  EXPECT_NEAR(g.result_wait, 0.01, 1e-9);
  EXPECT_FALSE(fakes_.log.has("overlay.show_result"));
  // The wait goes from 0.01 to about -0.03, and passing zero is what opens the result.
  frame(0.04);
  EXPECT_TRUE(fakes_.log.has("overlay.show_result"));
  EXPECT_LT(g.result_wait, 0.0);
}

TEST_F(FrameLoop, HeldKeysWalkOnlyOneWayAndOnlyWhenThePlayerMayAct) {
  Game& g = battle();
  ASSERT_TRUE(g.player_can_act());
  const engine::Vec2 start = g.model.actors[0].pos;
  hold(engine::scancode::A, true);
  // Both directions held at once cancel out, so the actor stays where it is until one key is let
  // go.
  hold(engine::scancode::D, true);
  for (int i = 0; i < 10; ++i) frame(1.0 / 60.0);
  EXPECT_EQ(g.model.actors[0].pos, start);
  hold(engine::scancode::D, false);
  for (int i = 0; i < 10; ++i) frame(1.0 / 60.0);
  EXPECT_LT(g.model.actors[0].pos.x, start.x);

  const engine::Vec2 moved = g.model.actors[0].pos;
  // The left key is still down, so the turn alone stops the walking.
  g.model.active = Match::CPU;
  EXPECT_FALSE(g.player_can_act());
  for (int i = 0; i < 5; ++i) frame(1.0 / 60.0);
  EXPECT_EQ(g.model.actors[0].pos, moved);
}

// All events go in as one batch and are handled in order, so values that each event overwrites end
// up as the last one left them, while effects and texts pile up in sequence.
TEST_F(Events, EachHandledTypeGivesItsEffectTextShakeCameraAndSound) {
  Game& g = battle();
  const size_t before = plays();
  // Names neither vehicle nor state, so its effect shows the defaults: vehicle 2, state "normal",
  // angle 0 and not a child.
  g.model.events.push_back(match_event::make("explosion", {{"position", engine::Vec2{100, 200}}, {"radius", 30.0}}));
  g.model.events.push_back(match_event::make("explosion", {{"position", engine::Vec2{300, 250}}, {"radius", 20.0},
                                                            {"weapon", 1}, {"vehicle", 4}, {"ss_state", "cnormal"}}));
  g.model.events.push_back(match_event::make("dodav_ss_start", {{"position", engine::Vec2{50, 60}}}));
  g.model.events.push_back(match_event::make("jewel_score", {{"position", engine::Vec2{10, 100}}, {"delta", 25}}));
  g.model.events.push_back(match_event::make("jewel_score", {{"position", engine::Vec2{10, 100}}, {"delta", -10}}));
  g.model.events.push_back(match_event::make("jewel_removed", {{"position", engine::Vec2{5, 5}}, {"effect", true}, {"kind", 3}}));
  g.model.events.push_back(match_event::fall(Match::PLAYER));
  g.consume_events();
  EXPECT_TRUE(g.model.events.empty());
  // Two blasts, the Dodav start and the removed jewel give an effect each; scores and the fall
  // give only floating text.
  ASSERT_EQ(g.effects.size(), 4u);
  EXPECT_EQ(g.effects[0].vehicle, 2);
  EXPECT_EQ(g.effects[0].ss_state, "normal");
  EXPECT_FALSE(g.effects[0].child);
  EXPECT_DOUBLE_EQ(g.effects[0].angle, 0.0);
  EXPECT_DOUBLE_EQ(g.effects[0].radius, 30.0);
  EXPECT_EQ(g.effects[1].vehicle, 4);
  EXPECT_EQ(g.effects[1].weapon, 1);
  EXPECT_EQ(g.effects[1].ss_state, "cnormal");
  EXPECT_EQ(g.effects[2].form, "dodav_ss_start");
  EXPECT_EQ(g.effects[2].vehicle, 5);
  EXPECT_EQ(g.effects[2].weapon, 2);
  EXPECT_EQ(g.effects[2].ss_state, "dodav_start");
  EXPECT_TRUE(g.effects[3].jewel);
  EXPECT_EQ(g.effects[3].kind, 3);
  EXPECT_DOUBLE_EQ(g.shake, 7.0);
  EXPECT_EQ(g.rig->last_impact, (engine::Vec2{50, 60}));  // the Dodav start came last
  ASSERT_EQ(g.floating.size(), 3u);
  EXPECT_EQ(g.floating[0].text, "+25");
  // The score text starts 35 units above the jewel, so 100 becomes 65. Smaller y is higher up, and
  // the fall text sits 80 above the actor in the same way.
  EXPECT_EQ(g.floating[0].pos, (engine::Vec2{10, 65}));
  EXPECT_EQ(g.floating[1].text, "-10");
  EXPECT_EQ(g.floating[2].text, "QUEDA!");
  EXPECT_FLOAT_EQ(g.floating[2].pos.y, g.model.actors[0].pos.y - 80.0f);
  EXPECT_EQ(plays() - before, 3u);  // two blasts and the jewel's
}

TEST_F(Events, TwoBlastsPointTheCameraAtTheSecond) {
  Game& g = battle();
  g.model.events.push_back(match_event::make("explosion", {{"position", engine::Vec2{1, 2}}}));
  g.model.events.push_back(match_event::make("explosion", {{"position", engine::Vec2{3, 4}}}));
  g.consume_events();
  EXPECT_EQ(g.effects.size(), 2u);
  EXPECT_EQ(g.rig->last_impact, (engine::Vec2{3, 4}));
}

TEST_F(Events, RuradaBlastsDrawPrimaryThenSecondaryAngles) {
  Game& g = battle();
  g.impact_rng.seed(99);
  // Repeats the draws of the generator that the blasts use, whole degrees from 0 to 359.
  engine::Rng copy;
  copy.seed(99);
  const int64_t first = copy.randi_range(0, 359);
  const int64_t second = copy.randi_range(0, 359);
  const int64_t third = copy.randi_range(0, 359);
  g.model.events.push_back(match_event::make("explosion", {{"vehicle", 6}, {"weapon", 2}, {"ss_state", "cnormal"}}));
  g.model.events.push_back(match_event::make("explosion", {{"vehicle", 6}, {"weapon", 1}, {"ss_state", "cnormal"}}));
  g.model.events.push_back(match_event::make("explosion", {{"vehicle", 3}}));
  g.consume_events();
  ASSERT_EQ(g.effects.size(), 3u);
  // The weapon 2 blast takes two draws and the weapon 1 blast takes one, so the second blast must
  // get the third number. An extra or missing draw in the first would shift it.
  EXPECT_EQ(g.effects[0].primary_angle, first);
  EXPECT_EQ(g.effects[0].secondary_angle, second);
  EXPECT_EQ(g.effects[1].primary_angle, third);
  EXPECT_FALSE(g.effects[1].secondary_angle);
  // Other vehicles draw nothing and leave the angle empty, which keeps the sequence in step for
  // the next blast that needs it.
  EXPECT_FALSE(g.effects[2].primary_angle);
}

TEST_F(Events, ShotSoundsPlayOnlyThroughEveryGate) {
  struct Case {
    const char* name;
    MatchEvent event;
    size_t plays;
  };
  const std::vector<Case> cases = {
      {"launch", match_event::make("projectile_launch", {{"vehicle", 3}, {"weapon", 0}}), 1},
      {"by actor", match_event::make("projectile_launch", {{"actor", 0}}), 1},
      {"unknown id", match_event::make("projectile_launch", {{"vehicle", 99}}), 0},
      {"fire moment", match_event::make("fire", {{"vehicle", 3}}), 0},
      {"volley as fire", match_event::make("volley", {{"vehicle", 3}}), 0},
      {"sound off", match_event::make("projectile_launch", {{"vehicle", 3}, {"sound", false}}), 0},
      {"beacon", match_event::make("projectile_launch", {{"vehicle", 3}, {"beacon", true}}), 0},
      {"teleport", match_event::make("projectile_launch", {{"vehicle", 3}, {"item", "teleport"}}), 0},
      {"ZOraz child, no satellite sound", match_event::make("projectile_launch", {{"vehicle", 10}, {"child", true}}), 0},
  };
  Game& g = battle();
  for (const Case& c : cases) {
    const size_t before = plays();
    // Called directly and not through the event queue, so no other sound can add to the count.
    g.play_mobile_shot(c.event);
    EXPECT_EQ(plays() - before, c.plays) << c.name;
  }
}

TEST_F(Events, FinishedPaysByOutcomeAndStartsTheResultWait) {
  struct Case {
    int64_t winner;
    int64_t xp;
  };
  // Winner 0 is the player, 1 the computer and -1 neither side. Losing still pays 45.
  for (const Case& c : {Case{0, 120}, Case{-1, 70}, Case{1, 45}}) {
    // A new battle for each outcome brings a new match id, without which the second and third
    // would pay nothing.
    Game& g = battle();
    // A charge in progress has to stop with the match, or it would go on growing behind the
    // result.
    g.aim->charging = true;
    g.model.events.push_back(match_event::finished(c.winner));
    g.consume_events();
    EXPECT_EQ(g.reward, c.xp) << c.winner;
    EXPECT_DOUBLE_EQ(g.result_wait, 1.7);
    EXPECT_FALSE(g.aim->charging);
  }
}

TEST_F(Events, SeveralTurnsInOneCallGiveOneItemBarTurnWithTheLastActor) {
  Game& g = battle();
  fakes_.log.calls.clear();
  g.rig->manual = true;
  g.aim->power = 40.0;
  // Both turns wait in the queue together, and the item bar should hear just of the one that
  // stands at the end, actor 0.
  g.model.events.push_back(match_event::turn(Match::CPU));
  g.model.events.push_back(match_event::turn(Match::PLAYER));
  g.consume_events();
  EXPECT_EQ(fakes_.log.count("item_bar.on_turn 0"), 1u);
  EXPECT_EQ(fakes_.log.count("item_bar.on_turn 1"), 0u);
  EXPECT_FALSE(g.rig->manual);
  // A position that is not finite stands for no impact, so the camera does not go back to a blast
  // of the turn before.
  EXPECT_FALSE(std::isfinite(g.rig->last_impact.x));
  EXPECT_DOUBLE_EQ(g.aim->power, 0.0);
}

TEST_F(Events, AJewelDroppedOffTheMapIsSilent) {
  Game& g = battle();
  const size_t before = plays();
  // The first event is silent because of the drop alone, the second because sound and effect are
  // switched off by name.
  g.model.events.push_back(match_event::make("jewel_removed", {{"drop", true}}));
  g.model.events.push_back(match_event::make("jewel_removed", {{"sound", false}, {"effect", false}}));
  g.consume_events();
  EXPECT_EQ(plays(), before);
  EXPECT_TRUE(g.effects.empty());
}

}  // namespace

namespace {

// The real main node on the plain services, as the program runs it.
class PlainMatch : public GameFixture {};

TEST_F(PlainMatch, FromStartThroughTheHoldTheComputerFiresAndThePlayersTurnBegins) {
  Game& g = start_plain();
  g.show_menu();
  // The generators and the match are seeded so that the choices and the impacts do not change from
  // run to run.
  g.room_rng.seed(3);
  g.impact_rng.seed(4);
  g.match_seed = 12;
  g.opening = Match::CPU;
  ASSERT_EQ(g.room_map_id, "davidi_town_a");
  g.room_callbacks().start();
  ASSERT_EQ(g.screen, "loading");
  const double dt = 1.0 / 60.0;
  // 400 frames at 60 per second are about 6.7 seconds, enough for the five-second hold, while the
  // bound keeps a stuck hold from looping forever.
  for (int i = 0; i < 400 && g.screen == "loading"; ++i) tree_->step(dt);
  ASSERT_EQ(g.screen, "match");
  EXPECT_EQ(g.model.map_id, "davidi_town_a");
  ASSERT_EQ(g.model.active, Match::CPU);

  bool blasted = false;
  bool shaken = false;
  bool turn_sound = false;
  // A limit in real time next to the frame limit below, which allows 60 seconds of game time; the
  // search depends on the speed of the machine and not on the frames.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int i = 0; i < 60 * 60 && std::chrono::steady_clock::now() < give_up; ++i) {
    // The computer's aim search runs on its worker in real time: let it work between frames.
    while (g.cpu.searching() && !g.cpu.search_finished() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Both counts are taken just before the step, so a change after it belongs to this frame and
    // the sound can be matched with the turn that caused it.
    const int64_t turns = g.model.total_turns;
    const size_t played = g.sound->next_player();
    tree_->step(dt);
    // Effects and shake fade again within a few seconds, so having been seen once is remembered
    // across the frames.
    blasted = blasted || !g.effects.empty();
    shaken = shaken || g.shake > 0.0;
    // The turn count has to move as well as the active actor, so it is a real change of turn that
    // ends the loop.
    if (g.model.total_turns != turns && g.model.active == Match::PLAYER) {
      turn_sound = g.sound->next_player() != played;
      break;
    }
  }
  EXPECT_TRUE(blasted);
  EXPECT_TRUE(shaken);
  EXPECT_TRUE(turn_sound);
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
  EXPECT_EQ(g.model.active, Match::PLAYER);
  EXPECT_TRUE(g.player_can_act());
}

}  // namespace

namespace {

using FrameOrder = MatchStart;

TEST_F(FrameOrder, OneFrameTicksThePresentationThenHandsEachEventToAllFour) {
  Game& g = battle();
  fakes_.log.calls.clear();
  g.model.events.push_back(match_event::make("explosion", {{"position", engine::Vec2{1, 1}}}));
  frame(1.0 / 60.0);
  // Every part ticks before the first event is handed out, so a reaction starts from this frame's
  // state. The event then goes to the art, the HUD, the weather and the item art in that order.
  const std::vector<std::string> expected = {
      "hud.update_movement off", "hud.tick",         "item_art.tick",          "weather.tick",
      "art.tick",                "art.react explosion", "hud.react explosion", "weather.react explosion",
      "item_art.react explosion"};
  // The weather's ticks and reactions are asked for by name, which leaves its other calls out of
  // the comparison.
  EXPECT_EQ(only(fakes_.log.calls, {"hud.", "item_art.", "weather.tick", "weather.react", "art."}), expected);
  EXPECT_TRUE(g.model.events.empty());
}

TEST_F(FrameOrder, AHeldMoveKeyShowsTheMovementBarOnlyOnThePlayersAimTurn) {
  Game& g = battle();
  tree_->input().note(key_event(engine::scancode::LEFT, true));
  fakes_.log.calls.clear();
  frame(1.0 / 60.0);
  EXPECT_TRUE(fakes_.log.has("hud.update_movement on"));
  // The key stays down, so the change of turn alone must hide the bar.
  g.model.active = Match::CPU;
  fakes_.log.calls.clear();
  frame(1.0 / 60.0);
  EXPECT_TRUE(fakes_.log.has("hud.update_movement off"));
}

TEST_F(FrameOrder, TheExitNoticeJoinsTheComputersSearch) {
  Game& g = room();
  g.opening = Match::CPU;
  g.start_match();
  // One frame is enough for the computer to start its search, which the assertion confirms, as
  // otherwise there would be nothing to join.
  frame(1.0 / 60.0);
  ASSERT_TRUE(g.cpu.searching());
  // The notice is given by hand while the game object lives on, so the state of the search can
  // still be read after it.
  g.exit_tree();
  EXPECT_FALSE(g.cpu.searching());
}

TEST_F(FrameOrder, QuittingWhileTheComputerSearchesJoinsItsTaskFirst) {
  Game& g = room();
  g.opening = Match::CPU;
  g.start_match();
  frame(1.0 / 60.0);
  ASSERT_TRUE(g.cpu.searching());
  tree_.reset();  // the main node leaves the scene with the search still running
  // There is no object left to ask, so the test passes by getting here: the teardown has returned
  // with the search still under way when it began.
  SUCCEED();
}

}  // namespace

namespace {

using TurnAndFire = MatchStart;

TEST_F(TurnAndFire, FireLeavesManualPanningAndATurnWithoutTheSpecialFallsBackToWeaponZero) {
  Game& g = battle();
  g.rig->manual = true;
  // Actor 1 is the computer, so the camera goes back to following the action for the opponent's
  // shot too.
  g.model.events.push_back(match_event::make("fire", {{"actor", 1}}));
  g.consume_events();
  EXPECT_FALSE(g.rig->manual);

  g.aim->weapon = 2;
  g.aim->charging = true;
  g.aim->power = 30.0;
  // The computer's turn ends the player's charging but leaves the chosen weapon and the power
  // alone.
  g.model.events.push_back(match_event::turn(Match::CPU));
  g.consume_events();
  EXPECT_FALSE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.aim->power, 30.0);  // only the player's own turn resets the power
  EXPECT_EQ(g.aim->weapon, 2);            // the special is still allowed

  // A lock of 2 keeps the special shut on the player's next turn, so the selection cannot stay at
  // weapon 2.
  g.model.actors[Match::PLAYER].ss_lock = 2;
  g.model.events.push_back(match_event::turn(Match::PLAYER));
  g.consume_events();
  EXPECT_EQ(g.aim->weapon, 0);
}

}  // namespace
