#pragma once

#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
}
class Match;
class Sound;
struct MapDefinition;
struct MatchEvent;

// Weather columns, beams, Orvath and crater debris in battle.
class WeatherArtService {
 public:
  virtual ~WeatherArtService() = default;

  // Clears every beam, particle and Orvath picture; loads the map's ground particle sheet.
  virtual void reset(const MapDefinition& map) = 0;
  virtual void react(const MatchEvent& event, const Match& match, Sound* sound) = 0;
  virtual void tick(double seconds, const Match& match) = 0;
  // Drops every beam, glow pass and spark.
  virtual void clear_beams() = 0;
  // Forgets the Orvath picture state.
  virtual void clear_orvath() = 0;
  virtual void draw_columns(engine::Canvas& view, const Match& match, engine::Vec2 offset) = 0;
  virtual void draw_orvath(engine::Canvas& view, const Match& match, engine::Vec2 offset) = 0;
  virtual void draw_shell_marks(engine::Canvas& view, const Match& match, engine::Vec2 offset) = 0;
  virtual void draw_beams(engine::Canvas& view, engine::Vec2 offset) = 0;
  virtual void draw_particles(engine::Canvas& view, engine::Vec2 offset) = 0;
};
