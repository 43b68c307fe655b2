#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"
#include "engine/gui/style_box.hpp"
#include "engine/render/color.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Font;
class Gui;
class Translation;
struct InputEvent;

// How a control takes the pointer: `stop` takes the event and hides it from what lies below,
// `pass` takes it and lets its parents see it too, `ignore` is transparent (the hit test looks
// through it, though its children still take events).
enum class MouseFilter { stop, pass, ignore };
// Which ways a control takes the keyboard focus.
enum class FocusMode { none, click, all };
enum class CursorShape { arrow, ibeam, pointing_hand, crosshair, wait, move, forbidden };

// The base of every widget: a rectangle in its parent's coordinates (the node's position and
// scale, `size` in local pixels), with pointer filter, focus mode, cursor, tooltip, enabled
// state and theme overrides. Pointer and key events reach it through the `Gui` node above it,
// already in local coordinates. Texts shown by a control pass through the translation service
// (`display_text`) unless `auto_translate` is switched off.
class Control : public Node {
 public:
  Control();
  ~Control() override;

  // Geometry.
  void set_size(Vec2 size);
  Vec2 size() const { return size_; }
  void set_rect(Rect2 rect);
  Rect2 rect() const { return {position(), size_}; }
  // Local rectangle (0, 0, size).
  Rect2 local_rect() const { return {{0.0f, 0.0f}, size_}; }
  // The local rectangle inside `style`'s content margins; the whole of it without a style.
  Rect2 content_area(const StyleBox* style) const;
  void set_custom_minimum_size(Vec2 size);
  Vec2 custom_minimum_size() const { return minimum_size_; }
  Vec2 global_position() const;
  // Hit test in local coordinates.
  virtual bool has_point(Vec2 local) const;
  void set_clip_contents(bool on);
  bool clip_contents() const { return clip_contents_; }

  // Pointer, focus and cursor.
  void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
  MouseFilter mouse_filter() const { return mouse_filter_; }
  void set_focus_mode(FocusMode m);
  FocusMode focus_mode() const { return focus_mode_; }
  void set_cursor_shape(CursorShape c) { cursor_ = c; }
  virtual CursorShape cursor_shape_at(Vec2 local) const;
  bool has_focus() const;
  void grab_focus();
  void release_focus();
  bool is_hovered() const { return hovered_; }

  // Tooltip: shown by the Gui after the pointer rests on the control.
  void set_tooltip_text(std::string text) { tooltip_ = std::move(text); }
  const std::string& tooltip_text() const { return tooltip_; }
  virtual std::string tooltip_at(Vec2 local) const;

  // A disabled control draws its disabled look and takes no pointer or key input.
  void set_disabled(bool disabled);
  bool is_disabled() const { return disabled_; }

  // Translation of shown texts.
  void set_auto_translate(bool on);
  bool auto_translate() const { return auto_translate_; }
  // `message` in the current language when this control translates, else as it stands.
  std::string display_text(std::string_view message) const;

  // One message and its shown form, redone when the message, the language or the switch
  // changes; controls keep one per text they show.
  struct TranslatedText {
    std::string source;
    std::string shown;
    const Translation* translation = nullptr;
    uint64_t revision = 0;
    bool translated = false;
    bool valid = false;
  };
  const std::string& translated(const std::string& message, TranslatedText& cache) const;

  // Theme overrides; lookups fall back to the widget's own defaults.
  void add_theme_style_override(std::string_view name, std::shared_ptr<const StyleBox> style);
  void add_theme_color_override(std::string_view name, Color color);
  void add_theme_font_override(std::string_view name, const Font* font);
  void add_theme_font_size_override(std::string_view name, int size);
  void add_theme_constant_override(std::string_view name, int value);
  void remove_theme_style_override(std::string_view name);
  const StyleBox* theme_style(std::string_view name) const;
  bool has_theme_style(std::string_view name) const;
  Color theme_color(std::string_view name, Color fallback) const;
  const Font* theme_font(std::string_view name = "font") const;
  int theme_font_size(std::string_view name = "font_size", int fallback = 16) const;
  int theme_constant(std::string_view name, int fallback) const;

  // Free-form metadata screens attach to controls ("vehicle_id", "item_id").
  void set_meta(std::string_view key, Value value);
  const Value& meta(std::string_view key) const;
  bool has_meta(std::string_view key) const;

  // The Gui node this control lives under, or null before it is placed under one.
  Gui* gui() const;
  // The nearest ancestor that is a control, or null.
  Control* parent_control() const;

  // Callbacks (the widget's signals).
  std::function<void()> on_mouse_entered;
  std::function<void()> on_mouse_exited;
  std::function<void()> on_focus_entered;
  std::function<void()> on_focus_exited;
  std::function<void()> on_resized;
  // What a plain control does with the pointer and key events it gets, in local coordinates;
  // true when the callback used the event. Widgets with input of their own ignore it.
  std::function<bool(InputEvent&)> on_gui_input;

  // Called by the Gui. Pointer events carry local positions. Returns true when the control
  // used the event.
  virtual bool gui_input(InputEvent& event);
  virtual void mouse_entered();
  virtual void mouse_exited();
  virtual void focus_entered();
  virtual void focus_exited();
  // The language changed: re-translate cached texts.
  virtual void translation_changed();

 protected:
  virtual void resized();
  virtual void disabled_changed();

 private:
  Vec2 size_;
  Vec2 minimum_size_;
  bool clip_contents_ = false;
  MouseFilter mouse_filter_ = MouseFilter::stop;
  FocusMode focus_mode_ = FocusMode::none;
  CursorShape cursor_ = CursorShape::arrow;
  std::string tooltip_;
  bool disabled_ = false;
  bool auto_translate_ = true;
  bool hovered_ = false;
  std::map<std::string, std::shared_ptr<const StyleBox>, std::less<>> styles_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, const Font*, std::less<>> fonts_;
  std::map<std::string, int, std::less<>> font_sizes_;
  std::map<std::string, int, std::less<>> constants_;
  Dict meta_;

  friend class Gui;
};

}  // namespace engine
