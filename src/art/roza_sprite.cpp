/*
 * Sets up one MobileSprite from fixed tables and draws its shots and explosions. Both constructors
 * run build, which fills lasers_, orb_ and emp_ for the drawing methods. The two public draw
 * methods offer the work to the high-resolution art first and turn to the folder's strips when
 * that art is absent or answers false; they clamp the shot number to 0..2 before it indexes a
 * sheet. Frames, fades and turns are derived from ages and trail positions, so no animation state
 * is advanced between calls.
 */
#include "art/roza_sprite.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/effect_entry.hpp"
#include "engine/render/texture.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

constexpr engine::Color ROZA_RIBBON_RED = engine::Color::hex(0xd43e70);
constexpr engine::Color ROZA_RIBBON_BLUE = engine::Color::hex(0x99a5de);

// Cells run row by row: frame 13 is column 5 of row 1, so its cell starts at (80, 16).
Rect2 laser_cell(int64_t frame) {
  const Vec2 c = RozaSprite::LASER_CELL;
  return {static_cast<float>(frame % RozaSprite::LASER_COLUMNS) * c.x,
          static_cast<float>(frame / RozaSprite::LASER_COLUMNS) * c.y, c.x, c.y};
}

}  // namespace

const MobileSprite::Sequences& RozaSprite::SEQUENCES() {
  static const Sequences table{
      {"idle", {0, 19, 20, true}},         {"idle_low", {40, 59, 18, true}},    {"moving", {20, 39, 17, true}},
      {"moving_low", {60, 79, 17, true}},  {"charging_0", {204, 222, 19, true}}, {"charging_1", {303, 321, 19, true}},
      {"charging_2", {391, 409, 14, true}}, {"recoil_0", {100, 119, 19, false}}, {"recoil_1", {100, 119, 21, false}},
      {"recoil_2", {100, 119, 20, false}}, {"hurt", {341, 365, 24, false}},     {"hurt_2", {366, 390, 24, false}},
      {"shock", {120, 139, 19, false}},    {"falling", {160, 178, 18, false}},  {"unable", {80, 99, 19, true}},
      {"using_item", {243, 262, 19, false}}, {"destroyed", {179, 203, 19, false}},
  };
  return table;
}

RozaSprite::RozaSprite() { build(); }

RozaSprite::RozaSprite(AvatarArt::Library& library) : MobileSprite(library) { build(); }

void RozaSprite::build() {
  configure(FOLDER, CELL, PIVOT, SEQUENCES(), HULL, CONTACT);
  load_shot_assets(FOLDER);
  load_hd_shots();
  // The order matters, because draw_laser picks from lasers_ by shot number.
  for (const char* strip : {"S1T.png", "S2T.png"}) lasers_.push_back(folder_sheet(FOLDER, strip));
  orb_ = folder_sheet(FOLDER, "Bullet3.png");
  emp_ = std::make_unique<HdSheet>("hd/emp.png", 1, 1);
}

// A shot number outside 0..2 gets a zero size and never reaches the array.
Vec2 RozaSprite::effect_cell(int64_t weapon) const {
  return weapon < 0 || weapon > 2 ? Vec2{} : EFFECT_CELLS[static_cast<size_t>(weapon)];
}

int64_t RozaSprite::effect_frame(int64_t weapon, double age) const {
  // The lower limit of 0 keeps the clamp's bounds in order when the shot has no frames.
  const int64_t last = std::max<int64_t>(0, effect_capacity(weapon) - 1);
  return std::clamp(static_cast<int64_t>(std::floor(age * EFFECT_FPS)), int64_t{0}, last);
}

// The newest point (i = n - 1) gets 72 / 30 = 2, the tenth from the end gets 24, and the thirtieth
// and older ones get 72. The min keeps the unsigned difference from wrapping when i exceeds n.
int64_t RozaSprite::trail_frame(size_t i, size_t n) {
  // (n - i) / 30 x 72 in whole numbers, so a step that lands on a frame is not lost to rounding.
  const auto step = static_cast<int64_t>(n - std::min(i, n)) * LASER_LAST / 30;
  return std::clamp(step, int64_t{0}, LASER_LAST);
}

void RozaSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules&, Vec2 offset) {
  if (projectile_art_ && projectile_art_->draw(view, hd_rig_->kind(), shell, shell.weapon, offset)) return;
  if (!shell.launched) return;
  const auto weapon = static_cast<size_t>(std::clamp<int64_t>(shell.weapon, 0, 2));
  if (weapon < 2) {
    draw_laser(view, shell, weapon, offset);
    return;
  }
  // Negative ages count as 0, which keeps the remainder a valid frame; 1 s gives 20 % 15 = 5.
  const auto frame = static_cast<int64_t>(std::floor(std::max(0.0, shell.age) * 20.0)) % ORB_FRAMES;
  draw_cell(view, orb_.get(), Rect2(static_cast<float>(frame) * ORB_CELL.x, 0.0f, ORB_CELL.x, ORB_CELL.y),
            shell.hit_pos + offset, shell.velocity.angle() + std::numbers::pi);
}

// The laser's fading trail, oldest point first, then its head in the full tint.
void RozaSprite::draw_laser(engine::Canvas& view, const ShellState& shell, size_t weapon, Vec2 offset) const {
  engine::Color tint = engine::WHITE;
  if (weapon == 1) tint = shell.phase < 1.0 ? ROZA_RIBBON_RED : ROZA_RIBBON_BLUE;
  const engine::Texture* strip = lasers_[weapon].get();
  const double angle = shell.velocity.angle();
  const size_t n = shell.trail.size();
  for (size_t i = 0; i < n; ++i) {
    // With ten points alpha runs from 0.08 to 0.8; an empty trail skips the loop and with it the
    // division by n.
    const auto a = static_cast<float>(0.8 * static_cast<double>(i + 1) / static_cast<double>(n));
    draw_cell(view, strip, laser_cell(trail_frame(i, n)), shell.trail[i] + offset, angle, tint.with_alpha(a));
  }
  const auto head = static_cast<int64_t>(std::floor(std::max(0.0, shell.age) * EFFECT_FPS)) % LASER_COLUMNS;
  draw_cell(view, strip, laser_cell(head), shell.hit_pos + offset, angle, tint);
}

void RozaSprite::draw_effect(engine::Canvas& view, const EffectEntry& effect, Vec2 offset) {
  const int64_t weapon = std::clamp<int64_t>(effect.weapon, 0, 2);
  const double duration = static_cast<double>(effect_capacity(weapon)) / EFFECT_FPS;
  // This also covers a shot with no frames: its duration is 0, and the fade below would divide by
  // it.
  if (effect.age >= duration) return;
  if (hd_effects_ && ProjectileArt::draw_effect(view, effect, *hd_effects_, weapon + EFFECT_ROW,
                                                effect_sizes_[static_cast<size_t>(weapon)], duration, offset,
                                                weapon == 2 ? emp_.get() : nullptr)) {
    return;
  }
  const auto source = effect_source(weapon, effect_frame(weapon, effect.age));
  if (!source) return;
  const auto fade = static_cast<float>(1.0 - effect.age / duration);
  // The special explosion turns by half a circle per second; the others stay upright.
  const double turn = weapon == 2 ? effect.age * std::numbers::pi : 0.0;
  draw_cell(view, effects_[static_cast<size_t>(weapon)].get(), *source, effect.pos + offset, turn,
            engine::WHITE.with_alpha(fade));
}
