/*
 * Builds the table of mobile definitions once and answers the rules' questions from it. The first
 * call to ALL warms the timing table, turns the built-in rows into definitions and merges the
 * classic ones in; row_of then finds a row by id through a small array. Queries that go through
 * definition or normalize answer an unknown id with DEFAULT_ID's data. For a shot, emission works
 * out the shells' geometry and hands it to the timing table, except for one Razaz shot that is
 * timed here. Nothing here writes to the catalog after it is built, so references to its rows stay
 * good.
 */
#include "mobiles/mobiles.hpp"

#include <algorithm>

#include "mobiles/classic_mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "mobiles/vevavuv_attacks.hpp"
#include "rules/actor_state.hpp"
#include "rules/delay_units.hpp"
#include "rules/player_attributes.hpp"

namespace mobiles {

namespace {

using namespace vehicle_ids;

constexpr int64_t RAZAZ_VOLLEY_WEAPON = 1;
constexpr int64_t RAZAZ_VOLLEYS = 3;

// The built-in mobiles, ids 1 to 3; their weapons and aim limits come from `weapons_of` and `aim_of`.
struct BuiltInRow {
  int64_t id;
  const char* name;
  int64_t hp;
  int64_t shield;
  int64_t shield_regen;
  engine::Vec2 box;
  double stance;
  double beacon_delay;
  bool smoke;
  bool spread_after_clamp;
  bool generic_trail;
  bool salvo;
  const char* shot_sound_on;
  double death;
  uint32_t color;
  const char* summary;
};

constexpr std::array<BuiltInRow, 3> BUILT_IN{{
    {1, "Roza", 730, 220, 30, {38, 33}, 30.0, 0.0, false, false, false, false, "fire", 1.6, 0xa9b7ff,
     "220 de escudo · duplo laser e especial EMP."},
    {2, "Vevavuv", 1100, 0, 0, {46, 40}, 25.0, 0.4, true, true, true, true, "projectile_launch", 1.15, 0x71c0ff,
     "T1: 4 bombas · T2: 6 · SS: 8 bombas."},
    {3, "Zar", 1100, 0, 0, {46, 30}, 25.0, 0.0, false, false, false, false, "fire", 1.15, 0xf2a65a,
     "S2 cava e emerge · SS atravessa o chão."},
}};

// Fills only the common columns; the callers set the special fields afterwards, and `weapon` works
// out the delay from the cost on each request.
WeaponRules row(const char* name, double damage, double radius, int64_t cost, int64_t count, uint32_t color) {
  WeaponRules rules;
  rules.name = name;
  rules.damage = damage;
  rules.radius = radius;
  rules.cost = cost;
  rules.count = count;
  rules.color = color;
  return rules;
}

std::vector<WeaponRules> ROZA_WEAPONS() {
  WeaponRules laser = row("Laser", 200.0, 33.0, 750, 1, 0xb3ceff);
  laser.flight = "roza_laser";
  WeaponRules twin = row("Duplo laser", 186.0, 27.0, 900, 2, 0xd43e70);
  twin.flight = "roza_wave";
  WeaponRules emp = row("EMP", 380.0, 30.0, 1300, 1, 0xb6adff);
  emp.emp = 150.0;
  return {laser, twin, emp};
}

std::vector<WeaponRules> ZAR_WEAPONS() {
  WeaponRules sphere = row("Esfera", 200.0, 30.0, 770, 1, 0xf0a060);
  WeaponRules digger = row("Bomba de oscilação", 350.0, 35.0, 920, 1, 0xd0d0d8);
  digger.burrow = true;
  WeaponRules mini = row("Mini Zar", 360.0, 35.0, 1320, 1, 0xe8743a);
  mini.ghost = true;
  return {sphere, digger, mini};
}

std::vector<engine::Vec2> ROZA_AIM() { return {{15, 50}, {15, 50}, {15, 50}}; }

std::vector<engine::Vec2> ZAR_AIM() { return {{10, 50}, {10, 50}, {10, 50}}; }

// Every id other than 1 and 2 gets Zar's limits, so a further row in BUILT_IN needs its own branch
// here and in `weapons_of`.
std::vector<engine::Vec2> aim_of(int64_t id) {
  if (id == 1) return ROZA_AIM();
  if (id == 2) return vevavuv_attacks::AIM_LIMITS();
  return ZAR_AIM();
}

// The order of the rows is the weapon index, and `aim_of` must list its limits in the same order.
std::vector<WeaponRules> weapons_of(int64_t id) {
  if (id == 1) return ROZA_WEAPONS();
  if (id == 2) return vevavuv_attacks::WEAPONS();
  return ZAR_WEAPONS();
}

// Values written out here rather than taken from the row, such as protection 35 and time delay 10,
// are shared by all the built-in mobiles.
MobileDefinition built_in(const BuiltInRow& r) {
  MobileDefinition d;
  d.name = r.name;
  d.hp = r.hp;
  d.shield = r.shield;
  d.shield_regen = r.shield_regen;
  d.hp_regen = 0;
  d.protection = 35;
  d.time_delay = 10;
  d.box = r.box;
  d.box_offset = {0, 10};
  d.stance = r.stance;
  d.beacon_delay = r.beacon_delay;
  d.smoke = r.smoke;
  d.bionic = false;
  d.weapons = weapons_of(r.id);
  d.aim_limits = aim_of(r.id);
  d.spread_after_clamp = r.spread_after_clamp;
  d.generic_trail = r.generic_trail;
  d.salvo = r.salvo;
  d.shot_sound_on = r.shot_sound_on;
  d.death = r.death;
  d.hurt = 1.05;
  d.color = r.color;
  d.summary = r.summary;
  return d;
}

Catalog build() {
  // Warming the timing table as part of the build means that one early call to ALL prepares both.
  ShotTiming::prewarm();
  Catalog all;
  for (const BuiltInRow& r : BUILT_IN) all.emplace(r.id, built_in(r));
  // A map merge leaves an id that is already present as it is, so a built-in row wins over a
  // classic one with the same id.
  all.merge(classic_mobiles::definitions());
  return all;
}

// Points into the shared catalog; null only for a bad weapon index, since an unknown id reads as
// DEFAULT_ID.
const WeaponRules* weapon_row(int64_t id, int64_t weapon_index) {
  const auto& weapons = definition(id).weapons;
  if (weapon_index < 0 || weapon_index >= static_cast<int64_t>(weapons.size())) return nullptr;
  return &weapons[static_cast<size_t>(weapon_index)];
}

// Razaz's second shot fires three shells of its own timing, whatever the timing table holds.
std::vector<EmissionEntry> razaz_volleys() {
  std::vector<EmissionEntry> entries;
  for (int64_t g = 0; g < RAZAZ_VOLLEYS; ++g) {
    EmissionEntry entry;
    // The shells leave at steps 2, 6 and 10, each in a sound group of its own so that each is
    // heard.
    entry.spawn = static_cast<double>(2 + 4 * g) * ShotTiming::STEP;
    entry.sound_group = g;
    entry.sound = true;
    entries.push_back(entry);
  }
  return entries;
}

// The first match decides: a salvo mobile ignores the row's shells and count, and a row with
// shells ignores its count. Otherwise `count` default entries are made, with a negative count held
// at 0 because the cast to size_t would make it huge.
std::vector<EmissionEntry> geometry(const MobileDefinition& d, const WeaponRules& rules, int64_t weapon_index) {
  if (d.salvo) return vevavuv_attacks::salvo(weapon_index);
  if (!rules.shells.empty()) return classic_mobiles::emission(rules);
  return std::vector<EmissionEntry>(static_cast<size_t>(std::max<int64_t>(0, rules.count)));
}

// Looks up by position, so NATIVE_LAUNCH must stay in id order without gaps. Normalizing first
// gives an unknown id the numbers of DEFAULT_ID.
const NativeLaunch& launch(int64_t id) { return NATIVE_LAUNCH[static_cast<size_t>(normalize(id) - 1)]; }

}  // namespace

const Catalog& ALL() {
  // A function-local static is built once, even when several threads make the first call together.
  static const Catalog catalog = build();
  return catalog;
}

namespace {

// The rules ask for definitions several times per flight tick, so ids map straight to their
// rows; null for an id the catalog does not hold.
const MobileDefinition* row_of(int64_t id) {
  // One slot more than there are mobiles lets the id itself be the index. The stored addresses
  // hold because map nodes do not move and the catalog lives until the program ends.
  static const auto by_id = [] {
    std::array<const MobileDefinition*, PLAYABLE.size() + 1> rows{};
    for (const auto& [key, row] : ALL()) {
      if (key >= 0 && static_cast<size_t>(key) < rows.size()) rows[static_cast<size_t>(key)] = &row;
    }
    return rows;
  }();
  return id >= 0 && static_cast<size_t>(id) < by_id.size() ? by_id[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

bool has_id(int64_t id) { return row_of(id) != nullptr; }

int64_t normalize(int64_t id) { return has_id(id) ? id : DEFAULT_ID; }

int64_t opponent(int64_t id) { return id == PLAYABLE[0] ? PLAYABLE[1] : PLAYABLE[0]; }

const MobileDefinition& definition(int64_t id) {
  const MobileDefinition* row = row_of(id);
  // The fallback is dereferenced unchecked, so the catalog must always hold DEFAULT_ID.
  return row != nullptr ? *row : *row_of(DEFAULT_ID);
}

WeaponRules weapon(int64_t id, int64_t weapon_index, int64_t delay_points) {
  const WeaponRules* rules = weapon_row(id, weapon_index);
  if (rules == nullptr) return WeaponRules{};
  // Copied so that the delay, which depends on the caller's points, is never written into the
  // shared row.
  WeaponRules copy = *rules;
  copy.delay = delay_units::from_original(copy.cost, delay_points);
  return copy;
}

int64_t weapon_count(int64_t id) { return static_cast<int64_t>(definition(id).weapons.size()); }

engine::Vec2 aim_limits(int64_t id, int64_t weapon_index) {
  const auto& limits = definition(id).aim_limits;
  if (weapon_index < 0 || weapon_index >= static_cast<int64_t>(limits.size())) return {};
  return limits[static_cast<size_t>(weapon_index)];
}

bool is_special(int64_t id, int64_t weapon_index) { return weapon_index == definition(id).special; }

bool spread_after_clamp(int64_t id) { return definition(id).spread_after_clamp; }

bool generic_trail(int64_t id) { return definition(id).generic_trail; }

std::string shot_sound_on(int64_t) { return "projectile_launch"; }

std::vector<EmissionEntry> emission(int64_t id, int64_t weapon_index) {
  const WeaponRules* rules = weapon_row(id, weapon_index);
  if (rules == nullptr) return {};
  // The timing and the Razaz test use the normalized id, the same mobile whose weapon row was
  // found above.
  const int64_t vehicle = normalize(id);
  if (vehicle == RAZAZ && weapon_index == RAZAZ_VOLLEY_WEAPON) return razaz_volleys();
  return ShotTiming::emission(vehicle, weapon_index, geometry(definition(vehicle), *rules, weapon_index));
}

void regenerate(ActorState& actor) {
  const MobileDefinition& d = definition(actor.vehicle);
  const int64_t points = player_attributes::points(actor.attributes, player_attributes::REGEN);
  // Taken before the health is healed, so health restored in this call still counts as missing. A
  // Roza at 700 of 730 health has a cap of 220 + 30 = 250: a shield of 240 healed by 30 stops at
  // 250.
  const int64_t cap = d.shield + actor.max_hp - actor.hp;
  actor.hp = std::min(actor.max_hp, actor.hp + player_attributes::heal(d.hp_regen, points));
  actor.shield = std::min(cap, actor.shield + player_attributes::heal(d.shield_regen, points));
  actor.max_shield = d.shield;
}

bool low_health(const ActorState& actor) {
  // With a maximum of 1000 the third is 333, so Rurada is low at 332 but not at 333, while another
  // mobile is low at exactly 300.
  if (actor.vehicle == RURADA) return actor.hp < actor.max_hp / 3;
  return static_cast<double>(actor.hp) <= static_cast<double>(actor.max_hp) * LOW_HEALTH;
}

MobileBody body(const ActorState& actor) {
  // Asks row_of directly, since `definition` would give an unknown id the box of DEFAULT_ID.
  const MobileDefinition* row = row_of(actor.vehicle);
  return row != nullptr ? MobileBody{row->box, row->box_offset, row->stance} : MobileBody{};
}

int64_t force_max(int64_t id) { return launch(id).force_max; }

int64_t gravity_native(int64_t id) { return launch(id).gravity_native; }

// The double 10.0 matters, as whole-number division would give 0: a force_max of 50 gives 0.2.
double minimum_power(int64_t id) { return 10.0 / static_cast<double>(force_max(id)); }

}  // namespace mobiles
