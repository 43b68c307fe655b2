#pragma once

#include <cstdint>
#include <vector>

// The gelo hurt animation of one mobile: frame indices and how long each shows, in steps of
// 0.05 s (whole numbers in the package).
struct GeloPoseDefinition {
  std::vector<int64_t> frames;
  std::vector<double> durations;
  bool operator==(const GeloPoseDefinition&) const = default;
};
