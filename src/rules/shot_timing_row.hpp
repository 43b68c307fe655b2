#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One mobile weapon's shot timing, as parsed from the packaged timing table.
struct ShotTimingRow {
  int64_t game_id = 0;
  int64_t weapon = 0;
  int64_t pose_ticks = 20;               // length of the firing pose
  std::vector<int64_t> spawn_ticks;      // one launch group per element: its tick after firing
  std::vector<int64_t> components_per_spawn;  // shells per group; missing entries count 0
  std::string fire_sound;                // package paths; "" is silence
  std::string blast_sound;
  std::vector<double> spawn_seconds{0.0};  // muzzle-flash times, for the presentation

  bool operator==(const ShotTimingRow&) const = default;
};
