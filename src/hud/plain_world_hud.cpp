/*
 * Paints a plate of bars and a name over the actors and an aiming line for the player, keeping
 * nothing between calls. `draw` resets the transform, walks the match's actors by index and hands
 * the shown ones to `draw_plate`, then calls `draw_aim`, so the line lies over the plates. Index 0
 * gets the player's own name, the others one shared label.
 */
#include "hud/plain_world_hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud_state.hpp"
#include "app/ui.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "rules/match.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr Color HEALTH = Color::hex(0x59d47a);
constexpr Color HEALTH_LOW = Color::hex(0xf0644b);
constexpr Color SHIELD = Ui::TEAL;
constexpr Color TRACK{0.04f, 0.1f, 0.17f, 0.85f};
constexpr float SHIELD_HEIGHT = 3.0f;
constexpr int NAME_SIZE = 13;
constexpr int NAME_OUTLINE = 3;
constexpr float NAME_GAP = 6.0f;
constexpr float DEGREES = 3.14159265f / 180.0f;

float share(int64_t value, int64_t maximum) {
  // A maximum of zero or less gives an empty bar instead of a division by zero.
  if (maximum <= 0) return 0.0f;
  // Clamped so that a value above its maximum cannot run past the track: 120 of 100 gives 1.0.
  return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f);
}

void bar(engine::Canvas& view, Rect2 box, float fill, Color color) {
  view.draw_rect(box.grow(1.0f), TRACK);
  if (fill > 0.0f) view.draw_rect({box.position, {box.size.x * fill, box.size.y}}, color);
}

}  // namespace

void PlainWorldHud::draw(engine::Canvas& view, const Match& match, Vec2 offset, const HudState& state,
                         const Ui& kit) const {
  view.set_draw_transform({});
  for (size_t i = 0; i < match.actors.size(); ++i) {
    const ActorState& actor = match.actors[i];
    if (actor.hp <= 0 || actor.jewel_waiting) continue;
    draw_plate(view, match, i, actor.pos + offset, state, kit);
  }
  draw_aim(view, match, offset, state);
}

// The name over the health bar, the shield's thinner bar under it.
void PlainWorldHud::draw_plate(engine::Canvas& view, const Match& match, size_t index, Vec2 at, const HudState& state,
                               const Ui& kit) const {
  const ActorState& actor = match.actors[index];
  const float top = std::round(at.y - BAR_RISE);
  const float left = std::round(at.x - BAR_WIDTH / 2.0f);
  const float health = share(actor.hp, actor.max_hp);
  // The test is strict: 30 of 100 keeps the normal colour, 29 turns to the low one.
  bar(view, {left, top, BAR_WIDTH, BAR_HEIGHT}, health, health < 0.3f ? HEALTH_LOW : HEALTH);
  if (actor.max_shield > 0) {
    // The gap of 2 is filled by the two tracks, which each reach 1 beyond their box.
    bar(view, {left, top + BAR_HEIGHT + 2.0f, BAR_WIDTH, SHIELD_HEIGHT}, share(actor.shield, actor.max_shield), SHIELD);
  }
  const engine::Font* bold = kit.bold();
  // Without a bold font the bars are already drawn; just the name is left out.
  if (bold == nullptr) return;
  const engine::Font& font = bold->sized(NAME_SIZE);
  const std::string name = index == 0 ? state.player_name : std::string("CPU");
  const Vec2 text_at{std::round(at.x - static_cast<float>(font.width(name)) / 2.0f), top - NAME_GAP};
  view.draw_string_outline(font, text_at, name, NAME_OUTLINE, Ui::INK);
  view.draw_string(font, text_at, name, index == 0 ? Ui::CREAM : Ui::lightened(HEALTH_LOW, 0.35f));
}

void PlainWorldHud::draw_aim(engine::Canvas& view, const Match& match, Vec2 offset, const HudState& state) const {
  if (match.phase != Match::PHASE_AIM || match.active != Match::PLAYER || match.actors.empty()) return;
  const ActorState& player = match.actors[Match::PLAYER];
  if (player.hp <= 0 || player.jewel_waiting) return;
  const float facing = player.facing < 0 ? -1.0f : 1.0f;
  const float radians = static_cast<float>(state.aim) * DEGREES;
  // Canvas y grows downward, hence the negated sine: 30 degrees facing left gives about (-0.87,
  // -0.5), up and to the left.
  const Vec2 direction{std::cos(radians) * facing, -std::sin(radians)};
  const Vec2 from = player.pos + offset + direction * AIM_START;
  const Vec2 to = from + direction * AIM_LENGTH;
  // The wider dark line goes first and leaves a border of 1 on each side of the amber one.
  view.draw_line(from, to, Ui::INK, 4.0f, true);
  view.draw_line(from, to, Ui::AMBER, 2.0f, true);
  view.draw_circle(to, 3.5f, Ui::INK);
  view.draw_circle(to, 2.5f, Ui::AMBER);
}
