/*
 * Checks how a hit turns into lost shield, lost health and events. deal_damage handles one mobile
 * and returns the amount dealt, while blast goes through the mobiles in reach, works out each
 * amount from distance, points and resistances, and returns the total. Both change the actors in
 * place and append to the caller's event list, so the tests compare state, return value and events
 * together.
 */
#include "rules/damage.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/combat.hpp"
#include "rules/match_event.hpp"

namespace {

// Zar (box 46 x 30, centre 10 px below the position) at x, with the given health and shield.
ActorState mobile(float x, int64_t hp, int64_t shield) {
  // The box spans 23 px either side of x and y 95..125, which the blast distances below rely on.
  ActorState a;
  a.vehicle = 3;
  a.pos = {x, 100.0f};
  a.hp = hp;
  a.max_hp = hp;
  a.shield = shield;
  a.max_shield = shield;
  return a;
}

// The parts of an event worth comparing, with default equality so that whole lists can be checked
// in order at once.
struct Seen {
  std::string type;
  int64_t actor;
  int64_t amount;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> seen(const std::vector<MatchEvent>& events) {
  std::vector<Seen> out;
  // The fallback of -9 makes a missing or mistyped field show up as a mismatch, since no test
  // expects that number.
  for (const MatchEvent& e : events) out.push_back({e.type, e["actor"].as_int(-9), e["amount"].as_int(-9)});
  return out;
}

}  // namespace

TEST(Damage, ShieldAbsorbsFirstThenHitPoints) {
  struct Case {
    const char* name;
    int64_t hp, shield, hit;
    int64_t want_hp, want_shield, want_return;
    std::vector<Seen> want_events;
  };
  // A hit of 50 on a shield of 30 reports 30 and then 20, in that order. Health stops at 0, but
  // the event and the return value still give the full 40 dealt to a mobile with 10 left.
  const Case kCases[] = {
      {"split", 100, 30, 50, 80, 0, 50, {{"shield_damage", 0, 30}, {"damage", 0, 20}}},
      {"absorbed", 100, 30, 30, 100, 0, 30, {{"shield_damage", 0, 30}}},
      {"past_zero_reports_full_rest", 10, 0, 40, 0, 0, 40, {{"damage", 0, 40}}},
      {"zero", 100, 30, 0, 100, 30, 0, {}},
      {"negative", 100, 30, -5, 100, 30, 0, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<ActorState> actors{mobile(100, c.hp, c.shield)};
    std::vector<MatchEvent> events;
    EXPECT_EQ(damage::deal_damage(actors, events, 0, c.hit), c.want_return);
    EXPECT_EQ(actors[0].hp, c.want_hp);
    EXPECT_EQ(actors[0].shield, c.want_shield);
    EXPECT_EQ(seen(events), c.want_events);
  }
}

TEST(Damage, EventsCarryPositionAndKindOnlyWhenGiven) {
  std::vector<ActorState> actors{mobile(100, 100, 0)};
  std::vector<MatchEvent> events;
  damage::deal_damage(actors, events, 0, 5);
  damage::deal_damage(actors, events, 0, 5, "shock");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].has("kind"));
  EXPECT_EQ(events[0]["position"].as_vec2(), actors[0].pos);
  EXPECT_EQ(events[1]["kind"].as_string(), "shock");
}

TEST(Damage, JewelModePilotsLoseNothing) {
  std::vector<ActorState> actors{mobile(100, 100, 30)};
  actors[0].jewel_mode = true;
  std::vector<MatchEvent> events;
  // The hit is still announced, as pilot_hit, but nothing is lost and the return is 0. A pilot who
  // is waiting, tested further down, gets no event at all.
  EXPECT_EQ(damage::deal_damage(actors, events, 0, 99999), 0);
  EXPECT_EQ(actors[0].hp, 100);
  EXPECT_EQ(actors[0].shield, 30);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "pilot_hit");
  EXPECT_EQ(events[0]["kind"].as_string(), "");

  actors[0].jewel_waiting = true;
  events.clear();
  EXPECT_EQ(damage::deal_damage(actors, events, 0, 50), 0);
  EXPECT_TRUE(events.empty());
}

TEST(Damage, BlastReachesBoxesWithinTheRadius) {
  // Blast 20 px left of the first box's left side; the second mobile is far away.
  std::vector<ActorState> actors{mobile(100, 1000, 0), mobile(600, 1000, 0)};
  std::vector<MatchEvent> events;
  const engine::Vec2 point{57.0f, 110.0f};  // box centre (100, 110), left side x = 77
  const int64_t total = damage::blast(actors, events, point, 30.0, 200.0);
  // Reach is measured to the box's side, 20 px away, but the falloff uses the distance to its
  // centre, 100 - 57 = 43, so the damage is 6000 / 43, truncated to 139.
  const int64_t want = combat::blast_damage(43.0, 200.0, 30.0);
  EXPECT_EQ(total, want);
  EXPECT_EQ(seen(events), (std::vector<Seen>{{"damage", 0, want}}));
  events.clear();
  // A gap equal to the radius is already out of reach.
  EXPECT_EQ(damage::blast(actors, events, point, 20.0, 200.0), 0);
  EXPECT_TRUE(events.empty());
}

TEST(Damage, BlastScalesByAttackAndDefencePoints) {
  std::vector<ActorState> actors{mobile(100, 1000, 0), mobile(600, 1000, 0)};
  actors[0].attributes[0] = 20;  // shooter's attack
  actors[1].attributes[2] = 30;  // target's defence
  std::vector<MatchEvent> events;
  const engine::Vec2 centre = combat::box_center(actors[1]);
  // At the box centre the falloff is base x radius: 100 x 10 = 1000, then x 0.9.
  EXPECT_EQ(damage::blast(actors, events, centre, 10.0, 100.0, 0.0, 0.0, 0), 900);
  // Without a shooter only the item's attack counts.
  EXPECT_EQ(damage::blast(actors, events, centre, 10.0, 100.0, 0.0, 25.0, -1), 1250);
}

TEST(Damage, EmpDrainsTheWholeShieldBeyondTheBlastRadius) {
  std::vector<ActorState> actors{mobile(100, 1000, 220)};
  std::vector<MatchEvent> events;
  const engine::Vec2 point{100.0f, 200.0f};  // 75 px below the box's bottom
  // The gap of 75 is beyond the blast radius of 30 but within the second radius of 150, so the
  // shield goes and health is untouched. The return counts the drained shield.
  EXPECT_EQ(damage::blast(actors, events, point, 30.0, 380.0, 150.0), 220);
  EXPECT_EQ(seen(events), (std::vector<Seen>{{"shield_damage", 0, 220}}));
  EXPECT_EQ(actors[0].shield, 0);
}

TEST(Damage, BlastSkipsDestroyedMobilesAndAppliesResistances) {
  std::vector<ActorState> actors{mobile(100, 0, 0), mobile(300, 1000, 0)};
  // Entries are percentages that raise the damage when positive. Bit 8 selects the first entry and
  // bit 2 the third, and the factors multiply instead of adding up, which would give 1600.
  actors[1].native_resistance = {10, 0, 50, 0};
  std::vector<MatchEvent> events;
  const engine::Vec2 centre = combat::box_center(actors[1]);
  // 1000 x 1.1 (bit 8) x 1.5 (bit 2) = 1650; the dead mobile at 200 px takes nothing.
  EXPECT_EQ(damage::blast(actors, events, centre, 10.0, 100.0, 0.0, 0.0, -1, 8 | 2), 1650);
  EXPECT_EQ(seen(events), (std::vector<Seen>{{"damage", 1, 1650}}));
}
