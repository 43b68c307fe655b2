#pragma once

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <vector>

// The gelo hurt animation of one mobile: frame indices and how long each shows, in steps of
// 0.05 s (whole numbers in the package).
struct GeloPoseDefinition {
  std::vector<int64_t> frames;
  std::vector<double> durations;
  // The durations as whole steps of 0.05 s; a value that is not a finite count is no step.
  std::vector<int64_t> steps() const {
    std::vector<int64_t> out;
    out.reserve(durations.size());
    for (const double d : durations) out.push_back(std::isfinite(d) ? static_cast<int64_t>(std::clamp(d, 0.0, 1e9)) : 0);
    return out;
  }
  bool operator==(const GeloPoseDefinition&) const = default;
};
