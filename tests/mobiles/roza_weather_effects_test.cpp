/*
 * Checks what weather does at a shell's impact and how Orvath is placed and moved over the turns.
 * The first tests call the placement, turn update and parameter functions directly or through a
 * whole match. The later ones use a fixture with flat ground and read the outcome from the match's
 * event list, where order matters as much as content. Two paths are covered: natively attached
 * shells, which get their strike or ray from their own rule, and ordinary shells, whose orvath and
 * electric marks are acted on by the match's impact actions.
 */
#include "mobiles/roza_weather_effects.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace roza_weather_effects_test {
namespace {

std::vector<std::string> types_of(const std::vector<MatchEvent>& events) {
  std::vector<std::string> types;
  for (const auto& event : events) types.push_back(event.type);
  return types;
}

// Returns null when no event has the type. The pointer leads into the vector itself, so it must be
// used before the events are cleared or grow.
const MatchEvent* first_of(const std::vector<MatchEvent>& events, std::string_view type) {
  for (const auto& event : events) {
    if (event.type == type) return &event;
  }
  return nullptr;
}

// The player owns the shell so that tests can check the owner carried into the events.
ShellState shell_of(int64_t vehicle, int64_t weapon = 0) {
  ShellState shell;
  shell.vehicle = vehicle;
  shell.weapon = weapon;
  shell.owner = Match::PLAYER;
  return shell;
}

// A match on procedural ground made flat from pixel row `top` down, in both masks, with the
// player at x 300 and the computer at x 1000. The weather in force is set by each test.
class WeatherAtImpact : public ::testing::Test {
 protected:
  static constexpr int64_t TOP = 500;

  void SetUp() override { start(3); }

  // Builds the match anew, so a test can call it again for another vehicle. That also puts the
  // weather back to wind, so a test must choose its own weather after this call. Events are
  // cleared last, which leaves just those the test causes.
  void start(int64_t vehicle) {
    match.start(vehicle, 1, 3, "");
    Terrain& t = *match.terrain;
    for (int64_t cy = 0; cy < t.HEIGHT; ++cy) {
      // One cell covers 2 by 2 pixels, so pixel row 500 is cell row 250.
      for (int64_t cx = 0; cx < t.WIDTH; ++cx) t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = cy * 2 >= TOP;
    }
    // The native mask has one entry per pixel. It must describe the same ground as the coarse
    // cells, or the two would disagree about where a shell lands.
    for (int64_t py = 0; py < 2 * t.HEIGHT; ++py) {
      for (int64_t px = 0; px < 2 * t.WIDTH; ++px) {
        t.native_cells[static_cast<size_t>(py * 2 * t.WIDTH + px)] = py >= TOP;
      }
    }
    t.masks_changed();
    // The highest ground row is stored apart from the masks and is set here to match the new
    // surface.
    t.first_solid_y = static_cast<double>(TOP);
    place(Match::PLAYER, 300.0f);
    place(Match::CPU, 1000.0f);
    in_force("wind");
    match.events.clear();
  }

  void place(int64_t index, float x) {
    // Actors stand by their stance, so the position lies that far above the ground row.
    match.actors[static_cast<size_t>(index)].pos = {x, static_cast<float>(TOP - match.stance_of(index))};
  }

  // Replaces the whole queue, so the given kind is the sole entry and therefore the one in force.
  void in_force(const std::string& kind) { match.weather.queue = {ForecastEntry{kind, ""}}; }

  Match match;
};

}  // namespace

TEST(RozaWeatherEffects, OrvathStartsWithin500PxOfTheMiddle) {
  // The start is half the width, minus 500, plus a draw from the seed. Seed 0 draws 233: 640 - 500
  // + 233 = 373, and 900 - 500 + 233 = 633. Setting bit 32 of the seed changes nothing.
  EXPECT_EQ(roza_weather_effects::native_orvath_position(0, 1280), (engine::Vec2{373.0f, 500.0f}));
  EXPECT_EQ(roza_weather_effects::native_orvath_position(0, 1800), (engine::Vec2{633.0f, 500.0f}));
  EXPECT_EQ(roza_weather_effects::native_orvath_position(uint64_t{1} << 32, 1800), (engine::Vec2{633.0f, 500.0f}));
  for (uint64_t seed = 0; seed < 3000; seed += 7) {
    const engine::Vec2 at = roza_weather_effects::native_orvath_position(seed, 1600);
    // For a width of 1600 the middle is 800, so the range is 300 up to but not including 1300.
    EXPECT_GE(at.x, 300.0f);
    EXPECT_LT(at.x, 1300.0f);
  }
}

TEST(RozaWeatherEffects, TheMatchPlacesOrvathAtStart) {
  Match match;
  match.start(3, 1, 0, "davidi_town_a");
  const Orvath& orvath = match.weather.orvath;
  // The same place as seed 0 gives for a width of 1800 in the test above.
  EXPECT_EQ(orvath.pos, (engine::Vec2{633.0f, 500.0f}));
  EXPECT_TRUE(orvath.native);
  EXPECT_TRUE(orvath.present);
  EXPECT_EQ(orvath.level, 1);
  EXPECT_EQ(orvath.xp, 0);
  EXPECT_EQ(orvath.native_angle, 270);
  EXPECT_EQ(orvath.display_pos, orvath.pos);
  EXPECT_EQ(orvath.previous_display_pos, orvath.pos);
  EXPECT_EQ(orvath.transition_turn, 1);  // the first turn's update
}

// Seed 0 with every weather: the seventh period (turns 15 and 16) is the first Orvath period.
TEST(RozaWeatherEffects, OrvathComesDown40PxAtEachOrvathPeriod) {
  Match match;
  match.start(3, 1, 0, "", "all");
  std::vector<float> heights;
  std::vector<bool> active;
  std::vector<int64_t> turns;
  while (match.total_turns < 33) {
    // The values are read before the turn passes, so each one belongs to the turn number stored
    // beside it.
    heights.push_back(match.weather.orvath.pos.y);
    active.push_back(match.weather.orvath.active);
    turns.push_back(match.total_turns);
    match.pass_turn();
  }
  for (size_t i = 0; i < turns.size(); ++i) {
    SCOPED_TRACE(turns[i]);
    const int64_t turn = turns[i];
    const bool orvath_period = turn == 15 || turn == 16 || turn == 31 || turn == 32;
    EXPECT_EQ(active[i], orvath_period);
    // The descent is kept between periods: 500 before turn 15, 540 from there through turn 30,
    // then 580.
    const float want = turn < 15 ? 500.0f : turn < 31 ? 540.0f : 580.0f;
    EXPECT_EQ(heights[i], want);
  }
}

TEST(RozaWeatherEffects, TheTurnUpdateRunsOncePerTurnCount) {
  Match match;
  match.start(3, 1, 0, "");
  Orvath& orvath = match.weather.orvath;
  match.weather.queue = {ForecastEntry{"orvath", ""}};
  orvath.xp = 210;
  roza_weather_effects::transition(match, 3);
  EXPECT_TRUE(orvath.active);
  EXPECT_EQ(orvath.state, "active");
  EXPECT_EQ(orvath.pos.y, 540.0f);
  EXPECT_EQ(orvath.level, 2);
  orvath.xp = 700;
  // A second call with the same turn count is ignored altogether. Even the level stays at 2,
  // although 700 experience is enough for level 3 once turn 4 comes.
  roza_weather_effects::transition(match, 3);
  EXPECT_EQ(orvath.pos.y, 540.0f);
  EXPECT_EQ(orvath.level, 2);
  // Within a period only the level follows the experience.
  roza_weather_effects::transition(match, 4);
  EXPECT_EQ(orvath.pos.y, 540.0f);
  EXPECT_EQ(orvath.level, 3);
  // Never below y 1000.
  orvath.pos.y = 990.0f;
  // Periods last two turns, so turn 5 opens a new one and Orvath comes down again: 990 + 40 =
  // 1030, held at 1000.
  roza_weather_effects::transition(match, 5);
  EXPECT_EQ(orvath.pos.y, 1000.0f);
}

TEST(RozaWeatherEffects, DivisorsAndLightningParameters) {
  struct Case {
    int64_t vehicle, weapon, divisor;
  };
  // The divisor depends on both vehicle and weapon. Vehicle 2 has its own row of 4, 6 and 8, and
  // vehicle 6 has 4 for weapon 1; the other pairs here give 2 for weapon 1 and 1 otherwise.
  const Case cases[] = {{2, 0, 4}, {2, 1, 6}, {2, 2, 8}, {1, 0, 1}, {1, 1, 2}, {1, 2, 1},
                        {6, 1, 4}, {6, 0, 1}, {4, 0, 1}, {4, 1, 2}, {3, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vehicle << "/" << c.weapon);
    EXPECT_EQ(roza_weather_effects::shell_divisor(shell_of(c.vehicle, c.weapon)), c.divisor);
  }
  ActorState plain;
  const NativeData none = roza_weather_effects::parameters(ShellState{}, plain);
  // Without attributes the halved bases show directly: 230 / 2 = 115 and 54 / 2 = 27.
  EXPECT_EQ(none, (NativeData{115, 27, 134, 1, 0, 100, std::nullopt}));
  ActorState trained;
  trained.attributes = {10, 0, 0, 0, 0, 0, 11, 0};
  const NativeData strong = roza_weather_effects::parameters(ShellState{}, trained);
  EXPECT_EQ(strong.power, 130);     // quot(230 + 30, 2)
  // 59 is odd, so halving it drops the remainder.
  EXPECT_EQ(strong.dimension, 29);  // quot(54 + 5, 2)
  trained.turn_item = "power_up";
  // The turn item raises the percentage from 100 to 130 and is read from the actor at the time of
  // the call.
  EXPECT_EQ(roza_weather_effects::parameters(ShellState{}, trained).percent, 130);
}

TEST_F(WeatherAtImpact, AnElectricNativeShellCallsGroundLightning) {
  ShellState shell = shell_of(1);
  shell.electric = true;
  // The fraction of the impact's x is dropped, so the ray falls at 700 and ends on the ground at
  // 500, below the impact at 480.
  roza_weather_effects::impact(match, shell, {700.7f, 480.0f});
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"mobile_rorurizuz", "explosion"}));
  const MatchEvent& ray = match.events[0];
  EXPECT_EQ(ray["position"].as_vec2(), (engine::Vec2{700.0f, static_cast<float>(TOP)}));
  EXPECT_EQ(ray["direction"].as_int(), 0);
  EXPECT_EQ(ray["ttl"].as_real(), 0.5);
  EXPECT_TRUE(ray["contact"].as_bool());
  EXPECT_TRUE(ray["native_attached"].as_bool());
  EXPECT_EQ(ray["source"].as_string(), "weather");
  const MatchEvent& blast = match.events[1];
  EXPECT_EQ(blast["position"].as_vec2(), (engine::Vec2{700.0f, static_cast<float>(TOP)}));
  // Half the dimension of 27 that an actor without attributes gets.
  EXPECT_EQ(blast["radius"].as_real(), 13.5);
  // The blast is reported as vehicle 8, weapon 0, although the shell came from vehicle 1; the
  // owner is still the shooter.
  EXPECT_EQ(blast["vehicle"].as_int(), 8);
  EXPECT_EQ(blast["weapon"].as_int(), 0);
  EXPECT_EQ(blast["owner"].as_int(), Match::PLAYER);
  EXPECT_TRUE(blast["native_attached"].as_bool());
  EXPECT_EQ(blast["source"].as_string(), "weather");
  // The alive marks are taken during the impact and are still set when it returns.
  ASSERT_TRUE(match.actors[0].rorurizuz_alive.has_value());
  EXPECT_TRUE(*match.actors[0].rorurizuz_alive);
}

TEST_F(WeatherAtImpact, GroundLightningOverTheVoidBlastsNothing) {
  Terrain& t = *match.terrain;
  // Opens a shaft one pixel wide through the native mask. The ray then meets no ground, ends at
  // the bottom of the world and reports no contact.
  for (int64_t py = 0; py < 2 * t.HEIGHT; ++py) t.native_cells[static_cast<size_t>(py * 2 * t.WIDTH + 40)] = 0;
  t.masks_changed();
  ShellState shell = shell_of(6, 1);
  shell.electric = true;
  roza_weather_effects::impact(match, shell, {40.0f, 480.0f});
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"mobile_rorurizuz"}));
  EXPECT_FALSE(match.events[0]["contact"].as_bool());
  EXPECT_EQ(match.events[0]["position"].as_vec2(), (engine::Vec2{40.0f, t.world_size().y}));
}

TEST_F(WeatherAtImpact, OrvathStrikesNativelyAttachedShellsWithTheirOwnSource) {
  struct Case {
    const char* name;
    ShellState shell;
    const char* source;  // "" when nothing strikes
  };
  ShellState beacon = shell_of(1);
  beacon.beacon = true;
  const Case cases[] = {
      {"Roza", shell_of(1, 1), "roza_weather"},
      {"Vevavuv", shell_of(2, 2), "vevavuv_weather"},
      {"Vadir's shot 1", shell_of(4, 0), "vadir_weather"},
      {"Rurada", shell_of(6, 0), "rurada_weather"},
      {"Vadir's shot 2", shell_of(4, 1), ""},
      {"Zar", shell_of(3, 0), ""},
      {"a Roza beacon", beacon, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one match, so a strike left from the case before would be found again
    // without this.
    match.events.clear();
    in_force("orvath");
    roza_weather_effects::impact(match, c.shell, {700.0f, 480.0f});
    const MatchEvent* strike = first_of(match.events, "orvath");
    ASSERT_EQ(strike != nullptr, std::string(c.source) != "");
    if (strike) {
      EXPECT_EQ((*strike)["source"].as_string(), c.source);
      EXPECT_EQ((*strike)["owner"].as_int(), Match::PLAYER);
      // The strike keeps the shell's own weapon number, unlike the lightning's blast.
      EXPECT_EQ((*strike)["weapon"].as_int(), c.shell.weapon);
    }
  }
}

// A natively attached shell takes its strike once, from its own rule; its orvath mark does
// not bring a second one through the impact actions.
TEST_F(WeatherAtImpact, ARozaShellIsStruckOnceWithItsOwnSource) {
  start(1);
  // Must follow the restart, which puts wind in force.
  in_force("orvath");
  ShellState shell = match.projectile_parameters(Match::PLAYER, 30.0, 50.0, 0).front();
  shell.orvath = true;
  match.explode({700.0f, 498.0f}, -1, &shell);
  std::vector<std::string> sources;
  for (const auto& event : match.events) {
    if (event.type == "orvath") sources.push_back(event["source"].as_string());
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"roza_weather"}));
}

TEST_F(WeatherAtImpact, AnOrdinaryShellTakesOrvathThenLightning) {
  // The shell comes from the match's own shot parameters and the marks are set by hand. Wind is in
  // force, so both effects come from the marks alone.
  ShellState shell = match.projectile_parameters(Match::PLAYER, 30.0, 50.0, 0).front();
  shell.orvath = true;
  shell.electric = true;
  match.explode({700.0f, 498.0f}, -1, &shell);
  std::vector<std::string> order;
  for (const auto& event : match.events) {
    // Other events may lie between these, so the order is compared on the three types that matter.
    // The bolt here is a plain rorurizuz event, not the mobile_rorurizuz ray of attached shells.
    if (event.type == "explosion" || event.type == "orvath" || event.type == "rorurizuz") order.push_back(event.type);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"explosion", "orvath", "rorurizuz"}));
  EXPECT_EQ((*first_of(match.events, "orvath"))["source"].as_string(), "weather");
}

TEST_F(WeatherAtImpact, ClassicLightningShocksMobilesNearTheBolt) {
  place(Match::CPU, 720.0f);
  // Shield and health are added up because the shock may be taken from the shield first.
  auto health = [this](size_t i) { return match.actors[i].hp + match.actors[i].shield; };
  const int64_t player_health = health(0);
  const int64_t cpu_health = health(1);
  match.rorurizuz_strike({700.0f, 520.0f});
  const MatchEvent* bolt = first_of(match.events, "rorurizuz");
  ASSERT_NE(bolt, nullptr);
  // The bolt starts 2 px above the highest ground, at 498. The computer, 20 px from it, loses 30;
  // the player, 400 px away, loses nothing.
  EXPECT_EQ((*bolt)["top"].as_vec2(), (engine::Vec2{700.0f, static_cast<float>(TOP - 2)}));
  // The bolt stops at the ground, above the impact inside it.
  EXPECT_LE((*bolt)["position"].as_vec2().y, static_cast<float>(TOP + 2));
  EXPECT_GT((*bolt)["removed"].as_int(), 0);
  EXPECT_EQ(health(1), cpu_health - 30);
  EXPECT_EQ(health(0), player_health);
  const MatchEvent* shock = first_of(match.events, "shield_damage");  // the computer's Roza has a shield
  ASSERT_NE(shock, nullptr);
  EXPECT_EQ((*shock)["kind"].as_string(), "shock");
}

TEST_F(WeatherAtImpact, ClassicLightningAboveTheHighestGroundStrikesTheImpact) {
  match.rorurizuz_strike({700.0f, 497.0f});
  const MatchEvent* bolt = first_of(match.events, "rorurizuz");
  ASSERT_NE(bolt, nullptr);
  // The impact at 497 is already above the usual top of 498. The bolt therefore ends at the
  // impact, and its top is not placed higher.
  EXPECT_EQ((*bolt)["position"].as_vec2(), (engine::Vec2{700.0f, 497.0f}));
  EXPECT_GE((*bolt)["top"].as_vec2().y, 497.0f);
}

TEST_F(WeatherAtImpact, ShellsLaunchedWhileOrvathIsActiveCarryItsMark) {
  match.weather.orvath.active = true;
  ASSERT_TRUE(match.fire(45.0, 50.0, 0));
  ASSERT_FALSE(match.projectiles.empty());
  // A shell of the shot that is not yet launched has no mark at this point.
  for (const ShellState& shell : match.projectiles) EXPECT_EQ(shell.orvath, shell.launched);
  match.weather.orvath.active = false;
  start(3);
  ASSERT_TRUE(match.fire(45.0, 50.0, 0));
  for (const ShellState& shell : match.projectiles) EXPECT_FALSE(shell.orvath);
}

// The impact actions strike with Orvath, then lightning, then collect the shot's gold, so the
// lightning's damage counts for the shooter.
TEST_F(WeatherAtImpact, TheLightningsDamageCountsInTheShotsGold) {
  place(Match::CPU, 720.0f);
  ASSERT_TRUE(match.fire(45.0, 50.0, 0));
  // Firing opens the shot's gold record, and the damage is counted there, so the test needs a real
  // shot first.
  ASSERT_TRUE(match.shot_gold.has_value());
  const int64_t before = match.shot_gold->enemy_damage;
  // This is a copy, so the marks set below do not touch the shell in flight.
  ShellState shell = match.projectiles.front();
  shell.orvath = true;
  shell.electric = true;
  match.events.clear();
  match.explode_actions({700.0f, 520.0f}, &shell, 0);
  EXPECT_EQ(types_of(match.events).front(), "orvath");
  // The rise is exactly the 30 of the lightning's shock; the Orvath strike before it adds nothing
  // here.
  EXPECT_EQ(match.shot_gold->enemy_damage, before + 30);
}

}  // namespace roza_weather_effects_test
