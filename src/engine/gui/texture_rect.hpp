#pragma once

#include "engine/gui/control.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/texture_face.hpp"

namespace engine {

// A picture stretched into the control's rectangle (or kept in aspect and centred). Transparent
// to the pointer by default; screens that show a tooltip on a picture set it to pass.
class TextureRect : public Control {
 public:
  TextureRect();
  explicit TextureRect(TextureFace face);

  void set_face(TextureFace face) { face_ = std::move(face); }
  const TextureFace& face() const { return face_; }
  void set_stretch_mode(StretchMode m) { stretch_ = m; }
  void set_modulate_color(Color c) { tint_ = c; }
  Color modulate_color() const { return tint_; }
  void draw(Canvas& canvas) override;

 private:
  TextureFace face_;
  StretchMode stretch_ = StretchMode::scale;
  Color tint_ = Color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
