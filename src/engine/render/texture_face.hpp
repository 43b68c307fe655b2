#pragma once

#include <memory>
#include <optional>

#include "engine/core/rect2.hpp"

namespace engine {

class Texture;

// A picture to show: a texture, or one region of it (a frame of a strip). Textures are shared
// read-only between the controls that show them.
struct TextureFace {
  std::shared_ptr<const Texture> texture;
  std::optional<Rect2> region;

  bool empty() const { return texture == nullptr; }
  // Size of the shown part in texture pixels.
  Vec2 size() const;
};

}  // namespace engine
