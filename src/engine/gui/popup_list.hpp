#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/control.hpp"
#include "engine/gui/gui_text.hpp"

namespace engine {

// The list a drop-down opens: one row per item, the row under the pointer highlighted, a click
// on a row chooses it. Lives under the Gui, above everything, while open.
class PopupList final : public Control {
 public:
  static constexpr float ROW_PADDING = 6.0f;

  PopupList(std::vector<std::string> items, int selected, gui_text::Face face, bool translate);

  std::function<void(int)> on_chosen;
  float row_height() const;
  int hovered_row() const { return hovered_; }
  // Size that fits every row at least `min_width` wide.
  Vec2 fitted_size(float min_width) const;

  bool gui_input(InputEvent& event) override;
  void draw(Canvas& canvas) override;

 private:
  int row_at(Vec2 local) const;

  std::vector<std::string> items_;
  int selected_;
  int hovered_ = -1;
  gui_text::Face face_;
};

}  // namespace engine
