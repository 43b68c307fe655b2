#include "mobiles/rorurizuz_combat.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2;
using engine::Vec2i;
using namespace vehicle_ids;

std::vector<std::string> types_of(const std::vector<MatchEvent>& events) {
  std::vector<std::string> types;
  for (const auto& event : events) types.push_back(event.type);
  return types;
}

std::vector<const MatchEvent*> all_of(const std::vector<MatchEvent>& events, std::string_view type) {
  std::vector<const MatchEvent*> found;
  for (const auto& event : events) {
    if (event.type == type) found.push_back(&event);
  }
  return found;
}

// Shield and health an actor lost to shocks, from the events.
int64_t shocks_to(const std::vector<MatchEvent>& events, int64_t actor) {
  int64_t total = 0;
  for (const auto& event : events) {
    const bool hit = event.type == "damage" || event.type == "shield_damage";
    if (hit && event["kind"].as_string() == "shock" && event["actor"].as_int() == actor) total += event["amount"].as_int();
  }
  return total;
}

// A match on procedural ground made flat from pixel row `TOP` down, in both masks, with no
// weather in force. The shooter and its target are chosen per test, placed by x.
class RorurizuzRays : public testing::Test {
 protected:
  static constexpr int64_t TOP = 500;

  void SetUp() override { start(RORURIZUZ, ZAR); }

  void start(int64_t vehicle, int64_t cpu_vehicle, std::string_view mode = "solo") {
    ASSERT_TRUE(match.start(vehicle, 1, 3, "", "original", nullptr, {}, {}, {}, Match::PLAYER, cpu_vehicle, {}, mode));
    Terrain& t = *match.terrain;
    fill_cells(0, 0, 2 * t.WIDTH, 2 * t.HEIGHT, false);
    fill_cells(0, TOP, 2 * t.WIDTH, 2 * t.HEIGHT, true);
    match.wind = {};
    match.weather.columns.clear();
    match.weather.queue = {ForecastEntry{"wind", ""}};
    place(Match::PLAYER, 300.0f);
    place(Match::CPU, 1000.0f);
    match.events.clear();
  }

  // Sets the pixel box x0 <= x < x1, y0 <= y < y1 (and the cells under it) to ground or air.
  void fill_cells(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool solid) {
    Terrain& t = *match.terrain;
    for (int64_t y = y0; y < y1; ++y) {
      for (int64_t x = x0; x < x1; ++x) {
        t.native_cells[static_cast<size_t>(y * 2 * t.WIDTH + x)] = solid ? 1 : 0;
        t.cells[static_cast<size_t>((y / 2) * t.WIDTH + x / 2)] = solid ? 1 : 0;
      }
    }
    t.masks_changed();
  }

  // Stands the mobile upright on the flat ground at x.
  void place(int64_t index, float x) {
    ActorState& actor = match.actors[static_cast<size_t>(index)];
    actor.pos = {x, static_cast<float>(TOP - match.stance_of(index))};
    actor.tilt = 0.0;
  }

  Vec2i feet(int64_t index) const { return razaz_combat::origin(match.actors[static_cast<size_t>(index)]); }

  // A shell of the player's weapon as the shot builder makes it.
  ShellState shell(int64_t weapon) {
    match.shot_actor = Match::PLAYER;
    match.shot_weapon = weapon;
    return match.projectile_parameters(Match::PLAYER, 45.0, 50.0, weapon)[0];
  }

  Vec2i world() const {
    const Vec2 size = match.terrain->world_size();
    return {static_cast<int32_t>(size.x), static_cast<int32_t>(size.y)};
  }

  Match match;
};

}  // namespace

TEST_F(RorurizuzRays, ShotsOneAndTwoPassThroughMobilesTheSpecialShotDoesNot) {
  struct Case { int64_t weapon; bool skips; int64_t stride; };
  const Case kCases[] = {{0, true, 3}, {1, true, 8}, {2, false, 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.weapon);
    const ShellState s = shell(c.weapon);
    EXPECT_TRUE(rorurizuz_combat::active(s));
    EXPECT_EQ(s.skip_actors, c.skips);
    EXPECT_EQ(s.native_contact_stride, c.stride);
  }
}

TEST_F(RorurizuzRays, ShotOneBlastsWhereItsRayMeetsTheGround) {
  const ShellState s = shell(0);
  const Terrain& t = *match.terrain;
  rorurizuz_combat::impact(match, s, {700.6f, 480.0f});
  ASSERT_EQ(types_of(match.events), (std::vector<std::string>{"mobile_rorurizuz", "explosion"}));
  const MatchEvent& ray = match.events[0];
  EXPECT_EQ(ray["position"].as_vec2(), (Vec2{700.0f, static_cast<float>(TOP)}));
  EXPECT_EQ(ray["direction"].as_int(), 0);
  EXPECT_EQ(ray["ttl"].as_real(), 0.5);
  EXPECT_TRUE(ray["contact"].as_bool());
  const MatchEvent& blast = match.events[1];
  EXPECT_EQ(blast["position"].as_vec2(), (Vec2{700.0f, static_cast<float>(TOP)}));
  EXPECT_EQ(blast["radius"].as_real(), static_cast<double>(s.rorurizuz_dimension) * 0.5);
  EXPECT_EQ(blast["weapon"].as_int(), 0);
  EXPECT_EQ(blast["vehicle"].as_int(), RORURIZUZ);
  EXPECT_GT(blast["removed"].as_int(), 0);
  EXPECT_DOUBLE_EQ(blast["angle"].as_real(), std::numbers::pi / 2.0);
  for (const char* key : {"collided_actor", "child", "ss_state"}) EXPECT_FALSE(blast.has(key)) << key;
  EXPECT_FALSE(t.native_solid({700, static_cast<int32_t>(TOP)}));
}

// The rays are traced from the top of the world: under an overhang a ray blasts the overhang,
// even above the impact.
TEST_F(RorurizuzRays, AnOverhangBlastsAtTheFirstSolidFromTheTop) {
  fill_cells(400, 300, 800, 311, true);
  rorurizuz_combat::impact(match, shell(1), {700.0f, 480.0f});
  ASSERT_EQ(types_of(match.events),
            (std::vector<std::string>{"mobile_rorurizuz", "explosion", "mobile_rorurizuz", "explosion"}));
  EXPECT_EQ(match.events[0]["direction"].as_int(), 1);
  EXPECT_EQ(match.events[1]["position"].as_vec2(), (Vec2{520.0f, 300.0f}));  // x = 700 - 480 + 300
  EXPECT_EQ(match.events[1]["weapon"].as_int(), 1);
  EXPECT_EQ(match.events[2]["direction"].as_int(), -1);
  EXPECT_EQ(match.events[3]["position"].as_vec2(), (Vec2{680.0f, static_cast<float>(TOP)}));
  match.events.clear();
  rorurizuz_combat::impact(match, shell(0), {600.0f, 480.0f});
  EXPECT_EQ(match.events[1]["position"].as_vec2(), (Vec2{600.0f, 300.0f}));
}

// Over a void column the ray finds no ground: it blasts nothing, but shocks climb its path
// from the bottom of the world. A body of defence type 8 takes 8 percent more: 40 + 3.
TEST_F(RorurizuzRays, ARayWithoutGroundStillShocks) {
  fill_cells(700, 0, 701, 2 * match.terrain->HEIGHT, false);
  place(Match::CPU, 712.0f);
  rorurizuz_combat::impact(match, shell(0), {700.0f, 480.0f});
  ASSERT_EQ(types_of(match.events), (std::vector<std::string>{"mobile_rorurizuz"}));
  EXPECT_FALSE(match.events[0]["contact"].as_bool());
  EXPECT_EQ(match.events[0]["position"].as_vec2(), (Vec2{700.0f, match.terrain->world_size().y}));
  const auto& pending = match.actors[Match::CPU].rorurizuz_pending;
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->primary, 20);
  EXPECT_EQ(pending->secondary, 20);
  EXPECT_EQ(pending->radius, 25);
  EXPECT_EQ(pending->projectile.weapon, 0);
  EXPECT_FALSE(match.actors[Match::PLAYER].rorurizuz_pending.has_value());
  const int64_t before = match.actors[Match::CPU].hp + match.actors[Match::CPU].shield;
  rorurizuz_combat::resolve(match);
  EXPECT_EQ(shocks_to(match.events, Match::CPU), 43);
  EXPECT_EQ(match.actors[Match::CPU].hp + match.actors[Match::CPU].shield, before - 43);
  for (const ActorState& actor : match.actors) {
    EXPECT_FALSE(actor.rorurizuz_pending.has_value());
    EXPECT_FALSE(actor.rorurizuz_alive.has_value());
  }
}

TEST_F(RorurizuzRays, ShockPathClimbsFromTheRaysEnd) {
  struct Case { const char* name; Vec2i feet, end; int64_t direction, radius, flags; bool hit; };
  const Case kCases[] = {
      {"on_the_path", {710, 500}, {700, 500}, 0, 25, 4, true},
      {"at_the_radius", {725, 500}, {700, 500}, 0, 25, 4, false},
      {"type_8_from_1.2_the_radius", {729, 500}, {700, 500}, 0, 25, 8, true},
      {"type_8_beyond", {730, 500}, {700, 500}, 0, 25, 8, false},
      {"up_the_ray", {700, 400}, {700, 500}, 0, 25, 0, true},
      {"not_below_its_end", {700, 540}, {700, 500}, 0, 25, 0, false},
      {"diagonal_steps_seven_tenths", {734, 466}, {700, 500}, 1, 25, 0, true},
      {"diagonal_passes_by", {700, 440}, {700, 500}, 1, 25, 0, false},
      {"no_radius_no_shock", {700, 500}, {700, 500}, 0, 0, 8, false},
      {"end_below_the_world_starts_at_its_bottom", {700, 790}, {700, 10000}, 0, 25, 0, true},
      {"diagonal_leaves_the_world_sideways", {5, 500}, {5, 500}, -1, 25, 0, true},
      {"and_stops_there", {-29, 466}, {5, 500}, -1, 25, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rorurizuz_combat::shock_hit(c.feet, c.end, c.direction, c.radius, c.flags, world()), c.hit);
  }
}

// A shocked mobile passes a chain shock (no primary) to mobiles near it, unless it is a large
// body (bit 1); large bodies and bodies of defence type 2 receive none.
TEST_F(RorurizuzRays, ShocksSpreadByBodyType) {
  struct Case { const char* name; int64_t source, target; int64_t source_takes, target_takes; };
  const Case kCases[] = {
      {"spreads_to_a_plain_body", ZAR, RORURIZUZ, 43, 20},
      {"type_8_takes_8_percent_more_of_the_chain", ZAR, ZAR, 43, 21},
      {"large_body_passes_none_on", ROZA, RORURIZUZ, 40, 0},
      {"large_body_receives_none", ZAR, ROZA, 43, 0},
      {"type_2_receives_none", ZAR, DODAV, 43, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    start(c.target, c.source);
    place(Match::CPU, 680.0f);     // 20 px from the ray: on its path
    place(Match::PLAYER, 657.0f);  // 43 px from the ray, 23 from the source
    for (ActorState& actor : match.actors) actor.rorurizuz_alive = actor.hp > 0;
    rorurizuz_combat::queue_shock(match, shell(0), {700, static_cast<int32_t>(TOP)}, 0, ShockRow{20, 20, 25});
    ASSERT_TRUE(match.actors[Match::CPU].rorurizuz_pending.has_value());
    ASSERT_FALSE(match.actors[Match::PLAYER].rorurizuz_pending.has_value());
    rorurizuz_combat::resolve(match);
    EXPECT_EQ(shocks_to(match.events, Match::CPU), c.source_takes);
    EXPECT_EQ(shocks_to(match.events, Match::PLAYER), c.target_takes);
  }
}

// The alive marks are taken when the first ray of the tick comes: a mobile killed by the
// ray's blast still carries and spreads its shock, though it takes none itself.
TEST_F(RorurizuzRays, AMobileKilledByTheRaysBlastIsStillShocked) {
  place(Match::CPU, 700.0f);
  place(Match::PLAYER, 677.0f);  // 23 px from the target
  match.actors[Match::CPU].hp = 1;
  match.actors[Match::CPU].shield = 0;
  rorurizuz_combat::impact(match, shell(0), {724.0f, 400.0f});  // the ray 24 px off the target
  ASSERT_LE(match.actors[Match::CPU].hp, 0);
  ASSERT_TRUE(match.actors[Match::CPU].rorurizuz_pending.has_value());
  EXPECT_TRUE(*match.actors[Match::CPU].rorurizuz_alive);
  rorurizuz_combat::resolve(match);
  EXPECT_EQ(shocks_to(match.events, Match::CPU), 0);
  EXPECT_EQ(shocks_to(match.events, Match::PLAYER), 20);
}

TEST_F(RorurizuzRays, SpecialShotRaysStrikeTheEnemiesNearItsImpact) {
  struct Case { const char* name; float enemy_x; std::vector<std::string> types; };
  const Case kCases[] = {
      {"enemy_out_of_reach", 1000.0f, {"explosion"}},
      {"enemy_in_reach", 760.0f, {"explosion", "mobile_rorurizuz", "explosion"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    start(RORURIZUZ, ZAR);
    place(Match::PLAYER, 690.0f);  // the shooter is never a target
    place(Match::CPU, c.enemy_x);
    rorurizuz_combat::impact(match, shell(2), {700.0f, 480.0f});
    std::vector<std::string> types;
    for (const std::string& type : types_of(match.events)) {
      if (type == "mobile_rorurizuz" || type == "explosion") types.push_back(type);
    }
    EXPECT_EQ(types, c.types);
    const MatchEvent& own = match.events[0];
    EXPECT_EQ(own.type, "explosion");
    EXPECT_EQ(own["radius"].as_real(), 0.0);
    EXPECT_EQ(own["removed"].as_int(), 0);
    EXPECT_EQ(own["weapon"].as_int(), 2);
    EXPECT_EQ(own["position"].as_vec2(), (Vec2{700.0f, 480.0f}));
    const auto rays = all_of(match.events, "mobile_rorurizuz");
    if (rays.empty()) continue;
    EXPECT_EQ((*rays[0])["position"].as_vec2().x, static_cast<float>(feet(Match::CPU).x));
    EXPECT_EQ((*all_of(match.events, "explosion")[1])["weapon"].as_int(), 0);  // shot 1's blast
  }
}

// In jewel mode the special shot also sends a ray onto every live jewel near its impact, and
// the shocks climbing a ray's path give nearby jewels the shock pose.
TEST_F(RorurizuzRays, SpecialShotRaysAndShocksReachJewels) {
  start(RORURIZUZ, ZAR, "jewel");
  ASSERT_TRUE(match.jewel_state.has_value());
  place(Match::PLAYER, 200.0f);
  place(Match::CPU, 1200.0f);
  JewelEntity jewel;
  jewel.pos = {760, static_cast<int32_t>(TOP)};
  jewel.resistance = 1000;
  match.jewel_state->entities = {jewel};
  rorurizuz_combat::impact(match, shell(2), {700.0f, 480.0f});
  const auto rays = all_of(match.events, "mobile_rorurizuz");
  ASSERT_EQ(rays.size(), 1u);
  EXPECT_EQ((*rays[0])["position"].as_vec2(), (Vec2{760.0f, static_cast<float>(TOP)}));
  const JewelEntity& struck = match.jewel_state->entities[0];
  EXPECT_GT(struck.damage, 0);
  EXPECT_EQ(struck.owner, Match::PLAYER);

  // A ray of shot 1 over a void column next to a jewel: no blast, only the shock.
  match.events.clear();
  fill_cells(700, 0, 701, 2 * match.terrain->HEIGHT, false);
  jewel.pos = {712, static_cast<int32_t>(TOP)};
  match.jewel_state->entities = {jewel};
  rorurizuz_combat::impact(match, shell(0), {700.0f, 480.0f});
  EXPECT_TRUE(all_of(match.events, "explosion").empty());
  EXPECT_EQ(match.jewel_state->entities[0].pose, "shock");
  EXPECT_EQ(match.jewel_state->entities[0].damage, 0);
}

// Each of Rorurizuz's weapons on the default map: every flight ends, every shell ends in a
// strike or a miss, and no shock or alive mark outlives the tick that made it.
TEST(RorurizuzInMatch, EveryWeaponsFlightEndsAndLeavesNoShockPending) {
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    for (double power : {40.0, 70.0}) {
      SCOPED_TRACE(testing::Message() << "weapon " << weapon << " power " << power);
      Match m;
      ASSERT_TRUE(m.start(RORURIZUZ, 1, 7, "davidi_town_a"));
      m.wind = {};
      m.weather.columns.clear();
      ASSERT_TRUE(m.fire(50.0, power, weapon));
      const size_t shells = m.projectiles.size();
      int tick = 0;
      for (; tick < 400 && m.phase == Match::PHASE_FLIGHT; ++tick) {
        m.advance_projectiles(Match::STEP);
        for (const ActorState& actor : m.actors) {
          EXPECT_FALSE(actor.rorurizuz_pending.has_value());
          EXPECT_FALSE(actor.rorurizuz_alive.has_value());
        }
      }
      EXPECT_EQ(m.phase, Match::PHASE_SETTLE);
      EXPECT_LE(tick, 241);
      // A strike: a ray of shot 1, a pair of rays of shot 2, the special shot's own mark.
      size_t strikes = 0;
      for (const MatchEvent& e : m.events) {
        if (e.type == "explosion") {
          EXPECT_EQ(e["vehicle"].as_int(), RORURIZUZ);
          EXPECT_FALSE(e.has("collided_actor"));
        }
        const bool mark = e.type == "explosion" && e["radius"].as_real() == 0.0;
        strikes += weapon == 2 ? (mark ? 1 : 0) : (e.type == "mobile_rorurizuz" ? 1 : 0);
      }
      if (weapon == 1) strikes /= 2;
      EXPECT_EQ(strikes + all_of(m.events, "miss").size(), shells);
    }
  }
}

// Most ticks end with no shock pending: resolving then deals nothing, but still drops the
// alive marks a ray took that tick, so the next tick's first ray takes them afresh.
TEST_F(RorurizuzRays, ResolvingWithNothingPendingOnlyDropsTheAliveMarks) {
  for (ActorState& actor : match.actors) actor.rorurizuz_alive = actor.hp > 0;
  const std::vector<ActorState> before = match.actors;
  const size_t events = match.events.size();
  rorurizuz_combat::resolve(match);
  EXPECT_EQ(match.events.size(), events);
  for (size_t i = 0; i < match.actors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(match.actors[i].rorurizuz_alive.has_value());
    EXPECT_FALSE(match.actors[i].rorurizuz_pending.has_value());
    EXPECT_EQ(match.actors[i].hp, before[i].hp);
    EXPECT_EQ(match.actors[i].shield, before[i].shield);
  }
}
