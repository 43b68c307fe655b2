#pragma once

#include <functional>

#include "engine/gui/control.hpp"

namespace engine {

class ButtonGroup;

// What a button shows: one of its faces.
enum class ButtonDrawMode { normal, hover, pressed, disabled, hover_pressed };

// The press logic shared by every button: a left click released over the button (or Enter or
// Space while it has the focus) presses it; toggle buttons flip their state, and a toggle
// button in a group stays pressed when clicked again. Disabled buttons ignore all input but
// still hide what lies below from the pointer.
class BaseButton : public Control {
 public:
  BaseButton();
  ~BaseButton() override;

  std::function<void()> on_pressed;
  std::function<void(bool)> on_toggled;
  // The left button went down over the button, and the hold it began ended (over the button
  // or not): what hold-to-act buttons use.
  std::function<void()> on_button_down;
  std::function<void()> on_button_up;

  void set_toggle_mode(bool on) { toggle_mode_ = on; }
  bool toggle_mode() const { return toggle_mode_; }
  // Toggle state (always false for plain buttons).
  bool is_pressed() const { return pressed_; }
  void set_pressed(bool pressed);
  void set_pressed_no_signal(bool pressed);
  void set_button_group(ButtonGroup* group);
  ButtonGroup* button_group() const { return group_; }
  // True while the pointer holds the button down over it.
  bool is_held() const { return held_ && inside_; }
  ButtonDrawMode draw_mode() const;
  // Runs the press as a click would.
  void press();

  bool gui_input(InputEvent& event) override;
  void mouse_exited() override;

 protected:
  void disabled_changed() override;
  // What a press does before `on_pressed` runs (a drop-down opens its list).
  virtual void pressed_action();

 private:
  friend class ButtonGroup;
  void apply_pressed(bool pressed, bool signal);

  bool toggle_mode_ = false;
  bool pressed_ = false;
  bool held_ = false;
  bool inside_ = false;
  ButtonGroup* group_ = nullptr;
};

}  // namespace engine
