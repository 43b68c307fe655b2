/*
 * Draws one tinted picture, filling the control's rectangle or centred in it, and draws nothing
 * while the face is empty.
 */
#include "engine/gui/texture_rect.hpp"

#include <algorithm>

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"

namespace engine {

TextureRect::TextureRect() { set_mouse_filter(MouseFilter::ignore); }

TextureRect::TextureRect(TextureFace face) : TextureRect() { face_ = std::move(face); }

void TextureRect::draw(Canvas& canvas) {
  if (face_.empty()) return;
  const Vec2 picture = face_.size();
  Rect2 target = local_rect();
  if (stretch_ != StretchMode::scale && picture.x > 0.0f && picture.y > 0.0f) {
    // Scale 1 applies to keep_centered, where a picture larger than the control overhangs evenly
    // on both sides: 300 wide in 200 starts at x -50.
    const float scale =
        stretch_ == StretchMode::keep_aspect_centered ? std::min(size().x / picture.x, size().y / picture.y) : 1.0f;
    const Vec2 shown = picture * scale;
    target = Rect2((size() - shown) * 0.5f, shown);
  }
  const Rect2 source = face_.region.value_or(Rect2({0.0f, 0.0f}, face_.texture->size()));
  canvas.draw_texture_region(*face_.texture, target, source, tint_);
}

}  // namespace engine
