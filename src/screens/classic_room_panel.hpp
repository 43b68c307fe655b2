#pragma once

#include <functional>
#include <memory>

#include "engine/gui/control.hpp"
#include "engine/render/texture.hpp"

// A framed panel drawn as nine patches of a skin picture (313 native pixels wide, scaled by its
// density), closed with Escape. Its owner sets `texture`; without one it draws nothing.
class ClassicRoomPanel final : public engine::Control {
 public:
  static constexpr float K = 1.6f;
  static constexpr float SKIN_WIDTH = 313.0f;

  std::shared_ptr<const engine::Texture> texture;
  // Escape was pressed while the panel was shown.
  std::function<void()> cancelled;

  void draw(engine::Canvas& canvas) override;
  void input(engine::InputEvent& event) override;
};
