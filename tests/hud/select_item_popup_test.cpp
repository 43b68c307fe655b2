/*
 * Drives the item picker without a game, through its own methods and by pressing its buttons. The
 * picker works directly on the items of the Options it is given, so a change is checked twice: in
 * that list and in the row of equipped buttons built from it. The tests cover the six-slot limit,
 * the grids of the two tabs, removal from the row, the details under the pointer, dragging by the
 * title, and the accept button. Each starts with make, which sets the loadout and then builds the
 * picker over it.
 */
#include "hud/select_item_popup.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.hpp"
#include "engine/gui/texture_button.hpp"
#include "hud/item_art.hpp"
#include "input_events.hpp"
#include "temp_dir.hpp"

namespace {

using engine::Vec2;
using Popup = ::SelectItemPopup;

// The picker on its own, over options in a scratch folder and the package's item art.
class SelectItemPopup : public ::testing::Test {
 protected:
  SelectItemPopup() : options_(unique_temp_dir("skv-picker") / "options.json"), art_(1) {}

  // The loadout has to be in the options before the picker is built. Every call destroys the
  // picker of the call before, so older references to it or to its buttons must not be used
  // afterwards.
  Popup& make(std::vector<std::string> loadout) {
    options_.items = std::move(loadout);
    popup_ = std::make_unique<Popup>(options_, art_);
    return *popup_;
  }

  // Reads the item ids from the buttons' metadata in their order, so a comparison covers the order
  // and repeats too.
  static std::vector<std::string> ids(const std::vector<engine::TextureButton*>& buttons) {
    std::vector<std::string> out;
    for (const engine::TextureButton* b : buttons) out.push_back(b->meta("item_id").as_string());
    return out;
  }

  // The picker is built over the options and the art, so it is declared after them: members are
  // destroyed in reverse order, and the picker has to go first.
  Options options_;
  ItemArt art_;
  std::unique_ptr<Popup> popup_;
};

struct AddCase {
  const char* name;
  // The loadout before the call; after is the one expected, equal to it when the item is refused.
  std::vector<std::string> loadout;
  const char* added;
  std::vector<std::string> after;
};

// dual and teleport take two slots each and blood one, so the first loadout fills five. thunder
// would make it seven and is refused, while power_up makes it exactly six and is added.
TEST_F(SelectItemPopup, AddingRefusesWhatWouldPassSixSlotsAndTheSameItemMayComeTwice) {
  const AddCase cases[] = {
      {"five slots and a two-slot item", {"dual", "teleport", "blood"}, "thunder", {"dual", "teleport", "blood"}},
      {"five slots and a one-slot item", {"dual", "teleport", "blood"}, "power_up", {"dual", "teleport", "blood", "power_up"}},
      {"six slots and a one-slot item", {"dual", "teleport", "blood", "power_up"}, "blood",
       {"dual", "teleport", "blood", "power_up"}},
      {"a repeat", {"blood"}, "blood", {"blood", "blood"}},
      {"an empty loadout", {}, "energy_up_2", {"energy_up_2"}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    Popup& p = make(c.loadout);
    p.add_item(c.added);
    EXPECT_EQ(options_.items, c.after);
    EXPECT_EQ(ids(p.equipped_buttons()), c.after);
  }
}

TEST_F(SelectItemPopup, TabsLayTheirItemsOutOnTheirGrids) {
  Popup& p = make({});
  struct Cell {
    const char* id;
    Vec2 offset;
  };
  // Offsets in the dialog's own units, before scaling. The first tab holds wide items, 85 apart in
  // rows of four and 40 between rows; the second holds narrow ones 40 apart.
  const std::vector<std::vector<Cell>> tabs = {
      {{"dual", {-164, -118}}, {"dual_plus", {-79, -118}}, {"thunder", {6, -118}}, {"energy_up_2", {91, -118}},
       {"team_teleport", {-164, -78}}, {"teleport", {-79, -78}}},
      {{"blood", {-178, -118}}, {"bunge_shot", {-138, -118}}, {"power_up", {-98, -118}}, {"change_wind", {-58, -118}},
       {"energy_up_1", {-18, -118}}},
  };
  for (size_t tab = 0; tab < tabs.size(); ++tab) {
    SCOPED_TRACE(tab);
    p.select_tab(static_cast<int64_t>(tab));
    EXPECT_EQ(p.tab(), static_cast<int64_t>(tab));
    EXPECT_TRUE(p.tab_buttons()[tab]->is_disabled()) << "the current tab is the disabled one";
    // With two tabs, 1 - tab is the other one.
    EXPECT_FALSE(p.tab_buttons()[1 - tab]->is_disabled());
    ASSERT_EQ(p.grid_buttons().size(), tabs[tab].size());
    for (size_t i = 0; i < tabs[tab].size(); ++i) {
      const engine::TextureButton& b = *p.grid_buttons()[i];
      EXPECT_EQ(b.meta("item_id").as_string(), tabs[tab][i].id);
      const Vec2 at = Popup::local_point(tabs[tab][i].offset);
      // Positions are rounded to whole canvas units after scaling, but the size below is not.
      EXPECT_EQ(b.position(), Vec2(std::round(at.x), std::round(at.y))) << tabs[tab][i].id;
      EXPECT_FLOAT_EQ(b.size().x, (tab == 0 ? 73.0f : 37.0f) * Popup::K);
    }
  }
  // Now through the buttons: a tab press has to rebuild the grid, and a press on an item in it has
  // to add that item.
  p.tab_buttons()[0]->press();
  EXPECT_EQ(p.tab(), 0);
  EXPECT_EQ(p.grid_buttons().size(), 6u);
  p.grid_buttons()[1]->press();
  EXPECT_EQ(options_.items, std::vector<std::string>{"dual_plus"});
}

TEST_F(SelectItemPopup, TheEquippedRowOverlapsNeighboursByOneUnitAndAPressRemovesThatEntry) {
  Popup& p = make({"teleport", "blood", "dual", "power_up"});
  ASSERT_EQ(p.equipped_buttons().size(), 4u);
  // The row advances by 72 for a two-slot item and by 36 for a one-slot item, while the pictures
  // are 73 and 37 wide. That leaves the overlap of one unit.
  const float xs[] = {-182, -182 + 72, -182 + 72 + 36, -182 + 72 + 36 + 72};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(p.equipped_buttons()[i]->position().x, std::round(Popup::local_point({xs[i], 157}).x)) << i;
  }
  // Removal goes by place in the row, not by id, which matters once the same item is equipped
  // twice.
  p.equipped_buttons()[1]->press();
  EXPECT_EQ(options_.items, (std::vector<std::string>{"teleport", "dual", "power_up"}));
  EXPECT_EQ(ids(p.equipped_buttons()), options_.items);
  p.remove_item(7);
  EXPECT_EQ(options_.items.size(), 3u) << "an index outside the list changes nothing";
}

TEST_F(SelectItemPopup, DetailsStayOnTheLastItemUnderThePointer) {
  Popup& p = make({"dual"});
  EXPECT_EQ(p.hovered(), "");
  engine::TextureButton& thunder = *p.grid_buttons()[2];
  // The pointer signals are raised directly, so no real pointer position is involved.
  thunder.mouse_entered();
  EXPECT_EQ(p.hovered(), "thunder");
  thunder.mouse_exited();
  EXPECT_EQ(p.hovered(), "thunder") << "leaving keeps the details";
  p.equipped_buttons()[0]->mouse_entered();
  EXPECT_EQ(p.hovered(), "dual");
}

// press and to are points inside the dialog, and at is where its corner must end up on the canvas.
struct DragCase {
  const char* name;
  Vec2 press;
  Vec2 to;
  Vec2 at;
};

TEST_F(SelectItemPopup, DraggingByTheTitleKeepsTheDialogOnTheCanvasInWholeUnits) {
  // 641.6 by 646.4 on the canvas: first centred on (640, 400) with its corner on whole units.
  const Vec2 start{319, 77};
  // The small move adds 40.3 and 11.6 to the start: 359.3 gives 359 and 88.6 gives 89. At the
  // lower right the limits are 638.4 and 153.6, and the second must go down to 153, since 154
  // would put the bottom edge at 800.4.
  const DragCase cases[] = {
      {"a small move", {100, 20}, {140.3f, 31.6f}, {359, 89}},
      {"past the lower right corner", {100, 20}, {3000, 3000}, {638, 153}},
      {"past the upper left corner", {100, 20}, {-3000, -3000}, {0, 0}},
      {"below the title nothing moves", {100, 60}, {400, 400}, start},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    Popup& p = make({});
    ASSERT_EQ(p.position(), start);
    engine::InputEvent down = mouse_button_event(1, c.press, true, mouse_mask(1));
    // The dialog takes the press below its title too, though no drag starts there.
    EXPECT_TRUE(p.gui_input(down));
    engine::InputEvent move = mouse_motion_event(c.to, c.to - c.press, mouse_mask(1));
    p.gui_input(move);
    engine::InputEvent up = mouse_button_event(1, c.to, false, 0);
    EXPECT_TRUE(p.gui_input(up));
    EXPECT_EQ(p.position(), c.at);
    EXPECT_LE(p.position().x + p.size().x, 1280.0f);
    EXPECT_LE(p.position().y + p.size().y, 800.0f);
    // A motion with no button held must pass through and leave the dialog where it is.
    engine::InputEvent after = mouse_motion_event({0, 0});
    EXPECT_FALSE(p.gui_input(after)) << "the release ended the drag";
    EXPECT_EQ(p.position(), c.at);
  }
}

TEST_F(SelectItemPopup, AcceptUsesThePackagedSheetAndReportsAcceptance) {
  Popup& p = make({});
  int accepted = 0;
  p.on_accepted = [&accepted] { ++accepted; };
  engine::TextureButton& accept = p.accept_button();
  EXPECT_EQ(accept.tooltip_text(), "Accept (ESC)");
  EXPECT_EQ(accept.size(), Vec2(20, 25) * Popup::K);
  ASSERT_FALSE(accept.face(engine::TextureButton::HOVER).empty());
  // The hover picture is the second cell of the sheet, one width of 20 to the right.
  EXPECT_EQ(*accept.face(engine::TextureButton::HOVER).region, engine::Rect2(20, 0, 20, 25));
  accept.press();
  EXPECT_EQ(accepted, 1);
  EXPECT_NE(p.font(), nullptr);
  // This layer is the last child and so lies over the buttons. If it did not ignore the pointer,
  // it would catch their clicks.
  EXPECT_EQ(p.text_layer().mouse_filter(), engine::MouseFilter::ignore);
  EXPECT_EQ(p.children().back().get(), &p.text_layer()) << "texts lie above every button";
}

}  // namespace
