// The result window at the end of a battle the player won, drawn the way the overlay layer
// shows it (times 1.6 over the finished match, the save notice in its corner), through the real
// renderer; saved as result.png in the working folder so a person can look at it.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/gui/texture_button.hpp"
#include "hud/classic_result.hpp"

namespace {

class ResultScreenshot : public WindowedGameFixture {};

TEST_F(ResultScreenshot, TheWindowOverAWonBattleWithTheSaveNotice) {
  if (!open({.data_prefix = "skv-result-shot"})) GTEST_SKIP() << "no renderer available";
  Game& game = *game_;
  game.show_menu();
  game.match_seed = 5;
  game.opening = Match::PLAYER;
  game.start_match();
  ASSERT_EQ(game.screen, "match");
  game.model.phase = std::string(Match::PHASE_FINISHED);
  game.model.winner = Match::PLAYER;
  game.reward = 45;
  game.gold_reward = 1370;

  const ClassicResult::Teams teams =
      ClassicResult::training_teams(game.model, *game.profile, game.reward, game.gold_reward);
  auto window = std::make_unique<ClassicResult>(teams, ClassicResult::winner_team(game.model),
                                                [&game] { game.show_menu(); }, ClassicResult::CATALOG,
                                                game.ui.font());
  window->notice = "Não foi possível salvar o progresso.";
  window->set_placement({0.0f, 0.0f}, 0.0f, {1.6f, 1.6f});
  window->set_z_index(100);
  ClassicResult& shown = static_cast<ClassicResult&>(game.root->add_child(std::move(window)));
  ASSERT_GT(shown.ok_button().size().x, 0.0f) << "the package has the OK frame";

  const engine::Image shot = settle(*tree_);
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 800);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("result.png")));
}

}  // namespace
