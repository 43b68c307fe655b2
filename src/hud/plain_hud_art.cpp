/*
 * Paints the battle HUD from rectangles, circles, lines and text, and makes its buttons with a Ui
 * kit created on first use. draw_screen lays down the header and footer bands, then the gauges
 * over them: wind and timer come from the Match, the turn queue from both it and the HudState, and
 * gold, power, angle and movement from the HudState. The marks for the previous power, the
 * previous angle and the selector come from the object's own fields, where a negative value hides
 * them.
 */
#include "hud/plain_hud_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/hud_state.hpp"
#include "app/ui.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/style_box_texture.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "hud/battle_hud_layout.hpp"
#include "rules/match.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr Color BAND{0.043f, 0.106f, 0.18f, 0.9f};  // INK, nearly opaque
constexpr Color WELL = Color::hex(0x08131f);
constexpr Color CHIP = Color::hex(0x16304a);
constexpr Color POWER_LOW = Color::hex(0xe0892f);
constexpr Color DANGER = Color::hex(0xff9b85);
constexpr float BAND_EDGE = 2.0f;
// With the radius of 24 the dial spans y 8 to 56, level with the timer box.
constexpr Vec2 WIND_CENTRE{40.0f, 32.0f};
constexpr float WIND_RADIUS = 24.0f;
constexpr float WIND_ARROW_PER_FORCE = 1.2f;  // px per unit of force, up to the dial's edge
constexpr Rect2 TIMER_BOX{120.0f, 8.0f, 80.0f, 48.0f};
// Chips stand 148 px apart, so the four that draw_queue allows start at 220, 368, 516 and 664 and
// end at 804, short of the gold box at 1000.
constexpr float QUEUE_X = 220.0f;
constexpr Vec2 QUEUE_CHIP{140.0f, 44.0f};
constexpr Rect2 GOLD_BOX{1000.0f, 12.0f, 168.0f, 40.0f};
constexpr Rect2 ANGLE_BOX{880.0f, 740.0f, 110.0f, 48.0f};
constexpr double LOW_TIME = 5.0;  // s: the timer turns red

struct Place {
  Rect2 box;
  const char* caption;
};

// Where each HUD button stands: the shot buttons and the skip button on the footer's left, the
// options button at the header's right end.
Place place_of(std::string_view kind, int64_t index) {
  static constexpr std::array<const char*, 3> SHOTS{"S1", "S2", "SS"};
  if (kind == "options") return {{1180.0f, 12.0f, 88.0f, 40.0f}, "PAUSA"};
  if (kind == "skip") return {{196.0f, 742.0f, 84.0f, 44.0f}, "PASSAR"};
  // Any kind other than options and skip is placed as a shot button. The clamp keeps the caption
  // lookup in range: index 1 stands at x 76 as S2, and index 5 is treated as 2. The last shot ends
  // at x 188, just before the skip button at 196.
  const auto i = static_cast<size_t>(std::clamp<int64_t>(index, 0, 2));
  return {{16.0f + 60.0f * static_cast<float>(i), 742.0f, 52.0f, 44.0f}, SHOTS[i]};
}

Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

std::string plus(int64_t value) {
  // Room for the plus, a sign, the 19 digits of the longest 64-bit value and the terminator.
  char shown[32];
  std::snprintf(shown, sizeof shown, "+%lld", static_cast<long long>(value));
  return shown;
}

}  // namespace

PlainHudArt::PlainHudArt() = default;
PlainHudArt::~PlainHudArt() = default;

// ui_ is null until the first call, so other methods must reach the kit through here.
Ui& PlainHudArt::kit() {
  if (!ui_) ui_ = std::make_unique<Ui>();
  return *ui_;
}

// Null when the kit has no such font; callers check before they measure or draw text.
const engine::Font* PlainHudArt::font(int size, bool strong) {
  const engine::Font* base = strong ? kit().bold() : kit().font();
  return base == nullptr ? nullptr : &base->sized(size);
}

engine::BaseButton& PlainHudArt::make_button(engine::Node& parent, std::string_view kind, int64_t index) {
  const Place place = place_of(kind, index);
  engine::Button& button = kit().button(parent, place.caption, place.box.position, place.box.size, nullptr);
  // Only shot buttons carry their index in the name, as in "shot1"; the metadata holds it for
  // every kind.
  button.name = std::string(kind) + (kind == "shot" ? std::to_string(index) : "");
  button.set_meta("index", engine::Value(index));
  // Gives the button its resting look and sets the "activated" metadata from the start.
  style_button(button, false);
  return button;
}

// An activated button shows the kit's amber face.
void PlainHudArt::style_button(engine::BaseButton& button, bool activated) {
  Ui& ui = kit();
  const Color face = activated ? Ui::AMBER : Ui::BUTTON_FACE;
  const Color edge = activated ? Ui::AMBER : Ui::STEEL;
  const Color ink = activated ? Ui::INK : Ui::CREAM;
  button.add_theme_style_override("normal", ui.metal_box(face, edge));
  button.add_theme_style_override("hover", ui.metal_box(Ui::lightened(face, 0.16f), Ui::AMBER));
  button.add_theme_color_override("font_color", ink);
  button.add_theme_color_override("font_hover_color", ink);
  button.set_meta("activated", engine::Value(activated));
}

void PlainHudArt::set_selector_from_screen(double x) {
  const double from = STRENGTH_RECT.position.x;
  // Maps the bar's left end to 0, its middle to 50 and its right end to 100; an x beyond either
  // end clamps. The result is never negative, so the selector shows from then on.
  selector_ = std::clamp((x - from) / static_cast<double>(STRENGTH_RECT.size.x) * 100.0, 0.0, 100.0);
}

int64_t PlainHudArt::hud_angle(const Match&, double angle, int64_t) const {
  // Rounds halves away from zero, so 44.5 becomes 45; the match and the last argument play no
  // part.
  return static_cast<int64_t>(std::lround(angle));
}

void PlainHudArt::draw_screen(engine::Canvas& layer, const Match& match, const HudState& state) {
  draw_bands(layer);
  // Without a bold font the HUD stops at the bands, gauges included, rather than showing dials
  // without their numbers.
  if (font(16, true) == nullptr) return;
  draw_wind(layer, match);
  draw_timer(layer, match);
  draw_queue(layer, match, state);
  draw_gold(layer, state);
  draw_power(layer, state);
  draw_angle(layer, state);
  draw_movement(layer, state);
}

void PlainHudArt::centred(engine::Canvas& layer, Rect2 box, std::string_view text, int size, Color color, bool strong) {
  const engine::Font* f = font(size, strong);
  if (f == nullptr) return;
  const float width = static_cast<float>(f->width(text));
  // Centres the span from ascent to descent, not the baseline itself. In a box at y 8 and 48 high,
  // an ascent of 20 and a descent of 6 give 8 + (48 + 14) / 2 = 39, so the text runs from 19 to 45
  // around the middle at 32.
  const float baseline = box.position.y + (box.size.y + static_cast<float>(f->ascent() - f->descent())) / 2.0f;
  layer.draw_string(*f, {std::round(box.position.x + (box.size.x - width) / 2.0f), std::round(baseline)}, text, color);
}

void PlainHudArt::draw_bands(engine::Canvas& layer) {
  const Rect2 header = battle_hud_layout::HEADER;
  const Rect2 footer = battle_hud_layout::FOOTER;
  layer.draw_rect(header, BAND);
  layer.draw_rect({header.position.x, header.end().y - BAND_EDGE, header.size.x, BAND_EDGE}, Ui::STEEL);
  layer.draw_rect(footer, BAND);
  layer.draw_rect({footer.position.x, footer.position.y, footer.size.x, BAND_EDGE}, Ui::STEEL);
}

void PlainHudArt::draw_wind(engine::Canvas& layer, const Match& match) {
  // The larger disc goes first; the well drawn over it leaves a 2 px steel ring.
  layer.draw_circle(WIND_CENTRE, WIND_RADIUS + 2.0f, Ui::STEEL);
  layer.draw_circle(WIND_CENTRE, WIND_RADIUS, WELL);
  const float force = match.wind.length();
  // Still air has no direction, and dividing by its zero length would give no usable one.
  if (force > 0.0f) {
    const Vec2 dir = match.wind / force;
    const Vec2 side{-dir.y, dir.x};
    // Half the arrow's length: a force of 5 gives 6 + 6 = 12 px, and from about 11.7 on it stays
    // at 20, inside the dial.
    const float reach = std::min(WIND_RADIUS - 4.0f, 6.0f + force * WIND_ARROW_PER_FORCE);
    const Vec2 tip = WIND_CENTRE + dir * reach;
    const Vec2 tail = WIND_CENTRE - dir * reach;
    // The shaft ends 6 px short of the tip, under the 9 px head, so its square end does not blunt
    // the point.
    layer.draw_line(tail, tip - dir * 6.0f, Ui::TEAL, 3.0f, true);
    const std::array<Vec2, 3> head{tip, tip - dir * 9.0f + side * 6.0f, tip - dir * 9.0f - side * 6.0f};
    layer.draw_polygon(head, Ui::TEAL);
  }
  // The number is rounded, so a force of 0.4 still has an arrow beside a 0.
  centred(layer, {WIND_CENTRE.x + WIND_RADIUS + 6.0f, 14.0f, 40.0f, 36.0f},
          std::to_string(static_cast<int64_t>(std::lround(force))), 20, Ui::CREAM);
}

void PlainHudArt::draw_timer(engine::Canvas& layer, const Match& match) {
  const double left = std::max(0.0, match.turn_time);
  const bool aiming = match.phase == Match::PHASE_AIM;
  layer.draw_box(TIMER_BOX, {WELL, aiming && left <= LOW_TIME ? DANGER : Ui::STEEL, 2.0f, 8.0f});
  // Rounding up shows 5 at 4.2 s left and keeps 0 for when the time is up. Outside the aiming
  // phase a dash takes its place.
  const std::string shown = aiming ? std::to_string(static_cast<int64_t>(std::ceil(left))) : "—";
  centred(layer, TIMER_BOX, shown, 28, aiming && left <= LOW_TIME ? DANGER : Ui::AMBER);
}

void PlainHudArt::draw_queue(engine::Canvas& layer, const Match& match, const HudState& state) {
  float x = QUEUE_X;
  for (size_t i = 0; i < state.queue.size() && i < 4; ++i) {
    const TurnOrderEntry& entry = state.queue[i];
    const Rect2 chip{x, 10.0f, QUEUE_CHIP.x, QUEUE_CHIP.y};
    const bool first = i == 0;
    // The amber frame follows the place in the queue and the bright name follows the active actor,
    // so the two can fall on different chips.
    const bool acting = entry.actor == match.active;
    layer.draw_box(chip, {first ? Color::hex(0x1d4262) : CHIP, first ? Ui::AMBER : with_alpha(Ui::STEEL, 0.6f),
                          first ? 2.0f : 1.0f, 8.0f});
    const Color mark = entry.actor == Match::PLAYER ? Ui::TEAL : DANGER;
    layer.draw_circle({chip.position.x + 16.0f, chip.position.y + chip.size.y / 2.0f}, 6.0f, mark);
    const std::string name = entry.actor == Match::PLAYER ? state.player_name : std::string("CPU");
    if (const engine::Font* f = font(15, true)) {
      layer.draw_string(*f, {chip.position.x + 30.0f, chip.position.y + 20.0f}, name.substr(0, 14),
                        acting ? Ui::CREAM : Ui::MUTED);
    }
    if (const engine::Font* f = font(13, false)) {
      layer.draw_string(*f, {chip.position.x + 30.0f, chip.position.y + 37.0f},
                        plus(std::lround(entry.delay)), Ui::MUTED);
    }
    x += QUEUE_CHIP.x + 8.0f;
  }
}

void PlainHudArt::draw_gold(engine::Canvas& layer, const HudState& state) {
  layer.draw_box(GOLD_BOX, {WELL, with_alpha(Ui::AMBER, 0.7f), 1.0f, 8.0f});
  const Vec2 coin{GOLD_BOX.position.x + 22.0f, GOLD_BOX.position.y + GOLD_BOX.size.y / 2.0f};
  layer.draw_circle(coin, 11.0f, Color::hex(0xb8862e));
  layer.draw_circle(coin, 8.0f, Ui::AMBER);
  // The text area starts 36 px in, clear of the coin, and ends 8 px before the box does.
  centred(layer, {GOLD_BOX.position.x + 36.0f, GOLD_BOX.position.y, GOLD_BOX.size.x - 44.0f, GOLD_BOX.size.y},
          std::to_string(state.gold), 22, Ui::AMBER);
}

void PlainHudArt::draw_power(engine::Canvas& layer, const HudState& state) {
  const Rect2 bar = STRENGTH_RECT;
  layer.draw_box(bar.grow(2.0f), {WELL, Ui::STEEL, 1.0f, 6.0f});
  const float fill = bar.size.x * static_cast<float>(std::clamp(state.power, 0.0, 100.0) / 100.0);
  if (fill > 0.0f) {
    // A power of 75 fills three quarters of the bar in amber; below 50 it is orange, and from 100
    // on it takes the danger colour.
    const Color colour = state.power >= 100.0 ? DANGER : state.power >= 50.0 ? Ui::AMBER : POWER_LOW;
    layer.draw_box({bar.position, {fill, bar.size.y}}, {colour, engine::TRANSPARENT, 0.0f, 4.0f});
  }
  // Nine ticks at 10 to 90 %, drawn after the fill so that it does not cover them.
  for (int tenth = 1; tenth < 10; ++tenth) {
    const float x = bar.position.x + bar.size.x * static_cast<float>(tenth) / 10.0f;
    layer.draw_line({x, bar.end().y - 5.0f}, {x, bar.end().y}, with_alpha(Ui::STEEL, 0.7f), 1.0f);
  }
  if (previous_power >= 0.0) {
    const float x = bar.position.x + bar.size.x * static_cast<float>(std::clamp(previous_power, 0.0, 100.0) / 100.0);
    // A 3 px bar centred on the previous power, reaching 5 px past the gauge above and below so it
    // shows against any fill.
    layer.draw_rect({x - 1.5f, bar.position.y - 5.0f, 3.0f, bar.size.y + 10.0f}, Ui::CREAM);
  }
  if (selector_ >= 0.0) {
    const float x = bar.position.x + bar.size.x * static_cast<float>(selector_ / 100.0);
    // A triangle pointing down, its tip 1 px above the bar, so it never hides the fill.
    const std::array<Vec2, 3> mark{Vec2{x, bar.position.y - 1.0f}, Vec2{x - 6.0f, bar.position.y - 9.0f},
                                   Vec2{x + 6.0f, bar.position.y - 9.0f}};
    layer.draw_polygon(mark, Ui::TEAL);
  }
}

void PlainHudArt::draw_angle(engine::Canvas& layer, const HudState& state) {
  layer.draw_box(ANGLE_BOX, {WELL, Ui::STEEL, 1.0f, 8.0f});
  centred(layer, ANGLE_BOX, std::to_string(state.angle) + "°", 26, Ui::CREAM);
  // The previous angle appears beside the box only when it differs from the current one.
  if (previous_angle >= 0 && previous_angle != state.angle) {
    if (const engine::Font* f = font(12, false)) {
      const std::string last = std::to_string(previous_angle) + "°";
      layer.draw_string(*f, {ANGLE_BOX.end().x + 8.0f, ANGLE_BOX.position.y + 30.0f}, last, Ui::MUTED);
    }
  }
}

void PlainHudArt::draw_movement(engine::Canvas& layer, const HudState& state) {
  const Rect2 bar = MOVEMENT_RECT;
  layer.draw_box(bar.grow(1.0f), {WELL, with_alpha(Ui::STEEL, 0.6f), 1.0f, 3.0f});
  // Movement is a fraction from 0 to 1, unlike power's 0 to 100: 0.25 fills a quarter of the bar.
  const float fill = bar.size.x * static_cast<float>(std::clamp(state.movement, 0.0, 1.0));
  if (fill > 0.0f) {
    // Either the state's flag or the object's own is enough to turn the bar cream.
    const Color colour = state.moving || moving_ ? Ui::CREAM : Ui::TEAL;
    layer.draw_box({bar.position, {fill, bar.size.y}}, {colour, engine::TRANSPARENT, 0.0f, 3.0f});
  }
}
