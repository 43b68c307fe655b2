// The lobby, the training room and the shop on the real main node, driven by the pointer.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "engine/audio/audio.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/maps.hpp"
#include "engine/gui/texture_button.hpp"
#include "screens/avatar_shop.hpp"
#include "screens/room_choice.hpp"
#include "named_control.hpp"
#include "screens/menu_screen.hpp"
#include "temp_dir.hpp"

namespace {

// Each test gets its own Game at the root of a scene tree that draws into a recording canvas.
// Clicks go through the game's own gui, and the tests then read the game's fields and the open
// screen's. A quit request shows up in os_, which outlives the tree.
class PlainFront : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = unique_temp_dir("skv-plain-front");
    std::filesystem::remove_all(dir_);
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    // XDG_DATA_HOME must point at the temporary directory before the Game is built, so that data
    // looked up through it stays out of the user's home.
    tree_ = std::make_unique<engine::SceneTree>(std::make_unique<engine::RecordingCanvas>());
    tree_->set_root(std::make_unique<Game>(os_, plain_services(), audio_));
    tree_->step(1.0 / 60.0);
  }
  void TearDown() override {
    // The game is destroyed while its data directory still exists; only then is the directory
    // removed.
    tree_.reset();
    std::filesystem::remove_all(dir_);
  }

  Game& game() { return static_cast<Game&>(tree_->root()); }
  // The middle of the lobby's control of that name, in canvas pixels.
  engine::Vec2 centre_of(std::string_view name) {
    // A missing control fails the test but does not stop it, since a gtest ASSERT cannot return
    // from a function with a result. The click then lands at the zero point.
    engine::Control* c = find_named(game(), name);
    EXPECT_NE(c, nullptr) << name;
    return c == nullptr ? engine::Vec2{} : c->to_canvas(c->size() * 0.5f);
  }
  void click(engine::Vec2 at) {
    GuiDriver{game().gui()}.click(at);
    // One frame runs after the click, so callers read the state a step later.
    tree_->step(1.0 / 60.0);
  }
  // A click at the middle of a room control.
  void click(const engine::Control& control) { click(control.to_canvas(control.size() * 0.5f)); }

  std::filesystem::path dir_;
  engine::Os os_{{}, {"pc", "linux"}};
  engine::Audio audio_;
  std::unique_ptr<engine::SceneTree> tree_;
};

TEST_F(PlainFront, CreateOpensTheRoomWhoseControlsChooseThroughTheMainNode) {
  click(centre_of("Create"));
  Game& g = game();
  ASSERT_EQ(g.screen, "menu");
  auto* room = dynamic_cast<MenuScreen*>(g.menu.get());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->player_vehicle_id, 2);

  click(*room->grid_buttons[2]);  // Zar for the player
  EXPECT_EQ(g.vehicle, 3);
  EXPECT_EQ(room->cpu_vehicle_id, mobiles::opponent(3));
  // The pick on the slot comes first so that the next grid click goes to the CPU instead of the
  // player.
  click(*room->cpu_slot);
  click(*room->grid_buttons.back());  // Random for the CPU
  EXPECT_TRUE(g.cpu_random);
  EXPECT_TRUE(room->cpu_random);
  click(*room->mode_button);
  EXPECT_EQ(g.room_mode, "jewel");
  EXPECT_EQ(room->room_mode, "jewel");
  click(*room->map_previous);
  // The expected map comes from the same cycling rule, one step back from the default, so the test
  // does not depend on the map list.
  EXPECT_EQ(g.room_map_id, MenuScreen::cycled_map(maps::available_ids(), maps::DEFAULT, -1));
  EXPECT_EQ(room->map_id, g.room_map_id);

  click(*room->exit_button);
  EXPECT_EQ(g.screen, "lobby");
}

TEST_F(PlainFront, TheShopsExitButtonGoesBack) {
  click(centre_of("Avatar"));
  Game& g = game();
  ASSERT_EQ(g.screen, "shop");
  auto& shop = dynamic_cast<AvatarShop&>(*g.shop);
  engine::TextureButton* exit = shop.button("b_store_exit");
  ASSERT_NE(exit, nullptr);
  click(exit->global_transform().xform(exit->size() * 0.5f));
  EXPECT_EQ(g.screen, "lobby");
  click(centre_of("ExitLobby"));
  // Leaving is only recorded in os_, so the test process goes on and can read the exit code.
  EXPECT_TRUE(os_.quit_requested());
  EXPECT_EQ(os_.exit_code(), 0);
}

}  // namespace
