#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "art/hd_sheet.hpp"
#include "art/mobile_look.hpp"
#include "art/rig_state.hpp"
#include "art/sprite_pose.hpp"
#include "engine/core/transform2d.hpp"
#include "screens/avatar_art.hpp"

namespace engine {
class Canvas;
}

// A mobile drawn from high-resolution parts (body, gun, two wheels, pilot) cut from the parts
// atlases and moved by closed-form motions per pose, with a mount for the avatar. It also owns
// the avatar drawer its sprite draws every avatar with. Usable only for a kind with a layout
// whose atlases came with matching catalog records.
class MobileRig final {
 public:
  static constexpr std::string_view PARTS = "hd/mobile_parts.png";
  static constexpr std::string_view PILOT = "hd/pilot_side.png";
  // The pictures a rig loads (PARTS and PILOT), for a prefetch ahead of it.
  static std::vector<std::filesystem::path> pictures();
  static constexpr int64_t PART_COLUMNS = 3;
  static constexpr int64_t PART_ROWS = 2;
  static constexpr double HULL = 60.0;  // rig units across the hull
  static constexpr double WHEEL_RADIUS = 12.0;
  // What a kind without a layout samples with.
  static constexpr RigLayout NO_LAYOUT{-1, 0, 60.0, {}, {}, 0.0, {}, {}, {}, false};

  // The avatar drawer works from `library` (the program's unless given).
  explicit MobileRig(std::string kind);
  MobileRig(std::string kind, AvatarArt::Library& library);

  const std::string& kind() const { return kind_; }
  // `native_origin` the rider point in sheet pixels, `contact_offset` the contact line below the
  // pivot, `native_hull` the sheet's hull width.
  void register_avatar(engine::Vec2 native_origin, double contact_offset, double native_hull);
  bool avatar_registered() const { return avatar_registered_; }
  // Avatar space to rig space for a sample.
  engine::Transform2D avatar_transform(const RigState& state) const;
  // The kind's layout, empty when it has none.
  RigLayout layout() const { return layout_; }
  bool available() const;
  // The figure at `age` seconds into `pose` showing `weapon`; the pilot sways on `idle_age`
  // when it is 0 or more, else on `age`.
  RigState sample(std::string_view pose, double age, int64_t weapon, double idle_age = -1.0) const;
  // The atlas part fitted, aspect kept, into `target` under `transform`.
  void piece(engine::Canvas& view, const HdSheet& atlas, int64_t row, int64_t column,
             const engine::Transform2D& transform, const engine::Rect2& target, engine::Color color) const;
  // The whole figure; false, with nothing drawn, when the rig is not usable.
  bool draw(engine::Canvas& view, const SpritePose& request);

  AvatarArt& avatars() { return avatars_; }
  const HdSheet& sheet() const { return sheet_; }
  const HdSheet& pilot() const { return pilot_; }

 private:
  const RigLayout& active_layout() const { return layout_.empty() ? NO_LAYOUT : layout_; }
  void draw_muzzle(engine::Canvas& view, const engine::Transform2D& gun, const RigState& state, double age,
                   int64_t weapon, engine::Color tint) const;

  std::string kind_;
  RigLayout layout_;
  HdSheet sheet_;
  HdSheet pilot_;
  AvatarArt avatars_;
  engine::Transform2D avatar_mount_;
  bool avatar_registered_ = false;
};
