#pragma once

#include <array>
#include <cstdint>

// What one blast does to the jewels: its shape and strength per material (0..2) and the
// modifiers of the integer blast rule. The defaults are the neutral values of a record that
// leaves a key out.
struct JewelShot {
  std::array<int64_t, 3> power{0, 0, 0};
  std::array<int64_t, 3> dimension{0, 0, 0};
  std::array<int64_t, 3> aspect{100, 100, 100};
  int64_t material = 0;
  int64_t scale = 100;   // never 0
  int64_t percent = 100;
  int64_t bonus = 0;
  int64_t force = 0;
  int64_t owner = 255;

  bool operator==(const JewelShot&) const = default;
};
