#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/texture_face.hpp"

class ClassicChrome;
class ClassicRoomArt;

// The 107 x 45 footer button of the classic screens: the room's plain shell with a word drawn
// on it in the face of the button's state. "START" takes its lettering from the START strip,
// "SETTINGS" its word from the room's settings word; any other text shows the shell alone.
class ClassicTextButton final : public engine::TextureButton {
 public:
  static constexpr engine::Vec2 SIZE{107.0f, 45.0f};
  // The START lettering inside a 107 x 45 strip face, in native pixels.
  static constexpr engine::Rect2 LETTERING{40.0f, 14.0f, 49.0f, 19.0f};
  static constexpr float WORD_TOP = 13.0f;

  static ClassicTextButton& create(engine::Node& parent, std::string_view text, engine::Vec2 at,
                                   ClassicChrome& chrome, ClassicRoomArt& paint);

  void draw(engine::Canvas& canvas) override;

  const std::string& text() const { return text_; }
  engine::Vec2 word_size() const { return word_size_; }

 private:
  void draw_lettering(engine::Canvas& canvas, const engine::TextureFace& frame) const;
  void draw_word(engine::Canvas& canvas, const engine::TextureFace& frame) const;

  std::string text_;
  std::array<engine::TextureFace, 4> word_frames_;
  bool has_word_ = false;
  engine::Vec2 word_size_{81.0f, 17.0f};
  std::array<engine::TextureFace, 4> lettering_frames_;
};
