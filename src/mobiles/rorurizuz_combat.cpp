/*
 * Turns a shell's impact into rays that come down from the top of the world, each with a blast
 * where it meets ground and a shock that climbs back up the same line. Shocks are not dealt at
 * once: they wait on the actors, and resolve later spreads them to neighbours, deals them and
 * clears the marks. The first impact also records who is alive, and the shock rules go by that
 * record until resolve drops it. Impacts must therefore be followed by a resolve.
 */
#include "mobiles/rorurizuz_combat.hpp"

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

#include "mobiles/native_catalog_reader.hpp"
#include "mobiles/native_shot.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/jewel_aux.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/rorurizuz_pending.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace rorurizuz_combat {

namespace {

constexpr const char* EXTRAS[] = {"shock", "chain", "shock_radius"};

const std::optional<std::array<NativeWeaponRow, 3>>& loaded() {
  // The local static is filled once, on first use, and a failed load is kept too: later calls do
  // not try the file again.
  static const auto rows = NativeCatalogReader::load_weapons(CATALOG_FILE, EXTRAS, "rorurizuz_combat");
  return rows;
}

}  // namespace

bool warmup() { return loaded().has_value(); }

std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem) {
  return NativeCatalogReader::parse_weapons(text, EXTRAS, problem);
}

const NativeWeaponRow& row(int64_t weapon) { return NativeCatalogReader::weapon_of(loaded(), weapon); }

bool active(const ShellState& shell) { return shell.vehicle == vehicle_ids::RORURIZUZ && !shell.beacon; }

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  const NativeWeaponRow& weapon = row(shell.weapon);
  native_shot::stamp(shell, actor, weapon.power, weapon.dimension, 1, shell.rorurizuz_dimension,
                     shell.rorurizuz_crater_percent);
  // Only the special shot (weapon 2) can meet a mobile on its contact walk; the other shots pass
  // through them to the ground.
  shell.skip_actors = shell.weapon != 2;
  shell.native_contact_stride = shell.weapon == 0 ? SHOT_ONE_STRIDE : STRIDE;
}

NativeData parameters(const ShellState& shell, const ActorState& actor, int64_t weapon) {
  if (weapon < 0 || weapon == shell.weapon) {
    const NativeWeaponRow& own = row(shell.weapon);
    return native_shot::parameters(shell, actor, shell.rorurizuz_dimension, own.aspect, own.flags);
  }
  // Another weapon's numbers go on a copy, as the flying shell must keep its own. Attack adds 3 a
  // point and dig a truncated half: 10 attack add 30 to the power, 15 dig add 7 to the dimension.
  const NativeWeaponRow& other = row(weapon);
  ShellState stamped = shell;
  const int64_t attack = player_attributes::points(actor.attributes, player_attributes::ATTACK);
  const int64_t dig = player_attributes::points(actor.attributes, player_attributes::DIG);
  stamped.damage = other.power + 3 * attack;
  const int64_t dimension = other.dimension + classic_ballistics::quot(dig, 2);
  return native_shot::parameters(stamped, actor, dimension, other.aspect, other.flags);
}

GroundRayRecord ground_ray(const Terrain& terrain, engine::Vec2i impact, int64_t direction) {
  const auto height = static_cast<int64_t>(terrain.world_size().y);
  // The line is followed from the top edge so that it runs through the impact: for (300, 200) and
  // direction 1 it starts at x 100 and goes one pixel right per row. Ground met earlier on the
  // line stops it above the impact.
  int64_t x = impact.x - direction * impact.y;
  // The height limit ensures that a column answer of NATIVE_NO_GROUND cannot pass the top < height
  // test and read as a hit.
  if (direction == 0 && height <= Terrain::NATIVE_NO_GROUND) {
    // Straight down from the top: the column's first solid pixel.
    const int64_t top = terrain.native_surface_at(x, 0);
    if (top < height) return {{impact.x, static_cast<int32_t>(top)}, true, direction};
    return {{impact.x, NO_GROUND_Y}, false, direction};
  }
  for (int64_t y = 0; y < height; ++y) {
    const engine::Vec2i point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (terrain.native_solid(point)) return {point, true, direction};
    x += direction;
  }
  if (direction == 0) return {{impact.x, NO_GROUND_Y}, false, direction};
  return {{static_cast<int32_t>(x), static_cast<int32_t>(height)}, false, direction};
}

// ---- Rays and shocks -------------------------------------------------------------------------

namespace {

using engine::Vec2;
using engine::Vec2i;
using classic_ballistics::quot;

constexpr double RAY_TTL = 0.5;
constexpr int64_t SHOT_TWO = 1;
constexpr int64_t SPECIAL = 2;
// Bits of a native body's flags that the shocks read. A large body takes its own shock but
// passes none on; neither it nor a body of defence type 2 receives one by spreading; a body of
// defence type 8 is shocked from 1.2 times the radius and takes 8 percent more.
constexpr int64_t LARGE_BODY = 1;
constexpr int64_t DEFENCE_TYPE_2 = 2;
constexpr int64_t DEFENCE_TYPE_8 = 8;

Vec2 as_vec2(Vec2i p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

int64_t distance_squared(Vec2i a, Vec2i b) {
  const int64_t dx = static_cast<int64_t>(a.x) - b.x;
  const int64_t dy = static_cast<int64_t>(a.y) - b.y;
  return dx * dx + dy * dy;
}

Vec2i world_of(const Match& m) {
  const Vec2 world = m.terrain->world_size();
  return {static_cast<int32_t>(world.x), static_cast<int32_t>(world.y)};
}

int64_t owner_of(const Match& m, const ShellState& shell) { return shell.owner.value_or(m.shot_actor); }

// The record made at impact wins over the present hp, so an actor killed by the blast still takes
// and passes on shocks.
bool alive_for_shocks(const ActorState& actor) { return actor.rorurizuz_alive.value_or(actor.hp > 0); }

int64_t body_flags(const ActorState& actor) { return razaz_combat::body(actor).flags; }

ShockRow shock_row(int64_t weapon) {
  const NativeWeaponRow& numbers = row(weapon);
  return {numbers.shock, numbers.chain, numbers.shock_radius};
}

void push_explosion(Match& m, Vec2i point, double radius, int64_t weapon, int64_t removed) {
  m.events.push_back(match_event::make("explosion", {{"position", as_vec2(point)},
                                                     {"radius", radius},
                                                     {"weapon", weapon},
                                                     {"vehicle", vehicle_ids::RORURIZUZ},
                                                     {"removed", removed},
                                                     {"angle", std::numbers::pi / 2.0}}));
}

// Step per axis between samples. On a slant, 7/10 per axis keeps them about one radius apart:
// radius 100 gives 70 and 70, a distance of 99.
int64_t path_step(int64_t direction, int64_t radius) { return direction == 0 ? radius : quot(radius * 7, 10); }

// Jewels near the shock path take the shock pose; the path is not bounded sideways here.
void shock_jewels_along(Match& m, Vec2i point, int64_t direction, int64_t radius, Vec2i world) {
  const int64_t step = path_step(direction, radius);
  // A radius of 0, or of 1 on a slant, gives step 0, with which the loop below would never end.
  if (step <= 0) return;
  int64_t x = point.x;
  for (int64_t y = std::min<int64_t>(point.y, world.y); y >= 0; x += direction * step, y -= step) {
    jewel_combat::shock(m, Vec2i(static_cast<int32_t>(x), static_cast<int32_t>(y)), radius);
  }
}

// The special shot: no blast of its own, one vertical ray on every enemy (and jewel) near it.
void special_shot_rays(Match& m, const ShellState& shell, Vec2i impact) {
  push_explosion(m, impact, 0.0, SPECIAL, 0);
  const int64_t reach = row(SPECIAL).shock_radius;
  const int64_t owner = owner_of(m, shell);
  for (size_t i = 0; i < m.actors.size(); ++i) {
    const ActorState& actor = m.actors[i];
    // hp is read afresh for each actor, so an enemy killed by an earlier ray of this shot draws
    // none of its own.
    if (static_cast<int64_t>(i) == owner || actor.hp <= 0 || actor.invulnerable) continue;
    const Vec2i feet = razaz_combat::origin(actor);
    // The distance runs from 10 px above the feet. Weapon 0 gives the ray's blast the first shot's
    // numbers, while its shock still follows the shell's own weapon.
    if (distance_squared(feet - Vec2i(0, 10), impact) < reach * reach) ray(m, shell, feet, 0, 0);
  }
  if (!jewel_combat::enabled(m)) return;
  for (const Vec2i jewel : jewel_aux::rorurizuz_targets(m.jewel_state->entities, impact, reach)) {
    ray(m, shell, jewel, 0, 0);
  }
}

// One pass of spreading: every live shocked actor that passes shocks on reaches the live
// actors near it that may receive one. True when someone new was reached.
bool spread_once(Match& m) {
  bool changed = false;
  for (ActorState& source : m.actors) {
    if (!source.rorurizuz_pending || !alive_for_shocks(source) || (body_flags(source) & LARGE_BODY) != 0) continue;
    const Vec2i from = razaz_combat::origin(source);
    const int64_t reach = source.rorurizuz_pending->radius;
    for (ActorState& target : m.actors) {
      if (target.rorurizuz_pending || !alive_for_shocks(target) || target.invulnerable) continue;
      if ((body_flags(target) & (LARGE_BODY | DEFENCE_TYPE_2)) != 0) continue;
      if (distance_squared(from, razaz_combat::origin(target)) >= reach * reach) continue;
      // The copy loses the primary part but keeps the secondary part, the radius and the
      // projectile, so a spread shock is as strong and reaches as far after many hops as after
      // one.
      RorurizuzPending spread = *source.rorurizuz_pending;
      spread.primary = 0;
      target.rorurizuz_pending = std::move(spread);
      changed = true;
    }
  }
  return changed;
}

void deal_pending(Match& m, size_t index) {
  ActorState& actor = m.actors[index];
  // Taken out and cleared before the checks, so the mark is gone even when the actor has died or
  // become invulnerable since and takes nothing.
  const RorurizuzPending pending = std::move(*actor.rorurizuz_pending);
  actor.rorurizuz_pending.reset();
  if (actor.hp <= 0 || actor.invulnerable) return;
  int64_t amount = pending.primary + pending.secondary;
  // With 100 primary and 50 secondary the amount is 150, and defence type 8 makes it 150 + 12 =
  // 162.
  if ((body_flags(actor) & DEFENCE_TYPE_8) != 0) amount += quot(amount * 8, 100);
  const size_t event_start = m.events.size();
  m.deal_damage(static_cast<int64_t>(index), amount, "shock");
  m.collect_gold_damage(event_start, m.actors[index].pos, &pending.projectile);
}

}  // namespace

void impact(Match& model, const ShellState& shell, engine::Vec2 position) {
  for (ActorState& actor : model.actors) {
    // A value already set is kept: impacts before the next resolve share the view of the first
    // one.
    if (!actor.rorurizuz_alive) actor.rorurizuz_alive = actor.hp > 0;
  }
  const size_t event_start = model.events.size();
  const Vec2i point{static_cast<int32_t>(position.x), static_cast<int32_t>(position.y)};
  if (shell.weapon == SHOT_TWO) {
    ray(model, shell, point, 1, SHOT_TWO);
    ray(model, shell, point, -1, SHOT_TWO);
  } else if (shell.weapon == SPECIAL) {
    special_shot_rays(model, shell, point);
  } else {
    ray(model, shell, point, 0, 0);
  }
  model.explode_actions(position, &shell, event_start);
}

void ray(Match& model, const ShellState& shell, engine::Vec2i impact, int64_t direction, int64_t weapon) {
  const GroundRayRecord ground = ground_ray(*model.terrain, impact, direction);
  const float height = model.terrain->world_size().y;
  const Vec2 end(static_cast<float>(ground.position.x), std::min(static_cast<float>(ground.position.y), height));
  model.events.push_back(match_event::make(
      "mobile_rorurizuz", {{"position", end}, {"direction", direction}, {"ttl", RAY_TTL}, {"contact", ground.contact}}));
  // Shot 2's shocks come after its blast, the others' before theirs.
  if (shell.weapon != SHOT_TWO) queue_shock(model, shell, ground.position, -direction, shock_row(shell.weapon));
  // A ray that finds no ground makes no crater and no blast, yet its shock is queued all the same.
  // The shock takes the negated direction because it climbs the line that the ray came down.
  if (ground.contact) blast(model, shell, ground.position, weapon);
  if (shell.weapon == SHOT_TWO) queue_shock(model, shell, ground.position, -direction, shock_row(SHOT_TWO));
}

void blast(Match& model, const ShellState& shell, engine::Vec2i point, int64_t weapon) {
  const int64_t owner = owner_of(model, shell);
  const NativeData data = parameters(shell, model.actors[static_cast<size_t>(owner)], weapon);
  // The crater and the damage differ in size: dimension 60 at 120 percent cuts 72, while the blast
  // keeps 60.
  const int64_t crater = quot(data.dimension * shell.rorurizuz_crater_percent, 100);
  const int64_t removed = model.terrain->carve_native(razaz_combat::crater_spans(point, crater, data.aspect));
  push_explosion(model, point, static_cast<double>(data.dimension) * 0.5, weapon, removed);
  jewel_combat::native_blast(model, point, data, owner);
  razaz_combat::apply(model.actors, model.events, point, data);
}

void queue_shock(Match& model, const ShellState& shell, engine::Vec2i point, int64_t direction,
                 const ShockRow& numbers) {
  const Vec2i world = world_of(model);
  if (jewel_combat::enabled(model)) shock_jewels_along(model, point, direction, numbers.shock_radius, world);
  for (ActorState& actor : model.actors) {
    // An actor holds one pending shock until resolve: the first ray to reach it sets the numbers,
    // and a later ray or a spread adds nothing.
    if (!alive_for_shocks(actor) || actor.invulnerable || actor.rorurizuz_pending) continue;
    if (!shock_hit(razaz_combat::origin(actor), point, direction, numbers.shock_radius, body_flags(actor), world)) continue;
    actor.rorurizuz_pending = RorurizuzPending{numbers.shock, numbers.chain, numbers.shock_radius, shell};
  }
}

bool shock_hit(engine::Vec2i feet, engine::Vec2i impact, int64_t direction, int64_t radius, int64_t flags,
               engine::Vec2i world) {
  const int64_t step = path_step(direction, radius);
  if (step <= 0) return false;
  // Only the reach grows, from 100 to 120; the samples stay spaced by the plain radius.
  const int64_t reach = (flags & DEFENCE_TYPE_8) != 0 ? radius + quot(radius, 5) : radius;
  int64_t x = impact.x;
  int64_t y = std::min<int64_t>(impact.y, world.y);
  // The path is tested as a row of circles. A vertical one with radius 100 from y 450 tests y 450,
  // 350, 250, 150 and 50: feet 90 px aside are hit at y 450 (8100 < 10000) but missed at y 400
  // (8100 + 2500). Leaving the world sideways ends the search.
  for (; y >= 0 && x >= 0 && x <= world.x - 1; x += direction * step, y -= step) {
    const int64_t dx = feet.x - x;
    const int64_t dy = feet.y - y;
    if (dx * dx + dy * dy < reach * reach) return true;
  }
  return false;
}

void resolve(Match& model) {
  // Nearly every tick has no pending shock: nothing spreads and nothing is dealt.
  const bool pending = std::any_of(model.actors.begin(), model.actors.end(),
                                   [](const ActorState& actor) { return actor.rorurizuz_pending.has_value(); });
  if (pending) {
    // Repeats until a pass reaches nobody new, since a target earlier in the list than its source
    // must wait for the next pass to spread. It ends because each successful pass marks at least
    // one more actor and unmarks none.
    while (spread_once(model)) {
    }
    // Dealing starts only after all spreading, as deal_pending removes the marks that sources
    // need.
    for (size_t i = 0; i < model.actors.size(); ++i) {
      if (model.actors[i].rorurizuz_pending) deal_pending(model, i);
    }
  }
  // Cleared on every call, with or without shocks, so the next impact takes a fresh view.
  for (ActorState& actor : model.actors) actor.rorurizuz_alive.reset();
}

}  // namespace rorurizuz_combat

