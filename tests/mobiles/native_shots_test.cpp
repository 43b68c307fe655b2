// Native shots flown in whole matches on the default map: each lands, cuts the span crater of
// its native numbers into the one-pixel mask, and deals its native damage.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/vec2.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/roza_combat.hpp"
#include "mobiles/rurada_flight.hpp"
#include "mobiles/vadir_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "mobiles/vevavuv_combat.hpp"
#include "mobiles/zuva_combat.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2;
using engine::Vec2i;
using namespace vehicle_ids;

constexpr int64_t TARGET = ZAR;

// A match on the default map under a calm sky: no wind, no column, no weather in force.
std::unique_ptr<Match> started(int64_t vehicle, std::vector<Vec2> spawns = {}) {
  auto m = std::make_unique<Match>();
  EXPECT_TRUE(m->start(vehicle, 1, 7, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {},
                       Match::PLAYER, TARGET, spawns));
  m->wind = {};
  m->weather.wind_force = 0;
  m->weather.columns.clear();
  m->weather.queue.clear();
  m->weather.orvath.active = false;
  return m;
}

// The shot's events from firing to the end of its flight.
std::vector<MatchEvent> fly(Match& m, double angle, double power, int64_t weapon) {
  const size_t first = m.events.size();
  EXPECT_TRUE(m.fire(angle, power, weapon));
  for (int tick = 0; tick < 600 && m.phase == Match::PHASE_FLIGHT; ++tick) m.advance_projectiles(Match::STEP);
  return {m.events.begin() + static_cast<std::ptrdiff_t>(first), m.events.end()};
}

std::vector<MatchEvent> of_type(const std::vector<MatchEvent>& events, const std::string& type) {
  std::vector<MatchEvent> out;
  for (const MatchEvent& e : events) {
    if (e.type == type) out.push_back(e);
  }
  return out;
}

int64_t health(const ActorState& actor) { return actor.hp + actor.shield; }

Vec2i whole(Vec2 point) { return {static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)}; }

// The native blast numbers and crater of a prepared shell fired by the shooter.
struct Blast {
  NativeData data;
  std::vector<CraterSpan> crater;
};

Blast blast_of(ShellState shell, const ActorState& shooter, Vec2i impact) {
  Blast out;
  int64_t percent = 100;
  switch (*shell.vehicle) {
    case VADIR: out.data = vadir_combat::parameters(shell, shooter); percent = shell.vadir_crater_percent; break;
    case ROZA: out.data = roza_combat::parameters(shell, shooter); percent = shell.roza_crater_percent; break;
    case RURADA: out.data = rurada_flight::parameters(shell, shooter); percent = shell.rurada_crater_percent; break;
    case VEVAVUV: out.data = vevavuv_combat::parameters(shell, shooter); percent = shell.vevavuv_crater_percent; break;
    case GELO: out.data = gelo_effects::parameters(shell, shooter); percent = shell.gelo_crater_percent; break;
    case RAZAZ: out.data = razaz_combat::t1_parameters(shell, shooter); percent = shell.razaz_crater_percent; break;
    case ZUVA:
      out.data = zuva_combat::parameters(shell, shooter);
      out.crater = zuva_combat::crater_spans(shell, impact);
      return out;
    default: ADD_FAILURE() << "not a native shooter"; return out;
  }
  const int64_t dimension = classic_ballistics::quot(out.data.dimension * percent, 100);
  out.crater = razaz_combat::crater_spans(impact, dimension, out.data.aspect);
  return out;
}

// A shell as it lands: Rurada's special shot that lands after its hold in the air comes out
// with double damage and a wider blast.
template <typename Explosion>
ShellState as_landed(ShellState shell, const Explosion& explosion) {
  if (shell.rurada_ss && explosion["ss_state"].as_string() == "cnormal") {
    shell.flight_ticks = rurada_flight::SS_HOLD_LAST;
    rurada_flight::advance_state(shell);
  }
  return shell;
}

struct Shot {
  int64_t vehicle;
  int64_t weapon;
};

class NativeShots : public ::testing::TestWithParam<Shot> {};

TEST_P(NativeShots, LandWithTheirNativeCraterAndDamage) {
  const Shot shot = GetParam();
  const Vec2 shooter_spawn = started(shot.vehicle)->actors[0].pos + Vec2{0.0f, 80.0f};
  const Vec2 limits = mobiles::aim_limits(shot.vehicle, shot.weapon);
  const double angle = (limits.x + limits.y) / 2.0;
  // Where the shot lands with the other mobile out of the way: on the ground, cutting the span
  // crater of its native numbers.
  std::optional<Vec2> landing;
  double power = 40.0;
  for (; power <= 100.0 && !landing; power += 5.0) {
    auto probe = started(shot.vehicle, {shooter_spawn, {1700.0f, 80.0f}});
    const ActorState shooter = probe->actors[0];
    const std::vector<ShellState> shells = probe->projectile_parameters(0, angle, power, shot.weapon);
    const std::unique_ptr<Terrain> before = probe->terrain->collision_copy();
    const auto explosions = of_type(fly(*probe, angle, power, shot.weapon), "explosion");
    if (explosions.empty()) continue;
    const Vec2 at = explosions.front()["position"].as_vec2();
    if (at.x <= shooter_spawn.x + 150.0f) continue;
    landing = at;
    const Blast expected = blast_of(as_landed(shells.front(), explosions.front()), shooter, whole(at));
    const int64_t removed = before->carve_native(expected.crater);
    EXPECT_GT(removed, 0);
    EXPECT_EQ(explosions.front()["removed"].as_int(), removed);
  }
  ASSERT_TRUE(landing.has_value());
  power -= 5.0;

  // The same shot with the other mobile standing where it landed.
  auto m = started(shot.vehicle, {shooter_spawn, {1700.0f, 80.0f}});
  const double ground = m->terrain->surface_at(landing->x, landing->y - 10.0f);
  m->actors[1].pos = {landing->x, static_cast<float>(ground - m->stance_of(1))};
  m->stamp_tilt();
  const ActorState target = m->actors[1];
  const ActorState shooter = m->actors[0];
  const std::vector<ShellState> shells = m->projectile_parameters(0, angle, power, shot.weapon);
  const auto explosions = of_type(fly(*m, angle, power, shot.weapon), "explosion");
  ASSERT_FALSE(explosions.empty());
  EXPECT_LT(health(m->actors[1]), health(target));
  if (shells.size() == 1) {
    const Vec2i impact = whole(explosions.front()["position"].as_vec2());
    const Blast expected = blast_of(as_landed(shells.front(), explosions.front()), shooter, impact);
    EXPECT_EQ(health(target) - health(m->actors[1]), razaz_combat::amount(target, impact, expected.data));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryNativeShooter, NativeShots,
                         ::testing::Values(Shot{VADIR, 0}, Shot{ROZA, 0}, Shot{ROZA, 1}, Shot{ROZA, 2},
                                           Shot{RURADA, 0}, Shot{RURADA, 1}, Shot{RURADA, 2}, Shot{VEVAVUV, 0},
                                           Shot{VEVAVUV, 2}, Shot{GELO, 1}, Shot{GELO, 2}, Shot{RAZAZ, 0},
                                           Shot{ZUVA, 0}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return mobiles::definition(info.param.vehicle).name + "_" +
                                  std::to_string(info.param.weapon);
                         });

}  // namespace
