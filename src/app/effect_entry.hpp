#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/vec2.hpp"

// One impact effect of the battle, kept 1.5 s and drawn by the sprite of `vehicle` or, for the
// jewel form, by the jewel art. The forms: a blast ("explosion"), the Dodav special's start
// ("dodav_ss_start") and a jewel removal ("jewel_removed").
struct EffectEntry {
  std::string form = "explosion";
  engine::Vec2 pos;
  double radius = 0.0;  // px
  int64_t weapon = 0;
  int64_t vehicle = 2;
  bool child = false;
  bool vovo_mine = false;
  std::string ss_state = "normal";
  double angle = 0.0;  // heading, radians
  double age = 0.0;    // s
  bool jewel = false;
  int64_t kind = 0;  // the jewel type, jewel form only
  // Rurada blasts only: degrees 0..359 drawn from the impact generator.
  std::optional<int64_t> primary_angle;
  std::optional<int64_t> secondary_angle;
};
