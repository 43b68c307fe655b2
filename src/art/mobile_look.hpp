#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

// Where the HD rig finds a vehicle's parts and how it puts them together. The default record is
// the empty one: such a vehicle has no usable rig.
struct RigLayout {
  int64_t row = 0;           // row of the HD parts atlas
  int64_t parts = 0;         // body, gun and, with wheels, wheel
  double hull = 0.0;         // native hull width; the pilot is drawn 44 x 60 / hull px tall
  engine::Vec2 seat;         // pilot anchor
  engine::Vec2 body_size;
  double body_top = 0.0;     // the body piece's left edge is -30
  engine::Vec2 gun_pivot;
  engine::Rect2 gun_rect;    // about the pivot
  engine::Vec2 tip;          // muzzle: charge glow and flash
  bool wheels = false;

  bool operator==(const RigLayout&) const = default;
  bool empty() const { return *this == RigLayout{}; }
};

// How the HD shells of a vehicle look; empty for vehicles without HD shells.
struct ProjectileStyle {
  int64_t row = 0;                       // row of the HD shell-head atlas (column = weapon)
  std::string style;                     // "ribbon" or "flame"
  std::array<engine::Vec2, 3> sizes{};   // per weapon: the box the shell head is fitted into

  bool operator==(const ProjectileStyle&) const = default;
  bool empty() const { return *this == ProjectileStyle{}; }
};

// The aura drawn while a vehicle uses an item; empty for vehicles without one.
struct UsingAura {
  std::string file;       // sheet in the item art's folder
  engine::Vec2 cell;      // frame size, native px
  engine::Vec2 pivot;     // anchor (its x is used)
  double contact = 0.0;   // y of the ground contact

  bool operator==(const UsingAura&) const = default;
  bool empty() const { return *this == UsingAura{}; }
};

// One vehicle id's look row. Keys a row leaves out keep their defaults here; `assets` and
// `smooth` stay unset so a reader can tell "not given" (assets: "assets/quorvelle/<kind>").
struct MobileLook {
  std::string kind;    // "roza", "vevavuv", ...; "" for an id without a row
  std::string sprite;  // sprite class name
  std::optional<std::string> assets;
  bool native_animation = false;  // poses from the vehicle's own frame table
  std::optional<std::string> smooth;  // root of the 4x substitute sheets
  double room_facing = 1.0;
  engine::Vec2 rider_adjust;          // added to every rider point
  RigLayout rig;
  ProjectileStyle projectile;
  UsingAura using_aura;  // the row's `using`, a reserved word here

  bool empty() const { return kind.empty() && sprite.empty(); }
};
