/*
 * Describes a shell as layers that share one transform, then draws them. projectile_layers names
 * the sheets, frames and cells without loading a texture; draw_projectile fills the textures in
 * from the cache and passes the layers on with glow_. begin_projectiles starts glow_ for the view
 * and clear_projectiles empties it.
 */
#include "art/razaz_sprite.hpp"

#include <numbers>
#include <string>

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

using engine::Transform2D;
using engine::Vec2;

void RazazSprite::begin_projectiles(engine::Canvas& view) { glow_.begin(view); }

void RazazSprite::clear_projectiles() { glow_.clear(); }

int64_t RazazSprite::heading(const ShellState& shell) {
  if (!classic_ballistics::tables_loaded()) classic_ballistics::warmup();
  // A shell marked ready keeps its fixed-point velocity even when that is zero. The float one
  // serves the rest, and a zero float velocity counts as pointing along +x.
  const bool has_fixed = shell.fp_ready || shell.fp_velocity.x != 0 || shell.fp_velocity.y != 0;
  const Vec2 velocity = shell.velocity.x == 0.0f && shell.velocity.y == 0.0f ? Vec2(1, 0) : shell.velocity;
  return classic_ballistics::velocity_angle(has_fixed ? shell.fp_velocity : classic_ballistics::velocity_fp(velocity));
}

Transform2D RazazSprite::turned(Vec2 at, int64_t heading, bool flip) {
  // The heading counts counter-clockwise with y up while the screen's y runs down, hence the
  // minus: 90 becomes -pi/2, which points the picture up.
  const auto radians = static_cast<float>(-static_cast<double>(heading) * std::numbers::pi / 180.0);
  return Transform2D::trs(at, radians, {1.0f, flip ? -1.0f : 1.0f});
}

std::vector<SpriteLayer> RazazSprite::projectile_layers(const ShellState& shell, int64_t weapon, Vec2 offset) const {
  std::vector<SpriteLayer> layers;
  if (!shell.launched || weapon < 0 || weapon >= SHOTS) return layers;
  const int64_t h = heading(shell);
  // At heading 180 the turn alone would leave the picture upside down; the mirror applied before
  // it sets it upright again. Weapon 0 is left unmirrored at any heading.
  const bool flip = weapon > 0 && flying_left(h);
  const Vec2 at = shell.hit_pos + offset;
  const std::string body = "Bullet" + std::to_string(weapon + 1) + ".png";
  for (const std::string& name : {body, light_sheet_name(body)}) {
    const SheetEntry* entry = sheet(name);
    // A missing sheet drops its own layer, so a body without a light still shows.
    if (entry == nullptr) continue;
    SpriteLayer layer;
    layer.sheet = name;
    layer.frame = projectile_frame(*entry, shell);
    std::tie(layer.source, layer.target) = cell_frame(name, layer.frame);
    layer.additive = name.ends_with("Light.png");
    layer.flip_y = flip;
    layer.transform = turned(at, h, flip);
    layers.push_back(std::move(layer));
  }
  return layers;
}

void RazazSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules&, Vec2 offset) {
  std::vector<SpriteLayer> layers = projectile_layers(shell, shell.weapon, offset);
  for (SpriteLayer& layer : layers) layer.texture = cached(layer.sheet, asset_folder_);
  draw_sprite_layers(view, layers, glow_);
}
