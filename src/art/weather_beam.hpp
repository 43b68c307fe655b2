#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

// One beam the weather art shows: a Rorurizuz bolt ("mobile_rorurizuz"), a laser of an Orvath
// strike ("orvath") or the lightning of an electric shell ("rorurizuz").
struct WeatherBeam {
  static constexpr double DEFAULT_TTL = 0.6;

  std::string kind;
  double age = 0.0;                 // seconds since the event
  std::optional<double> ttl;        // "mobile_rorurizuz", "orvath"; absent lasts 0.6 s
  engine::Vec2 from, to;            // "orvath", "rorurizuz": start and end, world pixels
  // "orvath".
  int64_t level = 1;
  bool native = false;
  int64_t period = 1000;
  int64_t rgb = 0x00FF00;
  std::optional<int64_t> native_angle;
  std::optional<int64_t> tick;      // a fixed frame tick instead of the age's
  // "rorurizuz": first strip of the strike, 0..3.
  int64_t frame = 0;
  // "mobile_rorurizuz": the ground point and the lean (0, 1 or -1), with the whole event kept.
  engine::Vec2 position;
  int64_t direction = 0;
  engine::Dict event;

  double lifetime() const { return ttl.value_or(DEFAULT_TTL); }
};
