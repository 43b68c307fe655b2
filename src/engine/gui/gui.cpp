/*
 * Routes pointer and key events to the controls below this node and runs the tooltip and the
 * cursor. Focus, hover, capture, popup and modal controls are held as instance ids instead of
 * pointers, and `lookup` turns an id back into a control just before use, so a deleted one becomes
 * null. Pointer events pass from `input` to a hit test, then to `deliver_pointer`, which climbs
 * through the parents. `process` polls for a language change and advances the tooltip timer.
 */
#include "engine/gui/gui.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/core/translation.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"

namespace engine {
namespace {

constexpr float TOOLTIP_MAX_WIDTH = 420.0f;
constexpr int TOOLTIP_FONT_SIZE = 14;

// Children in the order the pointer finds them: the last drawn first (higher z, then later
// siblings).
std::vector<Node*> input_order(const Node& node) {
  std::vector<Node*> out;
  out.reserve(node.children().size());
  for (const auto& child : node.children()) out.push_back(child.get());
  // The stable sort keeps siblings of equal z in order before the reversal: A, B, C with z 0, 1, 0
  // become A, C, B and then B, C, A.
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->z_index() < b->z_index(); });
  std::reverse(out.begin(), out.end());
  return out;
}

std::shared_ptr<const StyleBox> tooltip_style() {
  auto style = std::make_shared<StyleBoxFlat>(Color::hex(0x0b1b2e, 0.96f));
  style->set_border_color(Color::hex(0x91b4d8));
  style->set_border_width_all(1.0f);
  style->set_corner_radius_all(4.0f);
  style->set_content_margins({8.0f, 5.0f, 8.0f, 5.0f});
  return style;
}

SDL_SystemCursor sdl_shape(CursorShape shape) {
  switch (shape) {
    case CursorShape::ibeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::pointing_hand: return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::crosshair: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::move: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::forbidden: return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::arrow: break;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

Gui::Gui(const Translation* translation, const Font* default_font)
    : translation_(translation), default_font_(default_font) {
  name = "Gui";
  auto& panel = add_child<Panel>();
  panel.name = "Tooltip";
  // Panel and label are both transparent to the pointer; otherwise the tooltip could become the
  // hovered control itself.
  panel.set_mouse_filter(MouseFilter::ignore);
  panel.set_z_index(TOOLTIP_Z);
  panel.add_theme_style_override("panel", tooltip_style());
  panel.set_visible(false);
  auto& label = panel.add_child<Label>();
  label.set_mouse_filter(MouseFilter::ignore);
  // `show_tooltip` hands over text already passed through the owner's `display_text`, so the
  // owner's translation switch decides.
  label.set_auto_translate(false);
  label.add_theme_font_size_override("font_size", TOOLTIP_FONT_SIZE);
  label.add_theme_color_override("font_color", Color::hex(0xedf5ff));
  tooltip_panel_ = &panel;
  tooltip_label_ = &label;
  // Starting from the present revision spares a broadcast on the first `process`.
  if (translation_ != nullptr) translation_revision_ = translation_->revision();
}

Gui::~Gui() {
  for (SDL_Cursor* c : sdl_cursors_) {
    if (c != nullptr) SDL_FreeCursor(c);
  }
}

// Yields a control only while it is alive, not queued for deletion and visible in the tree. A
// hidden control thus stops counting as focused or hovered, though its id may stay stored.
Control* Gui::lookup(uint64_t id) {
  if (id == 0 || !Node::is_instance_valid(id)) return nullptr;
  auto* c = dynamic_cast<Control*>(Node::from_instance_id(id));
  if (c == nullptr || c->is_queued_for_deletion() || !c->is_visible_in_tree()) return nullptr;
  return c;
}

Control* Gui::focus_owner() const { return lookup(focus_id_); }

Control* Gui::hovered() const { return lookup(hover_id_); }

void Gui::set_focus(Control* control) {
  Control* old = focus_owner();
  if (old == control) return;
  // The id changes before the callbacks run, so `focus_owner` already gives the new control inside
  // them.
  focus_id_ = control == nullptr ? 0 : control->instance_id();
  if (old != nullptr) old->focus_exited();
  if (control != nullptr) control->focus_entered();
}

void Gui::release_focus() { set_focus(nullptr); }

Control* Gui::find_at(Node& node, Vec2 point) const {
  if (!node.visible() || node.is_queued_for_deletion()) return nullptr;
  auto* control = dynamic_cast<Control*>(&node);
  // A clipping control hides its children from the pointer outside its own shape; without
  // clipping, children can be hit beyond their parent.
  if (control != nullptr && control->clip_contents() && !control->has_point(control->to_local(point))) return nullptr;
  // Children are tried before the node itself. The point stays in canvas coordinates all the way
  // down, and each control converts it for its own test.
  for (Node* child : input_order(node)) {
    if (Control* hit = find_at(*child, point)) return hit;
  }
  if (control != nullptr && control->mouse_filter() != MouseFilter::ignore &&
      control->has_point(control->to_local(point))) {
    return control;
  }
  return nullptr;
}

Control* Gui::pick_root_and_find(Vec2 point) const {
  // An open list lies above everything, also above the dialog whose drop-down opened it.
  if (Control* popup = lookup(popup_id_)) {
    if (Control* hit = find_at(*popup, point)) return hit;
  }
  while (!modal_ids_.empty()) {
    // The newest modal that still resolves ends the search, even when the point misses it and the
    // result is null.
    if (Control* modal = lookup(modal_ids_.back())) return find_at(*modal, point);
    // A modal that was deleted or hidden is dropped for good; showing it again does not make it
    // modal without another `push_modal`.
    const_cast<Gui*>(this)->modal_ids_.pop_back();
  }
  return find_at(const_cast<Gui&>(*this), point);
}

Control* Gui::control_at(Vec2 canvas_point) const { return pick_root_and_find(canvas_point); }

void Gui::push_modal(Control& control) {
  // Removing first keeps one entry per control and moves it to the top: pushing A onto A, B gives
  // B, A.
  pop_modal(control);
  close_popup();
  modal_ids_.push_back(control.instance_id());
  hide_tooltip();
}

void Gui::pop_modal(Control& control) {
  std::erase(modal_ids_, control.instance_id());
}

void Gui::open_popup(Control& popup, std::function<void()> on_close) {
  close_popup();
  popup_id_ = popup.instance_id();
  popup_on_close_ = std::move(on_close);
  hide_tooltip();
}

void Gui::close_popup() {
  if (popup_id_ == 0) return;
  popup_id_ = 0;
  // The callback is moved out and the id cleared before the call, so the callback may open another
  // popup or call `close_popup` again without running twice.
  auto on_close = std::move(popup_on_close_);
  popup_on_close_ = nullptr;
  if (on_close) on_close();
}

bool Gui::has_popup() const { return lookup(popup_id_) != nullptr; }

bool Gui::deliver_pointer(Control* target, InputEvent& event) {
  // The wheel goes up past controls that do not use it, so a scroll area scrolls under its
  // buttons; it still counts as stopped for the nodes below the Gui.
  const bool wheel = event.type == InputType::mouse_wheel;
  bool stopped = false;
  for (Control* c = target; c != nullptr; c = c->parent_control()) {
    if (c->mouse_filter() == MouseFilter::ignore) continue;
    // Each control gets a fresh copy with the position in its own coordinates. Changes to the copy
    // do not reach the caller's event; only the return value reports use.
    InputEvent local = event;
    local.position = c->to_local(event.position);
    // A disabled control is not offered the event but still blocks it below when its filter is
    // `stop`.
    const bool used = !c->is_disabled() && c->gui_input(local);
    if (used) return true;
    if (c->mouse_filter() == MouseFilter::stop) {
      if (!wheel) return true;
      stopped = true;
    }
  }
  return stopped;
}

void Gui::input(InputEvent& event) {
  if (event.handled) return;
  switch (event.type) {
    case InputType::mouse_button: route_mouse_button(event); break;
    case InputType::mouse_motion: route_mouse_motion(event); break;
    case InputType::mouse_wheel: route_wheel(event); break;
    case InputType::key:
    case InputType::text: route_key(event); break;
    default: break;
  }
  apply_cursor();
}

void Gui::route_mouse_button(InputEvent& event) {
  mouse_ = event.position;
  hide_tooltip();
  rest_time_ = 0.0;
  if (!event.pressed) {
    Control* captured = lookup(capture_id_);
    // The capture lasts until no button is held, and the control was looked up beforehand so that
    // it still receives the final release.
    if (event.button_mask == 0) capture_id_ = 0;
    if (captured != nullptr) {
      deliver_pointer(captured, event);
      event.handled = true;
    }
    // The release may have hidden or opened something under the pointer, so the hover is tested
    // again.
    set_hovered(pick_root_and_find(mouse_));
    return;
  }
  // A press outside the popup is used up by closing it: no control is pressed and the focus stays
  // as it was.
  if (Control* popup = lookup(popup_id_); popup != nullptr && find_at(*popup, mouse_) == nullptr) {
    close_popup();
    event.handled = true;
    return;
  }
  Control* target = pick_root_and_find(mouse_);
  if (target == nullptr) {
    if (!modal_ids_.empty()) event.handled = true;
    if (event.button == mouse_button::LEFT) release_focus();
    return;
  }
  // The first press decides the capture; further buttons pressed while it is held do not move it.
  if (capture_id_ == 0) capture_id_ = target->instance_id();
  // The focus moves before delivery, so the control already owns it when it handles the press.
  if (target->focus_mode() != FocusMode::none && !target->is_disabled()) set_focus(target);
  if (deliver_pointer(target, event)) event.handled = true;
}

void Gui::route_mouse_motion(InputEvent& event) {
  // Movement restarts the wait only while no tooltip is shown; a visible one survives movement
  // within its owner.
  if (event.position != mouse_ && !tooltip_visible()) rest_time_ = 0.0;
  mouse_ = event.position;
  set_hovered(pick_root_and_find(mouse_));
  // During a drag the hover still follows the pointer, but the event goes to the captured control.
  if (Control* captured = lookup(capture_id_)) {
    deliver_pointer(captured, event);
    event.handled = true;
    return;
  }
  if (Control* h = hovered()) {
    if (deliver_pointer(h, event)) event.handled = true;
  } else if (!modal_ids_.empty()) {
    event.handled = true;
  }
}

void Gui::route_wheel(InputEvent& event) {
  mouse_ = event.position;
  Control* target = pick_root_and_find(mouse_);
  if (target != nullptr && deliver_pointer(target, event)) event.handled = true;
  // With a modal open the wheel never passes on to nodes below the Gui, even if no control used
  // it.
  if (!modal_ids_.empty()) event.handled = true;
}

void Gui::route_key(InputEvent& event) {
  if (event.type == InputType::key && event.pressed && event.keycode == SDLK_ESCAPE && has_popup()) {
    close_popup();
    event.handled = true;
    return;
  }
  Control* focus = focus_owner();
  if (focus == nullptr || focus->is_disabled()) return;
  // Keys are offered to the focus owner alone and do not climb to its parents.
  if (focus->gui_input(event)) event.handled = true;
}

void Gui::set_hovered(Control* control) {
  const uint64_t id = control == nullptr ? 0 : control->instance_id();
  if (id == hover_id_) return;
  // The old control hears that the pointer left even when it was hidden meanwhile.
  Control* old = hover_id_ != 0 ? dynamic_cast<Control*>(Node::from_instance_id(hover_id_)) : nullptr;
  hover_id_ = id;
  rest_time_ = 0.0;
  if (old != nullptr) old->mouse_exited();
  if (control != nullptr) control->mouse_entered();
  if (tooltip_visible()) hide_tooltip();
}

void Gui::process(double dt) {
  if (translation_ != nullptr && translation_->revision() != translation_revision_) {
    translation_revision_ = translation_->revision();
    notify_translation_changed();
  }
  update_tooltip(dt);
  apply_cursor();
}

void Gui::update_tooltip(double dt) {
  Control* owner = hovered();
  // Looks upwards for the first control with a tooltip, but not past a `stop` filter, so a `pass`
  // icon inside a button shows the button's text.
  while (owner != nullptr && owner->tooltip_at(owner->to_local(mouse_)).empty()) {
    owner = owner->mouse_filter() == MouseFilter::stop ? nullptr : owner->parent_control();
  }
  if (owner == nullptr) {
    hide_tooltip();
    return;
  }
  if (tooltip_visible() && tooltip_owner_id_ == owner->instance_id()) return;
  rest_time_ += dt;
  if (rest_time_ >= TOOLTIP_DELAY) show_tooltip(*owner);
}

void Gui::show_tooltip(const Control& owner) {
  const std::string text = owner.display_text(owner.tooltip_at(owner.to_local(mouse_)));
  tooltip_label_->set_text(text);
  const StyleBox* style = tooltip_panel_->theme_style("panel");
  const Vec2 margins = style != nullptr ? style->minimum_size() : Vec2{};
  // The text is measured on one line first, so that short tooltips get a narrow panel and only
  // those over the limit wrap.
  const bool wraps = tooltip_label_->text_size().x > TOOLTIP_MAX_WIDTH;
  const Vec2 text_size = tooltip_label_->text_size(wraps ? TOOLTIP_MAX_WIDTH : 0.0f);
  tooltip_label_->set_autowrap(wraps);
  tooltip_label_->set_size(text_size);
  tooltip_label_->set_position({style ? style->content_margins().left : 0.0f, style ? style->content_margins().top : 0.0f});
  const Vec2 size = text_size + margins;
  Vec2 at = mouse_ + TOOLTIP_OFFSET;
  // A panel 200 wide with the pointer at x 1200 would start at 1214 and is moved back to 1080. The
  // inner maximum keeps the upper bound from falling below zero, as `std::clamp` requires.
  at.x = std::clamp(at.x, 0.0f, std::max(0.0f, CANVAS_SIZE.x - size.x));
  // Near the bottom the panel flips above the pointer: with the pointer at y 780 and a height of
  // 30 it starts at 746.
  if (at.y + size.y > CANVAS_SIZE.y) at.y = std::max(0.0f, mouse_.y - size.y - 4.0f);
  tooltip_panel_->set_position(at);
  tooltip_panel_->set_size(size);
  tooltip_panel_->set_visible(true);
  tooltip_owner_id_ = owner.instance_id();
}

void Gui::hide_tooltip() {
  if (tooltip_panel_->visible()) tooltip_panel_->set_visible(false);
  tooltip_owner_id_ = 0;
}

bool Gui::tooltip_visible() const { return tooltip_panel_->visible(); }

std::string Gui::tooltip_shown_text() const { return tooltip_visible() ? tooltip_label_->text() : std::string(); }

void Gui::apply_cursor() {
  // A captured control keeps deciding the cursor while the pointer is dragged off it.
  Control* c = lookup(capture_id_);
  if (c == nullptr) c = hovered();
  cursor_ = c == nullptr ? CursorShape::arrow : c->cursor_shape_at(c->to_local(mouse_));
  // `cursor_` is up to date even without SDL video; only the system calls are skipped.
  if (cursor_ == applied_cursor_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const auto index = static_cast<size_t>(sdl_shape(cursor_));
  // Cursors are created on first use and indexed by SDL's shape number; unused slots stay null.
  if (sdl_cursors_.size() <= index) sdl_cursors_.resize(index + 1, nullptr);
  if (sdl_cursors_[index] == nullptr) sdl_cursors_[index] = SDL_CreateSystemCursor(sdl_shape(cursor_));
  if (sdl_cursors_[index] != nullptr) SDL_SetCursor(sdl_cursors_[index]);
  // Recorded even if SDL gave no cursor, so a failed shape is not tried again every frame.
  applied_cursor_ = cursor_;
}

void Gui::notify_translation_changed() { broadcast_translation(*this); }

void Gui::broadcast_translation(Node& node) {
  if (auto* c = dynamic_cast<Control*>(&node)) c->translation_changed();
  // Plain nodes are walked through too, since controls may lie beneath them.
  for (const auto& child : node.children()) broadcast_translation(*child);
}

}  // namespace engine
