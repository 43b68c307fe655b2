// The shop's attribute dialog (the level's budget, the limits of each value, saving and
// cancelling) and the blocking of the screen's buttons while a dialog is open, on the real main
// node over the shop fixture catalog with the profile in a scratch folder.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/render/texture.hpp"
#include "named_control.hpp"
#include "shop_screen_fixture.hpp"

namespace {

using engine::Vec2;

// Each constant is the row index of one value. The same index reaches the draft, its label, its
// plus and minus buttons and the profile's saved attributes.
constexpr int64_t ATTACK = 0;
constexpr int64_t HEALTH = 1;
// Level 11: 100 points to spend.
constexpr int64_t LEVEL_11_XP = 10 * Profile::XP_PER_LEVEL;

class ShopAttributes : public ShopScreenFixture {
 protected:
  // A fault that a test queued but did not use up would otherwise make a later save fail, so the
  // list is emptied before the base class drops the tree and the folder.
  void TearDown() override {
    engine::files::inject_write_faults({});
    ShopScreenFixture::TearDown();
  }
  // Takes the middle of the control in its own coordinates, maps it through the global transform
  // and clicks there, so the press goes through the GUI's real hit test. The frame afterwards lets
  // the screen react before the caller checks it.
  void click(const engine::Control& control) {
    GuiDriver{game().gui()}.click(control.global_transform().xform(control.size() * 0.5f));
    frame();
  }
  // The ASSERT returns from this helper only. The calling test records the failure and carries on
  // with its next line.
  void press(std::string_view name) {
    engine::Control* found = find_named(*shop().attributes_panel(), name);
    ASSERT_NE(found, nullptr) << name;
    click(*found);
  }
  bool plus_enabled(int64_t row) { return !shop().add_buttons()[static_cast<size_t>(row)]->is_disabled(); }
  bool minus_enabled(int64_t row) { return !shop().remove_buttons()[static_cast<size_t>(row)]->is_disabled(); }
  // The last digit of the canvas grid's attack value (third in display order), as drawn.
  uint64_t grid_attack_digit() {
    // Finds the digit by its exact drawing position and identifies it by texture id. It reads the
    // last frame's commands, so a test that changes something must run a frame first. The result
    // is 0 when nothing was drawn at that place.
    engine::Node* painter = find_named(*shop().content(), "Paint");
    for (const engine::DrawCommand& c : drawn_by(*painter)) {
      if (c.target.position == Vec2(698.0f, 56.0f)) return c.texture;
    }
    return 0;
  }
  // The digits of this size start at frame 40 of the number font, so digit 5 is "numfont:45".
  uint64_t digit_texture(int digit) { return shop().art().texture("numfont:" + std::to_string(40 + digit))->id(); }
};

TEST_F(ShopAttributes, AtLevelOneEveryPlusIsDisabledAndNothingRemains) {
  AvatarShop& s = open_fixture_shop();
  click(*s.attributes_button());
  ASSERT_TRUE(s.attributes_panel()->visible());
  EXPECT_NE(find_named(*s.attributes_panel(), "AttributeBox"), nullptr);
  EXPECT_EQ(find_named(*s.attributes_panel(), "AttributeBox")->size(), AvatarShop::ATTRIBUTE_BOX);
  EXPECT_EQ(s.points_label()->text(), "Level 1 · 0 points remaining");
  for (int64_t row = 0; row < 8; ++row) {
    EXPECT_FALSE(plus_enabled(row)) << row;
    EXPECT_FALSE(minus_enabled(row)) << row << ": a value of 0";
  }
  // Calling adjust() directly goes round the disabled button, so this checks the limit on the
  // draft itself and not just the state of the button.
  s.adjust(ATTACK, 1);
  EXPECT_EQ(s.model()->draft_attributes[ATTACK], 0) << "beyond the budget";
}

TEST_F(ShopAttributes, EachValueStaysWithinZeroToFiftyAndTheBudget) {
  // Level 1 has 0 points and level 11 has 100, so the ten levels gained are worth 10 points each.
  AvatarShop& s = open_fixture_shop({.xp = LEVEL_11_XP});
  s.open_attributes();
  EXPECT_EQ(s.points_label()->text(), "Level 11 · 100 points remaining");
  click(*s.add_buttons()[ATTACK]);
  EXPECT_EQ(s.model()->draft_attributes[ATTACK], 1) << "a press on \"+\"";
  EXPECT_EQ(s.attribute_labels()[ATTACK]->text(), "1");
  EXPECT_TRUE(minus_enabled(ATTACK));
  // The click above already gave 1, so these 60 steps ask for 61. The value stops at 50, and only
  // 50 of the 100 points are spent, which tells the limit per value apart from the budget.
  for (int i = 0; i < 60; ++i) s.adjust(ATTACK, 1);
  EXPECT_EQ(s.model()->draft_attributes[ATTACK], 50);
  EXPECT_FALSE(plus_enabled(ATTACK)) << "at 50, with points left";
  EXPECT_TRUE(plus_enabled(HEALTH));
  EXPECT_FALSE(minus_enabled(HEALTH)) << "at 0";
  EXPECT_EQ(s.points_label()->text(), "Level 11 · 50 points remaining");
  // Another 50 points bring the total to 50 + 50 = 100. From here the plus buttons are off even
  // for the rows still at 0.
  for (int i = 0; i < 50; ++i) s.adjust(HEALTH, 1);
  EXPECT_EQ(s.points_label()->text(), "Level 11 · 0 points remaining");
  for (int64_t row = 0; row < 8; ++row) EXPECT_FALSE(plus_enabled(row)) << row << ": the budget is spent";
  // Taking one point back leaves 1 to spend and health at 49, so its plus button comes on again.
  click(*s.remove_buttons()[HEALTH]);
  EXPECT_EQ(s.model()->draft_attributes[HEALTH], 49);
  EXPECT_TRUE(plus_enabled(HEALTH));
  // The draft and the profile are separate. Adjusting and clicking must not reach the profile
  // until the dialog is saved.
  EXPECT_EQ(game().profile->attributes()[ATTACK], 0) << "only a draft so far";
}

TEST_F(ShopAttributes, CancelDiscardsTheDraftAndTheCanvasShowsOnlySavedValues) {
  AvatarShop& s = open_fixture_shop({.xp = LEVEL_11_XP});
  const std::string before = profile_bytes();
  // The grid digit is read from recorded drawing, so the starting picture is drawn and checked
  // first. Without this baseline the later comparison could not show that the draft left it alone.
  frame();
  ASSERT_EQ(grid_attack_digit(), digit_texture(0));
  s.open_attributes();
  for (int i = 0; i < 5; ++i) s.adjust(ATTACK, 1);
  frame();
  EXPECT_EQ(grid_attack_digit(), digit_texture(0)) << "the grid never shows the draft";
  // Cancel has to do three things at once: hide the panel, put the draft back to the saved values
  // and leave the profile file untouched, byte for byte.
  press("CancelAttributes");
  EXPECT_FALSE(s.attributes_panel()->visible());
  EXPECT_EQ(game().profile->attributes()[ATTACK], 0);
  EXPECT_EQ(s.model()->draft_attributes[ATTACK], 0) << "the draft is discarded";
  EXPECT_EQ(profile_bytes(), before);
  s.open_attributes();
  EXPECT_EQ(s.attribute_labels()[ATTACK]->text(), "0") << "a new visit starts from the profile";
}

TEST_F(ShopAttributes, SavingWritesTheProfileOrKeepsTheDialogOpenWhenItFails) {
  AvatarShop& s = open_fixture_shop({.xp = LEVEL_11_XP});
  s.open_attributes();
  for (int i = 0; i < 5; ++i) s.adjust(ATTACK, 1);
  const std::string before = profile_bytes();
  // One fault is queued, and the first save uses it up. That is why the second press of the same
  // button further down succeeds with nothing reset in between.
  engine::files::inject_write_faults({engine::files::WriteFault::write});
  press("SaveAttributes");
  EXPECT_TRUE(s.attributes_panel()->visible()) << "kept open to try again";
  EXPECT_EQ(s.attributes_feedback()->text(), "Não foi possível salvar. Tente novamente.");
  EXPECT_EQ(s.status_label()->text(), "Falha ao salvar atributos");
  EXPECT_EQ(game().profile->attributes()[ATTACK], 0);
  // The draft of 5 must outlive the failed save while the profile stays at 0, or the second press
  // would have nothing to write.
  EXPECT_EQ(s.model()->draft_attributes[ATTACK], 5) << "the draft survives the failure";
  EXPECT_EQ(profile_bytes(), before);

  press("SaveAttributes");
  EXPECT_FALSE(s.attributes_panel()->visible());
  EXPECT_EQ(s.status_label()->text(), "Atributos salvos");
  // A second Profile reads the file afresh, so the 5 is known to be on disk and not just in the
  // running game's memory.
  Profile stored(profile_path(), game().profile->catalog());
  stored.load_profile();
  EXPECT_EQ(stored.attributes()[ATTACK], 5);
  frame();
  EXPECT_EQ(grid_attack_digit(), digit_texture(5)) << "the grid shows the saved value";
  EXPECT_FALSE(s.button("b_store_exit")->is_disabled());
}

// ---- Blocking ----

TEST_F(ShopAttributes, BlockingRestoresEachButtonAsItStoodAndSkipsFreedOnes) {
  AvatarShop& s = open_fixture_shop();
  // These buttons are disabled before a dialog opens. Restoring must bring back each button's
  // earlier state: enabling everything would wrongly turn these on.
  const std::vector<std::string> always_disabled{"b_myavatar_sell", "b_myavatar_gift", "b_store_buddygame",
                                                 "b_store_cashcharge", "b_store_up", "b_store_puton"};
  for (const std::string& entry : always_disabled) ASSERT_TRUE(s.button(entry)->is_disabled()) << entry;
  ASSERT_FALSE(s.cards()->children().empty());
  // This raw pointer is owned by the card list. It is good only until the frame after queue_free()
  // and must not be used after that.
  auto* card = dynamic_cast<engine::BaseButton*>(s.cards()->children().front().get());
  ASSERT_NE(card, nullptr);
  s.open_attributes();
  EXPECT_TRUE(s.button("b_store_exit")->is_disabled());
  EXPECT_TRUE(s.gender_button()->is_disabled());
  EXPECT_TRUE(card->is_disabled());
  EXPECT_FALSE(find_named(*s.attributes_panel(), "CancelAttributes")->is_disabled()) << "the dialog's own";
  // queue_free() only marks the card, and the next frame deletes it. The restore that follows
  // therefore meets a button that was blocked but no longer exists.
  card->queue_free();  // freed while blocked
  frame();
  s.restore_controls();
  for (const std::string& entry : always_disabled) EXPECT_TRUE(s.button(entry)->is_disabled()) << entry;
  EXPECT_FALSE(s.button("b_store_exit")->is_disabled());
  EXPECT_FALSE(s.gender_button()->is_disabled());
  EXPECT_FALSE(s.attributes_button()->is_disabled());
  ASSERT_FALSE(s.cards()->children().empty());
  // The freed card was the first child, so front() is now a different card. It was blocked along
  // with the rest and has to be usable again.
  auto* other = dynamic_cast<engine::BaseButton*>(s.cards()->children().front().get());
  EXPECT_FALSE(other->is_disabled());
}

}  // namespace
