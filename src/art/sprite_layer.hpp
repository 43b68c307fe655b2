#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
class AdditiveSpriteArt;

// One textured quad an art class builds and then draws, plainly or into its glow pass.
struct SpriteLayer {
  const engine::Texture* texture = nullptr;
  std::string sheet;               // a sheet of the mobile's folder, for owners that carry no texture
  engine::Rect2 source;            // texels
  engine::Rect2 target;            // local space: (-origin, cell size)
  engine::Transform2D transform;   // local space to the view, draw offset folded in
  std::optional<engine::Vec2> at;  // instead of `transform`, where the owner supplies the turn
  bool additive = false;
  bool flip_y = false;  // informative: the transform already mirrors
  bool mirror = false;  // informative
  int64_t frame = 0;
};

// Draws the layers in order, so a body built first lies under its light: an additive layer goes
// to the glow pass in opaque white, any other is drawn on the view under its own transform.
// Layers without a texture are their owner's to draw and are passed over. The view's
// transform is the identity afterwards.
void draw_sprite_layers(engine::Canvas& view, std::span<const SpriteLayer> layers, AdditiveSpriteArt& glow);
