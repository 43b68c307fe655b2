/*
 * Picks and draws one of the four faces to match the button's current draw mode. Each draw maps
 * the mode to a face, falls back to the normal face when that one is empty, and turns the
 * picture's size and the stretch mode into a target rectangle. With no usable face nothing is
 * drawn.
 */
#include "engine/gui/texture_button.hpp"

#include <algorithm>

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"

namespace engine {

TextureButton::TextureButton() = default;

TextureButton::Face TextureButton::shown_face() const {
  switch (draw_mode()) {
    case ButtonDrawMode::disabled: return DISABLED;
    case ButtonDrawMode::pressed:
    case ButtonDrawMode::hover_pressed: return PRESSED;
    case ButtonDrawMode::hover: return HOVER;
    case ButtonDrawMode::normal: break;
  }
  return NORMAL;
}

const TextureFace* TextureButton::shown_texture() const {
  const TextureFace& wanted = faces_[shown_face()];
  if (!wanted.empty()) return &wanted;
  return faces_[NORMAL].empty() ? nullptr : &faces_[NORMAL];
}

Rect2 TextureButton::picture_rect(Vec2 picture) const {
  const Vec2 box = size();
  if (stretch_ == StretchMode::scale || picture.x <= 0.0f || picture.y <= 0.0f) return local_rect();
  float scale = 1.0f;
  // The smaller ratio keeps the whole picture inside: 100 x 50 in a 200 x 200 button gives min(2,
  // 4) = 2, so 200 x 100 starting at y 50.
  if (stretch_ == StretchMode::keep_aspect_centered) scale = std::min(box.x / picture.x, box.y / picture.y);
  const Vec2 shown = picture * scale;
  return Rect2((box - shown) * 0.5f, shown);
}

void TextureButton::draw(Canvas& canvas) {
  const TextureFace* face = shown_texture();
  if (face == nullptr) return;
  const Rect2 target = picture_rect(face->size());
  const Rect2 source = face->region.value_or(Rect2({0.0f, 0.0f}, face->texture->size()));
  canvas.draw_texture_region(*face->texture, target, source);
}

}  // namespace engine
