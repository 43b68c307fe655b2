/*
 * Prepares every face of a footer button once, in create(), then picks among them by state on each
 * draw. The shell faces go to the TextureButton base, while the START lettering comes from the
 * chrome and the settings word from the room art. draw() lets the base paint the shell, then lays
 * at most one word over it.
 */
#include "screens/classic_text_button.hpp"

#include <cmath>

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/classic_room_art.hpp"

// The parent takes ownership through add_child, so the returned reference is good only while the
// parent keeps the button.
ClassicTextButton& ClassicTextButton::create(engine::Node& parent, std::string_view text, engine::Vec2 at,
                                             ClassicChrome& chrome, ClassicRoomArt& paint) {
  auto button = std::make_unique<ClassicTextButton>();
  button->text_ = std::string(text);
  // Without the record has_word_ stays false and the button shows its shell alone; a record
  // without frame_size keeps the default 81 x 17.
  if (text == "SETTINGS") {
    const auto& records = paint.records();
    if (const auto it = records.find("room_settings_word"); it != records.end()) {
      if (const auto size = it->second.pair("frame_size")) button->word_size_ = *size;
      for (int i = 0; i < 4; ++i) button->word_frames_[static_cast<size_t>(i)] = paint.frame("room_settings_word", i);
      button->has_word_ = true;
    }
  }
  button->set_focus_mode(engine::FocusMode::none);
  button->set_cursor_shape(engine::CursorShape::pointing_hand);
  button->set_stretch_mode(engine::StretchMode::scale);
  button->set_position(at);
  button->set_custom_minimum_size(SIZE);
  button->set_size(SIZE);
  for (int i = 0; i < 4; ++i) {
    const auto face = static_cast<engine::TextureButton::Face>(i);
    button->lettering_frames_[static_cast<size_t>(i)] = chrome.frame("b_ready_startgame", i);
    button->set_face(face, paint.frame("room_footer_shell", i));
  }
  auto& added = static_cast<ClassicTextButton&>(parent.add_child(std::move(button)));
  return added;
}

void ClassicTextButton::draw(engine::Canvas& canvas) {
  // The shell has to be painted first, or it would cover the word.
  engine::TextureButton::draw(canvas);
  // The face index doubles as the state: 0 normal, 1 hover, 2 pressed, 3 disabled.
  const size_t state = static_cast<size_t>(shown_face());
  if (text_ == "START") {
    draw_lettering(canvas, lettering_frames_[state]);
  } else if (has_word_) {
    draw_word(canvas, word_frames_[state]);
  }
}

void ClassicTextButton::draw_lettering(engine::Canvas& canvas, const engine::TextureFace& frame) const {
  // The region is required here because its width gives the scale of the strip.
  if (frame.empty() || !frame.region) return;
  // Strip pixels per native pixel: a region 214 wide gives 2, so the lettering is read from 80, 28
  // within the face at 98 x 38.
  const float density = frame.region->size.x / SIZE.x;
  const engine::Rect2 source(frame.region->position.x + LETTERING.position.x * density,
                             frame.region->position.y + LETTERING.position.y * density,
                             LETTERING.size.x * density, LETTERING.size.y * density);
  // Centred across the button rather than kept at its place in the strip: (107 - 49) / 2 puts it
  // at x 29, not 40.
  const engine::Rect2 target((size().x - LETTERING.size.x) / 2.0f, LETTERING.position.y, LETTERING.size.x,
                             LETTERING.size.y);
  canvas.draw_texture_region(*frame.texture, target, source);
}

void ClassicTextButton::draw_word(engine::Canvas& canvas, const engine::TextureFace& frame) const {
  if (frame.empty()) return;
  const engine::Rect2 source = frame.region.value_or(engine::Rect2({0.0f, 0.0f}, frame.texture->size()));
  // Rounding down keeps the left edge on a whole pixel: a width of 81 gives 13, a width of 82
  // gives 12 instead of 12.5.
  const engine::Rect2 target(std::floor((size().x - word_size_.x) / 2.0f), WORD_TOP, word_size_.x, word_size_.y);
  canvas.draw_texture_region(*frame.texture, target, source);
}
