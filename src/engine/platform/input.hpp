#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/render/letterbox.hpp"

union SDL_Event;

namespace engine {

// Turns SDL events into InputEvents in canvas coordinates and keeps the held state for polling.
class Input final {
 public:
  Input();

  // Window size in the units of SDL mouse events and where the canvas lies in it.
  void set_mapping(Vec2 window, const Letterbox& placement);
  const Letterbox& letterbox() const { return letterbox_; }
  Vec2 window_to_canvas(Vec2 window_point) const { return letterbox_.to_canvas(window_point); }

  // The events one SDL event makes (usually one or none); updates the held state.
  std::vector<InputEvent> translate(const SDL_Event& event);
  // Every finger still down, released as canceled: for focus loss and suspension.
  std::vector<InputEvent> cancel_touches();
  // Applies a synthetic event (already in canvas coordinates) to the held state.
  void note(const InputEvent& event);
  // What a touch screen delivers for one finger's press or release (type touch) or motion
  // (touch_drag): the touch event and, for the first finger, the left-button mouse event the
  // platform makes from it (marked emulated), in that order. For simulated devices and tests.
  static std::vector<InputEvent> synthetic_touch(InputType type, int finger, Vec2 position, bool pressed = false,
                                                 Vec2 relative = {});

  bool is_key_pressed(int scancode) const { return keys_.contains(scancode); }
  bool is_mouse_button_pressed(int button) const { return (mouse_mask_ & (1u << (button - 1))) != 0; }
  uint32_t mouse_button_mask() const { return mouse_mask_; }
  Vec2 mouse_position() const { return mouse_; }
  bool is_finger_down(int finger) const;
  // All held keys lifted, as when the window loses focus.
  void release_all();

 private:
  std::optional<InputEvent> from_key(const SDL_Event& e);
  std::optional<InputEvent> from_mouse(const SDL_Event& e);
  std::optional<InputEvent> from_touch(const SDL_Event& e);
  int finger_index(int64_t touch_id, int64_t finger_id, bool allocate);

  Letterbox letterbox_;
  Vec2 window_;
  std::set<int> keys_;
  uint32_t mouse_mask_ = 0;
  Vec2 mouse_;
  // SDL (touch device, finger) to our small finger index.
  std::map<std::pair<int64_t, int64_t>, int> fingers_;
  std::map<int, Vec2> finger_positions_;
};

}  // namespace engine
