/*
 * Shows the chosen item as button text and offers the others in a PopupList added to the Gui, not
 * to the button. The two can be freed independently, so they refer to each other by instance id
 * and check it before use. A chosen row comes back through on_chosen to choose, which closes the
 * list, selects, and reports only a real change.
 */
#include "engine/gui/option_button.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gui/gui.hpp"
#include "engine/gui/popup_list.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

constexpr float ARROW_ROOM = 24.0f;

}  // namespace

OptionButton::OptionButton() { set_alignment(HAlign::left); }

void OptionButton::pressed_action() { open_list(); }

OptionButton::~OptionButton() { close_list(); }

void OptionButton::add_item(std::string text) {
  items_.push_back(std::move(text));
  // The first item added becomes the choice at once, without the callback.
  if (selected_ < 0) select(0);
}

void OptionButton::clear_items() {
  items_.clear();
  selected_ = -1;
  set_text("");
}

const std::string& OptionButton::item_text(int index) const {
  static const std::string none;
  return index >= 0 && index < item_count() ? items_[static_cast<size_t>(index)] : none;
}

void OptionButton::select(int index) {
  if (index >= item_count()) return;
  selected_ = index < 0 ? -1 : index;
  set_text(item_text(selected_));
}

bool OptionButton::is_open() const { return popup_id_ != 0 && Node::is_instance_valid(popup_id_); }

void OptionButton::open_list() {
  Gui* g = gui();
  if (g == nullptr || items_.empty() || is_open()) return;
  const Transform2D global = global_transform();
  // The popup isn't a child of the button, so the button's scale on screen is taken from its
  // transformed unit axes and passed on.
  const Vec2 scale{global.basis_xform({1.0f, 0.0f}).length(), global.basis_xform({0.0f, 1.0f}).length()};
  auto& popup = g->add_child<PopupList>(items_, selected_, face(), auto_translate());
  popup.set_z_index(Gui::POPUP_Z);
  popup.set_size(popup.fitted_size(size().x));
  Vec2 at = global.xform({0.0f, size().y});
  const float shown_h = popup.size().y * scale.y;
  // A list that would run off the bottom opens above the button. On a canvas 720 high, a button
  // from 680 to 700 with a list of 100 puts it at 580, and never above 0.
  if (at.y + shown_h > Gui::CANVAS_SIZE.y) at.y = std::max(0.0f, global.xform({0.0f, 0.0f}).y - shown_h);
  popup.set_placement(at, 0.0f, scale);
  const uint64_t self = instance_id();
  popup.on_chosen = [self](int row) {
    if (!Node::is_instance_valid(self)) return;
    auto* option = dynamic_cast<OptionButton*>(Node::from_instance_id(self));
    if (option != nullptr) option->choose(row);
  };
  popup_id_ = popup.instance_id();
  // The popup id is captured by value, so the popup can still be freed when the button is already
  // gone.
  g->open_popup(popup, [self, popup_id = popup_id_] {
    if (Node::is_instance_valid(popup_id)) Node::from_instance_id(popup_id)->queue_free();
    if (!Node::is_instance_valid(self)) return;
    if (auto* option = dynamic_cast<OptionButton*>(Node::from_instance_id(self))) option->popup_id_ = 0;
  });
}

void OptionButton::close_list() {
  if (!is_open()) {
    popup_id_ = 0;
    return;
  }
  if (Gui* g = gui()) g->close_popup();
  popup_id_ = 0;
}

void OptionButton::choose(int index) {
  close_list();
  if (index < 0 || index >= item_count()) return;
  const bool changed = index != selected_;
  select(index);
  if (changed && on_item_selected) on_item_selected(index);
}

void OptionButton::draw(Canvas& canvas) {
  Button::draw(canvas);
  const Color color = text_color_for(draw_mode());
  // Centres the arrow near the right edge: at a width of 200, cx is 184 and the arrow spans 179 to
  // 189.
  const float cx = size().x - ARROW_ROOM * 0.5f - 4.0f;
  const float cy = std::floor(size().y * 0.5f);
  const std::array<Vec2, 3> arrow{{{cx - 5.0f, cy - 2.5f}, {cx + 5.0f, cy - 2.5f}, {cx, cy + 3.5f}}};
  canvas.draw_polygon(arrow, theme_color("arrow_color", color));
}

}  // namespace engine
