#pragma once

#include <vector>

namespace engine {

class BaseButton;

// Toggle buttons of which at most one is pressed: pressing one releases the others. The owner
// keeps the group alive as long as its buttons (a button leaving or dying unregisters itself).
class ButtonGroup final {
 public:
  ButtonGroup() = default;
  ~ButtonGroup();
  ButtonGroup(const ButtonGroup&) = delete;
  ButtonGroup& operator=(const ButtonGroup&) = delete;

  const std::vector<BaseButton*>& buttons() const { return buttons_; }
  // The pressed member, or null.
  BaseButton* pressed_button() const;
  // Index of the pressed member in join order, or -1.
  int pressed_index() const;
  // Presses member `index` and releases the others, all without signals.
  void press_no_signal(int index);

 private:
  friend class BaseButton;
  void join(BaseButton& button);
  void leave(BaseButton& button);
  // Releases every member but `keep`; `signal` chooses whether they emit `toggled`.
  void release_others(BaseButton& keep, bool signal);

  std::vector<BaseButton*> buttons_;
};

}  // namespace engine
