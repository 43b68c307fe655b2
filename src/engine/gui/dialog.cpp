/*
 * Builds a modal box out of child nodes, places them by hand whenever its size changes, and keeps
 * `open_` in step with the Gui's list of modal controls. `popup_centered` sizes, places and shows
 * the box before it registers as modal; `hide` undoes this, and `confirm` and `cancel` both go
 * through `hide`. Enter and Escape arrive through the node's own `input`, so they work without any
 * control holding the focus.
 */
#include "engine/gui/dialog.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

std::shared_ptr<const StyleBox> default_frame() {
  auto style = std::make_shared<StyleBoxFlat>(Color::hex(0x0b1b2e));
  style->set_border_color(Color::hex(0x91b4d8));
  style->set_border_width_all(2.0f);
  style->set_corner_radius_all(10.0f);
  return style;
}

}  // namespace

Dialog::Dialog() {
  name = "Dialog";
  add_theme_style_override("panel", default_frame());
  title_ = &add_child<Label>();
  title_->add_theme_font_size_override("font_size", 20);
  body_ = &add_child<RichText>();
  body_->set_markup_enabled(false);
  body_->set_autowrap(true);
  ok_ = &add_child<Button>("OK");
  ok_->on_pressed = [this] { confirm(); };
  set_visible(false);
  set_size({360.0f, 200.0f});
}

void Dialog::set_title(std::string title) { title_->set_text(std::move(title)); }

void Dialog::set_text(std::string text) { body_->set_text(std::move(text)); }

void Dialog::set_ok_text(std::string text) { ok_->set_text(std::move(text)); }

void Dialog::add_cancel_button(std::string text) {
  // A second call only changes the caption. The layout below is still needed, because a new button
  // has no place yet and the dialog's size did not change.
  if (cancel_ == nullptr) {
    cancel_ = &add_child<Button>();
    cancel_->on_pressed = [this] { cancel(); };
  }
  cancel_->set_text(std::move(text));
  layout();
}

void Dialog::resized() { layout(); }

// Must match `layout`: 40 wide and 10 + 34 + 30 + 40 + 10 = 124 high, so a text minimum of 400 x
// 100 asks for a dialog of 440 x 224.
Vec2 Dialog::chrome() const { return {2.0f * (PADDING + GAP), PADDING + TITLE_HEIGHT + 3.0f * GAP + BUTTON_SIZE.y + PADDING}; }

void Dialog::layout() {
  if (title_ == nullptr || body_ == nullptr || ok_ == nullptr) return;
  const Vec2 s = size();
  title_->set_rect(Rect2(PADDING + GAP, PADDING, s.x - 2.0f * (PADDING + GAP), TITLE_HEIGHT));
  const float body_top = PADDING + TITLE_HEIGHT + GAP;
  const float buttons_top = s.y - PADDING - BUTTON_SIZE.y;
  body_->set_rect(Rect2(PADDING + GAP, body_top, s.x - 2.0f * (PADDING + GAP),
                        std::max(0.0f, buttons_top - body_top - 2.0f * GAP)));
  // The buttons are placed from the right edge: at a width of 360 the confirm button spans 200 to
  // 340 and the cancel button 48 to 188.
  float right = s.x - PADDING - GAP;
  ok_->set_rect(Rect2(right - BUTTON_SIZE.x, buttons_top, BUTTON_SIZE.x, BUTTON_SIZE.y));
  right -= BUTTON_SIZE.x + 12.0f;
  if (cancel_ != nullptr) cancel_->set_rect(Rect2(right - BUTTON_SIZE.x, buttons_top, BUTTON_SIZE.x, BUTTON_SIZE.y));
}

void Dialog::popup_centered(Vec2 min_size) {
  const Vec2 around_text = text_minimum_ + chrome();
  // The current size takes part in the maximum, so opening the dialog can enlarge it but never
  // shrinks it.
  set_size({std::max({size().x, min_size.x, around_text.x}), std::max({size().y, min_size.y, around_text.y})});
  layout();
  // Centred on the screen: the tree's canvas, which a parent's transform may scale and move.
  const Vec2 screen = tree() != nullptr ? tree()->canvas_size() : Gui::CANVAS_SIZE;
  const Node* p = parent();
  const Vec2 centre = p != nullptr ? p->to_local(screen * 0.5f) : screen * 0.5f;
  set_position(centre - size() * 0.5f);
  set_visible(true);
  open_ = true;
  if (Gui* g = gui()) {
    g->push_modal(*this);
    // Keys go to the focus owner even when it lies outside the modal control, so a field behind
    // the dialog has to lose the focus here.
    g->release_focus();
  }
}

void Dialog::hide() {
  if (!open_) return;
  open_ = false;
  set_visible(false);
  if (Gui* g = gui()) g->pop_modal(*this);
}

void Dialog::confirm() {
  // Closing comes first, so a callback may open the dialog again without it being hidden
  // afterwards.
  hide();
  if (on_confirmed) on_confirmed();
}

void Dialog::cancel() {
  hide();
  if (on_canceled) on_canceled();
}

void Dialog::input(InputEvent& event) {
  if (!open_ || event.handled || event.type != InputType::key || !event.pressed) return;
  // A drop-down list of the dialog is open: its Gui closes it on Escape.
  if (const Gui* g = gui(); g != nullptr && g->has_popup()) return;
  if (event.keycode == SDLK_RETURN || event.keycode == SDLK_KP_ENTER) {
    event.handled = true;
    confirm();
  } else if (event.keycode == SDLK_ESCAPE) {
    event.handled = true;
    cancel();
  }
}

void Dialog::exit_tree() {
  Panel::exit_tree();
  // Leaving the tree while open drops the modal entry without running either callback.
  if (open_) {
    if (Gui* g = gui()) g->pop_modal(*this);
    open_ = false;
  }
}

}  // namespace engine
