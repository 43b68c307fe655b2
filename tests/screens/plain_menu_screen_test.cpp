// The plain training room and lobby on the real main node, driven by the pointer.
#include "screens/plain_menu_screen.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "engine/audio/audio.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/maps.hpp"
#include "engine/gui/texture_button.hpp"
#include "screens/avatar_shop.hpp"
#include "screens/room_choice.hpp"
#include "temp_dir.hpp"

namespace {

// Drives a real Game with clicks at fixed canvas pixels, so the points in the tests are tied to
// the layout: when a control moves, its point here must move too.
class PlainFront : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = unique_temp_dir("skv-plain-front");
    std::filesystem::remove_all(dir_);
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    // The data directory variable is already set here, before the Game that may read it is built.
    tree_ = std::make_unique<engine::SceneTree>(std::make_unique<engine::RecordingCanvas>());
    tree_->set_root(std::make_unique<Game>(os_, plain_services(), audio_));
    tree_->step(1.0 / 60.0);
  }
  void TearDown() override {
    // Dropping the tree first ends the game before its directory goes away.
    tree_.reset();
    std::filesystem::remove_all(dir_);
  }

  Game& game() { return static_cast<Game&>(tree_->root()); }
  void click(engine::Vec2 at) {
    GuiDriver{game().gui()}.click(at);
    // The frame after each click lets the tree advance before the test looks at the result.
    tree_->step(1.0 / 60.0);
  }

  std::filesystem::path dir_;
  engine::Os os_{{}, {"pc", "linux"}};
  engine::Audio audio_;
  std::unique_ptr<engine::SceneTree> tree_;
};

TEST_F(PlainFront, CreateOpensTheRoomWhereTheArrowsAndTogglesChoose) {
  click({276, 572});  // Create
  Game& g = game();
  ASSERT_EQ(g.screen, "menu");
  auto* room = dynamic_cast<PlainMenuScreen*>(g.menu.get());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->player_mobile_name->text(), "Vevavuv");

  click({596, 390});  // the player's next mobile
  EXPECT_EQ(g.vehicle, 3);
  // One step of the player's arrow also changes the computer's shown mobile, here to 1.
  EXPECT_EQ(room->shown_cpu, 1);
  // Going back from 1 lands on the random entry, which therefore lies just before 1 in the cycle.
  click({684, 390});  // the computer's previous choice: random
  EXPECT_TRUE(g.cpu_random);
  EXPECT_EQ(room->shown_cpu, room_choice::RANDOM);
  click({895, 554});  // Jewel
  EXPECT_EQ(g.room_mode, "jewel");
  EXPECT_TRUE(room->jewel_button->is_pressed());
  // The mode buttons exclude each other: pressing Jewel must leave Solo released.
  EXPECT_FALSE(room->solo_button->is_pressed());
  click({172, 554});  // the previous map from the default one
  const std::vector<std::string> choices = PlainMenuScreen::map_choices();
  // The screen's own step function gives the expected id, so a changed map list needs no edit
  // here.
  EXPECT_EQ(g.room_map_id, PlainMenuScreen::step(choices, std::string(maps::DEFAULT), -1));
  click({387, 612});  // Easy
  EXPECT_EQ(g.cpu_difficulty, 0);

  click({835, 746});  // Lobby
  EXPECT_EQ(g.screen, "lobby");
}

TEST_F(PlainFront, TheShopsExitButtonGoesBack) {
  click({518, 572});  // Avatar
  Game& g = game();
  ASSERT_EQ(g.screen, "shop");
  auto& shop = dynamic_cast<AvatarShop&>(*g.shop);
  engine::TextureButton* exit = shop.button("b_store_exit");
  ASSERT_NE(exit, nullptr);
  // Unlike the lobby points, this one is worked out from the button, whose middle is carried to
  // the canvas by its transform.
  click(exit->global_transform().xform(exit->size() * 0.5f));
  EXPECT_EQ(g.screen, "lobby");
  click({1003, 572});  // Exit
  EXPECT_TRUE(os_.quit_requested());
  EXPECT_EQ(os_.exit_code(), 0);
}

}  // namespace
