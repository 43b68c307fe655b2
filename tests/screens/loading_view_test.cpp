// The loading view and the spawn geometry of the hold, on the generated package.
#include "screens/loading_view.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_fixture.hpp"
#include "engine/core/rng.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/glyph_label.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/gui_fixture.hpp"
#include "rules/maps.hpp"
#include "screens/match_loading.hpp"
#include "screens/menu_screen.hpp"

namespace {

using engine::Vec2;

// The expected values fit x * 748 / width, rounded down and held to 0..747: 800 of 1600 gives 374,
// and 3 of 1800 gives 1.25 and so 1. The clamp matters at the right edge, where x equal to the
// width would give 748, one past the last ground row.
TEST(LoadingView, TheColumnAndThePointOfASpawn) {
  struct Case {
    int x, width;
    int column;
  };
  for (const Case& c : {Case{800, 1600, 374}, Case{800, 800, 747}, Case{1, 0, 747}, Case{0, 0, 0}, Case{-50, 1600, 0},
                        Case{1599, 1600, 747}, Case{3, 1800, 1}}) {
    EXPECT_EQ(match_loading::column(c.x, c.width), c.column) << c.x << " of " << c.width;
  }
  const std::vector<int> rows{10, 20, 30};
  // The height is the ground row plus 18, so column 2 of these rows lands at 30 + 18 = 48. A
  // column past the list counts as row 209, and an empty list gives the fixed height 122 instead.
  EXPECT_EQ(match_loading::point(2, 748, rows), Vec2(2, 48));
  EXPECT_EQ(match_loading::point(3, 748, rows), Vec2(3, 209 + 18)) << "past the rows";
  EXPECT_EQ(match_loading::point(700, 748, {}), Vec2(700, 122)) << "no rows";
}

TEST(LoadingView, TheBarShowsAtLeastOneColumnOnceStarted) {
  struct Case {
    double progress;
    int width;
  };
  // 0.001 of 180 is 0.18 and would round down to nothing, so a started load is raised to one
  // column. Progress outside 0..1 is held to the ends: -1.0 gives 0 and 1.3 gives 180.
  for (const Case& c : {Case{0.0, 0}, Case{-1.0, 0}, Case{0.001, 1}, Case{0.5, 90}, Case{1.3, 180}, Case{1.0, 180}}) {
    EXPECT_EQ(LoadingView::bar_width(c.progress, 180), c.width) << c.progress;
  }
}

TEST(LoadingView, TheDefaultMapTakesTheLoadingCatalogsRowsAndOthersTheirOwn) {
  // An unknown id falls back to the loading catalog's rows, the same list the call without an
  // argument returns.
  const std::vector<int> catalog = match_loading::ground_rows("no_such_map");
  ASSERT_EQ(catalog.size(), 748u);
  EXPECT_EQ(match_loading::ground_rows(), catalog);
  const MapDefinition& side = maps::get_map("meta_mine_b");
  ASSERT_EQ(side.ground_rows.size(), 748u);
  const std::vector<int> own = match_loading::ground_rows("meta_mine_b");
  // The map keeps its rows as int64_t while ground_rows returns int, so the copy is widened before
  // the two can be compared.
  EXPECT_EQ(std::vector<int64_t>(own.begin(), own.end()), side.ground_rows);
  EXPECT_NE(own, catalog);
}

TEST(LoadingView, RolledSpawnsAreOnePerSideLeftThenRight) {
  const MapDefinition& map = maps::get_map(maps::DEFAULT);
  const double width = map.world_size ? map.world_size->x : 1800.0;
  engine::Rng rng(5);
  for (int i = 0; i < 8; ++i) {
    const std::vector<Vec2> spawns = match_loading::roll_spawns(rng, map, width);
    ASSERT_EQ(spawns.size(), 2u);
    // A spawn exactly in the middle would count as the right one, hence the strict comparison here
    // and the inclusive one below.
    EXPECT_LT(spawns[0].x, width / 2);
    EXPECT_GE(spawns[1].x, width / 2);
  }
}

class LoadingViewGame : public GameFixture {
 protected:
  // The seed and the map are set before begin_loading, so whatever it draws from room_rng repeats
  // from run to run.
  LoadingView& start_loading(std::string_view map) {
    Game& g = start_plain();
    frame();
    g.show_menu();
    g.room_rng.seed(3);
    g.select_map(map);
    g.begin_loading();
    frame();
    EXPECT_EQ(g.screen, "loading");
    auto* view = dynamic_cast<LoadingView*>(g.loading_view);
    EXPECT_NE(view, nullptr);
    return *view;
  }

  // Looks at direct children alone, and gives null both for a missing name and for a node that is
  // not a Control.
  static engine::Control* child(engine::Node& node, std::string_view name) {
    for (const auto& c : node.children()) {
      if (c->name == name) return dynamic_cast<engine::Control*>(c.get());
    }
    return nullptr;
  }
};

TEST_F(LoadingViewGame, StartShowsTheResolvedMapWithTheNamesOnItsGroundLine) {
  LoadingView& view = start_loading("meta_mine_b");
  Game& g = game();
  EXPECT_EQ(view.name, "MatchLoading");
  EXPECT_EQ(view.parent(), g.menu->stage);
  EXPECT_EQ(view.rows(), match_loading::ground_rows("meta_mine_b"));
  ASSERT_NE(view.preview(), nullptr);
  EXPECT_EQ(view.preview()->rect(), engine::Rect2(-3.5f, -1.0f, 748.0f, 209.0f));
  EXPECT_FALSE(view.preview()->face().empty());
  ASSERT_TRUE(g.loading_context);
  const int width = static_cast<int>(g.loading_context->world_width);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* name = dynamic_cast<engine::GlyphLabel*>(child(view, "SpawnName" + std::to_string(i)));
    ASSERT_NE(name, nullptr);
    const int x = static_cast<int>(g.loading_context->spawns[static_cast<size_t>(i)].x);
    // The spawn's world x is scaled to a preview column, which picks the ground row. A row of 100
    // puts the label's top at 385 + 100 + 5 = 490, and the label is centred on the column rather
    // than started there.
    const int column = match_loading::column(x, width);
    EXPECT_FLOAT_EQ(name->position().y, 385.0f + static_cast<float>(view.rows()[static_cast<size_t>(column)]) + 5.0f);
    EXPECT_FLOAT_EQ(name->position().x + name->size().x / 2.0f, 24.5f + static_cast<float>(column));
    EXPECT_EQ(name->size(), name->text_size()) << "sized by the names' font";
    EXPECT_GT(name->size().x, 0.0f);
  }
  // The loop has already asserted that this child is a GlyphLabel, so the unchecked cast holds.
  EXPECT_EQ(static_cast<engine::GlyphLabel*>(child(view, "SpawnName1"))->text(), "CPU");
}

TEST_F(LoadingViewGame, AnUnavailableRowKeepsTheDefaultPreviewAndRows) {
  LoadingView& view = start_loading("meta_mine_b");
  EXPECT_FALSE(view.configure(MapDefinition{}));
  MapDefinition unknown;
  unknown.id = "no_such_map";
  EXPECT_FALSE(view.configure(unknown));
  EXPECT_EQ(view.rows(), match_loading::ground_rows("meta_mine_b")) << "the last configured map stays";
  LoadingView fresh;
  EXPECT_EQ(fresh.rows(), match_loading::ground_rows());
  EXPECT_TRUE(fresh.configure(maps::get_map("davidi_town_b")));
}

TEST_F(LoadingViewGame, TheViewTakesThePressesMeantForTheRoomBeneath) {
  LoadingView& view = start_loading("davidi_town_a");
  Game& g = game();
  auto* room = dynamic_cast<MenuScreen*>(g.menu.get());
  ASSERT_NE(room, nullptr);
  room->exit_button->set_disabled(false);  // even an enabled button beneath gets nothing
  const Vec2 at = room->exit_button->to_canvas(room->exit_button->size() * 0.5f);
  GuiDriver{g.gui()}.click(at);
  frame();
  // The exit button would have led to the lobby, so an unchanged screen shows that the click
  // stopped at the view.
  EXPECT_EQ(g.screen, "loading");
  EXPECT_EQ(view.z_index(), 5);
}

}  // namespace
