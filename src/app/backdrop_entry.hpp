#pragma once

#include <memory>

#include "engine/core/rect2.hpp"

namespace engine {
class Texture;
}

// A map's backdrop picture as the battle shows it; without a texture, the map has none.
struct BackdropEntry {
  std::shared_ptr<const engine::Texture> texture;
  engine::Rect2 source;  // (0, 0, picture width, picture height)
  double density = 1.0;  // source units to picture pixels

  bool empty() const { return texture == nullptr; }
};
