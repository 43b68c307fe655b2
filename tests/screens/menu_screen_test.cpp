// The training room on the generated package: its build from a RoomInfo, its named controls,
// its choices through a recording RoomCallbacks and through the real main node, the map and
// weather rules, and the item loadout.
#include "screens/menu_screen.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_fixture.hpp"
#include "app/options.hpp"
#include "app/room_callbacks.hpp"
#include "app/room_info.hpp"
#include "art/jewel_art.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/gui_fixture.hpp"
#include "hud/item_art.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/room_choice.hpp"
#include "screens/settings_panel.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

// Searches depth first, starting with the node itself, and returns the first match in child order.
// A node with the right name that isn't a Control yields null for its branch, and the search goes
// on with its siblings.
engine::Control* named(engine::Node& node, std::string_view name) {
  if (node.name == name) return dynamic_cast<engine::Control*>(&node);
  for (const auto& child : node.children()) {
    if (engine::Control* found = named(*child, name)) return found;
  }
  return nullptr;
}

// The frame of a strip a face shows, from its region and the strip's frame width in native px.
int shown_frame(const engine::TextureFace& face, float frame_width) {
  if (face.empty() || !face.region) return -1;
  // Strips may be stored larger than their native size, so the scale is taken from the region.
  // With a native width of 63 and a region 126 wide the density is 2, and a region at x 504 is 504
  // / 126 = frame 4.
  const float density = face.region->size.x / frame_width;
  return static_cast<int>(face.region->position.x / (frame_width * density));
}

// A room built by the test under the main node's root, its callbacks recorded.
class MenuScreenTest : public GameFixture {
 protected:
  // Builds a room whose callbacks just record what was asked for. Apart from the loadout, nothing
  // answers them, so a test that wants the room to follow a request has to call show_mode,
  // refresh_map or show_random itself.
  MenuScreen& build(RoomInfo info = {}, bool commit = true) {
    Game& g = start_plain();
    frame();
    RoomCallbacks c;
    c.select_map = [this](std::string_view id) { calls.push_back("map " + std::string(id)); };
    c.select_vehicle = [this](int64_t id) { calls.push_back("vehicle " + std::to_string(id)); };
    c.select_cpu_vehicle = [this](int64_t id) { calls.push_back("cpu " + std::to_string(id)); };
    c.set_mode = [this](std::string_view mode) { calls.push_back("mode " + std::string(mode)); };
    if (commit) {
      // Answers a loadout change the way an owner does, by showing the accepted list again. The
      // room member is read when the callback runs, so it may be assigned after this lambda is
      // made.
      c.commit_items = [this](const std::vector<std::string>& next) {
        committed = next;
        room->show_loadout(next);
      };
    }
    c.options = g.options.get();
    room = std::make_unique<MenuScreen>([] { return std::make_unique<ItemArt>(1); });
    room->build(*g.root, g.ui, info, c);
    frame();
    return *room;
  }

  std::unique_ptr<MenuScreen> room;
  std::vector<std::string> calls;
  std::vector<std::string> committed;
};

TEST_F(MenuScreenTest, ADefaultRoomInfoBuildsWithTheDefaultsAndAnItemArtOfItsOwn) {
  RoomInfo info;
  // Both values lie outside what the room knows: difficulty 7 is held to the highest, 2, and an
  // unknown weather mode becomes "original".
  info.difficulty = 7;
  info.weather_mode = "stormy";
  MenuScreen& r = build(info);
  EXPECT_EQ(r.map_id, "davidi_town_a");
  EXPECT_EQ(r.room_mode, "solo");
  EXPECT_EQ(r.owner_rank, classic_ranks::GM);
  EXPECT_TRUE(r.loadout.empty());
  EXPECT_NE(r.item_art, nullptr);
  EXPECT_EQ(r.saved_difficulty, 2);
  EXPECT_EQ(r.saved_weather, "original");
  EXPECT_EQ(r.cpu_detail->text(), "CPU · Accurate");
  // The default RoomInfo has no nickname, so the tooltip starts with the separator.
  EXPECT_EQ(r.owner_caption->tooltip_text(), " · GM — System Administrator");
  EXPECT_EQ(r.mode_button->tooltip_text(), "SOLO");
}

TEST_F(MenuScreenTest, TheNamedControlsStandAtTheirPlaces) {
  MenuScreen& r = build();
  struct Case {
    const char* name;
    Rect2 rect;
  };
  // The number in a MobileGrid name is the vehicle id its callback receives, with -2 for Random.
  for (const Case& c : {Case{"MobileGrid-2", {297, 484, 63, 44}}, Case{"MobileGrid4", {33, 396, 63, 44}},
                        Case{"MobileGrid16", {231, 484, 63, 44}}, Case{"TeamA0", {38, 118, 127, 71}},
                        Case{"TeamB0", {496, 117, 127, 72}}, Case{"PlayerSlot", {39, 63, 124, 125}},
                        Case{"CpuSlot", {497, 63, 124, 125}}, Case{"RoomMapPreview", {332, 51, 136, 84}},
                        Case{"MapPrevious", {322, 94, 24, 24}}, Case{"MapNext", {454, 94, 24, 24}},
                        Case{"RoomMode", {317, 225, 81, 24}}, Case{"MapSide", {317, 255, 81, 24}},
                        Case{"WeatherBase7", {448, 199, 15, 17}}, Case{"WeatherWeight5", {376, 200, 11, 13}},
                        Case{"RoomPortrait", {378, 390, 113, 146}}, Case{"ItemCatalog", {522, 402, 216, 134}},
                        Case{"ItemScrollUp", {750, 404, 17, 48}}, Case{"ItemScrollDown", {750, 487, 17, 48}},
                        Case{"ExitRoom", {36, 552, 107, 45}}, Case{"Start", {660, 552, 107, 45}}}) {
    SCOPED_TRACE(c.name);
    engine::Control* control = named(*r.stage, c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->rect(), c.rect);
  }
  for (const char* team : {"TeamA", "TeamB"}) {
    for (int i = 0; i < 4; ++i) {
      const std::string name = team + std::to_string(i);
      ASSERT_NE(named(*r.stage, name), nullptr) << name;
      // Each team has four strips but one mobile in this room, so just the first strip of either
      // side shows.
      EXPECT_EQ(named(*r.stage, name)->visible(), i == 0) << name;
    }
  }
  EXPECT_EQ(r.player_anchor, Vec2(105, 131));
  EXPECT_EQ(r.cpu_anchor, Vec2(563, 131));
  // The first and last entries are checked as well as the count, since present_loading disables
  // the buttons through this list.
  EXPECT_EQ(r.room_buttons.size(), 25u);
  EXPECT_EQ(r.room_buttons.front(), r.player_slot);
  EXPECT_EQ(r.room_buttons.back(), r.start_button);
  // The figures draw above the team strips and below everything after them.
  const auto& children = r.stage->children();
  // Child order decides what is drawn on top, so the positions in the list are compared. TeamB3 is
  // the last of the team strips by its index.
  size_t strips = 0, figures = 0, slot = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->name == "TeamB3") strips = i;
    if (children[i]->name == "RoomFigures") figures = i;
    if (children[i]->name == "PlayerSlot") slot = i;
  }
  EXPECT_LT(strips, figures);
  EXPECT_LT(figures, slot);
}

TEST_F(MenuScreenTest, TheItemCatalogScrollsByItsArrowsWithinItsRange) {
  MenuScreen& r = build();
  EXPECT_TRUE(r.catalog_inside_panel());
  // The arrows move by 45 px and the range is 46, so the first press down stops one pixel short
  // and both arrows stay enabled. The second press is cut off at 46 and disables the down arrow.
  EXPECT_FLOAT_EQ(r.item_catalog->v_scroll_max(), 46.0f);
  EXPECT_TRUE(r.item_scroll_up->is_disabled());
  EXPECT_FALSE(r.item_scroll_down->is_disabled());
  r.item_scroll_down->press();
  EXPECT_FLOAT_EQ(r.item_catalog->v_scroll(), 45.0f);
  EXPECT_FALSE(r.item_scroll_up->is_disabled());
  EXPECT_FALSE(r.item_scroll_down->is_disabled());
  r.item_scroll_down->press();
  EXPECT_FLOAT_EQ(r.item_catalog->v_scroll(), 46.0f);
  EXPECT_TRUE(r.item_scroll_down->is_disabled());
  // Two presses are needed here as well: a step of 45 back from 46 leaves 1, and the next one
  // stops at 0.
  r.item_scroll_up->press();
  r.item_scroll_up->press();
  EXPECT_FLOAT_EQ(r.item_catalog->v_scroll(), 0.0f);
  EXPECT_TRUE(r.item_scroll_up->is_disabled());
}

TEST_F(MenuScreenTest, TheSideChosenDecidesWhichCallbackAGridPressReaches) {
  MenuScreen& r = build();
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid4"))->press();
  // Pressing a slot sets mobile_for, and later grid presses go to that side's callback. The first
  // press above went to the player, the side a new room starts with.
  r.cpu_slot->press();
  EXPECT_EQ(r.mobile_for, "cpu");
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid-2"))->press();
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid16"))->press();
  r.player_slot->press();
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid3"))->press();
  EXPECT_EQ(calls, (std::vector<std::string>{"vehicle 4", "cpu -2", "cpu 16", "vehicle 3"}));

  // The grid marks the side being chosen: the CPU's Random, then the player's mobile.
  r.cpu_slot->press();
  // The recording callback leaves the room as it was, so the CPU's Random has to be shown by hand
  // before the grid can mark it.
  r.show_random("cpu");
  // Frame 4 of a grid button marks the chosen mobile and frame 0 a plain one. The mark moves when
  // the side changes, though neither side's choice does.
  auto frame_of = [&](const char* name) {
    const auto* b = static_cast<engine::TextureButton*>(named(*r.stage, name));
    return shown_frame(b->face(engine::TextureButton::NORMAL), 63.0f);
  };
  EXPECT_EQ(frame_of("MobileGrid-2"), 4);
  EXPECT_EQ(frame_of("MobileGrid2"), 0);
  EXPECT_EQ(r.status_line->text(), "Selecting CPU · Random");
  r.player_slot->press();
  EXPECT_EQ(frame_of("MobileGrid-2"), 0);
  EXPECT_EQ(frame_of("MobileGrid2"), 4);
  EXPECT_EQ(r.status_line->text(), "Selecting player · Vevavuv");

  // With a popup open a slot press changes nothing.
  r.open_settings();
  ASSERT_TRUE(r.popup_open());
  // Calls the handler directly, so what is tested is its own check for an open popup and not
  // whether the button takes presses.
  r.cpu_slot->on_pressed();
  EXPECT_EQ(r.mobile_for, "player");
  EXPECT_TRUE(r.start_button->is_disabled());
  r.cancel_popup();
  EXPECT_FALSE(r.popup_open());
  EXPECT_FALSE(r.start_button->is_disabled());
}

TEST_F(MenuScreenTest, TheModeButtonAsksForTheOtherModeAndShowsWhatComesBack) {
  MenuScreen& r = build();
  // A press asks for the mode that isn't shown, and room_mode changes when show_mode answers. An
  // unknown mode is taken as solo.
  r.mode_button->press();
  r.show_mode("jewel");
  r.mode_button->press();
  r.show_mode("anything");
  EXPECT_EQ(calls, (std::vector<std::string>{"mode jewel", "mode solo"}));
  EXPECT_EQ(r.room_mode, "solo");
  // Copied before the switch to jewel, so the solo plate's texture is still at hand for the
  // comparison below.
  const engine::TextureFace solo = r.mode_button->face(engine::TextureButton::NORMAL);
  EXPECT_FALSE(solo.empty());
  r.show_mode("jewel");
  EXPECT_EQ(r.mode_button->tooltip_text(), "JEWEL");
  // The jewel faces are the jewel catalog's button frames, never the solo plate's.
  const JewelArt jewels;
  const engine::TextureFace pressed = r.mode_button->face(engine::TextureButton::PRESSED);
  ASSERT_FALSE(pressed.empty());
  EXPECT_NE(pressed.texture, solo.texture);
  // The pressed face is frame 2 of the jewel button. Regions are compared because this JewelArt is
  // a separate instance from whatever the room uses.
  EXPECT_EQ(pressed.region, jewels.room_frame("jewel", 2).region);
}

TEST_F(MenuScreenTest, PresentLoadingDisablesTheRoomButtonsAlone) {
  MenuScreen& r = build();
  r.present_loading();
  for (const engine::BaseButton* b : r.room_buttons) EXPECT_TRUE(b->is_disabled());
  // The item catalog's buttons are kept out of room_buttons and so stay enabled.
  for (const engine::TextureButton* b : r.item_grid_buttons) EXPECT_FALSE(b->is_disabled());
}

// ---- Maps and weather ----

MapDefinition row(const char* id, int64_t stage_index, std::vector<int64_t> weather = {}) {
  // Makes a map with just the fields these rules read; the rest keep their defaults.
  MapDefinition m;
  m.id = id;
  m.stage_index = stage_index;
  m.room_frame = stage_index;
  m.native_weather = std::move(weather);
  return m;
}

TEST(MenuScreenMaps, TheArrowsWrapAndFromRandomGoToTheLastOrTheFirst) {
  const std::vector<std::string> ids{"a", "b", "c"};
  struct Case {
    const char* from;
    int direction;
    const char* to;
  };
  // "random" isn't in the list, so it has no neighbours: going back from it gives the last id and
  // going on gives the first.
  for (const Case& c : {Case{"a", -1, "c"}, Case{"c", 1, "a"}, Case{"b", 1, "c"}, Case{"b", -1, "a"},
                        Case{"random", -1, "c"}, Case{"random", 1, "a"}}) {
    EXPECT_EQ(MenuScreen::cycled_map(ids, c.from, c.direction), c.to) << c.from << " " << c.direction;
  }
  // With no maps there is nothing to step to, and the empty id says so.
  EXPECT_EQ(MenuScreen::cycled_map({}, "a", 1), "");
}

TEST(MenuScreenMaps, TheSideToggleFindsTheFirstMapWithTheOtherStage) {
  // The two sides of a map lie 11 stages apart: 3 pairs with 14, while 1 would need 12, which no
  // row has. Two rows carry 14, and the first of them wins.
  const std::vector<MapDefinition> rows{row("x_a", 1), row("y_b", 14), row("z_b", 14), row("y_a", 3)};
  EXPECT_EQ(MenuScreen::other_side(rows, row("y_a", 3)), "y_b");
  EXPECT_EQ(MenuScreen::other_side(rows, row("y_b", 14)), "y_a");
  EXPECT_EQ(MenuScreen::other_side(rows, row("x_a", 1)), "") << "no side 12";
  EXPECT_EQ(MenuScreen::other_side(rows, MapDefinition{}), "") << "the random map";
}

TEST(MenuScreenMaps, TheCountersFollowTheMapOrShowEveryKindButWeakness) {
  using Counters = std::array<int64_t, 8>;
  const MapDefinition windy = row("w", 0, {2, 3, 4, 5, 6, 7, 8});
  // The weights are not copied straight across. The fifth counter stays 0 and the map's fifth
  // weight, 6 here, moves to the last place, after 7 and 8.
  EXPECT_EQ(MenuScreen::climate(windy, false), (Counters{2, 3, 4, 5, 0, 7, 8, 6}));
  // With the flag set the map's own weights are ignored, and every counter but the fifth shows 1.
  // The random map gets the same figures without the flag, as it has no weights of its own yet.
  EXPECT_EQ(MenuScreen::climate(windy, true), (Counters{1, 1, 1, 1, 0, 1, 1, 1}));
  EXPECT_EQ(MenuScreen::climate(MapDefinition{}, false), (Counters{1, 1, 1, 1, 0, 1, 1, 1})) << "random";
  // The list may be shorter than the counters, and the places it doesn't reach read as 0 instead
  // of past its end.
  EXPECT_EQ(MenuScreen::climate(row("short", 0, {3, 2}), false), (Counters{3, 2, 0, 0, 0, 0, 0, 0}))
      << "a missing weight counts 0";
}

TEST_F(MenuScreenTest, TheRandomMapShowsFrameZeroAndDimsItsSidePlate) {
  MenuScreen& r = build();
  r.refresh_map("random");
  EXPECT_EQ(shown_frame(r.map_preview->face(), 136.0f), 0);
  EXPECT_TRUE(r.map_side->is_disabled());
  // The side plate is a picture apart from its button, so it is dimmed by its alpha as well as the
  // button being disabled.
  EXPECT_FLOAT_EQ(r.map_side_plate->modulate_color().a, 0.35f);
  EXPECT_FALSE(r.map_fixed_name->visible());
  EXPECT_EQ(r.map_preview->tooltip_text(), "Mapa e lado aleatórios — definidos ao iniciar") << "translated as shown";
  r.map_next->press();
  // back() on an empty vector is undefined, so the test stops here if the press reached no
  // callback.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "map " + maps::available_ids().front());

  // The press above was just recorded, so the room still shows the random map until it is told
  // otherwise.
  r.refresh_map("meta_mine_b");
  EXPECT_EQ(shown_frame(r.map_preview->face(), 136.0f), maps::get_map("meta_mine_b").room_frame);
  EXPECT_FALSE(r.map_side->is_disabled());
  EXPECT_FLOAT_EQ(r.map_side_plate->modulate_color().a, 1.0f);
  EXPECT_FALSE(r.map_side_plate->face().region.has_value()) << "side B shows the whole bside picture";
  EXPECT_EQ(r.map_preview->tooltip_text(), maps::get_map("meta_mine_b").name + " B — Click map: Random");
  // meta_mine_b is side B, so the toggle asks for the map on the other side, meta_mine_a.
  r.map_side->press();
  EXPECT_EQ(calls.back(), "map meta_mine_a");

  // Sets the saved mode directly, without the dialog. The counters are worked out again by
  // refresh_climate, so it has to follow the change.
  r.saved_weather = "all";
  r.refresh_climate();
  std::vector<std::string> shown;
  for (const engine::Label* w : r.climate_weights) shown.push_back(w->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "1", "1", "0", "1", "1", "1"}));
  EXPECT_EQ(r.climate_weights[7]->tooltip_text(), "Orvath: weight 1");
}

TEST_F(MenuScreenTest, APressOnTheMapPreviewAsksForTheRandomMap) {
  MenuScreen& r = build();
  // A real click at the centre instead of a call to press(), so a control lying over the preview
  // and taking the mouse would make this fail.
  const Vec2 at = r.map_preview->to_canvas(r.map_preview->size() * 0.5f);
  GuiDriver{game().gui()}.click(at);
  EXPECT_EQ(calls, (std::vector<std::string>{"map random"}));
}

// ---- With the main node ----

class MenuScreenGame : public GameFixture {
 protected:
  // Opens the room through the main node, so presses reach the real game state and its answers
  // come back to the room, unlike with the recording callbacks.
  MenuScreen& room() {
    Game& g = start_plain();
    frame();
    g.show_menu();
    frame();
    auto* r = dynamic_cast<MenuScreen*>(g.menu.get());
    EXPECT_NE(r, nullptr);
    return *r;
  }
};

TEST_F(MenuScreenGame, TheDefaultOpponentFollowsThePlayerUntilTheCpuIsChosen) {
  MenuScreen& r = room();
  Game& g = game();
  // Until a CPU mobile is chosen, the opponent depends on the player's: player 1 meets 2, and
  // player 2 meets 1 so the two don't match.
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid1"))->press();
  EXPECT_EQ(r.player_vehicle_id, 1);
  EXPECT_EQ(r.cpu_vehicle_id, 2);
  EXPECT_EQ(r.cpu_mobile->text(), "Vevavuv");
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid2"))->press();
  EXPECT_EQ(r.cpu_vehicle_id, 1);
  EXPECT_EQ(r.cpu_mobile->text(), "Roza");

  // Picking for the CPU ends the automatic choice, so the player's later change to 4 leaves the
  // opponent at 5.
  r.cpu_slot->press();
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid5"))->press();
  EXPECT_EQ(g.cpu_vehicle, 5);
  r.player_slot->press();
  static_cast<engine::TextureButton*>(named(*r.stage, "MobileGrid4"))->press();
  EXPECT_EQ(r.cpu_vehicle_id, 5) << "a chosen CPU stays";
}

TEST_F(MenuScreenGame, SerpoHidesThePortraitAndRandomBringsFrameZeroBack) {
  MenuScreen& r = room();
  // This vehicle has no portrait picture, so its name and info text stand in that place. The
  // portrait has to come back for the next choice that has one.
  game().select_vehicle(14);
  EXPECT_FALSE(r.portrait->visible());
  EXPECT_TRUE(r.portrait_name->visible());
  EXPECT_TRUE(r.vehicle_info->visible());
  EXPECT_EQ(r.portrait_name->text(), "Serpo");
  game().select_vehicle(room_choice::RANDOM);
  EXPECT_TRUE(r.player_random);
  EXPECT_TRUE(r.portrait->visible());
  EXPECT_FALSE(r.portrait_name->visible());
  EXPECT_EQ(shown_frame(r.portrait->face(), 113.0f), 0);
  game().select_vehicle(4);
  // The portrait strip isn't indexed by vehicle id: id 4 shows frame 1, and frame 0 belongs to
  // Random.
  EXPECT_EQ(shown_frame(r.portrait->face(), 113.0f), 1);
  EXPECT_FALSE(r.player_random);
}

TEST_F(MenuScreenGame, ExitGoesBackToTheLobbyAndStartHandsOverToTheLoadingView) {
  MenuScreen& r = room();
  Game& g = game();
  g.room_rng.seed(7);
  r.start_button->press();
  ASSERT_EQ(g.screen, "loading");
  // The room stays alive beneath the loading view, with its buttons disabled.
  for (const engine::BaseButton* b : r.room_buttons) EXPECT_TRUE(b->is_disabled());
  g.show_menu();
  frame();
  // show_menu was called again, so the room is fetched anew from the game and the earlier
  // reference is left alone.
  auto* again = dynamic_cast<MenuScreen*>(g.menu.get());
  ASSERT_NE(again, nullptr);
  again->exit_button->press();
  EXPECT_EQ(g.screen, "lobby");
}

TEST_F(MenuScreenGame, TheSettingsDialogAcceptsItsDraftsAndCancelRestoresThem) {
  MenuScreen& r = room();
  Game& g = game();
  ASSERT_NE(r.settings, nullptr);
  ASSERT_EQ(r.nickname_input, &r.settings->nickname_input());
  r.open_settings();
  EXPECT_TRUE(r.dimmer->visible());
  // These choices are drafts while the dialog is open. Cancelling drops them and puts the
  // profile's nickname back in the field, and neither the saved difficulty nor the game changes.
  r.choose_difficulty(0);
  r.choose_weather("all");
  r.nickname_input->set_text("  Ana  ");
  r.cancel_popup();
  EXPECT_EQ(r.nickname_input->text(), g.profile->nickname());
  EXPECT_EQ(r.saved_difficulty, 1);
  EXPECT_EQ(g.cpu_difficulty, 1);

  r.open_settings();
  r.choose_difficulty(9);
  r.choose_weather("all");
  r.nickname_input->set_text("  Ana  ");
  // Accepting cleans the drafts up: difficulty 9 is held to 2 and the blanks around the nickname
  // are trimmed. The results reach the game as well as the room's own labels.
  r.accept_settings();
  EXPECT_FALSE(r.popup_open());
  EXPECT_EQ(r.saved_difficulty, 2);
  EXPECT_EQ(g.cpu_difficulty, 2);
  EXPECT_EQ(g.weather_mode, "all");
  EXPECT_EQ(r.player_name->text(), "Ana");
  EXPECT_EQ(r.cpu_detail->text(), "CPU · Accurate");
  EXPECT_EQ(r.climate_weights[4]->text(), "0");
  EXPECT_EQ(r.climate_weights[0]->text(), "1");
}

// ---- Loadout ----

using RoomLoadout = MenuScreenTest;

TEST_F(RoomLoadout, ItemsFillTheSlotsInOrderAndARemovalMovesTheRestForward) {
  MenuScreen& r = build();
  // Dual and Teleport take two slots each and Power Up one, so they fill slots 0-1, 2-3 and 4, and
  // one slot stays free.
  for (const char* id : {"dual", "teleport", "power_up"}) r.add_item(id);
  ASSERT_EQ(r.loadout, (std::vector<std::string>{"dual", "teleport", "power_up"}));
  // An item of two slots is drawn by its first button, widened over both; the second button is
  // hidden beneath it.
  EXPECT_EQ(r.item_slot_buttons[0]->rect(), MenuScreen::span_rect(0, 2));
  EXPECT_EQ(r.item_slot_buttons[0]->rect().size, Vec2(71, 31));
  EXPECT_FALSE(r.item_slot_buttons[1]->visible());
  EXPECT_EQ(r.item_slot_buttons[2]->meta("item_id").as_string(), "teleport");
  // item_index is the place in the loadout, not the slot number. Slots 2 and 3 both hold Teleport,
  // so both carry index 1.
  EXPECT_EQ(r.item_slot_buttons[3]->meta("item_index").as_int(), 1);
  EXPECT_EQ(r.item_slot_buttons[4]->meta("item_id").as_string(), "power_up");
  EXPECT_EQ(r.filled_slot_count(), 5);
  EXPECT_TRUE(r.icons_inside_slots());

  // One slot is left and this item needs two, so the loadout stays as it was. Blood, which takes
  // one, fits below.
  r.add_item("dual_plus");
  EXPECT_EQ(r.loadout.size(), 3u) << "two slots do not fit in one";
  r.add_item("not_an_item");
  EXPECT_EQ(r.loadout.size(), 3u);
  r.add_item("blood");
  EXPECT_EQ(r.item_slot_buttons[5]->meta("item_id").as_string(), "blood");
  EXPECT_TRUE(r.icons_inside_slots());

  r.press_slot(3);  // the covered half of Teleport names it too
  // Power Up and Blood move forward to slots 2 and 3. Slots 4 and 5 are empty again, and an empty
  // slot stays visible with item_index -1, so pressing it removes nothing.
  ASSERT_EQ(r.loadout, (std::vector<std::string>{"dual", "power_up", "blood"}));
  EXPECT_EQ(r.item_slot_buttons[2]->meta("item_id").as_string(), "power_up");
  EXPECT_EQ(r.item_slot_buttons[3]->meta("item_id").as_string(), "blood");
  EXPECT_TRUE(r.item_slot_buttons[5]->visible());
  EXPECT_EQ(r.item_slot_buttons[5]->meta("item_index").as_int(), -1);
  EXPECT_TRUE(r.icons_inside_slots());
  r.press_slot(5);  // empty
  EXPECT_EQ(r.loadout.size(), 3u);
}

TEST_F(RoomLoadout, SixBloodsFitAndTheLoadoutShownIsTheSanitizedList) {
  MenuScreen& r = build();
  r.show_loadout({"blood", "blood", "blood", "blood", "blood", "blood"});
  EXPECT_EQ(r.filled_slot_count(), 6);
  EXPECT_TRUE(r.icons_inside_slots());
  r.show_loadout({"dual", "nonsense", "thunder", "teleport", "blood"});
  // The unknown id is skipped, and Dual, Thunder and Teleport at two slots each already make six,
  // so nothing is left for Blood.
  EXPECT_EQ(r.loadout, (std::vector<std::string>{"dual", "thunder", "teleport"})) << "Blood would pass six slots";
  EXPECT_TRUE(r.icons_inside_slots());
}

TEST_F(RoomLoadout, WithoutACommitCallbackTheRoomShowsTheListItself) {
  // Leaves commit_items null, so no owner answers and the room has to show the changed list on its
  // own.
  MenuScreen& r = build({}, false);
  r.add_item("thunder");
  EXPECT_EQ(r.loadout, (std::vector<std::string>{"thunder"}));
}

TEST_F(RoomLoadout, TheCatalogShowsCostsAndItsTextsTheDelay) {
  MenuScreen& r = build();
  engine::Control* cost = named(*r.stage, "ItemCost_dual");
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(static_cast<engine::Label*>(cost)->text(), "600");
  EXPECT_EQ(static_cast<engine::Label*>(named(*r.stage, "ItemCost_blood"))->text(), "0");
  // The first 14 characters are the name, the delay and their two line breaks (4 + 1 + 8 + 1); the
  // description after them is not checked.
  EXPECT_EQ(r.item_grid_buttons[0]->tooltip_text().substr(0, 14), "Dual\nDelay 80\n");
  r.hover_item("dual");
  EXPECT_EQ(r.status_line->text(), "Dual · Delay 80 · 2 slot(s)");
  EXPECT_EQ(r.hover_line()[1], "80");
}

TEST_F(MenuScreenGame, ALoadoutChangeReachesTheOptionsAndComesBackStored) {
  MenuScreen& r = room();
  Game& g = game();
  // A copy, because the options' list changes further down.
  const std::vector<std::string> before = g.options->items;
  EXPECT_EQ(r.loadout, before);
  // Empties the room's own list first, so the two items seen afterwards have come through the
  // commit.
  r.show_loadout({});
  r.commit_loadout({"thunder", "blood"});
  EXPECT_EQ(g.options->items, (std::vector<std::string>{"thunder", "blood"}));
  EXPECT_EQ(r.loadout, g.options->items);
  // Removing an item by its slot takes the same way through the options, so the stored list
  // shrinks with the one shown.
  r.press_slot(0);
  EXPECT_EQ(g.options->items, (std::vector<std::string>{"blood"}));
}

}  // namespace
