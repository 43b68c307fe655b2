/*
 * Holds the constant look table and answers lookups by vehicle id or by kind. An id is the row's
 * position plus one, so the order of the rows decides which vehicle gets which look. Lookups by
 * kind go through id_of, and an unknown id or kind yields an empty record, which callers can test
 * with empty().
 */
#include "art/mobile_looks.hpp"

#include <string>

namespace {

using engine::Rect2;
using engine::Vec2;

// Sets only what every row states; the rest keeps the defaults of MobileLook, such as a room
// facing of 1 and an empty rig.
MobileLook row(std::string_view kind, std::string_view sprite, bool native_animation) {
  MobileLook look;
  look.kind = std::string(kind);
  look.sprite = std::string(sprite);
  look.native_animation = native_animation;
  return look;
}

MobileLook roza() {
  MobileLook look = row("roza", MobileLooks::classic_roza_sprite, true);
  look.assets = "assets/quorvelle/roza/original";
  // The values are matched to the fields of RigLayout by position, so reordering that struct
  // changes their meaning. Two parts, body and gun, go with wheels being false.
  look.rig = {1, 2, 46.0, {18, -28}, {60, 36}, -36.0, {-19, -34}, Rect2(-17, -23, 29, 23), {-13, -15}, false};
  look.projectile = {1, "ribbon", {Vec2(6, 10), Vec2(6, 10), Vec2(28, 28)}};
  look.using_aura = {"UsingItemRoza.png", {109, 150}, {52, 85}, 116.0};
  return look;
}

MobileLook vevavuv() {
  MobileLook look = row("vevavuv", MobileLooks::classic_sprite, true);
  look.assets = "assets/quorvelle/vevavuv/original";
  look.smooth = "assets/hd/classic/mobiles_smooth_4x/vevavuv";
  // Three parts go with wheels being true, as the rig takes the wheel from the atlas column after
  // the gun.
  look.rig = {0, 3, 49.0, {17, -20}, {60, 24}, -31.0, {-17, -37}, Rect2(-13, -18, 25, 21), {-12, -13}, true};
  look.projectile = {0, "flame", {Vec2(14, 11), Vec2(8, 6), Vec2(18, 12)}};
  look.using_aura = {"UsingItemVevavuv.png", {129, 130}, {75, 88}, 118.0};
  return look;
}

MobileLook razaz() {
  MobileLook look = row("razaz", MobileLooks::razaz_sprite, true);
  look.room_facing = -1.0;
  look.rider_adjust = {8, 0};
  return look;
}

// A row put in the middle shifts the id of each row after it: roza is 1, vevavuv 2 and razaz 16.
std::vector<MobileLook> build_looks() {
  return {roza(),
          vevavuv(),
          row("zar", MobileLooks::zar_sprite, false),
          row("vadir", MobileLooks::classic_sprite, false),
          row("dodav", MobileLooks::classic_sprite, false),
          row("rurada", MobileLooks::classic_sprite, true),
          row("vovo", MobileLooks::classic_sprite, true),
          row("rorurizuz", MobileLooks::rorurizuz_sprite, true),
          row("kuzo", MobileLooks::classic_sprite, true),
          row("zoraz", MobileLooks::classic_sprite, true),
          row("gelo", MobileLooks::classic_sprite, false),
          row("rorero", MobileLooks::classic_sprite, false),
          row("zuva", MobileLooks::zuva_sprite, false),
          row("serpo", MobileLooks::classic_sprite, false),
          row("davara", MobileLooks::classic_sprite, false),
          razaz()};
}

}  // namespace

const std::vector<MobileLook>& MobileLooks::LOOKS() {
  // Built once on the first call and kept until the program ends, so references to it stay valid.
  static const std::vector<MobileLook> looks = build_looks();
  return looks;
}

std::vector<int64_t> MobileLooks::ids() const {
  std::vector<int64_t> out;
  for (size_t i = 0; i < LOOKS().size(); ++i) out.push_back(static_cast<int64_t>(i) + 1);
  return out;
}

MobileLook MobileLooks::look(int64_t vehicle_id) const {
  // The range is checked before the cast, since id 0 would otherwise wrap to a huge index. Id 16
  // reads index 15.
  if (vehicle_id < 1 || vehicle_id > static_cast<int64_t>(LOOKS().size())) return {};
  return LOOKS()[static_cast<size_t>(vehicle_id - 1)];
}

int64_t MobileLooks::id_of(std::string_view kind) {
  for (size_t i = 0; i < LOOKS().size(); ++i) {
    // The match is exact, including case.
    if (LOOKS()[i].kind == kind) return static_cast<int64_t>(i) + 1;
  }
  return -1;
}

MobileLook MobileLooks::by_kind(std::string_view kind) {
  const int64_t id = id_of(kind);
  return id < 0 ? MobileLook{} : LOOKS()[static_cast<size_t>(id - 1)];
}

// by_kind returns a temporary copy, so these three must return by value and not by reference.
RigLayout MobileLooks::rig_layout(std::string_view kind) { return by_kind(kind).rig; }
ProjectileStyle MobileLooks::projectile_style(std::string_view kind) { return by_kind(kind).projectile; }
UsingAura MobileLooks::using_aura(std::string_view kind) { return by_kind(kind).using_aura; }
