/*
 * Checks the native combat rules one layer at a time: falloff, the damage chain, hit boxes, tilt
 * offsets, the stepped walk that finds contacts, crater rows and catalog parsing. Actors and pixel
 * worlds are built by hand, so most expected values can be worked out on paper and show where a
 * result is truncated. Box edges and tilt offsets are read back from the catalog, so those tests
 * follow its data. A contact walk reports its hit as a return value, but it also writes events
 * into the Match it is given and gathers force on the shell, which the blast parameters pick up
 * later.
 */
#include "mobiles/razaz_combat.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/vec2i.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/weather_column.hpp"

namespace {

using engine::Vec2i;
using namespace vehicle_ids;

// The round 1000 health lets a loss be read directly as damage. The tilt is in radians, and a
// positive one means the right side is down.
ActorState standing(int64_t vehicle, engine::Vec2 pos, double tilt = 0.0) {
  ActorState actor;
  actor.vehicle = vehicle;
  actor.pos = pos;
  actor.hp = 1000;
  actor.max_hp = 1000;
  actor.tilt = tilt;
  return actor;
}

// An empty world of the given pixel size whose one-pixel mask is solid where `solid` says.
template <typename Solid>
Terrain pixel_world(int64_t width, int64_t height, Solid solid) {
  // The coarse cells stay all air and only the one-pixel mask is filled, so a ground hit in these
  // worlds has to come from the native mask. Pass even sizes: WIDTH and HEIGHT are halved, and an
  // odd width would no longer match the row length of native_cells.
  Terrain terrain;
  terrain.WIDTH = width / 2;
  terrain.HEIGHT = height / 2;
  terrain.cells.assign(static_cast<size_t>(terrain.WIDTH * terrain.HEIGHT), 0);
  terrain.native_cells.assign(static_cast<size_t>(width * height), 0);
  for (int64_t y = 0; y < height; ++y) {
    for (int64_t x = 0; x < width; ++x) terrain.native_cells[static_cast<size_t>(y * width + x)] = solid(x, y) ? 1 : 0;
  }
  // The cells were written directly, so the terrain has to be told that its masks changed before
  // anything queries it.
  terrain.masks_changed();
  return terrain;
}

// Flattens the spark events of a walk back into points. Each sample takes four values in the list,
// of which the first two are x and y; the i + 3 bound drops an incomplete group at the end instead
// of reading past it.
std::vector<Vec2i> spark_points(const std::vector<MatchEvent>& events) {
  std::vector<Vec2i> points;
  for (const MatchEvent& event : events) {
    if (event.type != "roza_spark_samples") continue;
    const engine::Value samples = engine::Value(event.keys)["samples"];
    for (size_t i = 0; i + 3 < samples.as_list().size(); i += 4) {
      points.emplace_back(static_cast<int32_t>(samples.as_list()[i].as_int()),
                          static_cast<int32_t>(samples.as_list()[i + 1].as_int()));
    }
  }
  return points;
}

class RazazCombat : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to read the
  // catalog after a failed setup.
  void SetUp() override { ASSERT_TRUE(Match::static_setup()); }
};

// The cases agree with a reach of 42 pixels for dimension 64 and a result in thousandths: at
// distance 41, (42 - 41) * 1000 / 42 = 23.8 gives 23. The aspect stretches x alone, so at 150 an x
// distance of 30 counts as 20 and gives 22 * 1000 / 42 = 523, while a y distance of 42 still gives
// 0.
TEST_F(RazazCombat, FalloffFollowsTheStretchedCircle) {
  struct Case {
    Vec2i delta;
    int64_t aspect;
    int64_t want;
  };
  const Case cases[] = {
      {{0, 0}, 100, 1000}, {{0, 21}, 100, 500}, {{42, 0}, 100, 0},  {{41, 0}, 100, 23},
      {{30, 0}, 150, 523}, {{-30, 0}, 150, 523}, {{20, 0}, 100, 523}, {{0, -42}, 150, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(razaz_combat::falloff(c.delta, 64, c.aspect), c.want) << c.delta.x << "," << c.delta.y << " @" << c.aspect;
  }
  EXPECT_EQ(razaz_combat::falloff({0, 0}, -40, 100), 0) << "a circle of radius 0 or less reaches nothing";
}

// Each factor is applied to the already truncated result of the one before, so changing the order
// or multiplying everything first can shift the final number by a point.
TEST_F(RazazCombat, DamageChainTruncatesEveryStep) {
  ActorState target = standing(ZAR, {300.0f, 200.0f});
  target.attributes[player_attributes::DEFENSE] = 10;
  // The figures below start from a vulnerability of 100, which the defence of 10 lowers to 92. If
  // the catalog row changes, this stops the test before it reports misleading damage values.
  ASSERT_EQ(razaz_combat::body(target).vulnerability, 100);
  const Vec2i centre = razaz_combat::center(target);
  NativeData shot;
  shot.power = 300;
  shot.dimension = 64;
  shot.aspect = 100;
  shot.flags = 0;
  shot.percent = 130;
  // A bonus counts for half a percent per unit, so 20 adds ten percent: 195 * 110 / 100 = 214.5,
  // cut to 214.
  shot.weather_bonus = 20;
  // factor 500 -> 150 -> 195 -> 214 -> vulnerability 92 -> 196
  EXPECT_EQ(razaz_combat::amount(target, {centre.x, centre.y - 21}, shot), 196);

  shot.flags = 3;  // Zar's body carries defence bit 8: -4 for bit 2, +4 for bit 1
  EXPECT_EQ(razaz_combat::amount(target, {centre.x, centre.y - 21}, shot), 196);
  // With bit 1 alone the vulnerability rises from 92 to 96, and 214 * 96 / 100 = 205.4 gives 205.
  shot.flags = 1;
  EXPECT_EQ(razaz_combat::amount(target, {centre.x, centre.y - 21}, shot), 205);
  // Two entries hold 10, but the result grows by ten percent once: 205 * 110 / 100 = 225.5, cut to
  // 225. The plain flags, still 1, must not select a resistance entry as well.
  target.native_resistance = {10, 0, 0, 10};
  shot.resistance_flags = 8;
  EXPECT_EQ(razaz_combat::amount(target, {centre.x, centre.y - 21}, shot), 225) << "only the resistance bits scale";
}

TEST_F(RazazCombat, DeadOrInvulnerableActorsAreNeitherHitNorHurt) {
  std::vector<ActorState> actors = {standing(ZAR, {300.0f, 200.0f}), standing(ZAR, {600.0f, 200.0f})};
  actors[1].invulnerable = true;
  const Vec2i centre = razaz_combat::center(actors[0]);
  EXPECT_TRUE(razaz_combat::hit_actor(centre, actors[0]));
  EXPECT_FALSE(razaz_combat::hit_actor(razaz_combat::center(actors[1]), actors[1]));
  NativeData shot{300, 64, 100, 0, 0, 100, std::nullopt};
  std::vector<MatchEvent> events;
  // The blast sits on the first actor's centre, where the falloff is the full 1000, so the whole
  // power of 300 arrives. The second actor is 300 pixels away as well as invulnerable, and adds
  // nothing to the returned total.
  EXPECT_EQ(razaz_combat::apply(actors, events, centre, shot), 300);
  EXPECT_EQ(actors[0].hp, 700);
  actors[0].hp = 0;
  EXPECT_FALSE(razaz_combat::hit_actor(centre, actors[0]));
  EXPECT_EQ(razaz_combat::apply(actors, events, centre, shot), 0);
  // The one event comes from the first blast; the blast on the dead actor must not record another.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(RazazCombat, HitBoxBoundsAreIncluded) {
  const ActorState actor = standing(ZAR, {300.0f, 200.0f});
  const NativeBodyDefinition& row = razaz_combat::body(actor);
  const Vec2i a = razaz_combat::origin(actor);
  // The half width is an integer division and is used on both sides, so the box spans 2 * h + 1
  // columns. Both edge columns and both edge rows count as hits, and one pixel further out misses.
  const auto h = static_cast<int32_t>(row.width / 2);
  const auto top = static_cast<int32_t>(a.y - row.height - row.bottom);
  const auto low = static_cast<int32_t>(a.y - row.bottom);
  EXPECT_TRUE(razaz_combat::hit_actor({a.x - h, top}, actor));
  EXPECT_TRUE(razaz_combat::hit_actor({a.x + h, low}, actor));
  EXPECT_FALSE(razaz_combat::hit_actor({a.x + h + 1, low}, actor));
  EXPECT_FALSE(razaz_combat::hit_actor({a.x, low + 1}, actor));
  EXPECT_FALSE(razaz_combat::hit_actor({a.x, top - 1}, actor));
}

// The table is indexed by the tilt in degrees with its sign flipped, and the two sides change step
// at different angles: 6 is already in step 1, while -6 is still in step 0 and -14 is in step 1.
// Negative angles negate the x entry but not y. Zar and Gelo read the small x column; Roza reads
// the large one and gets no y offset.
TEST_F(RazazCombat, TiltStepsDifferBySide) {
  const NativeTiltTable& tilt = razaz_combat::catalog().tilt;
  const double six = 6.0 * std::numbers::pi / 180.0;
  const ActorState right_down = standing(ZAR, {300.0f, 200.0f}, six);   // a = -6: step 0, negated
  const ActorState left_down = standing(ZAR, {300.0f, 200.0f}, -six);   // a = 6: step 1
  const ActorState small = standing(GELO, {300.0f, 200.0f}, -six);
  const ActorState steep = standing(GELO, {300.0f, 200.0f}, 14.0 * std::numbers::pi / 180.0);
  EXPECT_EQ(razaz_combat::tilt_offset(right_down), Vec2i(static_cast<int32_t>(-tilt.x_small[0]),
                                                         static_cast<int32_t>(tilt.y[0])));
  EXPECT_EQ(razaz_combat::tilt_offset(left_down), Vec2i(static_cast<int32_t>(tilt.x_small[1]),
                                                        static_cast<int32_t>(tilt.y[1])));
  EXPECT_EQ(razaz_combat::tilt_offset(small).x, tilt.x_small[1]);
  EXPECT_EQ(razaz_combat::tilt_offset(steep), Vec2i(static_cast<int32_t>(-tilt.x_small[1]),
                                                    static_cast<int32_t>(tilt.y[1])))
      << "a = -14 begins step 1";
  const ActorState large = standing(ROZA, {300.0f, 200.0f}, -six);
  EXPECT_EQ(razaz_combat::tilt_offset(large), Vec2i(static_cast<int32_t>(tilt.x_large[1]), 0));
  // A zero entry would equal its own negation, and the sign checks above would then pass for
  // either side.
  ASSERT_NE(tilt.x_small[1], 0) << "the packaged table must tell the steps apart";
}

TEST_F(RazazCombat, OriginTurnsWithTheTilt) {
  // The fractions are cut, not rounded: 200.7 + 25 = 225.7 gives 225, where rounding would give
  // 226.
  const ActorState flat = standing(ZAR, {300.5f, 200.7f});
  EXPECT_EQ(razaz_combat::origin(flat), Vec2i(300, 225));
  const ActorState tilted = standing(ZAR, {300.0f, 200.0f}, 0.5);
  // (0, 25) turned by 0.5 rad: (-25 sin 0.5, 25 cos 0.5) = (-11.98, 21.94), truncated.
  EXPECT_EQ(razaz_combat::origin(tilted), Vec2i(288, 221));
}

TEST_F(RazazCombat, ContactWalkSamplesAheadAndRefinesTheLastBlock) {
  Match model;
  ShellState roza;
  roza.vehicle = ROZA;
  const std::vector<ActorState> nobody;
  const Terrain air = pixel_world(200, 200, [](int64_t, int64_t) { return false; });
  EXPECT_FALSE(razaz_combat::projectile_contact({100, 100}, {110, 103}, air, nobody, &roza, &model));
  // The slope of 3 in 10 over a stride of 8 is 2.4, cut to 2 per stride, so y goes 102, 104, 106.
  // The major axis goes on to 116 because 108 has not yet reached the end at 110.
  EXPECT_EQ(spark_points(model.events), (std::vector<Vec2i>{{100, 102}, {108, 104}, {116, 106}}));
  ASSERT_EQ(model.events.size(), 1u);
  EXPECT_EQ(engine::Value(model.events[0].keys)["tick"].as_int(), model.spark_tick);

  struct Case {
    const char* name;
    Vec2i extra;
    Vec2i want;
  };
  // The wall is first seen at the coarse sample (108, 104), and the pixels of that last block are
  // then tried one by one. A solid pixel on this finer path moves the hit back to it; otherwise
  // the coarse sample stands. The finer path passes (103, 103) and not (103, 102).
  const Case cases[] = {
      {"nothing refined is solid", {0, 0}, {108, 104}},
      {"the refined minor runs one further", {103, 103}, {103, 103}},
      {"a pixel off the refined path", {103, 102}, {108, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Terrain wall = pixel_world(200, 200, [&](int64_t x, int64_t y) {
      return x >= 108 || (x == c.extra.x && y == c.extra.y);
    });
    const auto hit = razaz_combat::projectile_contact({100, 100}, {110, 103}, wall, nobody, nullptr, nullptr);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->position, engine::Vec2(static_cast<float>(c.want.x), static_cast<float>(c.want.y)));
    EXPECT_EQ(hit->actor, -1);
    EXPECT_EQ(hit->fraction, 0.0);
  }
}

TEST_F(RazazCombat, ContactWalkMeetsBodiesUnlessTheShellSkipsThem) {
  const std::vector<ActorState> actors = {standing(ZAR, {150.0f, 100.0f})};
  const Terrain air = pixel_world(300, 300, [](int64_t, int64_t) { return false; });
  const Vec2i centre = razaz_combat::center(actors[0]);
  const auto hit = razaz_combat::projectile_contact({100, centre.y}, {200, centre.y}, air, actors, nullptr, nullptr);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->actor, 0);
  // Samples are 8 pixels apart and may first land several columns inside the box, so this position
  // depends on the refinement.
  EXPECT_EQ(hit->position.x, static_cast<float>(centre.x - razaz_combat::body(actors[0]).width / 2))
      << "refined to the box's first column";
  ShellState passing;
  passing.skip_actors = true;
  EXPECT_FALSE(razaz_combat::projectile_contact({100, centre.y}, {200, centre.y}, air, actors, &passing, nullptr));
  EXPECT_TRUE(razaz_combat::projectile_contact({centre.x, centre.y}, {centre.x, centre.y}, air, actors, nullptr, nullptr))
      << "a walk between equal points tests the start";
}

// A walk's points run up to a stride past its end and its minor axis a stride ahead, so it
// meets a mobile that only those points reach; it meets it exactly when one of its points does.
TEST_F(RazazCombat, ContactWalkMeetsABodyOnlyItsPointsPastTheEndReach) {
  const std::vector<ActorState> actors = {standing(ZAR, {150.0f, 100.0f})};
  const Terrain air = pixel_world(300, 300, [](int64_t, int64_t) { return false; });
  const Vec2i centre = razaz_combat::center(actors[0]);
  const auto left = static_cast<int32_t>(centre.x - razaz_combat::body(actors[0]).width / 2);
  struct Case {
    const char* name;
    Vec2i start, end;
  };
  const Case cases[] = {
      {"ends a pixel short of the box", {left - 40, centre.y}, {left - 1, centre.y}},
      {"ends a stride short of the box", {left - 40, centre.y}, {left - 8, centre.y}},
      {"falls onto the box from above", {centre.x, centre.y - 60}, {centre.x, centre.y - 40}},
      {"runs along and sinks into it a stride ahead", {left - 60, centre.y - 20}, {left - 4, centre.y - 1}},
      {"far away", {20, 20}, {60, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool reached = false;
    // The expected answer is rebuilt from the public walk points, so the stride here has to be the
    // one that projectile_contact uses when it is given no shell.
    for (const Vec2i point : razaz_combat::walk_points(c.start, c.end, razaz_combat::DEFAULT_STRIDE)) {
      reached = reached || razaz_combat::hit_actor(point, actors[0]);
    }
    const auto hit = razaz_combat::projectile_contact(c.start, c.end, air, actors, nullptr, nullptr);
    EXPECT_EQ(hit.has_value(), reached);
    // Without a hit this passes trivially; with one it demands actor 0 and rules out a ground
    // contact, which reports -1.
    EXPECT_EQ(hit ? hit->actor : 0, 0);
  }
}

TEST_F(RazazCombat, OrvathBeamGoesOnPastTheTargetUntilItHitsOrLeaves) {
  const Terrain floor = pixel_world(400, 400, [](int64_t, int64_t y) { return y >= 300; });
  const std::vector<ActorState> nobody;
  // The beam starts above the top of the world and its target lies 200 pixels above the floor, so
  // reaching y = 300 needs both a start outside the map and a walk beyond the end point.
  const auto hit = razaz_combat::orvath_contact({200, -100}, {200, 100}, floor, nobody, nullptr);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position.y, 300.0f);
  EXPECT_FALSE(razaz_combat::orvath_contact({200, 100}, {380, 100}, floor, nobody, nullptr)) << "leaves at the side";
}

TEST_F(RazazCombat, CraterRowsOfSmallCircles) {
  using Rows = std::vector<CraterSpan>;
  for (const int64_t dimension : {0, 1}) {
    // Dimensions 0 and 1 still cut two rows, above and below the centre but not the centre row
    // itself. At aspect 250 the half width of 1 becomes 2.5, cut to 2.
    EXPECT_EQ(razaz_combat::crater_spans({50, 60}, dimension, 100), (Rows{{59, 49, 51}, {61, 49, 51}}));
    EXPECT_EQ(razaz_combat::crater_spans({50, 60}, dimension, 250), (Rows{{59, 48, 52}, {61, 48, 52}}));
  }
  EXPECT_TRUE(razaz_combat::crater_spans({50, 60}, -3, 100).empty());
  const Rows ten = razaz_combat::crater_spans({50, 60}, 10, 100);
  // A row may be listed more than once, so the largest half width is taken. A result of 0 also
  // stands for a row that is not listed, which is how dy = 6 is shown to be uncut.
  auto widest = [&](int64_t dy) {
    int64_t half = 0;
    for (const CraterSpan& row : ten) {
      if (row.y == 60 + dy) half = std::max(half, row.x_to - 50);
    }
    return half;
  };
  EXPECT_EQ(widest(5), 2);
  EXPECT_EQ(widest(-5), 2);
  // The rows are wider than an exact circle of radius 5, whose half width at dy = 2 would be 4.58;
  // here they still reach the full 5.
  for (const int64_t dy : {-2, -1, 0, 1, 2}) EXPECT_EQ(widest(dy), 5) << dy;
  EXPECT_EQ(widest(6), 0);
  EXPECT_EQ(ten.front(), (CraterSpan{60, 45, 55}));
}

TEST_F(RazazCombat, BodiesAgreeWithTheMobileCatalog) {
  // The crystal rules' body types, which the native bodies carry as their flags.
  const int64_t types[] = {5, 8, 8, 8, 2, 2, 8, 4, 4, 5, 2, 2, 2, 3, 8, 8};
  for (int64_t id = 1; id <= 16; ++id) {
    SCOPED_TRACE(id);
    const auto& bodies = razaz_combat::catalog().bodies;
    ASSERT_TRUE(bodies.contains(id));
    const NativeBodyDefinition& row = bodies.at(id);
    const MobileDefinition& mobile = mobiles::definition(id);
    EXPECT_EQ(row.width, static_cast<int64_t>(mobile.box.x));
    EXPECT_EQ(row.height, static_cast<int64_t>(mobile.box.y));
    EXPECT_EQ(row.origin_y, static_cast<int64_t>(mobile.stance));
    const double lower_edge = static_cast<double>(mobile.box_offset.y) + static_cast<double>(mobile.box.y) / 2.0;
    // The cut is towards zero, so a lower edge half a pixel below the stance gives 0 and not -1.
    EXPECT_EQ(row.bottom, static_cast<int64_t>(std::trunc(mobile.stance - lower_edge)));
    EXPECT_EQ(row.flags, types[id - 1]);
  }
}

// A Razaz shell walking through a force column for three ticks: once per walk, however many of
// its points lie inside, and its blast then takes the bonus.
TEST_F(RazazCombat, WalksThroughAForceColumnRaiseTheBlast) {
  Match model;
  model.weather.columns = {WeatherColumn{0, "force", 140, 120, 120.0 / 128.0, ""},
                           WeatherColumn{1, "force", 150, 120, 120.0 / 128.0, ""}};
  const Terrain air = pixel_world(400, 400, [](int64_t, int64_t) { return false; });
  const std::vector<ActorState> nobody;
  const ActorState razaz = standing(RAZAZ, {20.0f, 100.0f});
  ShellState shell;
  shell.vehicle = RAZAZ;
  razaz_combat::prepare(shell, razaz);
  std::vector<int64_t> forces;
  for (int tick = 0; tick < 3; ++tick) {
    // Each walk is 30 pixels long and starts 10 further right, so consecutive walks overlap. The
    // first contact sets the force to 20 and each later walk adds 8, even though two columns lie
    // on the path.
    razaz_combat::projectile_contact({120 + tick * 10, 100}, {150 + tick * 10, 100}, air, nobody, &shell, &model);
    forces.push_back(shell.native_force);
  }
  EXPECT_EQ(forces, (std::vector<int64_t>{20, 28, 36}));
  size_t hits = 0;
  for (const MatchEvent& event : model.events) hits += event.type == "weather_hit" ? 1 : 0;
  // The force grows on all three walks, but the hit is announced once.
  EXPECT_EQ(hits, 1u);
  EXPECT_TRUE(std::none_of(model.events.begin(), model.events.end(),
                           [](const MatchEvent& e) { return e.type == "roza_spark_samples"; }))
      << "only Roza's walks leave spark samples";

  NativeData data = razaz_combat::t1_parameters(shell, razaz);
  EXPECT_EQ(data.weather_bonus, 36);
  const ActorState target = standing(ZAR, {300.0f, 100.0f});
  NativeData calm = data;
  calm.weather_bonus = 0;
  const Vec2i centre = razaz_combat::center(target);
  // Both blasts get the same power and flags, so the bonus is their one difference. At the centre
  // 1000 arrives in full, and 36 units at half a percent each add 18 percent: 1180.
  calm.power = data.power = 1000;
  calm.flags = data.flags = 0;
  EXPECT_EQ(razaz_combat::amount(target, centre, calm), 1000);
  EXPECT_EQ(razaz_combat::amount(target, centre, data), 1180);
}


TEST_F(RazazCombat, AVehicleWithoutARowUsesRowSixteen) {
  ActorState unknown;
  unknown.vehicle = 99;
  ActorState razaz;
  razaz.vehicle = 16;
  EXPECT_EQ(razaz_combat::body(unknown), razaz_combat::body(razaz));
  unknown.vehicle = -1;
  EXPECT_EQ(razaz_combat::body(unknown), razaz_combat::body(razaz));
}

// Only the row with a numeric key survives, and the incomplete rows under the other keys do not
// make parsing fail. Truncation is towards zero, so -1.5 becomes -1 where a floor would give -2.
TEST_F(RazazCombat, CatalogKeysOtherThanIdsAreIgnoredAndFractionsTruncated) {
  std::string problem;
  const auto parsed = razaz_combat::parse_catalog(R"({"bodies": {
      "16": {"origin_y": 25.9, "flags": 8, "width": 40, "height": 34, "bottom": -1.5, "vulnerability": 100},
      "x": {"flags": 1}, "": {}},
      "tilt": {"x_large": [0, 1, 2, 3, 4, 5, 6], "x_small": [0, 1, 2, 3, 4, 5, 6], "y": [0, 1, 2, 3, 4, 5]},
      "t1": {"power": 152, "dimension": 64, "aspect": 120.5, "flags": 1}})",
                                                  problem);
  ASSERT_TRUE(parsed.has_value()) << problem;
  EXPECT_EQ(parsed->bodies.size(), 1u);
  EXPECT_EQ(parsed->bodies.at(16), (NativeBodyDefinition{25, 8, 40, 34, -1, 100}));
  EXPECT_EQ(parsed->t1.aspect, 120);
}

TEST_F(RazazCombat, WalkPointsRunAStrideAhead) {
  EXPECT_EQ(razaz_combat::walk_points({100, 100}, {110, 103}, 8),
            (std::vector<Vec2i>{{100, 102}, {108, 104}, {116, 106}}));
  // Along y, and backward: the minor axis is x.
  EXPECT_EQ(razaz_combat::walk_points({0, 20}, {0, 4}, 8), (std::vector<Vec2i>{{0, 20}, {0, 12}, {0, 4}}));
  EXPECT_EQ(razaz_combat::walk_points({5, 5}, {5, 5}, 8), (std::vector<Vec2i>{{5, 5}}));
  // A stride of 0 walks pixel by pixel, giving x = 0 to 4, instead of looping without advancing.
  EXPECT_EQ(razaz_combat::walk_points({0, 0}, {4, 0}, 0).size(), 5u);
}

}  // namespace
