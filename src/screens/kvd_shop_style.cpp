/*
 * Paints shop surfaces by stacking rounded boxes, each drawn over the last and inset a little
 * further. A well is a single box; the other kinds share three frame layers, after which a panel
 * gets one more box and a button gets its face. The style keeps only its kind and state, so draw()
 * depends on nothing but these and the rectangle.
 */
#include "screens/kvd_shop_style.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/canvas.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

struct ButtonTone {
  Color fill;
  Color light;
};

// Indexed by button state, so the order must follow NORMAL, HOVER, PRESSED, DISABLED.
constexpr std::array<ButtonTone, 4> BUTTON_TONES{{
    {Color::hex(0x20a8d4), Color::hex(0xc2f1ff)},
    {Color::hex(0x4cc9ee), Color::hex(0xc2f1ff)},
    {Color::hex(0xeba73e), Color::hex(0xfff3b6)},
    {Color::hex(0x858c8b), Color::hex(0xc2c8c4)},
}};

// Shrinks all four sides: 100 x 40 inset by 4 becomes 92 x 32, moved 4 right and 4 down.
Rect2 kvd_inset(Rect2 rect, float by) { return {rect.position + Vec2(by, by), rect.size - Vec2(2.0f * by, 2.0f * by)}; }

void kvd_box(engine::Canvas& canvas, Rect2 rect, Color fill, Color border, float width, float radius) {
  canvas.draw_box(rect, {fill, border, width, radius});
}

}  // namespace

KvdShopStyle::KvdShopStyle(std::string surface, int button_state)
    : kind_(std::move(surface)), state_(button_state) {}

void KvdShopStyle::draw(engine::Canvas& canvas, Rect2 rect) const {
  if (kind_ == "well") {
    kvd_box(canvas, rect, Color::hex(0x063343), Color::hex(0x001820), 2.0f, 2.0f);
    return;
  }
  // Insets of 0, 2 and 4 with radii 7, 5 and 3 keep the corners nested.
  kvd_box(canvas, rect, Color::hex(0x193e52), Color::hex(0x001723), 2.0f, 7.0f);
  kvd_box(canvas, kvd_inset(rect, 2.0f), Color::hex(0xaad3df), Color::hex(0x5a889f), 1.0f, 5.0f);
  kvd_box(canvas, kvd_inset(rect, 4.0f), Color::hex(0x067fac), Color::hex(0x00364e), 1.0f, 3.0f);
  if (kind_ == "panel") {
    kvd_box(canvas, kvd_inset(rect, 6.0f), Color::hex(0x0488b5), Color::hex(0x25c6e8), 1.0f, 2.0f);
    return;
  }
  // Any kind other than "well" or "panel" ends up here, not just "button".
  draw_button_face(canvas, rect);
}

void KvdShopStyle::draw_button_face(engine::Canvas& canvas, Rect2 rect) const {
  // An unknown state shows the normal face.
  const bool disabled = state_ == DISABLED;
  const ButtonTone& tone = BUTTON_TONES[state_ >= 0 && state_ < 4 ? state_ : NORMAL];
  kvd_box(canvas, kvd_inset(rect, 4.0f), tone.fill, Color::hex(0x376a80), 1.0f, 4.0f);
  // The highlight covers 44% of the height but at least 3 pixels: a height of 45 gives 19.8, while
  // 6 would give 2.64 and is raised to 3.
  const Rect2 highlight(rect.position + Vec2(5.0f, 4.0f),
                        Vec2(rect.size.x - 10.0f, std::max(3.0f, 0.44f * rect.size.y)));
  kvd_box(canvas, highlight, tone.light, tone.light, 0.0f, 3.0f);
  // A line near the lower edge: on a 100 x 40 button at the origin it runs from 6, 35 to 94, 35.
  const Vec2 from = rect.position + Vec2(6.0f, rect.size.y - 5.0f);
  const Vec2 to = rect.end() - Vec2(6.0f, 5.0f);
  canvas.draw_line(from, to, disabled ? Color::hex(0x5d6463) : Color::hex(0x00557b), 1.0f, true);
}
