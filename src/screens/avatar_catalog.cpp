/*
 * Loads avatar pieces from the packaged JSON files into one list with an index by key, and answers
 * every later question from those two. Whether the converted catalog was accepted, kept in
 * `kvd_active_`, decides which keys `key_for` and `canonical_key` produce and which pieces the
 * listings show. The rest translates worn pieces to and from packed native words,
 * `encode_equipped` and `decode_equipped` going through the same slot tables. Callers receive
 * pointers into the list, so they must not outlive the catalog.
 */
#include "screens/avatar_catalog.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"

namespace {

std::optional<engine::Value> read_package_json(std::string_view relative) {
  const auto json = engine::json_io::read_file(engine::files::package_path(relative));
  if (!json) return std::nullopt;
  return engine::json_io::to_value(*json);
}

bool is_one(const engine::Value& value) { return value.is_number() && value.as_real() == 1.0; }

std::string piece_key(std::string_view prefix, int64_t gender, int64_t category, int64_t id) {
  return std::string(prefix) + std::to_string(gender) + ":" + std::to_string(category) + ":" + std::to_string(id);
}

}  // namespace

AvatarCatalog::AvatarCatalog() {
  engine::List rows;
  if (auto legacy = read_package_json(LEGACY_FILE); legacy && legacy->is_list()) rows = legacy->as_list();
  // The converted file counts only as a dictionary with version 1 and a list of records; otherwise
  // the legacy rows stand alone and keys carry no prefix. An accepted file with an empty list
  // still switches the catalog over.
  if (auto kvd = read_package_json(KVD_FILE);
      kvd && kvd->is_dict() && is_one((*kvd)["version"]) && (*kvd)["records"].is_list()) {
    const engine::List& records = (*kvd)["records"].as_list();
    rows.insert(rows.end(), records.begin(), records.end());
    kvd_active_ = true;
  }
  add_rows(rows);
  if (kvd_active_) {
    // Must follow `add_rows`, because the records are matched through the index it fills.
    if (auto classic = read_package_json(CLASSIC_FILE)) attach_classic(*classic);
  }
}

AvatarCatalog AvatarCatalog::legacy() {
  auto rows = read_package_json(LEGACY_FILE);
  return AvatarCatalog(rows && rows->is_list() ? rows->as_list() : engine::List{});
}

void AvatarCatalog::attach_classic(const engine::Value& classic) {
  for (const engine::Value& record : classic["records"].as_list()) {
    if (!record["key"].is_string()) continue;
    // A record whose key matches no loaded piece is ignored; it cannot create one.
    if (auto it = index_.find(record["key"].as_string()); it != index_.end()) {
      entries_[it->second].attach_classic(record);
    }
  }
}

AvatarCatalog::AvatarCatalog(const engine::List& rows) { add_rows(rows); }

void AvatarCatalog::add_rows(const engine::List& rows) {
  for (const engine::Value& row : rows) {
    auto item = AvatarItem::from_row(row);
    if (!item) continue;
    if (auto it = index_.find(item->key); it != index_.end()) {
      // Overwriting in place keeps the position stored in the index valid.
      entries_[it->second] = std::move(*item);
      continue;
    }
    // The index holds positions, not pointers, because the vector may move its items as it grows.
    // The position is taken before the push, and the key is copied before the item is moved away.
    index_.emplace(item->key, entries_.size());
    entries_.push_back(std::move(*item));
  }
}

const AvatarItem* AvatarCatalog::find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

std::string AvatarCatalog::key_for(int64_t gender, int64_t category, int64_t id) const {
  const std::string_view prefix = kvd_active_ ? KVD_PREFIX : std::string_view();
  // With the converted catalog on, gender 0, category 2 and id 5 try "kvd:0:2:5" and then
  // "kvd:2:2:5". There is no fallback to an unprefixed legacy key.
  for (const int64_t g : {gender, int64_t{2}}) {
    std::string key = piece_key(prefix, g, category, id);
    if (find(key) != nullptr) return key;
  }
  return "";
}

// Translates text only and does not check that the result is in the catalog. For gender 1 the
// shared glasses become "kvd:1:2:0"; a key without an alias returns unchanged.
std::string AvatarCatalog::canonical_key(std::string_view key, int64_t gender) const {
  if (!kvd_active_) return std::string(key);
  if (key == SHARED_GLASSES) return piece_key(KVD_PREFIX, gender, 2, 0);
  for (const auto& [legacy, converted] : LEGACY_ALIASES) {
    if (key == legacy) return std::string(converted);
  }
  return std::string(key);
}

bool AvatarCatalog::compatible(std::string_view key, int64_t gender) const {
  const AvatarItem* item = find(key);
  return item != nullptr && (item->gender == gender || item->gender == 2);
}

bool AvatarCatalog::offline_piece(const AvatarItem& item) {
  return item.source == KVD_SOURCE && item.id > 0 && !item.buyable && item.art_available && !item.layers.empty();
}

player_attributes::Points AvatarCatalog::bonuses(const EquipmentSet& equipment) const {
  player_attributes::Points sums{};
  for (int category = 0; category < EquipmentSet::CATEGORIES; ++category) {
    const AvatarItem* item = find(equipment.pieces[static_cast<size_t>(category)]);
    if (item == nullptr || item->category != category || item->bonuses.size() != sums.size()) continue;
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += item->bonuses[i];
  }
  return sums;
}

EquipmentSet AvatarCatalog::defaults(int64_t gender) const {
  EquipmentSet set;
  for (int category = 0; category < EquipmentSet::CATEGORIES; ++category) {
    set.pieces[static_cast<size_t>(category)] = key_for(gender, category, 0);
  }
  return set;
}

AvatarCatalog::Items AvatarCatalog::fitting(int64_t gender, int64_t category) const {
  Items found;
  for (const AvatarItem& item : entries_) {
    if (item.category == category && (item.gender == gender || item.gender == 2)) found.push_back(&item);
  }
  return found;
}

AvatarCatalog::Items AvatarCatalog::items(int64_t gender, int64_t category) const {
  Items found = fitting(gender, category);
  if (kvd_active_) {
    // `fitting` also returns the legacy rows, which stay loaded beside the converted ones and
    // would otherwise be listed twice under different keys.
    std::erase_if(found, [](const AvatarItem* item) { return item->source != KVD_SOURCE; });
  }
  std::stable_sort(found.begin(), found.end(), [](const AvatarItem* a, const AvatarItem* b) { return a->id < b->id; });
  return found;
}

AvatarCatalog::Items AvatarCatalog::inventory_items(int64_t gender, int64_t category) const {
  Items found = items(gender, category);
  if (!kvd_active_) return found;
  for (const AvatarItem* item : fitting(gender, category)) {
    // An unchanged canonical key means the legacy piece has no converted alias. "0:0:1" is left
    // out because it maps to "kvd:0:0:1".
    if (item->source != KVD_SOURCE && canonical_key(item->key, gender) == item->key) found.push_back(item);
  }
  return found;
}

AvatarCatalog::Items AvatarCatalog::shop_items(int64_t gender, int64_t category, bool inventory) const {
  const auto list = [&](int64_t g) { return inventory ? inventory_items(g, category) : items(g, category); };
  Items shown = list(gender);
  if (!kvd_active_) return shown;
  // `1 - gender` swaps 0 and 1. Pieces for both genders occur in both lists as the same pointer,
  // which is how the search below drops the repeats.
  for (const AvatarItem* item : list(1 - gender)) {
    if (std::find(shown.begin(), shown.end(), item) == shown.end()) shown.push_back(item);
  }
  return shown;
}

int64_t AvatarCatalog::slot_of(const AvatarItem& item) {
  if (item.slot >= 0) return item.slot;
  if (item.category >= 0 && item.category < 4) return CATEGORY_SLOT[static_cast<size_t>(item.category)];
  return -1;
}

int64_t AvatarCatalog::classic_word(const AvatarItem* item, int64_t wearer_gender) {
  if (item == nullptr) return -1;
  // Only genders 0 and 1 can clash with the wearer; a piece for both passes.
  if ((item->gender == 0 || item->gender == 1) && item->gender != wearer_gender) return -1;
  // An empty flag is the plain word 0 for either wearer, without the male bit.
  if (slot_of(*item) == 3 && item->id == 0) return 0;
  // The low 15 bits hold the id and the top bit the wearer: id 5 is 0x8005 on a male pilot and
  // 0x0005 otherwise. Higher bits of an id are cut off.
  return (item->id & 0x7FFF) | (wearer_gender == 0 ? MALE_BIT : 0);
}

int64_t AvatarCatalog::classic_dword(const AvatarItem* item, int64_t wearer_gender) {
  const int64_t word = classic_word(item, wearer_gender);
  const int64_t slot = item == nullptr ? -1 : slot_of(*item);
  if (word < 0 || slot < 0) return -1;
  // A head sits in slot 1, so id 5 on a male pilot gives 0x18005.
  return (slot << 16) | word;
}

const AvatarItem* AvatarCatalog::find_classic(int64_t dword) const {
  if (dword < 0 || (dword >> 24) != 0) return nullptr;
  const int64_t slot = (dword >> 16) & 0xFF;
  if (slot > 3) return nullptr;
  const int64_t word = dword & 0xFFFF;
  const int64_t id = word & 0x7FFF;
  const int64_t wearer = (word & MALE_BIT) != 0 ? 0 : 1;
  const int64_t category = SLOT_CATEGORY[static_cast<size_t>(slot)];
  // Flags are looked up only as pieces for both genders, whatever the wearer bit says.
  const int64_t gender = category == 3 ? 2 : wearer;
  const AvatarItem* item = find(key_for(gender, category, id));
  // `key_for` may have fallen back to a piece for both genders. Comparing all three fields rejects
  // that, so outside the flag slot only a piece made for the wearer's own gender is returned.
  if (item == nullptr || item->id != id || item->category != category || item->gender != gender) return nullptr;
  return item;
}

AvatarCatalog::NativeSet AvatarCatalog::encode_equipped(const EquipmentSet& equipment, int64_t wearer_gender) const {
  NativeSet bytes{};
  for (size_t slot = 0; slot < 4; ++slot) {
    const size_t category = static_cast<size_t>(SLOT_CATEGORY[slot]);
    int64_t word = classic_word(find(equipment.pieces[category]), wearer_gender);
    // A slot without a usable piece gets id 0 with the wearer's bit, so a male pilot's empty head
    // is 0x8000; the flag slot gets 0.
    if (word < 0) word = slot == 3 || wearer_gender != 0 ? 0 : MALE_BIT;
    // The low byte goes first: 0x8005 is stored as 0x05, 0x80.
    bytes[2 * slot] = static_cast<uint8_t>(word & 0xFF);
    bytes[2 * slot + 1] = static_cast<uint8_t>((word >> 8) & 0xFF);
  }
  return bytes;
}

EquipmentSet AvatarCatalog::decode_equipped(const NativeSet& bytes) const {
  EquipmentSet set;
  for (size_t slot = 0; slot < 4; ++slot) {
    const int64_t word = bytes[2 * slot] | (int64_t{bytes[2 * slot + 1]} << 8);
    // A word that names no fitting piece leaves its category as the fresh set had it, and the
    // remaining slots are still decoded.
    if (const AvatarItem* item = find_classic((static_cast<int64_t>(slot) << 16) | word)) {
      set.pieces[static_cast<size_t>(item->category)] = item->key;
    }
  }
  return set;
}
