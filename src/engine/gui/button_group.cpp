/*
 * Keeps the member list behind exclusive toggle buttons. Buttons enter and leave through
 * BaseButton::set_button_group(), and BaseButton::apply_pressed() calls release_others() when one
 * becomes pressed.
 */
#include "engine/gui/button_group.hpp"

#include <algorithm>

#include "engine/gui/base_button.hpp"

namespace engine {

ButtonGroup::~ButtonGroup() {
  // Members that outlive the group must forget it, or their destructors would call leave() on a
  // dead object.
  for (BaseButton* b : buttons_) b->group_ = nullptr;
}

BaseButton* ButtonGroup::pressed_button() const {
  for (BaseButton* b : buttons_) {
    if (b->is_pressed()) return b;
  }
  return nullptr;
}

int ButtonGroup::pressed_index() const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->is_pressed()) return static_cast<int>(i);
  }
  return -1;
}

void ButtonGroup::press_no_signal(int index) {
  // Out-of-range indexes are ignored, including the -1 that pressed_index() returns for no pressed
  // member.
  if (index < 0 || static_cast<size_t>(index) >= buttons_.size()) return;
  buttons_[static_cast<size_t>(index)]->set_pressed_no_signal(true);
}

void ButtonGroup::join(BaseButton& button) {
  if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void ButtonGroup::leave(BaseButton& button) { std::erase(buttons_, &button); }

void ButtonGroup::release_others(BaseButton& keep, bool signal) {
  for (BaseButton* b : buttons_) {
    // Releasing does not recurse: apply_pressed(false) never calls back into release_others().
    if (b != &keep && b->is_pressed()) b->apply_pressed(false, signal);
  }
}

}  // namespace engine
