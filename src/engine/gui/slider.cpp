/*
 * Maps a value to a knob position and a pointer position back to a value. Pointer, keys and
 * setters lead through apply(), which snaps the value, stores it and signals only a real change.
 * grabber_x() and value_at() share one geometry and must change together, or the knob would leave
 * the pointer during a drag.
 */
#include "engine/gui/slider.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

constexpr float DEFAULT_TRACK_HEIGHT = 6.0f;

}  // namespace

Slider::Slider() {
  set_focus_mode(FocusMode::all);
  set_mouse_filter(MouseFilter::stop);
}

void Slider::set_range(double minimum, double maximum) {
  min_ = minimum;
  // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds. The value
  // is then fitted to the new range without a signal.
  max_ = std::max(minimum, maximum);
  apply(value_, false);
}

// Steps count from the minimum, not from zero. With a range of 0 to 10 and a step of 4, 9 becomes
// 8, while 10 rounds up to 12 and is clamped back to 10, so the maximum stays reachable. A step of
// 0 or less only clamps.
double Slider::snapped(double v) const {
  v = std::clamp(v, min_, max_);
  if (step_ > 0.0) v = std::clamp(min_ + std::round((v - min_) / step_) * step_, min_, max_);
  return v;
}

bool Slider::apply(double v, bool signal) {
  const double next = snapped(v);
  if (next == value_) return false;
  // Stored before the signal, so a handler reads the new value and may set it again without a
  // loop.
  value_ = next;
  if (signal && on_value_changed) on_value_changed(value_);
  return true;
}

void Slider::set_value(double value) { apply(value, true); }

void Slider::set_value_no_signal(double value) { apply(value, false); }

// The knob's centre keeps one radius from both ends. At width 116 the span is 100, so 25 in a
// range of 0 to 100 lies at x 33.
float Slider::grabber_x() const {
  const float span = std::max(0.0f, size().x - 2.0f * KNOB_RADIUS);
  const double ratio = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0;
  return KNOB_RADIUS + static_cast<float>(ratio) * span;
}

double Slider::value_at(float x) const {
  // At least 1, so a slider no wider than its knob does not divide by zero.
  const float span = std::max(1.0f, size().x - 2.0f * KNOB_RADIUS);
  const double ratio = std::clamp(static_cast<double>((x - KNOB_RADIUS) / span), 0.0, 1.0);
  return snapped(min_ + ratio * (max_ - min_));
}

bool Slider::gui_input(InputEvent& event) {
  if (event.type == InputType::mouse_button && event.button == mouse_button::LEFT) {
    // A press anywhere on the slider moves the knob there and starts a drag; the release ends it
    // and leaves the value alone.
    dragging_ = event.pressed;
    if (event.pressed) apply(value_at(event.position.x), true);
    return true;
  }
  if (event.type == InputType::mouse_motion && dragging_) {
    apply(value_at(event.position.x), true);
    return true;
  }
  if (event.type == InputType::key && event.pressed && has_focus()) {
    // Without a step, an arrow key moves by a hundredth of the range.
    const double by = step_ > 0.0 ? step_ : (max_ - min_) / 100.0;
    // apply() returns false at the end of the range, but the key must still count as handled.
    if (event.keycode == SDLK_LEFT || event.keycode == SDLK_DOWN) return apply(value_ - by, true) || true;
    if (event.keycode == SDLK_RIGHT || event.keycode == SDLK_UP) return apply(value_ + by, true) || true;
  }
  return false;
}

void Slider::draw(Canvas& canvas) {
  const StyleBox* track = theme_style("slider");
  const float track_h = track != nullptr ? std::max(DEFAULT_TRACK_HEIGHT, track->minimum_size().y) : DEFAULT_TRACK_HEIGHT;
  const float top = std::floor((size().y - track_h) * 0.5f);
  const Rect2 track_rect(0.0f, top, size().x, track_h);
  if (track != nullptr) {
    track->draw(canvas, track_rect);
  } else {
    canvas.draw_rect(track_rect, Color::hex(0x3a535c));
  }
  const bool hot = is_hovered() || dragging_;
  // A theme without the highlight style keeps the normal one while hot.
  const StyleBox* area = hot && has_theme_style("grabber_area_highlight") ? theme_style("grabber_area_highlight")
                                                                         : theme_style("grabber_area");
  const float gx = grabber_x();
  if (area != nullptr) area->draw(canvas, Rect2(0.0f, top, gx, track_h));
  const Color knob = hot ? theme_color("grabber_highlight_color", Color::hex(0xffffff))
                         : theme_color("grabber_color", Color::hex(0xe4eef8));
  const Vec2 center{gx, top + track_h * 0.5f};
  // Drawn first and one pixel larger, so a rim remains around the knob.
  canvas.draw_circle(center, KNOB_RADIUS + 1.0f, theme_color("grabber_outline_color", Color::hex(0x0b1b2e)));
  canvas.draw_circle(center, KNOB_RADIUS, knob);
  if (has_focus()) {
    if (const StyleBox* focus = theme_style("focus")) focus->draw(canvas, local_rect());
  }
}

}  // namespace engine
