/*
 * Turns pointer and key events into button presses and keeps the toggle state. A left press begins
 * a hold, motion updates whether the pointer is still inside, and a release inside ends in
 * press(), which the activation keys call directly. Toggle changes all pass through
 * apply_pressed(), which also has the group release its other members.
 */
#include "engine/gui/base_button.hpp"

#include <SDL.h>

#include "engine/gui/button_group.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"

namespace engine {
namespace {

// Key repeats (echo) are left out, so keeping the key down presses the button once.
bool is_activation_key(const InputEvent& e) {
  return e.type == InputType::key && e.pressed && !e.echo &&
         (e.keycode == SDLK_RETURN || e.keycode == SDLK_KP_ENTER || e.keycode == SDLK_SPACE);
}

}  // namespace

BaseButton::BaseButton() { set_focus_mode(FocusMode::all); }

// The group stores raw pointers, so a dying button must take itself off the list.
BaseButton::~BaseButton() {
  if (group_ != nullptr) group_->leave(*this);
}

void BaseButton::set_button_group(ButtonGroup* group) {
  if (group_ == group) return;
  if (group_ != nullptr) group_->leave(*this);
  group_ = group;
  if (group_ != nullptr) {
    group_->join(*this);
    // Membership needs toggle mode, since set_pressed() does nothing without it; leaving the group
    // does not turn it off again.
    toggle_mode_ = true;
  }
}

void BaseButton::set_pressed(bool pressed) {
  if (!toggle_mode_) return;
  apply_pressed(pressed, true);
}

void BaseButton::set_pressed_no_signal(bool pressed) {
  if (!toggle_mode_) return;
  apply_pressed(pressed, false);
}

void BaseButton::apply_pressed(bool pressed, bool signal) {
  if (pressed_ == pressed) return;
  // The new state is stored before others are told. With signals on, the released member's
  // on_toggled(false) runs before this button's on_toggled(true).
  pressed_ = pressed;
  if (pressed_ && group_ != nullptr) group_->release_others(*this, signal);
  if (signal && on_toggled) on_toggled(pressed_);
}

void BaseButton::press() {
  if (is_disabled()) return;
  if (toggle_mode_) {
    // A click cannot release the pressed member of a group, but pressed_action() and on_pressed
    // still run for it.
    const bool locked = group_ != nullptr && pressed_;
    if (!locked) set_pressed(!pressed_);
  }
  pressed_action();
  if (on_pressed) on_pressed();
}

void BaseButton::pressed_action() {}

ButtonDrawMode BaseButton::draw_mode() const {
  if (is_disabled()) return ButtonDrawMode::disabled;
  // A hold outranks the toggle state, and dragging off the button ends the held look until the
  // pointer returns.
  if (is_held()) return ButtonDrawMode::pressed;
  if (pressed_) return is_hovered() ? ButtonDrawMode::hover_pressed : ButtonDrawMode::pressed;
  if (is_hovered()) return ButtonDrawMode::hover;
  return ButtonDrawMode::normal;
}

bool BaseButton::gui_input(InputEvent& event) {
  if (is_disabled()) return false;
  if (event.type == InputType::mouse_button && event.button == mouse_button::LEFT) {
    if (event.pressed) {
      held_ = has_point(event.position);
      inside_ = held_;
      if (held_ && on_button_down) on_button_down();
      return held_;
    }
    const bool was_held = held_;
    // Cleared before the callbacks, so is_held() is already false inside on_button_up and
    // on_pressed.
    held_ = false;
    if (was_held && on_button_up) on_button_up();
    if (was_held && has_point(event.position)) press();
    return was_held;
  }
  if (event.type == InputType::mouse_motion && held_) {
    inside_ = has_point(event.position);
    return true;
  }
  if (is_activation_key(event)) {
    press();
    return true;
  }
  return false;
}

void BaseButton::mouse_exited() {
  Control::mouse_exited();
  // During a hold the motion events keep inside_ up to date, so it is left alone here.
  if (!held_) inside_ = false;
}

void BaseButton::disabled_changed() {
  // Drops a hold in progress, so the later release of the mouse button does not count as a press.
  held_ = false;
  inside_ = false;
}

}  // namespace engine
