/*
 * Draws the classic sprite with an additive light over the hull, and launched shells with a light
 * sheet of their own. The hull pass remembers the identity of the view it was begun for, and
 * drawing the sprite adds the light only when the identities match. Shells go through a second,
 * separate glow, so clearing one pass leaves the other as it was. Where a light sheet is absent,
 * the picture beneath is still drawn without it.
 */
#include "art/zuva_sprite.hpp"

#include <algorithm>
#include <string>

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

namespace {

// A view without a node yields 0, which also stands for "no hull pass", so it never gets the hull
// light.
uint64_t zuva_identity_of(const engine::Canvas& view) { return view.node() != nullptr ? view.node()->instance_id() : 0; }

}  // namespace

bool ZuvaSprite::offers(SpriteOperation operation) const {
  return operation == SpriteOperation::begin_hull_glow || operation == SpriteOperation::clear_hull_glow ||
         ClassicSprite::offers(operation);
}

void ZuvaSprite::setup(std::string_view kind) {
  ClassicSprite::setup(kind);
  // Assigned in both cases, so setting up a kind without a hull light drops the picture of the one
  // before.
  hull_light_ = meta_.hull_light ? load_sheet(asset_folder_, HULL_LIGHT) : nullptr;
}

std::vector<std::filesystem::path> ZuvaSprite::pictures(std::string_view kind) {
  std::vector<std::filesystem::path> out = ClassicSprite::pictures(kind);
  const std::string folder = asset_folder_of(kind);
  std::string problem;
  const auto meta = table_of(folder, problem);
  if (meta && meta->hull_light) {
    if (auto path = folder_file(folder, HULL_LIGHT)) out.push_back(std::move(*path));
  }
  return out;
}

void ZuvaSprite::begin_hull_glow(engine::Canvas& view) {
  hull_glow_.begin(view);
  hull_view_ = zuva_identity_of(view);
}

void ZuvaSprite::clear_hull_glow() {
  hull_glow_.clear();
  hull_view_ = 0;
}

std::optional<int64_t> ZuvaSprite::light_frame(int64_t hull_frame) const {
  const std::optional<SheetEntry>& info = meta_.hull_light;
  // Frames below 1 would put the clamp's upper bound under its lower one, and the column count is
  // a divisor in draw_hull_light. With 8 frames, hull frame 11 gives 7 and -2 gives 0.
  if (!info || info->frames <= 0 || info->columns <= 0) return std::nullopt;
  return std::clamp<int64_t>(hull_frame, 0, info->frames - 1);
}

void ZuvaSprite::draw(engine::Canvas& view, const SpritePose& request) {
  ClassicSprite::draw(view, request);
  if (hull_view_ != 0 && hull_view_ == zuva_identity_of(view) && hull_light_) draw_hull_light(view, request);
}

void ZuvaSprite::draw_hull_light(engine::Canvas& view, const SpritePose& request) {
  const std::optional<int64_t> frame = light_frame(request.frame.value_or(0));
  if (!frame || hull_width() <= 0.0) return;
  const SheetEntry& info = *meta_.hull_light;
  const auto amount = static_cast<float>(request.width / hull_width());
  // A width of 100 keeps the fixed 24; a width of 200 gives 46.
  const auto ground = static_cast<float>(request.width < 150.0 ? 24.0 : 0.23 * request.width);
  // Puts the contact row at `ground`: with contact 80, pivot 50, scale 0.5 and ground 24, the
  // hotspot's y is 24 - 15 = 9.
  const Vec2 hotspot(0.0f, ground - (static_cast<float>(contact_y()) - pivot().y) * amount);
  // Cells run row by row: frame 7 of a 4-column sheet is column 3, row 1.
  const Rect2 source(static_cast<float>(*frame % info.columns) * info.cell.x,
                     static_cast<float>(*frame / info.columns) * info.cell.y, info.cell.x, info.cell.y);
  const Rect2 target(hotspot - info.origin * amount, info.cell * amount);
  const Transform2D transform = Transform2D::trs(request.position, static_cast<float>(request.rotation),
                                                 {static_cast<float>(-request.facing), 1.0f});
  hull_glow_.draw(view, *hull_light_, target, source, transform, request.color);
}

void ZuvaSprite::begin_projectiles(engine::Canvas& view) { glow_.begin(view); }

void ZuvaSprite::clear_projectiles() { glow_.clear(); }

void ZuvaSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules&, Vec2 offset) {
  const int64_t weapon = shell.weapon;
  if (!shell.launched || weapon < 0 || weapon >= SHOTS) return;
  const std::string body = "Bullet" + std::to_string(weapon + 1) + ".png";
  const SheetEntry* entry = sheet(body);
  if (entry == nullptr) return;
  const bool has_fixed = shell.fp_velocity.x != 0 || shell.fp_velocity.y != 0;
  const int64_t heading = has_fixed ? classic_ballistics::velocity_angle(shell.fp_velocity) : 0;
  // The flip is vertical because the rotation already points the shell along its path. Heading 180
  // flips; exactly 90 or 270 does not, nor does a shell at zero velocity.
  const bool mirror = weapon == 2 && has_fixed && heading > 90 && heading < 270;
  const Transform2D transform = Transform2D::trs(shell.hit_pos + offset, static_cast<float>(projectile_angle(shell)),
                                                 {1.0f, mirror ? -1.0f : 1.0f});
  if (const engine::Texture* texture = cached(body, asset_folder_)) {
    const auto [source, target] = cell_frame(body, projectile_frame(*entry, shell));
    view.set_draw_transform(transform);
    view.draw_texture_region(*texture, target, source, engine::WHITE);
  }
  const std::string light = light_sheet_name(body);
  const SheetEntry* light_entry = sheet(light);
  const engine::Texture* light_texture = light_entry != nullptr ? cached(light, asset_folder_) : nullptr;
  if (light_texture != nullptr) {
    const auto [source, target] = cell_frame(light, projectile_frame(*light_entry, shell));
    glow_.draw(view, *light_texture, target, source, transform);
  }
  // Resets the view's transform, or whatever is drawn next would inherit the shell's place and
  // rotation.
  view.set_draw_transform({});
}
