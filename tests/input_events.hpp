#pragma once

// Input events as the platform layer hands them over, for tests that drive nodes by hand.
#include <cstdint>

#include "engine/core/vec2.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"

// A physical key going down or up; `echo` marks a repeat of a held key.
inline engine::InputEvent key_event(int scancode, bool pressed, bool echo = false) {
  engine::InputEvent e;
  e.type = engine::InputType::key;
  e.scancode = scancode;
  e.pressed = pressed;
  e.echo = echo;
  return e;
}

// The button mask bit of one mouse button.
inline uint32_t mouse_mask(int button) { return 1u << (button - 1); }

// A mouse button going down or up at a point, with the buttons held after it.
inline engine::InputEvent mouse_button_event(int button, engine::Vec2 at, bool pressed, uint32_t held) {
  engine::InputEvent e;
  e.type = engine::InputType::mouse_button;
  e.button = button;
  e.pressed = pressed;
  e.position = at;
  e.button_mask = held;
  return e;
}

// The pointer moving to a point, by `relative`, with the buttons held.
inline engine::InputEvent mouse_motion_event(engine::Vec2 at, engine::Vec2 relative = {}, uint32_t held = 0) {
  engine::InputEvent e;
  e.type = engine::InputType::mouse_motion;
  e.position = at;
  e.relative = relative;
  e.button_mask = held;
  return e;
}
