/*
 * Edits one line of UTF-8 text and draws it with selection, caret and horizontal scroll. Caret,
 * anchor and selection ends count code points, so they are turned into byte offsets before text_
 * is cut or into pixels before drawing. Events enter through gui_input; edits by the user end in
 * changed, which restarts the blink, scrolls to the caret and reports the text, while set_text
 * stays silent. The selection is kept ordered, with anchor_ remembering its fixed end.
 */
#include "engine/gui/line_edit.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/utf8_edit.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

constexpr float CARET_WIDTH = 2.0f;

// Either Ctrl or the GUI key (Command on a Mac) works for the shortcuts.
bool has_ctrl(const InputEvent& e) { return (e.mods & (KMOD_CTRL | KMOD_GUI)) != 0; }
bool has_shift(const InputEvent& e) { return (e.mods & KMOD_SHIFT) != 0; }

// Keys that keep their meaning for the rest of the program while a field has focus.
bool passes_through(int keycode) {
  return keycode == SDLK_ESCAPE || keycode == SDLK_TAB || (keycode >= SDLK_F1 && keycode <= SDLK_F12) ||
         keycode == SDLK_AC_BACK;
}

// Typed text never carries line breaks or other control characters.
std::string printable(std::string_view text) {
  std::string clean = utf8::sanitized(text);
  std::string out;
  out.reserve(clean.size());
  for (char c : clean) {
    // Compared as unsigned, the bytes of multi-byte characters are 0x80 or more and pass
    // unchanged. Line breaks and tabs become one space each, so "a\r\nb" turns into "a", two
    // spaces, "b".
    const auto u = static_cast<unsigned char>(c);
    if (u == '\n' || u == '\r' || u == '\t') {
      out += ' ';
    } else if (u >= 0x20 && u != 0x7F) {
      out += c;
    }
  }
  return out;
}

}  // namespace

LineEdit::LineEdit() {
  set_focus_mode(FocusMode::all);
  set_mouse_filter(MouseFilter::stop);
  set_cursor_shape(CursorShape::ibeam);
  set_clip_contents(true);
}

gui_text::Face LineEdit::face() const { return {theme_font("font"), theme_font_size("font_size", 16)}; }

size_t LineEdit::length() const { return utf8::length(text_); }

void LineEdit::set_text(std::string_view text) {
  std::string clean = printable(text);
  if (max_length_ > 0) clean = std::string(utf8::prefix(clean, max_length_));
  text_ = std::move(clean);
  // The caret must be clamped before deselect, which collapses the selection onto it.
  caret_ = std::min(caret_, length());
  deselect();
  keep_caret_visible();
}

void LineEdit::set_max_length(size_t code_points) {
  max_length_ = code_points;
  // set_text builds a new string before replacing text_, so it can be given text_ itself. This
  // cuts the text without calling on_text_changed.
  if (max_length_ > 0 && length() > max_length_) set_text(text_);
}

void LineEdit::set_caret(size_t index) {
  caret_ = std::min(index, length());
  blink_ = 0.0;
  keep_caret_visible();
}

std::string LineEdit::selected_text() const {
  const size_t a = utf8::offset_of(text_, sel_begin_);
  const size_t b = utf8::offset_of(text_, sel_end_);
  return text_.substr(a, b - a);
}

void LineEdit::select_all() {
  sel_begin_ = 0;
  sel_end_ = length();
  anchor_ = 0;
  caret_ = sel_end_;
}

void LineEdit::deselect() {
  sel_begin_ = sel_end_ = caret_;
  anchor_ = caret_;
}

// Needs from <= to, both in code points. The caret ends where the removed text began, and
// reporting the change is left to the caller.
void LineEdit::erase_range(size_t from, size_t to) {
  const size_t a = utf8::offset_of(text_, from);
  const size_t b = utf8::offset_of(text_, to);
  text_.erase(a, b - a);
  caret_ = from;
  deselect();
}

void LineEdit::erase_selection() {
  if (has_selection()) erase_range(sel_begin_, sel_end_);
}

bool LineEdit::insert_text(std::string_view typed) {
  if (!editable_) return false;
  std::string clean = printable(typed);
  // Counts what remains once the selection is replaced, so a full field still accepts a
  // replacement. With a limit of 10, 10 code points and 3 selected, kept is 7 and room is 3.
  const size_t kept = length() - (sel_end_ - sel_begin_);
  if (max_length_ > 0) {
    const size_t room = max_length_ > kept ? max_length_ - kept : 0;
    clean = std::string(utf8::prefix(clean, room));
  }
  // Leaving before the erase keeps the selection when nothing can be inserted.
  if (clean.empty()) return false;
  erase_selection();
  text_.insert(utf8::offset_of(text_, caret_), clean);
  caret_ += utf8::length(clean);
  deselect();
  changed();
  return true;
}

void LineEdit::changed() {
  blink_ = 0.0;
  keep_caret_visible();
  if (on_text_changed) on_text_changed(text_);
}

void LineEdit::move_caret(size_t index, bool extend) {
  index = std::min(index, length());
  if (extend) {
    // The anchor is set only when a selection starts, so it stays put while the caret crosses it.
    // From caret 3, extending to 5 selects 3 to 5, and extending on to 1 selects 1 to 3.
    if (!has_selection()) anchor_ = caret_;
    caret_ = index;
    sel_begin_ = std::min(anchor_, caret_);
    sel_end_ = std::max(anchor_, caret_);
  } else {
    caret_ = index;
    deselect();
  }
  blink_ = 0.0;
  keep_caret_visible();
}

// Returns true even for keys it does nothing with, so that while the field has focus they count as
// handled.
bool LineEdit::handle_key(const InputEvent& e) {
  const bool shift = has_shift(e);
  switch (e.keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (on_text_submitted) on_text_submitted(text_);
      return true;
    case SDLK_LEFT:
      // With a selection and no Shift, the arrow jumps to the selection's edge instead of
      // stepping. The test for 0 stops the unsigned caret from wrapping round.
      move_caret(has_selection() && !shift ? sel_begin_ : (caret_ > 0 ? caret_ - 1 : 0), shift);
      return true;
    case SDLK_RIGHT:
      // One past the end is fine here, since move_caret clamps it.
      move_caret(has_selection() && !shift ? sel_end_ : caret_ + 1, shift);
      return true;
    case SDLK_HOME: move_caret(0, shift); return true;
    case SDLK_END: move_caret(length(), shift); return true;
    case SDLK_BACKSPACE:
      if (!editable_) return true;
      if (has_selection()) {
        erase_selection();
      } else if (caret_ > 0) {
        erase_range(caret_ - 1, caret_);
      } else {
        return true;
      }
      changed();
      return true;
    case SDLK_DELETE:
      if (!editable_) return true;
      if (has_selection()) {
        erase_selection();
      } else if (caret_ < length()) {
        erase_range(caret_, caret_ + 1);
      } else {
        return true;
      }
      changed();
      return true;
    default: break;
  }
  if (has_ctrl(e)) {
    if (e.keycode == SDLK_a) select_all();
    // Copying comes before the cut below erases the selection. In a field that isn't editable, cut
    // only copies.
    if ((e.keycode == SDLK_c || e.keycode == SDLK_x) && has_selection()) SDL_SetClipboardText(selected_text().c_str());
    if (e.keycode == SDLK_x && has_selection() && editable_) {
      erase_selection();
      changed();
    }
    if (e.keycode == SDLK_v && SDL_HasClipboardText()) {
      char* pasted = SDL_GetClipboardText();
      if (pasted != nullptr) {
        insert_text(pasted);
        // SDL allocates the clipboard string, so it has to go back through SDL_free.
        SDL_free(pasted);
      }
    }
  }
  return true;
}

bool LineEdit::gui_input(InputEvent& event) {
  if (event.type == InputType::text) {
    if (has_focus()) insert_text(event.text);
    return has_focus();
  }
  if (event.type == InputType::key) {
    if (!has_focus() || passes_through(event.keycode)) return false;
    // Releases are consumed along with presses, so a key handled here doesn't act elsewhere when
    // it is let go.
    return event.pressed ? handle_key(event) : true;
  }
  if (event.type == InputType::mouse_button && event.button == mouse_button::LEFT) {
    if (!event.pressed) {
      dragging_ = false;
      return true;
    }
    // The press that gave the focus is swallowed, because moving the caret would drop the
    // selection just made by select_all.
    if (focus_by_click_) {
      focus_by_click_ = false;
      return true;
    }
    move_caret(index_at(event.position.x), has_shift(event));
    dragging_ = true;
    return true;
  }
  if (event.type == InputType::mouse_motion && dragging_) {
    // Dragging always extends from the anchor, which the press placed with move_caret.
    move_caret(index_at(event.position.x), true);
    return true;
  }
  return false;
}

void LineEdit::focus_entered() {
  Control::focus_entered();
  blink_ = 0.0;
  if (select_all_on_focus_) {
    select_all();
    focus_by_click_ = true;
  }
  set_text_input(true);
}

void LineEdit::focus_exited() {
  Control::focus_exited();
  deselect();
  dragging_ = false;
  focus_by_click_ = false;
  set_text_input(false);
}

// Text input is what raises the on-screen keyboard on mobile screens: it follows the focus, also
// when the focused field is hidden or leaves the tree without hearing it lost the focus.
void LineEdit::set_text_input(bool on) {
  // SDL is called only when the state changes, which lets process call this every frame. The state
  // is recorded even when video isn't initialised.
  if (on == text_input_) return;
  text_input_ = on;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void LineEdit::exit_tree() {
  Control::exit_tree();
  set_text_input(false);
}

void LineEdit::process(double dt) {
  set_text_input(has_focus());
  blink_ += dt;
  // One period is 1.3 seconds and the caret shows during the first half. Subtracting keeps the
  // remainder, so 1.4 goes on as 0.1.
  if (blink_ >= 2.0 * CARET_BLINK) blink_ -= 2.0 * CARET_BLINK;
  // Focus that came with a click selects everything for that click only; input runs before
  // process in a frame, so the press has been seen by now.
  focus_by_click_ = false;
}

Rect2 LineEdit::text_area() const {
  const StyleBox* style = theme_style("normal");
  return style != nullptr ? style->content_rect(local_rect()) : Rect2(4.0f, 0.0f, size().x - 8.0f, size().y);
}

float LineEdit::x_of(size_t index) const {
  // Measures the whole prefix in one go, so positions agree with the way the text is drawn.
  return gui_text::width(face(), std::string_view(text_).substr(0, utf8::offset_of(text_, index)));
}

size_t LineEdit::index_at(float local_x) const {
  const float x = local_x - text_area().position.x + scroll_;
  const size_t n = length();
  for (size_t i = 0; i < n; ++i) {
    // Splits each character at its middle: for one spanning 10 to 18, x = 13 puts the caret before
    // it and x = 15 after it. Positions left of the text give 0, those right of it give the
    // length.
    if (x < (x_of(i) + x_of(i + 1)) * 0.5f) return i;
  }
  return n;
}

void LineEdit::keep_caret_visible() {
  const float width = text_area().size.x;
  const float caret_x = x_of(caret_);
  // Room is left for the caret itself: with a width of 100 and the caret at 150, scroll_ becomes
  // 52 and the caret covers the last 2 pixels.
  if (caret_x - scroll_ > width - CARET_WIDTH) scroll_ = caret_x - width + CARET_WIDTH;
  if (caret_x - scroll_ < 0.0f) scroll_ = caret_x;
  const float full = x_of(length());
  // After a deletion the old scroll could leave a gap on the right; the clamp pulls the text back,
  // down to 0 when all of it fits.
  scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, full - width + CARET_WIDTH));
}

CursorShape LineEdit::cursor_shape_at(Vec2 local) const {
  return is_disabled() ? CursorShape::arrow : Control::cursor_shape_at(local);
}

void LineEdit::draw(Canvas& canvas) {
  const StyleBox* normal = theme_style(editable_ ? "normal" : "read_only");
  // Only the background changes for a read-only field; text_area keeps using the margins of
  // "normal".
  if (normal == nullptr) normal = theme_style("normal");
  if (normal != nullptr) normal->draw(canvas, local_rect());
  const gui_text::Face f = face();
  const Rect2 area = text_area();
  const float top = area.position.y + (area.size.y - gui_text::line_height(f)) * 0.5f;
  const float baseline = std::floor(top + gui_text::ascent(f));
  const float x0 = area.position.x - scroll_;
  if (has_selection() && has_focus()) {
    const float a = x0 + x_of(sel_begin_);
    const float b = x0 + x_of(sel_end_);
    // Drawn before the text so that the glyphs stay visible on top.
    canvas.draw_rect(Rect2(a, top, b - a, gui_text::line_height(f)), theme_color("selection_color", Color::hex(0x3a6e96)));
  }
  if (text_.empty()) {
    gui_text::draw_line(canvas, f, {area.position.x, baseline}, display_text(placeholder_),
                        theme_color("font_placeholder_color", Color::hex(0x7f9aa8)));
  } else {
    const Color color = theme_color("font_color", Color::hex(0xedf5ff));
    gui_text::draw_line(canvas, f, {x0, baseline}, text_, is_disabled() ? color.with_alpha(color.a * 0.5f) : color);
  }
  if (has_focus() && editable_ && blink_ < CARET_BLINK) {
    const float cx = std::floor(x0 + x_of(caret_));
    canvas.draw_rect(Rect2(cx, top, CARET_WIDTH, gui_text::line_height(f)),
                     theme_color("caret_color", theme_color("font_color", Color::hex(0xedf5ff))));
  }
  if (has_focus()) {
    if (const StyleBox* focus = theme_style("focus")) focus->draw(canvas, local_rect());
  }
}

}  // namespace engine
