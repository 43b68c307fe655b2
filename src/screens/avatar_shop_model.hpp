#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/player_attributes.hpp"
#include "screens/avatar_catalog.hpp"
#include "screens/equipment_set.hpp"

class Profile;

// One visit to the avatar shop: the category and page shown, the selection, the set on the
// preview figure and a draft of the attribute points. Lasting changes go through the profile.
class AvatarShopModel final {
 public:
  static constexpr int64_t PAGE_SIZE = 9;
  static constexpr int64_t CATEGORY_MAX = 3;

  // Without a catalog the profile's is used; the profile must outlive the model.
  explicit AvatarShopModel(Profile& player_profile, std::optional<AvatarCatalog> avatar_catalog = std::nullopt);

  // The preview wears the profile's set again, and the draft and selection start over.
  void reset_preview();
  // The pieces of the page shown, at most nine; drops a selection that is not among them.
  AvatarCatalog::Items filter(int64_t kind, std::string_view text, bool owned_only, int64_t requested = 0);
  AvatarCatalog::Items filtered_items(int64_t kind) const;
  int64_t page_for(std::string_view key, int64_t kind) const;
  bool select(std::string_view key);
  bool try_selected();
  // The profile's purchase code, unchanged.
  std::string confirm_buy(std::string_view key, std::string_view currency);

  Profile& profile() const { return *profile_; }
  const AvatarCatalog& catalog() const;

  int64_t category = 0;
  std::string query;
  bool inventory = false;
  int64_t page = 0;
  int64_t last_page = 1;
  std::string selected_key;
  EquipmentSet preview;
  int64_t preview_gender = 0;
  player_attributes::Points draft_attributes{};

 private:
  bool listed(const AvatarItem& item) const;

  Profile* profile_;
  std::optional<AvatarCatalog> own_catalog_;
};
