#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/map_art_service.hpp"
#include "art/scenery_frame.hpp"
#include "engine/render/texture.hpp"

// The animated pieces of a map's backdrop (sails, flags, smoke, water, lights), each a strip of
// frames from the map row's scenery list, drawn over the region of the backdrop the battle
// shows and scaled like it. A malformed row is skipped (see scenery_frames); the other rows are
// unaffected.
class MapArt final : public MapArtService {
 public:
  // The frame and place of every well-formed row at `age` seconds, in row order, whether or
  // not the map's scenery is switched on.
  static std::vector<SceneryFrame> sample(const MapDefinition& map, double age);

  // Drops the strips of the previous map; loads the rows' strips when the map's scenery is on
  // (rows sharing a path share one texture). A strip that does not load is left out.
  void prepare(const MapDefinition& map) override;
  // `region`: the backdrop rectangle drawn over the whole 1280 x 800 canvas.
  void draw(engine::Canvas& view, const MapDefinition& map, const engine::Rect2& region, double age) const override;

  // Strip path -> texture of the prepared map.
  std::map<std::string, std::unique_ptr<engine::Texture>> textures;
};
