/*
 * Shows one content control through a clipped window by moving it to the negative scroll offset.
 * Setters and the wheel change the offsets, while process() compares the content's present range
 * with the last one seen and calls refresh() when they differ. A separate child node draws the
 * vertical bar, and process() decides whether it is visible. Handlers run after offsets and
 * content position are up to date.
 */
#include "engine/gui/scroll_container.hpp"

#include <algorithm>

#include "engine/platform/input_event.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

constexpr int BAR_Z = 1000;

// Draws the container's scroll bar above its content (the container's own drawing lies under
// its children).
class ScrollBarMark final : public Node {
 public:
  // Keeps a reference to the container that adds it as a child, so it must not outlive that
  // container.
  explicit ScrollBarMark(const ScrollContainer& owner) : owner_(owner) { set_z_index(BAR_Z); }

  void draw(Canvas& canvas) override {
    const float range = owner_.v_scroll_max();
    const Vec2 size = owner_.size();
    const Control* content = owner_.content();
    if (content == nullptr || range <= 0.0f || size.y <= 0.0f) return;
    const float track_x = size.x - ScrollContainer::BAR_WIDTH - 2.0f;
    // A view of 200 over content of 800 gives a thumb of 50; at offset 300 of 600 it sits at 75.
    // The check above ensures a positive range, so the content height is not zero here.
    const float thumb_h = std::max(24.0f, size.y * size.y / content->size().y);
    const float thumb_y = (size.y - thumb_h) * owner_.v_scroll() / range;
    canvas.draw_rect(Rect2(track_x, 0.0f, ScrollContainer::BAR_WIDTH, size.y),
                     owner_.theme_color("scroll_track_color", Color{0.0f, 0.0f, 0.0f, 0.25f}));
    canvas.draw_rect(Rect2(track_x, thumb_y, ScrollContainer::BAR_WIDTH, thumb_h),
                     owner_.theme_color("scroll_thumb_color", Color::hex(0x91b4d8, 0.8f)));
  }

 private:
  const ScrollContainer& owner_;
};

}  // namespace

ScrollContainer::ScrollContainer() {
  set_clip_contents(true);
  set_mouse_filter(MouseFilter::pass);
  // Starts hidden until process() applies the bar mode. It is a plain Node, which is why content()
  // passes over it.
  add_child<ScrollBarMark>(*this).set_visible(false);
}

Control* ScrollContainer::content() const {
  for (const auto& child : children()) {
    if (auto* c = dynamic_cast<Control*>(child.get())) return c;
  }
  return nullptr;
}

void ScrollContainer::set_horizontal_enabled(bool on) {
  h_enabled_ = on;
  // A disabled axis has a range of 0, so this also brings its offset back to 0.
  refresh();
}

void ScrollContainer::set_vertical_enabled(bool on) {
  v_enabled_ = on;
  refresh();
}

float ScrollContainer::v_scroll_max() const {
  const Control* c = content();
  return c == nullptr || !v_enabled_ ? 0.0f : std::max(0.0f, c->size().y - size().y);
}

float ScrollContainer::h_scroll_max() const {
  const Control* c = content();
  return c == nullptr || !h_enabled_ ? 0.0f : std::max(0.0f, c->size().x - size().x);
}

void ScrollContainer::set_v_scroll(float offset) {
  const float next = std::clamp(offset, 0.0f, v_scroll_max());
  // Without a real change the handler stays silent, which also ends the recursion when a handler
  // sets the same offset again.
  if (next == v_) return;
  v_ = next;
  place_content();
  if (on_scroll_changed) on_scroll_changed();
}

void ScrollContainer::set_h_scroll(float offset) {
  const float next = std::clamp(offset, 0.0f, h_scroll_max());
  if (next == h_) return;
  h_ = next;
  place_content();
  if (on_scroll_changed) on_scroll_changed();
}

void ScrollContainer::place_content() {
  if (Control* c = content()) c->set_position({-h_, -v_});
}

// Content shrinking from 800 to 300 in a view of 200 cuts the range from 600 to 100, and an offset
// of 450 becomes 100.
void ScrollContainer::refresh() {
  const Vec2 range{h_scroll_max(), v_scroll_max()};
  const bool changed = range != seen_range_;
  // Stored before the handler runs, so a refresh() from inside it sees no new change. The initial
  // -1 values make the first call count as a change.
  seen_range_ = range;
  const float v = std::clamp(v_, 0.0f, range.y);
  const float h = std::clamp(h_, 0.0f, range.x);
  const bool moved = v != v_ || h != h_;
  v_ = v;
  h_ = h;
  place_content();
  if ((changed || moved) && on_scroll_changed) on_scroll_changed();
}

void ScrollContainer::resized() { refresh(); }

void ScrollContainer::process(double) {
  // Content can change its size without telling the container, so the range is polled here.
  if (Vec2{h_scroll_max(), v_scroll_max()} != seen_range_) refresh();
  const bool bar = bar_mode_ == ScrollBarMode::always || (bar_mode_ == ScrollBarMode::automatic && v_scroll_max() > 0.0f);
  for (const auto& child : children()) {
    if (dynamic_cast<ScrollBarMark*>(child.get()) != nullptr && child->visible() != bar) child->set_visible(bar);
  }
}

bool ScrollContainer::gui_input(InputEvent& event) {
  if (event.type != InputType::mouse_wheel) return false;
  const float before_v = v_;
  const float before_h = h_;
  if (v_enabled_ && event.wheel.y != 0.0f) set_v_scroll(v_ - event.wheel.y * WHEEL_STEP);
  if (h_enabled_ && event.wheel.x != 0.0f) set_h_scroll(h_ + event.wheel.x * WHEEL_STEP);
  // While there is something to scroll, the wheel counts as handled even at the end of the range.
  // Content that fits reports it as not handled.
  return v_ != before_v || h_ != before_h || v_scroll_max() > 0.0f || h_scroll_max() > 0.0f;
}

void ScrollContainer::draw(Canvas& canvas) {
  if (const StyleBox* style = theme_style("panel")) style->draw(canvas, local_rect());
}

}  // namespace engine
