#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

// A horizontal range of a map side where a mobile may spawn; y is where the ground search
// starts (none: the top of the world).
struct SpawnRange {
  double x_min = 0.0;
  double x_max = 0.0;
  std::optional<double> y;
  bool operator==(const SpawnRange&) const = default;
};

// The part of a map picture that is ground and is drawn, in picture pixels.
struct CropRect {
  int64_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const CropRect&) const = default;
};

// One row of the map catalog: one side of one map. An empty record (no id) stands for an
// unknown map, "random" and the procedural ground.
struct MapDefinition {
  std::string id;
  std::string name;
  std::string type;                          // side letter, "A" or "B"
  int64_t stage_index = 0;                   // 0..10 side A, 11..21 side B of the same map
  int64_t room_frame = 0;                    // frame of the room's map strip
  int64_t client_stage = 0;                  // battle music "stage%d" with (value mod 11)
  int64_t quorvelle_id = 0;                  // carried; nothing reads it
  std::vector<int64_t> weather;              // weights in the native order of seven kinds
  std::optional<std::vector<int64_t>> native_weather;  // copy of the file's `weather`
  std::optional<engine::Vec2> world_size;    // px; equals the mask picture's size
  CropRect crop;
  std::string mask;                          // package paths of the pictures
  std::string background;
  std::string particle;
  std::string preview;
  int64_t particle_frames = 0;               // 20 per row
  engine::Vec2 particle_pivot;               // half the size of one particle frame
  std::vector<engine::Vec2> spawns;          // fixed spawn points (the default map)
  std::vector<SpawnRange> spawn_ranges;      // every other map
  // weather kind -> horizontal ranges [from, to] where its columns may appear
  std::map<std::string, std::vector<std::array<int64_t, 2>>> column_ranges;
  std::vector<int64_t> ground_rows;          // the preview's ground row per preview column
  engine::List scenery;                      // animated scenery rows, as read
  bool scenery_enabled = false;
  std::map<std::string, std::string> fallback;  // key -> alternative path

  bool empty() const { return id.empty(); }
  // The row's own path under "mask", "background", "particle" or "preview"; "" otherwise.
  std::string picture(const std::string& key) const;
};

// The resolved choice of a map and one spawn point per side.
struct loading_context {
  std::string map_id;                        // never "random"
  int64_t world_width = 0;                   // px, truncated
  std::vector<engine::Vec2> spawns;          // [left side, right side]; y is the ground top
};
