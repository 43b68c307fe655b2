#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/mobile_looks_service.hpp"

// The one table of how each of the sixteen vehicles looks: its sprite class, pictures, pose
// source, room facing, pilot adjustment and the HD rig, shell and item-use layouts of the two
// vehicles that have them. Constant; every lookup reads only the table.
class MobileLooks final : public MobileLooksService {
 public:
  // The sprite classes the rows name; the sprite factory is keyed by these.
  static constexpr std::string_view classic_sprite = "classic_sprite";
  static constexpr std::string_view classic_roza_sprite = "classic_roza_sprite";
  static constexpr std::string_view razaz_sprite = "razaz_sprite";
  static constexpr std::string_view rorurizuz_sprite = "rorurizuz_sprite";
  static constexpr std::string_view zuva_sprite = "zuva_sprite";
  static constexpr std::string_view zar_sprite = "zar_sprite";

  static constexpr double USING_ITEM_TIME = 20.0 / 19.0;  // s
  static constexpr double RECOIL_TIME = 1.16;             // s

  // The rows by vehicle id 1 to 16, in id order.
  static const std::vector<MobileLook>& LOOKS();

  std::vector<int64_t> ids() const override;
  MobileLook look(int64_t vehicle_id) const override;

  // The first row of that kind, or an empty row.
  static MobileLook by_kind(std::string_view kind);
  // The vehicle id of that kind's row, or -1.
  static int64_t id_of(std::string_view kind);
  static RigLayout rig_layout(std::string_view kind);
  static ProjectileStyle projectile_style(std::string_view kind);
  static UsingAura using_aura(std::string_view kind);
};
