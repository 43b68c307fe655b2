#pragma once

#include <memory>
#include <optional>

#include "engine/gui/style_box.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Texture;

// A picture stretched over the rectangle in nine slices: the texture margins keep their size,
// the edges stretch along one axis and the middle along both.
class StyleBoxTexture final : public StyleBox {
 public:
  StyleBoxTexture() = default;
  explicit StyleBoxTexture(std::shared_ptr<const Texture> texture) : texture_(std::move(texture)) {}

  void draw(Canvas& canvas, Rect2 rect) const override;

  void set_texture(std::shared_ptr<const Texture> t) { texture_ = std::move(t); }
  const Texture* texture() const { return texture_.get(); }
  // Part of the texture to use; the whole texture when unset.
  void set_region(std::optional<Rect2> region) { region_ = region; }
  void set_texture_margins(Margins m) { texture_margins_ = m; }
  const Margins& texture_margins() const { return texture_margins_; }
  void set_modulate(Color c) { modulate_ = c; }
  void set_draw_center(bool on) { draw_center_ = on; }

 private:
  std::shared_ptr<const Texture> texture_;
  std::optional<Rect2> region_;
  Margins texture_margins_;
  Color modulate_ = WHITE;
  bool draw_center_ = true;
};

}  // namespace engine
