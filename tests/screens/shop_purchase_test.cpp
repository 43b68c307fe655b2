// The shop's try and buy buttons, the purchase dialog, and how Escape and the Android back
// button close the dialogs before leaving, on the real main node over the shop fixture catalog
// with the profile in a scratch folder.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/platform/os.hpp"
#include "input_events.hpp"
#include "named_control.hpp"
#include "shop_screen_fixture.hpp"

namespace {

using engine::Vec2;

// The first number in a key tells who can wear the piece (0 male, 1 female, 2 both) and the second
// is its category, 0 for head and 1 for body.
constexpr std::string_view HELMET = "kvd:0:0:1";  // male head, 1,500 gold or 70 cash
constexpr std::string_view COAT = "kvd:0:1:5";    // male body, 80 gold only
constexpr std::string_view HOOD = "kvd:2:0:3";    // head for both, 9 cash only
// Has neither a gold nor a cash price, so the buy button must stay off for it even with full
// balances.
constexpr std::string_view PRICELESS = "kvd:0:3:9";
constexpr std::string_view CAP = "kvd:0:0:0";  // the male default head

class ShopPurchase : public ShopScreenFixture {
 protected:
  // Empties the fault list before the base teardown, so a fault left by a test that stopped early
  // cannot spoil the next one's save.
  void TearDown() override {
    engine::files::inject_write_faults({});
    ShopScreenFixture::TearDown();
  }
  // The selection as a card press leaves it, on the piece's page.
  void select(std::string_view key) {
    // The key is set before the refresh, which is given the piece's own category and page. The
    // last check stops the helper if the selection did not survive the refresh, since later checks
    // would then be about nothing.
    AvatarShop& s = shop();
    AvatarShopModel& model = *s.model();
    const AvatarItem* item = model.catalog().find(key);
    ASSERT_NE(item, nullptr) << key;
    model.selected_key = std::string(key);
    s.refresh(item->category, model.page_for(key, item->category));
    ASSERT_EQ(model.selected_key, key) << "the piece is on the page shown";
  }
  void click(const engine::Control& control) {
    GuiDriver{game().gui()}.click(control.global_transform().xform(control.size() * 0.5f));
    frame();
  }
  engine::TextureButton* action(std::string_view name) {
    // The result is null both when no dialog is open and when the dialog has no such button, so
    // action_names() can simply probe for each name.
    engine::Control* modal = shop().modal();
    return modal == nullptr ? nullptr : dynamic_cast<engine::TextureButton*>(find_named(*modal, name));
  }
  // The dialog's action buttons, left to right.
  std::vector<std::string> action_names() {
    std::vector<std::string> names;
    // The names are tried in a fixed order, so the result tells which buttons exist and not where
    // they stand. The dialog test checks their order by position.
    for (const char* name : {"GoldPurchase", "CashPurchase", "CancelPurchase"}) {
      if (action(name) != nullptr) names.emplace_back(name);
    }
    return names;
  }
};

TEST_F(ShopPurchase, TheTryStateAndTheTryAndBuyButtonsFollowOwnershipWearingAndThePreview) {
  struct Row {
    const char* name;
    std::string_view key;
    bool owned;
    bool worn;       // the profile wears it
    bool previewed;  // the preview holds it
    // Shows the list of owned pieces only, where neither trying nor buying is offered.
    bool owned_only;
    int64_t gold;
    int64_t cash;
    std::string_view state;
    bool try_enabled;
    bool buy_enabled;
  };
  constexpr int64_t FULL = Profile::INITIAL_TEST_BALANCE;
  // The helmet costs 1,500 gold or 70 cash. With 1499 and 69 neither price is met and buying is
  // off, while 1499 and 70 meets the cash price and turns it on. One price within reach is enough.
  const Row rows[] = {
      {"not owned", HELMET, false, false, false, false, FULL, FULL, AvatarShop::TRY_ON, true, true},
      {"not owned, already on the preview", HELMET, false, false, true, false, FULL, FULL, AvatarShop::TRY_ON, false,
       true},
      {"neither balance reaches a price", HELMET, false, false, false, false, 1499, 69, AvatarShop::TRY_ON, true,
       false},
      {"gold short, cash enough", HELMET, false, false, false, false, 1499, 70, AvatarShop::TRY_ON, true, true},
      {"no price at all", PRICELESS, false, false, false, false, FULL, FULL, AvatarShop::TRY_ON, true, false},
      {"owned, neither worn nor previewed", HELMET, true, false, false, false, FULL, FULL, AvatarShop::WEAR, true,
       false},
      {"owned and worn, another on the preview", HELMET, true, true, false, false, FULL, FULL, AvatarShop::WEAR, true,
       false},
      {"owned and previewed, not worn", HELMET, true, false, true, false, FULL, FULL, AvatarShop::WEAR, true, false},
      {"owned, worn and previewed", HELMET, true, true, true, false, FULL, FULL, AvatarShop::WORN, false, false},
      {"owned-only mode", HELMET, true, false, false, true, FULL, FULL, AvatarShop::WEAR, false, false},
      {"no selection", "", false, false, false, false, FULL, FULL, AvatarShop::TRY_ON, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row opens a new shop with a new profile, so purchases and worn pieces do not carry
    // over. The references below are taken after this call because it replaces the objects they
    // point to.
    AvatarShop& s = open_fixture_shop({.gold = row.gold, .cash = row.cash});
    Profile& profile = *game().profile;
    AvatarShopModel& model = *s.model();
    if (row.owned) {
      // Buying through the model makes the piece owned without going through the dialog. It spends
      // gold, which the owned rows can afford because they start with full balances.
      ASSERT_EQ(model.confirm_buy(row.key, "gold"), "ok");
    }
    if (row.worn) {
      ASSERT_TRUE(profile.equip(row.key));
    }
    if (row.owned_only) s.switch_tab(true);
    if (!row.key.empty()) {
      // The preview is set by hand so that it can differ from what the profile wears, as in the
      // row where the piece is worn but another is previewed. Slot 0 is the head, which is where
      // the helmet goes.
      model.preview.pieces[0] = std::string(row.previewed ? row.key : CAP);
      select(row.key);
    } else {
      s.refresh(0, 0);
    }
    EXPECT_EQ(s.try_state(), row.state);
    // The button has no text of its own to compare, so the state is read from its tooltip, which
    // must match try_state().
    EXPECT_EQ(s.button("b_store_puton")->tooltip_text(), row.state);
    EXPECT_EQ(!s.button("b_store_puton")->is_disabled(), row.try_enabled);
    EXPECT_EQ(!s.button("b_store_buy")->is_disabled(), row.buy_enabled);
  }
}

TEST_F(ShopPurchase, TheDialogCentresOneButtonPerPriceAndCancelAsAGroup) {
  struct Row {
    std::string_view key;
    std::vector<std::string> actions;
  };
  const Row rows[] = {
      {HELMET, {"GoldPurchase", "CashPurchase", "CancelPurchase"}},
      {COAT, {"GoldPurchase", "CancelPurchase"}},
      {HOOD, {"CashPurchase", "CancelPurchase"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key));
    AvatarShop& s = open_fixture_shop();
    select(row.key);
    click(*s.button("b_store_buy"));
    ASSERT_NE(s.modal(), nullptr) << "the buy button opens the dialog";
    EXPECT_EQ(s.purchase_key(), row.key);
    auto* shade = dynamic_cast<engine::ColorRect*>(s.modal());
    ASSERT_NE(shade, nullptr);
    EXPECT_FLOAT_EQ(shade->color().a, 0.5f);
    // The shade covers the whole canvas at half opacity, and the panel with its buttons sits
    // inside it.
    EXPECT_EQ(shade->size(), AvatarShop::CANVAS);
    engine::Control* panel = find_named(*shade, "PurchasePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), s.art().size("store_window_back:1"));
    // Twice the position plus the size equals the canvas only when the margins on both sides are
    // equal. A panel 300 wide on a canvas of 800 would stand at 250, and 250 * 2 + 300 = 800.
    EXPECT_EQ(panel->position() * 2.0f + panel->size(), AvatarShop::CANVAS) << "centred on the canvas";
    ASSERT_NE(find_named(*panel, "PurchaseDetails"), nullptr);

    ASSERT_EQ(action_names(), row.actions);
    const float width = s.art().size("b_storewindow_cancel:0").x;
    ASSERT_GT(width, 0.0f);
    // The first two start out of range so that the first button replaces both. A negative
    // previous_right means there is no button to the left yet, so the gap check is skipped for the
    // first one.
    float left = 1e9f, right = -1e9f, previous_right = -1.0f;
    for (const std::string& name : row.actions) {
      const engine::Rect2 r = action(name)->rect();
      EXPECT_FLOAT_EQ(r.position.y, 144.0f) << name;
      if (previous_right >= 0.0f) {
        // Measures the gap from the right edge of the previous button to the left edge of this
        // one. It also proves the order, since a button placed out of turn would give a different
        // distance.
        EXPECT_FLOAT_EQ(r.position.x - previous_right, 8.0f) << name;
      }
      previous_right = r.position.x + r.size.x;
      left = std::min(left, r.position.x);
      right = std::max(right, previous_right);
    }
    // Equal margins make the left edge plus the right edge come to the panel's width: in a panel
    // 300 wide, a group from 40 to 260 gives 300.
    EXPECT_FLOAT_EQ(left + right, panel->size().x) << "the group is centred in the panel";

    EXPECT_TRUE(s.button("b_store_exit")->is_disabled()) << "the rest of the screen is blocked";
    EXPECT_TRUE(s.gender_button()->is_disabled());
    // Called directly because the button is blocked by now. The same pointer afterwards shows that
    // the open dialog was kept and not replaced.
    s.open_buy();
    EXPECT_EQ(s.modal(), shade) << "a second dialog is refused";
    s.open_attributes();
    EXPECT_FALSE(s.attributes_panel()->visible()) << "so is the attribute dialog";

    click(*action("CancelPurchase"));
    EXPECT_EQ(s.modal(), nullptr);
    // Cancelling also clears the key of the piece on offer, so nothing stays pending once the
    // dialog is gone.
    EXPECT_EQ(s.purchase_key(), "");
    EXPECT_FALSE(s.button("b_store_exit")->is_disabled());
    EXPECT_FALSE(s.button("b_store_buy")->is_disabled());
    EXPECT_TRUE(s.button("b_myavatar_sell")->is_disabled()) << "always disabled, also after the dialog";
    EXPECT_FALSE(game().profile->owns(row.key));
  }
}

TEST_F(ShopPurchase, AShortBalanceDisablesItsCurrencyOnlyAndTheTooltipsSayWhy) {
  // 100 gold is below the helmet's 1,500, but cash keeps its full default. The buy button
  // therefore stays on, and the shortage only shows on the gold button inside the dialog.
  AvatarShop& s = open_fixture_shop({.gold = 100});
  select(HELMET);
  ASSERT_FALSE(s.button("b_store_buy")->is_disabled()) << "the cash price can be paid";
  s.open_buy();
  ASSERT_NE(action("GoldPurchase"), nullptr);
  EXPECT_TRUE(action("GoldPurchase")->is_disabled());
  EXPECT_FALSE(action("CashPurchase")->is_disabled());
  EXPECT_EQ(action("GoldPurchase")->tooltip_text(), "Pay 1,500 Gold · balance 100");
  EXPECT_EQ(action("CashPurchase")->tooltip_text(), "Pay 70 Cash · balance 999,999,999");
  // The click lands on the disabled gold button. The dialog must stay open and the 100 gold must
  // still be there.
  click(*action("GoldPurchase"));
  EXPECT_NE(s.modal(), nullptr) << "a disabled currency does nothing";
  EXPECT_EQ(game().profile->gold(), 100);
}

TEST_F(ShopPurchase, APurchaseIsWrittenToTheProfileFile) {
  AvatarShop& s = open_fixture_shop();
  select(HELMET);
  s.open_buy();
  ASSERT_NE(action("CashPurchase"), nullptr);
  click(*action("CashPurchase"));
  EXPECT_EQ(s.modal(), nullptr) << "closed after the purchase";
  EXPECT_EQ(s.status_label()->text(), "Compra concluída");
  // Reads the saved file through a separate Profile, so the checks below cover what was written
  // and not what the game holds in memory.
  Profile stored(profile_path(), game().profile->catalog());
  stored.load_profile();
  EXPECT_TRUE(stored.owns(HELMET));
  // Paying in cash takes 70 from that balance alone: 999,999,999 becomes 999,999,929 and the gold
  // is untouched.
  EXPECT_EQ(stored.cash(), Profile::INITIAL_TEST_BALANCE - 70);
  EXPECT_EQ(stored.gold(), Profile::INITIAL_TEST_BALANCE);
  EXPECT_EQ(stored.equipped_set().pieces[0], CAP) << "buying does not wear";
  EXPECT_TRUE(s.button("b_store_buy")->is_disabled()) << "owned now";
  EXPECT_EQ(s.try_state(), AvatarShop::WEAR);
  EXPECT_FALSE(s.button("b_store_exit")->is_disabled());
}

TEST_F(ShopPurchase, AFailedSaveLeavesTheFileAsItWasAndSaysSo) {
  AvatarShop& s = open_fixture_shop();
  // This test checks shown_text(), which depends on the language, so the locale is fixed before
  // the message appears and set back at the end.
  game().i18n.set_locale("pt_BR");
  select(HELMET);
  s.open_buy();
  // Taken just before the purchase and checked not to be empty. An unreadable file also gives an
  // empty string, and two of those would compare equal.
  const std::string before = profile_bytes();
  ASSERT_FALSE(before.empty());
  // The save fails at its rename step, so the old file must still be complete afterwards.
  engine::files::inject_write_faults({engine::files::WriteFault::rename});
  click(*action("GoldPurchase"));
  EXPECT_EQ(profile_bytes(), before) << "byte for byte";
  EXPECT_EQ(s.status_label()->shown_text(), "Compra não concluída: save");
  EXPECT_EQ(s.modal(), nullptr) << "the dialog closes whatever the result";
  EXPECT_FALSE(game().profile->owns(HELMET)) << "rolled back in memory too";
  // The price has to be given back along with the piece, or the player would have paid for a
  // purchase that was not saved.
  EXPECT_EQ(game().profile->gold(), Profile::INITIAL_TEST_BALANCE);
  EXPECT_FALSE(s.button("b_store_buy")->is_disabled()) << "it can be tried again";
  game().i18n.set_locale("en");
}

// ---- Escape and back ----

struct DialogCase {
  const char* name;
  // One function opens the dialog and the other tells whether it is showing, so the Escape test
  // and the back button test can run the same loop over every case.
  std::function<void(ShopScreenFixture&, AvatarShop&)> open;
  std::function<bool(AvatarShop&)> is_open;
};

const std::vector<DialogCase>& dialog_cases() {
  // Built on the first call and then shared by both tests. The functions hold no state of their
  // own, and work on the shop they are given.
  static const std::vector<DialogCase> cases = {
      {"purchase dialog",
       [](ShopScreenFixture&, AvatarShop& s) {
         // open_buy() works on the selected piece, so one is chosen before it is called.
         s.model()->selected_key = std::string(HELMET);
         s.refresh(0, 0);
         s.open_buy();
       },
       [](AvatarShop& s) { return s.modal() != nullptr; }},
      {"attribute dialog", [](ShopScreenFixture&, AvatarShop& s) { s.open_attributes(); },
       [](AvatarShop& s) { return s.attributes_panel()->visible(); }},
      {"no dialog", [](ShopScreenFixture&, AvatarShop&) {}, [](AvatarShop&) { return false; }},
  };
  return cases;
}

TEST_F(ShopPurchase, EscapeClosesTheOpenDialogFirstAndThenLeaves) {
  for (const DialogCase& c : dialog_cases()) {
    SCOPED_TRACE(c.name);
    AvatarShop& s = open_fixture_shop();
    c.open(*this, s);
    // Remembered before the key press, because afterwards the dialog is closed. Without a dialog,
    // a single press must already lead to the lobby.
    const bool dialog = c.is_open(s);
    tree_->push_input(key_event(engine::scancode::ESCAPE, true));
    frame();
    frame();
    if (dialog) {
      ASSERT_EQ(game().screen, "shop") << "only the dialog closes";
      EXPECT_FALSE(c.is_open(s));
      EXPECT_FALSE(s.button("b_store_exit")->is_disabled());
      // The second press finds no dialog in the way and leaves the shop, which the check after
      // this block confirms.
      tree_->push_input(key_event(engine::scancode::ESCAPE, true));
      frame();
      frame();
    }
    EXPECT_EQ(game().screen, "lobby");
  }
}

TEST_F(ShopPurchase, TheAndroidBackButtonClosesTheOpenDialogFirstAndThenLeaves) {
  for (const DialogCase& c : dialog_cases()) {
    SCOPED_TRACE(c.name);
    AvatarShop& s = open_fixture_shop({}, {1600.0f, 800.0f}, true);
    ASSERT_TRUE(game().android_enabled());
    c.open(*this, s);
    const bool dialog = c.is_open(s);
    // The clock is simulated, so the time between the two presses is exactly 1300 - 1000 = 300 ms,
    // however slowly the test runs.
    os_->set_simulated_ticks_msec(1000);
    game().handle_back();
    frame();
    if (dialog) {
      ASSERT_EQ(game().screen, "shop");
      EXPECT_FALSE(c.is_open(s));
      os_->set_simulated_ticks_msec(1300);  // the back gate's 300 ms later
      game().handle_back();
      frame();
    }
    EXPECT_EQ(game().screen, "lobby");
  }
}

}  // namespace
