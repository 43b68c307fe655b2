#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/mobile_looks_service.hpp"

// Until the look table of the mobiles exists: ids 1 to 16 with their kinds, each drawn by the
// plain sprite, facing as drawn.
class PlainMobileLooks final : public MobileLooksService {
 public:
  static constexpr std::string_view SPRITE_CLASS = "plain_sprite";
  // Kinds of ids 1 to 16, in id order.
  static constexpr std::array<std::string_view, 16> KINDS{
      "roza", "vevavuv", "zar",  "vadir", "dodav", "rurada", "vovo",  "rorurizuz",
      "kuzo", "zoraz",   "gelo", "rorero", "zuva", "serpo",  "davara", "razaz"};

  // The vehicle id of a kind, 0 for an unknown kind.
  static int64_t id_of_kind(std::string_view kind);

  std::vector<int64_t> ids() const override;
  MobileLook look(int64_t vehicle_id) const override;
};
