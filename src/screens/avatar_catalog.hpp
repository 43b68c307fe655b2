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
  // The native records of the converted pieces, read only with the converted catalog.
  static constexpr std::string_view CLASSIC_FILE = "kvd/avatars/classic.json";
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
  // The native client's slot order (0 body, 1 head, 2 glasses, 3 flag) and its inverse.
  static constexpr std::array<int64_t, 4> SLOT_CATEGORY{1, 0, 2, 3};
  static constexpr std::array<int64_t, 4> CATEGORY_SLOT{1, 0, 2, 3};
  // Set in a native piece word worn by a male pilot.
  static constexpr int64_t MALE_BIT = 0x8000;
  // A worn set in the native form: one little-endian word per slot.
  using NativeSet = std::array<uint8_t, 8>;
  using Items = std::vector<const AvatarItem*>;

  // Reads the packaged catalogs.
  AvatarCatalog();
  // Exactly these rows; no file is read and the converted catalog stays off.
  explicit AvatarCatalog(const engine::List& rows);
  // The legacy catalog alone.
  static AvatarCatalog legacy();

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

  // The pieces of one category that fit the gender (converted ones only while that catalog is
  // loaded), by id; pieces of equal id keep their load order.
  Items items(int64_t gender, int64_t category) const;
  // `items`, then the legacy pieces without a converted counterpart that an older profile may
  // own, in load order.
  Items inventory_items(int64_t gender, int64_t category) const;
  // What a shop page lists: the wearer's pieces, then (with the converted catalog) the other
  // gender's, each piece once.
  Items shop_items(int64_t gender, int64_t category, bool inventory = false) const;

  // The native slot of a piece: its recorded slot, else its category's; −1 for neither.
  static int64_t slot_of(const AvatarItem& item);
  // The native word of a piece worn by that gender; −1 for no piece or one of the other gender.
  static int64_t classic_word(const AvatarItem* item, int64_t wearer_gender);
  // The word with the slot in bits 16 and up; −1 when either is missing.
  static int64_t classic_dword(const AvatarItem* item, int64_t wearer_gender);
  // The piece a native double word names, or null when it names none that fits.
  const AvatarItem* find_classic(int64_t dword) const;
  NativeSet encode_equipped(const EquipmentSet& equipment, int64_t wearer_gender) const;
  EquipmentSet decode_equipped(const NativeSet& bytes) const;

 private:
  void add_rows(const engine::List& rows);
  void attach_classic(const engine::Value& classic);
  // Every entry of the category that fits the gender, in load order.
  Items fitting(int64_t gender, int64_t category) const;

  std::vector<AvatarItem> entries_;
  std::map<std::string, size_t, std::less<>> index_;
  bool kvd_active_ = false;
};
