/*
 * Checks how match events and frame times become the pose, position and fade of a mobile on
 * screen. Events go in through react and time through tick; both update one motion record per
 * actor, and the drawing calls turn that record into a request to the actor's sprite. The fixture
 * starts a real battle, binds sprites that log their requests, and resets the records from the
 * actors before a test feeds anything in. Tests change the live match directly, so a new position
 * or health shows up in the records at the next tick.
 */
#include "art/battle_art.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/actor_context.hpp"
#include "art/mobile_sprite.hpp"
#include "art/plain_sprite.hpp"
#include "art/rig_fixture.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "game_fixture.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "rules/match_event.hpp"

namespace {

using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;

// A sprite that remembers what it was asked to draw and which frame it was asked for.
class WatchedSprite final : public MobileSprite {
 public:
  // Logs "pose:weapon" and then gives the real answer, so the caller still gets a true frame
  // number. The log is mutable because this method is const.
  int64_t frame_index(std::string_view pose, double age, int64_t weapon, bool low) const override {
    asked.push_back(std::string(pose) + ":" + std::to_string(weapon));
    return MobileSprite::frame_index(pose, age, weapon, low);
  }
  // Keeps the request and puts nothing on the canvas, so commands recorded with this sprite come
  // from BattleArt itself, such as the shadow.
  void draw(engine::Canvas&, const SpritePose& pose) override { drawn.push_back(pose); }
  mutable std::vector<std::string> asked;
  std::vector<SpritePose> drawn;
};

class BattleArtTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start_battle();
    match = &game().model;
    // Sprites are keyed by vehicle, not by actor: two actors with the same vehicle share one
    // sprite and one log, hence the skip.
    for (const ActorState& actor : match->actors) {
      if (sprites.contains(actor.vehicle)) continue;
      auto sprite = std::make_unique<WatchedSprite>();
      sprite->configure("assets/quorvelle/vevavuv", {60, 50}, {30, 20}, {}, 60.0, 44.0);
      sprites.emplace(actor.vehicle, std::move(sprite));
    }
    art.bind_sprites(sprites);
    art.reset(match->actors);
  }
  // Events are given actor 0, whose record player() reads.
  MatchEvent event(std::string type, engine::Dict keys = {}) {
    keys.emplace("actor", int64_t{0});
    return match_event::make(type, std::move(keys));
  }
  void tick(double seconds, bool charging = false, int64_t weapon = 0) {
    art.tick(*match, seconds, charging, weapon, false, 0);
  }
  // The cast holds because SetUp puts only WatchedSprite objects into the map.
  WatchedSprite& sprite(int64_t index) {
    return static_cast<WatchedSprite&>(*sprites.at(match->actors[static_cast<size_t>(index)].vehicle));
  }
  ActorContext context(int64_t index) {
    ActorContext c;
    c.atlas = sprites.at(match->actors[static_cast<size_t>(index)].vehicle).get();
    c.shadow = std::make_shared<engine::StyleBoxFlat>(engine::Color{0.02f, 0.04f, 0.1f, 0.28f});
    return c;
  }
  const MotionRecord& player() const { return art.records()[0]; }
  double recoil_time() const { return classic_shot_timing::pose_duration(match->actors[0].vehicle, 0); }

  Match* match = nullptr;
  BattleArtService::SpriteMap sprites;
  BattleArt art;
};

// Feeds events (run in order) and frame times to the motion; each case ends with the pose
// shown and its age.
TEST_F(BattleArtTest, EventsStartPosesAndThePriorityPicksOne) {
  using Step = std::variant<MatchEvent, double>;
  const double hurt = player().hurt_time;
  const double recoil = recoil_time();
  // The fire comes 0.1 s into the hurt, which then has hurt - 0.1 left. The recoil must outlast
  // that, or there is none left to show afterwards.
  ASSERT_GT(recoil + 0.1, hurt) << "the fire case needs the recoil to outlast the hurt";
  const MatchEvent damage = event("damage");
  const MatchEvent shock = event("damage", {{"kind", "shock"}});
  const MatchEvent fire = event("fire", {{"vehicle", match->actors[0].vehicle}, {"weapon", int64_t{0}}});
  // The age counts from when the pose came into view, not from its event. A hurt covered by a
  // shock therefore shows at age 0 once the shock ends, and a fall run for 0.5 + 0.6 s ends as
  // idle at 0, not 0.1. A case whose last step is an event checks that react picks the pose at
  // once, without waiting for a tick.
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::string pose;
    double age;
  } cases[] = {
      {"three hits in a frame", {damage, damage, damage, FRAME}, "hurt", FRAME},
      {"a shock during a hurt", {damage, shock, 0.5}, "shock", 0.5},
      {"the hurt after that shock", {damage, shock, 0.5, 0.5}, "hurt", 0.0},
      {"a fire during a hurt: recoil for that frame", {damage, 0.1, fire}, "recoil", 0.0},
      {"then the hurt again from its start", {damage, 0.1, fire, FRAME}, "hurt", 0.0},
      {"then the rest of the recoil", {damage, 0.1, fire, FRAME, hurt - 0.1, FRAME}, "recoil", FRAME},
      {"a gelo blast during recoil", {fire, event("damage", {{"kind", "gelo_blast"}}), FRAME}, "recoil", FRAME},
      {"a silent gelo hit", {event("damage", {{"kind", "gelo_silent"}}), FRAME}, "idle", FRAME},
      {"a gelo effect of weapon 1 during recoil", {fire, event("gelo_effect", {{"weapon", int64_t{1}}}), FRAME},
       "recoil", FRAME},
      {"a fall", {event("fall"), 0.5}, "falling", 0.5},
      {"a fall that ran out", {event("fall"), 0.5, 0.6}, "idle", 0.0},
      {"blocked", {event("blocked")}, "unable", 0.0},
      {"an item", {event("item"), 0.5}, "using_item", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the timers left by the case before, so each row starts from rest.
    art.reset(match->actors);
    for (const Step& step : c.steps) {
      if (const auto* e = std::get_if<MatchEvent>(&step)) {
        art.react(*e);
      } else {
        tick(std::get<double>(step));
      }
    }
    EXPECT_EQ(player().pose, c.pose);
    EXPECT_NEAR(player().pose_age, c.age, 1e-9);
    // The same pose is also published as a dictionary, which must agree with the record.
    EXPECT_EQ(art.motion[0]["pose"].as_string(), c.pose);
  }
}

TEST_F(BattleArtTest, HitsAlternateTheTwoHurtPosesAndRestartTheTimer) {
  art.react(event("damage"));
  tick(0.5);
  EXPECT_EQ(player().pose, "hurt");
  art.react(event("damage"));
  EXPECT_EQ(player().pose, "hurt_2");
  EXPECT_DOUBLE_EQ(player().hurt, player().hurt_time);
  art.react(event("damage", {{"kind", "shock"}}));
  art.react(event("damage"));
  // The three ordinary hits give hurt, hurt_2, hurt. Had the shock taken a turn, the last would be
  // hurt_2.
  EXPECT_EQ(player().pose, "hurt") << "a shock leaves the alternation alone";
}

TEST_F(BattleArtTest, AGeloEffectShowsTheGeloPoseForItsFrames) {
  const auto durations = gelo_effects::pose(match->actors[0].vehicle).durations;
  double total = 0.0;
  for (const double d : durations) total += d;
  // The recoil is already running, so this also shows that the effect of weapon 2 overrides it,
  // while the table above has weapon 1 leaving the recoil in view.
  art.react(event("fire", {{"vehicle", match->actors[0].vehicle}}));
  art.react(event("gelo_effect", {{"weapon", int64_t{2}}}));
  EXPECT_EQ(player().pose, "gelo");
  EXPECT_DOUBLE_EQ(player().hurt, total * classic_shot_timing::STEP) << "durations count steps";
}

TEST_F(BattleArtTest, MotionSmoothsMovingLastsAndATeleportJumps) {
  ActorState& actor = match->actors[0];
  const Vec2 start = actor.pos;
  // Even 0.02 of a unit counts as motion. The pose then holds for 0.16 s: after 0.15 s there is
  // 0.01 left, and the next 0.011 uses it up.
  actor.pos.x += 0.02f;
  tick(FRAME);
  EXPECT_EQ(player().pose, "moving");
  tick(0.15);
  EXPECT_EQ(player().pose, "moving");
  tick(0.011);
  EXPECT_EQ(player().pose, "idle") << "0.16 s after the last motion";

  actor.pos = start;
  art.reset(match->actors);
  actor.pos = start + Vec2(100, 0);
  tick(FRAME);
  // The drawn position covers only a part of the gap in a frame: 1 - exp(-0.3) is about 0.26, so
  // some 26 of the 100 units. The wheels turn by the full distance the actor moved, 100 / 15, not
  // by the smoothed one.
  EXPECT_NEAR(player().pos.x - start.x, 100.0 * (1.0 - std::exp(-0.3)), 1e-3);
  EXPECT_NEAR(player().wheel_phase, 100.0 / 15.0, 1e-4);

  art.reset(match->actors);
  actor.pos = start + Vec2(300, -20);
  // Without this event the jump would be smoothed like the one above and shown as moving; with it
  // the record lands on the target at once and stays idle.
  art.react(event("teleport", {{"to", actor.pos}}));
  tick(FRAME);
  EXPECT_EQ(player().pos, actor.pos);
  EXPECT_EQ(player().pose, "idle");
}

TEST_F(BattleArtTest, ChargingCarriesThePlayersWeaponAndOnlyThePlayerCharges) {
  tick(FRAME, true, 2);
  EXPECT_EQ(player().pose, "charging_2");
  EXPECT_EQ(art.records()[1].pose, "idle");
  ActorContext c = context(0);
  c.charging = true;
  c.player_weapon = 2;
  art.atlas_frame(*match, 0, c);
  // The record names the pose with its weapon, charging_2, but the sprite is asked for the plain
  // pose and the weapon as separate values.
  EXPECT_EQ(sprite(0).asked.back(), "charging:2");
}

TEST_F(BattleArtTest, ANonNativeDeathSpinsAndFadesThenNothingIsDrawn) {
  match->actors[0].hp = 0;
  const double death = player().death_time;
  tick(death / 2.0);
  const auto half = rig_fixture::record([&](engine::Canvas& view) { art.draw_actor(view, *match, 0, {}, context(0)); });
  ASSERT_EQ(sprite(0).drawn.size(), 1u);
  EXPECT_NEAR(sprite(0).drawn[0].color.a, 0.5, 1e-6);
  // The spin adds to the record's own rotation: the time since death times 0.8, signed by the
  // facing so that it follows the way the mobile looks.
  EXPECT_NEAR(sprite(0).drawn[0].rotation - player().rotation, death / 2.0 * match->actors[0].facing * 0.8, 1e-9);
  EXPECT_EQ(sprite(0).drawn[0].pose, "destroyed");
  EXPECT_FALSE(half.empty()) << "the shadow";
  tick(death / 2.0);
  const auto gone = rig_fixture::record([&](engine::Canvas& view) { art.draw_actor(view, *match, 0, {}, context(0)); });
  // Once the death time has run out even the shadow is left out, and the sprite gets no second
  // request.
  EXPECT_TRUE(gone.empty());
  EXPECT_EQ(sprite(0).drawn.size(), 1u);
}

TEST_F(BattleArtTest, TheRequestCarriesTheMotionAndTheBlendedRigState) {
  match->actors[0].hp = match->actors[0].max_hp;
  art.react(event("damage"));
  ActorContext c = context(0);
  c.elapsed = 3.0;
  c.avatar_context = AvatarContext{};
  rig_fixture::record([&](engine::Canvas& view) { art.draw_actor(view, *match, 0, {10, 5}, c); });
  ASSERT_EQ(sprite(0).drawn.size(), 1u);
  const SpritePose& pose = sprite(0).drawn[0];
  // The offset given to draw_actor is added to the record's position.
  EXPECT_EQ(pose.position, player().pos + Vec2(10, 5));
  EXPECT_DOUBLE_EQ(pose.width, 60.0);
  EXPECT_EQ(pose.pose, "hurt");
  ASSERT_NE(pose.avatar_context, nullptr);
  ASSERT_TRUE(pose.avatar_context->rig_state.has_value());
  ASSERT_TRUE(player().visual.has_value());
  // With no earlier pose to blend from, the start is set back by a whole blend time, so at 3.0 s
  // the blend already counts as finished.
  EXPECT_DOUBLE_EQ(player().visual->started, 3.0 - BattleArt::BLEND_TIME) << "the first sample starts blended";
}

TEST_F(BattleArtTest, APlainSpriteIsDrawnAtTheMobile) {
  PlainSprite plain;
  ActorContext c = context(0);
  c.atlas = &plain;
  const auto commands = rig_fixture::record([&](engine::Canvas& view) { art.draw_actor(view, *match, 0, {}, c); });
  ASSERT_GT(commands.size(), 1u);
  // The shadow comes first and the sprite last, so the final command carries the sprite's place.
  EXPECT_EQ(commands.back().transform.origin(), player().pos);
}

}  // namespace
