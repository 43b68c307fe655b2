#pragma once

#include <string>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/gui/text_layout.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Canvas;
class Font;

// The one seam between widgets and fonts: a control holds a face and a pixel size, and these
// helpers measure and draw with that face at that size. Without a face (no fonts in a bare
// test) text is measured at 0.55 em per code point and not drawn, so layouts still work.
namespace gui_text {

struct Face {
  const Font* font = nullptr;
  int size = 16;
};

float width(const Face& face, std::string_view text);
float line_height(const Face& face);
float ascent(const Face& face);
text_layout::Measure measurer(const Face& face);
// Draws one line with its baseline's left end at `baseline`; an outline of `outline` pixels in
// `outline_color` goes under the text when `outline` > 0.
void draw_line(Canvas& canvas, const Face& face, Vec2 baseline, std::string_view text, Color color,
               int outline = 0, Color outline_color = Color{0.0f, 0.0f, 0.0f, 1.0f});

}  // namespace gui_text
}  // namespace engine
