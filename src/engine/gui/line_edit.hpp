#pragma once

#include <functional>
#include <string>

#include "engine/gui/control.hpp"
#include "engine/gui/gui_text.hpp"

namespace engine {

// A single-line text field. The text is always valid UTF-8 and never longer than
// `max_length` code points (0: no limit): typing or pasting past the limit keeps only what
// fits. Its own text is never translated; the placeholder is. Styles "normal", "focus" (drawn
// over while focused) and "read_only"; colours "font_color", "font_placeholder_color",
// "caret_color", "selection_color". Enter calls `on_text_submitted`.
class LineEdit : public Control {
 public:
  static constexpr double CARET_BLINK = 0.65;

  LineEdit();

  std::function<void(const std::string&)> on_text_changed;
  std::function<void(const std::string&)> on_text_submitted;

  // Sets the text without `on_text_changed`; cut to `max_length`, invalid bytes replaced.
  void set_text(std::string_view text);
  const std::string& text() const { return text_; }
  void set_placeholder(std::string text) { placeholder_ = std::move(text); }
  const std::string& placeholder() const { return placeholder_; }
  void set_max_length(size_t code_points);
  size_t max_length() const { return max_length_; }
  void set_editable(bool on) { editable_ = on; }
  bool editable() const { return editable_; }
  void set_select_all_on_focus(bool on) { select_all_on_focus_ = on; }
  bool select_all_on_focus() const { return select_all_on_focus_; }

  // Caret and selection, in code points.
  size_t caret() const { return caret_; }
  void set_caret(size_t index);
  bool has_selection() const { return sel_begin_ != sel_end_; }
  std::string selected_text() const;
  void select_all();
  void deselect();
  // Types `text` at the caret (replacing the selection) as a player would; false when nothing
  // could be inserted (not editable, or the field is full).
  bool insert_text(std::string_view text);

  bool gui_input(InputEvent& event) override;
  void focus_entered() override;
  void focus_exited() override;
  void exit_tree() override;
  void process(double dt) override;
  void draw(Canvas& canvas) override;
  CursorShape cursor_shape_at(Vec2 local) const override;

 private:
  gui_text::Face face() const;
  size_t length() const;
  bool handle_key(const InputEvent& event);
  void erase_selection();
  void erase_range(size_t from, size_t to);
  void move_caret(size_t index, bool extend);
  size_t index_at(float local_x) const;
  float x_of(size_t index) const;
  Rect2 text_area() const;
  void keep_caret_visible();
  void changed();
  void set_text_input(bool on);

  std::string text_;
  std::string placeholder_;
  size_t max_length_ = 0;
  bool editable_ = true;
  bool select_all_on_focus_ = false;
  bool focus_by_click_ = false;
  size_t caret_ = 0;
  size_t sel_begin_ = 0;
  size_t sel_end_ = 0;
  size_t anchor_ = 0;
  bool dragging_ = false;
  float scroll_ = 0.0f;
  double blink_ = 0.0;
  bool text_input_ = false;
};

}  // namespace engine
