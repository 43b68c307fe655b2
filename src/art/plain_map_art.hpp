#pragma once

#include "art/map_art_service.hpp"

// Until the map scenery exists: no scenery is loaded or drawn.
class PlainMapArt final : public MapArtService {
 public:
  void prepare(const MapDefinition&) override {}
  void draw(engine::Canvas&, const MapDefinition&, const engine::Rect2&, double) const override {}
};
