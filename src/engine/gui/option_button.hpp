#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/button.hpp"

namespace engine {

// A drop-down list: shows the chosen item and opens the list of all items below itself when
// pressed; choosing a row selects it and calls `on_item_selected`. `select` sets the choice
// without the callback.
class OptionButton : public Button {
 public:
  OptionButton();
  ~OptionButton() override;

  std::function<void(int)> on_item_selected;

  void add_item(std::string text);
  void clear_items();
  int item_count() const { return static_cast<int>(items_.size()); }
  const std::string& item_text(int index) const;
  // -1 clears the choice; an index out of range is ignored.
  void select(int index);
  int selected() const { return selected_; }
  bool is_open() const;
  void open_list();
  void close_list();

  void draw(Canvas& canvas) override;

 protected:
  void pressed_action() override;

 private:
  void choose(int index);

  std::vector<std::string> items_;
  int selected_ = -1;
  uint64_t popup_id_ = 0;
};

}  // namespace engine
