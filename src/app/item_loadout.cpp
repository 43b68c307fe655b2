/*
 * Looks up item sizes in a fixed table and repairs stored loadouts in one pass, keeping entries
 * while they fit.
 */
#include "app/item_loadout.hpp"

#include <array>
#include <utility>

namespace item_loadout {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 11> SLOTS{{
    {"dual", 2},
    {"dual_plus", 2},
    {"thunder", 2},
    {"energy_up_2", 2},
    {"team_teleport", 2},
    {"teleport", 2},
    {"blood", 1},
    {"bunge_shot", 1},
    {"power_up", 1},
    {"change_wind", 1},
    {"energy_up_1", 1},
}};

}  // namespace

const std::vector<std::string>& default_loadout() {
  static const std::vector<std::string> loadout{"dual", "teleport", "power_up", "energy_up_1"};
  return loadout;
}

int slots(std::string_view id) {
  for (const auto& [name, size] : SLOTS) {
    if (name == id) return size;
  }
  return 0;
}

std::vector<std::string> sanitize(const engine::List& entries) {
  std::vector<std::string> out;
  int used = 0;
  for (const engine::Value& entry : entries) {
    if (!entry.is_string()) continue;
    const int size = slots(entry.as_string());
    // After dual, teleport and blood, used is 2 + 2 + 1 = 5: thunder would make 7 and is skipped,
    // but a later power_up makes 6 and is kept.
    if (size == 0 || used + size > MAX_SLOTS) continue;
    out.push_back(entry.as_string());
    used += size;
  }
  return out;
}

}  // namespace item_loadout
