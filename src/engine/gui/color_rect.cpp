/*
 * Paints its whole local rectangle in one colour at each draw.
 */
#include "engine/gui/color_rect.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

ColorRect::ColorRect(Color color) : color_(color) {}

void ColorRect::draw(Canvas& canvas) { canvas.draw_rect(local_rect(), color_); }

}  // namespace engine
