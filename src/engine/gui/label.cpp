/*
 * Turns the label's text into lines and draws them inside the margins of its "normal" style.
 * Drawing takes its lines from visible_lines, which wraps, cuts and shortens them through
 * text_layout and keeps the result in a mutable cache. Setters don't touch that cache: each lookup
 * compares the inputs it was built from, so a changed text, size, font or flag causes a new
 * layout. text_size measures separately and ignores the box, clipping and ellipsis.
 */
#include "engine/gui/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.hpp"

namespace engine {

Label::Label() { set_mouse_filter(MouseFilter::ignore); }

Label::Label(std::string text) : Label() { set_text(std::move(text)); }

void Label::set_text(std::string text) { text_ = std::move(text); }

void Label::set_autowrap(bool on) { autowrap_ = on; }

gui_text::Face Label::face() const { return {theme_font("font"), theme_font_size("font_size", 16)}; }

Rect2 Label::text_area() const {
  return content_area(theme_style("normal"));
}

std::vector<std::string> Label::visible_lines() const {
  const std::string& shown = shown_text();
  const gui_text::Face f = face();
  // Packs the switches and the spacing into one cache key: wrap, clip and ellipsis take bits 0 to
  // 2 and the spacing sits above them. Wrap plus ellipsis with spacing 2 gives 1 + 4 + 16 = 21. A
  // new switch that affects layout must join this key, or stale lines are returned.
  const int flags = (autowrap_ ? 1 : 0) | (clip_text_ ? 2 : 0) | (ellipsis_ ? 4 : 0) |
                    (theme_constant("line_spacing", 0) << 3);
  const Vec2 room = text_area().size;
  LayoutCache& c = cache_;
  if (c.flags == flags && c.text == shown && c.size == room && c.font == f.font && c.font_size == f.size) {
    return c.lines;
  }
  c = {shown, room, f.font, f.size, flags, {}};
  const auto measure = gui_text::measurer(f);
  std::vector<std::string> lines = text_layout::lines(shown, room.x, autowrap_, measure);
  const float line_h = gui_text::line_height(f) + static_cast<float>(theme_constant("line_spacing", 0));
  if (clip_text_ || ellipsis_) {
    const size_t fit = static_cast<size_t>(text_layout::visible_line_count(room.y, line_h));
    if (lines.size() > fit) {
      lines.resize(fit);
      // Marks that lines below were dropped, even when this one fits the width; the loop below
      // then shortens it if the mark made it too wide.
      if (ellipsis_) lines.back() += "\xE2\x80\xA6";
    }
  }
  if (ellipsis_) {
    for (auto& line : lines) line = text_layout::ellipsized(line, room.x, measure);
  }
  c.lines = lines;
  return lines;
}

Vec2 Label::text_size(float max_width) const {
  const gui_text::Face f = face();
  const auto measure = gui_text::measurer(f);
  // The limit alone decides wrapping here, whatever autowrap_ says.
  const auto lines = text_layout::lines(shown_text(), max_width, max_width > 0.0f, measure);
  float widest = 0.0f;
  for (const auto& line : lines) widest = std::max(widest, measure(line));
  const float line_h = gui_text::line_height(f) + static_cast<float>(theme_constant("line_spacing", 0));
  return {std::ceil(widest), line_h * static_cast<float>(lines.size())};
}

void Label::draw(Canvas& canvas) {
  if (const StyleBox* style = theme_style("normal")) style->draw(canvas, local_rect());
  if (shown_text().empty()) return;
  const gui_text::Face f = face();
  const auto lines = visible_lines();
  const float line_h = gui_text::line_height(f) + static_cast<float>(theme_constant("line_spacing", 0));
  const float block_h = line_h * static_cast<float>(lines.size());
  const Rect2 area = text_area();
  float y = area.position.y;
  // A block taller than the area gives a negative offset: 60 in 40 starts 10 above it, overflowing
  // equally at both ends.
  if (v_align_ == VAlign::center) y += (area.size.y - block_h) * 0.5f;
  if (v_align_ == VAlign::bottom) y += area.size.y - block_h;
  const Color color = theme_color("font_color", Color{1.0f, 1.0f, 1.0f, 1.0f});
  const Color outline_color = theme_color("font_outline_color", Color{0.0f, 0.0f, 0.0f, 1.0f});
  const int outline = theme_constant("outline_size", 0);
  if (clip_text_) canvas.push_clip(local_rect());
  for (const auto& line : lines) {
    const float w = gui_text::width(f, line);
    float x = area.position.x;
    if (h_align_ == HAlign::center) x = std::floor(area.position.x + (area.size.x - w) * 0.5f);
    if (h_align_ == HAlign::right) x = area.end().x - w;
    gui_text::draw_line(canvas, f, {x, std::floor(y + gui_text::ascent(f))}, line, color, outline, outline_color);
    y += line_h;
  }
  if (clip_text_) canvas.pop_clip();
}

}  // namespace engine
