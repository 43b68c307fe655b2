/*
 * Checks how the avatar catalog reads rows, maps keys between the legacy and the converted form,
 * picks defaults and adds up bonuses. Some tests pass rows straight to the constructor and so
 * cover the legacy rules alone. The `ConvertedCatalog` tests write files into a fixture package
 * first and then build the catalog without arguments, which makes it read them. The order matters
 * there: a file written after the catalog is built is not what that catalog was made from.
 */
#include "screens/avatar_catalog.hpp"

#include <string>

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"

namespace {

using Points = player_attributes::Points;

// The arguments follow the category numbers 0 to 3, which are also the indices into `pieces`.
EquipmentSet set_of(std::string head, std::string body, std::string glasses, std::string flag) {
  return EquipmentSet{{std::move(head), std::move(body), std::move(glasses), std::move(flag)}};
}

TEST(AvatarCatalog, RowsAreIndexedByKeyInLoadOrderAndLaterRowsReplaceInPlace) {
  const AvatarCatalog catalog(json_rows(R"([
    {"key": "0:0:0", "gender": 0, "category": 0, "id": 0, "name": "first"},
    {"key": "0:1:0", "gender": 0, "category": 1, "id": 0},
    {"key": "", "gender": 0, "category": 2, "id": 0},
    "not a row",
    {"gender": 0, "category": 2, "id": 0},
    {"key": "0:0:0", "gender": 0, "category": 0, "id": 0, "name": "second", "bonuses": [1.9, -1.9, "x"]}
  ])"));
  // Six elements leave two entries: the empty key, the bare string and the row without a key are
  // dropped, and the last row takes the place of the first without moving to the end.
  ASSERT_EQ(catalog.entries().size(), 2u);
  EXPECT_EQ(catalog.entries()[0].name, "second");
  // Bonus values are cut towards zero, so 1.9 gives 1 and -1.9 gives -1, and text counts as 0. The
  // stored row holds the same cleaned list.
  EXPECT_EQ(catalog.entries()[0].bonuses, (std::vector<int64_t>{1, -1, 0}));
  EXPECT_EQ(catalog.entries()[0].row.at("bonuses"), engine::Value(engine::List{1, -1, 0}));
  EXPECT_EQ(catalog.entries()[1].key, "0:1:0");
  EXPECT_FALSE(catalog.kvd_active());
  EXPECT_EQ(catalog.find(""), nullptr);
  EXPECT_EQ(catalog.find("9:9:9"), nullptr);
}

TEST(AvatarCatalog, WithoutTheConvertedCatalogKeysStayAsTheyAre) {
  const AvatarCatalog catalog(json_rows(LEGACY_ROWS));
  for (const char* key : {"2:2:0", "0:2:1", "0:0:0", "kvd:0:0:0", "7:7:7"}) {
    SCOPED_TRACE(key);
    // Even a key that no row has, such as 7:7:7, comes back as given; this call does not test
    // whether a piece exists.
    EXPECT_EQ(catalog.canonical_key(key, 1), key);
  }
  EXPECT_EQ(catalog.defaults(0), set_of("0:0:0", "0:1:0", "2:2:0", "2:3:0"));
  EXPECT_EQ(catalog.defaults(1), set_of("1:0:0", "1:1:0", "2:2:0", "2:3:0"));
  EXPECT_EQ(catalog.key_for(1, 3, 1), "2:3:1") << "a both-gender piece serves either gender";
  EXPECT_EQ(catalog.key_for(0, 2, 9), "");
  EXPECT_TRUE(catalog.compatible("2:3:0", 1));
  EXPECT_TRUE(catalog.compatible("0:0:1", 0));
  EXPECT_FALSE(catalog.compatible("0:0:1", 1));
  EXPECT_FALSE(catalog.compatible("nothing", 0));
  for (const AvatarItem& item : catalog.entries()) EXPECT_FALSE(AvatarCatalog::offline_piece(item)) << item.key;
}

TEST(AvatarCatalog, ARowWithoutGenderFitsBothAndOneWithANonNumberFitsNone) {
  const AvatarCatalog catalog(json_rows(R"([
    {"key": "2:3:9", "category": 3, "id": 9},
    {"key": "0:3:8", "gender": "male", "category": 3, "id": 8}
  ])"));
  // A missing gender suits either wearer. Text in its place is not read as missing, and the
  // leading 0 of the key does not help that row.
  EXPECT_TRUE(catalog.compatible("2:3:9", 0));
  EXPECT_TRUE(catalog.compatible("2:3:9", 1));
  EXPECT_FALSE(catalog.compatible("0:3:8", 0));
}

TEST(AvatarCatalog, DefaultsLeaveACategoryWithoutAPieceOfIdZeroEmpty) {
  const AvatarCatalog catalog(json_rows(R"([{"key": "0:0:0", "gender": 0, "category": 0, "id": 0}])"));
  EXPECT_EQ(catalog.defaults(0), set_of("0:0:0", "", "", ""));
  // The one head is for gender 0, so gender 1 gets four empty slots and no borrowed piece.
  EXPECT_EQ(catalog.defaults(1), set_of("", "", "", ""));
}

TEST(AvatarCatalog, BonusesSumWornPiecesOfTheirOwnSlotWithEightValues) {
  const AvatarCatalog catalog(json_rows(LEGACY_ROWS));
  struct Case {
    const char* name;
    EquipmentSet set;
    Points want;
  };
  // A piece counts when its category matches the slot it is worn in. That is decided by the row
  // and not by the key, so a head row filed under 0:2:5 adds nothing as glasses. A list of seven
  // values is ignored whole and not added in part.
  const Case cases[] = {
      {"two pieces", set_of("0:0:1", "0:1:0", "0:2:1", ""), Points{3, 1, 4, 4, 5, 6, 7, 18}},
      {"head piece worn as glasses", set_of("", "", "0:0:1", ""), Points{}},
      {"head filed under a glasses key", set_of("", "", "0:2:5", ""), Points{}},
      {"seven values", set_of("", "0:1:3", "", ""), Points{}},
      {"unknown and empty", set_of("nothing", "", "", ""), Points{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(catalog.bonuses(c.set), c.want);
  }
}

TEST(AvatarCatalog, OfflinePiecesAreConvertedUnsoldPiecesAboveIdZeroWithTheirDrawing) {
  // Dereferences both the parsed text and the finished row without a check, so the JSON handed in
  // has to be valid.
  const auto item = [](std::string_view json) { return *AvatarItem::from_row(engine::json_io::to_value(
                                                    *engine::json_io::parse(json))); };
  // The id and the layers are left to each case. The first case meets every condition, and each
  // later one breaks a single one: id 0, for sale, no layers, and lastly no "kvd" source.
  const std::string base = R"("key": "kvd:0:0:5", "gender": 0, "category": 0, "source": "kvd", "art_available": true)";
  const std::string layers = R"("layers": [{"atlas": "a.png"}])";
  EXPECT_TRUE(AvatarCatalog::offline_piece(item("{" + base + R"(, "id": 5, )" + layers + "}")));
  EXPECT_FALSE(AvatarCatalog::offline_piece(item("{" + base + R"(, "id": 0, )" + layers + "}")));
  EXPECT_FALSE(AvatarCatalog::offline_piece(item("{" + base + R"(, "id": 5, "buyable": true, )" + layers + "}")));
  EXPECT_FALSE(AvatarCatalog::offline_piece(item("{" + base + R"(, "id": 5, "layers": []})")));
  EXPECT_FALSE(AvatarCatalog::offline_piece(
      item(R"({"key": "0:0:5", "gender": 0, "category": 0, "id": 5, "art_available": true, )" + layers + "}")));
}

class ConvertedCatalog : public ::testing::Test {
 protected:
  FixturePackage package{"avatar-catalog"};
};

TEST_F(ConvertedCatalog, LoadsBothFilesAndMapsLegacyKeys) {
  package.write_legacy(LEGACY_ROWS);
  package.write_kvd(KVD_CATALOG);
  const AvatarCatalog catalog;
  ASSERT_TRUE(catalog.kvd_active());
  EXPECT_EQ(catalog.entries().front().key, "0:0:0") << "legacy rows come first";
  EXPECT_EQ(catalog.entries().back().key, "kvd:0:0:8");
  struct Case {
    const char* key;
    int64_t gender;
    const char* want;
  };
  // The shared glasses 2:2:0 split by the wearer's gender, while 0:2:1 gives the same piece for
  // both. 1:0:1 has no converted counterpart here and stays, as does a key already in converted
  // form.
  const Case cases[] = {
      {"2:2:0", 0, "kvd:0:2:0"}, {"2:2:0", 1, "kvd:1:2:0"}, {"0:2:1", 0, "kvd:0:2:2"},
      {"0:2:1", 1, "kvd:0:2:2"}, {"1:1:0", 0, "kvd:1:1:0"}, {"0:0:1", 1, "kvd:0:0:1"}, {"1:0:1", 1, "1:0:1"},
      {"kvd:0:0:5", 1, "kvd:0:0:5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.gender));
    EXPECT_EQ(catalog.canonical_key(c.key, c.gender), c.want);
  }
  EXPECT_EQ(catalog.defaults(1), set_of("kvd:1:0:0", "kvd:1:1:0", "kvd:1:2:0", "kvd:2:3:0"));
  EXPECT_EQ(catalog.key_for(0, 0, 1), "") << "with the converted catalog only converted keys are built";
  EXPECT_EQ(catalog.bonuses(set_of("", "", "kvd:0:2:2", "")), (Points{0, 0, 0, 0, 0, 0, 3, 0}));
}

TEST_F(ConvertedCatalog, IsIgnoredWholeUnlessVersionOneWithARecordList) {
  package.write_legacy(LEGACY_ROWS);
  // In turn: a wrong version, records that are not a list, no version, a list at the top, and text
  // that does not parse. Each pass overwrites the file and builds a new catalog.
  for (const char* kvd : {R"({"version": 2, "records": []})", R"({"version": 1, "records": {}})",
                          R"({"records": []})", "[]", "{broken"}) {
    SCOPED_TRACE(kvd);
    package.write_kvd(kvd);
    const AvatarCatalog catalog;
    EXPECT_FALSE(catalog.kvd_active());
    // The count matches the legacy rows alone, so nothing of the refused file was merged in.
    EXPECT_EQ(catalog.entries().size(), json_rows(LEGACY_ROWS).size());
    EXPECT_EQ(catalog.canonical_key("2:2:0", 1), "2:2:0");
    EXPECT_EQ(catalog.defaults(0), set_of("0:0:0", "0:1:0", "2:2:0", "2:3:0"));
  }
}

TEST_F(ConvertedCatalog, AMissingOrMalformedLegacyFileGivesNoLegacyRows) {
  package.write_legacy(R"({"key": "0:0:0"})");
  package.write_kvd(KVD_CATALOG);
  const AvatarCatalog catalog;
  // The legacy file holds an object where a list is expected. That costs its own rows but does not
  // stop the converted catalog from loading.
  EXPECT_TRUE(catalog.kvd_active());
  EXPECT_EQ(catalog.find("0:0:1"), nullptr);
  EXPECT_NE(catalog.find("kvd:0:0:0"), nullptr);
}

}  // namespace
