/*
 * Implements the state controls share: size, focus, the disabled flag, theme overrides, metadata
 * and translated text. The surrounding Gui is not stored; gui() finds it by climbing the parents,
 * so focus and translation work only below a Gui, and callers must handle null. Theme lookups read
 * this control's own overrides and then return the fallback or null without asking parent
 * controls; fonts alone go on to the Gui's default.
 */
#include "engine/gui/control.hpp"

#include <algorithm>

#include "engine/core/translation.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/style_box.hpp"
#include "engine/platform/input_event.hpp"

namespace engine {

Control::Control() = default;

Control::~Control() = default;

void Control::set_size(Vec2 size) {
  // Clamped before the comparison, so asking again for a size below the minimum changes nothing
  // and triggers no callbacks.
  size.x = std::max(size.x, minimum_size_.x);
  size.y = std::max(size.y, minimum_size_.y);
  if (size == size_) return;
  size_ = size;
  // The clip rectangle is a copy of the local one, so it must be renewed after size_ changes and
  // before the resize hooks run.
  if (clip_contents_) set_clip_rect(local_rect());
  resized();
  if (on_resized) on_resized();
}

void Control::set_rect(Rect2 rect) {
  set_position(rect.position);
  set_size(rect.size);
}

void Control::set_custom_minimum_size(Vec2 size) {
  minimum_size_ = size;
  // Reapplies the current size so it grows to a larger minimum. A smaller minimum does not shrink
  // it: width 50 with minimum 80 becomes 80, and stays 80 when the minimum drops to 20.
  set_size(size_);
}

Rect2 Control::content_area(const StyleBox* style) const {
  return style != nullptr ? style->content_rect(local_rect()) : local_rect();
}

Vec2 Control::global_position() const { return global_transform().origin(); }

bool Control::has_point(Vec2 local) const { return local_rect().has_point(local); }

void Control::set_clip_contents(bool on) {
  clip_contents_ = on;
  if (on) {
    set_clip_rect(local_rect());
  } else {
    set_clip_rect(std::nullopt);
  }
}

void Control::set_focus_mode(FocusMode m) {
  focus_mode_ = m;
  if (m == FocusMode::none) release_focus();
}

CursorShape Control::cursor_shape_at(Vec2) const { return cursor_; }

bool Control::has_focus() const {
  const Gui* g = gui();
  return g != nullptr && g->focus_owner() == this;
}

void Control::grab_focus() {
  if (focus_mode_ == FocusMode::none) return;
  if (Gui* g = gui()) g->set_focus(this);
}

void Control::release_focus() {
  // Without this check, the call below would take the focus away from whichever other control owns
  // it.
  if (!has_focus()) return;
  if (Gui* g = gui()) g->release_focus();
}

std::string Control::tooltip_at(Vec2) const { return tooltip_; }

void Control::set_disabled(bool disabled) {
  if (disabled == disabled_) return;
  disabled_ = disabled;
  // The flag is already set here, so code reached through the focus change sees the control as
  // disabled.
  if (disabled_) release_focus();
  disabled_changed();
}

void Control::set_auto_translate(bool on) {
  if (on == auto_translate_) return;
  auto_translate_ = on;
  translation_changed();
}

// Returns a fresh copy and translates on each call; translated() is the cached counterpart for
// text read every frame.
std::string Control::display_text(std::string_view message) const {
  if (!auto_translate_ || message.empty()) return std::string(message);
  const Gui* g = gui();
  if (g == nullptr || g->translation() == nullptr) return std::string(message);
  return g->translation()->translate(message);
}

// The result lives in the caller's cache, so the reference holds only until the next refresh of
// that cache.
const std::string& Control::translated(const std::string& message, TranslatedText& cache) const {
  const Gui* g = auto_translate_ ? gui() : nullptr;
  const Translation* t = g != nullptr ? g->translation() : nullptr;
  const uint64_t revision = t != nullptr ? t->revision() : 0;
  // Each input of the result is compared: a new message, another Translation object, a changed
  // revision or a flipped auto-translate flag causes a refresh. With revision 3 cached and 4
  // current, the text is translated again; otherwise the stored string is returned.
  if (!cache.valid || cache.source != message || cache.translation != t || cache.revision != revision ||
      cache.translated != auto_translate_) {
    cache.source = message;
    cache.shown = t != nullptr && !message.empty() ? t->translate(message) : message;
    cache.translation = t;
    cache.revision = revision;
    cache.translated = auto_translate_;
    cache.valid = true;
  }
  return cache.shown;
}

void Control::add_theme_style_override(std::string_view name, std::shared_ptr<const StyleBox> style) {
  styles_.insert_or_assign(std::string(name), std::move(style));
}

void Control::add_theme_color_override(std::string_view name, Color color) {
  colors_.insert_or_assign(std::string(name), color);
}

void Control::add_theme_font_override(std::string_view name, const Font* font) {
  fonts_.insert_or_assign(std::string(name), font);
  // A font change alters text measurements much as a new language does, so it goes through the
  // same hook; the size override does likewise.
  translation_changed();
}

void Control::add_theme_font_size_override(std::string_view name, int size) {
  font_sizes_.insert_or_assign(std::string(name), size);
  translation_changed();
}

void Control::add_theme_constant_override(std::string_view name, int value) {
  constants_.insert_or_assign(std::string(name), value);
}

void Control::remove_theme_style_override(std::string_view name) {
  const auto it = styles_.find(name);
  if (it != styles_.end()) styles_.erase(it);
}

// Null means either no entry or an entry holding null; has_theme_style() tells the two apart.
const StyleBox* Control::theme_style(std::string_view name) const {
  const auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : it->second.get();
}

bool Control::has_theme_style(std::string_view name) const { return styles_.find(name) != styles_.end(); }

Color Control::theme_color(std::string_view name, Color fallback) const {
  const auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

const Font* Control::theme_font(std::string_view name) const {
  const auto it = fonts_.find(name);
  // A null font override counts as absent, unlike a null style, and the Gui's default is used
  // instead.
  if (it != fonts_.end() && it->second != nullptr) return it->second;
  const Gui* g = gui();
  return g == nullptr ? nullptr : g->default_font();
}

int Control::theme_font_size(std::string_view name, int fallback) const {
  const auto it = font_sizes_.find(name);
  return it == font_sizes_.end() ? fallback : it->second;
}

int Control::theme_constant(std::string_view name, int fallback) const {
  const auto it = constants_.find(name);
  return it == constants_.end() ? fallback : it->second;
}

void Control::set_meta(std::string_view key, Value value) { meta_.insert_or_assign(std::string(key), std::move(value)); }

// A missing key gives a shared null Value, so the result can be read without calling has_meta()
// first.
const Value& Control::meta(std::string_view key) const {
  static const Value none;
  const auto it = meta_.find(key);
  return it == meta_.end() ? none : it->second;
}

bool Control::has_meta(std::string_view key) const { return meta_.find(key) != meta_.end(); }

Gui* Control::gui() const {
  for (Node* n = parent(); n != nullptr; n = n->parent()) {
    if (auto* g = dynamic_cast<Gui*>(n)) return g;
  }
  return nullptr;
}

Control* Control::parent_control() const {
  for (Node* n = parent(); n != nullptr; n = n->parent()) {
    // Tested first so the climb stops at the nearest Gui: a control directly below it has no
    // parent control. Nodes that are neither Gui nor Control are passed over.
    if (dynamic_cast<Gui*>(n) != nullptr) return nullptr;
    if (auto* c = dynamic_cast<Control*>(n)) return c;
  }
  return nullptr;
}

bool Control::gui_input(InputEvent& event) { return on_gui_input ? on_gui_input(event) : false; }

void Control::mouse_entered() {
  // Updated before the callback, so a handler that looks at the hover state sees the new one;
  // mouse_exited() keeps the same order.
  hovered_ = true;
  if (on_mouse_entered) on_mouse_entered();
}

void Control::mouse_exited() {
  hovered_ = false;
  if (on_mouse_exited) on_mouse_exited();
}

void Control::focus_entered() {
  if (on_focus_entered) on_focus_entered();
}

void Control::focus_exited() {
  if (on_focus_exited) on_focus_exited();
}

void Control::translation_changed() {}

void Control::resized() {}

void Control::disabled_changed() {}

}  // namespace engine
