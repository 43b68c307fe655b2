// The avatar catalog's rows: any JSON list gives a catalog whose lookups, default sets,
// canonical keys, bonus sums, shop lists and native encoding work on every row it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/json_io.hpp"
#include "quiet_log.hpp"
#include "screens/avatar_catalog.hpp"

// Builds one catalog from the input and queries it with its own rows, then with raw bytes and
// small category and gender numbers; only a lookup that does not lead back to its row aborts, and
// the other results are dropped because those calls just have to return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  const auto json = engine::json_io::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  const AvatarCatalog catalog(engine::json_io::to_value(*json).as_list());
  for (const AvatarItem& item : catalog.entries()) {
    // Compares addresses, not contents, so two held rows with the same key would abort here: one
    // key can lead to only one of them.
    if (catalog.find(item.key) != &item) std::abort();
    (void)AvatarCatalog::offline_piece(item);
    (void)catalog.compatible(item.key, item.gender);
    (void)catalog.canonical_key(item.key, 1);
    EquipmentSet set;
    for (auto& piece : set.pieces) piece = item.key;
    (void)catalog.bonuses(set);
    (void)catalog.find_classic(AvatarCatalog::classic_dword(&item, item.gender));
    (void)catalog.decode_equipped(catalog.encode_equipped(set, item.gender));
  }
  AvatarCatalog::NativeSet bytes{};
  // The JSON text itself doubles as an encoded set; an input shorter than the array leaves the
  // remaining bytes zero.
  for (size_t i = 0; i < bytes.size() && i < size; ++i) bytes[i] = data[i];
  (void)catalog.decode_equipped(bytes);
  for (int64_t category = 0; category < 4; ++category) {
    for (const AvatarItem* item : catalog.shop_items(0, category, true)) {
      if (catalog.find(item->key) != item) std::abort();
    }
  }
  for (int64_t gender = 0; gender < 3; ++gender) {
    const EquipmentSet set = catalog.defaults(gender);
    for (const auto& key : set.pieces) {
      // An empty key is accepted as a slot without a default; any other must name a held row.
      if (!key.empty() && catalog.find(key) == nullptr) std::abort();
    }
    (void)catalog.bonuses(set);
  }
  return 0;
}
