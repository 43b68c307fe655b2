/*
 * Measures and draws text for a face, with each function first asking `sized` for the font at the
 * face's size. Without a usable font the measurements are estimates, so layout still gets numbers,
 * while drawing does nothing.
 */
#include "engine/gui/gui_text.hpp"

#include "engine/core/utf8_edit.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"

namespace engine::gui_text {
namespace {

// Factors of the font size: at size 16, ten characters count as 88 wide, with a line height of 20
// and an ascent of 15.2.
constexpr float FALLBACK_ADVANCE_EM = 0.55f;
constexpr float FALLBACK_LINE_EM = 1.25f;
constexpr float FALLBACK_ASCENT_EM = 0.95f;

const Font* sized(const Face& face) {
  if (face.font == nullptr || face.size <= 0) return nullptr;
  return &face.font->sized(face.size);
}

}  // namespace

float width(const Face& face, std::string_view text) {
  if (const Font* f = sized(face)) return static_cast<float>(f->width(text));
  return FALLBACK_ADVANCE_EM * static_cast<float>(face.size) * static_cast<float>(utf8::length(text));
}

float line_height(const Face& face) {
  if (const Font* f = sized(face)) return static_cast<float>(f->line_height());
  return FALLBACK_LINE_EM * static_cast<float>(face.size);
}

float ascent(const Face& face) {
  if (const Font* f = sized(face)) return static_cast<float>(f->ascent());
  return FALLBACK_ASCENT_EM * static_cast<float>(face.size);
}

text_layout::Measure measurer(const Face& face) {
  // The face is captured by value, so the function may outlive the argument.
  return [face](std::string_view text) { return width(face, text); };
}

void draw_line(Canvas& canvas, const Face& face, Vec2 baseline, std::string_view text, Color color, int outline,
               Color outline_color) {
  const Font* f = sized(face);
  if (f == nullptr || text.empty()) return;
  // The outline goes first so that the fill covers its inner part.
  if (outline > 0) canvas.draw_string_outline(*f, baseline, text, outline, outline_color);
  canvas.draw_string(*f, baseline, text, color);
}

}  // namespace engine::gui_text
