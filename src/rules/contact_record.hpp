#pragma once

#include <optional>

#include "engine/core/vec2.hpp"

// Where a traced segment or walk touched ground, a mobile or a jewel. A search that touched
// nothing answers std::nullopt instead of a record.
struct ContactRecord {
  engine::Vec2 position;
  // Index of the mobile touched; -1 for ground or a jewel.
  int actor = -1;
  // Where along the traced segment the contact lies (0..1); absent in ground-or-mobile traces.
  std::optional<double> fraction;
  // Slot of the jewel touched; present only for jewel contacts.
  std::optional<int> jewel;
};
