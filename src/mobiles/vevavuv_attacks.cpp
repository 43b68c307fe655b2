/*
 * Builds the weapon rows, aim limits and bomb salvos from constant tables. Row i of the local
 * table is joined with POWER, DIMENSION and BOMBS at the same index, so the four tables must keep
 * the same weapon order.
 */
#include "mobiles/vevavuv_attacks.hpp"

#include <array>
#include <span>

#include "mobiles/vevavuv_combat.hpp"

namespace vevavuv_attacks {

namespace {

struct Offset {
  int64_t native_angle;
  int64_t native_power;
};

constexpr std::array<Offset, 4> T1_OFFSETS{{{0, 10}, {0, -10}, {1, 0}, {-1, 0}}};
constexpr std::array<Offset, 6> T2_OFFSETS{{{0, 15}, {4, 10}, {-4, 10}, {0, 0}, {2, 5}, {-2, 5}}};

// The special shot repeats the T1 offsets over its eight bombs.
std::span<const Offset> offsets(int64_t weapon) {
  // The spans point into constant tables with static storage, so they stay valid after the return.
  return weapon == 1 ? std::span<const Offset>(T2_OFFSETS) : std::span<const Offset>(T1_OFFSETS);
}

// Damage and radius come from the native rules: POWER and half of DIMENSION.
struct Row {
  const char* name;
  int64_t cost;
  uint32_t color;
  engine::Vec2 aim;
};

constexpr std::array<Row, 3> ROWS{{
    {"T1 · Bombas", 770, 0xffd18a, {18.0f, 40.0f}},
    {"T2 · Rajadas", 920, 0xffa15a, {18.0f, 40.0f}},
    {"SS · Bombardeio", 1320, 0xf5bd68, {23.0f, 35.0f}},
}};

}  // namespace

std::vector<WeaponRules> WEAPONS() {
  std::vector<WeaponRules> weapons;
  for (size_t i = 0; i < ROWS.size(); ++i) {
    WeaponRules rules;
    rules.name = ROWS[i].name;
    rules.damage = static_cast<double>(vevavuv_combat::POWER[i]);
    rules.radius = static_cast<double>(vevavuv_combat::DIMENSION[i]) * 0.5;
    rules.cost = ROWS[i].cost;
    rules.count = BOMBS[i];
    rules.color = ROWS[i].color;
    weapons.push_back(std::move(rules));
  }
  return weapons;
}

std::vector<engine::Vec2> AIM_LIMITS() {
  std::vector<engine::Vec2> limits;
  for (const auto& row : ROWS) limits.push_back(row.aim);
  return limits;
}

std::vector<EmissionEntry> salvo(int64_t weapon) {
  std::vector<EmissionEntry> entries;
  // Rejects the index before BOMBS is read, which has three entries.
  if (weapon < 0 || weapon > 2) return entries;
  const auto cycle = offsets(weapon);
  for (int64_t b = 0; b < BOMBS[weapon]; ++b) {
    EmissionEntry entry;
    // The modulo wraps the eight special bombs over four offsets: bomb 5 takes entry 1, angle 0
    // and power -10. The six T2 bombs match their six entries and never repeat.
    entry.native_angle = cycle[static_cast<size_t>(b) % cycle.size()].native_angle;
    entry.native_power = cycle[static_cast<size_t>(b) % cycle.size()].native_power;
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace vevavuv_attacks
