#pragma once

#include <cstdint>
#include <optional>

// One native blast: damage at the centre, crater and falloff size, stretch and type bits.
struct NativeData {
  int64_t power = 0;
  int64_t dimension = 0;      // diameter of the falloff circle and of the crater, px
  int64_t aspect = 100;       // horizontal stretch, percent
  int64_t flags = 0;          // attack type bits
  int64_t weather_bonus = 0;  // the shell's native_force
  int64_t percent = 100;      // 100 + the attack bonus of the turn's item
  // Type bits of the per-type bonus step; `flags` when absent.
  std::optional<int64_t> resistance_flags;
  bool operator==(const NativeData&) const = default;
};
