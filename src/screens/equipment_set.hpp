#pragma once

#include <array>
#include <string>

// The four avatar pieces worn by one gender, indexed by category (0 head, 1 body, 2 glasses,
// 3 flag); "" is no piece.
struct EquipmentSet {
  static constexpr int CATEGORIES = 4;

  std::array<std::string, CATEGORIES> pieces;

  bool operator==(const EquipmentSet&) const = default;
};
