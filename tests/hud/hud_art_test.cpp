/*
 * Checks which part of which sheet is drawn, and where, by recording draw commands and reading
 * their source and target rectangles. The fixture writes sheets of a chosen size, either as the
 * client's copy or as the base one, and a HudArt created afterwards picks between them. Sheet
 * sizes are chosen so that cell positions can be worked out by hand. The later tests build buttons
 * and read their faces instead of the commands.
 */
#include "hud/hud_art.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/hud_state.hpp"
#include "hud/hud_fixture.hpp"
#include "engine/core/image.hpp"
#include "engine/gui/control.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/text_cache.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/client_hud_source.hpp"
#include "mobiles/mobiles.hpp"
#include "screens/classic_ranks.hpp"

namespace hud_art_test {
namespace {

using engine::Rect2;
using engine::Vec2;
using Json = nlohmann::json;

class HudArtTest : public ::testing::Test {
 protected:
  // The mobile catalog reads the real package once; fixtures come after.
  static void SetUpTestSuite() { mobiles::ALL(); }

  engine::CommandBuffer frame;
  engine::TextCache text;
  // Holds references to the frame and the text cache, so it must be declared after both.
  engine::Canvas view{frame, text};
  HudFixture fixture;
};

// Targets come from products of scale factors, so they are compared with a small tolerance.
void expect_rect(const Rect2& got, const Rect2& want) {
  EXPECT_NEAR(got.position.x, want.position.x, 1e-3);
  EXPECT_NEAR(got.position.y, want.position.y, 1e-3);
  EXPECT_NEAR(got.size.x, want.size.x, 1e-3);
  EXPECT_NEAR(got.size.y, want.size.y, 1e-3);
}

// Three digits in a space for two are scaled by 2/3, so the number keeps its width instead of
// growing to the left. Digit d is cut at 19 x d, and the digits step back from 720 by 20 scaled
// pixels each, which puts the right edge of the last one at 720.
TEST_F(HudArtTest, ClientDigitsShrinkToTheirSlotsAndEndAtTheRightEdge) {
  fixture.client("NativeGoldDigits.png", 190, 24);
  HudArt art;
  art.native_digits(view, "NativeGoldDigits.png", 123, {720.0f, 9.6f}, {19, 24}, 20, 2, "gold");
  ASSERT_EQ(frame.commands.size(), 3u);
  const double k = battle_hud_layout::K * 2.0 / 3.0;
  for (int i = 0; i < 3; ++i) {
    const double right = 720.0 - (2 - i) * 20 * k;
    expect_rect(frame.commands[i].source, {19.0f * (i + 1), 0, 19, 24});
    expect_rect(frame.commands[i].target,
                {static_cast<float>(right - 19 * k), 9.6f, static_cast<float>(19 * k), static_cast<float>(24 * k)});
  }
  // The buffer gathers commands from all calls, so it is emptied before the next count.
  frame.clear();
  art.native_digits(view, "NativeGoldDigits.png", -45, {720.0f, 9.6f}, {19, 24}, 20, 5, "gold");
  ASSERT_EQ(frame.commands.size(), 1u);  // negative values show 0
  expect_rect(frame.commands[0].source, {0, 0, 19, 24});
}

TEST_F(HudArtTest, WithoutTheClientSheetDigitsFallBackToTheSheetFont) {
  fixture.base("FontGold.png", 165, 15);
  HudArt art;
  art.native_digits(view, "NativeGoldDigits.png", 42, {720.0f, 9.6f}, {19, 24}, 20, 5, "gold");
  ASSERT_EQ(frame.commands.size(), 2u);
  const float k = static_cast<float>(battle_hud_layout::K);
  // The digits of 42 are cells 4 and 2 of a font with cells 15 wide, hence 60 and 30. Each glyph
  // advances by 15 - 2 = 13, which gives the 26 and the 13 used below.
  expect_rect(frame.commands[0].source, {60, 0, 15, 15});
  expect_rect(frame.commands[1].source, {30, 0, 15, 15});
  // Right-aligned: two glyphs overlapping by 2 glyph pixels end at the edge.
  EXPECT_NEAR(frame.commands[0].target.position.x, 720.0f - 26 * k, 1e-3);
  EXPECT_NEAR(frame.commands[1].target.position.x + 13 * k, 720.0f, 1e-3);
}

struct NumberCase {
  const char* font;
  int64_t value;
  // The least number of digits to draw; a shorter value is filled with zeros on the left, so 5
  // with three digits is drawn as 005.
  int digits;
  std::vector<int> cells;
};

// The fonts order their cells differently. The damage font has the minus in cell 0 and digit d in
// cell d + 1, so -7 is cells 0 and 8; the delay and timer fonts start with the digits and keep the
// minus in cell 10.
TEST_F(HudArtTest, SheetFontTextPicksCellsPerFont) {
  fixture.base("FontDamage.png", 154, 19);
  fixture.base("FontDelay.png", 88, 9);
  fixture.base("FontTurnTimer.png", 330, 246);
  HudArt art;
  const std::vector<NumberCase> cases{
      {"damage", -7, 1, {0, 8}},
      {"delay", -7, 1, {10, 7}},
      {"delay", 5, 3, {0, 0, 5}},
      {"timer", 7, 2, {0, 7}},
      {"timer", -1, 1, {10, 1}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.value));
    frame.clear();
    art.draw_number(view, c.font, c.value, {100, 50}, HudArt::Anchor::left, 2.0, c.digits);
    const HudArt::FontSheet& f = *HudArt::font_sheet(c.font);
    ASSERT_EQ(frame.commands.size(), c.cells.size());
    for (size_t i = 0; i < c.cells.size(); ++i) {
      const int cell = c.cells[i];
      // Cells run along a row and then on to the next, so the remainder gives the column and the
      // quotient the row.
      expect_rect(frame.commands[i].source, {static_cast<float>(cell % f.columns * f.width),
                                             static_cast<float>(cell / f.columns * f.height),
                                             static_cast<float>(f.width), static_cast<float>(f.height)});
      EXPECT_NEAR(frame.commands[i].target.position.x, 100 + i * (f.width - 2) * 2.0, 1e-3);
    }
  }
  // Delay glyphs are 8 wide and advance by 6. The minus counts as a glyph, so -7 is 2 x 6 = 12
  // wide, and 005 is 3 x 6 = 18.
  EXPECT_EQ(HudArt::number_width("delay", -7), 12.0);
  EXPECT_EQ(HudArt::number_width("delay", 5, 3), 18.0);
}

// At scale 2 the text 42 is 2 x 6 x 2 = 24 wide, so it starts at 100, at 100 - 12 = 88 or at 100 -
// 24 = 76.
TEST_F(HudArtTest, AnchorsPlaceTheTextAroundThePosition) {
  fixture.base("FontDelay.png", 88, 9);
  HudArt art;
  for (const auto& [anchor, first_x] : std::vector<std::pair<HudArt::Anchor, float>>{
           {HudArt::Anchor::left, 100.0f}, {HudArt::Anchor::middle, 88.0f}, {HudArt::Anchor::right, 76.0f}}) {
    frame.clear();
    art.draw_number(view, "delay", 42, {100, 0}, anchor, 2.0);
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_NEAR(frame.commands[0].target.position.x, first_x, 1e-3);
  }
}

TEST_F(HudArtTest, AClientCopyAtTwiceTheWidthIsCutAtTheSamePlaces) {
  fixture.base("FontDelay.png", 88, 9);
  fixture.client("FontDelay.png", 176, 18);
  fixture.base("ActionBar.png", 8, 4);
  HudArt art;
  // Density is the client copy's width divided by the base sheet's, 176 / 88 here, and 1 when
  // there is nothing to compare.
  EXPECT_EQ(art.density("FontDelay.png"), 2.0);
  EXPECT_EQ(art.density("ActionBar.png"), 1.0);        // no client copy
  EXPECT_EQ(art.density("SkipTurn.png"), 1.0);         // neither sheet
  art.draw_number(view, "delay", 3, {0, 0}, HudArt::Anchor::left, 1.0);
  ASSERT_EQ(frame.commands.size(), 1u);
  // Digit 3 starts at 3 x 8 = 24 in the base sheet and at 48 in the doubled copy. The target keeps
  // the base size, so a finer sheet does not make the text larger.
  expect_rect(frame.commands[0].source, {48, 0, 16, 18});
  expect_rect(frame.commands[0].target, {0, 0, 8, 9});
  // The original stays the base sheet.
  EXPECT_EQ(art.originals.at("FontDelay.png")->width(), 88);
}

TEST_F(HudArtTest, ClientRectanglesFallBackToTheWholeBaseSheetOrNothing) {
  fixture.base("ActionBar.png", 80, 4);
  fixture.client("NativeSelector.png", 11, 20);
  HudArt art;
  const Rect2 box{10, 20, 30, 40};
  art.native_rect(view, "NativeSelector.png", box, "ActionBar.png");
  art.native_rect(view, "NativeHeader.png", box, "ActionBar.png");
  art.native_rect(view, "NativeDrag.png", box);
  art.native_rect(view, "NativeSelector.png", box, "", Rect2{1, 2, 3, 4});
  // Four calls but three commands: the sheet that is missing and has no fallback draws nothing.
  // The missing header is replaced by the whole base sheet, and the last call cuts out just the
  // part it names.
  ASSERT_EQ(frame.commands.size(), 3u);
  expect_rect(frame.commands[0].source, {0, 0, 11, 20});
  expect_rect(frame.commands[1].source, {0, 0, 80, 4});
  expect_rect(frame.commands[2].source, {1, 2, 3, 4});
  for (const auto& c : frame.commands) expect_rect(c.target, box);
}

TEST_F(HudArtTest, SpritesAreCentredAtTheirScaledBaseSize) {
  fixture.base("CompassBackground.png", 64, 48);
  HudArt art;
  art.sprite(view, "CompassBackground.png", {640, 113.6f}, {1.6f, 0.5f});
  ASSERT_EQ(frame.commands.size(), 1u);
  // The size is 64 x 1.6 = 102.4 by 48 x 0.5 = 24. The rectangle lies around the origin and the
  // transform carries the centre, so the target starts at minus half the size.
  expect_rect(frame.commands[0].target, {-51.2f, -12, 102.4f, 24});
  EXPECT_NEAR(frame.commands[0].transform.origin().x, 640, 1e-3);
  EXPECT_NEAR(frame.commands[0].transform.origin().y, 113.6, 1e-3);
  // A transform left behind would move whatever is drawn after the sprite.
  EXPECT_NEAR(view.draw_transform().origin().x, 0, 1e-6);  // restored
}

struct Faces {
  std::array<float, 4> x;  // source x of normal, hover, pressed, disabled
};

Faces faces_of(const engine::TextureButton& b) {
  Faces f;
  // Relies on the enum's faces being numbered in the order normal, hover, pressed, disabled, and
  // on each face having a region.
  for (int i = 0; i < 4; ++i) f.x[i] = b.face(static_cast<engine::TextureButton::Face>(i)).region->position.x;
  return f;
}

// A shot has five cells. The client's sheet holds those of one shot, 35 wide, while the base sheet
// holds 15 cells of 37 for all the shots, so the shot at index 2 starts at cell 10, x = 370. It
// has no client sheet here and takes the base cells.
TEST_F(HudArtTest, ShotButtonsTakeTheirClientFacesOrTheirFallbackCells) {
  fixture.base("ShotSelector.png", 555, 37);
  fixture.client("NativeShot1.png", 175, 34);
  HudArt art;
  engine::Control parent;
  auto& first = dynamic_cast<engine::TextureButton&>(art.make_button(parent, "shot", 0));
  auto& third = dynamic_cast<engine::TextureButton&>(art.make_button(parent, "shot", 2));
  EXPECT_EQ(first.face(engine::TextureButton::NORMAL).texture->width(), 175);
  EXPECT_EQ(faces_of(first).x, (std::array<float, 4>{0, 35, 70, 105}));
  EXPECT_EQ(third.face(engine::TextureButton::NORMAL).texture->width(), 555);
  EXPECT_EQ(faces_of(third).x, (std::array<float, 4>{370, 407, 444, 481}));
  expect_rect(Rect2{third.position(), third.size()}, battle_hud_layout::button_rect("shot", 2));
  EXPECT_EQ(third.focus_mode(), engine::FocusMode::none);
  EXPECT_FALSE(third.meta("activated").as_bool());

  art.style_button(third, true);
  // An active button shows its fifth cell, 14 x 37 = 518, both at rest and under the pointer. The
  // pressed and disabled faces stay as they were.
  EXPECT_EQ(faces_of(third).x, (std::array<float, 4>{518, 518, 444, 481}));
  EXPECT_TRUE(third.meta("activated").as_bool());
  art.style_button(first, true);
  EXPECT_EQ(faces_of(first).x, (std::array<float, 4>{140, 140, 70, 105}));
}

TEST_F(HudArtTest, WithoutClientSheetsTheFirstShotTakesCellsZeroToFour) {
  fixture.base("ShotSelector.png", 555, 37);
  fixture.base("Options.png", 240, 23);
  HudArt art;
  engine::Control parent;
  auto& first = dynamic_cast<engine::TextureButton&>(art.make_button(parent, "shot", 0));
  EXPECT_EQ(faces_of(first).x, (std::array<float, 4>{0, 37, 74, 111}));
  art.style_button(first, true);
  EXPECT_EQ(faces_of(first).x[0], 148);
  auto& options = dynamic_cast<engine::TextureButton&>(art.make_button(parent, "options", 0));
  art.style_button(options, true);
  // The options sheet has four cells of 60. Its active look is the last one, at 180, which also
  // serves as the disabled face.
  EXPECT_EQ(faces_of(options).x, (std::array<float, 4>{180, 180, 120, 180}));
  expect_rect(Rect2{options.position(), options.size()}, battle_hud_layout::button_rect("options"));
  EXPECT_EQ(options.meta("kind").as_string(), "options");
}

TEST_F(HudArtTest, ActorRanksReadTheStateOrFallBackToChick) {
  HudState state;
  // Two entries, one a known rank and one not, so index 2 is just past the end. An index outside
  // the list must give the fallback without reading it.
  state.actor_ranks = {7, 99};
  EXPECT_EQ(HudArt::actor_rank(state, 0), 7);
  EXPECT_EQ(HudArt::actor_rank(state, 1), classic_ranks::CHICK);  // not a rank
  EXPECT_EQ(HudArt::actor_rank(state, 2), classic_ranks::CHICK);  // past the list
  EXPECT_EQ(HudArt::actor_rank(state, -1), classic_ranks::CHICK);
}

}  // namespace

}  // namespace hud_art_test
