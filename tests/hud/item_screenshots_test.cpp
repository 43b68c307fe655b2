// Renders the item bar in a battle (one item queued, a beacon in flight, a teleport flame) and
// the item picker over the training room through the real renderer, offscreen, and saves them
// as item_bar.png, item_bar_locked.png (under the eclipse) and item_picker.png in the working
// folder for a person to look at.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/gui/texture_button.hpp"
#include "hud/item_art.hpp"
#include "hud/item_bar.hpp"
#include "hud/match_overlay.hpp"
#include "hud/select_item_popup.hpp"
#include "input_events.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

namespace item_screenshots_test {
namespace {

class ItemScreenshots : public WindowedGameFixture {};

TEST_F(ItemScreenshots, TheBarInBattleAndThePickerOverTheRoom) {
  if (!open({.data_prefix = "skv-item-shots"})) GTEST_SKIP() << "no renderer available";
  engine::SceneTree& tree = *tree_;
  Game& game = *game_;
  game.show_menu();
  game.match_seed = 5;
  game.opening = Match::PLAYER;
  game.start_match();
  ASSERT_EQ(game.screen, "match");
  settle(tree);

  // The computer aims; the player queues Teleport for the next turn.
  game.model.weather.queue.front().type = "force";
  game.model.active = Match::CPU;
  game.item_bar->press(game, 1);
  auto& bar = dynamic_cast<ItemBar&>(*game.item_bar);
  EXPECT_EQ(bar.queued(), 1);
  bar.sync(game);

  // A beacon climbing away from the player, and the flame where a teleport just landed.
  const engine::Vec2 player = game.model.actors[Match::PLAYER].pos;
  ShellState beacon;
  beacon.beacon = true;
  beacon.launched = true;
  beacon.age = 0.1;
  beacon.velocity = {6, -4};
  beacon.pos = beacon.hit_pos = beacon.previous_draw_pos = beacon.previous_hit_pos = player + engine::Vec2{140, -150};
  game.model.projectiles.push_back(beacon);
  auto& art = dynamic_cast<ItemArt&>(*game.item_art);
  art.flames.push_back({player + engine::Vec2{330, -10}, 11.0 / 30.0, false, 0.4});
  // Held still for the picture: the match and the flames wait while paused.
  game.paused = true;
  const engine::Image battle = settle(tree);
  ASSERT_EQ(battle.width(), 1280);
  EXPECT_TRUE(battle.save_png(std::filesystem::absolute("item_bar.png")));
  // The eclipse: the lock covers the bar and the queue is gone.
  game.model.projectiles.clear();
  art.flames.clear();
  game.model.weather.queue.front().type = "ignorance";
  bar.sync(game);
  EXPECT_EQ(bar.queued(), -1);
  EXPECT_TRUE(settle(tree).save_png(std::filesystem::absolute("item_bar_locked.png")));
  game.paused = false;

  game.show_menu();
  auto& overlay = dynamic_cast<MatchOverlay&>(*game.overlays);
  overlay.show_items(game);
  SelectItemPopup* picker = overlay.items_popup();
  ASSERT_NE(picker, nullptr);
  settle(tree);
  // The pointer rests on Thunder, which shows its details.
  engine::TextureButton& thunder = *picker->grid_buttons()[2];
  const engine::Vec2 over = thunder.global_position() + thunder.size() * 0.5f;
  tree.push_input(mouse_motion_event(over));
  const engine::Image shot = settle(tree);
  EXPECT_EQ(picker->hovered(), "thunder");
  EXPECT_TRUE(shot.save_png(std::filesystem::absolute("item_picker.png")));
}

}  // namespace

}  // namespace item_screenshots_test
