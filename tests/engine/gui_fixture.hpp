#pragma once

#include <string>

#include "engine/core/vec2.hpp"
#include "engine/gui/gui.hpp"
#include "engine/platform/input_event.hpp"
#include "input_events.hpp"

// Drives a Gui with pointer and key events in canvas coordinates, as the scene tree would.
struct GuiDriver {
  engine::Gui& gui;

  engine::InputEvent move(engine::Vec2 at) {
    engine::InputEvent e = mouse_motion_event(at);
    gui.input(e);
    return e;
  }

  engine::InputEvent button(engine::Vec2 at, bool pressed, int which = engine::mouse_button::LEFT) {
    engine::InputEvent e = mouse_button_event(which, at, pressed, pressed ? mouse_mask(which) : 0u);
    gui.input(e);
    return e;
  }

  // Press and release at one point; true when the press was stopped by a control.
  bool click(engine::Vec2 at) {
    move(at);
    const bool stopped = button(at, true).handled;
    button(at, false);
    return stopped;
  }

  engine::InputEvent key(int keycode, uint16_t mods = 0) {
    engine::InputEvent e;
    e.type = engine::InputType::key;
    e.keycode = keycode;
    e.mods = mods;
    e.pressed = true;
    gui.input(e);
    return e;
  }

  engine::InputEvent type(const std::string& text) {
    engine::InputEvent e;
    e.type = engine::InputType::text;
    e.text = text;
    gui.input(e);
    return e;
  }

  engine::InputEvent wheel(engine::Vec2 at, float dy) {
    engine::InputEvent e;
    e.type = engine::InputType::mouse_wheel;
    e.position = at;
    e.wheel = {0.0f, dy};
    gui.input(e);
    return e;
  }
};
