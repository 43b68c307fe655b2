// The shot timing table: for every mobile and weapon, the firing pose's length and the ticks
// at which the shot's shell groups leave the muzzle, with the number of shells in each group.
// Each row launches exactly the shells its weapon describes; multi-shell shots that the weapon
// itself does not time leave in pairs a few ticks apart, and timed shells keep their own times.
// Each row names the mobile's fire sound and the blast sound of the weapon's size.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "shot_timing.hpp"

#include "family.hpp"
#include "shot_sounds.hpp"

namespace shot_timing {

namespace {

constexpr double STEP_SECONDS = 0.05;
constexpr int64_t POSE_TICKS = 20;
constexpr int64_t POSE_TAIL_TICKS = 10;  // the pose holds this long after the last launch

struct TimingRow {
  int64_t game_id;
  int64_t weapon;
  std::vector<int64_t> spawn_ticks;
  std::vector<int64_t> components;
};

const std::vector<TimingRow>& rows() {
  static const std::vector<TimingRow> table{
      {1, 0, {0}, {1}}, {1, 1, {0}, {2}}, {1, 2, {0}, {1}},
      {2, 0, {0, 3}, {2, 2}}, {2, 1, {0, 3, 6}, {2, 2, 2}}, {2, 2, {0, 3, 6, 9}, {2, 2, 2, 2}},
      {3, 0, {0}, {1}}, {3, 1, {0}, {1}}, {3, 2, {0}, {1}},
      {4, 0, {0}, {1}}, {4, 1, {0}, {1}}, {4, 2, {0}, {1}},
      {5, 0, {0}, {1}}, {5, 1, {0}, {3}}, {5, 2, {0}, {1}},
      {6, 0, {8}, {1}}, {6, 1, {8, 10, 12, 14}, {1, 1, 1, 1}}, {6, 2, {8}, {1}},
      {7, 0, {0}, {3}}, {7, 1, {0}, {2}}, {7, 2, {0}, {1}},
      {8, 0, {0}, {1}}, {8, 1, {0}, {1}}, {8, 2, {0}, {1}},
      {9, 0, {0}, {1}}, {9, 1, {0}, {1}}, {9, 2, {0}, {1}},
      {10, 0, {0}, {1}}, {10, 1, {0}, {1}}, {10, 2, {0}, {1}},
      {11, 0, {0}, {1}}, {11, 1, {0}, {1}}, {11, 2, {0}, {1}},
      {12, 0, {0}, {1}}, {12, 1, {0}, {2}}, {12, 2, {0}, {1}},
      {13, 0, {0}, {1}}, {13, 1, {0}, {4}}, {13, 2, {0}, {1}},
      {14, 0, {0}, {1}}, {14, 1, {0}, {4}}, {14, 2, {0}, {1}},
      {15, 0, {0}, {1}}, {15, 1, {0}, {1}}, {15, 2, {0}, {1}},
      {16, 0, {0}, {1}}, {16, 1, {2, 6, 10}, {1, 1, 1}}, {16, 2, {0}, {1}},
  };
  return table;
}

int64_t row_pose_ticks(const TimingRow& row) {
  const int64_t last = *std::max_element(row.spawn_ticks.begin(), row.spawn_ticks.end());
  return std::max(POSE_TICKS, last + POSE_TAIL_TICKS);
}

nlohmann::json record(const TimingRow& row) {
  nlohmann::json seconds = nlohmann::json::array();
  for (const int64_t tick : row.spawn_ticks) seconds.push_back(static_cast<double>(tick) * STEP_SECONDS);
  return {
      {"game_id", row.game_id},
      {"weapon", row.weapon},
      {"pose_ticks", row_pose_ticks(row)},
      {"spawn_ticks", row.spawn_ticks},
      {"components_per_spawn", row.components},
      {"spawn_seconds", seconds},
      {"sounds",
       {{"fire", {{"resource", shot_sounds::fire_path(row.game_id)}}},
        {"blast", {{"resource", shot_sounds::blast_path(row.game_id, row.weapon)}}}}},
  };
}

bool write_shot_timing(const forge::Context& context) {
  nlohmann::json records = nlohmann::json::array();
  for (const TimingRow& row : rows()) {
    if (row.spawn_ticks.empty() || row.spawn_ticks.size() != row.components.size()) return false;
    records.push_back(record(row));
  }
  return context.write_json("quorvelle/classic/shot_timing.json", {{"records", records}});
}

}  // namespace

int64_t pose_ticks(int64_t vehicle, int64_t weapon) {
  for (const TimingRow& row : rows()) {
    if (row.game_id == vehicle && row.weapon == weapon && !row.spawn_ticks.empty()) return row_pose_ticks(row);
  }
  return POSE_TICKS;
}

FORGE_FAMILY("shot_timing", write_shot_timing);

}  // namespace shot_timing
