#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"

// One piece of the avatar catalog: the fields the profile and the shop decide by, and the
// whole row as read for the drawing data (atlas, frames, portraits).
struct AvatarItem {
  std::string key;
  // 0 male, 1 female, 2 both (also when the row has none); −1 when it is not a number.
  int64_t gender = -1;
  // 0 head, 1 body, 2 glasses, 3 flag; −1 when the row gives no number.
  int64_t category = -1;
  int64_t id = -1;
  std::string name;
  std::string source;
  // Attribute bonuses in attribute order, truncated to whole numbers; a list of any length as
  // read (only one of exactly eight counts).
  std::vector<int64_t> bonuses;
  int64_t gold_price = 0;
  int64_t cash_price = 0;
  bool buyable = false;
  bool art_available = false;
  engine::List layers;
  // From the native record of the piece (classic.json): its archive entry, slot (0 body,
  // 1 head, 2 glasses, 3 flag; −1 when the record gives none in that range) and slot name.
  std::string dat;
  int64_t slot = -1;
  std::string slot_name;
  engine::Dict row;

  // Nothing for a row that is not an object or whose key is not a non-empty text.
  static std::optional<AvatarItem> from_row(const engine::Value& row);
  // Takes dat, slot and slot_name from a native record, into the fields and the row.
  void attach_classic(const engine::Value& record);
};
