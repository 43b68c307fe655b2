// The battle HUD's screen layer: what each element draws from the match and the HUD record,
// with client sheets present or missing, and the compass and weather strip state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/hud_state.hpp"
#include "art/jewel_art_service.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/text_cache.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/hud_art.hpp"
#include "hud/hud_fixture.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace hud_screen_test {
namespace {

using engine::Rect2;
using engine::Vec2;
// The factor from the HUD's native coordinates to screen pixels. It is 1.6, as the power bar test
// shows: 150 native pixels become 240 on screen.
constexpr double K = battle_hud_layout::K;

// Hands out one texture per glyph frame and remembers where each was asked for.
class GlyphJewelArt final : public JewelArtService {
 public:
  // The anchor is the origin of the transform passed to layer(), so it is in screen pixels and
  // already carries the factor K.
  struct Ask {
    int64_t frame;
    Vec2 anchor;
  };
  // These draws leave the frame untouched, so a command that uses the glyph texture can only stem
  // from a layer() result.
  void draw(engine::Canvas&, const std::vector<JewelEntity>&, Vec2) override {}
  void draw_lights(engine::Canvas&, const std::vector<JewelEntity>&, Vec2) override {}
  void draw_effects(engine::Canvas&, const std::vector<EffectEntry>&, Vec2) override {}
  void clear_glow() override {}
  // Stands in for the real lookup: it notes the request, then returns a layer whose target is the
  // glyph's own 18 x 24 rectangle at the origin. Placing and scaling are left to the transform,
  // which lets the test check how the HUD built it.
  std::optional<SpriteLayer> layer(std::string_view name, int64_t index, const engine::Transform2D& transform, bool,
                                   bool) const override {
    // Requests for other art are refused before they are recorded, so asks holds score glyphs and
    // nothing else.
    if (name != "score_digits") return std::nullopt;
    asks.push_back({index, transform.origin()});
    SpriteLayer layer;
    layer.texture = &glyphs;
    layer.source = {static_cast<float>(18 * index), 0.0f, 18.0f, 24.0f};
    layer.target = {0.0f, 0.0f, 18.0f, 24.0f};
    layer.transform = transform;
    return layer;
  }

  // Eleven frames of 18 pixels make 198, so frame 10, which the jewel test expects, is the last
  // cell and starts at x 180.
  engine::Texture glyphs{sheet(198, 24)};
  // Mutable because layer() is const in the interface and still has to record the request.
  mutable std::vector<Ask> asks;
};

// Each test gets a fresh match, frame and fixture, and builds its own HudArt after writing the
// sheets it wants to be present. Drawing only appends to the frame, so a test that draws twice
// clears it in between when it counts commands of the same texture again.
class HudScreen : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object and its Match member are constructed.
  static void SetUpTestSuite() {
    mobiles::ALL();
    Match::static_setup();
  }

  // A match in the aim phase of the player's turn, the weather given by hand.
  void aim(int64_t active = Match::PLAYER, double turn_time = 20.0) {
    match.phase = std::string(Match::PHASE_AIM);
    match.active = active;
    match.turn_time = turn_time;
  }
  // Replaces the whole queue and the wind, so force and angle fall back to 0 unless they are given
  // again.
  void weather(std::vector<std::string> types, int64_t force = 0, int64_t angle = 0) {
    match.weather.queue.clear();
    for (std::string& t : types) match.weather.queue.push_back({std::move(t), ""});
    match.weather.wind_force = force;
    match.weather.wind_angle = angle;
  }
  // The sheet is identified by the texture that this same art hands out, so pass the art that did
  // the drawing. If it has no such sheet the result is an empty list, the same as for a sheet that
  // was not drawn. The const_cast is there to call texture() through a const reference.
  std::vector<engine::DrawCommand> client_commands(const HudArt& art, const char* name) const {
    return drawn_from(frame, const_cast<HudArt&>(art).client_assets.texture(name).get());
  }
  // Looks the name up without inserting it. An unknown name gives an empty list, so an emptiness
  // check proves something only if the test has written that sheet.
  std::vector<engine::DrawCommand> base_commands(const HudArt& art, const char* name) const {
    const auto it = art.textures.find(name);
    return drawn_from(frame, it == art.textures.end() ? nullptr : it->second.get());
  }

  // The frame and the text cache must stay declared before the view, because members are
  // constructed in declaration order and the view is built from both.
  engine::CommandBuffer frame;
  engine::TextCache text;
  engine::Canvas view{frame, text};
  HudFixture fixture;
  Match match;
  HudState state;
};

void expect_rect(const Rect2& got, const Rect2& want) {
  EXPECT_NEAR(got.position.x, want.position.x, 1e-3);
  EXPECT_NEAR(got.position.y, want.position.y, 1e-3);
  EXPECT_NEAR(got.size.x, want.size.x, 1e-3);
  EXPECT_NEAR(got.size.y, want.size.y, 1e-3);
}

// The product is formed in double and narrowed to float last, which is why the comparisons allow a
// small tolerance.
Rect2 native(double x, double y, double w, double h) {
  return {static_cast<float>(x * K), static_cast<float>(y * K), static_cast<float>(w * K), static_cast<float>(h * K)};
}

TEST_F(HudScreen, ThePowerBarGrowsWithThePowerAndTheMarkerFollowsTheClick) {
  fixture.client("NativeStrength.png", 400, 22);
  fixture.client("NativeSelector.png", 11, 20);
  HudArt art;
  art.reset(match);
  // Power is a percentage of the 400 pixel bar: 37.5 gives 150. Source and target are cut to the
  // same native width, so the picture is revealed and not stretched.
  state.power = 37.5;
  art.draw_screen(view, match, state);
  const auto bar = client_commands(art, "NativeStrength.png");
  ASSERT_EQ(bar.size(), 1u);
  expect_rect(bar[0].source, {0, 0, 150, 22});
  expect_rect(bar[0].target, native(244, 469, 150, 22));
  EXPECT_NEAR(bar[0].target.size.x, 240.0, 1e-3);
  auto marker = client_commands(art, "NativeSelector.png");
  ASSERT_EQ(marker.size(), 1u);
  // The marker is drawn at 398 + selector_x in native pixels, and reset leaves selector_x at -160:
  // 398 - 160 = 238.
  EXPECT_NEAR(marker[0].target.position.x, 238 * K, 1e-3);  // after reset: the bar's left end

  // 710.4 / 1.6 = 444 native, and 444 - 404 = 40. The result is held between -160 and 240, a span
  // of 400 like the bar itself, so the two clicks outside the bar land on its ends.
  art.set_selector_from_screen(710.4);
  EXPECT_NEAR(art.selector_x, 40.0, 1e-9);
  art.set_selector_from_screen(-50.0);
  EXPECT_EQ(art.selector_x, -160.0);
  art.set_selector_from_screen(5000.0);
  EXPECT_EQ(art.selector_x, 240.0);
  art.set_selector_from_screen(710.4);
  state.power = 0.0;
  frame.clear();
  art.draw_screen(view, match, state);
  // At zero power the bar gives no command at all, not one of zero width, while the marker stays
  // at 398 + 40 = 438.
  EXPECT_TRUE(client_commands(art, "NativeStrength.png").empty());
  marker = client_commands(art, "NativeSelector.png");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_NEAR(marker[0].target.position.x, 438 * K, 1e-3);
  expect_rect(art.strength_rect(), battle_hud_layout::STRENGTH);
}

TEST_F(HudScreen, GoldDigitsShrinkToFiveSlotsAndJewelScoresTakeTheJewelGlyphs) {
  fixture.client("NativeGoldDigits.png", 190, 24);
  HudArt art;
  auto glyphs = std::make_unique<GlyphJewelArt>();
  // Taken before the move. Moving a unique_ptr leaves the object where it is, so the reference
  // stays valid for as long as art keeps the service.
  const GlyphJewelArt& jewel = *glyphs;
  art.jewel_art = std::move(glyphs);
  state.gold = 123456;
  art.draw_screen(view, match, state);
  const auto digits = client_commands(art, "NativeGoldDigits.png");
  ASSERT_EQ(digits.size(), 6u);
  // Six digits have to share the width of five slots, so each is drawn at 19 x 5/6 native pixels.
  // The source cells keep their full width; only the targets shrink, and the last digit still ends
  // at 450.
  const double factor = 5.0 / 6.0;
  EXPECT_NEAR(digits[5].target.end().x, 450 * K, 1e-3);
  for (size_t i = 0; i < digits.size(); ++i) {
    EXPECT_NEAR(digits[i].target.size.x, 19 * K * factor, 1e-3);
    // The digits are drawn from the left, and digit d is cut at 19 x d: the first, a 1, at 19, and
    // the last, a 6, at 114.
    EXPECT_NEAR(digits[i].source.position.x, 19.0 * static_cast<double>(i + 1), 1e-3);
  }
  EXPECT_TRUE(jewel.asks.empty());  // solo mode has no jewel panel

  match.mode = "jewel";
  match.jewel_state = JewelState{};
  match.jewel_state->scores = {105, 7};
  // The frame is not cleared here, which does no harm: the first draw asked for no jewel glyph,
  // and only those are counted below.
  art.draw_screen(view, match, state);
  // Score 105 asks for its last two digits first, 0 and 5, and then for frame 10 to stand for the
  // hundred. Score 7 asks for a single glyph, with no leading zero.
  const std::vector<std::pair<int64_t, double>> want{{0, 692}, {5, 712}, {10, 684}, {7, 769}};
  ASSERT_EQ(jewel.asks.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jewel.asks[i].frame, want[i].first);
    EXPECT_NEAR(jewel.asks[i].anchor.x, want[i].second * K, 1e-3);
    EXPECT_NEAR(jewel.asks[i].anchor.y, 469 * K, 1e-3);
  }
  // The glyph's own rectangle is scaled by K around its anchor.
  const auto drawn = drawn_from(frame, &jewel.glyphs);
  ASSERT_EQ(drawn.size(), 4u);
  // The transform has to carry the scale: the glyph's local right edge, 18, must land at (692 +
  // 18) x 1.6 = 1136. A transform that only moved the glyph would leave it at native size.
  EXPECT_NEAR(drawn[0].transform.xform(drawn[0].target.end()).x, (692 + 18) * K, 1e-3);
}

TEST_F(HudScreen, TheMovementFillIsNeverEmptyAndTheFrameExpandsFromTheSecondFrame) {
  fixture.client("NativeMoveFill.png", 400, 12);
  fixture.client("NativeMoveFrame.png", 485, 16);
  fixture.client("NativeMoveExpanded.png", 485, 26);
  HudArt art;
  art.reset(match);
  art.draw_screen(view, match, state);
  EXPECT_TRUE(client_commands(art, "NativeMoveFill.png").empty());  // not moving

  art.update_movement(true);
  EXPECT_FALSE(art.move_expanded);
  // The widths fit 400 times the movement plus one, capped at 400: 0 gives 1, 0.5 gives 201, and 1
  // gives 401, which is cut to 400.
  for (const auto& [movement, width] : std::vector<std::pair<double, double>>{{0.0, 1.0}, {1.0, 400.0}, {0.5, 201.0}}) {
    frame.clear();
    state.movement = movement;
    art.draw_screen(view, match, state);
    const auto fill = client_commands(art, "NativeMoveFill.png");
    ASSERT_EQ(fill.size(), 1u) << movement;
    EXPECT_NEAR(fill[0].target.size.x, width * K, 1e-3) << movement;
    EXPECT_NEAR(fill[0].source.size.x, width, 1e-3) << movement;
  }
  EXPECT_EQ(client_commands(art, "NativeMoveFrame.png").size(), 1u);
  EXPECT_TRUE(client_commands(art, "NativeMoveExpanded.png").empty());
  // The first call with true starts the movement with the narrow frame; it takes this second call
  // in a row to switch to the expanded sheet.
  art.update_movement(true);
  frame.clear();
  art.draw_screen(view, match, state);
  EXPECT_EQ(client_commands(art, "NativeMoveExpanded.png").size(), 1u);
  art.update_movement(false);
  EXPECT_FALSE(art.move_active);
  // Stopping clears move_active but leaves move_expanded set, so the second flag alone does not
  // mean that the mobile is moving.
  EXPECT_TRUE(art.move_expanded);
}

TEST_F(HudScreen, CompassOpacitiesSettleOnTheWindForce) {
  HudArt art;
  struct Case {
    int64_t force;
    double yellow;
    double red;
  };
  // The same art goes through all three cases, so each starts from the opacities the last one
  // left. That covers fading out as well as fading in: yellow at 13, red at 26, neither at 0.
  for (const Case& c : std::vector<Case>{{13, 1.0, 0.0}, {26, 0.0, 1.0}, {0, 0.0, 0.0}}) {
    SCOPED_TRACE(c.force);
    weather({"wind"}, c.force, 90);
    // 120 steps of a sixtieth make two seconds, enough for the opacities to reach their end values
    // and not merely approach them.
    for (int i = 0; i < 120; ++i) art.update_compass(1.0 / 60.0, match);
    EXPECT_EQ(art.shown_wind, c.force);
    EXPECT_NEAR(art.yellow_alpha, c.yellow, 1e-9);
    EXPECT_NEAR(art.red_alpha, c.red, 1e-9);
  }
  // A heading of 90 blows toward the top; with no force the arrow keeps its direction.
  EXPECT_NEAR(art.compass_rotation, -M_PI / 2, 1e-6);

  // The arrow turns the shorter way, no faster than its force allows.
  weather({"wind"}, 26, 180);
  // The new target is -pi, a quarter turn away, against three quarters the other way round. At
  // force 26 the arrow turns 6 radians per second, so 0.1 s moves it 0.6 of the 1.57 needed.
  art.update_compass(0.1, match);
  EXPECT_NEAR(art.compass_rotation, -M_PI / 2 - 0.1 * 6.0, 1e-5);
}

TEST_F(HudScreen, AQueueThatAdvancesByOneTurnRemembersTheTypeThatLeft) {
  HudArt art;
  weather({"force", "wind", "orvath", "ignorance"});
  art.reset(match);
  EXPECT_EQ(art.weather_shown, (std::vector<std::string>{"force", "wind", "orvath", "ignorance"}));
  EXPECT_EQ(art.weather_previous, "");

  weather({"tornado", "wind", "orvath", "ignorance"});  // the first type alone
  art.tick(0.0, match, nullptr);
  // The last three types stayed in place instead of moving up, so this counts as a replacement:
  // the shown list is updated and no type is remembered as having left.
  EXPECT_EQ(art.weather_previous, "");
  EXPECT_EQ(art.weather_shown.front(), "tornado");

  weather({"wind", "orvath", "ignorance", "force"});
  art.tick(0.0, match, nullptr);
  // The new first three types equal the last three shown before, which marks a shift by one. The
  // type that left is tornado, so the earlier replacement had become the shown state.
  EXPECT_EQ(art.weather_previous, "tornado");
  EXPECT_EQ(art.weather_slide, 24.0);
  art.tick(0.25, match, nullptr);
  // The slide falls by 48 per second: 24 - 0.25 x 48 = 12. The following full second would take it
  // to -36, so it has to stop at 0.
  EXPECT_EQ(art.weather_slide, 12.0);
  art.tick(1.0, match, nullptr);
  EXPECT_EQ(art.weather_slide, 0.0);
}

TEST_F(HudScreen, TimerAndCompassNeedAllThreeOfTheirClientSheets) {
  fixture.base("FontTurnTimer.png", 330, 246);
  fixture.base("CompassBackground.png", 64, 64);
  fixture.client("NativeTimerDigits.png", 280, 45);
  fixture.client("NativeTimerFraction.png", 170, 28);
  fixture.client("NativeWindTexture.png", 256, 256);
  fixture.client("NativeWindDigits.png", 100, 17);
  aim(Match::PLAYER, 12.34);
  {
    // The inner scope ends this art before the two missing sheets are written, and the second art
    // is built from the completed catalog.
    HudArt art;  // the dot and the wind label are missing
    art.draw_screen(view, match, state);
    EXPECT_TRUE(client_commands(art, "NativeTimerDigits.png").empty());
    EXPECT_TRUE(client_commands(art, "NativeWindTexture.png").empty());
    const auto base_timer = base_commands(art, "FontTurnTimer.png");
    // The base font shows whole seconds rounded up, so 12.34 reads 13. The client sheets below
    // show the same time as 12 and a separate 3 for the tenths.
    ASSERT_EQ(base_timer.size(), 2u);  // "13"
    expect_rect(base_timer[0].source, {66, 0, 66, 82});
    expect_rect(base_timer[1].source, {198, 0, 66, 82});
    // The last digit is placed by a step of 64, not by its cell width of 66, so it starts at 780 -
    // 64 = 716 native.
    EXPECT_NEAR(base_timer[1].target.position.x + 64 * K, 780 * K, 1e-3);
    EXPECT_EQ(base_commands(art, "CompassBackground.png").size(), 1u);
  }
  fixture.client("NativeTimerDot.png", 6, 6);
  fixture.client("NativeWindLabel.png", 19, 5);
  frame.clear();
  HudArt art;
  art.draw_screen(view, match, state);
  const auto digits = client_commands(art, "NativeTimerDigits.png");
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(digits[0].source.position.x, 28.0f);  // 1
  EXPECT_EQ(digits[1].source.position.x, 56.0f);  // 2
  const auto tenths = client_commands(art, "NativeTimerFraction.png");
  ASSERT_EQ(tenths.size(), 1u);
  EXPECT_EQ(tenths[0].source.position.x, 51.0f);  // 3
  EXPECT_EQ(client_commands(art, "NativeWindTexture.png").size(), 1u);
  EXPECT_TRUE(base_commands(art, "CompassBackground.png").empty());
  EXPECT_TRUE(base_commands(art, "FontTurnTimer.png").empty());
}

TEST_F(HudScreen, ShownSecondsRoundUpPastATenthAndTheTimerShowsOnlyOnThePlayersTurn) {
  fixture.base("FontTurnTimer.png", 330, 246);
  HudArt art;
  struct Case {
    double turn_time;
    int64_t second;
  };
  // The values fit rounding up after a tenth is taken off, held between 0 and 30: 12.34 becomes
  // 12.24 and shows 13, while 12.05 becomes 11.95 and shows 12.
  for (const Case& c : std::vector<Case>{{29.95, 30}, {12.34, 13}, {12.05, 12}, {0.0, 0}, {-1.0, 0}, {31.0, 30}}) {
    aim(Match::PLAYER, c.turn_time);
    EXPECT_EQ(HudArt::display_seconds(match), c.second) << c.turn_time;
  }
  match.phase = std::string(Match::PHASE_FLIGHT);
  // Outside the aim phase the answer is -1, which keeps "no clock" apart from a clock that has run
  // down to 0.
  EXPECT_EQ(HudArt::display_seconds(match), -1);
  aim(Match::CPU, 12.05);
  art.draw_screen(view, match, state);
  EXPECT_TRUE(base_commands(art, "FontTurnTimer.png").empty());
  aim(Match::PLAYER, 12.05);
  art.draw_screen(view, match, state);
  const auto digits = base_commands(art, "FontTurnTimer.png");
  ASSERT_EQ(digits.size(), 2u);
  expect_rect(digits[1].source, {132, 0, 66, 82});  // "12"
}

TEST_F(HudScreen, NegativeAnglesShowTheClientMinusAndTheDelayBoardEndsAtTheFooter) {
  fixture.client("NativeAngleDigits.png", 80, 10);
  fixture.client("NativeAngleMinus.png", 5, 2);
  fixture.base("FontDelay.png", 88, 9);
  fixture.base("SelectedPlayerTurnBG.png", 8, 17);
  HudArt art;
  state.angle = -7;
  // The board prints the third number of each entry, here 0, 30 and 80; the second does not appear
  // on it. The computer is listed twice, so rows belong to queue entries and not to actors.
  state.queue = {{Match::CPU, 10.0, 0.0}, {Match::PLAYER, 40.0, 30.0}, {Match::CPU, 90.0, 80.0}};
  state.player_name = "Piloto";
  art.draw_screen(view, match, state);
  const auto digits = client_commands(art, "NativeAngleDigits.png");
  ASSERT_EQ(digits.size(), 1u);
  // The digit is 7 x 8 = 56, cut without regard to the sign; the minus is a picture of its own at
  // a fixed place.
  EXPECT_EQ(digits[0].source.position.x, 56.0f);
  EXPECT_NEAR(digits[0].target.end().x, 161 * K, 1e-3);
  const auto minus = client_commands(art, "NativeAngleMinus.png");
  ASSERT_EQ(minus.size(), 1u);
  expect_rect(minus[0].target, native(138, 485, 5, 2));

  // One highlight, on the player's row (the second of three: 456 - 48 + 16), its column x 4.
  const auto highlight = base_commands(art, "SelectedPlayerTurnBG.png");
  ASSERT_EQ(highlight.size(), 1u);
  EXPECT_NEAR(highlight[0].target.position.y, 424 * K, 1e-3);
  EXPECT_NEAR(highlight[0].target.size.y, 17 * K, 1e-3);
  expect_rect(highlight[0].source, {4, 0, 1, 17});
  // Delays right-aligned on one edge: the widest delay ends where the others do.
  const auto delays = base_commands(art, "FontDelay.png");
  // One glyph for 0 and two each for 30 and 80, so indices 0, 2 and 4 are the last digits of the
  // three rows.
  ASSERT_EQ(delays.size(), 5u);  // 0, 30, 80
  EXPECT_NEAR(delays[0].target.end().x, delays[2].target.end().x, 1e-3);
  EXPECT_NEAR(delays[0].target.end().x, delays[4].target.end().x, 1e-3);
  EXPECT_NEAR(delays[0].target.position.y, (408 + 4.5) * K, 1e-3);

  state.angle = 7;
  frame.clear();
  art.draw_screen(view, match, state);
  EXPECT_TRUE(client_commands(art, "NativeAngleMinus.png").empty());
}

}  // namespace

}  // namespace hud_screen_test
