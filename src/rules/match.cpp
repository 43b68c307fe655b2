/*
 * Runs a match between two mobiles: start() builds terrain, actors and weather and opens the first
 * turn, and tick() then drives a state machine through the aim, mines, flight, settle and finished
 * phases. Time is cut into fixed steps by one accumulator that the idle phases and the flight
 * share. Turn order, mines, vehicle effects and mode rules sit in other modules, which are handed
 * the Match itself and work on its fields. Mobiles are kept on the ground by settle_actors and
 * stamp_tilt, which skip their work while a key of terrain and actor state is unchanged. The other
 * calls rely on start() having returned true, as they use terrain and actors[active] unchecked.
 */
#include "rules/match.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "mobiles/classic_flight.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/davara_effect.hpp"
#include "mobiles/razaz_effect.hpp"
#include "mobiles/zoraz_effect.hpp"
#include "mobiles/rorurizuz_combat.hpp"
#include "mobiles/roza_combat.hpp"
#include "mobiles/roza_weather_effects.hpp"
#include "mobiles/rurada_flight.hpp"
#include "mobiles/zuva_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/items.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/map_choice.hpp"
#include "rules/maps.hpp"
#include "rules/match_mode.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/turn_table.hpp"

namespace {

using namespace vehicle_ids;

constexpr engine::Vec2 FIXED_SPAWNS[2] = {{235.0f, 0.0f}, {1045.0f, 0.0f}};
constexpr double DEFAULT_MAP_SPAWN_LIFT = 80.0;  // the ground search starts this far above a listed point
// walk_step starts its ground search this far below the mobile's position, and settle_actors does
// the same with the next constant.
constexpr double WALK_PROBE_DEPTH = 8.0;
constexpr double SETTLE_PROBE_DEPTH = 10.0;
// The two tilt probes stand this far to either side of the mobile, so the slope is measured over
// 36 px.
constexpr double TILT_PROBE_SIDE = 18.0;
constexpr double TILT_PROBE_LIFT = 16.0;
constexpr double TILT_STEP_LIMIT = 60.0;
// 30 degrees.
constexpr double TILT_LIMIT = std::numbers::pi / 6.0;
constexpr double DIRECTION_DEAD_ZONE = 0.00001;

bool is_phase(const std::string& phase, std::string_view value) { return phase == value; }

// Zero counts as positive, so the result is never 0.
double sign_of(double value) { return value < 0.0 ? -1.0 : 1.0; }

// A file that cannot be read or parsed gives an empty Value, which static_setup does not count as
// a failure.
engine::Value load_native_stage() {
  const auto json = engine::json_io::read_file(engine::files::package_path("quorvelle/weather/native_stage.json"));
  return json ? engine::json_io::to_value(*json) : engine::Value{};
}

}  // namespace

// These are defaulted here, where Terrain is a complete type, because deleting the owned Terrain
// needs its full definition.
Match::Match() = default;
Match::~Match() = default;
Match::Match(Match&&) noexcept = default;
Match& Match::operator=(Match&&) noexcept = default;

// ---- Class-wide ----

bool Match::static_setup() {
  static std::once_flag once;
  static bool tables_ok = false;
  // Runs once per process, and its verdict is final: if a table fails to load, each later start()
  // returns false without trying again.
  std::call_once(once, [] {
    NATIVE_STAGE();
    // Every native catalog is checked here, so a broken one stops the match before any shot.
    const bool loaded[] = {razaz_combat::warmup(), roza_combat::warmup(), zuva_combat::warmup(),
                           rorurizuz_combat::warmup(), gelo_effects::warmup()};
    // The array above has already run all five warmups, so one broken catalog does not keep the
    // others from being checked, as a chain of && would.
    const bool catalogs_ok = std::all_of(std::begin(loaded), std::end(loaded), [](bool ok) { return ok; });
    // The ballistics warmup stands on the left of && so that it runs even when a catalog has
    // failed.
    tables_ok = classic_ballistics::warmup().ok && catalogs_ok;
    jewel_rules::warmup();
    jewel_combat::warmup();
    mobiles::ALL();
  });
  return tables_ok;
}

const engine::Value& Match::NATIVE_STAGE() {
  static const engine::Value stage = load_native_stage();
  return stage;
}

const std::map<int64_t, MobileDefinition>& Match::VEHICLES() { return mobiles::ALL(); }

int64_t Match::normalize_vehicle(int64_t vehicle) { return mobiles::normalize(vehicle); }

// ---- Start ----

bool Match::start(int64_t vehicle, int64_t cpu_difficulty, int64_t seed_value, std::string_view map,
                  std::string_view weather_mode, std::unique_ptr<Terrain> mask,
                  const std::vector<std::string>& loadout, const engine::List& attributes_by_actor,
                  const engine::List& gear_bonuses_by_actor, int64_t opening, int64_t cpu_vehicle,
                  const std::vector<engine::Vec2>& spawn_override, std::string_view match_mode) {
  // Leaves before any member is touched, so a failed start keeps the previous state.
  if (!static_setup()) return false;
  vehicle = normalize_vehicle(vehicle);
  // A negative seed asks for a random match; 0 and above seed the generator. Spawns and a random
  // opening are drawn from this one generator, so adding or moving a draw changes what a given
  // seed produces.
  if (seed_value < 0) {
    rng.randomize();
  } else {
    rng.seed(static_cast<uint64_t>(seed_value));
  }
  terrain = mask ? std::move(mask) : std::make_unique<Terrain>();
  // map_id stays empty both when no map was asked for and when loading failed. Either way the
  // terrain is generated, the fixed columns are used and spawn_override is ignored.
  map_id = (!map.empty() && terrain->load_map(map)) ? std::string(map) : std::string();
  std::array<engine::Vec2, 2> spawns = {FIXED_SPAWNS[0], FIXED_SPAWNS[1]};
  if (map_id.empty()) {
    terrain->generate();
  } else {
    choose_map_spawns(spawn_override, spawns);
  }
  // Needs the finished terrain, because each mobile is placed by searching for the ground under
  // its spawn.
  build_actors(vehicle, cpu_vehicle, loadout, attributes_by_actor, gear_bonuses_by_actor, spawns);
  // Empties the mines, battle effects and satellites, so it has to run before the ensure_ calls
  // below.
  reset_match_state(cpu_difficulty);
  setup_weather(weather_mode);
  roza_weather_effects::setup_orvath(*this, match_seed());
  terrain->enable_native();
  for (size_t i = 0; i < actors.size(); ++i) {
    const int64_t vehicle = actors[i].vehicle;
    if (vehicle == ZORAZ) zoraz_effect::ensure_satellite(*this, static_cast<int64_t>(i));
    if (vehicle == DAVARA) davara_effect::ensure_ion(*this, static_cast<int64_t>(i));
    if (vehicle == RAZAZ) razaz_effect::ensure_orvath(*this);
  }
  match_mode::setup(*this, match_mode);
  // Apart from RANDOM_OPENING, values are clamped to the two actor indices, so 5 opens with actor
  // 1.
  active = opening == RANDOM_OPENING ? rng.randi_range(0, 1) : std::clamp<int64_t>(opening, 0, 1);
  // Comes last because it charges the turn to the active actor and uses the weather and mode set
  // up above.
  begin_turn();
  return true;
}

void Match::choose_map_spawns(const std::vector<engine::Vec2>& spawn_override,
                              std::array<engine::Vec2, 2>& spawns) {
  // An override needs two points, one for each actor in index order; a single point is ignored and
  // the map's own choice applies.
  if (spawn_override.size() >= 2) {
    spawns = {spawn_override[0], spawn_override[1]};
    return;
  }
  if (map_id != maps::DEFAULT) {
    // A map that loads but has no playable side keeps the fixed columns.
    const auto context = map_choice::resolve(map_id, rng);
    if (context && context->spawns.size() >= 2) spawns = {context->spawns[0], context->spawns[1]};
    return;
  }
  const auto& row = maps::get_map(map_id);
  const double width = terrain->world_size().x;
  for (int64_t side = 0; side < 2; ++side) {
    // The player draws from the left half of the map and the CPU from the right.
    const auto candidates = maps::spawn_points(row, side == PLAYER, width);
    // A side without listed points keeps its fixed column rather than drawing from nothing.
    if (candidates.empty()) continue;
    // randi_range includes both ends, hence the - 1.
    const auto pick = rng.randi_range(0, static_cast<int64_t>(candidates.size()) - 1);
    spawns[side] = candidates[static_cast<size_t>(pick)];
  }
}

namespace {

// The list at `index` when there is one, else an empty list.
engine::List list_at(const engine::List& lists, int64_t index) {
  // A negative index turns into a huge unsigned one, fails the size test and gives the empty list.
  const auto i = static_cast<size_t>(index);
  return i < lists.size() && lists[i].is_list() ? lists[i].as_list() : engine::List{};
}

}  // namespace

void Match::build_actors(int64_t vehicle, int64_t cpu_vehicle,
                         const std::vector<std::string>& loadout,
                         const engine::List& attributes_by_actor,
                         const engine::List& gear_bonuses_by_actor,
                         const std::array<engine::Vec2, 2>& spawns) {
  const std::vector<std::string> player_items = items::sanitize(loadout);
  actors.clear();
  const bool default_map = map_id == maps::DEFAULT;
  for (int64_t index = 0; index < 2; ++index) {
    // The CPU's mobile is the requested one when cpu_vehicle is 0 or more; a negative value lets
    // mobiles::opponent choose from the player's.
    const int64_t kind = index == PLAYER ? vehicle
                         : cpu_vehicle >= 0 ? normalize_vehicle(cpu_vehicle)
                                            : mobiles::opponent(vehicle);
    const auto& definition = mobiles::definition(kind);
    const double x = spawns[index].x;
    const double lift = default_map ? DEFAULT_MAP_SPAWN_LIFT : 0.0;
    // On the default map a spawn listed at y 1439 is searched from 1439 - 80 = 1359. The max keeps
    // the start from going above the top of the world.
    const double ground = terrain->surface_at(x, std::max(0.0, spawns[index].y - lift));
    // The base points are sanitized before the gear bonuses are added to them.
    const auto points = player_attributes::with_equipment(
        player_attributes::sanitize(list_at(attributes_by_actor, index)),
        list_at(gear_bonuses_by_actor, index));
    const int64_t max_health = player_attributes::health(definition.hp, points[player_attributes::HEALTH]);
    // pos.y lies one stance above the ground. Walking and settling keep the same relation, so
    // pos.y + stance is the ground line under the mobile.
    const engine::Vec2 position(static_cast<float>(x), static_cast<float>(ground - definition.stance));
    // The player starts facing right (1) and the CPU facing left (-1). Only the player carries the
    // loadout.
    actors.push_back(actor_state::create(kind, position, index == PLAYER ? 1 : -1, max_health,
                                         definition.shield, index == PLAYER ? player_items : std::vector<std::string>{},
                                         points));
  }
}

// Clears what belongs to one match but leaves terrain, map_id, actors and rng alone, since start()
// has already prepared them.
void Match::reset_match_state(int64_t cpu_difficulty) {
  difficulty = std::clamp<int64_t>(cpu_difficulty, 0, 2);
  active = PLAYER;
  shot_elapsed = 0;
  winner = -1;
  clock = 0.0;
  total_turns = 0;
  accumulator = 0.0;
  resolve_wait = 0.0;
  flight_elapsed = 0.0;
  projectile_accumulator = 0.0;
  spark_tick = 0;
  projectiles.clear();
  mines.clear();
  battle_effects.clear();
  satellites.clear();
  volleys.clear();
  events.clear();
  shot_gold.reset();
  last_shots = {};
}

// ---- The turn cycle ----

void Match::begin_turn() {
  phase = std::string(PHASE_AIM);
  cpu_thinking = false;
  turn_time = TURN_TIME;
  // Counted before the mode and weather steps, so those already see the new turn's numbers.
  actors[active].turns += 1;
  total_turns += 1;
  match_mode::begin_turn(*this);
  weather_turn_step();
  for (auto& actor : actors) mobiles::regenerate(actor);
  weather.moon_heal(actors[active]);
  // Counts down only on the mobile's own turns and stops at 0.
  actors[active].ss_lock = std::max<int64_t>(actors[active].ss_lock - 1, 0);
  movement_left = movement_budget();
  classic_flight::walk_mines(*this);
  classic_flight::detonate_mines(*this);
  // A mine may have decided the match just above. In that case no wind is set and no turn event is
  // sent.
  if (check_end()) return;
  wind = weather.wind_vector();
  stamp_tilt();
  // Queued mines hold back the aim phase, and with it the turn timer, until tick() finds none
  // left. The turn event below is sent either way.
  if (any_queued_vovo_mine()) phase = std::string(PHASE_MINES);
  events.push_back(match_event::turn(active));
}

bool Match::any_queued_vovo_mine() const {
  return std::any_of(mines.begin(), mines.end(), [](const MineRecord& mine) { return mine.vovo_mine && mine.queued; });
}

// True once a mobile has no hp left; mere damage does not count.
bool Match::any_hp_lost() const {
  return std::any_of(actors.begin(), actors.end(), [](const ActorState& actor) { return actor.hp <= 0; });
}

// The phase found at entry picks the branch: a frame that turns "mines" into "aim" does not
// also run the turn timer, and a frame that ends the flight leaves the settle wait to the next.
void Match::tick(double delta) {
  const std::string entry_phase = phase;
  const bool idle_phase = is_phase(entry_phase, PHASE_AIM) || is_phase(entry_phase, PHASE_SETTLE) ||
                          is_phase(entry_phase, PHASE_MINES) || is_phase(entry_phase, PHASE_FINISHED);
  // Flight is left out because tick_flight adds delta to the same accumulator, and running both
  // would count the time twice. A true result means a mobile died or the match ended, so the
  // phase's own step is skipped.
  if (idle_phase && run_idle_steps(delta)) return;
  if (is_phase(entry_phase, PHASE_MINES)) {
    if (!any_queued_vovo_mine()) phase = std::string(PHASE_AIM);
  } else if (is_phase(entry_phase, PHASE_AIM)) {
    tick_aim(delta);
  } else if (is_phase(entry_phase, PHASE_FLIGHT)) {
    tick_flight(delta);
  } else if (is_phase(entry_phase, PHASE_SETTLE)) {
    tick_settle(delta);
  }
}

bool Match::run_idle_steps(double delta) {
  accumulator += delta;
  // The epsilon lets a step run when rounding has left the sum just short of STEP. A delta of 2.5
  // steps runs two and keeps the half for the next frame.
  while (accumulator + TIME_EPSILON >= STEP) {
    accumulator = std::max(0.0, accumulator - STEP);
    // After the end only the spark counter moves on; mines, satellites and mobiles stand still.
    if (is_phase(phase, PHASE_FINISHED)) {
      spark_tick += 1;
      continue;
    }
    advance_idle_tick(STEP);
    // In jewel mode advance_idle_tick has already checked for the end, so there is nothing more to
    // do here.
    if (mode == match_mode::JEWEL && is_phase(phase, PHASE_FINISHED)) return true;
    if (any_hp_lost()) {
      // The gold of the shot is closed before the end check, in the same order as in tick_settle.
      finish_gold_shot();
      check_end();
      return true;
    }
  }
  return false;
}

void Match::tick_aim(double delta) {
  // A mobile that is waiting in jewel mode cannot act, so its turn passes at once instead of
  // running down the clock.
  if (actors[active].jewel_waiting) {
    pass_turn();
    return;
  }
  // The clock stands still while the CPU is thinking, so a long search does not cost it the turn.
  if (active == CPU && cpu_thinking) return;
  turn_time = std::max(0.0, turn_time - delta);
  if (turn_time <= 0.0) pass_turn();
}

void Match::tick_flight(double delta) {
  accumulator += delta;
  // The phase is tested again before each step because advance_projectiles may end the flight.
  // Time left over stays in the accumulator for the idle steps that follow.
  while (accumulator + TIME_EPSILON >= STEP && is_phase(phase, PHASE_FLIGHT)) {
    accumulator = std::max(0.0, accumulator - STEP);
    advance_projectiles(STEP);
  }
}

void Match::tick_settle(double delta) {
  resolve_wait -= delta;
  if (resolve_wait > 0.0) return;
  // Mobiles settle before the end check because the shot may have removed the ground under them,
  // and a fall can decide the match.
  settle_actors();
  finish_gold_shot();
  if (check_end()) return;
  schedule(shot_actor, turn_table::shot_cost(*this, shot_actor, shot_weapon, shot_elapsed));
}

void Match::advance_idle_tick(double delta) {
  spark_tick += 1;
  classic_flight::crawl_mines(*this, delta);
  zoraz_effect::step_satellites(*this);
  davara_effect::step_ions(*this);
  razaz_effect::step_orvath(*this);
  // Runs after the mines and effects, so changes they make to ground or mobiles are settled within
  // the same tick.
  settle_actors();
  step_jewels(delta);
  // Jewel mode is checked on each tick; otherwise run_idle_steps checks when a mobile is out of
  // hp.
  if (mode == match_mode::JEWEL) check_end();
}

// ---- Walking ----

double Match::movement_budget() const { return mobiles::definition(actors[active].vehicle).move; }

double Match::stance_of(int64_t index) const {
  return mobiles::definition(actors[static_cast<size_t>(index)].vehicle).stance;
}

void Match::move_actor(double direction, double delta) {
  if (!is_phase(phase, PHASE_AIM) || std::abs(direction) < DIRECTION_DEAD_ZONE) return;
  ActorState& actor = actors[active];
  if (actor.jewel_waiting) return;
  // Turning is free: the facing changes even when no movement is left.
  actor.facing = direction < 0.0 ? -1 : 1;
  if (movement_left <= 0.0) return;
  const double distance = std::min(movement_left, std::abs(direction) * WALK_SPEED * delta);
  // Splits the distance into equal pieces no longer than WALK_STEP, so that thin walls and gaps
  // are not jumped: 2.5 times WALK_STEP makes three pieces. The minimum of 1 avoids dividing by
  // zero when the distance is 0.
  const double steps = std::max(1.0, std::ceil(distance / WALK_STEP));
  const double dx = sign_of(direction) * distance / steps;
  for (int64_t step = 0; step < static_cast<int64_t>(steps); ++step) {
    if (!walk_step(dx)) return;
  }
}

// The other mobile blocks only while it is in play, and only a step that ends closer than the
// clearance and closer than before: a mobile that stands too near may still walk away.
bool Match::blocks_walk(double from_x, double to_x) const {
  const ActorState& other_actor = actors[static_cast<size_t>(other(active))];
  if (other_actor.hp <= 0 || other_actor.jewel_waiting) return false;
  const double other_x = other_actor.pos.x;
  const double gap = std::abs(to_x - other_x);
  return gap < WALK_CLEARANCE && gap < std::abs(from_x - other_x);
}

bool Match::walk_step(double dx) {
  ActorState& actor = actors[active];
  const double width = terrain->world_size().x;
  const double x = actor.pos.x;
  const double y = actor.pos.y;
  const double next_x = std::clamp(x + dx, WORLD_MARGIN, width - WORLD_MARGIN);
  const double floor = terrain->surface_at(next_x, y + WALK_PROBE_DEPTH);
  const double next_y = floor - stance_of(active);
  // y grows downward, so a next_y smaller than y is a climb. A blocked step leaves the position
  // and the remaining movement as they were.
  if (blocks_walk(x, next_x) || next_y < y - WALK_CLIMB) {
    events.push_back(match_event::blocked(active));
    return false;
  }
  actor.pos = engine::Vec2(static_cast<float>(next_x), static_cast<float>(next_y));
  // Only the horizontal distance is charged, so a slope costs no more than flat ground.
  movement_left = std::max(0.0, movement_left - std::abs(dx));
  // The mobile has already been moved over the gap when it is killed. Returning false stops
  // move_actor from walking on after that.
  if (terrain->is_void(floor)) {
    kill_by_fall(active);
    check_end();
    return false;
  }
  return true;
}

// ---- Stance and tilt ----

double Match::body_rotation(int64_t index) const {
  const auto at = static_cast<size_t>(index);
  // Uses the value stamp_tilt remembered if the ground, position and vehicle still match.
  // Otherwise the angle is worked out afresh and not stored, as this method is const.
  if (at < tilt_memo_.size() && tilt_memo_[at].matches(terrain->mask_stamp, actors[at])) return tilt_memo_[at].value;
  return ground_rotation(index);
}

double Match::ground_rotation(int64_t index) const {
  const ActorState& actor = actors[static_cast<size_t>(index)];
  if (actor.vehicle == RURADA) return rurada_flight::support_rotation(*terrain, actor.pos);
  const double x = actor.pos.x;
  const double y = actor.pos.y;
  const double left = terrain->surface_at(x - TILT_PROBE_SIDE, y - TILT_PROBE_LIFT);
  const double right = terrain->surface_at(x + TILT_PROBE_SIDE, y - TILT_PROBE_LIFT);
  // With no ground under one of the probes there is no slope to measure, so the mobile stands
  // level.
  if (terrain->is_void(left) || terrain->is_void(right)) return 0.0;
  const double feet = y + stance_of(index);
  // Ground more than 60 px above or below the feet is taken as a cliff or another ledge, not as
  // the slope the mobile stands on.
  if (std::abs(left - feet) > TILT_STEP_LIMIT || std::abs(right - feet) > TILT_STEP_LIMIT) return 0.0;
  // With left 500 and right 518 the angle is atan2(18, 36), about 26.6 degrees. With right 536 it
  // would be 45 and is cut to 30. A positive angle means the ground falls to the right.
  return std::clamp(std::atan2(right - left, 2.0 * TILT_PROBE_SIDE), -TILT_LIMIT, TILT_LIMIT);
}

namespace {

// One mobile's part of a ground key, bit for bit.
std::array<uint64_t, 5> actor_ground_key(const ActorState& actor) {
  // same_but_tilt skips slot 1, the tilt, by its number, so the order of these slots must not
  // change. Comparing bits treats 0.0 and -0.0 as different, which costs no more than a needless
  // recalculation.
  return {(static_cast<uint64_t>(std::bit_cast<uint32_t>(actor.pos.x)) << 32) | std::bit_cast<uint32_t>(actor.pos.y),
          std::bit_cast<uint64_t>(actor.tilt), static_cast<uint64_t>(actor.vehicle), static_cast<uint64_t>(actor.hp),
          actor.jewel_waiting ? 1u : 0u};
}

// Whether `match.ground_key()` would be valid and equal `key`, without building it: the check
// runs on every tick, and most ticks stop at the first field that differs or pass at once.
template <class Key>
bool at_ground_key(const Match& match, const Key& key) {
  if (!key.valid || match.terrain == nullptr || match.actors.size() > key.actors.size()) return false;
  // The address is compared as well as the stamp, because another Terrain could carry the same
  // stamp.
  if (key.stamp != match.terrain->mask_stamp || key.terrain != match.terrain.get()) return false;
  // Goes through the spare slots too, expecting zeros there, so a change in the number of actors
  // is noticed.
  for (size_t index = 0; index < key.actors.size(); ++index) {
    const std::array<uint64_t, 5> now =
        index < match.actors.size() ? actor_ground_key(match.actors[index]) : std::array<uint64_t, 5>{};
    if (key.actors[index] != now) return false;
  }
  return true;
}

}  // namespace

void Match::stamp_tilt() {
  if (at_ground_key(*this, tilted_)) return;
  for (size_t index = 0; index < actors.size(); ++index) {
    actors[index].tilt = remembered(tilt_memo_, index, &Match::tilt_probe);
  }
  // Taken after the tilts are written, since the tilt is part of the key; a key taken earlier
  // would not match the state left behind.
  tilted_ = ground_key();
}

Match::GroundKey Match::ground_key() const {
  GroundKey key;
  // Without terrain, or with more actors than the key has slots, the key stays invalid. An invalid
  // key matches nothing, so callers simply do the work again.
  if (terrain == nullptr || actors.size() > key.actors.size()) return key;
  key.valid = true;
  key.stamp = terrain->mask_stamp;
  key.terrain = terrain.get();
  for (size_t index = 0; index < actors.size(); ++index) key.actors[index] = actor_ground_key(actors[index]);
  return key;
}

bool Match::GroundKey::same_but_tilt(const GroundKey& other) const {
  if (!valid || !other.valid || stamp != other.stamp || terrain != other.terrain) return false;
  for (size_t index = 0; index < actors.size(); ++index) {
    const auto& mine = actors[index];
    const auto& theirs = other.actors[index];
    if (mine[0] != theirs[0] || mine[2] != theirs[2] || mine[3] != theirs[3] || mine[4] != theirs[4]) return false;
  }
  return true;
}

// Returns the kept probe result while the mask stamp, position and vehicle are unchanged. A probe
// passed here may depend on nothing else about the match, or a stale answer would be returned.
double Match::remembered(std::array<GroundMemo, 2>& memo, size_t index, double (Match::*probe)(size_t) const) {
  const ActorState& actor = actors[index];
  if (index >= memo.size()) return (this->*probe)(index);
  GroundMemo& kept = memo[index];
  const uint64_t stamp = terrain->mask_stamp;
  if (!kept.matches(stamp, actor)) kept = {stamp, actor.pos.x, actor.pos.y, actor.vehicle, (this->*probe)(index)};
  return kept.value;
}

// settle_actors repeats this same search after a fall has moved the mobile sideways, so the two
// starting depths must stay equal.
double Match::floor_probe(size_t index) const {
  const ActorState& actor = actors[index];
  return terrain->surface_at(actor.pos.x, static_cast<double>(actor.pos.y) + SETTLE_PROBE_DEPTH);
}

// ---- Turn order ----

void Match::schedule(int64_t index, double delay) { turn_table::schedule(*this, index, delay); }
void Match::pass_turn() { turn_table::pass_turn(*this); }
std::vector<TurnOrderEntry> Match::current_order() const { return turn_table::current_order(*this); }
std::vector<TurnOrderEntry> Match::initiative_preview(int64_t weapon) const {
  return turn_table::initiative_preview(*this, weapon);
}

// ---- Falls, settling and the end ----

void Match::settle_actors() {
  if (at_ground_key(*this, settled_)) return;
  const GroundKey before = ground_key();
  const double world_height = terrain->world_size().y;
  bool fell = false;
  for (size_t index = 0; index < actors.size(); ++index) {
    ActorState& actor = actors[index];
    // Mobiles that are dead or waiting stay where they are and cannot fall.
    if (actor.hp <= 0 || actor.jewel_waiting) continue;
    const double stance = stance_of(static_cast<int64_t>(index));
    const double y = actor.pos.y;
    double floor = remembered(floor_memo_, index, &Match::floor_probe);
    // Positive only when the ground lies below the feet: with floor 450, stance 20 and y 400 the
    // drop is 30. Ground slightly above gives 0, and the mobile is lifted onto it below.
    const double drop = std::max(0.0, floor - stance - y);
    if (drop > 0.0) {
      fell = true;
      drift_fall(static_cast<int64_t>(index), drop);
      // The wind may have carried the mobile to another column, so the floor is read again there,
      // still searching from the height before the fall.
      floor = terrain->surface_at(actor.pos.x, y + SETTLE_PROBE_DEPTH);
    }
    actor.pos.y = static_cast<float>(floor - stance);
    if (terrain->is_void(floor) || actor.pos.y > world_height) {
      fell = true;
      kill_by_fall(static_cast<int64_t>(index));
    }
  }
  stamp_tilt();
  // Settling again from where this one ended gives the same only when it moved no mobile: the
  // floor is probed from the mobile's position, so a landing may settle further next time.
  const GroundKey after = ground_key();
  // The tilt is left out of the comparison because stamp_tilt has just rewritten it and settling
  // does not read it. An empty key makes the next call do the full work.
  settled_ = !fell && before.same_but_tilt(after) ? after : GroundKey{};
}

// Works out only where the wind carries a falling mobile and writes back x alone; settle_actors
// sets y from the floor at the new column.
void Match::drift_fall(int64_t index, double drop) {
  ActorState& actor = actors[static_cast<size_t>(index)];
  const double width = terrain->world_size().x;
  const bool rurada = actor.vehicle == RURADA;
  const auto force = static_cast<int64_t>(std::round(wind.length()));
  // Whole degrees, with the sign turned because y grows downward. Without wind the angle is set to
  // 0.
  const auto angle =
      force > 0 ? static_cast<int64_t>(std::round(-static_cast<double>(wind.angle()) * 180.0 / std::numbers::pi)) : 0;
  double x = actor.pos.x;
  double y = actor.pos.y;
  double remaining = drop;
  double speed = FALL_INITIAL_SPEED;
  int64_t remainder = 0;
  while (remaining > 0.0) {
    // Falls in whole pixels, and the min makes the last step end exactly at the drop. The loop
    // ends only if speed reaches at least 1, which depends on the starting speed and
    // FALL_SPEED_STEP.
    const double fall = std::min(std::trunc(speed), remaining);
    double step = wind.x / FALL_WIND_DIVISOR;
    if (rurada) {
      // The result packs two numbers: x is the sideways step, and y is a remainder to hand back on
      // the next pass.
      const engine::Vec2i drift = rurada_flight::fall_wind_step(remainder, force, angle);
      step = drift.x;
      remainder = drift.y;
    }
    const double next = std::clamp(x + step, WORLD_MARGIN, width - WORLD_MARGIN);
    // A solid pixel beside the mobile cancels only the sideways move of this step; the fall itself
    // goes on.
    if (!terrain->is_solid(engine::Vec2(static_cast<float>(next), static_cast<float>(y)))) x = next;
    y += fall;
    remaining -= fall;
    speed += FALL_SPEED_STEP;
  }
  actor.pos.x = static_cast<float>(x);
}

void Match::kill_by_fall(int64_t index) {
  // When the mode handles the fall itself, the hp and the event are left to it. The end of the
  // match is not checked here, so callers have to do that.
  if (match_mode::fall(*this, index)) return;
  actors[static_cast<size_t>(index)].hp = 0;
  events.push_back(match_event::fall(index));
}

// Once finished, the match stays finished and no second "finished" is emitted, in either mode.
bool Match::check_end() {
  if (is_phase(phase, PHASE_FINISHED)) return true;
  if (mode == match_mode::JEWEL) return match_mode::check_end(*this);
  return turn_table::check_end(*this);
}

bool Match::choose_respawn(int64_t index, double x) { return match_mode::choose_respawn(*this, index, x); }

// Only the front entry counts; an "ignorance" further back in the queue locks nothing yet.
bool Match::items_locked() const { return !weather.queue.empty() && weather.queue.front().type == "ignorance"; }

// ---- Flight state ----

void Match::refill_flight_state(const Match& source) {
  // The ground memos and keys stay: each is keyed on everything it reads, down to the mask stamp.
  static const Match fresh;
  projectiles.clear();
  events.clear();
  display_events = fresh.display_events;
  // Reset to a default generator instead of taking the source's, so draws made here neither follow
  // nor disturb those of the source match.
  rng = fresh.rng;
  active = fresh.active;
  phase = fresh.phase;
  clock = fresh.clock;
  turn_time = fresh.turn_time;
  movement_left = fresh.movement_left;
  difficulty = fresh.difficulty;
  total_turns = fresh.total_turns;
  accumulator = fresh.accumulator;
  projectile_accumulator = fresh.projectile_accumulator;
  shot_actor = fresh.shot_actor;
  shot_weapon = fresh.shot_weapon;
  shot_elapsed = fresh.shot_elapsed;
  cpu_thinking = fresh.cpu_thinking;
  resolve_wait = fresh.resolve_wait;
  flight_elapsed = fresh.flight_elapsed;
  volleys.clear();
  last_shots = fresh.last_shots;
  // Comes last so that the source's values win over the fresh ones, as with display_events. The
  // terrain is set by neither step, so the target keeps its own.
  copy_flight_fields(source);
}

// A new Match field that a flight reads needs a line here or in refill_flight_state, or a reused
// Match carries over the value of its previous run.
void Match::copy_flight_fields(const Match& source) {
  mode = source.mode;
  jewel_state = source.jewel_state;
  map_id = source.map_id;
  winner = source.winner;
  actors = source.actors;
  shot_gold = source.shot_gold;
  wind = source.wind;
  weather = source.weather;
  spark_tick = source.spark_tick;
  mines = source.mines;
  battle_effects = source.battle_effects;
  satellites = source.satellites;
  shell_ids = source.shell_ids;
  display_events = source.display_events;
}

