#pragma once

#include <functional>

#include "engine/gui/control.hpp"

namespace engine {

// A horizontal slider over [minimum, maximum] in steps of `step`. Styles: "slider" (the track),
// "grabber_area" (the track up to the grabber) and "grabber_area_highlight" (the same while the
// pointer is over the slider or drags it), "focus" over it while focused; colours
// "grabber_color" and "grabber_highlight_color" for the knob. `on_value_changed` runs on every
// change of the value, by the player or by `set_value`.
class Slider : public Control {
 public:
  static constexpr float KNOB_RADIUS = 8.0f;

  Slider();

  std::function<void(double)> on_value_changed;

  void set_range(double minimum, double maximum);
  void set_step(double step) { step_ = step; }
  double minimum() const { return min_; }
  double maximum() const { return max_; }
  double step() const { return step_; }
  void set_value(double value);
  void set_value_no_signal(double value);
  double value() const { return value_; }
  // The grabber's x in local pixels.
  float grabber_x() const;
  // The value a pointer at local x would choose.
  double value_at(float x) const;
  bool is_dragging() const { return dragging_; }

  bool gui_input(InputEvent& event) override;
  void draw(Canvas& canvas) override;

 private:
  double snapped(double v) const;
  bool apply(double v, bool signal);

  double min_ = 0.0;
  double max_ = 100.0;
  double step_ = 1.0;
  double value_ = 0.0;
  bool dragging_ = false;
};

}  // namespace engine
