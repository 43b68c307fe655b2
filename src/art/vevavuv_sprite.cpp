/*
 * Sets up a mobile from fixed constants and draws its shells and explosions. Each draw method
 * first offers the job to the high-resolution art and falls back to a strip from the folder when
 * that art is absent or declines. Both constructors end in build, which has to run before any
 * drawing because it fills the strips that the fallback indexes.
 */
#include "art/vevavuv_sprite.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/effect_entry.hpp"
#include "engine/render/texture.hpp"
#include "rules/shell_state.hpp"

namespace {

// Keeps table lookups in range: -1 becomes 0 and 7 becomes 2.
size_t weapon_index(int64_t weapon) { return static_cast<size_t>(std::clamp<int64_t>(weapon, 0, 2)); }

}  // namespace

const MobileSprite::Sequences& VevavuvSprite::SEQUENCES() {
  static const Sequences table{
      {"idle", {0, 19, 20, true}},         {"idle_low", {45, 64, 18, true}},    {"moving", {20, 44, 17, true}},
      {"moving_low", {65, 104, 17, true}}, {"charging_0", {212, 233, 19, true}}, {"charging_1", {254, 273, 19, true}},
      {"charging_2", {254, 273, 14, true}}, {"recoil_0", {125, 146, 19, false}}, {"recoil_1", {125, 146, 19, false}},
      {"recoil_2", {274, 293, 20, false}}, {"hurt", {394, 418, 24, false}},     {"hurt_2", {419, 441, 24, false}},
      {"shock", {147, 166, 19, false}},    {"falling", {187, 201, 18, false}},  {"unable", {105, 124, 19, true}},
      {"using_item", {234, 253, 19, false}}, {"destroyed", {202, 211, 19, false}},
  };
  return table;
}

VevavuvSprite::VevavuvSprite() { build(); }

VevavuvSprite::VevavuvSprite(AvatarArt::Library& library) : MobileSprite(library) { build(); }

void VevavuvSprite::build() {
  configure(FOLDER, CELL, PIVOT, SEQUENCES(), HULL, CONTACT);
  load_shot_assets(FOLDER);
  load_hd_shots();
  // The push order is the weapon number, and has to match BULLET_CELLS and BULLET_FRAMES.
  for (const char* strip : {"Bullet1.png", "Bullet2.png", "Bullet3.png"}) bullets_.push_back(folder_sheet(FOLDER, strip));
}

// Unlike the draw methods, this gives a zero cell for an unknown weapon instead of clamping.
engine::Vec2 VevavuvSprite::effect_cell(int64_t weapon) const {
  return weapon < 0 || weapon > 2 ? engine::Vec2{} : EFFECT_CELLS[static_cast<size_t>(weapon)];
}

void VevavuvSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules&,
                                    engine::Vec2 offset) {
  // Comes before the launched test, so the high-resolution art is also offered shells not yet
  // launched. hd_rig_ is read unchecked and must be set whenever projectile_art_ is.
  if (projectile_art_ && projectile_art_->draw(view, hd_rig_->kind(), shell, shell.weapon, offset)) return;
  if (!shell.launched) return;
  const size_t w = weapon_index(shell.weapon);
  // Loops at 20 frames a second: at age 0.33 s weapon 0 has counted 6 frames and, with 5 in its
  // strip, shows frame 1.
  const auto frame = static_cast<int64_t>(std::floor(std::max(0.0, shell.age) * 20.0)) % BULLET_FRAMES[w];
  const engine::Vec2 cell = BULLET_CELLS[w];
  draw_cell(view, bullets_[w].get(), engine::Rect2(static_cast<float>(frame) * cell.x, 0.0f, cell.x, cell.y),
            shell.hit_pos + offset, shell.velocity.angle());
}

void VevavuvSprite::draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) {
  const int64_t weapon = std::clamp<int64_t>(effect.weapon, 0, 2);
  const int64_t capacity = effect_capacity(weapon);
  // The capacity divided by the frame rate gives the high-resolution explosion the strip's
  // duration in seconds.
  if (hd_effects_ && ProjectileArt::draw_effect(view, effect, *hd_effects_, weapon, effect_sizes_[static_cast<size_t>(weapon)],
                                                static_cast<double>(capacity) / EFFECT_FPS, offset, nullptr)) {
    return;
  }
  const auto frame = static_cast<int64_t>(std::floor(std::max(0.0, effect.age) * EFFECT_FPS));
  // An explosion plays once, so nothing is drawn after its last frame.
  if (frame >= capacity) return;
  if (const auto source = effect_source(weapon, frame)) {
    draw_cell(view, effects_[static_cast<size_t>(weapon)].get(), *source, effect.pos + offset, 0.0);
  }
}
