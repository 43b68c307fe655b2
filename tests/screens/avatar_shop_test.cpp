// The avatar shop screen on the real main node and the generated package: icons, paging,
// the header, the owned list, cards, Escape, and the window fitting with its side controls.
#include "screens/avatar_shop.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/render/texture.hpp"
#include "input_events.hpp"
#include "shop_screen_fixture.hpp"

namespace {

using engine::Vec2;
using Entry = AvatarShop::StatEntry;

// Searches depth first and tests a node before its children, so the first match in tree order
// wins. Gives null when no node has the name.
engine::Node* find(engine::Node& node, std::string_view name) {
  if (node.name == name) return &node;
  for (const auto& child : node.children()) {
    if (engine::Node* found = find(*child, name)) return found;
  }
  return nullptr;
}

// Alpha is not compared, so faded text still counts as its colour. The tolerance absorbs rounding
// in the channels.
bool same_color(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// The glyph cells a text of one colour occupies on a line, left to right.
std::vector<float> glyph_xs(const std::vector<engine::DrawCommand>& commands, engine::Color color, float y) {
  // Each matching draw command gives one entry, so the size of the result is a count of
  // characters. Blanks count too: "GOLD :" makes six cells. Text of the same colour on the same
  // line is not told apart.
  std::vector<float> xs;
  for (const engine::DrawCommand& c : commands) {
    if (same_color(c.color, color) && std::abs(c.target.position.y - y) < 0.5f) xs.push_back(c.target.position.x);
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

TEST(AvatarShopIcons, StatIconsAndTheirMagnitudes) {
  struct Row {
    const char* name;
    int64_t index, base, value;
    Entry expected;
  };
  // The icon is base for a negative value and base + 1 otherwise, and the number shown loses its
  // sign. Index 4, the shot delay, is the other way round for values that aren't 0: -5 gives 8 + 1
  // = 9, and +3 gives 8. A delay of 0 gives 9 like any other stat.
  const Row rows[] = {
      {"shot delay -5 is good", 4, 8, -5, {9, 5}},   {"shot delay +3 is bad", 4, 8, 3, {8, 3}},
      {"shot delay 0", 4, 8, 0, {9, 0}},             {"attack -5", 0, 12, -5, {12, 5}},
      {"attack +7", 0, 12, 7, {13, 7}},              {"item delay -5 is not reversed", 5, 18, -5, {18, 5}},
      {"health 0 gives base + 1", 1, 16, 0, {17, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(AvatarShop::stat_icon(row.index, row.base, row.value), row.expected);
  }
}

TEST(AvatarShopIcons, CategoryIconsByGender) {
  struct Row {
    int64_t category, gender;
    const char* key;
  };
  // Heads have different icons for gender 0 and gender 2, but the flag keeps one icon for both
  // genders.
  const Row rows[] = {{0, 0, "store_icon:2"}, {0, 2, "store_icon:3"}, {1, 1, "store_icon:1"},
                      {2, 0, "store_icon:4"}, {3, 0, "store_icon:6"}, {3, 1, "store_icon:6"}};
  for (const Row& row : rows) {
    EXPECT_EQ(AvatarShop::category_icon(row.category, row.gender), row.key) << row.category << "/" << row.gender;
  }
  EXPECT_EQ(AvatarShop::format_number(999999999), "999,999,999");
  EXPECT_EQ(AvatarShop::format_number(1500), "1,500");
  EXPECT_EQ(AvatarShop::format_number(999), "999");
}

class AvatarShopScreen : public ShopScreenFixture {};

TEST_F(AvatarShopScreen, PageButtonsFollowThePagesAndCategoriesDropTheSelection) {
  AvatarShop& s = open_shop();
  AvatarShopModel& model = *s.model();
  // last_page is a number of pages, not an index, so more than 1 means there is a page to turn to.
  ASSERT_GT(model.last_page, 1) << "the packaged heads fill more than one page";
  EXPECT_TRUE(s.button("b_store_up")->is_disabled());
  EXPECT_FALSE(s.button("b_store_down")->is_disabled());
  // The point (5, 5) lies inside the button in its own coordinates; the transform carries it to
  // the window, whatever the scaling.
  GuiDriver{game().gui()}.click(s.button("b_store_down")->global_transform().xform({5.0f, 5.0f}));
  frame();
  EXPECT_EQ(model.page, 1);
  EXPECT_FALSE(s.button("b_store_up")->is_disabled());
  // Opens the flags at page 0. Nothing is selected after the change, so putting on and buying are
  // disabled.
  s.refresh(3, 0);
  ASSERT_EQ(model.last_page, 1) << "the flags fit one page";
  EXPECT_TRUE(s.button("b_store_up")->is_disabled());
  EXPECT_TRUE(s.button("b_store_down")->is_disabled());
  EXPECT_TRUE(s.button("b_store_puton")->is_disabled());
  EXPECT_TRUE(s.button("b_store_buy")->is_disabled());

  auto* card = dynamic_cast<AvatarShop::CardButton*>(find(*s.cards(), "Avatar1"));
  ASSERT_NE(card, nullptr);
  // Copied before the click, because a click rebuilds the cards. The old pointer must not be used
  // after that, which is why the card is looked up again below.
  const std::string key = card->item.key;
  GuiDriver{game().gui()}.click(card->global_transform().xform({80.0f, 60.0f}));
  frame();
  EXPECT_EQ(model.selected_key, key);
  auto* again = dynamic_cast<AvatarShop::CardButton*>(find(*s.cards(), "Avatar1"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->selected) << "the rebuilt card shows the selection";
  GuiDriver{game().gui()}.click(s.button("b_store_cap")->global_transform().xform({5.0f, 5.0f}));
  frame();
  EXPECT_EQ(model.category, 0);
  EXPECT_EQ(model.selected_key, "");
}

TEST_F(AvatarShopScreen, HeaderBalancesKeepTheirLeftLimits) {
  AvatarShop& s = open_shop();
  Game& g = game();
  // 25 letters, five more than the profile keeps.
  g.profile->set_nickname("ABCDEFGHIJKLMNOPQRSTUVWXY");
  frame();
  engine::Node* painter = find(*s.content(), "Paint");
  ASSERT_NE(painter, nullptr);
  const auto painted = drawn_by(*painter);
  // The starting balance has nine digits, which the count of cells below takes for granted.
  ASSERT_EQ(g.profile->gold(), Profile::INITIAL_TEST_BALANCE);
  const std::vector<float> gold = glyph_xs(painted, AvatarShop::GOLD_TEXT, 39.0f);
  ASSERT_EQ(gold.size(), 6u + 9u) << "\"GOLD :\" and nine digits";
  // Cells 0 to 5 are the label "GOLD :", so cell 6 is the first digit.
  EXPECT_FLOAT_EQ(gold[6], 215.0f) << "the nine digits start at the limit, past their right edge";
  const std::vector<float> cash = glyph_xs(painted, AvatarShop::CASH_TEXT, 39.0f);
  ASSERT_EQ(cash.size(), 15u);
  EXPECT_FLOAT_EQ(cash[6], 362.0f);
  const std::vector<float> name = glyph_xs(painted, AvatarShop::HEADER_TEXT, 23.0f);
  // The experience text has the same colour and line as the nickname, so its cells are taken off
  // the count: the digits, a blank and the two letters. With 0 points that is 1 + 3 = 4.
  const size_t experience = std::to_string(g.profile->xp()).size() + 3;  // "%d TZ"
  EXPECT_EQ(name.size() - experience, Profile::NICKNAME_MAX) << "the profile keeps 20, all shown";
  // The cells are sorted by x, so the front one is the first letter of the nickname.
  EXPECT_FLOAT_EQ(name.front(), 191.0f);
}

TEST_F(AvatarShopScreen, OwnedRowsAreNamedByKeyAndCountedOnTheCanvas) {
  AvatarShop& s = open_shop();
  Game& g = game();
  const EquipmentSet worn = g.profile->equipped_set();
  ASSERT_FALSE(worn.pieces[1].empty());
  std::string id = worn.pieces[1];
  // Row nodes carry the key with underscores for colons: "kvd:0:1:0" is found as
  // "Owned_kvd_0_1_0".
  std::replace(id.begin(), id.end(), ':', '_');
  auto* row = dynamic_cast<AvatarShop::RowButton*>(find(*s.inventory_scroll(), "Owned_" + id));
  ASSERT_NE(row, nullptr) << "the worn body is owned";
  EXPECT_EQ(row->item.key, worn.pieces[1]);
  EXPECT_GT(s.inventory_count(), 0);
  const auto marks = drawn_by(*row);
  EXPECT_FALSE(marks.empty());
  EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [](const engine::DrawCommand& c) {
    // The mark is known by its place in the row, 4 pixels down at the left edge.
    return c.target.position == Vec2(0.0f, 4.0f);
  })) << "the worn mark";
}

TEST_F(AvatarShopScreen, RowNamesAreCutByHowManyStatsFollowThem) {
  AvatarShop& s = open_shop();
  struct Row {
    size_t stats;
    size_t shown;
  };
  // Each of the first two bonuses takes four letters from the name: 25, 21, 17. A third takes no
  // more.
  const Row rows[] = {{0, 25}, {1, 21}, {2, 17}, {3, 17}};
  // A piece of a long name with that many bonuses, drawn through a row of its own.
  for (const Row& want : rows) {
    SCOPED_TRACE(want.stats);
    AvatarItem piece;
    piece.key = "test:long";
    piece.category = 1;
    piece.gender = 0;
    // Longer than the widest limit of 25, so the name is cut in every row of the table.
    piece.name = std::string(30, 'N');
    piece.bonuses.assign(8, 0);
    // Only bonuses other than 0 count as stats; the rest of the eight stay 0.
    for (size_t i = 0; i < want.stats; ++i) piece.bonuses[i] = 3;
    auto& row = s.inventory_scroll()->add_child<AvatarShop::RowButton>(s, piece);
    row.set_size(AvatarShop::ROW_SIZE);
    frame();
    EXPECT_EQ(glyph_xs(drawn_by(row), AvatarShop::ROW_TEXT, 3.0f).size(), want.shown);
    // The row is freed at the end of a frame, so one more frame runs before the next row is added.
    row.queue_free();
    frame();
  }
}

TEST_F(AvatarShopScreen, EscapeLeavesTheShopForTheScreenItCameFrom) {
  for (const bool from_room : {false, true}) {
    SCOPED_TRACE(from_room ? "room" : "lobby");
    // Each pass starts a new game, so the screen left by the first one can't influence the second.
    Game& g = start();
    if (from_room) g.show_menu();
    // Read before the shop opens, as the screen that Escape has to lead back to.
    const std::string before = g.screen;
    g.show_shop();
    frame();
    ASSERT_EQ(g.screen, "shop");
    tree_->push_input(key_event(engine::scancode::ESCAPE, true));
    frame();
    frame();
    EXPECT_EQ(g.screen, before);
  }
}

TEST_F(AvatarShopScreen, FrameButtonsStandApartInsideTheCanvas) {
  AvatarShop& s = open_shop();
  std::vector<std::pair<std::string, engine::Rect2>> placed;
  for (const char* entry : {"b_store_cap", "b_store_cloth", "b_store_glasse", "b_store_flag", "b_store_up",
                            "b_store_down", "b_store_puton", "b_store_buy", "b_myavatar_sell", "b_myavatar_dry",
                            "b_myavatar_gift", "b_store_exit", "b_store_buddygame", "b_store_cashcharge",
                            "b_scroll_up", "b_scroll_down"}) {
    engine::TextureButton* node = s.button(entry);
    ASSERT_NE(node, nullptr) << entry;
    // The rectangles are in canvas units, which is why the limits are 800 and 600 at any window
    // size.
    const engine::Rect2 r = node->rect();
    EXPECT_GT(r.size.x, 0.0f) << entry;
    EXPECT_LE(r.position.x + r.size.x, 800.0f) << entry;
    EXPECT_LE(r.position.y + r.size.y, 600.0f) << entry;
    // Each button is compared with those placed before it, so the 16 entries are checked in all
    // 120 pairs.
    for (const auto& [other, rect] : placed) EXPECT_FALSE(r.intersects(rect)) << entry << " overlaps " << other;
    placed.emplace_back(entry, r);
  }
}

TEST_F(AvatarShopScreen, ScaledPicturesAreSmoothButTheFontKeepsWholePixels) {
  AvatarShop& s = open_shop();
  const auto font = s.art().texture(ClassicShopArt::FONT_KEY);
  const auto back = s.art().texture("store_back:0");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(back, nullptr);
  // Glyphs would blur if they were smoothed, so the font alone is held to nearest here while the
  // background is linear.
  EXPECT_EQ(font->filter(), engine::TextureFilter::nearest);
  EXPECT_EQ(back->filter(), engine::TextureFilter::linear);
}

// ---- Window fitting ----

class ShopFit : public ShopScreenFixture {};

TEST_F(ShopFit, TheCanvasFillsTheWindowAndTheSideControlsTakeTheStrip) {
  struct Row {
    Vec2 window;
    float factor;
    float side_x;
    float side_width;
    int font;
  };
  // The factor is the smaller of width / 800 and height / 600. For 1280x800 that is 800 / 600 =
  // 4/3; the canvas is 1066.7 wide and leaves a strip of 106.7 on each side. The controls sit 8
  // pixels inside the strip, 106.7 - 16 = 90.7 wide. At 1920x1080 the strip is 240, but the width
  // stops at 200. At 800x600 there is no strip, and the controls stand at x = 8 with a width of
  // 120.
  const Row rows[] = {
      {{800, 600}, 1.0f, 8.0f, 120.0f, 15},
      {{1280, 800}, 4.0f / 3.0f, 1280.0f - 320.0f / 3.0f + 8.0f, 320.0f / 3.0f - 16.0f, 12},
      {{1920, 1080}, 1.8f, 1920.0f - 240.0f + 8.0f, 200.0f, 15},
      {{1000, 600}, 1.0f, 908.0f, 84.0f, 12},  // a strip of 100
  };
  AvatarShop& s = open_shop();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.window.x) + "x" + std::to_string(row.window.y));
    resize(row.window);
    EXPECT_NEAR(s.factor(), row.factor, 1e-4f);
    const Vec2 canvas_at = s.content()->position();
    // Twice the left margin and the scaled canvas add up to the window width: 2 * 106.7 + 1066.7 =
    // 1280.
    EXPECT_NEAR(canvas_at.x * 2.0f + 800.0f * row.factor, row.window.x, 1e-2f) << "centred";
    engine::Button& gender = *s.gender_button();
    EXPECT_NEAR(gender.position().x, row.side_x, 1e-2f);
    EXPECT_NEAR(gender.size().x, row.side_width, 1e-2f);
    EXPECT_EQ(gender.theme_font_size("font_size"), row.font);
    // The heights of the side controls are in window pixels and don't grow with the factor.
    EXPECT_NEAR(s.attributes_button()->position().y, 60.0f, 1e-3f);
    EXPECT_NEAR(s.status_label()->position().y, 108.0f, 1e-3f);
    EXPECT_EQ(s.status_label()->theme_font_size("font_size"), row.font);
  }
}

TEST_F(ShopFit, LeavingGivesTheWindowItsScalingBack) {
  Game& g = start();
  // Taken before the shop opens, as the value both ways out must restore. The assertion makes sure
  // there is a scaling to switch off.
  const engine::ContentScaling before = tree_->content_scaling();
  ASSERT_TRUE(before.enabled);
  g.show_shop();
  frame();
  EXPECT_FALSE(tree_->content_scaling().enabled);
  // Without content scaling the canvas size is that of the window, which the shop needs for its
  // own fitting.
  EXPECT_EQ(tree_->canvas_size(), Vec2(1280.0f, 800.0f));
  g.leave_shop();
  frame();
  EXPECT_EQ(tree_->content_scaling(), before);
  g.show_shop();
  frame();
  g.show_menu();  // leaving by another way gives it back too, once
  frame();
  // A second visit has to restore the original scaling again, not the disabled state of the first
  // visit.
  EXPECT_EQ(tree_->content_scaling(), before);
}

TEST_F(ShopFit, OnAndroidANarrowStripFoldsTheSideButtonsBehindTheTools) {
  // The factor is 1000 / 800 = 1.25, so the canvas takes the full width and leaves no strip for
  // the side controls.
  AvatarShop& s = open_shop({1000.0f, 800.0f}, true);
  engine::Button* tools = s.android_tools();
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(tools->visible());
  EXPECT_EQ(tools->text(), "…");
  EXPECT_FALSE(s.gender_button()->visible());
  EXPECT_FALSE(s.status_label()->visible());
  EXPECT_EQ(s.attributes_button()->text(), "Stats");
  // The tools button works as a switch: this click unfolds the side buttons, the second one folds
  // them again.
  GuiDriver{game().gui()}.click(tools->global_transform().xform(tools->size() * 0.5f));
  frame();
  EXPECT_TRUE(s.gender_button()->visible());
  EXPECT_TRUE(s.attributes_button()->visible());
  // The pixel taken off allows for rounding where the two buttons meet.
  EXPECT_GT(s.gender_button()->position().y, tools->position().y + tools->size().y - 1.0f) << "under the tools";
  GuiDriver{game().gui()}.click(tools->global_transform().xform(tools->size() * 0.5f));
  frame();
  EXPECT_FALSE(s.gender_button()->visible());

  // Now the height decides: 800 / 600 = 4/3 makes the canvas 1066.7 wide and leaves about 267 on
  // each side. The side buttons were folded just before, so the resize itself must bring them
  // back.
  resize({1600.0f, 800.0f});
  EXPECT_FALSE(tools->visible()) << "a wide strip shows the side controls themselves";
  EXPECT_TRUE(s.gender_button()->visible());
  EXPECT_TRUE(s.status_label()->visible());
}

}  // namespace
