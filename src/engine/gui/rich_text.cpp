/*
 * Turns a source string into coloured, wrapped and scrolled lines in three cached stages.
 * refresh() translates and parses the source into plain text and colour runs, lines() wraps that
 * text to the current width and font, and draw() paints the visible part. The caches are mutable
 * because const queries fill them on demand. Both runs and line ranges are byte offsets into
 * plain_, so they hold only until the next parse.
 */
#include "engine/gui/rich_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/input_event.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

// Withheld from the wrap width while scrolling is active, even when no bar shows. Otherwise the
// appearing bar would narrow the text and rewrap it.
constexpr float BAR_ROOM = 10.0f;

// Red sits in the top byte and alpha in the lowest: 0xFF800040 gives 255, 128, 0, 64.
Color from_rgba(uint32_t rgba) {
  return Color::rgba8(static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF),
                      static_cast<int>((rgba >> 8) & 0xFF), static_cast<int>(rgba & 0xFF));
}

}  // namespace

RichText::RichText() {
  set_mouse_filter(MouseFilter::stop);
  set_clip_contents(true);
}

gui_text::Face RichText::face() const { return {theme_font("normal_font"), theme_font_size("normal_font_size", 16)}; }

void RichText::set_text(std::string text) {
  text_ = std::move(text);
  refresh();
}

void RichText::append_text(std::string_view text) {
  text_ += text;
  refresh();
}

void RichText::set_markup_enabled(bool on) {
  markup_ = on;
  // The source string stays the same here, so without this reset refresh() would return early and
  // keep the old runs.
  parsed_ = false;
  refresh();
}

const std::string& RichText::plain_text() const {
  refresh();
  return plain_;
}

void RichText::refresh() const {
  const std::string& source = translated(text_, shown_);
  if (parsed_ && source == parsed_source_) return;
  // The parsed state is stored before the work because scroll_max() below comes back here through
  // lines(); the nested call must find nothing to do.
  parsed_ = true;
  parsed_source_ = source;
  plain_.clear();
  runs_.clear();
  if (markup_) {
    for (auto& span : markup::parse(source)) {
      plain_ += span.text;
      runs_.push_back({plain_.size(), span.rgba});
    }
  } else {
    plain_ = source;
    runs_.push_back({plain_.size(), std::nullopt});
  }
  // lines() asks for a width of at least 1, so -1 matches none and forces a new layout.
  laid_width_ = -1.0f;
  if (scroll_following_) {
    scroll_ = scroll_max();
    // The size or font may still change before the next draw, so draw() goes to the end once more.
    follow_pending_ = true;
  }
}

float RichText::line_height() const { return gui_text::line_height(face()); }

Rect2 RichText::text_area() const {
  return content_area(theme_style("normal"));
}

const std::vector<text_layout::LineRange>& RichText::lines() const {
  refresh();
  const gui_text::Face f = face();
  const float width = std::max(1.0f, text_area().size.x - (scroll_active_ ? BAR_ROOM : 0.0f));
  if (width != laid_width_ || f.font != laid_font_ || f.size != laid_size_) {
    lines_ = text_layout::line_ranges(plain_, width, autowrap_, gui_text::measurer(f));
    laid_width_ = width;
    laid_font_ = f.font;
    laid_size_ = f.size;
  }
  return lines_;
}

std::vector<std::string> RichText::layout_lines() const {
  std::vector<std::string> out;
  for (const auto& r : lines()) out.push_back(plain_.substr(r.begin, r.end - r.begin));
  return out;
}

float RichText::scroll_max() const {
  return std::max(0.0f, line_height() * static_cast<float>(lines().size()) - text_area().size.y);
}

void RichText::set_scroll_offset(float offset) { scroll_ = std::clamp(offset, 0.0f, scroll_max()); }

bool RichText::gui_input(InputEvent& event) {
  if (event.type != InputType::mouse_wheel || !scroll_active_ || event.wheel.y == 0.0f) return false;
  const float before = scroll_;
  set_scroll_offset(scroll_ - event.wheel.y * static_cast<float>(WHEEL_LINES) * line_height());
  // At either end the wheel still counts as handled; text that fits its box lets it go.
  return scroll_ != before || scroll_max() > 0.0f;
}

// Walks the runs that overlap the line. For a line [4, 10) and runs ending at 6 and 12 it draws
// [4, 6) and then [6, 10), placing each piece after the measured width of the text before it.
void RichText::draw_line(Canvas& canvas, const text_layout::LineRange& line, float left, float baseline) const {
  const gui_text::Face f = face();
  const Color fallback = theme_color("default_color", Color::hex(0xedf5ff));
  size_t at = line.begin;
  for (const Run& run : runs_) {
    if (run.end <= at) continue;
    if (at >= line.end) break;
    const size_t stop = std::min(run.end, line.end);
    const float x = left + gui_text::width(f, std::string_view(plain_).substr(line.begin, at - line.begin));
    const Color color = run.rgba ? from_rgba(*run.rgba) : fallback;
    gui_text::draw_line(canvas, f, {x, baseline}, std::string_view(plain_).substr(at, stop - at), color);
    at = stop;
  }
}

void RichText::draw(Canvas& canvas) {
  refresh();
  if (const StyleBox* style = theme_style("normal")) style->draw(canvas, local_rect());
  if (follow_pending_) {
    follow_pending_ = false;
    scroll_ = scroll_max();
  }
  // A wider box or shorter text may have shrunk the range since the offset was set.
  scroll_ = std::clamp(scroll_, 0.0f, scroll_max());
  const auto& all = lines();
  const float h = line_height();
  const float ascent = gui_text::ascent(face());
  const Rect2 area = text_area();
  canvas.push_clip(area);
  const size_t first = static_cast<size_t>(std::max(0.0f, std::floor(scroll_ / h)));
  for (size_t i = first; i < all.size(); ++i) {
    const float top = static_cast<float>(i) * h - scroll_;
    if (top > area.size.y) break;
    draw_line(canvas, all[i], area.position.x, std::floor(area.position.y + top + ascent));
  }
  canvas.pop_clip();
  const float range = scroll_max();
  if (scroll_active_ && range > 0.0f) {
    // An area of 100 with a range of 300 gives a thumb of 25, the visible share of the text; at
    // offset 150 it sits 37.5 down.
    const float thumb_h = std::max(20.0f, area.size.y * area.size.y / (range + area.size.y));
    const float thumb_y = area.position.y + (area.size.y - thumb_h) * scroll_ / range;
    canvas.draw_rect(Rect2(size().x - 6.0f, thumb_y, 4.0f, thumb_h),
                     theme_color("scroll_thumb_color", Color::hex(0x91b4d8, 0.7f)));
  }
}

}  // namespace engine
