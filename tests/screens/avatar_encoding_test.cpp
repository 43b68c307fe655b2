// The 8-byte native form of a worn set, with the native slots from classic.json.
#include <string>

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "screens/avatar_catalog.hpp"

namespace {

using NativeSet = AvatarCatalog::NativeSet;

// The id 300 is there because it does not fit in one byte. There are no glasses for gender 1,
// which matters when an empty slot is decoded.
constexpr std::string_view WORN_CATALOG = R"({"version": 1, "records": [
  {"key": "kvd:0:0:0", "gender": 0, "category": 0, "id": 0, "source": "kvd"},
  {"key": "kvd:0:0:5", "gender": 0, "category": 0, "id": 5, "source": "kvd"},
  {"key": "kvd:0:1:300", "gender": 0, "category": 1, "id": 300, "source": "kvd"},
  {"key": "kvd:0:2:2", "gender": 0, "category": 2, "id": 2, "source": "kvd"},
  {"key": "kvd:1:0:3", "gender": 1, "category": 0, "id": 3, "source": "kvd"},
  {"key": "kvd:1:1:0", "gender": 1, "category": 1, "id": 0, "source": "kvd"},
  {"key": "kvd:2:3:0", "gender": 2, "category": 3, "id": 0, "source": "kvd"},
  {"key": "kvd:2:3:7", "gender": 2, "category": 3, "id": 7, "source": "kvd"}
]})";

// Native records for all but the male glasses; one for a key the catalog lacks.
constexpr std::string_view CLASSIC = R"({"records": [
  {"key": "kvd:0:0:5", "dat": "head_m05.dat", "slot": 1, "slot_name": "head"},
  {"key": "kvd:0:1:300", "dat": "body_m300.dat", "slot": 0, "slot_name": "body"},
  {"key": "kvd:1:0:3", "dat": "head_f03.dat", "slot": 1, "slot_name": "head"},
  {"key": "kvd:2:3:7", "dat": "flag07.dat", "slot": 3, "slot_name": "flag"},
  {"key": "kvd:9:9:9", "dat": "nothing.dat", "slot": 2, "slot_name": "goggle"}
]})";

// Both files are written in the constructor, before a test builds its catalog, because the catalog
// reads them while it is being constructed.
class AvatarEncodingTest : public ::testing::Test {
 protected:
  AvatarEncodingTest() {
    package_.write_kvd(WORN_CATALOG);
    package_.write("kvd/avatars/classic.json", CLASSIC);
  }
  FixturePackage package_{"skv-avatar-encoding"};
};

TEST_F(AvatarEncodingTest, ClassicRecordsAttachToTheirPiecesOnly) {
  const AvatarCatalog catalog;
  ASSERT_TRUE(catalog.kvd_active());
  const AvatarItem& head = *catalog.find("kvd:0:0:5");
  EXPECT_EQ(head.dat, "head_m05.dat");
  EXPECT_EQ(head.slot, 1);
  EXPECT_EQ(head.slot_name, "head");
  // The record is merged into the raw row as well as the typed fields, so both views agree.
  EXPECT_EQ(head.row.at("dat"), engine::Value("head_m05.dat"));
  EXPECT_EQ(catalog.find("kvd:9:9:9"), nullptr);
  const AvatarItem& glasses = *catalog.find("kvd:0:2:2");
  // The slot stays at -1 to show that no native record was found; `slot_of` then falls back on the
  // category.
  EXPECT_EQ(glasses.slot, -1);
  EXPECT_EQ(AvatarCatalog::slot_of(glasses), 2) << "a piece without its record takes its category's slot";
}

TEST_F(AvatarEncodingTest, EmptySetsGiveTheBareGenderWordsAndNoFlag) {
  const AvatarCatalog catalog;
  // Each slot takes two bytes, low byte first. Gender 0 sets the top bit, so an empty body, head
  // or glasses word is 0x8000, stored as 0, 128. The flag's word is plain zero.
  EXPECT_EQ(catalog.encode_equipped(EquipmentSet{}, 0), (NativeSet{0, 128, 0, 128, 0, 128, 0, 0}));
  EXPECT_EQ(catalog.encode_equipped(EquipmentSet{}, 1), (NativeSet{0, 0, 0, 0, 0, 0, 0, 0}));
  // A piece of the other gender is refused like a missing one.
  EXPECT_EQ(catalog.encode_equipped(EquipmentSet{{"kvd:1:0:3", "", "", ""}}, 0),
            (NativeSet{0, 128, 0, 128, 0, 128, 0, 0}));
}

TEST_F(AvatarEncodingTest, WornSetsSurviveTheNativeForm) {
  const AvatarCatalog catalog;
  const EquipmentSet male{{"kvd:0:0:5", "kvd:0:1:300", "kvd:0:2:2", "kvd:2:3:7"}};
  // Slot order body, head, glasses, flag; the body's id 300 needs both bytes.
  EXPECT_EQ(catalog.encode_equipped(male, 0),
            (NativeSet{300 & 0xFF, 0x80 | (300 >> 8), 5, 0x80, 2, 0x80, 7, 0x80}));
  EXPECT_EQ(catalog.decode_equipped(catalog.encode_equipped(male, 0)), male);
  // For gender 1, id 0 and an empty slot both give a zero word. The body decodes to its piece of
  // id 0, while the glasses stay empty because the catalog has none for this gender.
  const EquipmentSet female{{"kvd:1:0:3", "kvd:1:1:0", "", "kvd:2:3:0"}};
  EXPECT_EQ(catalog.decode_equipped(catalog.encode_equipped(female, 1)), female);
}

TEST_F(AvatarEncodingTest, FindClassicRefusesWordsThatNameNoFittingPiece) {
  const AvatarCatalog catalog;
  const AvatarItem* glasses = catalog.find("kvd:0:2:2");
  struct Case {
    const char* name;
    int64_t dword;
    const char* want;  // "" for refused
  };
  // The slot sits above the low 16 bits, and the low word holds the gender bit 0x8000 and the id,
  // so 0x8005 is id 5 for gender 0 and 0x8063 is id 99. The whole value is checked: a stray bit
  // above the slot is refused and not masked off.
  const Case cases[] = {
      {"piece without a native record", AvatarCatalog::classic_dword(glasses, 0), "kvd:0:2:2"},
      {"flag of id 0", int64_t{3} << 16, "kvd:2:3:0"},
      {"male head", (int64_t{1} << 16) | 0x8005, "kvd:0:0:5"},
      {"female word for a male head", (int64_t{1} << 16) | 5, ""},
      {"male word for a female head", (int64_t{1} << 16) | 0x8003, ""},
      {"unknown id", (int64_t{1} << 16) | 0x8063, ""},
      {"slot above 3", (int64_t{4} << 16) | 0x8005, ""},
      {"bits above the slot", (int64_t{1} << 24) | (int64_t{1} << 16) | 0x8005, ""},
      {"negative", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AvatarItem* found = catalog.find_classic(c.dword);
    EXPECT_EQ(found == nullptr ? std::string() : found->key, c.want);
  }
  // No piece gives -1, a value that `find_classic` refuses in the table above.
  EXPECT_EQ(AvatarCatalog::classic_dword(nullptr, 0), -1);
  EXPECT_EQ(AvatarCatalog::classic_word(catalog.find("kvd:2:3:0"), 0), 0) << "the plain flag has no gender bit";
}

}  // namespace
