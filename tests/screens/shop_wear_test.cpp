// Wearing pieces in the shop (the try button, the owned list) and the gender toggle, on the
// real main node over the shop fixture catalog with the profile in a scratch folder.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui_fixture.hpp"
#include "named_control.hpp"
#include "shop_screen_fixture.hpp"

namespace shop_wear_test {
namespace {

// The first number in a key is the gender, 0 male and 1 female, and the second is the category,
// which is also the slot in an equipment set: 0 head, 1 body.
constexpr std::string_view TIARA = "kvd:1:0:2";  // female head, 50 gold
constexpr std::string_view GOWN = "kvd:1:1:4";   // female body
constexpr std::string_view COAT = "kvd:0:1:5";   // male body, 80 gold
constexpr std::string_view HELMET = "kvd:0:0:1";

class ShopWear : public ShopScreenFixture {
 protected:
  void TearDown() override {
    // Removes faults that a test did not use up, so that they cannot reach the next test's saves.
    engine::files::inject_write_faults({});
    ShopScreenFixture::TearDown();
  }
  void click(const engine::Control& control) {
    GuiDriver{game().gui()}.click(control.global_transform().xform(control.size() * 0.5f));
    frame();
  }
  void select(std::string_view key) {
    AvatarShopModel& model = *shop().model();
    // The piece's own category and page are shown, since its card exists only there. The final
    // check makes sure the refresh kept the selection.
    const AvatarItem* item = model.catalog().find(key);
    ASSERT_NE(item, nullptr);
    model.selected_key = std::string(key);
    shop().refresh(item->category, model.page_for(key, item->category));
    ASSERT_EQ(model.selected_key, key);
  }
  AvatarShop::CardButton* selected_card() {
    // Goes through the cards of the page being shown and takes the one flagged as selected. The
    // result is null when the selected piece is on another page or nothing is selected.
    for (const auto& child : shop().cards()->children()) {
      auto* card = dynamic_cast<AvatarShop::CardButton*>(child.get());
      if (card != nullptr && card->selected) return card;
    }
    return nullptr;
  }
  engine::Control* owned_row(std::string_view key) {
    // Row names use the key with its colons replaced: "kvd:0:1:5" is the row "Owned_kvd_0_1_5".
    // The result is null if the list has no such row.
    std::string id(key);
    std::replace(id.begin(), id.end(), ':', '_');
    return find_named(*shop().inventory_scroll(), "Owned_" + id);
  }
};

TEST_F(ShopWear, TryingOnAnOwnedFemalePieceSwitchesAMaleProfileToFemale) {
  AvatarShop& s = open_fixture_shop();
  Profile& profile = *game().profile;
  ASSERT_EQ(s.gender_button()->text(), "♂ Masculino");
  ASSERT_EQ(s.model()->confirm_buy(TIARA, "gold"), "ok");
  select(TIARA);
  ASSERT_EQ(s.try_state(), AvatarShop::WEAR);
  // One press on an owned piece of the other gender changes the gender, wears the piece, saves
  // both and moves to the page that shows it. The checks below take these in turn.
  click(*s.button("b_store_puton"));
  EXPECT_EQ(profile.gender(), 1);
  EXPECT_EQ(profile.equipped_set().pieces[0], TIARA);
  EXPECT_EQ(s.gender_button()->text(), "♀ Feminino");
  EXPECT_EQ(s.status_label()->text(), "Avatar vestido e salvo");
  EXPECT_EQ(s.model()->page, s.model()->page_for(TIARA, 0));
  ASSERT_NE(selected_card(), nullptr) << "the piece's page shows it";
  EXPECT_EQ(selected_card()->item.key, TIARA);
  EXPECT_EQ(s.try_state(), AvatarShop::WORN);
  EXPECT_TRUE(s.button("b_store_puton")->is_disabled());
  // Loaded from the file, so the new gender and the worn piece are both known to be saved.
  Profile stored(profile_path(), profile.catalog());
  stored.load_profile();
  EXPECT_EQ(stored.gender(), 1) << "saved";
  EXPECT_EQ(stored.equipped_set().pieces[0], TIARA);
}

TEST_F(ShopWear, TryingOnAPieceNotOwnedChangesOnlyThePreview) {
  AvatarShop& s = open_fixture_shop();
  const std::string before = profile_bytes();
  select(GOWN);
  click(*s.button("b_store_puton"));
  EXPECT_EQ(s.status_label()->text(), "Prévia temporária · compre para vestir");
  // The preview keeps its own gender. It turns to 1 to show the gown, while the profile, the
  // gender button and the file all stay male.
  EXPECT_EQ(s.model()->preview_gender, 1) << "a female piece shows the female set";
  EXPECT_EQ(s.model()->preview.pieces[1], GOWN);
  EXPECT_EQ(game().profile->gender(), 0);
  EXPECT_EQ(s.gender_button()->text(), "♂ Masculino");
  EXPECT_EQ(profile_bytes(), before);
  EXPECT_TRUE(s.button("b_store_puton")->is_disabled()) << "already on the preview";
  EXPECT_FALSE(s.button("b_store_buy")->is_disabled());
}

TEST_F(ShopWear, AnOwnedRowIsWornAndItsCategoryShown) {
  AvatarShop& s = open_fixture_shop();
  ASSERT_EQ(s.model()->confirm_buy(COAT, "gold"), "ok");
  // The coat was bought through the model, which leaves the screen as it was. The refresh rebuilds
  // the owned list so that the row can be found.
  s.refresh(0, 0);
  engine::Control* row = owned_row(COAT);
  ASSERT_NE(row, nullptr);
  // rfind() with a start of 0 matches only at the beginning, so this is a test for a prefix, and
  // the rest of the tooltip may vary.
  EXPECT_EQ(row->tooltip_text().rfind("Wear Coat", 0), 0u) << row->tooltip_text();
  click(*row);
  EXPECT_EQ(game().profile->equipped_set().pieces[1], COAT);
  // The shop was showing category 0, so wearing a body piece from the list must also move the page
  // to category 1.
  EXPECT_EQ(s.model()->category, 1);
  EXPECT_EQ(s.model()->selected_key, COAT);
  EXPECT_EQ(s.model()->preview.pieces[1], COAT);
  EXPECT_EQ(s.status_label()->text(), "Avatar vestido e salvo");
  EXPECT_EQ(s.try_state(), AvatarShop::WORN);
}

TEST_F(ShopWear, ARefusedWearOrGenderChangeSaysSoAndChangesNothing) {
  AvatarShop& s = open_fixture_shop();
  Profile& profile = *game().profile;
  ASSERT_EQ(s.model()->confirm_buy(HELMET, "gold"), "ok");
  s.refresh(0, 0);
  // Both are taken after the purchase and before the first fault, so the two refused actions are
  // compared with the same starting point.
  const EquipmentSet preview = s.model()->preview;
  const std::string before = profile_bytes();

  engine::files::inject_write_faults({engine::files::WriteFault::rename});
  click(*s.gender_button());
  EXPECT_EQ(s.status_label()->text(), "Não foi possível salvar o gênero");
  EXPECT_EQ(profile.gender(), 0);
  EXPECT_EQ(s.gender_button()->text(), "♂ Masculino");
  EXPECT_EQ(s.model()->preview, preview);
  EXPECT_EQ(profile_bytes(), before);

  // The failed gender change used up the first fault, so the wear needs one of its own in order to
  // fail.
  engine::files::inject_write_faults({engine::files::WriteFault::rename});
  engine::Control* row = owned_row(HELMET);
  ASSERT_NE(row, nullptr);
  click(*row);
  EXPECT_EQ(s.status_label()->text(), "Não foi possível salvar o avatar");
  EXPECT_NE(profile.equipped_set().pieces[0], HELMET);
  EXPECT_EQ(s.model()->preview, preview);
  EXPECT_EQ(profile_bytes(), before);
}

TEST_F(ShopWear, TheGenderToggleShowsTheOtherSetFromPageZero) {
  struct Row {
    const char* name;
    bool android;
    const char* male;
    const char* female;
  };
  // On Android the button shows only the sign, while the desktop adds the word.
  const Row rows[] = {{"desktop", false, "♂ Masculino", "♀ Feminino"}, {"android", true, "♂", "♀"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AvatarShop& s = open_fixture_shop({}, {1600.0f, 800.0f}, row.android);
    Profile& profile = *game().profile;
    EXPECT_EQ(s.gender_button()->text(), row.male);
    // Something must be selected first, or the empty key after the toggle would prove nothing.
    select(HELMET);
    click(*s.gender_button());
    EXPECT_EQ(profile.gender(), 1);
    EXPECT_EQ(s.gender_button()->text(), row.female);
    // Each gender has its own saved set, and the toggle must load the female one into the preview,
    // dropping what was being tried on.
    EXPECT_EQ(s.model()->preview, profile.equipped_set(1));
    EXPECT_EQ(s.model()->preview_gender, 1);
    EXPECT_EQ(s.model()->selected_key, "");
    EXPECT_EQ(s.model()->page, 0);
    Profile stored(profile_path(), profile.catalog());
    stored.load_profile();
    EXPECT_EQ(stored.gender(), 1);
    // The second click must lead back to male, so the toggle is checked in both directions.
    click(*s.gender_button());
    EXPECT_EQ(profile.gender(), 0);
    EXPECT_EQ(s.gender_button()->text(), row.male);
  }
}

}  // namespace

}  // namespace shop_wear_test
