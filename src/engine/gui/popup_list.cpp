/*
 * Draws a framed column of text rows and reports the one the pointer picks. Sizing, hit testing
 * and drawing all rely on row_height and a 1 pixel border, so a change to either must reach all
 * three. The list neither closes itself nor changes selected_; that is left to the on_chosen
 * handler.
 */
#include "engine/gui/popup_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gui/style_box_flat.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

constexpr float SIDE_PADDING = 10.0f;

}  // namespace

PopupList::PopupList(std::vector<std::string> items, int selected, gui_text::Face face, bool translate)
    : items_(std::move(items)), selected_(selected), face_(face) {
  set_auto_translate(translate);
  set_mouse_filter(MouseFilter::stop);
}

// Rounded up so that row edges fall on whole local pixels.
float PopupList::row_height() const { return std::ceil(gui_text::line_height(face_) + 2.0f * ROW_PADDING); }

Vec2 PopupList::fitted_size(float min_width) const {
  float widest = min_width;
  for (const auto& item : items_) widest = std::max(widest, gui_text::width(face_, display_text(item)) + 2.0f * SIDE_PADDING);
  // The extra 2 are the border above and below the rows.
  return {std::ceil(widest), row_height() * static_cast<float>(items_.size()) + 2.0f};
}

int PopupList::row_at(Vec2 local) const {
  if (!has_point(local)) return -1;
  // Skips the top border. With rows of 20, y = 45 gives 44 / 20, row 2; with three rows, y = 61.5
  // lands in the bottom border, computes row 3 and returns -1.
  const int row = static_cast<int>((local.y - 1.0f) / row_height());
  return row >= 0 && static_cast<size_t>(row) < items_.size() ? row : -1;
}

bool PopupList::gui_input(InputEvent& event) {
  if (event.type == InputType::mouse_motion) {
    hovered_ = row_at(event.position);
    return true;
  }
  if (event.type == InputType::mouse_button && event.button == mouse_button::LEFT && !event.pressed) {
    const int row = row_at(event.position);
    // The choice is made on release, and the handler may close this list, so no member is used
    // after the call.
    if (row >= 0 && on_chosen) on_chosen(row);
    return true;
  }
  // Other buttons and presses are consumed too, while keys are left unhandled.
  return event.type == InputType::mouse_button;
}

void PopupList::draw(Canvas& canvas) {
  StyleBoxFlat frame(theme_color("panel_color", Color::hex(0x0f2236)));
  frame.set_border_color(theme_color("border_color", Color::hex(0x91b4d8)));
  frame.set_border_width_all(1.0f);
  frame.set_corner_radius_all(4.0f);
  frame.draw(canvas, local_rect());
  const float h = row_height();
  for (size_t i = 0; i < items_.size(); ++i) {
    const Rect2 row(1.0f, 1.0f + h * static_cast<float>(i), size().x - 2.0f, h);
    const bool hot = static_cast<int>(i) == hovered_;
    if (hot) canvas.draw_rect(row, theme_color("hover_color", Color::hex(0x276079)));
    // The selected colour doesn't depend on the hover fill, so a row can show both.
    const Color text = static_cast<int>(i) == selected_ ? theme_color("selected_color", Color::hex(0xffc760))
                                                        : theme_color("font_color", Color::hex(0xedf5ff));
    const float baseline = std::floor(row.position.y + ROW_PADDING + gui_text::ascent(face_));
    gui_text::draw_line(canvas, face_, {SIDE_PADDING, baseline}, display_text(items_[i]), text);
  }
}

}  // namespace engine
