#pragma once

#include <array>

#include "engine/gui/base_button.hpp"
#include "engine/render/texture_face.hpp"

namespace engine {

enum class StretchMode { scale, keep_aspect_centered, keep_centered };

// A button drawn by four pictures: normal, hover, pressed and disabled (a missing face shows
// the normal one). A disabled texture button shows its disabled face and ignores every click.
class TextureButton : public BaseButton {
 public:
  enum Face { NORMAL = 0, HOVER = 1, PRESSED = 2, DISABLED = 3 };

  TextureButton();

  void set_face(Face which, TextureFace face) { faces_[which] = std::move(face); }
  const TextureFace& face(Face which) const { return faces_[which]; }
  void set_stretch_mode(StretchMode m) { stretch_ = m; }
  // The face index this button shows now (the one drawn).
  Face shown_face() const;
  const TextureFace* shown_texture() const;

  void draw(Canvas& canvas) override;

 protected:
  // Where the picture lands inside the button, in local pixels.
  Rect2 picture_rect(Vec2 picture_size) const;

 private:
  std::array<TextureFace, 4> faces_;
  StretchMode stretch_ = StretchMode::scale;
};

}  // namespace engine
