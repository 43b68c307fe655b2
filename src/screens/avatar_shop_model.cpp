/*
 * Keeps the shop's browsing state and derives the visible rows from the catalog, the profile and
 * the current query. The filter stores category, query and ownership mode first, and paging,
 * selection and trying on then read that shared state. Owned pieces are equipped through the
 * profile and the preview is copied back from it, while unowned ones change only the preview.
 */
#include "screens/avatar_shop_model.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/profile.hpp"

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which plain char bytes above 127 can become.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Gender 2 marks a piece that fits both figures.
bool fits_gender(const AvatarItem& item, int64_t gender) { return item.gender == 2 || item.gender == gender; }

}  // namespace

AvatarShopModel::AvatarShopModel(Profile& player_profile, std::optional<AvatarCatalog> avatar_catalog)
    : profile_(&player_profile), own_catalog_(std::move(avatar_catalog)) {
  reset_preview();
}

const AvatarCatalog& AvatarShopModel::catalog() const { return own_catalog_ ? *own_catalog_ : profile_->catalog(); }

void AvatarShopModel::reset_preview() {
  preview = profile_->equipped_set();
  preview_gender = profile_->gender();
  draft_attributes = profile_->attributes();
  selected_key.clear();
}

AvatarCatalog::Items AvatarShopModel::filter(int64_t kind, std::string_view text, bool owned_only, int64_t requested) {
  category = std::clamp<int64_t>(kind, 0, CATEGORY_MAX);
  query = std::string(text);
  inventory = owned_only;
  // Reads `query` and `inventory`, so both must be stored before this call.
  const AvatarCatalog::Items rows = filtered_items(category);
  const auto count = static_cast<int64_t>(rows.size());
  // A count of pages, never below 1, so the highest valid index is one less. With 20 rows it is
  // (20 + 8) / 9 = 3; a request for page 5 is clamped to 2 and shows rows 18 and 19.
  last_page = std::max<int64_t>(1, (count + PAGE_SIZE - 1) / PAGE_SIZE);
  page = std::clamp<int64_t>(requested, 0, last_page - 1);
  const auto first = rows.begin() + std::min(count, page * PAGE_SIZE);
  const auto end = rows.begin() + std::min(count, (page + 1) * PAGE_SIZE);
  AvatarCatalog::Items visible(first, end);
  const bool still_shown = std::any_of(visible.begin(), visible.end(),
                                       [this](const AvatarItem* item) { return item->key == selected_key; });
  if (!still_shown) selected_key.clear();
  return visible;
}

bool AvatarShopModel::listed(const AvatarItem& item) const {
  if (!inventory && item.source == AvatarCatalog::KVD_SOURCE && !item.buyable && !AvatarCatalog::offline_piece(item)) {
    return false;
  }
  if (!query.empty() && lower(item.name).find(lower(query)) == std::string::npos) return false;
  return !inventory || profile_->owns(item.key);
}

AvatarCatalog::Items AvatarShopModel::filtered_items(int64_t kind) const {
  AvatarCatalog::Items kept;
  for (const AvatarItem* item : catalog().shop_items(profile_->gender(), kind, inventory)) {
    if (listed(*item)) kept.push_back(item);
  }
  return kept;
}

// Uses the stored query and mode, so row 9 lands on page 1. A key that is not listed gives 0, the
// same answer as the first page.
int64_t AvatarShopModel::page_for(std::string_view key, int64_t kind) const {
  const AvatarCatalog::Items rows = filtered_items(kind);
  const auto at = std::find_if(rows.begin(), rows.end(), [key](const AvatarItem* item) { return item->key == key; });
  if (at == rows.end()) return 0;
  return static_cast<int64_t>(at - rows.begin()) / PAGE_SIZE;
}

bool AvatarShopModel::select(std::string_view key) {
  const AvatarItem* item = catalog().find(key);
  if (item == nullptr) return false;
  if (item->source != AvatarCatalog::KVD_SOURCE && !catalog().compatible(key, profile_->gender())) return false;
  // In the inventory a selection equips at once; if the profile refuses, selection and preview
  // stay as they were.
  if (inventory) {
    if (!profile_->equip(key, true)) return false;
    preview = profile_->equipped_set();
    preview_gender = profile_->gender();
  }
  selected_key = std::string(key);
  return true;
}

bool AvatarShopModel::try_selected() {
  if (inventory) return false;
  const AvatarItem* item = catalog().find(selected_key);
  if (item == nullptr) return false;
  if (profile_->owns(item->key)) {
    if (!profile_->equip(item->key, true)) return false;
    preview = profile_->equipped_set();
    preview_gender = profile_->gender();
  } else if (!fits_gender(*item, preview_gender)) {
    preview_gender = std::clamp<int64_t>(item->gender, 0, 1);
    preview = profile_->equipped_set(preview_gender);
  }
  // The range check guards the array index; a piece outside it leaves the slots alone but still
  // reports success.
  if (item->category >= 0 && item->category < EquipmentSet::CATEGORIES) {
    preview.pieces[static_cast<size_t>(item->category)] = item->key;
  }
  return true;
}

std::string AvatarShopModel::confirm_buy(std::string_view key, std::string_view currency) {
  return profile_->purchase(key, currency);
}
