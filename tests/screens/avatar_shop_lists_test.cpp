// The lists the shop and the owned-pieces panel show, with and without the converted catalog.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "screens/avatar_catalog.hpp"

namespace {

using Keys = std::vector<std::string>;

// Keeps the order of the list, so the comparisons below check the sorting as well as the contents.
Keys keys_of(const AvatarCatalog::Items& items) {
  Keys keys;
  for (const AvatarItem* item : items) keys.push_back(item->key);
  return keys;
}

// Heads out of id order, a female head, a both-gender head and flags for both genders.
constexpr std::string_view SHOP_CATALOG = R"({"version": 1, "records": [
  {"key": "kvd:0:0:4", "gender": 0, "category": 0, "id": 4, "source": "kvd"},
  {"key": "kvd:1:0:2", "gender": 1, "category": 0, "id": 2, "source": "kvd"},
  {"key": "kvd:0:0:0", "gender": 0, "category": 0, "id": 0, "source": "kvd"},
  {"key": "kvd:2:0:3", "gender": 2, "category": 0, "id": 3, "source": "kvd"},
  {"key": "kvd:1:0:0", "gender": 1, "category": 0, "id": 0, "source": "kvd"},
  {"key": "kvd:0:0:1", "gender": 0, "category": 0, "id": 1, "source": "kvd"},
  {"key": "kvd:0:1:0", "gender": 0, "category": 1, "id": 0, "source": "kvd"},
  {"key": "kvd:2:3:0", "gender": 2, "category": 3, "id": 0, "source": "kvd"}
]})";

TEST(AvatarShopLists, WearersPiecesByIdThenTheOtherGendersEachPieceOnce) {
  const FixturePackage package("skv-shop-lists");
  package.write_legacy(LEGACY_ROWS);
  package.write_kvd(SHOP_CATALOG);
  const AvatarCatalog catalog;
  ASSERT_TRUE(catalog.kvd_active());
  // Pieces for both genders are sorted in with the wearer's own: ids 0, 1, 3 and 4, though the
  // file lists 4 first and 3 after 0.
  EXPECT_EQ(keys_of(catalog.items(0, 0)), (Keys{"kvd:0:0:0", "kvd:0:0:1", "kvd:2:0:3", "kvd:0:0:4"}))
      << "converted pieces only, by id";
  // The other gender's heads, ids 0 and 2, follow as a group of their own. The shared head with id
  // 3 already stood in the first group and is not repeated.
  EXPECT_EQ(keys_of(catalog.shop_items(0, 0)),
            (Keys{"kvd:0:0:0", "kvd:0:0:1", "kvd:2:0:3", "kvd:0:0:4", "kvd:1:0:0", "kvd:1:0:2"}));
  EXPECT_EQ(keys_of(catalog.shop_items(1, 0)),
            (Keys{"kvd:1:0:0", "kvd:1:0:2", "kvd:2:0:3", "kvd:0:0:0", "kvd:0:0:1", "kvd:0:0:4"}));
  EXPECT_EQ(keys_of(catalog.shop_items(0, 3)), (Keys{"kvd:2:3:0"})) << "a both-gender piece stands once";
  // The converted catalog has no piece of category 2, and the shop list doesn't fall back to the
  // older rows to fill the gap.
  EXPECT_EQ(keys_of(catalog.shop_items(1, 2)), Keys{});
}

TEST(AvatarShopLists, InventoryKeepsLegacyPiecesWithoutAConvertedCounterpart) {
  const FixturePackage package("skv-shop-inventory");
  package.write_legacy(LEGACY_ROWS);
  package.write_kvd(SHOP_CATALOG);
  const AvatarCatalog catalog;
  // "0:0:0" and "0:0:1" have converted counterparts; "0:2:5" (a head under a glasses-looking
  // key) has none, so an older profile that owns it can still wear it.
  EXPECT_EQ(keys_of(catalog.inventory_items(0, 0)),
            (Keys{"kvd:0:0:0", "kvd:0:0:1", "kvd:2:0:3", "kvd:0:0:4", "0:2:5"}));
  // The shared legacy glasses turn into the wearer's own converted ones, so they are not kept.
  EXPECT_EQ(keys_of(catalog.inventory_items(0, 2)), Keys{});
  // "1:0:0" gives way to "kvd:1:0:0", while "1:0:1" stays because the fixture has no "kvd:1:0:1".
  EXPECT_EQ(keys_of(catalog.inventory_items(1, 0)), (Keys{"kvd:1:0:0", "kvd:1:0:2", "kvd:2:0:3", "1:0:1"}));
  // With the third argument set, the shop list takes in the older pieces too. They close the group
  // of their own gender: "1:0:1" comes before the first male head and "0:2:5" at the very end.
  EXPECT_EQ(keys_of(catalog.shop_items(1, 0, true)),
            (Keys{"kvd:1:0:0", "kvd:1:0:2", "kvd:2:0:3", "1:0:1", "kvd:0:0:0", "kvd:0:0:1", "kvd:0:0:4", "0:2:5"}));
}

TEST(AvatarShopLists, WithoutTheConvertedCatalogOnlyTheWearersAndSharedPiecesAreListed) {
  // The catalog is built straight from the rows, without a package, so there is no converted part.
  const AvatarCatalog catalog(json_rows(LEGACY_ROWS));
  // The female heads are missing here, unlike in the converted shop list, which adds the other
  // gender's pieces.
  EXPECT_EQ(keys_of(catalog.shop_items(0, 0)), (Keys{"0:0:0", "0:0:1", "0:2:5"}));
  EXPECT_EQ(keys_of(catalog.shop_items(1, 0)), (Keys{"1:0:0", "1:0:1"}));
  EXPECT_EQ(keys_of(catalog.shop_items(1, 3, true)), (Keys{"2:3:0", "2:3:1"}));
}

TEST(AvatarShopLists, LegacyCatalogAloneWhetherOrNotTheConvertedOneIsPackaged) {
  const FixturePackage package("skv-shop-legacy");
  package.write_legacy(LEGACY_ROWS);
  const size_t legacy_rows = json_rows(LEGACY_ROWS).size();
  // The order matters: the converted file stays in the package once written, so the pass without
  // it has to come first.
  for (const bool with_kvd : {false, true}) {
    SCOPED_TRACE(with_kvd ? "with the converted catalog" : "legacy file only");
    if (with_kvd) package.write_kvd(SHOP_CATALOG);
    const AvatarCatalog legacy = AvatarCatalog::legacy();
    EXPECT_FALSE(legacy.kvd_active());
    EXPECT_EQ(legacy.entries().size(), legacy_rows);
    EXPECT_EQ(legacy.find("kvd:0:0:0"), nullptr);
    EXPECT_EQ(legacy.defaults(0).pieces[0], "0:0:0");
    // The default constructor does read the converted file, which proves that the file was there
    // for legacy() to pass over.
    EXPECT_EQ(AvatarCatalog().kvd_active(), with_kvd);
  }
}

}  // namespace
