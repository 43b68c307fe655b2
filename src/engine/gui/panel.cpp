/*
 * Paints the themed "panel" style, or nothing when the theme has none.
 */
#include "engine/gui/panel.hpp"

namespace engine {

Panel::Panel() { set_mouse_filter(MouseFilter::stop); }

void Panel::draw(Canvas& canvas) {
  if (const StyleBox* style = theme_style("panel")) style->draw(canvas, local_rect());
}

}  // namespace engine
