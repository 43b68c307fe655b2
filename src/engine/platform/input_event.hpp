#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2.hpp"

namespace engine {

enum class InputType {
  key,           // scancode, keycode, mods, pressed, echo
  text,          // text: UTF-8 typed text
  mouse_button,  // button, pressed, clicks, position, button_mask, emulated
  mouse_motion,  // position, relative, button_mask, emulated
  mouse_wheel,   // wheel (x right, y up), position, emulated
  touch,         // finger, pressed, canceled, position
  touch_drag,    // finger, position, relative
  back,          // the platform's back request (Android back button)
};

// Mouse button masks: bit (button - 1) for SDL's button numbers 1 left, 2 middle, 3 right.
inline constexpr uint32_t MOUSE_MASK_LEFT = 1u << 0;
inline constexpr uint32_t MOUSE_MASK_MIDDLE = 1u << 1;
inline constexpr uint32_t MOUSE_MASK_RIGHT = 1u << 2;

// One input event with every position in canvas coordinates (1280 by 800, y down). Fields that
// do not belong to the type keep their defaults.
struct InputEvent {
  InputType type = InputType::key;
  bool handled = false;

  int scancode = 0;  // SDL_Scancode: the physical key
  int keycode = 0;   // SDL_Keycode: the key in the current layout
  uint16_t mods = 0; // SDL_Keymod
  bool pressed = false;
  bool echo = false;  // a key repeat from holding the key
  std::string text;

  int button = 0;  // 1 left, 2 middle, 3 right, 4 and 5 extra
  int clicks = 0;
  uint32_t button_mask = 0;  // buttons held after this event
  Vec2 position;
  Vec2 relative;
  Vec2 wheel;
  // A mouse event the platform made up from a touch (mobile screens); touch handlers swallow
  // these while they own the fingers.
  bool emulated = false;

  int finger = -1;        // 0 for the first finger down, the lowest free index for the next
  bool canceled = false;  // a release the platform took away (focus lost), not a lift
};

}  // namespace engine
