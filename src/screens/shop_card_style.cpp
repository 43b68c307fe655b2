/*
 * Paints a shop card from flat rectangles and one wavy polygon, with later shapes covering earlier
 * ones. The skin is not drawn here: the x position of its region picks the header tone. `draw`
 * lays the frame and the wells, calls `draw_header`, which gets its fill through `state` and
 * `header_fill`, and adds two thin lines last so that the header cannot cover them.
 */
#include "screens/shop_card_style.hpp"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/render/canvas.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

Rect2 inset(Rect2 rect, float by) { return {rect.position + Vec2(by, by), rect.size - Vec2(2.0f * by, 2.0f * by)}; }

Color header_fill(int state) {
  if (state == 0) return Color::hex(0x05bce8);
  if (state == 1) return Color::hex(0x46d8f4);
  return Color::hex(0x20a6d7);
}

}  // namespace

ShopCardStyle::ShopCardStyle(engine::TextureFace skin, float density) : skin_(std::move(skin)), density_(density) {}

int ShopCardStyle::state() const {
  // A skin without a region counts as column 0. At density 2 a column is 210 pixels wide, so a
  // region at x = 420 gives state 2.
  const float x = skin_.region ? skin_.region->position.x : 0.0f;
  const float column = CARD_WIDTH * density_;
  return column > 0.0f ? static_cast<int>(std::lround(x / column)) : 0;
}

void ShopCardStyle::draw(engine::Canvas& canvas, Rect2 rect) const {
  const Vec2 p = rect.position;
  const float w = rect.size.x;
  const float h = rect.size.y;
  canvas.draw_rect(rect, Color::hex(0x001722));
  canvas.draw_rect(inset(rect, 1.0f), Color::hex(0xb2e3ee));
  canvas.draw_rect(inset(rect, 3.0f), Color::hex(0x003445));
  canvas.draw_rect(Rect2(p + Vec2(6.0f, 21.0f), Vec2(88.0f, 81.0f)), Color::hex(0xd7e2df));
  canvas.draw_rect(Rect2(p + Vec2(6.0f, 102.0f), Vec2(w - 12.0f, h - 108.0f)), PRICE_COLOR);
  draw_header(canvas, rect);
  canvas.draw_rect(Rect2(p + Vec2(4.0f, 3.0f), Vec2(w - 8.0f, 1.0f)), Color::hex(0x74e8ff));
  canvas.draw_rect(Rect2(p + Vec2(4.0f, h - 5.0f), Vec2(w - 8.0f, 1.0f)), Color::hex(0x26b4db));
}

void ShopCardStyle::draw_header(engine::Canvas& canvas, Rect2 rect) const {
  const Vec2 p = rect.position;
  const float span = rect.size.x - 4.0f;
  std::vector<Vec2> points{p + Vec2(2.0f, 1.0f), p + Vec2(rect.size.x - 2.0f, 1.0f)};
  // Walks the lower edge from right to left, so the outline goes on from the top right corner
  // without crossing itself. The sine's absolute value makes five bumps: y is 20 at x = span and
  // 24 at x = 0.9 span.
  for (int step = 0; step <= WAVE_STEPS; ++step) {
    const float x = span * (1.0f - static_cast<float>(step) / WAVE_STEPS);
    const float wave = span > 0.0f ? std::fabs(std::sin(x / span * std::numbers::pi_v<float> * 5.0f)) : 0.0f;
    points.push_back(p + Vec2(2.0f + x, 20.0f + 4.0f * wave));
  }
  canvas.draw_polygon(points, header_fill(state()));
  canvas.draw_polyline(points, Color::hex(0x002b42), 1.0f, true, true);
}
