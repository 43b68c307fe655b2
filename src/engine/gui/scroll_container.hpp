#pragma once

#include <functional>

#include "engine/gui/control.hpp"

namespace engine {

enum class ScrollBarMode { automatic, never, always };

// A clipping window over one content control (its first control child), moved by code
// (`set_v_scroll`, `set_h_scroll`) or by the wheel. Offsets are clamped to the range the
// content's size leaves. `on_scroll_changed` runs on every change of an offset or a range.
class ScrollContainer : public Control {
 public:
  static constexpr float WHEEL_STEP = 40.0f;
  static constexpr float BAR_WIDTH = 6.0f;

  ScrollContainer();

  std::function<void()> on_scroll_changed;

  Control* content() const;
  void set_horizontal_enabled(bool on);
  void set_vertical_enabled(bool on);
  void set_bar_mode(ScrollBarMode m) { bar_mode_ = m; }
  void set_v_scroll(float offset);
  void set_h_scroll(float offset);
  float v_scroll() const { return v_; }
  float h_scroll() const { return h_; }
  float v_scroll_max() const;
  float h_scroll_max() const;
  // Re-reads the content's size; offsets shrink with the range.
  void refresh();

  bool gui_input(InputEvent& event) override;
  void process(double dt) override;
  void draw(Canvas& canvas) override;

 protected:
  void resized() override;

 private:
  void place_content();

  bool h_enabled_ = false;
  bool v_enabled_ = true;
  ScrollBarMode bar_mode_ = ScrollBarMode::automatic;
  float v_ = 0.0f;
  float h_ = 0.0f;
  Vec2 seen_range_{-1.0f, -1.0f};
};

}  // namespace engine
