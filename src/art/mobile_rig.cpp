/*
 * Draws a vehicle from separate pieces, namely body, gun, wheels and pilot, moved by formulas
 * instead of by frames. sample starts from the layout's rest values and lets pose_motion change
 * what the pose moves; draw takes that state, or one supplied with the avatar, and chains
 * transforms from world to support to body to gun. Pieces are painted from back to front. An
 * avatar takes the place of the pilot picture only after register_avatar has set its mount and
 * when it really draws.
 */
#include "art/mobile_rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "art/mobile_looks.hpp"
#include "engine/core/files.hpp"
#include "engine/render/canvas.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/mobiles.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

constexpr double MUZZLE_FLASH = 0.16;  // s of one flash
constexpr engine::Color FLASH{1.0f, 0.86f, 0.45f, 1.0f};

Vec2 rig_vec(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
Transform2D move(Vec2 by) { return Transform2D::translation(by); }
Transform2D turn(double radians) { return Transform2D::rotation(static_cast<float>(radians)); }

// Eases from 0 to 1 with no slope at either end; halfway gives 0.5. The two bounds must differ, as
// their distance is the divisor.
double rig_smoothstep(double from, double to, double x) {
  const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// An id that is not registered gets a default definition instead of being looked up.
MobileDefinition rig_definition_of(int64_t id) { return mobiles::has_id(id) ? mobiles::definition(id) : MobileDefinition{}; }

// The pose key the motions know: "using_item" is "using", weapon suffixes are dropped.
std::string motion_name(std::string_view pose) {
  if (pose == "using_item") return "using";
  // Without an underscore, find gives npos and substr keeps the whole name. "hurt_2" is not cut,
  // because pose_motion shakes it harder than "hurt".
  if (pose.starts_with("charging") || pose.starts_with("recoil")) return std::string(pose.substr(0, pose.find('_')));
  return std::string(pose);
}

void recoil_motion(RigState& s, int64_t vehicle, int64_t weapon, double t) {
  const double length = classic_shot_timing::pose_duration(vehicle, weapon);
  // A recoil without a positive length counts as finished, which leaves body and barrel
  // practically at rest.
  const double p = std::clamp(length > 0.0 ? t / length : 1.0, 0.0, 1.0);
  // The decay pulls the peak forward: it comes at about p = 0.26 with a kick of 0.33, so the body
  // moves some 2 px, or 3 px for weapon 2, and then settles back.
  const double kick = std::sin(p * std::numbers::pi) * std::exp(-3.0 * p);
  s.body_offset = rig_vec(kick * (weapon == 2 ? 9.0 : 6.0), 0.0);
  s.barrel_angle = -kick * (weapon == 2 ? 0.65 : 0.45);
  // Without spawn times in the timing table, a single shot at the start is assumed.
  std::vector<double> spawns{0.0};
  if (const ShotTimingRow* row = classic_shot_timing::shot(vehicle, weapon); row && !row->spawn_seconds.empty()) {
    spawns = row->spawn_seconds;
  }
  for (const double at : spawns) {
    // Each flash is half a sine wave, full 0.08 s after its spawn and dark before and after.
    // Taking the maximum lets overlapping flashes show the brighter one instead of adding up
    // beyond 1.
    s.flash = std::max(s.flash, std::sin(std::clamp((t - at) / MUZZLE_FLASH, 0.0, 1.0) * std::numbers::pi));
  }
}

// A pose that matches no branch leaves the rest state untouched.
void pose_motion(RigState& s, const std::string& pose, int64_t vehicle, int64_t weapon, double t) {
  if (pose == "moving") {
    s.body_offset = rig_vec(0.0, std::sin(t * (2.0 * std::numbers::pi) * 4.0) * 0.65);
    s.wheel_angle = t * 9.0;
  } else if (pose == "charging") {
    s.barrel_angle = std::sin(t * (2.0 * std::numbers::pi) * 2.0) * 0.025;
    // The first factor fades the glow in and the second makes it pulse between 0.5 and 0.8. At
    // 0.25 s this is 0.865 * 0.65, about 0.56.
    s.glow = (1.0 - std::exp(-8.0 * t)) * (0.65 + std::sin(t * (2.0 * std::numbers::pi) * 2.0) * 0.15);
  } else if (pose == "recoil") {
    recoil_motion(s, vehicle, weapon, t);
  } else if (pose == "using") {
    s.body_offset = rig_vec(0.0, -3.0 * std::sin(std::clamp(t / MobileLooks::USING_ITEM_TIME, 0.0, 1.0) * std::numbers::pi));
  } else if (pose == "hurt" || pose == "hurt_2") {
    const double hurt = rig_definition_of(vehicle).hurt;
    // The envelope is zero at both ends, so the shaking grows out of rest and dies away again
    // within the hurt time.
    const double e = std::sin(std::clamp(hurt > 0.0 ? t / hurt : 1.0, 0.0, 1.0) * std::numbers::pi);
    const bool second = pose == "hurt_2";
    s.body_offset = rig_vec(std::sin(40.0 * t) * e * (second ? 2.2 : 1.7), 0.0);
    s.body_angle = std::sin(20.0 * t) * e * (second ? 0.07 : 0.04);
  } else if (pose == "shock") {
    // No envelope here: the shaking goes on at full strength for as long as the pose is held.
    s.body_offset = rig_vec(std::sin(60.0 * t) * 1.4, 0.0);
    s.body_angle = std::sin(48.0 * t) * 0.05;
  } else if (pose == "falling") {
    // The drop and tilt stop growing after one second and are then held.
    s.body_offset = rig_vec(0.0, std::clamp(t, 0.0, 1.0) * 6.0);
    s.body_angle = std::clamp(t, 0.0, 1.0) * 0.2;
  } else if (pose == "unable") {
    s.body_offset = rig_vec(std::sin(t * (2.0 * std::numbers::pi) * 6.0) * 0.8, 0.0);
  } else if (pose == "destroyed") {
    const double death = rig_definition_of(vehicle).death;
    const double p = std::clamp(death > 0.0 ? t / death : 1.0, 0.0, 1.0);
    s.body_offset = rig_vec(0.0, 14.0 * p * p);
    s.body_angle = 0.65 * p;
    // The vehicle stays opaque for the first 15 percent of the death time and is fully faded at
    // its end.
    s.alpha = 1.0 - rig_smoothstep(0.15, 1.0, p);
  }
}

bool rig_has_area(const Rect2& r) { return r.size.x > 0.0f && r.size.y > 0.0f; }

}  // namespace

std::vector<std::filesystem::path> MobileRig::pictures() {
  return {engine::files::package_path(PARTS), engine::files::package_path(PILOT)};
}

MobileRig::MobileRig(std::string kind) : MobileRig(std::move(kind), AvatarArt::program_library()) {}

// The layout is looked up through kind_, not through the moved-from parameter, so kind_ must be
// declared before layout_ in the class.
MobileRig::MobileRig(std::string kind, AvatarArt::Library& library)
    : kind_(std::move(kind)),
      layout_(MobileLooks::rig_layout(kind_)),
      sheet_(PARTS, PART_COLUMNS, PART_ROWS),
      pilot_(PILOT, 1, 1),
      avatars_(library) {}

void MobileRig::register_avatar(Vec2 native_origin, double contact_offset, double native_hull) {
  // Scales native pixels so that the native hull becomes HULL wide; without a positive hull the
  // size is kept.
  const auto k = static_cast<float>(native_hull > 0.0 ? HULL / native_hull : 1.0);
  // Taking off the contact offset puts the ground contact at y 0. With a factor of 2, an origin of
  // (5, 8) and a contact of 20 give a shift of (10, -24).
  avatar_mount_ = Transform2D::trs((native_origin - rig_vec(0.0, contact_offset)) * k, 0.0f, {k, k});
  avatar_registered_ = true;
}

Transform2D MobileRig::avatar_transform(const RigState& state) const {
  // Read from right to left: the avatar sways about its own origin, is mounted, then follows the
  // body's turn and shift.
  return move(state.body_offset) * turn(state.body_angle) * avatar_mount_ * turn(state.pilot_angle);
}

bool MobileRig::available() const {
  if (layout_.empty() || !sheet_.available() || !pilot_.available()) return false;
  if (!sheet_.catalog_valid() || !pilot_.catalog_valid()) return false;
  // Every part the layout counts must have a picture with area; one empty region makes the whole
  // rig unusable.
  for (int64_t column = 0; column < layout_.parts; ++column) {
    if (!rig_has_area(sheet_.region(layout_.row, column))) return false;
  }
  return rig_has_area(pilot_.region(0, 0));
}

RigState MobileRig::sample(std::string_view pose, double age, int64_t weapon, double idle_age) const {
  const double t = std::max(0.0, age);
  const RigLayout& layout = active_layout();
  RigState s;
  s.body_size = layout.body_size;
  s.body_rect = Rect2(rig_vec(-30.0, layout.body_top), layout.body_size);
  s.gun_pivot = layout.gun_pivot;
  s.gun_rect = layout.gun_rect;
  s.wheel_radius = WHEEL_RADIUS;
  pose_motion(s, motion_name(pose), MobileLooks::id_of(kind_), weapon, t);

  // A wider native hull makes a smaller pilot: a hull of 46 gives 44 / 46 of HULL, about 0.957.
  const double h = 44.0 * HULL / (layout.hull > 0.0 ? layout.hull : HULL);
  const Rect2 region = pilot_.region(0, 0);
  // The width follows the picture's proportions; the lower bound of 1 avoids a division by zero
  // for an empty region.
  s.pilot_size = rig_vec(h * region.size.x / std::max(region.size.y, 1.0f), h);
  // The anchor sits at 78 percent of the width and 88 percent of the height: a 40 x 50 pilot
  // starts at (-31.2, -44).
  s.pilot_rect = Rect2(rig_vec(-s.pilot_size.x * 0.78, -s.pilot_size.y * 0.88), s.pilot_size);
  // A negative idle age means that none was given. A separate clock keeps the sway running when a
  // new pose restarts its age.
  const double sway = idle_age >= 0.0 ? idle_age : t;
  s.pilot_angle = std::sin(sway * (2.0 * std::numbers::pi) * 1.5) * 0.014;
  // The body offset is included here, so draw takes it off again before it applies the body
  // transform.
  s.pilot_anchor = layout.seat + s.body_offset;
  return s;
}

void MobileRig::piece(engine::Canvas& view, const HdSheet& atlas, int64_t row, int64_t column,
                      const Transform2D& transform, const Rect2& target, engine::Color color) const {
  const Rect2 region = atlas.region(row, column);
  if (atlas.paint() == nullptr || !rig_has_area(region)) return;
  // The smaller ratio keeps the proportions and fits the picture inside the target: 120 x 60 in a
  // 60 x 36 box is drawn 60 x 30, with 3 px free above and below.
  const float factor = std::min(target.size.x / region.size.x, target.size.y / region.size.y);
  const Vec2 size = region.size * factor;
  const Vec2 centre = target.position + target.size * 0.5f;
  view.set_draw_transform(transform);
  view.draw_texture_region(*atlas.paint(), Rect2(centre - size * 0.5f, size), region, color);
}

void MobileRig::draw_muzzle(engine::Canvas& view, const Transform2D& gun, const RigState& state, double age,
                            int64_t weapon, engine::Color tint) const {
  const Vec2 tip = layout_.tip;
  // Glow and flash are drawn in the gun's space, so they follow the barrel as it turns.
  view.set_draw_transform(gun);
  if (state.glow > 0.001) {
    const double radius = 7.0 + 3.0 * state.glow;
    std::vector<Vec2> arc;
    for (int i = 0; i < 24; ++i) {
      // The 24 points cover 0.8 of a circle, which leaves an open arc that turns by 3 radians a
      // second.
      const double a = 3.0 * age + 0.8 * (2.0 * std::numbers::pi) * i / 23.0;
      arc.push_back(tip + rig_vec(std::cos(a) * radius, std::sin(a) * radius));
    }
    engine::Color c = engine::Color::hex(weapon == 2 ? 0x66cfff : 0xffbd51);
    c.a = static_cast<float>(tint.a * state.glow * 0.65);
    view.draw_polyline(arc, c, 1.2f, false, true);
  }
  if (state.flash > 0.001) {
    engine::Color c = FLASH;
    c.a = static_cast<float>(tint.a * state.flash);
    view.draw_circle(tip, static_cast<float>(7.0 * state.flash), c);
  }
}

bool MobileRig::draw(engine::Canvas& view, const SpritePose& request) {
  // False means that nothing was painted, so the caller can tell that it still has to draw the
  // vehicle.
  if (!available()) return false;
  const double age = request.age.value_or(0.0);
  const AvatarContext* avatar = request.avatar_context.get();
  const double idle_age = avatar != nullptr ? avatar->age : age;
  const RigState state = avatar != nullptr && avatar->rig_state ? *avatar->rig_state
                                                                : sample(request.pose, age, request.weapon, idle_age);
  const double scale = request.width / HULL;
  // The ground distance is in unscaled pixels: a width of 100 gives 24, a width of 200 gives 46.
  // It is divided by the scale below because support lies inside the scaled space.
  const double ground = request.width < 150.0 ? 24.0 : request.width * 0.23;
  const Transform2D world = move(request.position) * turn(request.rotation) *
                            Transform2D::scaling(rig_vec(-request.facing * scale, scale));
  const Transform2D support = world * move(rig_vec(0.0, ground / scale));
  const Transform2D body = support * move(state.body_offset) * turn(state.body_angle);
  const Transform2D gun = body * move(state.gun_pivot) * turn(state.barrel_angle);

  engine::Color tint = request.color;
  tint.a = static_cast<float>(tint.a * state.alpha);
  // Darkening touches the colours only, so the fade of a destroyed vehicle is kept.
  if (request.low_health) tint = engine::Color{tint.r * 0.7f, tint.g * 0.7f, tint.b * 0.7f, tint.a};
  const Vec2 seat = state.pilot_anchor - state.body_offset + state.pilot_sway;

  bool avatar_drew = false;
  if (avatar_registered_ && avatar != nullptr) {
    // Uses support and not body, because avatar_transform already contains the body's shift and
    // turn. Painted before the body, the avatar is partly covered by it.
    avatar_drew = avatars_.draw(view, avatar->equipment, support * avatar_transform(state), idle_age, tint);
  }
  const int64_t row = layout_.row;
  piece(view, sheet_, row, 0, body, state.body_rect, tint);
  if (!avatar_drew) piece(view, pilot_, 0, 0, body * move(seat) * turn(state.pilot_angle), state.pilot_rect, tint);
  piece(view, sheet_, row, 1, gun, state.gun_rect, tint);
  if (layout_.wheels) {
    for (const double x : {-18.0, 18.0}) {
      // Wheels hang on support, so they stay on the ground while the body shakes. Multiplying by
      // facing cancels the mirroring: the same phase turns them the same way on screen in both
      // directions.
      const Transform2D wheel = support * move(rig_vec(x, -WHEEL_RADIUS)) * turn(-request.facing * request.wheel_phase);
      // The 24 px box is centred on the axle for a WHEEL_RADIUS of 12, so the two have to change
      // together.
      piece(view, sheet_, row, 2, wheel, Rect2(rig_vec(-WHEEL_RADIUS, -WHEEL_RADIUS), rig_vec(24.0, 24.0)), tint);
    }
  }
  draw_muzzle(view, gun, state, age, request.weapon, tint);
  // Resets the transform so that later drawing does not inherit the gun's.
  view.set_draw_transform({});
  return true;
}
