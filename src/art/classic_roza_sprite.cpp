/*
 * Draws a launched shell: weapon 2 goes through the base class's `draw_projectile`, weapons 0 and
 * 1 through the laser art, and other indices draw nothing.
 */
#include "art/classic_roza_sprite.hpp"

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "rules/shell_state.hpp"

void ClassicRozaSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                                        engine::Vec2 offset) {
  if (!shell.launched || shell.weapon < 0 || shell.weapon >= SHOTS) return;
  if (shell.weapon == 2) {
    ClassicSprite::draw_projectile(view, shell, weapon, offset);
    return;
  }
  laser_art_.draw(view, shell, shell.weapon, offset);
}
