#pragma once

#include "engine/core/rect2.hpp"

namespace engine {
class Canvas;
}
struct MapDefinition;

// The animated scenery of a map, drawn over the backdrop region that the battle shows.
class MapArtService {
 public:
  virtual ~MapArtService() = default;

  virtual void prepare(const MapDefinition& map) = 0;
  virtual void draw(engine::Canvas& view, const MapDefinition& map, const engine::Rect2& region, double age) const = 0;
};
