#include "screens/avatar_catalog.hpp"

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
  if (auto kvd = read_package_json(KVD_FILE);
      kvd && kvd->is_dict() && is_one((*kvd)["version"]) && (*kvd)["records"].is_list()) {
    const engine::List& records = (*kvd)["records"].as_list();
    rows.insert(rows.end(), records.begin(), records.end());
    kvd_active_ = true;
  }
  add_rows(rows);
}

AvatarCatalog::AvatarCatalog(const engine::List& rows) { add_rows(rows); }

void AvatarCatalog::add_rows(const engine::List& rows) {
  for (const engine::Value& row : rows) {
    auto item = AvatarItem::from_row(row);
    if (!item) continue;
    if (auto it = index_.find(item->key); it != index_.end()) {
      entries_[it->second] = std::move(*item);
      continue;
    }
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
  for (const int64_t g : {gender, int64_t{2}}) {
    std::string key = piece_key(prefix, g, category, id);
    if (find(key) != nullptr) return key;
  }
  return "";
}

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
