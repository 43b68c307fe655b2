#pragma once

#include <cstdint>
#include <string>

// A vertical weather column acting on shells; it stands over the whole height of the world.
struct WeatherColumn {
  int64_t id = 0;           // unique within the match
  std::string type;         // "force", "tornado" or "electricity"
  int64_t x = 0;            // horizontal centre, px
  int64_t native_width = 128;  // full width, px: 64..127 when placed, growing by merges
  double scale = 1.0;       // native_width / 128.0
  std::string extra;        // always ""
  bool operator==(const WeatherColumn&) const = default;
};
