/*
 * Checks the jewel rules by driving a JewelState through them and comparing exact numbers. A state
 * comes from create, initial or the holding helper. The calls spawn and next_turn add jewels,
 * blast marks damage, owner and pose without removing anything, and step then moves, breaks and
 * scores the jewels, leaving the outcome in the state's events and scores. The random generator
 * lives in the state too, so positions and kinds can be predicted from a seed. The last tests turn
 * to the inputs around this cycle: pose timings parsed from a catalog, the slope of the ground and
 * point hits.
 */
#include "rules/jewel_rules.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "jewel_fixture.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2i;

// Keeps the order of the events, so comparing the result also checks that a removal is reported
// before the score it brings.
std::vector<std::string> types_of(const JewelState& state) {
  std::vector<std::string> types;
  for (const auto& event : state.events) types.push_back(event.type);
  return types;
}

// Fills all three entries of power and dimension alike, so no test depends on which of the three
// applies. The remaining fields keep their defaults; the modifier test below changes them a few at
// a time.
JewelShot round_shot(int64_t power, int64_t dimension, int64_t owner) {
  JewelShot shot;
  shot.power = {power, power, power};
  shot.dimension = {dimension, dimension, dimension};
  shot.owner = owner;
  return shot;
}

// A state holding the given jewels, their slots in list order.
JewelState holding(std::vector<JewelEntity> jewels) {
  // The list replaces the entities outright and the slots are taken as they come, so a caller has
  // to number its jewels itself. The seed plays no part in what the callers expect.
  JewelState state = jewel_rules::create(7);
  state.entities = std::move(jewels);
  return state;
}

// The generator multiplies its state by 214013, adds 2531011 and returns bits 16 to 30. From seed
// 1 the state becomes 2745024, and 2745024 >> 16 is 41, the first value expected.
TEST(JewelRules, TheGeneratorIsTheCRuntimeRand) {
  JewelState state = jewel_rules::create(1);
  std::vector<int64_t> outputs;
  for (int i = 0; i < 4; ++i) outputs.push_back(jewel_rules::random_value(state));
  EXPECT_EQ(outputs, (std::vector<int64_t>{41, 18467, 6334, 26500}));
  // Only the low 32 bits of a seed count: 2^32 + 1 starts the same sequence as 1.
  EXPECT_EQ(jewel_rules::create(0x1'0000'0001ull).rng, 1u);
}

// Each attempt draws the column first and the kind second. Seed 0 yields 38, 7719, 21238, 2437 and
// so on: 38 % 1280 gives x 38 and 7719 % 100 gives roll 19, kind 1; then 21238 % 1280 gives x 758
// and roll 37, again kind 1. Swapping the two draws would change every expected value.
TEST(JewelRules, InitialSpawnsSixRestingJewelsFromTheSeed) {
  const Terrain terrain = deep_ground();
  const JewelState state = jewel_rules::initial(terrain, 0);
  const std::vector<int32_t> xs = {38, 758, 1175, 685, 210, 733};
  const std::vector<int64_t> kinds = {1, 1, 3, 3, 0, 0};
  ASSERT_EQ(state.entities.size(), 6u);
  for (size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE(i);
    const JewelEntity& jewel = state.entities[i];
    EXPECT_EQ(jewel.slot, static_cast<int64_t>(i));
    // Jewels placed at the start have their foot at y 601, one below the 600 at which a dropped
    // jewel comes to rest on the same ground.
    EXPECT_EQ(jewel.pos, Vec2i(xs[i], 601));
    EXPECT_EQ(jewel.type, kinds[i]);
    EXPECT_EQ(jewel.resistance, jewel_rules::RESISTANCE[static_cast<size_t>(kinds[i])]);
    EXPECT_FALSE(jewel.drop);
    EXPECT_EQ(jewel.pose, "normal");
    EXPECT_EQ(jewel.owner, -1);
  }
  EXPECT_EQ(state.scores, (std::array<int64_t, 2>{0, 0}));
  EXPECT_EQ(state.terrain_owner, -1);
}

TEST(JewelRules, AnAttemptOverAColumnWithoutGroundAddsNothing) {
  // Column 758 px (cell 379) is empty: the second attempt of seed 0 finds no ground.
  const Terrain terrain = slab_ground(640, 400, 300, 400, {379});
  const JewelState state = jewel_rules::initial(terrain, 0);
  ASSERT_EQ(state.entities.size(), 5u);
  // The failed attempt still spends its kind roll. Had it not, the next column would come from
  // 2437 % 1280 = 1157 instead of 8855 % 1280 = 1175.
  EXPECT_EQ(state.entities[1].pos.x, 1175);
  // Slots are handed out per jewel added, not per attempt, so the failure leaves no gap in the
  // numbering.
  EXPECT_EQ(state.entities[1].slot, 1);
}

TEST(JewelRules, SpawnTakesTheLowestFreeSlotAndRefusesWhenFull) {
  const Terrain terrain = deep_ground();
  JewelState state = jewel_rules::create(3);
  // The fourth argument is the kind roll, given by the caller here; 50 falls in the range of kind
  // 2.
  for (int64_t i = 0; i < jewel_rules::SLOTS; ++i) ASSERT_TRUE(jewel_rules::spawn(state, terrain, 100 + 50 * i, 50));
  EXPECT_FALSE(jewel_rules::spawn(state, terrain, 900, 50));
  state.entities[2].removed = true;
  state.entities[5].removed = true;
  // Slots 2 and 5 are both free and the lower one is taken. Roll 90 gives kind 3, and the drop
  // flag starts the jewel at y 0 at the top of the world.
  ASSERT_TRUE(jewel_rules::spawn(state, terrain, 900, 90, true));
  ASSERT_EQ(state.entities.size(), 8u);
  // The new jewel overwrites the removed one in place, which is why the list still holds eight
  // entries.
  const JewelEntity& reused = state.entities[2];
  EXPECT_EQ(reused.slot, 2);
  EXPECT_FALSE(reused.removed);
  EXPECT_EQ(reused.pos, Vec2i(900, 0));
  EXPECT_EQ(reused.type, 3);
  EXPECT_TRUE(reused.drop);
  EXPECT_EQ(reused.pose, "drop");
  state.finished = true;
  // Slot 5 is still free at this point, so the refusal can only come from the finished flag.
  EXPECT_FALSE(jewel_rules::spawn(state, terrain, 900, 50));
}

// Tests both ends of each band of the 0..99 roll: 0..14, 15..39, 40..79 and 80..99. The kinds
// therefore come up in 15, 25, 40 and 20 of every 100 rolls.
TEST(JewelRules, SpawnRollsGiveTheFourKinds) {
  struct Case { int64_t roll, kind; };
  const Case cases[] = {{0, 0}, {14, 0}, {15, 1}, {39, 1}, {40, 2}, {79, 2}, {80, 3}, {99, 3}};
  for (const auto& c : cases) EXPECT_EQ(jewel_rules::kind_of_roll(c.roll), c.kind) << c.roll;
}

// With dimension 60 the damage falls in a straight line to zero at 40 px. At 20 px half of the 100
// is left; at 39 px 100 * 1 / 40 = 2.5 is cut to 2; at 40 px nothing remains. The foot at (500,
// 630) has its centre at y 620, hence 20 px away and 50.
TEST(JewelRules, BlastFallsOffWithTheDistanceFromTheJewelsCentre) {
  struct Case { Vec2i foot; int64_t want; };
  // The impact is at (500, 600); a jewel's centre lies 10 px above its foot.
  const Case cases[] = {{{500, 610}, 100}, {{520, 610}, 50}, {{500, 630}, 50}, {{480, 610}, 50},
                        {{539, 610}, 2},   {{540, 610}, 0},  {{500, 650}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foot.x << "," << c.foot.y);
    JewelState state = holding({resting(0, 0, c.foot.x, c.foot.y)});
    jewel_rules::blast(state, {500, 600}, round_shot(100, 60, 0));
    EXPECT_EQ(state.entities[0].damage, c.want);
    // A jewel out of reach must keep its owner and pose. Otherwise a shot that did no damage could
    // claim the score for a later break.
    EXPECT_EQ(state.entities[0].owner, c.want > 0 ? 0 : -1);
    EXPECT_EQ(state.entities[0].pose, c.want > 0 ? "damage" : "normal");
  }
}

// Each case alters one aspect of a plain shot of 100 that would do full damage at the centre. The
// arithmetic is that of 32-bit integers, and the last two cases depend on its overflow being
// reproduced exactly.
TEST(JewelRules, BlastModifiersAndTheThirtyTwoBitWrap) {
  struct Case { const char* name; JewelShot shot; Vec2i foot; int64_t want; };
  JewelShot scaled = round_shot(8600, 60, 1);
  scaled.percent = 1;
  scaled.scale = 172;  // quot(8600, 172) = 50 at the centre
  JewelShot boosted = round_shot(100, 60, 1);
  boosted.bonus = 20;
  // Force adds its half, cut to an integer: 41 / 2 = 20. Together with the bonus the factor is 140
  // percent, so 100 becomes 140.
  boosted.force = 41;  // factor 100 + 20 + 20
  JewelShot narrow = round_shot(100, 60, 1);
  // At 50 percent a horizontal offset of 10 px is treated as 20 px, which halves the damage.
  narrow.aspect = {50, 50, 50};  // horizontal distances count twice
  JewelShot wrong_material = round_shot(100, 60, 1);
  wrong_material.material = 3;
  const Case cases[] = {
      {"scale", scaled, {500, 610}, 50},
      {"bonus and force", boosted, {500, 610}, 140},
      {"aspect", narrow, {510, 610}, 50},
      {"material outside 0..2", wrong_material, {500, 610}, 0},
      // (65536)^2 wraps to 0: the far jewel takes the full blast.
      {"square wraps to zero", round_shot(100, 60, 1), {500 + 65536, 610}, 100},
      // 46400^2 wraps negative: out of reach, never a root of a negative number.
      {"square wraps negative", round_shot(100, 60, 1), {500 + 46400, 610}, 0},
  };
  // For the negative case, 46400^2 = 2152960000 exceeds 2147483647 and wraps to -2142007296. Both
  // wrap cases put the jewel far outside any world, which is fine because blast takes no terrain.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JewelState state = holding({resting(0, 0, c.foot.x, c.foot.y)});
    jewel_rules::blast(state, {500, 600}, c.shot);
    EXPECT_EQ(state.entities[0].damage, c.want);
  }
}

TEST(JewelRules, DamageWrapsAtThirtyTwoBitsAndABlastWithoutOwnerMarks255) {
  JewelState state = holding({resting(0, 0, 500, 610)});
  state.entities[0].damage = 2147483600;
  jewel_rules::blast(state, {500, 600}, round_shot(100, 60, -1));
  // Damage is a running total kept in 32-bit range: 2147483700 wraps to -2147483596, so a jewel
  // hit this often counts as barely damaged again.
  EXPECT_EQ(state.entities[0].damage, int64_t{2147483600} + 100 - 4294967296);
  // An owner of -1 on the shot is stored as 255, which keeps it apart from the -1 of a jewel
  // nobody has hit.
  EXPECT_EQ(state.entities[0].owner, 255);
  EXPECT_EQ(jewel_rules::int32(4294967296 + 5), 5);
  EXPECT_EQ(jewel_rules::int32(-1), -1);
  EXPECT_EQ(jewel_rules::int32(2147483648), -2147483648);
}

// Blast and removal are two phases: the blast only adds damage, and the next step compares it with
// the resistance, removes the jewel and pays the owner. Code that looks for events right after a
// blast finds none.
TEST(JewelRules, ABrokenJewelScoresForItsOwnerOnTheNextStep) {
  const Terrain terrain = deep_ground();
  JewelState state = holding({resting(0, 2, 500, 600)});
  // The impact lies 10 px above the foot, exactly at the jewel's centre, so the whole 120 counts.
  jewel_rules::blast(state, {500, 590}, round_shot(120, 60, 0));
  EXPECT_FALSE(state.entities[0].removed);
  EXPECT_TRUE(state.events.empty());
  jewel_rules::step(state, terrain);
  EXPECT_TRUE(state.entities[0].removed);
  ASSERT_EQ(types_of(state), (std::vector<std::string>{"jewel_removed", "jewel_score"}));
  const MatchEvent& removed = state.events[0];
  EXPECT_TRUE(removed["effect"].as_bool());
  EXPECT_TRUE(removed["sound"].as_bool());
  EXPECT_EQ(removed["slot"].as_int(), 0);
  EXPECT_EQ(removed["kind"].as_int(), 2);
  EXPECT_EQ(removed["position"].as_vec2(), engine::Vec2(500.0f, 600.0f));
  const MatchEvent& score = state.events[1];
  EXPECT_EQ(score["team"].as_int(), 0);
  EXPECT_EQ(score["value"].as_int(), 5);
  EXPECT_EQ(score["delta"].as_int(), 5);
  EXPECT_EQ(score["score"].as_int(), 5);
  EXPECT_EQ(state.scores, (std::array<int64_t, 2>{5, 0}));
}

// Kind 3 is worth -5. Side 1 has only 3 points, so its score stops at 0; the event keeps the
// nominal -5 in value and reports the real change of -3 in delta.
TEST(JewelRules, KindThreeCostsItsScorerButNeverBelowZero) {
  const Terrain terrain = deep_ground();
  JewelState state = holding({resting(0, 3, 500, 600)});
  state.scores = {0, 3};
  jewel_rules::blast(state, {500, 590}, round_shot(120, 60, 1));
  jewel_rules::step(state, terrain);
  ASSERT_EQ(types_of(state), (std::vector<std::string>{"jewel_removed", "jewel_score"}));
  EXPECT_EQ(state.events[1]["value"].as_int(), -5);
  EXPECT_EQ(state.events[1]["delta"].as_int(), -3);
  EXPECT_EQ(state.scores, (std::array<int64_t, 2>{0, 0}));
}

// The shot has owner 0, so the missing score comes from the drop flag alone: a jewel broken before
// it has landed pays no one. It still shows its effect, but makes no sound.
TEST(JewelRules, AJewelBrokenWhileDroppingScoresForNobody) {
  const Terrain terrain = deep_ground();
  JewelState state = jewel_rules::create(1);
  ASSERT_TRUE(jewel_rules::spawn(state, terrain, 500, 50, true));
  jewel_rules::step(state, terrain);
  ASSERT_TRUE(state.entities[0].drop);
  // The position is read again after the step because the jewel is already falling; aiming at its
  // spawn point would miss the centre.
  const Vec2i foot = state.entities[0].pos;
  jewel_rules::blast(state, {foot.x, foot.y - 10}, round_shot(150, 60, 0));
  jewel_rules::step(state, terrain);
  ASSERT_EQ(types_of(state), (std::vector<std::string>{"jewel_removed"}));
  EXPECT_TRUE(state.events[0]["drop"].as_bool());
  EXPECT_TRUE(state.events[0]["effect"].as_bool());
  EXPECT_FALSE(state.events[0]["sound"].as_bool());
  EXPECT_EQ(state.scores, (std::array<int64_t, 2>{0, 0}));
}

// Two kinds of falling are kept apart. A jewel that loses its ground takes the drop pose while its
// drop flag stays false, so unlike a jewel still on its way down from a spawn it can score. Its
// owner becomes the terrain owner, side 1, which earns the 10 points of kind 1.
TEST(JewelRules, AnUnderminedJewelFallsForTheLastBlastsOwnerAndScoresForThatSide) {
  // A thin slab over the void: the crater opens a hole right under the jewel.
  Terrain terrain = slab_ground(640, 400, 300, 305);
  JewelState state = holding({resting(0, 1, 500, 600)});
  state.terrain_owner = 1;  // the shot that dug the crater
  // The slab spans y 600 to 610, so a circle of radius 20 around y 605 cuts right through it.
  terrain.carve({500.0f, 605.0f}, 20.0);
  jewel_rules::step(state, terrain);
  EXPECT_EQ(state.entities[0].pose, "drop");
  EXPECT_FALSE(state.entities[0].drop);
  EXPECT_EQ(state.entities[0].owner, 1);
  // The bound of 200 steps turns a jewel that never leaves the world into a failed assertion
  // instead of an endless loop.
  for (int i = 0; i < 200 && !state.entities[0].removed; ++i) jewel_rules::step(state, terrain);
  ASSERT_TRUE(state.entities[0].removed);
  ASSERT_EQ(types_of(state), (std::vector<std::string>{"jewel_removed", "jewel_score"}));
  // Falling out gives no break effect, only the sound; a jewel broken by a blast on the ground
  // gives both.
  EXPECT_FALSE(state.events[0]["effect"].as_bool());
  EXPECT_TRUE(state.events[0]["sound"].as_bool());
  EXPECT_EQ(state.events[1]["team"].as_int(), 1);
  EXPECT_EQ(state.scores, (std::array<int64_t, 2>{0, 10}));
}

// The break itself is the ordinary one of kind 2, 95 + 5 = 100. Because it ends the match, its
// removal is reported with effect and sound switched off.
TEST(JewelRules, ReachingOneHundredLatchesTheEnd) {
  const Terrain terrain = deep_ground();
  JewelState state = holding({resting(0, 2, 500, 600), resting(1, 2, 800, 600)});
  state.scores = {95, 40};
  jewel_rules::blast(state, {500, 590}, round_shot(120, 60, 0));
  jewel_rules::tick(state, terrain, 0.05);
  ASSERT_EQ(types_of(state), (std::vector<std::string>{"jewel_removed", "jewel_score"}));
  EXPECT_FALSE(state.events[0]["effect"].as_bool());
  EXPECT_FALSE(state.events[0]["sound"].as_bool());
  EXPECT_TRUE(state.finished);
  EXPECT_EQ(state.winner, 0);
  EXPECT_EQ(state.scores, (std::array<int64_t, 2>{100, 40}));

  // Once finished, nothing moves, takes damage, spawns or scores.
  const JewelState latched = state;
  // The second jewel is alive and hit dead centre, so an unchanged state shows that blast itself
  // stops at the finished flag.
  jewel_rules::blast(state, {800, 590}, round_shot(120, 60, 1));
  jewel_rules::tick(state, terrain, 1.0);
  EXPECT_FALSE(jewel_rules::spawn(state, terrain, 300, 50));
  jewel_rules::next_turn(state, terrain);
  EXPECT_EQ(state, latched);
}

TEST(JewelRules, ATurnStartDropsAJewelOnlyBelowSixEstablished) {
  const Terrain terrain = deep_ground();
  JewelState full = jewel_rules::create(11);
  for (int64_t i = 0; i < 6; ++i) ASSERT_TRUE(jewel_rules::spawn(full, terrain, 100 + 150 * i, 50));
  // With six jewels at rest the turn must leave the generator alone, or later draws would differ
  // between a full field and the expected sequence.
  const uint32_t rng = full.rng;
  jewel_rules::next_turn(full, terrain);
  EXPECT_EQ(full.rng, rng);  // the next drop's roll is not spent
  EXPECT_EQ(full.entities.size(), 6u);

  full.entities[3].drop = true;  // a dropping jewel is not established
  // Predicts the draws on a copy, so the real generator is not advanced. The order is roll first,
  // then column, the reverse of the order used for the initial jewels.
  JewelState copy = full;
  const int64_t roll = jewel_rules::random_value(copy) % 100;
  const int64_t x = jewel_rules::random_value(copy) % 1280;
  jewel_rules::next_turn(full, terrain);
  ASSERT_EQ(full.entities.size(), 7u);
  EXPECT_EQ(full.entities[6].type, jewel_rules::kind_of_roll(roll));
  EXPECT_EQ(full.entities[6].pos, Vec2i(static_cast<int32_t>(x), 0));
  EXPECT_TRUE(full.entities[6].drop);
}

// Landing takes two conditions, the drop flag cleared and the fall speed back at 0; only then is
// the jewel at rest. If it is not within 200 steps, the EXPECT_LT below fails.
TEST(JewelRules, ADroppingJewelLandsAndSettles) {
  const Terrain terrain = deep_ground();
  JewelState state = jewel_rules::create(1);
  ASSERT_TRUE(jewel_rules::spawn(state, terrain, 400, 50, true));
  int steps = 0;
  for (; steps < 200 && (state.entities[0].drop || state.entities[0].fall != 0); ++steps) {
    jewel_rules::step(state, terrain);
  }
  const JewelEntity& jewel = state.entities[0];
  EXPECT_LT(steps, 200);
  EXPECT_FALSE(jewel.drop);
  EXPECT_EQ(jewel.pos, Vec2i(400, 600));
  EXPECT_EQ(jewel.pose, "normal");
  EXPECT_EQ(jewel.angle, 0);
  EXPECT_FALSE(jewel.removed);
  EXPECT_TRUE(state.events.empty());
}

// Wind 26 moves the jewel 78 hundredths of a pixel per step. Ten steps make 780: 7 whole pixels
// and a remainder of 80 kept in drift. Without that remainder each step would round to nothing and
// the jewel would fall straight down.
TEST(JewelRules, ADroppingJewelDriftsWithTheWindInHundredths) {
  const Terrain terrain = slab_ground(640, 400, 400, 400);  // no ground at all
  JewelState state = jewel_rules::create(1);
  ASSERT_TRUE(jewel_rules::spawn(state, terrain, 400, 50, true));
  state.wind = 26;
  state.wind_angle = 0;
  for (int i = 0; i < 10; ++i) jewel_rules::step(state, terrain);
  EXPECT_EQ(state.entities[0].pos.x, 407);  // 780 hundredths
  EXPECT_EQ(state.entities[0].drift, 80);
  // The fall grows by one pixel per step: 1 + 2 + ... + 10 = 55.
  EXPECT_EQ(state.entities[0].pos.y, 55);

  state.wind_angle = 180;  // a head wind carries it back
  for (int i = 0; i < 10; ++i) jewel_rules::step(state, terrain);
  // Ten steps back take off the same 780 hundredths, so the jewel returns to exactly 400 and no
  // rounding is lost on the turn.
  EXPECT_EQ(state.entities[0].pos.x, 400);
}

// A foot at x 0 cannot stay even though the ground is deep. Neither the jewel nor the terrain has
// an owner here, so only the removal is reported.
TEST(JewelRules, AJewelLeavingTheSidesFallsOutAndScoresForNobodyWithoutOwner) {
  const Terrain terrain = deep_ground();
  JewelState state = holding({resting(0, 2, 0, 600)});
  for (int i = 0; i < 100 && !state.entities[0].removed; ++i) jewel_rules::step(state, terrain);
  EXPECT_TRUE(state.entities[0].removed);
  EXPECT_EQ(types_of(state), (std::vector<std::string>{"jewel_removed"}));
}

TEST(JewelRules, APoseThatDoesNotLoopEndsInNormal) {
  const Terrain terrain = deep_ground();
  JewelState state = holding({resting(0, 0, 500, 600)});
  // Power 50 leaves kind 0 alive, which the test needs in order to watch the damage pose run out.
  jewel_rules::blast(state, {500, 590}, round_shot(50, 60, 0));
  const jewel_rules::PoseTiming damage = jewel_rules::pose_timing(0, "damage");
  ASSERT_FALSE(damage.loop);
  // A pose of length n shows ticks 0 to n - 1; the n-th step moves on. Here that means normal at
  // tick 0, whereas the looping pose below returns to its own tick 0.
  for (int64_t i = 1; i < damage.length; ++i) {
    jewel_rules::step(state, terrain);
    EXPECT_EQ(state.entities[0].pose, "damage");
    EXPECT_EQ(state.entities[0].pose_tick, i);
  }
  jewel_rules::step(state, terrain);
  EXPECT_EQ(state.entities[0].pose, "normal");
  EXPECT_EQ(state.entities[0].pose_tick, 0);

  const jewel_rules::PoseTiming normal = jewel_rules::pose_timing(0, "normal");
  ASSERT_TRUE(normal.loop);
  for (int64_t i = 0; i < normal.length; ++i) jewel_rules::step(state, terrain);
  EXPECT_EQ(state.entities[0].pose, "normal");
  EXPECT_EQ(state.entities[0].pose_tick, 0);
}

TEST(JewelRules, ThePackagedCatalogHoldsEveryPoseOfEveryKind) {
  for (int64_t kind = 0; kind < 4; ++kind) {
    for (const auto pose : jewel_rules::POSES) {
      SCOPED_TRACE(testing::Message() << kind << " " << pose);
      EXPECT_GE(jewel_rules::pose_timing(kind, pose).length, 1);
    }
  }
  // The neutral timing does not loop, so a true here must have been read from the catalog.
  EXPECT_TRUE(jewel_rules::pose_timing(1, "drop").loop);
}

// A faulty catalog must not stop the game: each fault is listed in problems and the timing stays
// usable. Negative durations count as 0, so -5 and 3 make 3; a total of 0 is raised to 1; each
// huge duration is capped at 1000000, so two make 2000000. The flag is still read when the
// durations are bad.
TEST(JewelRules, CatalogFaultsLeaveNeutralTimingsAndAreReported) {
  struct Case { const char* name; const char* text; int64_t normal_length; bool normal_loop; };
  const Case cases[] = {
      {"not json", "{", 1, false},
      {"not an object", "[1, 2]", 1, false},
      {"no sheets", "{\"columns\": 8}", 1, false},
      {"zero durations", R"({"sheets": {"jewel1": {"epa": [{"name": "normal", "durations": [0, 0], "flag": 1}]}}})",
       1, true},
      {"negative durations",
       R"({"sheets": {"jewel1": {"epa": [{"name": "normal", "durations": [-5, 3], "flag": 1}]}}})", 3, true},
      {"huge durations",
       R"({"sheets": {"jewel1": {"epa": [{"name": "normal", "durations": [1e300, 1e300], "flag": 0}]}}})", 2000000,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = jewel_rules::parse_poses(c.text);
    EXPECT_FALSE(read.problems.empty());
    const auto found = read.table[0].find("normal");
    // A pose absent from the table stands for the neutral timing, length 1 without a loop.
    const jewel_rules::PoseTiming timing = found == read.table[0].end() ? jewel_rules::PoseTiming{} : found->second;
    EXPECT_EQ(timing.length, c.normal_length);
    EXPECT_EQ(timing.loop, c.normal_loop);
  }
}

TEST(JewelRules, SurfaceAngleFollowsTheGroundAndMirrorsADropOff) {
  // Cells: flat ground on the left, a 45 degree ramp rising to the right, a cliff at the end.
  std::vector<std::string> rows(60, std::string(80, '.'));
  for (int x = 0; x < 80; ++x) {
    const int top = x < 20 ? 40 : (x < 35 ? 40 - (x - 20) : 60);
    for (int y = top; y < 60; ++y) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  }
  Terrain terrain = terrain_from_rows(rows);
  // The test asks for native_surface_at below, so the native part is enabled and warmed up before
  // any angle is taken.
  terrain.enable_native();
  ASSERT_TRUE(jewel_rules::warmup());
  struct Case { const char* name; int32_t x; int64_t want; };
  // A cell is 2 px wide, so x 56 is cell 28 in the middle of the ramp, and x 66 is cell 33, next
  // to the ramp's last cell 34. There the ground to the right is missing, and the slope on the
  // left stands in for it, giving 45 again.
  const Case cases[] = {{"flat", 20, 0}, {"ramp", 56, 45}, {"drop-off to the right mirrors the left", 66, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JewelEntity jewel = resting(0, 0, c.x, static_cast<int32_t>(terrain.native_surface_at(c.x, 0)));
    EXPECT_EQ(jewel_rules::surface_angle(jewel, terrain), c.want);
    // A dropping jewel stays upright whatever ground lies below it.
    jewel.drop = true;
    EXPECT_EQ(jewel_rules::surface_angle(jewel, terrain), 0);
  }
}

// The box reaches 10 px to each side of the foot and 20 px up, edges included. For the foot (100,
// 600) that is x 90..110 and y 580..600, so 90 and 580 still hit while 579 and 601 miss. The two
// boxes overlap at (100, 600), and removing the first jewel hands that point to the second.
TEST(JewelRules, HitFindsTheFirstLiveJewelWhoseBoxHoldsThePoint) {
  JewelState state = holding({resting(0, 0, 100, 600), resting(1, 0, 105, 600)});
  EXPECT_EQ(jewel_rules::hit(state, {90, 580}), 0);
  EXPECT_EQ(jewel_rules::hit(state, {115, 600}), 1);
  EXPECT_EQ(jewel_rules::hit(state, {116, 600}), -1);
  EXPECT_EQ(jewel_rules::hit(state, {100, 579}), -1);
  EXPECT_EQ(jewel_rules::hit(state, {100, 601}), -1);
  state.entities[0].removed = true;
  EXPECT_EQ(jewel_rules::hit(state, {100, 600}), 1);
}

}  // namespace
