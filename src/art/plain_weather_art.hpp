/*
 * Accepts the weather calls and does nothing with them, so callers can run their usual reset,
 * react, tick and draw steps in any order.
 */
#pragma once

#include "art/weather_art_service.hpp"

// Until the weather presentation exists: holds nothing, draws nothing.
class PlainWeatherArt final : public WeatherArtService {
 public:
  void reset(const MapDefinition&) override {}
  // The arguments are not looked at, so a null Sound pointer makes no difference here.
  void react(const MatchEvent&, const Match&, Sound*) override {}
  void tick(double, const Match&) override {}
  void clear_beams() override {}
  void clear_orvath() override {}
  void draw_columns(engine::Canvas&, const Match&, engine::Vec2) override {}
  void draw_orvath(engine::Canvas&, const Match&, engine::Vec2) override {}
  void draw_shell_marks(engine::Canvas&, const Match&, engine::Vec2) override {}
  void draw_beams(engine::Canvas&, engine::Vec2) override {}
  void draw_particles(engine::Canvas&, engine::Vec2) override {}
};
