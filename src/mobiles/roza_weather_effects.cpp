/*
 * Places and lowers Orvath over the match, and adds lightning and Orvath's strike to the impact of
 * certain shells. Setup_orvath runs first; transition then updates the shared state in
 * model.weather as turns pass, and impact reads the weather in force when a shell lands. The
 * lightning borrows its ray and shocks from rorurizuz_combat, and its shocks are only queued here,
 * so they wait for that module's resolve at the end of the flight tick.
 */
#include "mobiles/roza_weather_effects.hpp"

#include <algorithm>
#include <numbers>
#include <string>
#include <string_view>

#include "mobiles/razaz_combat.hpp"
#include "mobiles/razaz_effect.hpp"
#include "mobiles/rorurizuz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/items.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace roza_weather_effects {

namespace {

using namespace vehicle_ids;
using classic_ballistics::quot;

constexpr uint64_t MASK32 = 4294967295u;
constexpr uint64_t PLACE_MULTIPLIER = 892931u;
constexpr uint64_t PLACE_INCREMENT = 91241233u;
constexpr int64_t PLACE_SPREAD = 1000;
constexpr int64_t PLACE_REACH = 500;
constexpr double LIGHTNING_TTL = 0.5;

// The attack and dig bonuses of the item used this turn, truncated to whole percent.
int64_t item_attack_bonus(const std::string& item) { return static_cast<int64_t>(items::attack(item)); }
int64_t item_dig_bonus(const std::string& item) { return static_cast<int64_t>(items::dig(item)); }

// The argument of value_or is evaluated even when the shell has its own vehicle, so
// model.shot_actor must be a valid index on every call.
int64_t vehicle_of(const Match& model, const ShellState& shell) {
  return shell.vehicle.value_or(model.actors[static_cast<size_t>(model.shot_actor)].vehicle);
}

int64_t owner_of(const Match& model, const ShellState& shell) { return shell.owner.value_or(model.shot_actor); }

bool natively_attached(int64_t vehicle, const ShellState& shell) {
  if (shell.beacon) return false;
  if (vehicle == VADIR) return shell.weapon == 0;
  return vehicle == ROZA || vehicle == VEVAVUV || vehicle == RURADA;
}

// Impact has already turned away vehicles that are not natively attached, which leaves only Rurada
// for the default.
std::string_view strike_source(int64_t vehicle) {
  switch (vehicle) {
    case ROZA: return "roza_weather";
    case VEVAVUV: return "vevavuv_weather";
    case VADIR: return "vadir_weather";
    default: return "rurada_weather";
  }
}

engine::Vec2 as_vec2(engine::Vec2i point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

// The native crater and damage of the ground lightning where its ray met ground.
void ground_blast(Match& model, const ShellState& shell, engine::Vec2i point) {
  const int64_t owner = owner_of(model, shell);
  const ActorState& actor = model.actors[static_cast<size_t>(owner)];
  const NativeData data = parameters(shell, actor);
  // The item's dig bonus widens the crater alone; the event's radius and the damage keep the plain
  // dimension. With dimension 32 and a 25 percent bonus the crater uses 40, while the event
  // reports radius 16.
  const int64_t dimension = quot(data.dimension * (100 + item_dig_bonus(actor.turn_item)), 100);
  const int64_t removed = model.terrain->carve_native(razaz_combat::crater_spans(point, dimension, ELECTRIC_ASPECT));
  model.events.push_back(match_event::make("explosion", {{"position", as_vec2(point)},
                                                        {"radius", static_cast<double>(data.dimension) * 0.5},
                                                        {"weapon", int64_t{0}},
                                                        {"vehicle", RORURIZUZ},
                                                        {"owner", owner},
                                                        {"removed", removed},
                                                        {"angle", std::numbers::pi / 2.0},
                                                        {"native_attached", true},
                                                        {"source", "weather"}}));
  razaz_combat::apply(model.actors, model.events, point, data);
}

void ground_lightning(Match& model, const ShellState& shell, engine::Vec2 position) {
  // A mark that is already true is left alone, so a mobile killed later in the tick still counts
  // as alive until resolve drops the marks.
  for (ActorState& actor : model.actors) {
    if (!actor.rorurizuz_alive) actor.rorurizuz_alive = actor.hp > 0;
  }
  const engine::Vec2i impact{static_cast<int32_t>(position.x), static_cast<int32_t>(position.y)};
  const GroundRayRecord ray = rorurizuz_combat::ground_ray(*model.terrain, impact, 0);
  const float height = model.terrain->world_size().y;
  // A ray that finds no ground answers with y 10000, so the drawn end is held at the world's
  // height. The shocks below take the unclamped position.
  const engine::Vec2 end(static_cast<float>(ray.position.x), std::min(static_cast<float>(ray.position.y), height));
  // The bolt is only drawn; a predicted flight goes without it.
  if (model.display_events) {
    model.events.push_back(match_event::make("mobile_rorurizuz", {{"position", end},
                                                                 {"direction", int64_t{0}},
                                                                 {"ttl", LIGHTNING_TTL},
                                                                 {"contact", ray.contact},
                                                                 {"native_attached", true},
                                                                 {"source", "weather"}}));
  }
  // Only the first shock is divided: a Vevavuv shell of weapon 0 has divisor 4 and gives 20 / 4 =
  // 5, while the secondary stays 20. The shocks are queued even without ground contact; the blast
  // needs it.
  const ShockRow row{quot(SHOCK_PRIMARY, shell_divisor(shell)), SHOCK_SECONDARY, SHOCK_RADIUS};
  rorurizuz_combat::queue_shock(model, shell, ray.position, 0, row);
  if (ray.contact) ground_blast(model, shell, ray.position);
}

}  // namespace

// The same seed and width give the same place, and only the low 32 bits of the seed count. Seed 0
// leaves t at 91241233, whose last three digits give 233, so in a world 1800 px wide x is 900 +
// 233 - 500 = 633. The offset runs from -500 to 499.
engine::Vec2 native_orvath_position(uint64_t seed, int64_t world_width) {
  const uint64_t s = seed & MASK32;
  const uint64_t t = (s * PLACE_MULTIPLIER + PLACE_INCREMENT) & MASK32;
  const int64_t x = quot(world_width, 2) + static_cast<int64_t>(t % PLACE_SPREAD) - PLACE_REACH;
  return {static_cast<float>(x), static_cast<float>(ORVATH_INITIAL_Y)};
}

void setup_orvath(Match& model, uint64_t seed) {
  Orvath& orvath = model.weather.orvath;
  orvath.pos = native_orvath_position(seed, static_cast<int64_t>(model.terrain->world_size().x));
  razaz_effect::ensure_orvath(model);
  orvath.display_pos = orvath.pos;
  orvath.previous_display_pos = orvath.pos;
  // No turn count equals -1, so the first transition is not taken for a repeat.
  orvath.transition_turn = -1;
}

void transition(Match& model, int64_t total_turns) {
  Orvath& orvath = model.weather.orvath;
  if (!orvath.native || orvath.transition_turn == total_turns) return;
  orvath.transition_turn = total_turns;
  orvath.level = razaz_effect::level_for_xp(orvath.xp);
  // The level is refreshed on each new turn, but the rest changes only on the first turn of a
  // period: with period 5, turns 1, 6 and 11. The period must not be zero.
  if ((total_turns - 1) % model.weather.period != 0) return;
  orvath.active = model.weather.in_force("orvath");
  if (orvath.active) {
    // Orvath sinks only in periods when it is in force: from 500 to 540, 580 and so on, until the
    // cap holds it at 1000.
    const auto lowered = static_cast<int64_t>(orvath.pos.y + static_cast<float>(ORVATH_Y_STEP));
    orvath.pos.y = static_cast<float>(std::min(lowered, ORVATH_Y_CAP));
  }
  orvath.state = orvath.active ? "active" : "normal";
  orvath.state_tick = 0;
}

void impact(Match& model, const ShellState& shell, engine::Vec2 position) {
  const int64_t vehicle = vehicle_of(model, shell);
  if (!natively_attached(vehicle, shell)) return;
  // The two riders are independent, so one shell can take both, the lightning first.
  if (shell.electric) ground_lightning(model, shell, position);
  if (model.weather.in_force("orvath")) {
    razaz_effect::strike(model, shell, position, strike_source(vehicle), shell_divisor(shell));
  }
}

int64_t shell_divisor(const ShellState& shell) {
  const int64_t vehicle = shell.vehicle.value_or(0);
  if (vehicle == VEVAVUV) {
    if (shell.weapon == 1) return 6;
    if (shell.weapon == 2) return 8;
    return 4;
  }
  if (shell.weapon != 1) return 1;
  return vehicle == RURADA ? 4 : 2;
}

// With 10 attack points the power is (230 + 30) / 2 = 130; with 20 dig points the dimension is (54
// + 10) / 2 = 32. The item's attack bonus goes into percent and leaves the power as it is.
NativeData parameters(const ShellState&, const ActorState& actor) {
  const int64_t attack = player_attributes::points(actor.attributes, player_attributes::ATTACK);
  const int64_t dig = player_attributes::points(actor.attributes, player_attributes::DIG);
  NativeData data;
  data.power = quot(ELECTRIC_POWER + 3 * attack, ELECTRIC_DIVISOR);
  data.dimension = quot(ELECTRIC_DIMENSION + quot(dig, 2), ELECTRIC_DIVISOR);
  data.aspect = ELECTRIC_ASPECT;
  data.flags = ELECTRIC_FLAGS;
  data.weather_bonus = 0;
  data.percent = 100 + item_attack_bonus(actor.turn_item);
  return data;
}

}  // namespace roza_weather_effects
