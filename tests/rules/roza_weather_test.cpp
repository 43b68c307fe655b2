/*
 * Pins the seeded weather: for seed 0 it expects exact random sequences, calendar, wind and
 * columns, so a change in the number or order of draws shows up here. setup turns a preset of
 * weights into a calendar of eight periods and a forecast queue; advance_turn, called with turn
 * indexes rising from 0, then moves through the periods at two turns each. Other tests overwrite
 * the calendar, the queue or the wind fields by hand to reach one rule without playing up to it.
 */
#include "rules/roza_weather.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"

namespace roza_weather_test {
namespace {

// Only seven of the ten weights count, which leaves one of the eight periods over; it goes to
// force.
const std::vector<int64_t> TEN_ONES(10, 1);
const engine::Vec2 WORLD_1280{1280.0f, 800.0f};

// The numbers pinned for seed 0 belong to these defaults, so another preset or world here would
// ask for new expected values below.
RozaWeather set_up(const std::vector<int64_t>& preset = TEN_ONES, uint64_t seed = 0,
                   engine::Vec2 world = WORLD_1280) {
  RozaWeather weather;
  weather.setup(preset, world, seed);
  return weather;
}

std::vector<std::string> types_of(const std::vector<ForecastEntry>& queue) {
  std::vector<std::string> types;
  for (const auto& entry : queue) types.push_back(entry.type);
  return types;
}

std::vector<std::string> calendar_names(const RozaWeather& weather) {
  std::vector<std::string> names;
  // The calendar stores a period as an index into NATIVE_TYPES, unlike the queue, whose entries
  // carry the name itself.
  for (const int64_t kind : weather.calendar) names.emplace_back(Weather::NATIVE_TYPES[static_cast<size_t>(kind)]);
  return names;
}

// A weather whose eight periods are all of one kind, at the state right after setup.
RozaWeather all_periods(int64_t kind) {
  RozaWeather weather = set_up();
  // Only the calendar is replaced: the queue keeps the names that setup put there, so tests built
  // on this helper read the wind fields and not the forecast.
  weather.calendar.assign(8, kind);
  return weather;
}

}  // namespace

// Each generator steps its own state, lcg the native_seed and crt_rand the crt_seed, so drawing
// from one does not shift the other.
TEST(RozaWeather, GeneratorsGiveTheSeedZeroSequences) {
  RozaWeather weather;
  weather.native_seed = 0;
  weather.crt_seed = 0;
  // A braced list evaluates its entries from left to right, so the four draws land in the vector
  // in the order they were made.
  const std::vector<int64_t> lcg = {weather.lcg(), weather.lcg(), weather.lcg(), weather.lcg()};
  EXPECT_EQ(lcg, (std::vector<int64_t>{92312341, 302261847, 2429139366, 2419487143}));
  std::vector<int64_t> crt;
  for (int i = 0; i < 6; ++i) crt.push_back(weather.crt_rand());
  EXPECT_EQ(crt, (std::vector<int64_t>{38, 7719, 21238, 2437, 8855, 11797}));
}

// Only the low 32 bits of the seed count, and the states never leave 32 bits.
TEST(RozaWeather, GeneratorStatesStayWithin32Bits) {
  RozaWeather high;
  high.setup(TEN_ONES, WORLD_1280, (uint64_t{7} << 32) | 5u);
  const RozaWeather low = set_up(TEN_ONES, 5);
  EXPECT_EQ(high, low);
  RozaWeather weather;
  // Both states start at the largest 32-bit value, so a step that failed to cut its result to 32
  // bits would show from the first draws on.
  weather.native_seed = RozaWeather::MASK32;
  weather.crt_seed = RozaWeather::MASK32;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(weather.lcg(), static_cast<int64_t>(RozaWeather::MASK32));
    EXPECT_LE(weather.native_seed, RozaWeather::MASK32);
    EXPECT_LT(weather.crt_rand(), 32768);
    EXPECT_LE(weather.crt_seed, RozaWeather::MASK32);
  }
}

TEST(RozaWeather, SeedZeroSetupGivesTheCalendarWindAndTable) {
  const RozaWeather weather = set_up();
  // All seven kinds appear once and force twice, as TEN_ONES asks; the seed decides the order.
  EXPECT_EQ(calendar_names(weather), (std::vector<std::string>{"protection", "force", "wind", "ignorance",
                                                               "electricity", "force", "tornado", "orvath"}));
  EXPECT_EQ(weather.wind_force, 13);
  EXPECT_EQ(weather.wind_angle, 145);
  EXPECT_EQ(weather.next_wind_force, -8);
  EXPECT_EQ(weather.next_wind_delta, 9);
  ASSERT_EQ(weather.random_table.size(), 1024u);
  EXPECT_EQ(weather.random_table[0], 967881347);
  EXPECT_EQ(weather.random_table[1], 3814303029);
  EXPECT_EQ(weather.random_table[2], 620814615);
  EXPECT_EQ(weather.random_cursor, 0);
  // -1 differs from every turn index, so turn 0 is not mistaken for a repeated turn.
  EXPECT_EQ(weather.last_turn, -1);
  EXPECT_EQ(weather.next_id, 0);
  EXPECT_TRUE(weather.columns.empty());
  EXPECT_EQ(weather.orvath, Orvath{});
  // The forecast shows the first four periods of the calendar.
  EXPECT_EQ(types_of(weather.queue), (std::vector<std::string>{"protection", "force", "wind", "ignorance"}));

  // Exactly 1090 draws of lcg and none of crt_rand.
  RozaWeather fresh;
  // Replaying the draws from the same start and comparing the final state catches an added or
  // dropped draw even where the values checked above happen to agree.
  fresh.native_seed = 0;
  for (int i = 0; i < 1090; ++i) fresh.lcg();
  EXPECT_EQ(weather.native_seed, fresh.native_seed);
  EXPECT_EQ(weather.crt_seed, 0u);
}

TEST(RozaWeather, SeedZeroTurnsGiveTheWindAndColumns) {
  RozaWeather weather = set_up();
  EXPECT_EQ(weather.advance_turn(0).type, "protection");
  // Turn 0 opens the first period without shifting the forecast: protection is still at its front.
  EXPECT_EQ(types_of(weather.queue), (std::vector<std::string>{"protection", "force", "wind", "ignorance"}));
  EXPECT_EQ(weather.wind_force, 12);  // 13 less the oscillation's -1

  weather.advance_turn(1);
  // 38 and 7719 are the first two values of crt_rand from seed 0; they are still unused here
  // because setup draws none.
  EXPECT_EQ(weather.next_wind_force, 11);   // 38 mod 27
  EXPECT_EQ(weather.next_wind_delta, -97);  // 7719 mod 180 = 159, less 256

  EXPECT_EQ(weather.advance_turn(2).type, "force");
  ASSERT_EQ(weather.columns.size(), 1u);
  // The scale is the width over 128. 110 / 128 = 0.859375 is exact in binary, so the whole column
  // can be compared for equality.
  EXPECT_EQ(weather.columns[0], (WeatherColumn{0, "force", 1232, 110, 110.0 / 128.0, ""}));
  EXPECT_EQ(weather.random_cursor, 6);  // the cursor moves at both period starts so far

  weather.advance_turn(3);
  EXPECT_EQ(weather.advance_turn(4).type, "wind");
  // The force column is gone once the wind period begins at turn 4.
  EXPECT_TRUE(weather.columns.empty());
  EXPECT_EQ(weather.wind_force, 17);
  EXPECT_EQ(weather.wind_angle, 242);

  for (int64_t turn = 5; turn <= 7; ++turn) weather.advance_turn(turn);
  EXPECT_EQ(weather.advance_turn(8).type, "electricity");
  ASSERT_EQ(weather.columns.size(), 1u);
  EXPECT_EQ(weather.columns[0].type, "electricity");
  EXPECT_EQ(weather.columns[0].x, 1049);
  EXPECT_EQ(weather.columns[0].native_width, 107);
  // Ids go on counting after a column is removed: the force column had 0, so this one gets 1
  // although it stands alone.
  EXPECT_EQ(weather.columns[0].id, 1);
}

// A second call with the same index returns the front of the queue and leaves the whole state
// equal, random states included, so a repeated call spends no draws. Turns 0 to 8 try this at
// period starts (0, 2, 4, 6, 8) and at the turns between them.
TEST(RozaWeather, TheSameTurnIndexTwiceChangesNothing) {
  RozaWeather weather = set_up();
  for (int64_t turn = 0; turn <= 8; ++turn) {
    SCOPED_TRACE(turn);
    weather.advance_turn(turn);
    const RozaWeather before = weather;
    EXPECT_EQ(weather.advance_turn(turn), before.queue.front());
    EXPECT_EQ(weather, before);
  }
}

TEST(RozaWeather, ACopyEvolvesLikeItsSource) {
  RozaWeather source = set_up(TEN_ONES, 4242, {1800.0f, 1800.0f});
  source.spawn_ranges["tornado"] = {{300, 400}, {900, 1000}};
  for (int64_t turn = 0; turn < 5; ++turn) source.advance_turn(turn);
  RozaWeather copy = source.copy();
  // Eight periods of two turns are used up after turn 15, so turns 5 to 36 also compare what the
  // two do beyond the end of the first calendar, and beyond a second stretch of that length.
  for (int64_t turn = 5; turn < 37; ++turn) {
    SCOPED_TRACE(turn);
    EXPECT_EQ(copy.advance_turn(turn), source.advance_turn(turn));
    EXPECT_EQ(copy, source);
  }
  // Nothing is shared: spending the copy leaves the source alone.
  const RozaWeather kept = source;
  // These three calls change columns, a generator state and the ranges, so a container shared with
  // the source would show in the comparison.
  copy.add_column("force", 10.0, 0.5);
  copy.lcg();
  copy.spawn_ranges.clear();
  EXPECT_EQ(source, kept);
}

TEST(RozaWeather, CalendarFollowsTheWeights) {
  struct Case {
    const char* name;
    std::vector<int64_t> preset;
    std::vector<int64_t> counts;  // periods per native kind
  };
  // The expected counts add up to eight in each row. With ten weights, entry 7 feeds kind 4 while
  // entries 4, 8 and 9 are ignored; with seven, entry i feeds kind i. Periods that no weight
  // claims go to force: {0, 3} claims three and leaves five, hence {5, 3, 0, ...}.
  const Case cases[] = {
      {"ten ones: two force, one of every other kind", TEN_ONES, {2, 1, 1, 1, 1, 1, 1}},
      {"procedural: one wind, seven force", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 1, 0, 0, 0}},
      {"weakness, mirror and random are ignored", {0, 0, 0, 0, 5, 0, 0, 1, 5, 5}, {7, 0, 0, 0, 1, 0, 0}},
      {"seven weights in native order", {0, 0, 0, 0, 3, 0, 1}, {4, 0, 0, 0, 3, 0, 1}},
      {"more than eight are cut in native order", {0, 6, 6, 0, 0, 0, 0}, {0, 6, 2, 0, 0, 0, 0}},
      {"negative weights count 0", {-3, -1, 2, 0, 0, 0, 0}, {6, 0, 2, 0, 0, 0, 0}},
      {"a short preset counts the missing kinds 0", {0, 3}, {5, 3, 0, 0, 0, 0, 0}},
      {"all zeros: eight force periods", std::vector<int64_t>(10, 0), {8, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RozaWeather weather = set_up(c.preset, 99);
    ASSERT_EQ(weather.calendar.size(), 8u);
    std::vector<int64_t> counts(7, 0);
    // Only the number of periods per kind is compared, because their order depends on the seed.
    for (const int64_t kind : weather.calendar) counts[static_cast<size_t>(kind)] += 1;
    EXPECT_EQ(counts, c.counts);
  }
}

TEST(RozaWeather, ColumnsMergeOnlyWithTheirOwnKindNearby) {
  RozaWeather weather = set_up();
  const auto first = weather.add_column("force", 500.9, 100.0 / 128.0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->x, 500);  // truncated
  EXPECT_EQ(first->native_width, 100);
  // Span 475..525 (quarter 25); a new column of quarter 16 reaches it from 546 (546 - 16 - 5 = 525
  // is not inside, 545 reaches 524).
  const auto apart = weather.add_column("force", 546.0, 64.0 / 128.0);
  EXPECT_EQ(weather.columns.size(), 2u);
  // Takes the second column back and restores next_id, so the next call meets only the first
  // column. Without this the merge would leave two columns, and the id checks below would be off
  // by one.
  weather.columns.pop_back();
  weather.next_id = 1;
  ASSERT_TRUE(apart.has_value());
  const auto merged = weather.add_column("force", 545.0, 64.0 / 128.0);
  ASSERT_EQ(weather.columns.size(), 1u);
  // A merge keeps the id of the standing column and spends none, so next_id is still 1 and the
  // tornado added below receives it.
  EXPECT_EQ(merged->id, 0);
  EXPECT_EQ(merged->x, 522);             // quot(500 + 545, 2)
  EXPECT_EQ(merged->native_width, 150);  // quot(max(100, 64) x 15, 10)
  EXPECT_DOUBLE_EQ(merged->scale, 150.0 / 128.0);
  EXPECT_EQ(weather.next_id, 1);

  const auto other_kind = weather.add_column("tornado", 522.0, 1.0);
  ASSERT_TRUE(other_kind.has_value());
  EXPECT_EQ(other_kind->id, 1);
  EXPECT_EQ(weather.columns.size(), 2u);

  const RozaWeather before = weather;
  // Kinds that have no columns give an empty result and change nothing, next_id included.
  EXPECT_FALSE(weather.add_column("wind", 300.0, 1.0).has_value());
  EXPECT_FALSE(weather.add_column("protection", 300.0, 1.0).has_value());
  EXPECT_EQ(weather, before);
}

TEST(RozaWeather, SpawnRangesPlaceTheColumnOfTheDrawnSlot) {
  // Seed 0's first force period draws slot 2 (cursor 3).
  struct Case {
    const char* name;
    std::vector<engine::Vec2i> ranges;
    int64_t lo, hi;
  };
  // Only the entry at index 2 matters. With two entries there is none, so the column may stand
  // anywhere in the world's width; {800, 700} is an empty span and gives exactly 800, which the
  // half-open bounds 800 and 801 express.
  const Case cases[] = {
      {"no range for slot 2: the whole width", {{100, 200}, {300, 400}}, 0, 1280},
      {"slot 2's range", {{100, 200}, {300, 400}, {600, 700}}, 600, 700},
      {"hi below lo: at lo", {{0, 1}, {0, 1}, {800, 700}}, 800, 801},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RozaWeather weather;
    weather.spawn_ranges["force"] = c.ranges;
    weather.setup(TEN_ONES, WORLD_1280, 0);
    // The first force period of this calendar begins at turn 2, so the turns are played in order
    // up to there.
    weather.advance_turn(0);
    weather.advance_turn(1);
    weather.advance_turn(2);
    ASSERT_EQ(weather.columns.size(), 1u);
    EXPECT_GE(weather.columns[0].x, c.lo);
    EXPECT_LT(weather.columns[0].x, c.hi);
  }
}

TEST(RozaWeather, WindHeadingMayReachExactly360AndStayThere) {
  RozaWeather weather = all_periods(3);
  // The delta is added when a wind period begins: 300 + 60 = 360 is kept and not folded to 0. Turn
  // 1, the second turn of that period, leaves the heading alone.
  weather.wind_angle = 300;
  weather.next_wind_delta = 60;
  weather.next_wind_force = 5;
  weather.advance_turn(0);
  EXPECT_EQ(weather.wind_angle, 360);
  weather.advance_turn(1);
  EXPECT_EQ(weather.wind_angle, 360);
  // Past 360 and below 0 the heading wraps.
  weather.next_wind_delta = 10;
  // The delta is written only now because a new one has been drawn by the end of turn 1; written
  // earlier it would be lost.
  weather.advance_turn(2);
  EXPECT_EQ(weather.wind_angle, 370 - 360);
}

TEST(RozaWeather, WindStrengthStaysWithinItsRange) {
  RozaWeather weather = all_periods(3);
  weather.next_wind_force = -8;
  weather.advance_turn(0);
  EXPECT_EQ(weather.wind_force, 0);  // -8 raised by the clamp
  for (int64_t turn = 1; turn < 200; ++turn) {
    weather.advance_turn(turn);
    EXPECT_GE(weather.wind_force, 0);
    // 26 is the largest remainder of the draw modulo 27.
    EXPECT_LE(weather.wind_force, 26);
    // A heading turn of 0..127 or -128..-77, never 128..179.
    const int64_t delta = weather.next_wind_delta;
    // A draw of 0..179 is read as a signed byte: up to 127 it stays, and from 128 on 256 is taken
    // off, so 128 becomes -128 and 179 becomes -77.
    EXPECT_TRUE((delta >= 0 && delta <= 127) || (delta >= -128 && delta <= -77)) << delta;
  }
}

TEST(RozaWeather, WindVectorPointsAlongTheHeading) {
  Weather weather;
  weather.wind_force = 10;
  weather.wind_angle = 90;
  const engine::Vec2 up = weather.wind_vector();
  // The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance. Since y
  // grows downward, the heading up has a negative y.
  EXPECT_NEAR(up.x, 0.0f, 1e-5f);
  EXPECT_EQ(up.y, -10.0f);
  weather.wind_angle = 180;
  EXPECT_EQ(weather.wind_vector().x, -10.0f);
  weather.wind_angle = 0;
  weather.wind_force = 0;
  EXPECT_EQ(weather.wind_vector(), engine::Vec2{});
}

TEST(RozaWeather, ColumnSpans) {
  Weather weather;
  weather.world = {1000.0f, 600.0f};
  const WeatherColumn column{0, "force", 500, 110, 110.0 / 128.0, ""};
  // A quarter of the width, 110 / 4 = 27.5, is cut to 27; the outer half is 10 more.
  EXPECT_EQ(Weather::inner_half(column), 27.0);
  EXPECT_EQ(Weather::outer_half(column), 37.0);
  struct Case {
    const char* name;
    engine::Vec2 point;
    bool inner, outer;
  };
  // The inner span excludes its edge (500 + 27 = 527 is out) and has no limit in height. The outer
  // span includes its edge (500 - 37 = 463 is in) and is bounded in height: y = 610, 10 past the
  // world's 600, still counts, while -11 does not. That bound is why the outer check needs the
  // world set above.
  const Case cases[] = {
      {"centre, any height", {500.0f, -5000.0f}, true, false},
      {"inner edge is outside", {527.0f, 100.0f}, false, true},
      {"just inside", {526.9f, 100.0f}, true, true},
      {"outer edge is inside", {463.0f, 100.0f}, false, true},
      {"beyond the outer span", {537.5f, 100.0f}, false, false},
      {"10 px below the world", {500.0f, 610.0f}, true, true},
      {"11 px above the world", {500.0f, -11.0f}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Weather::inside_inner(column, c.point), c.inner);
    EXPECT_EQ(weather.inside_outer(column, c.point), c.outer);
  }
}

TEST(RozaWeather, MoonHealsTheLivingUnderProtectionOnly) {
  struct Case {
    const char* name;
    std::string weather;
    int64_t vehicle, hp, max_hp, gain;
  };
  // The percentage is taken of max_hp and not of hp: 8 percent of 1000 is 80 although the body has
  // 500. At 990 only the missing 10 are given.
  const Case cases[] = {
      {"a bionic body heals 8 percent", "protection", 5, 500, 1000, 80},
      {"another body heals 3 percent", "protection", 3, 500, 1000, 30},
      {"never beyond the maximum", "protection", 5, 990, 1000, 10},
      {"the dead stay dead", "protection", 5, 0, 1000, 0},
      {"no heal under another weather", "force", 5, 500, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RozaWeather weather = set_up();
    // The front of the queue is the weather in force, so one entry is enough to choose it.
    weather.queue = {ForecastEntry{c.weather, ""}};
    ActorState actor = actor_state::create(c.vehicle, {}, 1, c.max_hp, 0, {}, {});
    actor.hp = c.hp;
    // moon_heal raises hp itself and returns the amount, so both must agree.
    EXPECT_EQ(weather.moon_heal(actor), c.gain);
    EXPECT_EQ(actor.hp, c.hp + c.gain);
  }
  // Without setup there is no forecast to read, and the heal must be 0 even for a living, wounded
  // body.
  RozaWeather empty;
  ActorState actor = actor_state::create(5, {}, 1, 1000, 0, {}, {});
  actor.hp = 10;
  EXPECT_EQ(empty.moon_heal(actor), 0);
}

TEST(RozaWeather, EclipseDropsOnlyTheDualItems) {
  RozaWeather weather = set_up();
  std::vector<ActorState> actors(3);
  actors[0].turn_item = "dual";
  actors[1].turn_item = "dual_plus";
  actors[2].turn_item = "teleport";
  weather.queue = {ForecastEntry{"wind", ""}};
  // Under wind the dual item stays; the same call clears it once ignorance is at the front.
  weather.eclipse_reset(actors);
  EXPECT_EQ(actors[0].turn_item, "dual");
  weather.queue = {ForecastEntry{"ignorance", ""}};
  weather.eclipse_reset(actors);
  EXPECT_EQ(actors[0].turn_item, "");
  EXPECT_EQ(actors[1].turn_item, "");
  EXPECT_EQ(actors[2].turn_item, "teleport");
}

}  // namespace roza_weather_test
