// The result window: its draw list (panels, rows, the glyph frames of points and gold), the
// teams of a training match, and the OK button.
#include "hud/classic_result.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/gui_fixture.hpp"
#include "rules/match.hpp"
#include "shop_art_fixture.hpp"
#include "temp_dir.hpp"

namespace {

using engine::Vec2;
using Op = ClassicResult::Op;
using Row = ClassicResult::Row;

// One drawn glyph, its frame key and its place. The equality is exact, which works because the
// places are whole numbers that a float holds without rounding.
struct Frame {
  std::string key;
  Vec2 at;
  bool operator==(const Frame&) const = default;
};

// Found by GoogleTest through the argument's type, so that a failed comparison prints keys and
// places instead of raw bytes.
void PrintTo(const Frame& f, std::ostream* os) { *os << f.key << " @ (" << f.at.x << ", " << f.at.y << ")"; }

// The "numfont" frames of a list that lie on one line (points at y + 8, gold at y + 26).
std::vector<Frame> glyphs_on(const ClassicResult::Ops& ops, float line_y) {
  std::vector<Frame> frames;
  for (const Op& op : ops) {
    // The line is matched by exact equality, so the caller must pass the same sum that the row's
    // layout uses, for example 151 + 8 = 159.
    if (op.kind == Op::Kind::frame && op.key.starts_with("numfont:") && op.at.y == line_y) {
      frames.push_back({op.key, op.at});
    }
  }
  return frames;
}

// Keeps the drawing order, which the layout test relies on.
std::vector<std::string> frame_keys(const ClassicResult::Ops& ops, std::string_view prefix) {
  std::vector<std::string> keys;
  for (const Op& op : ops) {
    if (op.kind == Op::Kind::frame && op.key.starts_with(prefix)) keys.push_back(op.key);
  }
  return keys;
}

// A row without a guild. The name and rank are fixed because the tests that use it look at points,
// gold and the order of the rows.
Row row(int64_t points, int64_t gold) { return {"Ana", 3, points, gold, std::nullopt, 0, 0}; }

// Points fill three places, 9 apart from x + 254, followed by a suffix at x + 281. A digit d is
// frame 80 + d, or 90 + d in a negative number, so 45 leaves the first place blank and draws 84
// and 85. A value of four characters is cut at its end: 1234 shows 1, 2, 3.
TEST(ClassicResult, PointsAndGoldBecomeGlyphFramesInTheirPlaces) {
  const float y = 151.0f;
  const float a = ClassicResult::ROW_X[0];
  const float b = ClassicResult::ROW_X[1];
  struct Case {
    const char* name;
    int64_t team;
    Row row;
    float line;  // y offset of the line checked
    std::vector<Frame> want;
  };
  // Gold fills five places, 16 apart from x + 195, with the suffix at x + 274. Team A's digit d is
  // frame 103 + d and team B's is 114 + d, so 1370 draws 104, 106, 110, 103 with its first place
  // blank, and team B's -12 draws the minus 225 and then 115 and 116.
  const std::vector<Case> cases = {
      {"points 45: a blank place, two digits, the suffix", 0, row(45, 0), 8.0f,
       {{"numfont:84", {a + 263, y + 8}}, {"numfont:85", {a + 272, y + 8}}, {"numfont:100", {a + 281, y + 8}}}},
      {"points -5: the minus, a digit of the negative set, its suffix", 0, row(-5, 0), 8.0f,
       {{"numfont:102", {a + 263, y + 8}}, {"numfont:95", {a + 272, y + 8}}, {"numfont:101", {a + 281, y + 8}}}},
      {"points 1234 lose their last character", 0, row(1234, 0), 8.0f,
       {{"numfont:81", {a + 254, y + 8}},
        {"numfont:82", {a + 263, y + 8}},
        {"numfont:83", {a + 272, y + 8}},
        {"numfont:100", {a + 281, y + 8}}}},
      {"gold 0 of team B: four blanks, its zero, its suffix", 1, row(0, 0), 26.0f,
       {{"numfont:114", {b + 259, y + 26}}, {"numfont:124", {b + 274, y + 26}}}},
      {"gold 1370 of team A", 0, row(0, 1370), 26.0f,
       {{"numfont:104", {a + 211, y + 26}},
        {"numfont:106", {a + 227, y + 26}},
        {"numfont:110", {a + 243, y + 26}},
        {"numfont:103", {a + 259, y + 26}},
        {"numfont:113", {a + 274, y + 26}}}},
      {"gold -12 of team B takes its own minus", 1, row(0, -12), 26.0f,
       {{"numfont:225", {b + 227, y + 26}},
        {"numfont:115", {b + 243, y + 26}},
        {"numfont:116", {b + 259, y + 26}},
        {"numfont:124", {b + 274, y + 26}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's whole list is built, and only the glyphs on the line of the case are compared; the
    // other line has its own cases.
    EXPECT_EQ(glyphs_on(ClassicResult::row_ops(c.team, y, c.row), y + c.line), c.want);
  }
}

TEST(ClassicResult, ARowIsItsBackgroundRankNameAndGuildInOrder) {
  // The guild's two numbers are padded to three characters each, so 3 and 12 are written as "[  3/
  // 12]".
  Row guilded{"Ana", 99, 10, 5, std::string("Lobos"), 3, 12};
  const ClassicResult::Ops ops = ClassicResult::row_ops(ClassicResult::TEAM_B, 217.0f, guilded);
  const float x = ClassicResult::ROW_X[1];
  // The checks below index the first four entries, so a shorter list has to stop the test here.
  ASSERT_GE(ops.size(), 4u);
  // Order matters because later entries are drawn over earlier ones: the background must come
  // first or it would cover the rest. Team B's row background is frame 3 and team A's is frame 2.
  EXPECT_EQ(ops[0], (Op{Op::Kind::frame, "result_back:3", 0, {x, 217.0f}, engine::WHITE}));
  EXPECT_EQ(ops[1].kind, Op::Kind::rank);
  EXPECT_EQ(ops[1].rank, 99) << "an invalid rank is kept and drawn as the fallback rank";
  EXPECT_EQ(ops[1].at, Vec2(x + 41, 217.0f + 17));
  EXPECT_EQ(ops[2], (Op{Op::Kind::text, "Lobos[  3/ 12]", 0, {x + 58, 217.0f + 16}, ClassicResult::GUILD_COLOR}));
  EXPECT_EQ(ops[3], (Op{Op::Kind::text, "Ana", 0, {x + 58, 217.0f + 30}, ClassicResult::NAME_COLOR}));

  const ClassicResult::Ops plain = ClassicResult::row_ops(ClassicResult::TEAM_A, 151.0f, row(1, 1));
  EXPECT_EQ(plain[0].key, "result_back:2");
  // With no guild line the name moves up to index 2, right after the rank.
  EXPECT_EQ(plain[2].key, "Ana") << "no guild line without a guild";
}

TEST(ClassicResult, LayoutLightsTheWinnersPanelAndShowsAtMostFourRows) {
  struct Case {
    const char* name;
    int64_t winner;
    std::vector<std::string> panels;  // team A's, then team B's
  };
  const Case cases[] = {
      {"player wins", ClassicResult::TEAM_A, {"result_back:1", "result_back:0"}},
      {"computer wins", ClassicResult::TEAM_B, {"result_back:0", "result_back:1"}},
      {"draw", -1, {"result_back:0", "result_back:0"}},
  };
  // Five rows for team A, one more than a panel shows, and one for team B. The extra row must be
  // dropped without an error.
  const ClassicResult::Teams teams{ClassicResult::Team(5, row(1, 1)), ClassicResult::Team{row(2, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClassicResult::Ops ops = ClassicResult::layout(teams, c.winner);
    std::vector<std::string> panels;
    for (const std::string& key : frame_keys(ops, "result_back:")) {
      // Frames 0 and 1 are the dark and the lit panel; the row backgrounds share the prefix and
      // are left out here. A draw lights neither panel.
      if (key == "result_back:0" || key == "result_back:1") panels.push_back(key);
    }
    EXPECT_EQ(panels, c.panels);
    EXPECT_EQ(frame_keys(ops, "result_back:"),
              (std::vector<std::string>{c.panels[0], "result_back:2", "result_back:2", "result_back:2",
                                        "result_back:2", c.panels[1], "result_back:3"}))
        << "team A's panel and its four rows come before team B's panel";
  }
  // Rows start at 151 and are 66 apart. The list stops at four tops however many rows are asked
  // for, and a team without rows gives an empty list.
  EXPECT_EQ(ClassicResult::row_tops(5), (std::vector<float>{151, 217, 283, 349}));
  EXPECT_EQ(ClassicResult::row_tops(2), (std::vector<float>{151, 217}));
  EXPECT_TRUE(ClassicResult::row_tops(0).empty());
}

// The computer's gold on the window is what it holds in the match plus a bonus for the result: 30
// becomes 34 when it wins, 31 when it loses and stays 30 in a draw. The player's points and gold
// are not worked out here but taken from the arguments.
TEST(ClassicResult, TrainingTeamsGiveTheComputerItsGoldAndResultBonus) {
  const auto dir = unique_temp_dir("skv-result-teams");
  // The expected name and rank are read back from this same profile, so the test does not depend
  // on what a new profile contains.
  const Profile profile(dir / "profile.json");
  struct Case {
    const char* name;
    int64_t winner;
    int64_t cpu_gold;
    int64_t want_team;
  };
  const Case cases[] = {
      {"player wins: the computer gets 1", Match::PLAYER, 31, ClassicResult::TEAM_A},
      {"computer wins: it gets 4", Match::CPU, 34, ClassicResult::TEAM_B},
      {"draw: no bonus", -1, 30, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Match model;
    model.actors.resize(2);
    model.actors[Match::CPU].gold_state.gold = 30;
    model.phase = std::string(Match::PHASE_FINISHED);
    model.winner = c.winner;
    const ClassicResult::Teams teams = ClassicResult::training_teams(model, profile, 45, 120);
    ASSERT_EQ(teams[0].size(), 1u);
    ASSERT_EQ(teams[1].size(), 1u);
    EXPECT_EQ(teams[0][0].name, profile.nickname());
    EXPECT_EQ(teams[0][0].rank, profile.rank());
    EXPECT_EQ(teams[0][0].points, 45);
    EXPECT_EQ(teams[0][0].gold, 120);
    EXPECT_EQ(teams[1][0].name, "CPU");
    EXPECT_EQ(teams[1][0].rank, 19);
    // The computer's points stay 0 whatever the result.
    EXPECT_EQ(teams[1][0].points, 0);
    EXPECT_EQ(teams[1][0].gold, c.cpu_gold);
    // A winner of -1 comes through as -1, which the layout draws as two dark panels.
    EXPECT_EQ(ClassicResult::winner_team(model), c.want_team);
  }
}

// A window under a Gui in a scene drawn by a recording canvas.
class ClassicResultWindow : public ::testing::Test {
 protected:
  ClassicResultWindow() {
    auto recording = std::make_unique<engine::RecordingCanvas>();
    // The tree takes ownership of the canvas in the next statement, so the plain pointer has to be
    // taken first. It stays good for as long as the tree lives.
    canvas_ = recording.get();
    tree_ = std::make_unique<engine::SceneTree>(std::move(recording));
    gui_ = &tree_->root().add_child<engine::Gui>();
  }

  // Team A is the winner, with one row for each side. The window belongs to the Gui, and the
  // reference returned must not outlive it.
  ClassicResult& open(std::function<void()> confirm, std::string_view catalog = ClassicResult::CATALOG) {
    ClassicResult& window = gui_->add_child<ClassicResult>(
        ClassicResult::Teams{ClassicResult::Team{row(45, 120)}, ClassicResult::Team{row(0, 1)}}, 0,
        std::move(confirm), catalog);
    // One step makes the scene draw, so the canvas holds the window's commands before the test
    // looks at them.
    tree_->step(0.016);
    return window;
  }

  engine::RecordingCanvas* canvas_ = nullptr;
  std::unique_ptr<engine::SceneTree> tree_;
  engine::Gui* gui_ = nullptr;
};

TEST_F(ClassicResultWindow, OkRunsTheConfirmActionAndNothingElseTakesThePointer) {
  int confirmed = 0;
  ClassicResult& window = open([&] { ++confirmed; });
  EXPECT_EQ(window.name, "ResultWindow");
  engine::TextureButton& ok = window.ok_button();
  EXPECT_EQ(ok.name, "ResultOK");
  EXPECT_EQ(ok.position(), ClassicResult::OK_AT);
  EXPECT_EQ(ok.size(), window.art().size("b_result_confirm:0"));
  EXPECT_EQ(ok.focus_mode(), engine::FocusMode::none);
  EXPECT_EQ(ok.tooltip_text(), "Voltar à sala");
  GuiDriver driver{*gui_};
  // A click that no control takes returns false, so input over the panels can still reach what
  // lies behind the window.
  EXPECT_FALSE(driver.click({200.0f, 200.0f})) << "the panels let the pointer through";
  EXPECT_EQ(confirmed, 0);
  // A point 10 pixels inside the button's corner, so the click does not depend on how its edge is
  // treated.
  EXPECT_TRUE(driver.click(ClassicResult::OK_AT + Vec2(10.0f, 10.0f)));
  EXPECT_EQ(confirmed, 1);
}

TEST_F(ClassicResultWindow, WithoutAConfirmActionOkDoesNothing) {
  ClassicResult& window = open({});
  // The press skips the pointer and goes straight to the handler, which must cope with an empty
  // function; calling an empty std::function would throw.
  window.ok_button().press();
  SUCCEED() << "no action, no crash";
}

TEST_F(ClassicResultWindow, ACatalogWithoutTheOkFrameGivesAButtonThatCannotBePressed) {
  // The package has to exist before the window is opened, because the window reads its art when it
  // is built.
  FrameArtPackage package("skv-result-no-ok");
  package.write("kvd/result/catalog.json", R"({"version": 1, "frames": {}})");
  int confirmed = 0;
  ClassicResult& window = open([&] { ++confirmed; });
  EXPECT_EQ(window.ok_button().size(), Vec2());
  EXPECT_TRUE(window.ok_button().face(engine::TextureButton::NORMAL).empty());
  GuiDriver driver{*gui_};
  // A button of size zero covers no point, so neither a click just inside the place where it would
  // be nor one exactly on its corner runs the action.
  driver.click(ClassicResult::OK_AT + Vec2(1.0f, 1.0f));
  driver.click(ClassicResult::OK_AT);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(ClassicResultWindow, DrawsItsListInOrderAtNativeSizes) {
  ClassicResult& window = open({});
  std::vector<engine::Rect2> frames;
  for (const engine::DrawCommand& command : canvas_->commands()) {
    // The button is a node of its own, so filtering by the window's id leaves out its face.
    // Commands without a texture are skipped as well.
    if (command.node == window.instance_id() && command.texture != 0) frames.push_back(command.target);
  }
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0], engine::Rect2(ClassicResult::PANEL[0], window.art().size("result_back:1")));
  EXPECT_EQ(frames[1], engine::Rect2({ClassicResult::ROW_X[0], ClassicResult::ROW_TOP},
                                     window.art().size("result_back:2")));
  // The last textured command closes the list: the suffix of team B's gold, 274 right of and 26
  // below the row's corner.
  EXPECT_EQ(frames.back().position, Vec2(ClassicResult::ROW_X[1] + 274.0f, ClassicResult::ROW_TOP + 26.0f))
      << "team B's gold suffix comes last";
}

}  // namespace
