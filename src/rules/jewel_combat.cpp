/*
 * Connects a match to the jewel rules: finds where a shot's path meets a jewel, turns explosions
 * into blasts on the jewels, and tells how the jewels stand. `impact`, `bridge` and `native_blast`
 * each build a JewelShot from their own source and end in `blast_and_own`, which also marks the
 * terrain's owner. Blast shapes come from a packaged table that is loaded once, on first need. The
 * functions that take a match do nothing, or hand back what they were given, unless it is an
 * enabled jewel match.
 */
#include "rules/jewel_combat.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string_view>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/items.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/match.hpp"
#include "rules/match_mode.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace jewel_combat {

namespace {

constexpr int64_t NEUTRAL_ASPECT = 100;
constexpr int64_t FULL_PERCENT = 100;
constexpr int64_t RESTING_GAP = 1;  // px of air under a foot that still counts as resting
constexpr int64_t FLOOR_PROBE_LIFT = 15;

// A real truncated toward zero to an integer (NaN gives 0, the infinities saturate).
int64_t whole(double value) {
  // NaN and values too large are handled before the cast, which would be undefined for them. The
  // limits lie just inside the int64_t range of about 9.22e18.
  if (std::isnan(value)) return 0;
  if (value >= 9.0e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.0e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::trunc(value));
}

// Truncates toward zero, while `contact` floors: -0.5 becomes pixel 0 here and pixel -1 there.
engine::Vec2i whole_pixels(engine::Vec2 position) {
  return {static_cast<int32_t>(whole(position.x)), static_cast<int32_t>(whole(position.y))};
}

// Empty until `load_table` has run, so read it through `record`, which makes sure of that first.
Table& table() {
  static Table instance;
  return instance;
}

void load_table() {
  const auto path = engine::files::package_path(TABLE_PATH);
  const auto text = engine::files::read(path, engine::json_io::PACKAGE_JSON_LIMIT);
  // A file that cannot be read is parsed as empty text, which still yields a neutral record for
  // every vehicle. The problems of that parse are not logged, since the one warning about the
  // missing table covers them.
  TableRead read = parse_table(text ? std::string_view(*text) : std::string_view());
  if (!text) {
    engine::log::warn("jewel", "no jewel blast table at " + path.string() + "; neutral blast shapes");
  } else {
    for (const std::string& problem : read.problems) engine::log::warn("jewel", path.string() + ": " + problem);
  }
  table() = std::move(read.table);
}

// The state of an enabled match; null otherwise.
JewelState* state_of(Match& match) { return enabled(match) ? &*match.jewel_state : nullptr; }

// The caller must have checked `enabled`, because the optional state is used here without a test.
void blast_and_own(Match& match, engine::Vec2i position, const JewelShot& shot) {
  jewel_rules::blast(*match.jewel_state, position, shot);
  match.jewel_state->terrain_owner = shot.owner;
}

// A native blast brings its own shape; it has no bonus of its own.
void apply_native(JewelShot& shot, const NativeData& data) {
  // Scale, owner and material are left alone. After `impact` the scale is still that of the
  // vehicle's record; after `native_blast` it is the default.
  shot.power = triple(data.power);
  shot.dimension = triple(data.dimension);
  shot.aspect = triple(data.aspect);
  shot.percent = data.percent;
  shot.bonus = 0;
  shot.force = data.weather_bonus;
}

}  // namespace

void warmup() {
  static std::once_flag once;
  // Threads that arrive during the load wait for it to finish, and later calls return at once.
  // Calling this early only moves the file read to a better moment, as `record` calls it too.
  std::call_once(once, load_table);
}

JewelShot record(int64_t vehicle, int64_t weapon) {
  warmup();
  const auto found = table().find(vehicle);
  // An unknown vehicle or weapon gives a default JewelShot instead of an error.
  if (found == table().end() || weapon < 0 || weapon >= WEAPONS) return {};
  return found->second[static_cast<size_t>(weapon)];
}

std::array<int64_t, 3> triple(int64_t value) { return {value, value, value}; }

// Both conditions are needed: the mode alone does not prove that the state exists. Check this
// before using `jewel_state`.
bool enabled(const Match& match) { return match.jewel_state.has_value() && match.mode == match_mode::JEWEL; }

std::optional<ContactRecord> point(const Match& match, engine::Vec2i position) {
  if (!enabled(match)) return std::nullopt;
  const int64_t slot = jewel_rules::hit(*match.jewel_state, position);
  if (slot < 0) return std::nullopt;
  return ContactRecord{{static_cast<float>(position.x), static_cast<float>(position.y)}, -1, 0.0,
                       static_cast<int>(slot)};
}

// Walks the segment from start to end in steps of at most one pixel and returns the first jewel
// met, or `previous` if that contact is nearer. From (0, 0) to (3, 4) there are 5 steps. With a
// previous contact at (1.5, 2), whose squared distance is 6.25, the walk stops at step 3, where
// the squared distance is 9.
std::optional<ContactRecord> contact(const Match& match, engine::Vec2 start, engine::Vec2 end,
                                     std::optional<ContactRecord> previous) {
  if (!enabled(match)) return previous;
  const double sx = start.x;
  const double sy = start.y;
  const double ex = end.x - sx;
  const double ey = end.y - sy;
  const auto squared_from_start = [&](double x, double y) { return (x - sx) * (x - sx) + (y - sy) * (y - sy); };
  const double limit = previous ? squared_from_start(previous->position.x, previous->position.y)
                                : std::numeric_limits<double>::infinity();
  const double length = std::ceil(std::sqrt(ex * ex + ey * ey));
  // At least one step, so that a shot that does not move, with length 0, causes no division by
  // zero. A length that is not finite also falls back to one step.
  const int64_t n = std::max<int64_t>(1, std::isfinite(length) ? whole(length) : 1);
  for (int64_t k = 0; k <= n; ++k) {
    const double f = static_cast<double>(k) / static_cast<double>(n);
    const double px = sx + ex * f;
    const double py = sy + ey * f;
    // Comes before the jewel test, so on equal distance the earlier contact wins. Distances are
    // compared squared, which keeps the order and saves a root.
    if (squared_from_start(px, py) >= limit) return previous;
    const engine::Vec2i pixel{static_cast<int32_t>(whole(std::floor(px))), static_cast<int32_t>(whole(std::floor(py)))};
    auto found = point(match, pixel);
    if (found) {
      // `point` knows nothing of the path, so the share of the segment already covered is filled
      // in here.
      found->fraction = f;
      return found;
    }
  }
  return previous;
}

// The shell's own values come first, and the match's current shot fills in what is missing. The
// vehicle's record supplies the blast shape; after that either the native data or the weapon rules
// set power, size and percent.
void impact(Match& match, engine::Vec2 position, const ShellState* shell, const std::optional<NativeData>& native) {
  if (!enabled(match)) return;
  const int64_t owner = shell && shell->owner ? *shell->owner : match.shot_actor;
  const int64_t vehicle = shell && shell->vehicle ? *shell->vehicle
                                                  : match.actors[static_cast<size_t>(match.shot_actor)].vehicle;
  // Clamped to 0..2, so that `record` and the weapon rules get a valid weapon whatever the shell
  // carries.
  const int64_t weapon = std::clamp<int64_t>(shell ? shell->weapon : match.shot_weapon, 0, WEAPONS - 1);
  JewelShot shot = record(vehicle, weapon);
  if (native) {
    apply_native(shot, *native);
  } else {
    const WeaponRules rules = match.weapon_rules(match.shot_actor, weapon);
    const ActorState& shooter = match.actors[static_cast<size_t>(match.shot_actor)];
    const int64_t damage = shell ? shell->damage : whole(rules.damage);
    // Every shell has a radius, 0 included; the rules' radius stands in only without a shell.
    const double radius = shell ? shell->blast_radius : rules.radius;
    shot.power = triple(damage);
    // The radius is cut to whole pixels before doubling: 12.7 gives 24. `bridge` doubles first and
    // would give 25.
    shot.dimension = triple(whole(radius) * 2);
    // With "power_up" this is 100 + 30 = 130 percent; without an item it stays 100.
    shot.percent = FULL_PERCENT + whole(items::attack(shooter.turn_item));
    shot.force = shell ? shell->native_force : 0;
  }
  shot.owner = owner;
  shot.material = 0;
  blast_and_own(match, whole_pixels(position), shot);
}

// For blasts given only by radius and damage: no vehicle record is read, so all materials get the
// neutral aspect.
void bridge(Match& match, engine::Vec2 position, double radius, double damage, int64_t owner, double attack) {
  if (!enabled(match)) return;
  JewelShot shot;
  shot.power = triple(whole(damage));
  shot.dimension = triple(whole(radius * 2.0));
  shot.aspect = triple(NEUTRAL_ASPECT);
  shot.owner = owner;
  shot.percent = FULL_PERCENT + whole(attack);
  blast_and_own(match, whole_pixels(position), shot);
}

void native_blast(Match& match, engine::Vec2i position, const NativeData& data, int64_t owner) {
  if (!enabled(match)) return;
  JewelShot shot;
  apply_native(shot, data);
  shot.owner = owner;
  blast_and_own(match, position, shot);
}

void shock(Match& match, engine::Vec2i point, int64_t radius) {
  JewelState* state = state_of(match);
  if (!state) return;
  const double reach = static_cast<double>(radius) * static_cast<double>(radius);
  for (JewelEntity& jewel : state->entities) {
    if (jewel.removed) continue;
    const double dx = static_cast<double>(jewel.pos.x) - point.x;
    const double dy = static_cast<double>(jewel.pos.y) - point.y;
    // A jewel exactly at the radius is not shocked.
    if (dx * dx + dy * dy >= reach) continue;
    jewel.pose = "shock";
    // Starts the pose from its beginning, even for a jewel that is already in shock.
    jewel.pose_tick = 0;
  }
}

// The owner's jewels count for it and all others against it, each by its points times its wear. A
// jewel with damage 50 and resistance 200 counts a quarter of its points.
double progress(const JewelState& state, int64_t owner) {
  double sum = 0.0;
  for (const JewelEntity& jewel : state.entities) {
    // The type check keeps the index into POINTS in range, and the resistance check avoids a
    // division by zero.
    if (jewel.removed || jewel.drop || jewel.type < 0 || jewel.type > 3 || jewel.resistance == 0) continue;
    // Capped at 1, so damage beyond the resistance earns no more than the jewel's full points.
    const double worn = std::min(static_cast<double>(jewel.damage) / static_cast<double>(jewel.resistance), 1.0);
    const double value = static_cast<double>(jewel_rules::POINTS[static_cast<size_t>(jewel.type)]) * worn;
    sum += jewel.owner == owner ? value : -value;
  }
  return sum;
}

// True while any jewel left in the match still has to move or fall, so its position is not yet
// final.
bool pending(const Match& match) {
  if (!enabled(match)) return false;
  const int64_t width = static_cast<int64_t>(match.terrain->world_size().x);
  return std::any_of(match.jewel_state->entities.begin(), match.jewel_state->entities.end(),
                     [&](const JewelEntity& jewel) {
                       if (jewel.removed) return false;
                       // Tested before the terrain, so the surface is probed only for columns
                       // inside the world.
                       if (jewel.drop || jewel.fall != 0 || jewel.pos.x <= 0 || jewel.pos.x >= width) return true;
                       const int64_t y = jewel.pos.y;
                       // y grows downward, and the probe starts 15 px above the foot so that
                       // ground at the foot itself is found. With the foot at 200 the search
                       // starts at 185; a surface at 201 counts as resting, one at 202 as still to
                       // fall.
                       return match.terrain->native_surface_at(jewel.pos.x, y - FLOOR_PROBE_LIFT) > y + RESTING_GAP;
                     });
}

}  // namespace jewel_combat
