/*
 * Checks how one shot's record changes a gold state, and what a match result adds. Small helpers
 * build the record in layers, damage and kills first, then flight or trick flags, and apply_shot
 * combines it with the earlier state and a popularity. No match runs here, so the rules are tested
 * apart from the events that feed them.
 */
#include "rules/gold_rewards.hpp"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The 135 degrees lie outside the 70 to 120 that earn the high-flight bonus, so a plain credit
// tests damage and kills alone.
ShotGold credit(int64_t enemy_damage, int64_t ally_damage = 0, int64_t enemy_kills = 0, int64_t ally_kills = 0) {
  ShotGold c;
  c.enemy_damage = enemy_damage;
  c.ally_damage = ally_damage;
  c.enemy_kills = enemy_kills;
  c.ally_kills = ally_kills;
  c.angle = 135.0;  // facing right at 45 degrees
  return c;
}

ShotGold high(ShotGold c, double angle, double travelled) {
  c.angle = angle;
  c.travelled = travelled;
  return c;
}

ShotGold flags(ShotGold c, bool tornado, bool mirror, bool rurada, bool backward) {
  c.tornado = tornado;
  c.mirror = mirror;
  c.rurada = rurada;
  c.backward = backward;
  return c;
}

}  // namespace

// States read {gold, enemy damage}. Bonuses join the gold already held, then popularity scales the
// sum as a percentage: 300 damage earns 10, and (100 + 10) x 1.1 is 121. Losses follow the same
// path: (-10 - 10) x 1.5 is -30.
TEST(GoldRewards, ApplyShot) {
  struct Case { const char* name; GoldState before; ShotGold credit; int64_t popularity; GoldState want; };
  const Case kCases[] = {
      {"damage_over_250", {0, 0}, credit(300), 0, {10, 300}},
      {"popularity_scales_the_whole_total", {100, 0}, credit(300), 10, {121, 300}},
      {"kill_size_and_first_milestone", {0, 800}, credit(600, 0, 1), 0, {55, 1400}},
      {"second_milestone", {0, 2900}, credit(200), 0, {35, 3100}},
      {"crossing_both_milestones_earns_the_lower", {0, 900}, credit(2500), 0, {25, 3400}},
      {"size_steps", {0, 0}, credit(151), 0, {5, 151}},
      {"small_damage_earns_nothing", {7, 0}, credit(150), 0, {7, 150}},
      {"only_the_shooter_destroyed", {0, 0}, credit(0, 20, 0, 1), 0, {-50, 0}},
      {"shooter_destroyed_and_hurt", {0, 0}, credit(0, 31, 0, 1), 0, {-60, 0}},
      {"self_damage_of_30_is_free", {0, 0}, credit(0, 30), 0, {0, 0}},
      {"negative_total_is_scaled_too", {-10, 0}, credit(0, 40), 50, {-30, 0}},
      {"long_high_flight", {0, 0}, high(credit(100), 90.0, 4.5), 0, {10, 100}},
      {"shorter_high_flight", {0, 0}, high(credit(100), 90.0, 3.0), 0, {5, 100}},
      {"high_flight_limits_inclusive", {0, 0}, high(credit(100), 70.0, 2.6), 0, {5, 100}},
      {"high_flight_upper_limit", {0, 0}, high(credit(100), 120.0, 4.1), 0, {10, 100}},
      {"flat_long_flight_earns_nothing", {0, 0}, high(credit(100), 121.0, 6.0), 0, {0, 100}},
      {"high_flight_that_missed", {3, 0}, high(credit(0, 40), 90.0, 6.0), 0, {-7, 0}},
      {"kill_without_damage_takes_the_bonuses", {0, 0}, flags(credit(0, 0, 1), true, false, false, true), 0, {45, 0}},
      {"every_trick_flag", {0, 0}, flags(credit(100), true, true, true, true), 0, {35, 100}},
      {"tricks_need_a_hit_on_the_enemy", {0, 0}, flags(credit(0, 50), true, true, true, true), 0, {-10, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gold_rewards::apply_shot(c.before, c.credit, c.popularity), c.want);
  }
}

TEST(GoldRewards, AShotThatHitNothingChangesNothingWhateverThePopularity) {
  // A long high flight and a tornado earn nothing without damage or a kill, and popularity 50 must
  // not turn the 100 gold into 150.
  ShotGold miss = high(credit(0), 90.0, 9.0);
  miss.tornado = true;
  for (const int64_t popularity : {-50, 0, 50}) {
    EXPECT_EQ(gold_rewards::apply_shot({100, 40}, miss, popularity), (GoldState{100, 40}));
  }
}

TEST(GoldRewards, CompoundingGoldIsClampedNeverWrapped) {
  // (kMax - 5 + 10) x 1.5 lies beyond int64_t, so the result has to stop at the limit.
  EXPECT_EQ(gold_rewards::apply_shot({kMax - 5, 0}, credit(300), 50).gold, kMax);
  EXPECT_EQ(gold_rewards::apply_shot({kMin + 5, 0}, credit(0, 40, 0, 1), 50).gold, kMin);
  EXPECT_EQ(gold_rewards::apply_shot({0, kMax - 10}, credit(300), 0).enemy_damage, kMax);
  // A long match at popularity 50 grows without bound and stays at the top.
  GoldState state{10, 0};
  for (int shot = 0; shot < 200; ++shot) {
    // One point of damage earns no bonus but makes the shot count, so popularity alone raises the
    // gold by about half per shot; from 10 it reaches the limit after roughly a hundred shots.
    state = gold_rewards::apply_shot(state, credit(1), 50);
    ASSERT_GT(state.gold, 0) << "shot " << shot;
  }
  EXPECT_EQ(state.gold, kMax);
  EXPECT_EQ(state.enemy_damage, 200);
}

TEST(GoldRewards, ResultBonus) {
  EXPECT_EQ(gold_rewards::result_bonus(true, false), 4);
  EXPECT_EQ(gold_rewards::result_bonus(false, false), 1);
  EXPECT_EQ(gold_rewards::result_bonus(false, true), 0);
}
