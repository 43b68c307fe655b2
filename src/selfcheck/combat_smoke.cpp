/*
 * Fires weapons 0 to 2 of mobiles 1 to 16, each in a fresh match, and turns what the flight did
 * into pass or fail messages. fire_case prepares a match, fires and steps it; after a step
 * count_events folds that tick's events into a ShotTally, and when the flight is over
 * shot_failures judges the tally without needing the match. Events have to be counted before they
 * are cleared, because the tally is the only record kept of them. Two fixtures then test Gelo's
 * resistance state and Vovo's buried mines without flying a shot.
 */
#include "selfcheck/combat_smoke.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "mobiles/vovo_effect.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace combat_smoke {

namespace {

using namespace vehicle_ids;

const std::vector<engine::Vec2> SPAWNS = {{448.0f, 1374.0f}, {1515.0f, 1394.0f}};
// Explosion ticks counted from the "dodav_ss_start" tick: a start in tick 40 and a blast in tick
// 42 give 2. The whole list is compared, so a missing, late or additional entry fails.
const std::vector<int64_t> DODAV_ACTIONS = {2, 4, 6, 8, 10, 12, 14, 16};
// Last stepped tick minus the start tick: a start in tick 40 requires the flight to end in tick
// 61.
constexpr int64_t DODAV_END = 21;
// An exclusive bound on ticks counted from 0: a first contact in tick 5 fails, one in tick 6
// passes.
constexpr int64_t EARLIEST_CONTACT = 5;

// An event type outside this list adds neither a contact nor removed cells to the tally, so a shot
// that raises none of these ends with zero contacts.
bool is_contact(const std::string& type) {
  return type == "explosion" || type == "mine_plant" || type == "orvath" || type == "ricochet";
}

// For these mobiles fire_case gives up before firing unless the native cell grid has its full
// size; the others are fired without that test.
bool needs_native_terrain(int64_t vehicle) {
  switch (vehicle) {
    case ROZA: case VEVAVUV: case VADIR: case DODAV: case RURADA: case VOVO: case RORURIZUZ: case ZUVA: case RAZAZ:
      return true;
    default:
      return false;
  }
}

// Selects the mobiles for which shot_failures demands a late first contact and carved ground,
// whatever the weapon.
bool flies_before_contact(int64_t vehicle) {
  return vehicle == VEVAVUV || vehicle == DODAV || vehicle == RURADA || vehicle == ZUVA;
}

std::string label(int64_t vehicle, int64_t weapon) {
  return "mobile " + std::to_string(vehicle) + " weapon " + std::to_string(weapon) + ": ";
}

// Vadir's shot 2 after a tick: with exactly one contact so far and a shell still in flight,
// whether the first shell in flight is the remembered one in its second phase.
void note_vadir_identity(const Match& match, const ShotTally& tally, int64_t remembered, std::optional<bool>& noted) {
  if (tally.contacts != 1 || match.projectiles.empty()) return;
  const ShellState& first = match.projectiles.front();
  // Each qualifying tick overwrites the answer, so the last one before the second contact decides.
  // The value stays empty when no tick qualified, and fire_case reads that as false.
  noted = first.id == remembered && first.vadir_phase == 1;
}

// Fires one weapon of one mobile and checks its flight; true when the shot was fired.
bool fire_case(const Check& check, int64_t vehicle, int64_t weapon) {
  const std::string prefix = label(vehicle, weapon);
  Match match;
  match.start(vehicle, 1, SEED, MAP, "original", nullptr, {}, {}, {}, Match::PLAYER, CPU_VEHICLE, SPAWNS);
  check(match.map_id == MAP, prefix + "packaged Davidi loads");
  // The fixed spawns belong to this map, so nothing after this would mean anything on another. A
  // case that returns false is left out of the shot count, which then falls below 48.
  if (match.map_id != MAP) return false;
  if (needs_native_terrain(vehicle)) {
    const bool ready = match.terrain->native_cells.size() == static_cast<size_t>(NATIVE_SIDE * NATIVE_SIDE);
    check(ready, prefix + "native terrain ready without Roza opponent");
    if (!ready) return false;
  }
  // Weather and wind are removed so that they cannot alter the flight the checks below expect.
  match.weather.columns.clear();
  match.weather.orvath.active = false;
  match.wind = {};
  // Drops the events raised by the start, which would otherwise be counted in tick 0. Those raised
  // by the shot itself come later and do count there.
  match.events.clear();
  const bool fired = match.fire(ANGLE, POWER, weapon);
  check(fired, prefix + "shot accepted");
  if (!fired) return false;
  // Weapons count from 0, so weapon 1 is shot 2.
  const bool vadir_t2 = vehicle == VADIR && weapon == 1;
  // The shell's id is taken before the first step, while the shell just fired is still at the
  // front; -1 stands for no shell to follow.
  const int64_t remembered = vadir_t2 && !match.projectiles.empty() ? match.projectiles.front().id : -1;
  const bool dodav_ss = vehicle == DODAV && weapon == Match::SPECIAL_WEAPON;
  ShotTally tally;
  std::optional<bool> identity;
  for (int64_t tick = 0; tick < MAX_TICKS; ++tick) {
    match.advance_projectiles(Match::STEP);
    tally.last_tick = tick;
    // Counting comes before the Vadir note, which reads the contact count of this same tick, and
    // both come before the clear. The phase is tested last so that the events of the final tick
    // are still counted.
    count_events(tally, match.events, tick, dodav_ss);
    if (vadir_t2) note_vadir_identity(match, tally, remembered, identity);
    match.events.clear();
    if (match.phase != Match::PHASE_FLIGHT) break;
  }
  // A flight that uses up MAX_TICKS is still in its flight phase here, so it is reported as not
  // completing.
  const bool completes = match.phase == Match::PHASE_SETTLE && match.projectiles.empty();
  const std::vector<std::string> failures = shot_failures(vehicle, weapon, tally, completes, identity.value_or(false));
  // Failed flight rules are reported but do not undo the shot: the case still returns true and
  // counts as fired.
  for (const std::string& message : failures) check(false, prefix + message);
  return true;
}

// Sets off three Gelo blasts on the same CPU mobile and compares its resistance after each one.
// The state carries over, so the order matters: weapon 1 brings the third number to 5 and then 10,
// and weapon 2 adds 5 to all four, giving 5, 5, 15, 5.
void gelo_fixture(const Check& check) {
  Match match;
  match.start(GELO, 1, 29, MAP, "wind", nullptr, {}, {}, {}, Match::PLAYER, CPU_VEHICLE);
  ActorState& player = match.actors[Match::PLAYER];
  ActorState& cpu = match.actors[Match::CPU];
  player.invulnerable = true;
  // The shield is made large enough to take all three blasts, so that the final check can require
  // unchanged hit points.
  cpu.shield = 10000;
  match.shot_actor = Match::PLAYER;
  match.weather.columns.clear();
  // Copies, because cpu refers to the live actor: read after the blasts, it would be compared with
  // itself.
  const AttributePoints attributes = cpu.attributes;
  const int64_t hp = cpu.hp;
  const std::vector<std::pair<int64_t, NativeResistance>> blasts = {
      {1, {0, 0, 5, 0}}, {1, {0, 0, 10, 0}}, {2, {5, 5, 15, 5}}};
  for (const auto& [weapon, want] : blasts) {
    match.shot_weapon = weapon;
    const std::vector<ShellState> shells = match.shot_shells(Match::PLAYER, 30.0, 50.0, weapon);
    if (shells.empty()) continue;
    const engine::Vec2i centre = razaz_combat::center(match.actors[Match::CPU]);
    match.explode({static_cast<float>(centre.x), static_cast<float>(centre.y)}, Match::CPU, &shells.front());
    check(match.actors[Match::CPU].native_resistance == want, "packaged Gelo repeated T2 / separate SS state");
  }
  check(match.actors[Match::CPU].attributes == attributes && match.actors[Match::CPU].hp == hp,
        "packaged Gelo shield absorption / profile isolation");
}

// The first x in 400..1399 whose column holds solid pixels 30 and 31 px below its top and 15 px
// above that point; y is that point. Nothing when no column does.
std::optional<engine::Vec2i> buried_point(const Terrain& terrain) {
  for (int32_t x = 400; x < 1400; ++x) {
    const auto top = static_cast<int32_t>(terrain.native_surface_at(x, 0));
    const int32_t y = top + 30;
    // With a column top at 700, y is 730 and the pixels tested are 730, 731 and 715. Solid ground
    // both above and below makes the point a buried one, not a ledge.
    if (terrain.native_solid({x, y}) && terrain.native_solid({x, y + 1}) && terrain.native_solid({x, y - 15})) {
      return engine::Vec2i{x, y};
    }
  }
  return std::nullopt;
}

// Creates a mine inside solid ground for weapons 1 and 2 and settles it: it has to stay where it
// is instead of falling or rising to the surface.
void vovo_fixture(const Check& check) {
  Match match;
  match.start(VOVO, 1, 31, MAP, "original", nullptr, {}, {}, {}, Match::PLAYER, RORERO);
  const std::optional<engine::Vec2i> point = buried_point(*match.terrain);
  check(point.has_value(), "packaged Davidi provides a buried mine fixture");
  if (!point) return;
  const engine::Vec2 at{static_cast<float>(point->x), static_cast<float>(point->y)};
  for (int64_t weapon : {int64_t{1}, int64_t{2}}) {
    ShellState shell;
    shell.weapon = weapon;
    MineRecord mine = vovo_effect::create_mine(shell, at, 0, VOVO);
    vovo_effect::settle(mine, *match.terrain);
    // The position came from whole pixel coordinates, so an exact comparison is enough to show
    // that the mine did not move.
    check(mine.pos == at && !mine.falling,
          "packaged buried Vovo remains in solid layer for weapon" + std::to_string(weapon));
  }
}

}  // namespace

void count_events(ShotTally& tally, const std::vector<MatchEvent>& events, int64_t tick, bool dodav_ss) {
  for (const MatchEvent& event : events) {
    // The start is recorded before the explosion test, so a blast listed after it in the same tick
    // is stored as 0. Explosions seen before any start are not stored, as there is nothing to
    // measure them from.
    if (dodav_ss && event.type == "dodav_ss_start") tally.dodav_start_tick = tick;
    if (dodav_ss && event.type == "explosion" && tally.dodav_start_tick >= 0) {
      tally.dodav_explosions.push_back(tick - tally.dodav_start_tick);
    }
    // Dodav's timed explosions pass this filter too, so they count both as actions and as ordinary
    // contacts.
    if (!is_contact(event.type)) continue;
    tally.contacts += 1;
    if (tally.first_contact_tick < 0) tally.first_contact_tick = tick;
    tally.removed += event["removed"].as_int(0);
    // Rows grow downwards: a ricochet at y 1650 counts as a bounce, one at 1700 does not.
    if (event.type == "ricochet" && event["position"].as_vec2().y < BOUNCE_ROW) tally.bounces += 1;
  }
}

std::vector<std::string> shot_failures(int64_t vehicle, int64_t weapon, const ShotTally& tally, bool flight_completes,
                                       bool vadir_identity) {
  std::vector<std::string> failures;
  // Collects the message and goes on, so one shot can report several broken rules.
  auto require = [&failures](bool condition, const char* message) {
    if (!condition) failures.emplace_back(message);
  };
  require(flight_completes, "flight completes");
  // Zar's weapon 2 may end without a contact, but its flight still has to complete.
  if (!(vehicle == ZAR && weapon == 2)) require(tally.contacts >= 1, "terrain/effect contact observed");
  if (vehicle == VADIR && weapon == 1) {
    // Exactly two contacts are required; the identity flag was noted between them, while the count
    // stood at one.
    require(tally.contacts == 2 && vadir_identity, "same Vadir T2 shell survives first crater and ends after second");
  }
  if (vehicle == DODAV && weapon == 2) {
    require(tally.dodav_start_tick >= 0 && tally.dodav_explosions == DODAV_ACTIONS,
            "native SS has no impact blast and eight timed actions");
    require(tally.dodav_start_tick >= 0 && tally.last_tick - tally.dodav_start_tick == DODAV_END,
            "native SS waits through20 and terminates21");
  }
  if (flies_before_contact(vehicle)) {
    require(tally.first_contact_tick > EARLIEST_CONTACT, "flies before contact instead of exploding at launch");
    require(tally.removed > 0, "contact carves real ground");
  }
  // Weapon 0 of Zuva is not held to this rule.
  if (vehicle == ZUVA && (weapon == 1 || weapon == 2)) {
    require(tally.bounces >= 1, "ricochets on the platform before the map boundary");
  }
  return failures;
}

// Sixteen mobiles with three weapons give 48 cases. The fixtures report through check alone and
// add nothing to the returned count.
int64_t run(const Check& check) {
  int64_t shots = 0;
  for (int64_t vehicle = 1; vehicle <= 16; ++vehicle) {
    for (int64_t weapon = 0; weapon <= 2; ++weapon) {
      if (fire_case(check, vehicle, weapon)) ++shots;
    }
  }
  gelo_fixture(check);
  vovo_fixture(check);
  return shots;
}

}  // namespace combat_smoke
