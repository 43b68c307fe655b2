// Renders the training room and the loading view through the real renderer (offscreen,
// software) and saves them as room.png and loading.png in the working folder, so a person can
// look at them.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/texture_button.hpp"
#include "input_events.hpp"
#include "rules/maps.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/loading_view.hpp"
#include "screens/match_loading.hpp"
#include "screens/menu_screen.hpp"

namespace {

class RoomScreens : public WindowedGameFixture {};

TEST_F(RoomScreens, TheRoomWithPilotsAndAHoveredItemAndTheLoadingViewOfAMapSideB) {
  if (!open({.data_prefix = "skv-room-screens"})) GTEST_SKIP() << "no renderer available";
  engine::SceneTree& tree = *tree_;
  Game& game = *game_;
  game.show_menu();
  auto* room = dynamic_cast<MenuScreen*>(game.menu.get());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->player_vehicle_id, 2);
  EXPECT_EQ(room->cpu_vehicle_id, 1);
  // The pointer over the catalog's third item (Energy Up 2).
  engine::TextureButton& hovered = *room->item_grid_buttons[2];
  const engine::Vec2 at = hovered.to_canvas(hovered.size() * 0.5f);
  tree.push_input(mouse_motion_event(at));
  const engine::Image shot = settle(tree);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("room.png")));
  EXPECT_EQ(room->item_hovered, "energy_up_2");
  EXPECT_EQ(room->status_line->text(), "Energy Up 2 · Delay 40 · 2 slot(s)");

  ASSERT_TRUE(maps::is_available("meta_mine_b"));
  game.select_map("meta_mine_b");
  game.room_callbacks().start();
  ASSERT_EQ(game.screen, "loading");
  game._tick_loading(match_loading::HOLD * 0.5 - 3.0 / 60.0);
  const engine::Image loading = settle(tree);
  ASSERT_TRUE(loading.save_png(std::filesystem::absolute("loading.png")));
  ASSERT_NE(game.loading_view, nullptr);
  EXPECT_NEAR(game.loading_view->progress, 0.5, 0.01);
}

}  // namespace
