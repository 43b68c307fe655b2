/*
 * Reuses the shell layers and the sprite of RazazSprite, patching the layers in place and taking
 * over the drawing only for the pose without a rider.
 */
#include "art/rorurizuz_sprite.hpp"

#include "engine/render/canvas.hpp"
#include "rules/shell_state.hpp"

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

std::vector<SpriteLayer> RorurizuzSprite::projectile_layers(const ShellState& shell, int64_t weapon, Vec2 offset) const {
  std::vector<SpriteLayer> layers = RazazSprite::projectile_layers(shell, weapon, offset);
  // One transform serves all the layers, so body and light turn together about the hit position.
  const Transform2D turn = turned(shell.hit_pos + offset, heading(shell), false);
  for (SpriteLayer& layer : layers) {
    layer.flip_y = false;
    layer.additive = weapon == 2 || layer.sheet.ends_with("Light.png");
    layer.transform = turn;
  }
  return layers;
}

void RorurizuzSprite::draw(engine::Canvas& view, const SpritePose& request) {
  if (rider_visible(request.pose)) {
    RazazSprite::draw(view, request);
    return;
  }
  if (paint_texture() == nullptr || hull_width() <= 0.0) return;
  const auto amount = static_cast<float>(request.width / hull_width());
  const auto ground = static_cast<float>(request.width < 150.0 ? 24.0 : 0.23 * request.width);
  // Puts the contact row `ground` px below the position: hull 50, width 100 and contact row 117
  // give scale 2 and a top edge at 24 - 234 = -210.
  const Rect2 body(Vec2(-pivot().x * amount, ground - static_cast<float>(contact_y()) * amount), cell() * amount);
  view.set_draw_transform(Transform2D::trs(request.position, static_cast<float>(request.rotation),
                                           {static_cast<float>(-request.facing), 1.0f}));
  view.draw_texture_region(*paint_texture(), body, frame_rect(request.frame.value_or(0)), request.color);
  view.set_draw_transform({});
}
