#pragma once

#include <cstdint>

// What one Orvath level gives its strikes: native power, crater and falloff size, the beam's
// widening period and its colour (0xRRGGBB).
struct OrvathLevel {
  int64_t power = 0;
  int64_t dimension = 0;
  int64_t period = 1;
  int64_t rgb = 0;
  bool operator==(const OrvathLevel&) const = default;
};
