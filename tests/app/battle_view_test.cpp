// The battle picture: its layers in order, the screen offset, shells between steps, lingering
// shells, placed marks, markers of mobiles outside the view, backdrops and the procedural
// ground, on the recording canvas and the fakes.
#include "app/game.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "engine/render/texture.hpp"
#include "hud/battle_hud_layout.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

bool same_rgb(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

class BattleView : public GameFixture {
 protected:
  // A match on the default map where the player acts first, frozen so frames only draw.
  Game& battle(std::string_view mode = "solo") {
    Game& g = start_battle(Match::PLAYER, mode);
    g.paused = true;
    return g;
  }

  // The same on procedural ground (1280 by 800: the camera does not move).
  Game& procedural_battle() {
    Game& g = battle();
    g.model.start(g.vehicle, 1, 11, "", "original", nullptr, {}, {}, {}, Match::PLAYER);
    g.art->reset(g.model.actors);
    g.rig->position = g.clamp_camera(g.camera_goal());
    g.consume_events();
    return g;
  }

  // Draws one frame and keeps only what was drawn in it.
  void draw_frame() {
    fakes_.log.clear();
    frame();
  }

  const engine::RecordingCanvas& canvas() { return static_cast<engine::RecordingCanvas&>(tree_->renderer()); }

  // The main node's own commands of the last frame, in order.
  std::vector<DrawCommand> own_commands() {
    std::vector<DrawCommand> own;
    for (const DrawCommand& c : canvas().commands()) {
      if (c.node == game().instance_id()) own.push_back(c);
    }
    return own;
  }

  // The strongest vertex colour of a triangles command (antialiased edges fade to 0).
  Color vertex_color(const DrawCommand& c) {
    Color best{0.0f, 0.0f, 0.0f, -1.0f};
    for (uint32_t i = 0; i < c.vertex_count; ++i) {
      const Color v = canvas().last_frame().vertices[c.first_vertex + i].color;
      if (v.a > best.a) best = v;
    }
    return best;
  }

  size_t count_triangles_in(Color color) {
    size_t n = 0;
    for (const DrawCommand& c : own_commands()) {
      if (c.kind == DrawKind::triangles && c.texture == 0 && same_rgb(vertex_color(c), color)) ++n;
    }
    return n;
  }

  std::string kind(int64_t vehicle) { return game().mobile_looks->look(vehicle).kind; }
  FakeSprite& sprite(int64_t vehicle) { return dynamic_cast<FakeSprite&>(*game().sprite_for(vehicle)); }

  static ShellState launched_shell(int64_t id, Vec2 from, Vec2 to) {
    ShellState shell;
    shell.id = id;
    shell.launched = true;
    shell.previous_draw_pos = from;
    shell.pos = to;
    shell.previous_hit_pos = from + Vec2{0.0f, 4.0f};
    shell.hit_pos = to + Vec2{0.0f, 4.0f};
    return shell;
  }

  // Asserts that each call was logged, each after the one before it.
  void expect_in_order(const std::vector<std::string>& calls) {
    long last = -1;
    for (const std::string& call : calls) {
      const long at = fakes_.log.index(call);
      EXPECT_GT(at, last) << call;
      if (at >= 0) last = at;
    }
  }
};

// ---- The layers ----

TEST_F(BattleView, TheLayersComeInTheirFixedOrderInSoloAndJewelMode) {
  for (const std::string mode : {"solo", "jewel"}) {
    SCOPED_TRACE(mode);
    Game& g = battle(mode);
    g.model.satellites[1] = SatelliteRecord{};
    g.model.mines.push_back(MineRecord{});
    g.model.shot_actor = Match::CPU;
    g.model.projectiles.push_back(launched_shell(41, {300, 300}, {310, 300}));
    g.effects.push_back(EffectEntry{});
    g.effects.back().vehicle = 3;
    g.lingering.push_back(LingeringShell{{}, 7, 0.1});
    g.floating.push_back(FloatingText{{400, 400}, "QUEDA!", 0.0, Color{1.0f, 0.0f, 1.0f, 1.0f}});
    g.art->motion = {{{"pose", engine::Value("using_item")}}, {{"pose", engine::Value("idle")}}};
    g.rig->position.x += 2000.0f;  // both mobiles far to the left: two markers
    draw_frame();

    const std::string shooter = kind(g.model.actors[Match::CPU].vehicle);
    std::vector<std::string> order{"draw.weather.columns", "draw.weather.orvath"};
    if (mode == "jewel") {
      order.insert(order.end(), {"draw.jewel.bodies", "draw.jewel.lights"});
    } else {
      order.push_back("jewel.clear_glow");
    }
    order.insert(order.end(), {"draw.zoraz.begin_satellites", "draw.zoraz.satellite", "sprite.begin_hull_glow",
                               "draw.art.actor 0", "draw.item_art.using", "draw.art.actor 1", "draw.hud.world",
                               "draw.vovo.begin_projectiles", "draw.vovo.lingering", "draw." + shooter + ".projectile",
                               "draw.vovo.placed", "draw.weather.shell_marks", "draw.weather.beams",
                               "draw.weather.particles", "draw." + kind(3) + ".effect", "draw.item_art.flames"});
    expect_in_order(order);
    EXPECT_EQ(fakes_.log.count("jewel.clear_glow"), mode == "jewel" ? 0u : 1u);
    EXPECT_EQ(fakes_.log.count("draw.item_art.using"), 1u);
    EXPECT_EQ(fakes_.log.index("draw.map_art"), 0);

    // The main node's own layers: backdrop first, then the texts after the flames, the
    // markers last.
    const std::vector<DrawCommand> own = own_commands();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front().target, (engine::Rect2{0, 0, 1280, 800}));
    const auto flames = std::find_if(own.begin(), own.end(), [](const DrawCommand& c) {
      return c.texture == 0 && c.kind == DrawKind::rect && c.color == FakeItemArt::FLAMES_MARK;
    });
    const auto text = std::find_if(own.begin(), own.end(), [](const DrawCommand& c) {
      return c.texture != 0 && c.color == Color{1.0f, 0.0f, 1.0f, 1.0f};
    });
    const Color tint = Color::hex(mobiles::definition(g.model.actors[1].vehicle).color);
    auto arrow = own.end();
    for (auto it = own.begin(); it != own.end(); ++it) {
      if (it->kind == DrawKind::triangles && it->texture == 0 && same_rgb(vertex_color(*it), tint)) arrow = it;
    }
    ASSERT_NE(flames, own.end());
    ASSERT_NE(text, own.end());
    ASSERT_NE(arrow, own.end());
    EXPECT_LT(flames, text);
    EXPECT_LT(text, arrow);
  }
}

TEST_F(BattleView, TheShopIsFilledAndTheFrontScreensGetTheirSideStrips) {
  Game& g = start();
  g.show_shop();
  draw_frame();
  std::vector<DrawCommand> own = own_commands();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].target, (engine::Rect2{0, 0, 1280, 800}));
  EXPECT_EQ(own[0].color, Game::SHOP_BACKDROP);

  for (const auto show : {&Game::show_lobby, &Game::show_menu}) {
    (g.*show)();
    draw_frame();
    own = own_commands();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].target, (engine::Rect2{0, 0, Game::FRONT_BAR_WIDTH, 800}));
    EXPECT_EQ(own[0].color, Game::FRONT_LEFT_BAR);
    EXPECT_EQ(own[1].target, (engine::Rect2{1280 - Game::FRONT_BAR_WIDTH, 0, Game::FRONT_BAR_WIDTH, 800}));
    EXPECT_EQ(own[1].color, Game::FRONT_RIGHT_BAR);
  }
}

// ---- The screen offset ----

TEST_F(BattleView, TheOffsetIsTheCameraUnderTheHeaderRoundedAwayFromZero) {
  Game& g = battle();
  g.shake = 0.0;
  struct Case {
    Vec2 camera;
    Vec2 offset;
  };
  for (const Case& c : {Case{{0, 0}, {0, 64}}, Case{{100, 30}, {-100, 34}}, Case{{0.5f, -0.5f}, {-1, 65}},
                        Case{{-0.5f, 0.5f}, {1, 64}}, Case{{10.4f, 0.6f}, {-10, 63}}}) {
    g.rig->position = c.camera;
    EXPECT_EQ(g.screen_offset(), c.offset) << c.camera.x << "," << c.camera.y;
  }
}

TEST_F(BattleView, AShakeOfSevenMovesEachComponentBySevenAtMost) {
  Game& g = battle();
  g.rig->position = {0, 0};
  g.shake = 7.0;
  float widest_x = 0.0f;
  float widest_y = 0.0f;
  for (int i = 0; i < 400; ++i) {
    g.elapsed = i * 0.013;
    const Vec2 moved = g.screen_offset() - Vec2{0, 64};
    EXPECT_LE(std::abs(moved.x), 7.0f);
    EXPECT_LE(std::abs(moved.y), 7.0f);
    widest_x = std::max(widest_x, std::abs(moved.x));
    widest_y = std::max(widest_y, std::abs(moved.y));
  }
  EXPECT_EQ(widest_x, 7.0f);
  EXPECT_EQ(widest_y, 7.0f);
}

// ---- Shells ----

TEST_F(BattleView, ShellsAreDrawnBetweenTheirLastTwoStepsFromCopies) {
  Game& g = battle();
  const ShellState shell = launched_shell(5, {100, 200}, {120, 180});
  struct Case {
    double accumulator;
    float blend;
  };
  for (const Case& c : {Case{0.0, 0.0f}, Case{0.025, 0.5f}, Case{0.05, 1.0f}, Case{0.07, 1.0f}}) {
    g.model.projectiles = {shell};
    g.model.accumulator = c.accumulator;
    FakeSprite& drawer = sprite(g.model.actors[g.model.shot_actor].vehicle);
    drawer.shells.clear();
    draw_frame();
    ASSERT_EQ(drawer.shells.size(), 1u) << c.accumulator;
    const ShellState& drawn = drawer.shells[0];
    EXPECT_FLOAT_EQ(drawn.pos.x, 100.0f + 20.0f * c.blend) << c.accumulator;
    EXPECT_FLOAT_EQ(drawn.pos.y, 200.0f - 20.0f * c.blend);
    EXPECT_FLOAT_EQ(drawn.hit_pos.y, 204.0f - 20.0f * c.blend);
    EXPECT_DOUBLE_EQ(drawn.draw_fraction, c.blend);
    // The match's own record stays as it was.
    EXPECT_EQ(g.model.projectiles[0].pos, (Vec2{120, 180}));
    EXPECT_DOUBLE_EQ(g.model.projectiles[0].draw_fraction, 1.0);
  }
}

TEST_F(BattleView, EveryShellOfTheShotIsDrawnByTheShootersSpriteAndBeaconsByTheItemArt) {
  Game& g = battle();
  g.model.shot_actor = Match::CPU;
  const int64_t shooter = g.model.actors[Match::CPU].vehicle;
  const int64_t other = shooter == 9 ? 8 : 9;
  ShellState own = launched_shell(1, {0, 0}, {1, 1});
  own.vehicle = shooter;
  ShellState foreign = launched_shell(2, {0, 0}, {1, 1});
  foreign.vehicle = other;
  ShellState waiting = launched_shell(3, {0, 0}, {1, 1});
  waiting.launched = false;
  ShellState beacon = launched_shell(4, {0, 0}, {1, 1});
  beacon.beacon = true;
  g.model.projectiles = {own, foreign, waiting, beacon};
  draw_frame();
  EXPECT_EQ(fakes_.log.count("draw." + kind(shooter) + ".projectile"), 2u);
  EXPECT_EQ(fakes_.log.count("draw." + kind(other) + ".projectile"), 0u);
  EXPECT_EQ(fakes_.log.count("draw.item_art.beacon"), 1u);
  std::vector<int64_t> ids;
  for (const ShellState& s : sprite(shooter).shells) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 2}));
}

TEST_F(BattleView, ThePlainTrailGrowsMoreOpaqueTowardTheShell) {
  Game& g = battle();
  g.model.shot_actor = Match::PLAYER;
  const int64_t shooter = g.model.actors[Match::PLAYER].vehicle;
  ASSERT_TRUE(mobiles::generic_trail(shooter));
  const Color weapon = Color::hex(g.model.weapon_rules(Match::PLAYER, 0).color);
  ShellState shell = launched_shell(1, {0, 0}, {1, 1});
  shell.trail = {{10, 10}, {20, 12}, {30, 16}, {40, 22}};
  g.model.projectiles = {shell};
  draw_frame();
  std::vector<float> alphas;
  for (const DrawCommand& c : own_commands()) {
    if (c.kind == DrawKind::triangles && c.texture == 0 && same_rgb(vertex_color(c), weapon)) {
      alphas.push_back(vertex_color(c).a);
    }
  }
  ASSERT_EQ(alphas.size(), 3u);
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], (i + 1) / 4.0f * 0.6f, 1e-4f) << i;

  sprite(shooter).native = true;  // a sprite with its own animation draws its own trail
  draw_frame();
  EXPECT_EQ(count_triangles_in(weapon), 0u);
}

TEST_F(BattleView, OnlyAShellThatEndedLaunchedLingersAndOnlyWhenItsSpriteKeepsATrail) {
  Game& g = battle();
  sprite(7).trail = true;
  sprite(3).trail = false;
  auto shell = [](int64_t id, int64_t vehicle, bool launched) {
    ShellState s = launched_shell(id, {0, 0}, {1, 1});
    s.vehicle = vehicle;
    s.launched = launched;
    s.trail = {{1, 2}, {3, 4}};
    return s;
  };
  const std::vector<ShellState> before{shell(1, 7, true), shell(2, 7, true), shell(3, 7, false), shell(4, 3, true),
                                       shell(5, 99, true)};
  g.model.projectiles = {shell(2, 7, true)};
  g.collect_lingering(before);
  ASSERT_EQ(g.lingering.size(), 1u);
  EXPECT_EQ(g.lingering[0].shell.id, 1);
  EXPECT_EQ(g.lingering[0].shell.trail, before[0].trail);
  EXPECT_EQ(g.lingering[0].vehicle, 7);
  EXPECT_DOUBLE_EQ(g.lingering[0].age, 0.0);
}

TEST_F(BattleView, AShellThatEndsInAFramesStepsLingersWhenItsSpriteKeepsATrail) {
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps);
    Game& g = start();
    g.show_menu();
    g.select_vehicle(7);
    g.match_seed = 11;
    g.opening = Match::PLAYER;
    g.start_match();
    sprite(7).trail = keeps;
    ASSERT_TRUE(g.model.fire(60.0, 70.0, 0));
    bool flew = false;
    for (int i = 0; i < 900 && (!flew || !g.model.projectiles.empty()); ++i) {
      frame();
      for (const ShellState& shell : g.model.projectiles) flew = flew || shell.launched;
    }
    ASSERT_TRUE(flew);
    ASSERT_TRUE(g.model.projectiles.empty());
    // Seen in the frame the shell ended, before its 0.4 s are up.
    EXPECT_EQ(g.lingering.empty(), !keeps);
    for (const LingeringShell& ghost : g.lingering) {
      EXPECT_EQ(ghost.vehicle, 7);
      EXPECT_TRUE(ghost.shell.launched);
      EXPECT_FALSE(ghost.shell.trail.empty());
      EXPECT_LE(ghost.age, 0.4);
    }
  }
}

TEST_F(BattleView, MinesCrystalsInFlightAndCrystalEffectsAreHandedToVovoInThatOrder) {
  Game& g = battle();
  draw_frame();
  EXPECT_FALSE(fakes_.log.has("draw.vovo.placed"));  // no marks, no call

  g.model.mines.push_back(MineRecord{});
  ShellState crystal = launched_shell(1, {0, 0}, {50, 60});
  crystal.crystal_body = true;
  g.model.projectiles = {crystal, launched_shell(2, {0, 0}, {1, 1})};
  BattleEffect satellite;
  satellite.kind = "zoraz";
  BattleEffect stone;
  stone.kind = "kuzo_crystal";
  g.model.battle_effects = {satellite, stone};
  draw_frame();
  const std::vector<PlacedMark>& marks = sprite(7).marks;
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<MineRecord>(marks[0]));
  ASSERT_TRUE(std::holds_alternative<CrystalMark>(marks[1]));
  EXPECT_EQ(std::get<CrystalMark>(marks[1]).pos, (Vec2{50, 64}));  // the last step's hit point
  ASSERT_TRUE(std::holds_alternative<BattleEffect>(marks[2]));
  EXPECT_EQ(std::get<BattleEffect>(marks[2]).kind, "kuzo_crystal");
}

TEST_F(BattleView, SatellitesBlendByTheStepAccumulator) {
  Game& g = battle();
  SatelliteRecord ion;
  ion.kind = "davara";
  g.model.satellites[0] = ion;
  g.model.accumulator = 0.02;
  draw_frame();
  EXPECT_TRUE(fakes_.log.has("draw.davara.satellite"));
  EXPECT_FALSE(fakes_.log.has("draw.zoraz.satellite"));
  EXPECT_DOUBLE_EQ(sprite(15).fraction, 0.4);
}

// ---- Markers of mobiles outside the view ----

TEST_F(BattleView, MarkersShowOnlyForLivingMobilesOutsideTheShrunkWindow) {
  Game& g = battle();
  g.options->language = "en";
  g.apply_options();
  g.rig->position = {0, 0};
  g.model.actors[0].pos = {640, 400};
  struct Case {
    Vec2 screen;  // the computer's screen point
    int64_t hp;
    bool marked;
  };
  for (const Case& c : {Case{{10.0f, 400}, 100, false}, Case{{9.9f, 400}, 100, true}, Case{{1269.9f, 400}, 100, false},
                        Case{{1270.0f, 400}, 100, true}, Case{{640, 74.0f}, 100, false}, Case{{640, 73.9f}, 100, true},
                        Case{{640, 719.5f}, 100, false}, Case{{640, 719.6f}, 100, true}, Case{{-300, 400}, 0, false}}) {
    g.model.actors[1].pos = c.screen - Vec2{0, 64};
    g.model.actors[1].hp = c.hp;
    const std::vector<OffscreenMarker> markers = g.offscreen_markers();
    EXPECT_EQ(markers.size(), c.marked ? 1u : 0u) << c.screen.x << "," << c.screen.y;
  }
}

TEST_F(BattleView, AMobileFiveHundredPixelsLeftIsFiftyThreeMetresAway) {
  Game& g = battle();
  g.options->language = "en";
  g.apply_options();
  g.rig->position = {0, 0};
  g.model.actors[0].pos = {-500, 332.8f};  // level with the window's middle
  g.model.actors[1].pos = {640, 300};
  const std::vector<OffscreenMarker> markers = g.offscreen_markers();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_FLOAT_EQ(markers[0].point.x, 34.0f);
  EXPECT_NEAR(markers[0].point.y, 396.8f, 1e-3f);
  EXPECT_FLOAT_EQ(markers[0].direction.x, -1.0f);
  EXPECT_NEAR(markers[0].direction.y, 0.0f, 1e-6f);
  EXPECT_EQ(markers[0].label, "You · 53m");
  EXPECT_EQ(markers[0].tint, Color::hex(mobiles::definition(g.model.actors[0].vehicle).color));
}

TEST_F(BattleView, AJewelModeMobileWaitingToReturnIsNotDrawnButKeepsItsMarker) {
  Game& g = battle("jewel");
  g.rig->position = {0, 0};
  g.model.actors[0].pos = {640, 300};
  g.model.actors[1].pos = {2000, 300};
  g.model.actors[1].jewel_waiting = true;
  draw_frame();
  EXPECT_TRUE(fakes_.log.has("draw.art.actor 0"));
  EXPECT_FALSE(fakes_.log.has("draw.art.actor 1"));
  EXPECT_EQ(g.offscreen_markers().size(), 1u);
}

// ---- Backdrops ----

TEST_F(BattleView, ASquareBackdropShowsASixteenByTenWindowSlidingWithTheCamera) {
  Game& g = battle();
  BackdropEntry square;
  square.texture = engine::Texture::from_image(engine::Image(1200, 1200));
  square.source = {0, 0, 1200, 1200};
  const engine::Rect2 limits = g.camera_limits();
  ASSERT_GT(limits.size.y, 0.0f);
  g.rig->position = limits.position;
  EXPECT_EQ(g.background_region(square), (engine::Rect2{0, 0, 1200, 750}));
  g.rig->position = limits.end();
  EXPECT_EQ(g.background_region(square), (engine::Rect2{0, 450, 1200, 750}));
  g.rig->position = limits.position + limits.size * 0.5f;
  EXPECT_EQ(g.background_region(square), (engine::Rect2{0, 225, 1200, 750}));

  BackdropEntry wide = square;
  wide.source = {0, 0, 2000, 1000};
  g.rig->position = limits.end();
  EXPECT_EQ(g.background_region(wide), (engine::Rect2{400, 0, 1600, 1000}));

  Game& flat = procedural_battle();
  ASSERT_EQ(flat.camera_limits().size, (Vec2{0, 0}));
  flat.rig->position = {37, 12};
  EXPECT_EQ(flat.background_region(square), (engine::Rect2{0, 0, 1200, 750}));
}

TEST_F(BattleView, BackdropsAreCachedPerMapAndAMapWithoutOneGetsNone) {
  Game& g = start();
  EXPECT_TRUE(g.map_background("").empty());
  EXPECT_TRUE(g.map_backgrounds.empty());
  const BackdropEntry first = g.map_background("davidi_town_a");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.source, (engine::Rect2{{0, 0}, first.texture->size()}));
  EXPECT_EQ(g.map_background("davidi_town_a").texture, first.texture);
  EXPECT_TRUE(g.map_background("no_such_map").empty());
  EXPECT_EQ(g.map_backgrounds.size(), 2u);  // the absence is kept too
}

TEST_F(BattleView, WithoutAMapBackdropTheFallbackIsStretchedAndNoSceneryDrawn) {
  Game& g = battle();
  g.map_backgrounds["davidi_town_a"] = BackdropEntry{};
  draw_frame();
  const std::vector<DrawCommand> own = own_commands();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own[0].texture, g.background->id());
  EXPECT_EQ(own[0].target, (engine::Rect2{0, 0, 1280, 800}));
  EXPECT_FALSE(fakes_.log.has("draw.map_art"));
}

TEST_F(BattleView, WithTheBackgroundOffTheCanvasIsBlackAndNoSceneryDrawn) {
  Game& g = battle();
  g.options->background = false;
  draw_frame();
  const std::vector<DrawCommand> own = own_commands();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own[0].texture, 0u);
  EXPECT_EQ(own[0].target, (engine::Rect2{0, 0, 1280, 800}));
  EXPECT_EQ(own[0].color, engine::BLACK);
  EXPECT_FALSE(fakes_.log.has("draw.map_art"));
  EXPECT_TRUE(fakes_.log.has("draw.art.actor 0"));
}

TEST_F(BattleView, AMissingFallbackBackdropStillLeavesTheBattleDrawnOverBlack) {
  Game& g = battle();
  g.map_backgrounds["davidi_town_a"] = BackdropEntry{};
  g.background.reset();
  draw_frame();
  const std::vector<DrawCommand> own = own_commands();
  ASSERT_GE(own.size(), 2u);
  EXPECT_EQ(own[0].color, engine::BLACK);
  EXPECT_EQ(own[0].texture, 0u);
  EXPECT_NE(own[1].texture, 0u);  // the terrain picture
  EXPECT_EQ(own[1].target, g.model.terrain->visual_rect);
  EXPECT_TRUE(fakes_.log.has("draw.art.actor 0"));
  EXPECT_TRUE(fakes_.log.has("draw.art.actor 1"));
}

// ---- Procedural ground ----

TEST_F(BattleView, TheProceduralGroundGetsItsPictureAndATuftAtEveryHighEnoughStep) {
  Game& g = procedural_battle();
  ASSERT_TRUE(g.model.map_id.empty());
  g.options->background = false;
  draw_frame();
  const std::vector<DrawCommand> own = own_commands();
  ASSERT_GE(own.size(), 2u);
  EXPECT_EQ(own[1].target, (engine::Rect2{0, 0, 1280, 800}));  // the ground picture, in world pixels
  EXPECT_EQ(own[1].transform.origin(), (Vec2{0, 64}));

  size_t steps = 0;
  size_t tufts = 0;
  size_t flowers = 0;
  for (int x = 48; x < 1240; x += 31) {
    ++steps;
    if (g.model.terrain->surface_at(x) > 610.0) continue;
    ++tufts;
    if (x % 3 == 0) ++flowers;
  }
  EXPECT_EQ(steps, 39u);
  ASSERT_GT(tufts, 0u);
  EXPECT_LT(flowers, tufts);
  EXPECT_EQ(count_triangles_in(Color::hex(0x4b8050)), tufts);
  EXPECT_EQ(count_triangles_in(Color::hex(0xf4d5b2)), flowers);

  // Ground lowered below 610 under every tuft: none is drawn.
  for (int64_t y = 0; y < 306; ++y) {
    for (int64_t x = 0; x < g.model.terrain->WIDTH; ++x) {
      g.model.terrain->cells[static_cast<size_t>(y * g.model.terrain->WIDTH + x)] = 0;
    }
  }
  g.model.terrain->masks_changed();
  draw_frame();
  EXPECT_EQ(count_triangles_in(Color::hex(0x4b8050)), 0u);
}

}  // namespace
