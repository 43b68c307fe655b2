/*
 * Checks how shell_state::create turns launch values and weapon rules into a fresh shell, with
 * fallbacks for the rules that are not set. plain_rules sets only a name and a damage, and make
 * fixes position, velocity and spawn time, so a test varies just the rules or the component. The
 * last tests cover the latest spawn time of a group and the ids, which the caller takes from a
 * ShellIds counter and passes in.
 */
#include "rules/shell_state.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "rules/shell_ids.hpp"

namespace {

using engine::Vec2;

WeaponRules plain_rules() {
  WeaponRules rules;
  rules.name = "test";
  rules.damage = 236.9;
  return rules;
}

ShellState make(const WeaponRules& rules, int64_t component = 0) {
  return shell_state::create({10.0f, 20.0f}, {30.0f, -40.0f}, 0.25, rules, 1, component, 7);
}

TEST(ShellState, CreateTakesMotionAndIdentity) {
  const ShellState shell = make(plain_rules());
  EXPECT_EQ(shell.id, 7);
  EXPECT_EQ(shell.pos, Vec2(10.0f, 20.0f));
  EXPECT_EQ(shell.hit_pos, shell.pos);
  EXPECT_EQ(shell.previous_draw_pos, shell.pos);
  EXPECT_EQ(shell.previous_hit_pos, shell.pos);
  EXPECT_EQ(shell.trail, std::vector<Vec2>{Vec2(10.0f, 20.0f)});
  EXPECT_EQ(shell.velocity, Vec2(30.0f, -40.0f));
  // The length of (30, -40) is sqrt(900 + 1600) = 50.
  EXPECT_DOUBLE_EQ(shell.launch_speed, 50.0);
  EXPECT_DOUBLE_EQ(shell.spawn_at, 0.25);
  EXPECT_EQ(shell.weapon, 1);
  EXPECT_FALSE(shell.fp_ready);
  EXPECT_FALSE(shell.launched);
  EXPECT_EQ(shell.ss_state, "normal");
  EXPECT_EQ(shell.dodav_ss_tick, -1);
  EXPECT_FALSE(shell.tornado.has_value());
  EXPECT_FALSE(shell.owner.has_value());
}

TEST(ShellState, DamageIsTruncatedTowardZero) {
  WeaponRules rules = plain_rules();
  EXPECT_EQ(make(rules).damage, 236);
  rules.damage = -2.5;
  EXPECT_EQ(make(rules).damage, -2);
  EXPECT_EQ(make(WeaponRules{}).damage, 0);
}

TEST(ShellState, RuleKeysFallBack) {
  WeaponRules rules = plain_rules();
  ShellState shell = make(rules);
  EXPECT_DOUBLE_EQ(shell.blast_radius, 0.0);
  EXPECT_DOUBLE_EQ(shell.mine_radius, 0.0);
  // The fallback is the shell's truncated damage, 236, and not the 236.9 of the rules.
  EXPECT_EQ(shell.mine_damage, 236);
  EXPECT_DOUBLE_EQ(shell.bolt_extra_radius, 0.0);

  // Two more fallbacks: mine_radius takes radius, and bolt_extra_radius takes bolt_radius, until
  // their own keys are set further down.
  rules.radius = 21.5;
  rules.bolt_radius = 12.0;
  shell = make(rules);
  EXPECT_DOUBLE_EQ(shell.mine_radius, 21.5);
  EXPECT_DOUBLE_EQ(shell.bolt_extra_radius, 12.0);

  rules.mine_radius = 9.0;
  rules.mine_damage = 200;
  rules.bolt_extra_radius = 3.0;
  shell = make(rules);
  EXPECT_DOUBLE_EQ(shell.mine_radius, 9.0);
  EXPECT_EQ(shell.mine_damage, 200);
  EXPECT_DOUBLE_EQ(shell.bolt_extra_radius, 3.0);
}

TEST(ShellState, BoltAnglesAreTheShellsOwnCopy) {
  WeaponRules rules = plain_rules();
  EXPECT_EQ(make(rules).bolt_angles, std::vector<double>{std::numbers::pi / 2.0});

  rules.bolt_angles = std::vector<double>{0.5, 1.5};
  ShellState shell = make(rules);
  // Growing and editing the shell's list must not reach the rules, from which further shells may
  // be created.
  shell.bolt_angles.push_back(2.5);
  shell.bolt_angles[0] = 9.0;
  EXPECT_EQ(*rules.bolt_angles, (std::vector<double>{0.5, 1.5}));
}

TEST(ShellState, ComponentSetsWobblePhaseAndRozaStrand) {
  for (int64_t component = 0; component < 6; ++component) {
    SCOPED_TRACE(component);
    const ShellState shell = make(plain_rules(), component);
    EXPECT_DOUBLE_EQ(shell.phase, static_cast<double>(component) * std::numbers::pi);
    // Whole multiples of pi make the cosine +1 for even components and -1 for odd ones, so
    // neighbouring components start on opposite sides.
    EXPECT_EQ(std::cos(shell.phase) > 0.0, component % 2 == 0);
    EXPECT_EQ(shell.roza_component, component % 2);
  }
}

TEST(ShellState, LastSpawn) {
  auto shells_at = [](std::vector<double> times) {
    std::vector<ShellState> shells;
    for (double t : times) shells.push_back(shell_state::create({}, {}, t, WeaponRules{}, 0, 0, 0));
    return shells;
  };
  struct Case {
    const char* name;
    std::vector<double> times;
    double want;
  };
  // The result never falls below 0, so a group whose times are all negative answers like an empty
  // one.
  const Case cases[] = {
      {"latest wins", {0.0, 0.25, 0.1}, 0.25},
      {"all negative", {-0.5, -0.1}, 0.0},
      {"empty", {}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(shell_state::last_spawn(shells_at(c.times)), c.want);
  }
}

TEST(ShellState, IdsAreDistinctAndSurviveCopies) {
  ShellIds ids;
  const ShellState first = shell_state::create({}, {}, 0.0, WeaponRules{}, 0, 0, ids.take());
  const ShellState second = shell_state::create({}, {}, 0.0, WeaponRules{}, 0, 1, ids.take());
  EXPECT_NE(first.id, second.id);
  EXPECT_NE(first.id, 0);

  ShellState copy = first;
  copy.pos = {99.0f, 99.0f};
  EXPECT_EQ(copy.id, first.id);

  // A copied counter continues from the same point, so both give the same next id: ids are
  // distinct within one counter, not across copies.
  ShellIds snapshot = ids;
  EXPECT_EQ(snapshot.take(), ids.take());
}

}  // namespace
