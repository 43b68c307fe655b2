/*
 * Checks the rules of a match outside the shell's own flight: how it starts, how turns pass, how
 * long it settles, and how mobiles walk, tilt and fall. Plain tests start their own match, while
 * the ground tests share a fixture that empties the ground mask and paints just the columns a case
 * needs. A ground test therefore paints first, then places the mobiles, and then ticks or calls
 * the rule directly. Table rows in one test often reuse the same match, so each row has to restore
 * what the one before it used up. Events and the seeded generator's state show not only what
 * happened but also in which order, and that nothing extra did.
 */
#include "rules/match.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "mobiles/classic_flight.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/flight_snapshot.hpp"
#include "rules/map_choice.hpp"
#include "rules/maps.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/turn_table.hpp"
#include "temp_dir.hpp"

namespace match_test {
namespace {

// Three frames make one simulation step of 0.05 s, so tests that need a single exact step pass
// Match::STEP or 0.05 instead.
constexpr double FRAME = 1.0 / 60.0;

std::vector<std::string> types_of(const std::vector<MatchEvent>& events) {
  std::vector<std::string> types;
  for (const auto& event : events) types.push_back(event.type);
  return types;
}

int count_of(const std::vector<MatchEvent>& events, std::string_view type) {
  int count = 0;
  for (const auto& event : events) count += event.type == type ? 1 : 0;
  return count;
}

void run_frames(Match& match, double seconds, double frame = FRAME) {
  // The quotient is rounded, not cut off, because 29.9 / 0.1 may come out a hair below 299 and
  // would then lose a frame.
  const auto frames = static_cast<int>(std::lround(seconds / frame));
  for (int i = 0; i < frames; ++i) match.tick(frame);
}

// A match on procedural ground whose cell mask the test repaints. Columns are painted solid
// from their top down to the bottom of the world; unpainted columns are empty (void). The
// first turn's wind is calmed, so shots fly as aimed unless a test sets a wind.
class MatchGround : public ::testing::Test {
 protected:
  // An empty map name selects procedural ground. After clear there is no ground at all, so a test
  // must paint and place before it lets the match tick, or the mobiles fall out of the world.
  void SetUp() override {
    match.start(2, 1, 11, "");
    match.wind = {};
    match.weather.wind_force = 0;
    clear();
  }

  Terrain& terrain() { return *match.terrain; }

  void clear() {
    std::fill(terrain().cells.begin(), terrain().cells.end(), 0);
    // The match keeps what it has read from the ground, such as tilt and floor. Code that writes
    // cells directly has to announce it here, or those kept values go stale.
    terrain().masks_changed();
  }

  // Solid from world y `top` down, for pixel columns x0..x1 (exclusive).
  void paint(double x0, double x1, double top) {
    Terrain& t = terrain();
    // A cell is 2 px wide and high, so pixel bounds are halved: 302 begins at cell column 151. The
    // end column is left out.
    for (int64_t cx = static_cast<int64_t>(x0) / 2; cx < static_cast<int64_t>(x1) / 2; ++cx) {
      for (int64_t cy = 0; cy < t.HEIGHT; ++cy) {
        // Cells above the top are set to empty as well, so painting replaces a column instead of
        // adding to it. A top of 500 makes row 250 the first solid one.
        t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = cy * 2 >= static_cast<int64_t>(top) ? 1 : 0;
      }
    }
    t.masks_changed();
  }

  void flat(double top) { paint(0, terrain().world_size().x, top); }

  // Stands the mobile on the ground of its column.
  void place(int64_t index, double x) {
    ActorState& actor = match.actors[static_cast<size_t>(index)];
    // The search runs down from the top of the world, so the mobile lands on the highest ground of
    // that column. Paint the ground, and set the vehicle, before calling this, since the stance is
    // read here too.
    const double floor = terrain().surface_at(x, 0.0);
    actor.pos = engine::Vec2(static_cast<float>(x), static_cast<float>(floor - match.stance_of(index)));
  }

  ActorState& player() { return match.actors[Match::PLAYER]; }
  ActorState& computer() { return match.actors[Match::CPU]; }

  Match match;
};

// ---- Start ----

TEST(MatchStart, OneSeedGivesTheSameSpawnsOpeningAndWeather) {
  // Runs on procedural ground and on a map, with a random opening, so that spawn, opening and
  // weather draws are covered. Comparing the full event lists would also show a difference in
  // order or in a field.
  for (const std::string map : {"", "davidi_town_a"}) {
    SCOPED_TRACE(map);
    Match a;
    Match b;
    a.start(3, 1, 4242, map, "original", nullptr, {}, {}, {}, Match::RANDOM_OPENING);
    b.start(3, 1, 4242, map, "original", nullptr, {}, {}, {}, Match::RANDOM_OPENING);
    ASSERT_EQ(a.actors.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(a.actors[i].pos, b.actors[i].pos);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.map_id, map);
    EXPECT_EQ(a.weather.queue, b.weather.queue);
    EXPECT_EQ(a.wind, b.wind);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.match_seed(), 4242u);
  }
}

TEST(MatchStart, ProceduralGroundUsesTheFixedColumns) {
  Match match;
  // A name that is not known falls back to procedural ground and an empty map_id. Vehicle 0 plays
  // as 2, and the computer then takes 1.
  match.start(0, 1, 9, "no_such_map");
  EXPECT_EQ(match.map_id, "");
  EXPECT_EQ(match.actors[0].vehicle, 2);
  EXPECT_EQ(match.actors[1].vehicle, 1);
  const engine::Vec2 columns[2] = {{235.0f, 0.0f}, {1045.0f, 0.0f}};
  for (int64_t i = 0; i < 2; ++i) {
    const auto& actor = match.actors[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(actor.pos.x, columns[i].x);
    // Only the x of a column is fixed; the height follows from the ground found below it, less the
    // mobile's stance.
    EXPECT_FLOAT_EQ(actor.pos.y, match.terrain->surface_at(columns[i].x, 0.0) - match.stance_of(i));
  }
  EXPECT_EQ(match.actors[0].facing, 1);
  EXPECT_EQ(match.actors[1].facing, -1);
  EXPECT_EQ(match.phase, Match::PHASE_AIM);
  EXPECT_EQ(match.active, Match::PLAYER);
}

// Bad arguments are brought into range instead of being refused: opening 7 becomes 1, opening -3
// becomes 0 and difficulty 9 becomes 2. A computer vehicle of 0 counts as an unknown id and plays
// as 2, while -1 asks the match to choose.
TEST(MatchStart, OpeningAndVehiclesAreClampedAndNormalized) {
  struct Case { const char* name; int64_t vehicle, cpu_vehicle, opening, want_player, want_cpu, want_active; };
  const Case cases[] = {
      {"unknown ids play as 2", 99, 0, 7, 2, 2, 1},
      {"player 1 meets 2", 1, -1, -3, 1, 2, 0},
      {"cpu vehicle given", 5, 12, 1, 5, 12, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match match;
    match.start(c.vehicle, 9, 3, "", "original", nullptr, {}, {}, {}, c.opening, c.cpu_vehicle);
    EXPECT_EQ(match.actors[0].vehicle, c.want_player);
    EXPECT_EQ(match.actors[1].vehicle, c.want_cpu);
    EXPECT_EQ(match.active, c.want_active);
    EXPECT_EQ(match.difficulty, 2);
  }
}

TEST(MatchStart, AttributePointsAndGearRaiseHealth) {
  // The second entry is not a list, so the computer must start with no points at all instead of
  // failing the start. The gear list has no second entry, which has to work the same way.
  const engine::List attributes = {engine::List{0, 20, 0, 0, 0, 0, 0, 0}, "not a list"};
  // One element that is a list: braces around a lone List would be read as a copy of it.
  const engine::List gear(1, engine::Value(engine::List{0, 5, 0, 0, 0, 0, 0, 0}));
  Match match;
  match.start(3, 1, 8, "", "original", nullptr, {}, attributes, gear);
  const int64_t base = mobiles::definition(3).hp;
  EXPECT_EQ(match.actors[0].attributes[1], 25);
  // Points from attributes and gear are added, 20 + 5 = 25, and each gives one percent of the base
  // hit points. The cast drops the fraction.
  EXPECT_EQ(match.actors[0].max_hp, static_cast<int64_t>(base * 1.25));
  EXPECT_EQ(match.actors[1].attributes, AttributePoints{});
  EXPECT_EQ(match.actors[1].max_hp, mobiles::definition(match.actors[1].vehicle).hp);
}

// Only x is checked, because the height comes from the ground search and not from the given point.
TEST(MatchStart, SpawnOverrideOnAMapIsUsedAsGiven) {
  Match match;
  match.start(2, 1, 5, "davidi_town_a", "original", nullptr, {}, {}, {}, Match::PLAYER, -1,
              {engine::Vec2(400.0f, 300.0f), engine::Vec2(1400.0f, 300.0f)});
  ASSERT_EQ(match.map_id, "davidi_town_a");
  EXPECT_FLOAT_EQ(match.actors[0].pos.x, 400.0f);
  EXPECT_FLOAT_EQ(match.actors[1].pos.x, 1400.0f);
}

// The start's draws replayed on a generator of the same seed: the map's spawn draws first (the
// player's side, then the computer's), then the coin flip, and nothing else.
TEST(MatchStart, SpawnDrawsComeBeforeTheCoinFlipAndNothingElseDraws) {
  const std::vector<engine::Vec2> given = {engine::Vec2(400.0f, 1300.0f), engine::Vec2(1400.0f, 1300.0f)};
  struct Case { const char* name; std::string map; bool override_spawns; bool map_draws; };
  const Case cases[] = {
      {"procedural ground draws no spawn", "", false, false},
      {"procedural ground ignores given spawns", "", true, false},
      {"default map draws a listed point per side", std::string(maps::DEFAULT), false, true},
      {"given spawns on the default map draw nothing", std::string(maps::DEFAULT), true, false},
      {"another map draws group and point per side", "meta_mine_b", false, true},
  };
  for (const auto& c : cases) {
    for (const int64_t seed : {1, 2, 5, 77, 4242, 90001}) {
      SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
      Match match;
      match.start(2, 1, seed, c.map, "original", nullptr, {}, {}, {}, Match::RANDOM_OPENING, -1,
                  c.override_spawns ? given : std::vector<engine::Vec2>{});
      // This generator repeats the expected draws in order. It has to use the same seed and make
      // the same calls, or its state drifts away from the match's.
      engine::Rng expected(static_cast<uint64_t>(seed));
      std::vector<engine::Vec2> spawns = {engine::Vec2(235.0f, 0.0f), engine::Vec2(1045.0f, 0.0f)};
      if (c.map_draws) {
        // Resolving the map advances the generator by the spawn draws, so it must run before the
        // coin is drawn and only in the rows where the match draws too.
        const auto context = map_choice::resolve(c.map, expected);
        ASSERT_TRUE(context);
        spawns = context->spawns;
      } else if (c.override_spawns && !c.map.empty()) {
        spawns = given;
      }
      const int64_t coin = expected.randi_range(0, 1);
      EXPECT_EQ(match.active, coin);
      // Equal states prove more than an equal coin: one extra draw after the flip would leave the
      // active side right but change the state.
      EXPECT_EQ(match.rng.state(), expected.state());
      for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(match.actors[i].pos.x, spawns[i].x);
    }
  }
}

// Given points lie inside the ground here, so a search from the point itself and one from 80 px
// above it find different floors.
TEST(MatchStart, OnlyTheDefaultMapSearchesTheGroundFromEightyPixelsAbove) {
  for (const char* map : {"davidi_town_a", "meta_mine_b"}) {
    SCOPED_TRACE(map);
    Match probe;
    // This first match serves only to learn where the floor lies under each spawn.
    probe.start(2, 1, 3, map);
    ASSERT_EQ(probe.map_id, map);
    std::vector<engine::Vec2> inside;
    for (const auto& actor : probe.actors) {
      // A position lies its stance above the floor, so adding the stance gives the floor back. The
      // point 40 px below that is inside solid ground.
      const double floor = actor.pos.y + mobiles::definition(actor.vehicle).stance;
      inside.emplace_back(actor.pos.x, static_cast<float>(floor + 40.0));
    }
    Match match;
    match.start(2, 1, 3, map, "original", nullptr, {}, {}, {}, Match::PLAYER, -1, inside);
    const double lift = std::string_view(map) == maps::DEFAULT ? 80.0 : 0.0;
    for (size_t i = 0; i < 2; ++i) {
      const double x = inside[i].x;
      // From 80 px higher the search starts 40 px above the floor and finds it; from the point
      // itself it starts inside the ground and finds another height. The assertion below stops the
      // test if the two agree, as the case would then prove nothing.
      const double lifted = match.terrain->surface_at(x, inside[i].y - 80.0);
      const double own = match.terrain->surface_at(x, inside[i].y);
      ASSERT_NE(lifted, own);
      // The start of the search is kept at 0 or more, so a spawn near the top does not search from
      // above the world.
      const double want = match.terrain->surface_at(x, std::max(0.0, inside[i].y - lift));
      EXPECT_FLOAT_EQ(match.actors[i].pos.y, static_cast<float>(want - match.stance_of(static_cast<int64_t>(i))));
    }
  }
}

// ---- Turn cycle ----

TEST(MatchTurns, WeatherComesBeforeTurnOnEveryPeriodStart) {
  Match match;
  match.start(2, 1, 21, "");
  std::vector<MatchEvent> seen = match.events;
  match.events.clear();
  // Nobody fires, so each turn ends by its timer. Events are moved out after each tick and
  // cleared, so that none is recorded twice.
  while (match.total_turns < 5) {
    match.tick(0.1);
    seen.insert(seen.end(), match.events.begin(), match.events.end());
    match.events.clear();
  }
  // The weather changes on turns 1, 3 and 5, before the "turn" of that same turn, so listeners
  // already know the wind when the turn is announced.
  const std::vector<std::string> want = {"weather", "turn", "pass", "turn",    "pass", "weather",
                                         "turn",    "pass", "turn", "pass", "weather", "turn"};
  EXPECT_EQ(types_of(seen), want);
}

// Roza regains 30 shield per turn start; both sides regenerate, the waiting one too, while the
// turn count and the special-shot lock move only for the mobile whose turn begins.
TEST(MatchTurns, ATurnStartRegeneratesBothAndUnlocksOnlyTheMover) {
  Match match;
  match.start(1, 1, 21, "", "original", nullptr, {}, {}, {}, Match::PLAYER, 1);
  // Shields start at 100, low enough for two gains of 30 to show in full, and both locks start
  // equal, so a difference can only come from the turn starts.
  for (auto& actor : match.actors) {
    actor.shield = 100;
    actor.ss_lock = 3;
  }
  struct Step { int64_t want_active; int64_t want_shield; int64_t want_locks[2]; int64_t want_turns[2]; };
  // On the first pass the computer moves: both shields reach 130 and only its lock drops, 3 to 2.
  // On the second the player moves: both reach 160 and its own lock drops. The player's turn count
  // starts at 1 because starting the match already began a turn.
  const Step steps[] = {{Match::CPU, 130, {3, 2}, {1, 1}}, {Match::PLAYER, 160, {2, 2}, {2, 1}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.want_active);
    // The three turn values are spoiled on purpose, so that the checks below show that the turn
    // start resets them.
    match.movement_left = 0.0;
    match.turn_time = 3.0;
    match.cpu_thinking = true;
    match.pass_turn();
    EXPECT_EQ(match.active, step.want_active);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(match.actors[i].shield, step.want_shield);
      EXPECT_EQ(match.actors[i].ss_lock, step.want_locks[i]);
      EXPECT_EQ(match.actors[i].turns, step.want_turns[i]);
    }
    EXPECT_DOUBLE_EQ(match.movement_left, match.movement_budget());
    EXPECT_DOUBLE_EQ(match.turn_time, Match::TURN_TIME);
    EXPECT_FALSE(match.cpu_thinking);
  }
}

TEST(MatchTurns, TheTimerPassesTheTurnAtThirtySeconds) {
  Match match;
  match.start(2, 1, 21, "");
  // 299 frames of 0.1 s leave 0.1 s on the clock, so the turn must still be the player's; two more
  // frames carry it past zero.
  run_frames(match, 29.9, 0.1);
  EXPECT_EQ(match.total_turns, 1);
  EXPECT_NEAR(match.turn_time, 0.1, 1e-9);
  run_frames(match, 0.2, 0.1);
  EXPECT_EQ(match.total_turns, 2);
  EXPECT_EQ(match.active, Match::CPU);
  // Passing costs the player ready time, which is why the computer, still at 0, moves next.
  EXPECT_DOUBLE_EQ(match.actors[0].ready, turn_table::PASS_COST);
}

TEST(MatchTurns, TurnTimeStandsStillWhileTheComputerSearches) {
  Match match;
  match.start(2, 1, 21, "", "original", nullptr, {}, {}, {}, Match::CPU);
  // While this flag is set in the computer's own turn the clock stands still, so a slow search
  // does not use up its turn. Once cleared, 20 frames of 0.05 s take exactly one second off.
  match.cpu_thinking = true;
  run_frames(match, 5.0);
  EXPECT_DOUBLE_EQ(match.turn_time, Match::TURN_TIME);
  match.cpu_thinking = false;
  run_frames(match, 1.0, 0.05);
  EXPECT_NEAR(match.turn_time, 29.0, 1e-9);

  // The same flag in the player's turn must have no effect, or a leftover flag would give the
  // player endless time.
  Match player_turn;
  player_turn.start(2, 1, 21, "");
  player_turn.cpu_thinking = true;
  run_frames(player_turn, 1.0, 0.05);
  EXPECT_NEAR(player_turn.turn_time, 29.0, 1e-9);
}

TEST(MatchTurns, WalkingMinesHoldTheTurnAndTheFrameThatEndsThemDoesNotRunTheTimer) {
  Match match;
  match.start(2, 1, 21, "");
  // A planted mine of the computer 40 px from it: its walk is queued when the computer's turn
  // begins, and held back here so that it stays pending.
  const ActorState& cpu = match.actors[Match::CPU];
  ShellState mine_shell;
  mine_shell.flight = "mine";
  mine_shell.owner = Match::CPU;
  mine_shell.weapon = 1;
  // The mine is put 40 px to the left and lowered by the stance, because the mobile's position
  // lies that far above its feet.
  classic_flight::plant_mine(match, mine_shell, cpu.pos + engine::Vec2{-40.0f, static_cast<float>(match.stance_of(Match::CPU))});
  ASSERT_EQ(match.mines.size(), 1u);
  match.events.clear();
  match.pass_turn();
  ASSERT_EQ(match.active, Match::CPU);
  ASSERT_TRUE(match.mines.front().queued);
  // The long wait keeps the mine pending for the whole test, so the mines phase can be left only
  // by clearing the queue by hand.
  match.mines.front().waiting_ticks = 100000;
  EXPECT_EQ(match.phase, Match::PHASE_MINES);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"pass", "turn"}));
  // Three seconds pass without any taken from the turn time, since the clock runs only in the aim
  // phase.
  run_frames(match, 3.0, 0.1);
  EXPECT_EQ(match.phase, Match::PHASE_MINES);
  EXPECT_DOUBLE_EQ(match.turn_time, Match::TURN_TIME);
  match.mines.front().queued = false;
  // This frame finds no mine waiting and opens the aim phase, but it takes nothing from the clock.
  // The frame after it is the first to count, so the mover gets the full 30 seconds.
  match.tick(0.1);
  EXPECT_EQ(match.phase, Match::PHASE_AIM);
  EXPECT_DOUBLE_EQ(match.turn_time, Match::TURN_TIME);
  match.tick(0.1);
  EXPECT_NEAR(match.turn_time, Match::TURN_TIME - 0.1, 1e-9);
}

// No mobile regains hit points at a turn start, so one already down is still down when the end
// test of the turn start runs: that turn start emits "finished" in place of "turn".
TEST(MatchTurns, ATurnStartThatFindsTheMatchOverEmitsFinishedInsteadOfTurn) {
  struct Case { const char* name; int64_t passes_before; std::vector<std::string> want; };
  const Case cases[] = {
      {"turn 2", 0, {"pass", "finished"}},
      {"turn 3 still applies its weather first", 1, {"pass", "weather", "finished"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match match;
    match.start(2, 1, 21, "");
    // One earlier pass makes the tested pass start turn 3, on which new weather is due; with none
    // it starts turn 2, which has no weather.
    for (int64_t i = 0; i < c.passes_before; ++i) match.pass_turn();
    // The hit points are removed after the earlier passes, or the match would already end in one
    // of those.
    match.actors[Match::CPU].hp = 0;
    match.events.clear();
    match.pass_turn();
    EXPECT_EQ(types_of(match.events), c.want);
    EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
    EXPECT_EQ(match.winner, Match::PLAYER);
  }
}

TEST(MatchTurns, FinishedOnlyCountsSparkTicks) {
  Match match;
  match.start(2, 1, 21, "");
  match.actors[1].hp = 0;
  EXPECT_TRUE(match.check_end());
  // A second call still answers true but must not announce the end again, since several places may
  // ask whether the match is over.
  EXPECT_TRUE(match.check_end());
  EXPECT_EQ(count_of(match.events, "finished"), 1);
  EXPECT_EQ(match.winner, 0);
  const auto spark = match.spark_tick;
  const auto ready = match.actors[0].ready;
  // 40 s at 0.05 s a step are 800 spark ticks. That is longer than a whole turn, so unchanged
  // ready times also show that no turn has passed.
  run_frames(match, 40.0, 0.1);
  EXPECT_EQ(match.spark_tick, spark + 800);
  EXPECT_EQ(match.actors[0].ready, ready);
  EXPECT_EQ(count_of(match.events, "finished"), 1);
}

// ---- Settle wait ----

TEST_F(MatchGround, TheSettleWaitLastsFiveHundredFiftyMilliseconds) {
  flat(500);
  place(0, 300);
  place(1, 900);
  // The phase and its wait are set by hand, so the time is measured from a known point without
  // flying a shot.
  match.phase = std::string(Match::PHASE_SETTLE);
  match.resolve_wait = Match::RESOLVE_WAIT;
  match.shot_actor = Match::PLAYER;
  match.events.clear();
  // 0.54 s stays below the wait of 0.55 s and must bring no event. Two more frames of 0.01 s reach
  // 0.56 s and start the next turn.
  run_frames(match, 0.54, 0.01);
  EXPECT_EQ(match.phase, Match::PHASE_SETTLE);
  EXPECT_TRUE(match.events.empty());
  run_frames(match, 0.02, 0.01);
  EXPECT_EQ(match.phase, Match::PHASE_AIM);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"turn"}));
  EXPECT_EQ(match.active, Match::CPU);
}

TEST_F(MatchGround, AMobileDownAfterTheFlightEndsTheMatchAtTheFirstSettleStep) {
  flat(500);
  place(0, 300);
  place(1, 900);
  match.phase = std::string(Match::PHASE_SETTLE);
  match.resolve_wait = Match::RESOLVE_WAIT;
  computer().hp = 0;
  match.events.clear();
  // One step of 0.05 s is far shorter than the wait, so the end is found at once and not after the
  // wait has run out.
  match.tick(0.05);
  EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
  EXPECT_EQ(match.winner, 0);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"finished"}));
  run_frames(match, 1.0);
  EXPECT_EQ(count_of(match.events, "finished"), 1);
}

// A flat-ground shot fired by the player; the frames run until the phase leaves "flight".
int fly_shot(Match& match) {
  EXPECT_TRUE(match.fire(45.0, 60.0, 0));
  int frames = 0;
  // The cap on frames stops a flight that does not end. Callers check the phase afterwards,
  // because leaving the loop at the cap would otherwise look like a normal landing.
  while (match.phase == Match::PHASE_FLIGHT && frames < 2000) {
    match.tick(Match::STEP);
    ++frames;
  }
  return frames;
}

TEST_F(MatchGround, TheFrameThatEndsAFlightLeavesTheSettleWaitWhole) {
  flat(500);
  place(0, 300);
  place(1, 1100);
  fly_shot(match);
  ASSERT_EQ(match.phase, Match::PHASE_SETTLE);
  // The frame that lands the last shell only sets the wait. Taking its time off as well would
  // shorten the pause by up to one frame.
  EXPECT_DOUBLE_EQ(match.resolve_wait, Match::RESOLVE_WAIT);
  EXPECT_GE(count_of(match.events, "explosion"), 1);
}

// Hit points are not tested against the end of the match while shells are in the air. The shot
// flies on and explodes, the phase goes to the settle wait, and the next step declares the player
// the winner.
TEST_F(MatchGround, ASoloMobileDownInFlightEndsTheMatchAtTheFirstSettleStep) {
  flat(500);
  place(0, 300);
  place(1, 1100);
  ASSERT_TRUE(match.fire(45.0, 60.0, 0));
  // One tick is flown first, so the mobile goes down during the flight and not before it.
  match.tick(Match::STEP);
  computer().hp = 0;
  while (match.phase == Match::PHASE_FLIGHT) match.tick(Match::STEP);
  EXPECT_EQ(match.phase, Match::PHASE_SETTLE);
  EXPECT_GE(count_of(match.events, "explosion"), 1);
  match.tick(Match::STEP);
  EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
  EXPECT_EQ(match.winner, Match::PLAYER);
  EXPECT_EQ(count_of(match.events, "finished"), 1);
}

// Every shell carries its blast radius, and an impact with a shell takes it even when it is 0
// (Razaz's strike shells); only an impact without a shell takes the weapon's.
TEST_F(MatchGround, AnExplosionTakesTheShellsBlastRadius) {
  flat(500);
  place(0, 300);
  place(1, 1100);
  const double weapon_radius = match.weapon_rules(0, 0).radius;
  struct Case { const char* name; bool has_shell; double blast_radius; double want; };
  // The first row matters most: a radius of 0 is a real value here and must not be taken as "not
  // set" and replaced by the weapon's.
  const Case cases[] = {{"zero", true, 0.0, 0.0}, {"own radius", true, 37.5, 37.5}, {"no shell", false, 0.0, weapon_radius}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellState shell = match.projectile_parameters(0, 45.0, 50.0, 0).front();
    shell.blast_radius = c.blast_radius;
    match.events.clear();
    // The null shell stands for an impact that has no shell of its own, so the radius has to come
    // from the weapon.
    match.explode(engine::Vec2(700.0f, 500.0f), -1, c.has_shell ? &shell : nullptr);
    ASSERT_EQ(count_of(match.events, "explosion"), 1);
    for (const auto& event : match.events) {
      if (event.type != "explosion") continue;
      EXPECT_DOUBLE_EQ(event["radius"].as_real(), c.want);
    }
  }
}

// ---- Walking ----

TEST_F(MatchGround, WalkingTable) {
  // The budget is 90 px, spent at 60 px per second, so it lasts 1.5 s. Walking stops short of
  // coming within 60 px of another mobile, and a refused step costs nothing: two steps from 300 to
  // 304 leave 86. At the world margin the whole asked distance is paid, so 1 s leaves 30 although
  // only 16 px were walked.
  struct Case {
    const char* name;
    double start_x, other_x;
    double direction, seconds, frame;
    double want_x, want_left;
    int want_blocked;
  };
  const Case cases[] = {
      {"60 px per second", 300, 900, 1, 0.5, FRAME, 330, 60, 0},
      {"two controls walk twice as fast", 300, 900, 2, 0.25, FRAME, 330, 60, 0},
      {"the budget lasts 1.5 s", 300, 900, -1, 2.0, FRAME, 210, 0, 0},
      {"steps of 2 px stop at the last step outside 60 px", 300, 365, 1, 1.0, 1.0, 304, 86, 1},
      {"the world margin holds at 24 px", 40, 900, -1, 1.0, FRAME, 24, 30, 0},
      {"a mobile too near may walk away", 300, 340, -1, 0.5, FRAME, 270, 60, 0},
      {"a mobile too near may not come nearer", 300, 340, 1, 0.5, FRAME, 300, 90, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flat(500);
    place(0, c.start_x);
    place(1, c.other_x);
    // The rows share one match, so the budget and events of the row before have to be cleared.
    match.movement_left = match.movement_budget();
    match.events.clear();
    const auto frames = static_cast<int>(std::lround(c.seconds / c.frame));
    // A blocked frame emits one event, which is why the last row, stuck for 30 frames, wants 30
    // while the single long frame wants 1.
    for (int i = 0; i < frames; ++i) match.move_actor(c.direction, c.frame);
    EXPECT_NEAR(player().pos.x, c.want_x, 1e-3);
    EXPECT_NEAR(match.movement_left, c.want_left, 1e-6);
    EXPECT_EQ(count_of(match.events, "blocked"), c.want_blocked);
    // The mobile turns to face the asked direction even when it cannot take a step.
    EXPECT_EQ(player().facing, c.direction < 0 ? -1 : 1);
  }
}

TEST_F(MatchGround, WalkingClimbsTwelvePixelsAndNoMore) {
  struct Case { const char* name; double step_up; double want_x; int want_blocked; };
  const Case cases[] = {{"12 px climb", 12, 330, 0}, {"14 px climb", 14, 309, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flat(500);
    // Only the columns from x 310 on are raised, which puts a wall in the way. At 1 px a frame the
    // mobile gets to 309 and is refused at 310 when the wall is 14 px high.
    paint(310, 1280, 500 - c.step_up);
    place(0, 300);
    place(1, 900);
    match.movement_left = match.movement_budget();
    match.events.clear();
    for (int i = 0; i < 30; ++i) match.move_actor(1, FRAME);
    EXPECT_NEAR(player().pos.x, c.want_x, 1e-3);
    EXPECT_GE(count_of(match.events, "blocked"), c.want_blocked);
    // For the low step the bound is 0, so no "blocked" may appear at all. For the high one it
    // allows at most one per frame.
    EXPECT_LE(count_of(match.events, "blocked"), c.want_blocked * 30);
  }
}

TEST_F(MatchGround, AnyDescentIsTakenInOneStep) {
  flat(500);
  paint(302, 1280, 700);
  place(0, 300);
  place(1, 900);
  // Two frames' worth of time is one 2 px move, from 300 to 302, where the ground lies 200 px
  // lower. Climbs are limited but descents are not, so the mobile lands at the bottom within this
  // call.
  match.move_actor(1, 2.0 / 60.0);
  EXPECT_FLOAT_EQ(player().pos.y, 700.0f - static_cast<float>(match.stance_of(0)));
}

TEST_F(MatchGround, AMobileOutOfPlayDoesNotBlock) {
  struct Case { const char* name; bool destroyed; bool waiting; };
  const Case cases[] = {{"destroyed", true, false}, {"knocked out", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flat(500);
    place(0, 300);
    // The other mobile is 30 px away, well inside the 60 px limit, so only its being out of play
    // lets the walk go on to the very same spot.
    place(1, 330);
    // Hit points are restored for the second row, since the first row has set them to 0 in the
    // shared match.
    computer().hp = c.destroyed ? 0 : computer().max_hp;
    computer().jewel_waiting = c.waiting;
    match.movement_left = match.movement_budget();
    match.events.clear();
    for (int i = 0; i < 30; ++i) match.move_actor(1, FRAME);
    EXPECT_NEAR(player().pos.x, 330, 1e-3);
    EXPECT_EQ(count_of(match.events, "blocked"), 0);
  }
}

TEST_F(MatchGround, WalkingOnlyInTheAimPhaseAndNotWhileKnockedOut) {
  flat(500);
  place(0, 300);
  place(1, 900);
  match.phase = std::string(Match::PHASE_SETTLE);
  match.move_actor(1, 0.5);
  EXPECT_FLOAT_EQ(player().pos.x, 300.0f);
  match.phase = std::string(Match::PHASE_AIM);
  player().jewel_waiting = true;
  match.move_actor(-1, 0.5);
  EXPECT_FLOAT_EQ(player().pos.x, 300.0f);
  // The refused walk was to the left, so a facing still at 1 shows that a knocked-out mobile does
  // not even turn.
  EXPECT_EQ(player().facing, 1);
}

TEST_F(MatchGround, WalkingIntoTheVoidFallsAndEndsASoloMatch) {
  // The ground ends at x 280, so 20 px of walking left takes the mobile past the edge. Calls after
  // the fall do nothing because the match has left its aim phase, and so the event list stays at
  // two.
  paint(280, 1280, 500);
  place(0, 300);
  place(1, 900);
  match.events.clear();
  for (int i = 0; i < 60; ++i) match.move_actor(-1, FRAME);
  EXPECT_EQ(player().hp, 0);
  EXPECT_LT(player().pos.x, 280.0f);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"fall", "finished"}));
  EXPECT_EQ(match.winner, Match::CPU);
  EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
}

// ---- Tilt ----

// The tilt and the settling floor each mobile keeps, and the whole settle skipped while
// nothing it reads has changed, follow every kind of ground write and every change of a mobile:
// after each, settling the match gives what a fresh capture (keeping nothing yet) gives. The
// ground has steps beside both mobiles, so a sideways move lands them at another height.
TEST_F(MatchGround, KeptGroundProbesFollowEveryMaskWrite) {
  flat(600.0);
  paint(306.0, 330.0, 590.0);
  paint(880.0, 896.0, 612.0);
  // One of the steps below cuts through carve_native, so the native mask has to exist before the
  // steps begin.
  terrain().enable_native();
  place(0, 300);
  place(1, 900);
  // The journal is opened once the mobiles stand on the ground and before the first crater, so
  // that the rewind step has those craters to undo.
  terrain().begin_journal();
  struct Step {
    const char* name;
    std::function<void(Match&)> write;
  };
  auto mobile = [](Match& m, int64_t index) -> ActorState& { return m.actors[static_cast<size_t>(index)]; };
  const Step steps[] = {
      {"round crater beside the mobile", [](Match& m) { m.terrain->carve({318.0f, 600.0f}, 9.0); }},
      {"round crater under the mobile", [](Match& m) { m.terrain->carve({300.0f, 602.0f}, 6.0); }},
      {"span crater under the other", [](Match& m) { m.terrain->carve_native({{600, 890, 910}, {601, 890, 910}}); }},
      {"rewind", [](Match& m) { m.terrain->rewind(); }},
      {"direct write", [](Match& m) {
         Terrain& t = *m.terrain;
         // Row 299 is world y 598, one cell above the flat top of 600, and the columns cover x 280
         // to 299. This lays a 2 px ledge beside the mobile without going through any carving
         // call.
         for (int64_t cx = 140; cx < 150; ++cx) t.cells[static_cast<size_t>(299 * t.WIDTH + cx)] = 1;
         t.masks_changed();
       }},
      {"a mobile moved onto the step", [&](Match& m) { mobile(m, 0).pos.x += 8.0f; }},
      {"a mobile moved off the step", [&](Match& m) { mobile(m, 1).pos.x -= 10.0f; }},
      {"a mobile lifted, to fall back", [&](Match& m) { mobile(m, 0).pos.y -= 40.0f; }},
      {"a mobile's tilt written over", [&](Match& m) { mobile(m, 1).tilt = 0.25; }},
      {"a mobile changes vehicle", [&](Match& m) { mobile(m, 1).vehicle = 6; }},
      {"a mobile knocked out, then moved", [&](Match& m) {
         mobile(m, 0).jewel_waiting = true;
         mobile(m, 0).pos.y -= 30.0f;
       }},
      {"the mobile back in play", [&](Match& m) { mobile(m, 0).jewel_waiting = false; }},
      {"a mobile destroyed, then moved", [&](Match& m) {
         mobile(m, 1).hp = 0;
         mobile(m, 1).pos.y -= 30.0f;
       }},
  };
  // Settling once beforehand fills the kept values, so the first step already tests whether they
  // are dropped in time.
  match.settle_actors();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.write(match);
    // The capture is taken after the write and before the match settles, so both start from the
    // same state and differ only in what they have kept.
    const FlightSnapshot fresh = flight_snapshot::capture(match);
    // The first pass does the real work. The second finds nothing changed and takes the shortcut,
    // which must give the same mobiles.
    for (int pass = 0; pass < 2; ++pass) {
      match.settle_actors();
      fresh->settle_actors();
      EXPECT_EQ(match.actors, fresh->actors);
    }
    const FlightSnapshot measure = flight_snapshot::capture(match);
    EXPECT_EQ(player().tilt, measure->body_rotation(0));
    EXPECT_EQ(match.body_rotation(1), measure->body_rotation(1));
    // A wrong tilt is written in so that stamp_tilt has to put the measured one back, even when
    // the ground itself has not changed.
    computer().tilt = -0.5;
    match.stamp_tilt();
    EXPECT_EQ(computer().tilt, measure->body_rotation(1));
  }
}

TEST_F(MatchGround, TiltFollowsTheGroundWithinThirtyDegrees) {
  struct Case { const char* name; double rise_per_px; bool gap; bool clamped; };
  const Case cases[] = {
      {"flat", 0.0, false, false},
      {"gentle slope down to the right", 0.25, false, false},
      {"gentle slope down to the left", -0.25, false, false},
      {"steep slope is clamped", 2.0, false, true},
      {"gap beside the mobile", 0.0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // The slope is built in whole cells of 2 px. With 0.25 the tops are 404 at x 318 and 394 at x
    // 282, so the tilt is atan2(10, 36), about 15.5 degrees.
    auto top = [&](int64_t x) { return 400.0 + std::floor((x - 300) * c.rise_per_px / 2.0) * 2.0; };
    for (int64_t x = 0; x < 1280; x += 2) {
      if (!(c.gap && x >= 312 && x < 330)) paint(static_cast<double>(x), x + 2.0, top(x));
    }
    place(0, 300);
    // The ground is probed 18 px to each side, hence the 36. The gap covers x 318, so one probe
    // finds no ground and the mobile stays upright.
    double want = c.gap ? 0.0 : std::atan2(top(318) - top(282), 36.0);
    // A slope of 2 would give about 63 degrees, which is held at 30.
    if (c.clamped) want = std::numbers::pi / 6.0;
    EXPECT_NEAR(match.body_rotation(0), want, 1e-9);
    match.stamp_tilt();
    EXPECT_DOUBLE_EQ(player().tilt, match.body_rotation(0));
  }
}

// Ground that falls away beside the mobile: up to 60 px below its feet still tilts it (clamped
// here), more than 60 px leaves it upright.
TEST_F(MatchGround, AStepOfMoreThanSixtyPixelsBesideTheMobileLeavesItUpright) {
  struct Case { const char* name; double drop; bool right_side; double want; };
  const Case cases[] = {
      {"60 px down on the right", 60, true, std::numbers::pi / 6.0},
      {"62 px down on the right", 62, true, 0.0},
      {"60 px down on the left", 60, false, -std::numbers::pi / 6.0},
      {"62 px down on the left", 62, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flat(400);
    if (c.right_side) {
      // The lower ground starts at 310 and so lies under the right probe at 318 but not under the
      // mobile. A drop of 60 px would tilt it by about 59 degrees, so the clamp shows; at 62 px
      // the probe counts as having no ground.
      paint(310, 1280, 400 + c.drop);
    } else {
      paint(0, 290, 400 + c.drop);
    }
    place(0, 300);
    EXPECT_NEAR(match.body_rotation(0), c.want, 1e-9);
  }
}

TEST_F(MatchGround, RuradaTiltsByItsOwnRule) {
  flat(500);
  player().vehicle = 6;
  place(0, 300);
  int64_t degrees = classic_ballistics::angle_entry(28, 0);
  // Table angles run around the full circle, so a value near the top is brought to its negative
  // twin: 350 becomes -10. The sign is then turned, because screen rotation counts the other way.
  if (degrees > 270) degrees -= 360;
  EXPECT_NEAR(match.body_rotation(0), -static_cast<double>(degrees) * std::numbers::pi / 180.0, 1e-9);
}

// ---- Falls ----

TEST_F(MatchGround, FallStepsAndWindDrift) {
  // drift_fall moves a mobile sideways only, by the wind over each step of the fall, and leaves y
  // to its caller. At wind 45 a step drifts 1 px, so a fall of 20 px in seven steps drifts 7 px.
  // Rurada moves in whole pixels and gets 5 where the others get about 4.04.
  struct Case { const char* name; int64_t vehicle; engine::Vec2 wind; double want_dx; };
  const Case cases[] = {
      {"no wind", 2, {0.0f, 0.0f}, 0.0},
      {"one px per step counts seven steps for 20 px", 2, {45.0f, 0.0f}, 7.0},
      {"wind 26 drifts 26/45 px per step", 2, {26.0f, 0.0f}, 7.0 * 26.0 / 45.0},
      {"Rurada drifts whole pixels with a remainder", 6, {26.0f, 0.0f}, 5.0},
      {"wind to the left", 2, {-45.0f, 0.0f}, -7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flat(520);
    player().vehicle = c.vehicle;
    // The feet are put exactly 20 px above the ground, the same distance that is passed as the
    // fall below. The vehicle must be set first, since the stance depends on it.
    player().pos = engine::Vec2(600.0f, 520.0f - 20.0f - static_cast<float>(match.stance_of(0)));
    const float y = player().pos.y;
    match.wind = c.wind;
    match.drift_fall(0, 20.0);
    EXPECT_NEAR(player().pos.x, 600.0 + c.want_dx, 1e-4);
    EXPECT_FLOAT_EQ(player().pos.y, y);
  }
}

// A wind of 45 px drifts one pixel per fall step, so the drift counts the steps: 3 px seven
// times, 4 px seven times, 5 px six times, then 6 px; the last step takes what remains.
TEST_F(MatchGround, FallStepsGrowAsTheFallSpeedsUp) {
  struct Case { double drop; double want_steps; };
  // The values sit on both sides of each change of speed. Seven steps of 3 px cover 21, seven of 4
  // reach 49 and six of 5 reach 79, so 50 needs a 15th step. 85 is 79 + 6 in 21 steps, and 86
  // needs one more for the last pixel.
  const Case cases[] = {{1, 1}, {3, 1}, {20, 7}, {21, 7}, {22, 8}, {49, 14}, {50, 15}, {79, 20}, {85, 21}, {86, 22}};
  flat(700);
  match.wind = engine::Vec2(45.0f, 0.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drop);
    player().pos = engine::Vec2(600.0f, 500.0f);
    match.drift_fall(0, c.drop);
    EXPECT_FLOAT_EQ(player().pos.x, static_cast<float>(600.0 + c.want_steps));
    EXPECT_FLOAT_EQ(player().pos.y, 500.0f);
  }
}

TEST_F(MatchGround, SettlingMovesOnlyAMobileThatIsNotOnItsGround) {
  struct Case { const char* name; double feet_above_ground; double want_dx; };
  const Case cases[] = {
      {"standing on the ground stays put in the wind", 0.0, 0.0},
      {"feet sunk into the ground are lifted onto it", -6.0, 0.0},
      {"a mobile in the air drifts as it lands", 20.0, 7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flat(520);
    // The other mobile is stood on ground too, because settling treats both and would drop it out
    // of the world.
    place(1, 900);
    const float stance = static_cast<float>(match.stance_of(0));
    player().pos = engine::Vec2(600.0f, 520.0f - stance - static_cast<float>(c.feet_above_ground));
    // A wind of 45 would show any fall step as a whole pixel of drift, so an unchanged x proves
    // that the mobile was not treated as falling.
    match.wind = engine::Vec2(45.0f, 0.0f);
    match.settle_actors();
    EXPECT_FLOAT_EQ(player().pos.x, static_cast<float>(600.0 + c.want_dx));
    EXPECT_FLOAT_EQ(player().pos.y, 520.0f - stance);
    EXPECT_EQ(player().hp, player().max_hp);
  }
}

TEST_F(MatchGround, DriftStopsAtWallsAndTheWorldMargin) {
  flat(520);
  // The wall's top at 300 is above the mobile at 400, so it stands beside the wall. At wind 90
  // each step drifts 2 px, and 60 px of fall would carry it 34 px if nothing were in the way.
  paint(604, 700, 300);
  player().pos = engine::Vec2(600.0f, 400.0f);
  match.wind = engine::Vec2(90.0f, 0.0f);
  match.drift_fall(0, 60.0);
  EXPECT_LT(player().pos.x, 604.0f);
  EXPECT_GE(player().pos.x, 602.0f);

  player().pos = engine::Vec2(30.0f, 400.0f);
  // This wind drifts 20 px a step, so the first step alone would reach x 10. The mobile must be
  // held at the margin of 24.
  match.wind = engine::Vec2(-900.0f, 0.0f);
  match.drift_fall(0, 60.0);
  EXPECT_FLOAT_EQ(player().pos.x, 24.0f);
}

TEST_F(MatchGround, SettlingLandsAFallingMobileOnTheGroundBelow) {
  flat(520);
  place(1, 900);
  player().pos = engine::Vec2(600.0f, 300.0f);
  match.settle_actors();
  EXPECT_FLOAT_EQ(player().pos.y, 520.0f - static_cast<float>(match.stance_of(0)));
  // The "fall" event belongs to leaving the world. Landing on ground, however far below, gives no
  // event and costs no hit points.
  EXPECT_EQ(count_of(match.events, "fall"), 0);
  EXPECT_EQ(player().hp, player().max_hp);
}

TEST_F(MatchGround, AVoidFallInSoloEndsWithOneFallAndOneFinished) {
  paint(800, 1280, 500);
  place(1, 900);
  place(0, 600);  // nothing under it
  // There is no floor to place the mobile on, so its height is set by hand, inside the world.
  player().pos.y = 400.0f;
  match.events.clear();
  // Many steps are run after the fall to show that it is reported once and not again on each
  // settling.
  run_frames(match, 1.0);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"fall", "finished"}));
  EXPECT_EQ(player().hp, 0);
  EXPECT_GT(player().pos.y, match.terrain->world_size().y);
  EXPECT_EQ(match.winner, Match::CPU);
}

// The same ground loss in jewel mode only knocks the mobile out, and its turn passes in the same
// frame; settling then leaves it alone until it returns.
TEST_F(MatchGround, AVoidFallInJewelModeKnocksOutOnceAndIsNotSettledAgain) {
  // Starting again builds new ground, so the mask has to be emptied and painted once more
  // afterwards.
  match.start(2, 1, 11, "", "original", nullptr, {}, {}, {}, Match::PLAYER, -1, {}, "jewel");
  clear();
  paint(800, 1280, 500);
  place(1, 900);
  player().pos = engine::Vec2(600.0f, 400.0f);
  match.events.clear();
  // One step has to do it all: the mobile is knocked out, its turn passes and the computer's
  // begins. Otherwise the turn would stay with a mobile that cannot act.
  match.tick(Match::STEP);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"jewel_waiting", "pass", "turn"}));
  EXPECT_EQ(match.active, Match::CPU);
  EXPECT_TRUE(player().jewel_waiting);
  EXPECT_EQ(player().hp, player().max_hp);
  EXPECT_GT(player().pos.y, match.terrain->world_size().y);
  // Held in the air over ground: a settling that did not skip it would land it there.
  const engine::Vec2 held(850.0f, 300.0f);
  player().pos = held;
  // Wind is added so that either part of a settling, the landing or the drift, would change the
  // position and be noticed.
  match.wind = engine::Vec2(90.0f, 0.0f);
  match.settle_actors();
  EXPECT_EQ(player().pos, held);
  EXPECT_NE(match.phase, Match::PHASE_FINISHED);
}

// ---- A whole headless match ----

std::vector<MatchEvent> play_by_the_timer(std::string_view map, int64_t seed, int turns) {
  Match match;
  match.start(4, 1, seed, map, "original", nullptr, {}, {}, {}, Match::RANDOM_OPENING);
  std::vector<MatchEvent> log;
  while (match.phase != Match::PHASE_FINISHED && match.total_turns <= turns) {
    // The player walks before the tick and the computer does nothing, so turns end by the timer or
    // by a fall. Walking keeps movement and ground probes in the replay.
    if (match.active == Match::PLAYER) match.move_actor(-1, FRAME);
    match.tick(FRAME);
    log.insert(log.end(), match.events.begin(), match.events.end());
    // The events have been copied to the log, and leaving them would log them again on the next
    // frame.
    match.events.clear();
  }
  if (match.phase != Match::PHASE_FINISHED) {
    // A shot would do this: the computer loses its last hit points during the flight.
    match.actors[Match::CPU].hp = 0;
    // Three frames in one call make a full step of 0.05 s, enough for the match to run its end
    // test once.
    match.tick(FRAME * 3);
    log.insert(log.end(), match.events.begin(), match.events.end());
  }
  return log;
}

TEST(MatchHeadless, PlaysToTheEndAndReplaysExactly) {
  for (const std::string map : {"", "davidi_town_a"}) {
    SCOPED_TRACE(map);
    const auto first = play_by_the_timer(map, 777, 12);
    const auto second = play_by_the_timer(map, 777, 12);
    // Both runs use the same seed and inputs, so any difference means that something outside the
    // seeded generator took part in the match.
    EXPECT_EQ(first, second);
    EXPECT_EQ(count_of(first, "finished"), 1);
    EXPECT_GE(count_of(first, "turn"), 3);
    EXPECT_EQ(first.back().type, "finished");
  }
}

// The one-time set-up runs once per process, so the broken package is tried in a fresh child
// process that has never loaded the tables.
TEST(MatchStartDeathTest, RefusesToStartOnABrokenPhysicsTable) {
  // In this style the child process runs the test binary anew instead of continuing a copy of this
  // one, so tables loaded by earlier tests are not there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 7 only when start answered false and left no mobiles behind, so a match
  // that starts after all, with exit code 0, fails the test. The temporary folder is removed
  // before the exit because std::exit does not unwind the block.
  EXPECT_EXIT(
      {
        const auto package = unique_temp_dir("skv-broken-tables");
        std::filesystem::create_directories(package / "quorvelle/physics");
        engine::files::write_atomic(package / classic_ballistics::SINE_FILE, std::string(1439, '\0'));
        ::setenv(engine::files::PACKAGE_DIR_ENV, package.c_str(), 1);
        Match match;
        const bool started = match.start(2, 1, 3, "");
        std::filesystem::remove_all(package);
        std::exit(!started && match.actors.empty() ? 7 : 0);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace

}  // namespace match_test
