// The shop visit's state: pages of nine, the selection, trying pieces on and buying.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile.hpp"
#include "avatar_fixture.hpp"
#include "scratch_dir_test.hpp"
#include "screens/avatar_shop_model.hpp"

namespace avatar_shop_model_test {
namespace {

using F = engine::files::WriteFault;

// Builds one catalog row as JSON. The extra text goes in unchanged before the closing brace, so it
// must be empty or begin with a comma. The name is "Piece " and the key, which the name filter
// test relies on.
std::string record(std::string_view key, int gender, int category, int id, std::string_view extra) {
  return std::string(R"({"key": ")") + std::string(key) + R"(", "gender": )" + std::to_string(gender) +
         R"(, "category": )" + std::to_string(category) + R"(, "id": )" + std::to_string(id) +
         R"(, "source": "kvd", "name": "Piece )" + std::string(key) + "\"" + std::string(extra) + "}";
}

constexpr std::string_view FOR_SALE =
    R"(, "buyable": true, "art_available": true, "gold_price": 100, "cash_price": 5, "layers": [{"atlas": "a.png"}])";

// Defaults of both genders, `heads` male heads for sale, a female body for sale, an offline
// male glasses piece and a male flag that is neither for sale nor offline.
std::string shop_catalog(int heads) {
  // Rows are joined by hand: each one brings its own trailing comma except the last, so a new row
  // belongs above the final flag.
  std::string rows;
  // Categories 0 to 2 get a default for each gender; the default flag is one shared row of gender
  // 2.
  for (int gender = 0; gender < 2; ++gender) {
    for (int category = 0; category < 3; ++category) {
      rows += record("kvd:" + std::to_string(gender) + ":" + std::to_string(category) + ":0", gender, category, 0,
                     "") + ",";
    }
  }
  rows += record("kvd:2:3:0", 2, 3, 0, "") + ",";
  for (int id = 1; id <= heads; ++id) rows += record("kvd:0:0:" + std::to_string(id), 0, 0, id, FOR_SALE) + ",";
  rows += record("kvd:1:1:4", 1, 1, 4, FOR_SALE) + ",";
  // It has art and layers but is not buyable, which makes it a piece that is given away.
  rows += record("kvd:0:2:9", 0, 2, 9, R"(, "art_available": true, "layers": [{"atlas": "a.png"}])") + ",";
  // A price alone does not put a piece up for sale: this row has neither the buyable mark nor any
  // layers.
  rows += record("kvd:0:3:7", 0, 3, 7, R"(, "art_available": true, "gold_price": 10)");
  return R"({"version": 1, "records": [)" + rows + "]}";
}

std::vector<std::string> keys_of(const AvatarCatalog::Items& items) {
  std::vector<std::string> keys;
  for (const AvatarItem* item : items) keys.push_back(item->key);
  return keys;
}

// The profile file lives in the scratch folder, while the catalogs come from a package of their
// own.
class ShopModel : public ScratchDirTest {
 protected:
  ShopModel() : ScratchDirTest("skv-shop-model") {}

  // Replaces the profile and the package, so a reference from an earlier call is dead afterwards
  // and a model built on it must not be used again.
  Profile& open(int heads) {
    profile_.reset();
    package_.reset();  // before the next one takes the package variable
    package_ = std::make_unique<FixturePackage>("skv-shop-model-package");
    package_->write_legacy("[]");
    package_->write_kvd(shop_catalog(heads));
    // The catalog is built only now, after both files are written, because its constructor reads
    // them.
    profile_ = std::make_unique<Profile>(dir_ / "profile.json", AvatarCatalog());
    return *profile_;
  }
  // Reads the profile file into a separate object, so a check on it sees what was saved and not
  // what is merely in memory.
  Profile reloaded() const {
    Profile copy(dir_ / "profile.json", profile_->catalog());
    copy.load_profile();
    return copy;
  }

  std::unique_ptr<FixturePackage> package_;
  std::unique_ptr<Profile> profile_;
};

TEST_F(ShopModel, PagesHoldNineAndRequestsAreClampedToThem) {
  struct Row {
    int heads;
    int64_t requested;
    int64_t page;
    int64_t last_page;
    size_t visible;
    const char* first;
  };
  // The page counts from 0 while last_page is the number of pages, at least 1 even for an empty
  // list. Ten heads make two pages, so a request for page 7 ends on page 1 with one head, and a
  // request for -1 ends on page 0.
  const Row rows[] = {
      {0, 0, 0, 1, 0, ""},          {9, 0, 0, 1, 9, "kvd:0:0:1"},  {10, 0, 0, 2, 9, "kvd:0:0:1"},
      {10, 1, 1, 2, 1, "kvd:0:0:10"}, {10, -1, 0, 2, 9, "kvd:0:0:1"}, {10, 7, 1, 2, 1, "kvd:0:0:10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.heads) + " heads, page " + std::to_string(row.requested));
    // The model lives for one pass only, since the next open() replaces the profile it works on.
    AvatarShopModel model(open(row.heads));
    const AvatarCatalog::Items shown = model.filter(0, "", false, row.requested);
    EXPECT_EQ(model.page, row.page);
    EXPECT_EQ(model.last_page, row.last_page);
    ASSERT_EQ(shown.size(), row.visible);
    if (!shown.empty()) {
      EXPECT_EQ(shown.front()->key, row.first);
    }
  }
}

TEST_F(ShopModel, ListsOnlyPiecesForSaleOrGivenAwayAndFindsTheirPage) {
  AvatarShopModel model(open(10));
  EXPECT_EQ(keys_of(model.filter(2, "", false)), std::vector<std::string>{"kvd:0:2:9"}) << "the offline piece";
  EXPECT_TRUE(model.filter(3, "", false).empty()) << "neither for sale nor offline, and the defaults are free";
  EXPECT_EQ(keys_of(model.filter(1, "", false)), std::vector<std::string>{"kvd:1:1:4"}) << "the other gender's too";
  EXPECT_EQ(model.filter(9, "", false).size(), 0u);
  EXPECT_EQ(model.category, 3) << "a category past the last is the flag";
  // The tenth head has index 9, and 9 / 9 = 1 puts it on the second page; the ninth has index 8
  // and stays on page 0.
  EXPECT_EQ(model.page_for("kvd:0:0:10", 0), 1);
  EXPECT_EQ(model.page_for("kvd:0:0:9", 0), 0);
  EXPECT_EQ(model.page_for("kvd:0:3:7", 3), 0) << "a key not listed";
  // The filter matches part of a name, so the text for head 1 finds head 10 as well.
  EXPECT_EQ(keys_of(model.filter(0, "PIECE KVD:0:0:1", false)), (std::vector<std::string>{"kvd:0:0:1", "kvd:0:0:10"}))
      << "the name filter ignores case";
}

TEST_F(ShopModel, TurningThePageOrTheCategoryDropsTheSelection) {
  AvatarShopModel model(open(10));
  model.filter(0, "", false, 0);
  ASSERT_TRUE(model.select("kvd:0:0:3"));
  model.filter(0, "", false, 0);
  EXPECT_EQ(model.selected_key, "kvd:0:0:3") << "the same page keeps it";
  // Only the page differs from the call before, and that alone clears the selection.
  model.filter(0, "", false, 1);
  EXPECT_EQ(model.selected_key, "");
  ASSERT_TRUE(model.select("kvd:0:0:10"));
  model.filter(1, "", false, 0);
  EXPECT_EQ(model.selected_key, "");
  EXPECT_FALSE(model.select("kvd:9:9:9"));
  EXPECT_EQ(model.selected_key, "") << "an unknown key is refused";
}

TEST_F(ShopModel, TryingOnAnOwnedPieceWearsAndSavesIt) {
  Profile& profile = open(3);
  AvatarShopModel model(profile);
  // The purchase works by key and needs no selection.
  ASSERT_EQ(model.confirm_buy("kvd:0:0:2", "gold"), "ok");
  EXPECT_FALSE(profile.equipped_set().pieces[0] == "kvd:0:0:2") << "buying does not wear";
  ASSERT_TRUE(model.select("kvd:0:0:2"));
  ASSERT_TRUE(model.try_selected());
  EXPECT_EQ(model.preview.pieces[0], "kvd:0:0:2");
  EXPECT_EQ(profile.equipped_set().pieces[0], "kvd:0:0:2");
  // The same piece in a fresh copy of the profile shows that trying it on also wrote the file.
  EXPECT_EQ(reloaded().equipped_set().pieces[0], "kvd:0:0:2");
}

TEST_F(ShopModel, TryingOnTheOtherGendersPieceSwitchesOnlyThePreview) {
  Profile& profile = open(3);
  AvatarShopModel model(profile);
  // Taken before the try-on: the preview should be the profile's own female set with just the body
  // exchanged.
  const EquipmentSet female = profile.equipped_set(1);
  ASSERT_TRUE(model.select("kvd:1:1:4"));
  ASSERT_TRUE(model.try_selected());
  EXPECT_EQ(model.preview_gender, 1);
  EquipmentSet expected = female;
  expected.pieces[1] = "kvd:1:1:4";
  EXPECT_EQ(model.preview, expected);
  // The piece is not owned, so it is only shown; wearing is kept for owned pieces.
  EXPECT_EQ(profile.gender(), 0) << "nothing owned, nothing changed in the profile";
  model.reset_preview();
  EXPECT_EQ(model.preview_gender, 0);
  EXPECT_EQ(model.preview, profile.equipped_set());
}

TEST_F(ShopModel, AFailedSaveLeavesThePreviewAsItWas) {
  Profile& profile = open(3);
  AvatarShopModel model(profile);
  // The piece has to be owned first, because only then does trying it on reach the save that is
  // made to fail.
  ASSERT_EQ(model.confirm_buy("kvd:0:0:1", "cash"), "ok");
  const EquipmentSet before = model.preview;
  ASSERT_TRUE(model.select("kvd:0:0:1"));
  // The fault hits the renaming step of the file write, so the new choice never reaches the
  // profile file.
  engine::files::inject_write_fault(F::rename);
  EXPECT_FALSE(model.try_selected());
  EXPECT_EQ(model.preview, before);
  EXPECT_EQ(profile.equipped_set(), before);
  // Injected anew, so that the purchase meets a failing write of its own.
  engine::files::inject_write_fault(F::rename);
  // A purchase that can't be saved reports "save" and is undone: the piece is not owned
  // afterwards.
  EXPECT_EQ(model.confirm_buy("kvd:0:0:2", "gold"), "save");
  EXPECT_FALSE(profile.owns("kvd:0:0:2"));
}

TEST_F(ShopModel, OwnedOnlyModeListsOwnedPiecesAndWearsOnSelect) {
  Profile& profile = open(3);
  AvatarShopModel model(profile);
  ASSERT_EQ(model.confirm_buy("kvd:1:1:4", "gold"), "ok");
  // This call also puts the model into owned-only mode, which the select below depends on. The
  // wearer's own body comes first, then the other gender's by id.
  EXPECT_EQ(keys_of(model.filter(1, "", true)), (std::vector<std::string>{"kvd:0:1:0", "kvd:1:1:0", "kvd:1:1:4"}))
      << "the defaults of both genders are owned";
  // In this mode selecting is enough to wear a piece, with no try_selected() in between.
  ASSERT_TRUE(model.select("kvd:1:1:4"));
  EXPECT_EQ(profile.gender(), 1) << "a one-gender piece switches the wearer";
  EXPECT_EQ(model.preview_gender, 1);
  EXPECT_EQ(model.preview.pieces[1], "kvd:1:1:4");
  EXPECT_FALSE(model.try_selected()) << "nothing to try in owned-only mode";
}

}  // namespace

}  // namespace avatar_shop_model_test
