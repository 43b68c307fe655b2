#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/control.hpp"
#include "engine/scene/scene.hpp"

struct SDL_Cursor;

namespace engine {

class Font;
class Label;
class Panel;
class Translation;

// The node that hosts every widget beneath it and routes the pointer and the keyboard to
// them: hit tests through mouse filters (topmost first), hover, the captured control while a
// button is held, the keyboard focus, tooltips after a rest of `TOOLTIP_DELAY`, the cursor
// shape, modal controls (dialogs) and popups (drop-down lists). Place it under the scene root
// above the battle drawing; screens add their root panel to it. Events it does not use go on to
// the nodes below.
class Gui final : public Node {
 public:
  static constexpr double TOOLTIP_DELAY = 0.5;
  static constexpr Vec2 TOOLTIP_OFFSET{14.0f, 18.0f};
  static constexpr Vec2 CANVAS_SIZE{1280.0f, 800.0f};
  // Sibling order of popups and the tooltip: above everything else under the Gui.
  static constexpr int POPUP_Z = 4000;
  static constexpr int TOOLTIP_Z = 4096;

  // `translation` may be null (texts shown as they stand); `default_font` is the face controls
  // use when no font is set on them, null until fonts exist.
  explicit Gui(const Translation* translation = nullptr, const Font* default_font = nullptr);
  ~Gui() override;
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  void input(InputEvent& event) override;
  void process(double dt) override;

  const Translation* translation() const { return translation_; }
  void set_translation(const Translation* t) { translation_ = t; }
  const Font* default_font() const { return default_font_; }
  void set_default_font(const Font* f) { default_font_ = f; }
  // Tells every control the language changed (the owner calls it after switching locale when
  // the translation service gives no notice of its own).
  void notify_translation_changed();

  Control* focus_owner() const;
  void set_focus(Control* control);
  void release_focus();
  Control* hovered() const;
  // The control under a canvas point, as the pointer would find it, or null.
  Control* control_at(Vec2 canvas_point) const;

  // Modal controls: while any is open, the pointer reaches only the newest one.
  void push_modal(Control& control);
  void pop_modal(Control& control);
  // A popup closes, eating the click, when the pointer presses outside it.
  void open_popup(Control& popup, std::function<void()> on_close);
  void close_popup();
  bool has_popup() const;

  // Tooltip state, for drawing and tests.
  bool tooltip_visible() const;
  std::string tooltip_shown_text() const;
  CursorShape current_cursor() const { return cursor_; }

 private:
  Control* find_at(Node& node, Vec2 point) const;
  Control* pick_root_and_find(Vec2 point) const;
  void route_mouse_button(InputEvent& event);
  void route_mouse_motion(InputEvent& event);
  void route_wheel(InputEvent& event);
  void route_key(InputEvent& event);
  // Offers a pointer event to `target` and, through `pass`, its parents; true when stopped.
  bool deliver_pointer(Control* target, InputEvent& event);
  void set_hovered(Control* control);
  void update_tooltip(double dt);
  void show_tooltip(const Control& owner);
  void hide_tooltip();
  void apply_cursor();
  static Control* lookup(uint64_t id);
  void broadcast_translation(Node& node);

  const Translation* translation_;
  const Font* default_font_;
  uint64_t focus_id_ = 0;
  uint64_t hover_id_ = 0;
  uint64_t capture_id_ = 0;
  std::vector<uint64_t> modal_ids_;
  uint64_t popup_id_ = 0;
  std::function<void()> popup_on_close_;
  double rest_time_ = 0.0;
  Vec2 mouse_;
  uint64_t tooltip_owner_id_ = 0;
  Panel* tooltip_panel_ = nullptr;
  Label* tooltip_label_ = nullptr;
  CursorShape cursor_ = CursorShape::arrow;
  CursorShape applied_cursor_ = CursorShape::arrow;
  std::vector<SDL_Cursor*> sdl_cursors_;
  uint64_t translation_revision_ = 0;
};

}  // namespace engine
