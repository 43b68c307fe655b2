#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "rules/player_attributes.hpp"
#include "screens/avatar_item.hpp"
#include "screens/equipment_set.hpp"

// Every avatar piece a pilot can wear, from the legacy catalog and, when it is packaged and
// valid, the converted ("kvd") catalog, whose keys then replace the legacy ones. Filled once by
// its constructor and read-only afterwards.
class AvatarCatalog final {
 public:
  static constexpr std::string_view LEGACY_FILE = "quorvelle/avatars/catalog.json";
  static constexpr std::string_view KVD_FILE = "kvd/avatars/catalog.json";
  static constexpr std::string_view KVD_PREFIX = "kvd:";
  static constexpr std::string_view KVD_SOURCE = "kvd";
  // Legacy key to converted key; the legacy glasses for both genders ("2:2:0") are mapped by
  // the wearer's gender instead.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> LEGACY_ALIASES{{
      {"0:0:0", "kvd:0:0:0"},
      {"0:0:1", "kvd:0:0:1"},
      {"0:0:2", "kvd:0:0:2"},
      {"0:0:3", "kvd:0:0:3"},
      {"1:0:0", "kvd:1:0:0"},
      {"0:1:0", "kvd:0:1:0"},
      {"0:1:1", "kvd:0:1:1"},
      {"0:1:2", "kvd:0:1:2"},
      {"0:1:3", "kvd:0:1:3"},
      {"1:1:0", "kvd:1:1:0"},
      {"0:2:1", "kvd:0:2:2"},
      {"2:3:0", "kvd:2:3:0"},
      {"2:3:1", "kvd:2:3:1"},
  }};
  static constexpr std::string_view SHARED_GLASSES = "2:2:0";

  // Reads the packaged catalogs.
  AvatarCatalog();
  // Exactly these rows; no file is read and the converted catalog stays off.
  explicit AvatarCatalog(const engine::List& rows);

  // Every piece in load order (legacy rows first); a later row with a key already seen
  // replaces the earlier one in its place.
  const std::vector<AvatarItem>& entries() const { return entries_; }
  bool kvd_active() const { return kvd_active_; }

  // The piece, or null when the key is not in the catalog.
  const AvatarItem* find(std::string_view key) const;
  // The key of that gender's piece, else of the both-gender one; "" when neither exists.
  std::string key_for(int64_t gender, int64_t category, int64_t id) const;
  // The key under which a piece is known now: legacy keys become converted ones while the
  // converted catalog is loaded.
  std::string canonical_key(std::string_view key, int64_t gender = 0) const;
  // The piece exists and is made for that gender or for both.
  bool compatible(std::string_view key, int64_t gender) const;
  // A converted piece every player gets for free: id above 0, not sold, with its drawing.
  static bool offline_piece(const AvatarItem& item);
  // The summed bonuses of the worn pieces; a piece worn in another category's slot, or whose
  // bonus list is not exactly eight long, adds nothing.
  player_attributes::Points bonuses(const EquipmentSet& equipment) const;
  // Piece id 0 of each category for that gender (else for both), "" where there is none.
  EquipmentSet defaults(int64_t gender) const;

 private:
  void add_rows(const engine::List& rows);

  std::vector<AvatarItem> entries_;
  std::map<std::string, size_t, std::less<>> index_;
  bool kvd_active_ = false;
};
