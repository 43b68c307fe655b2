/*
 * Measures the region if set, else the texture; without one, a default.
 */
#include "engine/render/texture_face.hpp"

#include "engine/render/texture.hpp"

namespace engine {

Vec2 TextureFace::size() const {
  if (texture == nullptr) return {};
  return region ? region->size : texture->size();
}

}  // namespace engine
