// The plain overlay layer over a real main node: one card at a time, its notices and texts.
#include "hud/plain_match_overlay.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"

namespace {

class Overlay : public GameFixture {
 protected:
  // The flag is set before a test starts its game, and the tests start one before they call
  // overlay(), which dereferences fakes_.plain unchecked.
  void SetUp() override {
    GameFixture::SetUp();
    fakes_.stand_in_overlay = true;
  }

  Game& battle() { return start_battle(); }

  PlainMatchOverlay& overlay() { return *fakes_.plain; }

  // Depth-first search of the open card for the first node with this name that is also a T. Gives
  // null when no card is open, the name is missing, or the nodes of that name have another type.
  template <class T>
  T* find(const std::string& name) {
    T* found = nullptr;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (found == nullptr && n.name == name) found = dynamic_cast<T*>(&n);
      for (const auto& c : n.children()) walk(*c);
    };
    if (engine::Control* layer = overlay().layer()) walk(*layer);
    return found;
  }

  // Every label text on the open card, in tree order.
  std::string texts() {
    std::string all;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      // The line break keeps the texts of neighbouring labels from running together in a search.
      if (auto* label = dynamic_cast<engine::Label*>(&n)) all += label->text() + "\n";
      for (const auto& c : n.children()) walk(*c);
    };
    if (engine::Control* layer = overlay().layer()) walk(*layer);
    return all;
  }
};

TEST_F(Overlay, EachCardOpensOnlyWhereItBelongsAndNeverTwice) {
  Game& g = start();
  int opened = 0;
  // The handler already installed is kept and called from the counting one, so that counting takes
  // nothing away from the game.
  auto notice = overlay().on_opened;
  overlay().on_opened = [&](std::string_view kind) {
    ++opened;
    notice(kind);
  };
  g.show_options();
  g.show_result();
  EXPECT_EQ(overlay().kind(), "") << "neither opens in the lobby";
  g.show_lobby_settings();
  // The second call must leave the open card as it is: the count stays at 1.
  g.show_lobby_settings();
  EXPECT_EQ(overlay().kind(), "settings");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(g.paused);
  g.close_overlay();
  EXPECT_FALSE(g.paused);
  g.show_help();
  EXPECT_EQ(overlay().kind(), "help");
  EXPECT_EQ(opened, 2);
}

TEST_F(Overlay, TheBackdropTakesEveryPointerEventOverTheRootPanel) {
  Game& g = battle();
  g.show_help();
  engine::Control* layer = overlay().layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->parent(), g.root);
  EXPECT_EQ(layer->mouse_filter(), engine::MouseFilter::stop);
  EXPECT_EQ(layer->rect(), engine::Rect2(0.0f, 0.0f, 1280.0f, 800.0f));
  // The fire button lies under the backdrop now.
  const engine::Vec2 fire = g.fire_button->global_position() + engine::Vec2{5.0f, 5.0f};
  // Asks the hit test itself, five units inside the button's corner. Something must be hit there,
  // since a null result would mean that the pointer falls through the card.
  engine::Control* hit = g.gui().control_at(fire);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit, g.fire_button);
}

TEST_F(Overlay, AttachForgetsTheOpenCardWithoutANotice) {
  Game& g = battle();
  g.show_options();
  int closed = 0;
  // Replaces the handler with a bare counter, so a count of zero after replace_root shows that the
  // card was dropped without the closing notice.
  overlay().on_closed = [&] { ++closed; };
  g.replace_root();
  EXPECT_EQ(overlay().kind(), "");
  EXPECT_EQ(overlay().layer(), nullptr);
  EXPECT_EQ(closed, 0);
}

TEST_F(Overlay, TheHelpCardShowsTheKeyLinesInEnglishAndItsButtonCloses) {
  Game& g = battle();
  g.show_help();
  const std::string shown = texts();
  EXPECT_NE(shown.find("How to play"), std::string::npos);
  EXPECT_NE(shown.find("Move your mobile"), std::string::npos);
  EXPECT_NE(shown.find("TAB  or  1 / 2 / 3"), std::string::npos);
  EXPECT_NE(shown.find("Defeat or knock down your opponent to win."), std::string::npos);
  auto* done = find<engine::BaseButton>("Done");
  ASSERT_NE(done, nullptr);
  // Pressing the button by code takes the same way as a click, through its own handler and not
  // through close_overlay here.
  done->press();
  EXPECT_EQ(overlay().kind(), "");
}

TEST_F(Overlay, TheResultNamesTheWinnerTheRewardsAndAFailedSave) {
  struct Row {
    int64_t winner;
    bool save_fails;
    const char* name;
  };
  // The two rows differ in the winner and in whether the save works, while the rewards stay the
  // same. So the notice can depend on nothing but the save.
  for (const Row& row : {Row{Match::PLAYER, false, "You"}, Row{Match::CPU, true, "CPU"}}) {
    SCOPED_TRACE(row.name);
    Game& g = battle();
    // The match is finished by hand, with its winner and rewards, before show_result, because the
    // card opens only where it belongs.
    g.model.phase = std::string(Match::PHASE_FINISHED);
    g.model.winner = row.winner;
    g.reward = 120;
    g.gold_reward = 35;
    // The fault must be in place before save_profile writes, as the card reports how that save
    // went.
    if (row.save_fails) engine::files::inject_write_fault(engine::files::WriteFault::rename);
    g.profile->save_profile();
    g.show_result();
    ASSERT_EQ(overlay().kind(), "result");
    EXPECT_EQ(find<engine::Label>("Winner")->text(), row.name);
    EXPECT_EQ(find<engine::Label>("XP")->text(), "+120");
    EXPECT_EQ(find<engine::Label>("GOLD")->text(), "+35");
    engine::Label* notice = find<engine::Label>("SaveNotice");
    // The label exists only after a failed save. It is absent otherwise, not empty, so the text is
    // read only behind the null check.
    EXPECT_EQ(notice != nullptr, row.save_fails);
    if (notice != nullptr) {
      EXPECT_EQ(notice->text(), "Could not save progress.");
    }
    // Ok leaves for the menu and lifts the pause, and the next row then starts its own battle.
    find<engine::BaseButton>("Ok")->press();
    EXPECT_EQ(g.screen, "menu");
    EXPECT_FALSE(g.paused);
  }
}

}  // namespace
