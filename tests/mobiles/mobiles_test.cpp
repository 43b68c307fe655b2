/*
 * Pins the mobile catalog to tables of expected values and checks the lookups built on it. The
 * table rows are plain data holding a mobile id and, where it applies, a weapon index from 0 to 2;
 * a test walks its table, calls the matching mobiles function and compares. Catalog, weapon rows
 * and launch timing come first, then regeneration, low health and body, which run on actors built
 * by actor_of. Nearly all comparisons are exact, so a deliberate change to the catalog needs the
 * same change in the table here.
 */
#include "mobiles/mobiles.hpp"

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/player_attributes.hpp"

namespace {

// Holds the values that vary between mobiles. Those shared by all sixteen, such as move 90.0, hurt
// 1.05 and the count of three weapons, are constants inside the test, so a mobile that departs
// from them needs a new field here.
struct MobileCase {
  int64_t id;
  const char* name;
  int64_t hp, shield, shield_regen, hp_regen, protection, time_delay;
  // The x part of the box offset has no field because the test expects 0 for every mobile; only y
  // varies.
  float box_w, box_h, offset_y;
  double stance, beacon_delay;
  bool smoke, bionic, rear;
  // Indexed by weapon, then lower and upper limit: mobile 2 has 18 to 40 for weapons 0 and 1 but
  // 23 to 35 for weapon 2.
  std::array<std::array<float, 2>, 3> aim;
  bool spread_after_clamp, generic_trail, salvo;
  // force_max feeds two checks, its own and that of the minimum power, which is 10 / force_max: 50
  // gives 0.2.
  int64_t force_max, gravity_native;
  double death;
  uint32_t color;
};

const MobileCase kMobiles[] = {
    {1, "Roza", 730, 220, 30, 0, 35, 10, 38, 33, 10, 30.0, 0.0, false, false, false,
     {{{15, 50}, {15, 50}, {15, 50}}}, false, false, false, 45, 90, 1.6, 0xa9b7ff},
    {2, "Vevavuv", 1100, 0, 0, 0, 35, 10, 46, 40, 10, 25.0, 0.4, true, false, false,
     {{{18, 40}, {18, 40}, {23, 35}}}, true, true, true, 42, 98, 1.15, 0x71c0ff},
    {3, "Zar", 1100, 0, 0, 0, 35, 10, 46, 30, 10, 25.0, 0.0, false, false, false,
     {{{10, 50}, {10, 50}, {10, 50}}}, false, false, false, 41, 98, 1.15, 0xf2a65a},
    {4, "Vadir", 1000, 0, 0, 0, 35, 10, 30, 40, 10, 25.0, 0.1, true, false, false,
     {{{10, 55}, {10, 50}, {10, 50}}}, false, false, false, 46, 98, 1.15, 0xf2d48a},
    {5, "Dodav", 1050, 0, 0, 10, 70, 10, 40, 33, 10, 25.0, 0.7, false, true, false,
     {{{10, 50}, {10, 50}, {20, 40}}}, false, false, false, 43, 98, 1.15, 0xf2d48a},
    {6, "Rurada", 1000, 0, 0, 10, 70, 10, 40, 34, 10, 25.0, 0.0, false, true, false,
     {{{10, 90}, {10, 90}, {10, 90}}}, false, false, false, 35, 98, 1.15, 0xf2d48a},
    {7, "Vovo", 1050, 0, 0, 0, 35, 10, 30, 38, 0, 20.0, 0.7, true, false, false,
     {{{10, 50}, {10, 50}, {10, 50}}}, false, false, false, 44, 98, 1.15, 0xf2d48a},
    {8, "Rorurizuz", 750, 300, 20, 0, 35, 10, 41, 30, 10, 23.0, 0.0, true, false, false,
     {{{18, 40}, {18, 40}, {23, 35}}}, false, false, false, 47, 90, 1.15, 0xf2d48a},
    {9, "Kuzo", 700, 250, 30, 0, 35, 10, 40, 34, 10, 25.0, 0.0, false, false, false,
     {{{15, 55}, {15, 55}, {15, 55}}}, false, false, false, 50, 98, 1.15, 0xf2d48a},
    {10, "ZOraz", 750, 200, 30, 0, 35, 10, 40, 34, 10, 25.0, 0.0, false, false, false,
     {{{20, 60}, {20, 60}, {25, 55}}}, false, false, false, 45, 98, 1.15, 0xf2d48a},
    {11, "Gelo", 1200, 0, 0, 10, 70, 10, 40, 33, 10, 25.0, 0.7, false, true, false,
     {{{20, 70}, {20, 70}, {30, 60}}}, false, false, false, 50, 98, 1.15, 0xf2d48a},
    {12, "Rorero", 960, 0, 0, 10, 70, 12, 38, 33, 10, 23.0, 0.0, false, true, false,
     {{{25, 50}, {25, 50}, {25, 50}}}, false, false, false, 46, 98, 1.15, 0xf2d48a},
    {13, "Zuva", 1000, 0, 0, 0, 0, 10, 28, 24, 10, 25.0, 0.0, false, false, false,
     {{{30, 60}, {30, 60}, {30, 60}}}, true, false, false, 50, 98, 1.15, 0xf2d48a},
    {14, "Serpo", 1000, 0, 0, 0, 35, 10, 40, 34, 10, 25.0, 0.0, false, false, false,
     {{{30, 60}, {30, 60}, {30, 60}}}, true, false, false, 50, 90, 1.15, 0xf2d48a},
    {15, "Davara", 1000, 0, 0, 0, 35, 10, 40, 34, 10, 25.0, 0.0, false, false, false,
     {{{10, 80}, {10, 80}, {10, 80}}}, false, false, false, 48, 98, 1.15, 0xf2d48a},
    {16, "Razaz", 1000, 0, 0, 0, 35, 10, 40, 34, 10, 25.0, 0.0, false, false, true,
     {{{10, 50}, {10, 50}, {10, 50}}}, false, false, false, 48, 94, 1.15, 0xf2d48a},
};

TEST(Mobiles, CatalogHoldsTheSixteenMobiles) {
  ASSERT_EQ(mobiles::ALL().size(), 16u);
  size_t i = 0;
  // Walks the catalog and PLAYABLE side by side, so both must list the ids in the same order. The
  // fatal size check above keeps i at 15 or below when PLAYABLE is indexed.
  for (const auto& [id, d] : mobiles::ALL()) EXPECT_EQ(id, mobiles::PLAYABLE[i++]);
  for (const auto& c : kMobiles) {
    SCOPED_TRACE(c.name);
    const MobileDefinition& d = mobiles::definition(c.id);
    EXPECT_EQ(d.name, c.name);
    EXPECT_EQ(d.hp, c.hp);
    EXPECT_EQ(d.shield, c.shield);
    EXPECT_EQ(d.shield_regen, c.shield_regen);
    EXPECT_EQ(d.hp_regen, c.hp_regen);
    EXPECT_EQ(d.protection, c.protection);
    EXPECT_EQ(d.time_delay, c.time_delay);
    EXPECT_EQ(d.box, engine::Vec2(c.box_w, c.box_h));
    EXPECT_EQ(d.box_offset, engine::Vec2(0, c.offset_y));
    EXPECT_EQ(d.stance, c.stance);
    EXPECT_EQ(d.beacon_delay, c.beacon_delay);
    EXPECT_EQ(d.smoke, c.smoke);
    EXPECT_EQ(d.bionic, c.bionic);
    EXPECT_EQ(d.rear, c.rear);
    for (int64_t w = 0; w < 3; ++w) {
      EXPECT_EQ(mobiles::aim_limits(c.id, w), engine::Vec2(c.aim[w][0], c.aim[w][1])) << "weapon " << w;
    }
    EXPECT_EQ(mobiles::spread_after_clamp(c.id), c.spread_after_clamp);
    EXPECT_EQ(mobiles::generic_trail(c.id), c.generic_trail);
    EXPECT_EQ(d.salvo, c.salvo);
    EXPECT_EQ(mobiles::force_max(c.id), c.force_max);
    EXPECT_EQ(mobiles::gravity_native(c.id), c.gravity_native);
    // Exact equality works because both sides are one division of 10.0 by the same whole number; a
    // result reached by another route could differ in the last bit.
    EXPECT_EQ(mobiles::minimum_power(c.id), 10.0 / static_cast<double>(c.force_max));
    EXPECT_EQ(d.death, c.death);
    EXPECT_EQ(d.color, c.color);
    EXPECT_EQ(d.move, 90.0);
    EXPECT_EQ(d.delay, 0.0);
    EXPECT_EQ(d.hurt, 1.05);
    EXPECT_EQ(d.special, 2);
    EXPECT_EQ(mobiles::weapon_count(c.id), 3);
    EXPECT_EQ(mobiles::shot_sound_on(c.id), "projectile_launch");
    EXPECT_FALSE(d.summary.empty());
    // Compares two booleans, so it fails both when one of the ids 1 to 3 has a kind and when one
    // of the ids 4 to 16 lacks it.
    EXPECT_EQ(d.kind.empty(), c.id <= 3);
  }
}

// An unknown id, whether zero, negative or too large, becomes mobile 2 instead of failing, and the
// lookups apply the same rule: id 40 yields the name and the force_max of 42 that belong to mobile
// 2. has_id is the way to tell a real id from one that was replaced.
TEST(Mobiles, IdsOutsideTheCatalogReadAsTheDefault) {
  EXPECT_EQ(mobiles::normalize(0), 2);
  EXPECT_EQ(mobiles::normalize(17), 2);
  EXPECT_EQ(mobiles::normalize(-3), 2);
  EXPECT_EQ(mobiles::normalize(9), 9);
  EXPECT_FALSE(mobiles::has_id(0));
  EXPECT_TRUE(mobiles::has_id(16));
  // The opponent is mobile 1 unless the player already has it, in which case it is mobile 2, so
  // these pairs differ.
  EXPECT_EQ(mobiles::opponent(1), 2);
  EXPECT_EQ(mobiles::opponent(5), 1);
  EXPECT_EQ(mobiles::definition(40).name, "Vevavuv");
  EXPECT_EQ(mobiles::force_max(40), 42);
  EXPECT_NEAR(mobiles::minimum_power(2), 0.238095, 1e-6);
}

TEST(Mobiles, SpecialShotIsWeaponTwo) {
  for (const int64_t id : mobiles::PLAYABLE) {
    EXPECT_TRUE(mobiles::is_special(id, 2));
    EXPECT_FALSE(mobiles::is_special(id, 0));
    EXPECT_FALSE(mobiles::is_special(id, 1));
  }
}

// A damage of 0 does not mean a harmless weapon: the row's other keys can carry the harm. Mobile
// 7's weapon 2 has damage 0 here but a mine_damage of 400, and mobile 10's weapon 1 has a
// child_damage of 160.
struct WeaponCase {
  int64_t id, weapon;
  const char* name;
  double damage, radius;
  int64_t cost;
  const char* flight;
};

// The 48 weapon rows; delays follow from the cost.
const WeaponCase kWeapons[] = {
    {1, 0, "Laser", 200, 33, 750, "roza_laser"}, {1, 1, "Duplo laser", 186, 27, 900, "roza_wave"},
    {1, 2, "EMP", 380, 30, 1300, ""},
    {2, 0, "T1 · Bombas", 86, 26, 770, ""}, {2, 1, "T2 · Rajadas", 70, 20, 920, ""},
    {2, 2, "SS · Bombardeio", 92, 24, 1320, ""},
    {3, 0, "Esfera", 200, 30, 770, ""}, {3, 1, "Bomba de oscilação", 350, 35, 920, ""},
    {3, 2, "Mini Zar", 360, 35, 1320, ""},
    {4, 0, "Tiro 1", 210, 34, 770, ""}, {4, 1, "Tiro 2", 236, 28, 960, ""}, {4, 2, "SS", 280, 35, 1320, "open"},
    {5, 0, "Tiro 1", 200, 35, 740, ""}, {5, 1, "Tiro 2", 150, 24, 890, "dodav_t2"},
    {5, 2, "SS", 256, 60, 1290, "dodav_ss"},
    {6, 0, "Tiro 1", 254, 24, 730, ""}, {6, 1, "Tiro 2", 118, 21, 880, ""}, {6, 2, "SS", 350, 23, 1280, ""},
    {7, 0, "Tiro 1", 90, 27, 750, "vovo_orbit"}, {7, 1, "Tiro 2", 0, 0, 900, "mine"},
    {7, 2, "SS", 0, 0, 1300, "mine"},
    {8, 0, "Tiro 1", 230, 27, 750, ""}, {8, 1, "Tiro 2", 240, 20, 800, ""}, {8, 2, "SS", 230, 20, 1300, ""},
    {9, 0, "Tiro 1", 180, 32, 740, ""}, {9, 1, "Tiro 2", 240, 27, 830, "crystal"},
    {9, 2, "SS", 0, 15, 1290, "crystal"},
    {10, 0, "Tiro 1", 0, 27, 730, "zoraz_guide"}, {10, 1, "Tiro 2", 0, 23, 880, "zoraz_guide"},
    {10, 2, "SS", 0, 22, 1280, "zoraz_guide"},
    {11, 0, "Tiro 1", 220, 33, 740, ""}, {11, 1, "Tiro 2", 310, 28, 890, ""}, {11, 2, "SS", 350, 30, 1290, ""},
    {12, 0, "Tiro 1", 230, 28, 740, ""}, {12, 1, "Tiro 2", 224, 23, 890, "rorero_wave"},
    {12, 2, "SS", 300, 23, 1290, "open"},
    {13, 0, "Tiro 1", 190, 25, 740, ""}, {13, 1, "Tiro 2", 94, 19, 890, "zuva_t2"},
    {13, 2, "SS", 26, 18, 1290, "zuva_ss"},
    {14, 0, "Tiro 1", 290, 29, 800, "serpo_sparks"}, {14, 1, "Tiro 2", 200, 27, 950, "serpo_sparks"},
    {14, 2, "SS", 160, 27, 1390, "serpo_ss"},
    {15, 0, "Tiro 1", 136, 24, 800, "davara_guide"}, {15, 1, "Tiro 2", 128, 20, 950, "davara_guide"},
    {15, 2, "SS", 126, 20, 1390, "davara_guide"},
    {16, 0, "Tiro 1", 152, 32, 760, ""}, {16, 1, "Tiro 2", 0, 0, 910, "razaz"}, {16, 2, "SS", 0, 0, 1310, "razaz"},
};

TEST(Mobiles, WeaponRows) {
  for (const auto& c : kWeapons) {
    SCOPED_TRACE(testing::Message() << "mobile " << c.id << " weapon " << c.weapon);
    const WeaponRules rules = mobiles::weapon(c.id, c.weapon);
    EXPECT_EQ(rules.name, c.name);
    EXPECT_EQ(rules.damage, c.damage);
    EXPECT_EQ(rules.radius, c.radius);
    EXPECT_EQ(rules.cost, c.cost);
    EXPECT_EQ(rules.flight, c.flight);
    // The delay is derived from the cost on lookup, so the table needs no column for it: a cost of
    // 750 gives 100.
    EXPECT_EQ(rules.delay, static_cast<double>(c.cost) / 7.5);
  }
}

// The third argument takes that percentage off the cost before the division by 7.5. For 770 and 10
// points, 693 / 7.5 is 92.4; with -10 points, 750 grows to 825 and gives 110. With 30 points on
// 1300 the result 121.2 stands for a cost of 909, not 910, so the rounding of the reduced cost is
// pinned too.
TEST(Mobiles, WeaponDelayTakesTheShotDelayPoints) {
  EXPECT_DOUBLE_EQ(mobiles::weapon(3, 0).delay, 102.66666666666667);
  EXPECT_DOUBLE_EQ(mobiles::weapon(3, 0, 10).delay, 92.4);
  EXPECT_DOUBLE_EQ(mobiles::weapon(8, 2, 30).delay, 121.2);
  EXPECT_DOUBLE_EQ(mobiles::weapon(1, 0, -10).delay, 110.0);
  // weapon() returns an adjusted copy. Had it written the delay into the shared catalog, this row
  // would no longer read 0.0 after the calls above.
  EXPECT_EQ(mobiles::definition(3).weapons[0].delay, 0.0) << "the catalog's row is left as it is";
}

// A bad weapon index is not replaced by a default as a bad mobile id is. It gives a default-built
// row, an empty list or a zero vector, so callers must be ready for an empty result.
TEST(Mobiles, WeaponIndexOutsideTheRowsGivesNothing) {
  EXPECT_EQ(mobiles::weapon(4, 3), WeaponRules{});
  EXPECT_EQ(mobiles::weapon(4, -1), WeaponRules{});
  EXPECT_TRUE(mobiles::emission(4, 3).empty());
  EXPECT_EQ(mobiles::aim_limits(4, 3), engine::Vec2());
}

TEST(Mobiles, RowKeysOfTheSpecialisedWeapons) {
  const WeaponRules vadir_ss = mobiles::weapon(4, 2);
  EXPECT_EQ(vadir_ss.transform_at, 2.0);
  EXPECT_EQ(vadir_ss.extra_damage, 50);
  EXPECT_EQ(vadir_ss.extra_radius, 25.0);
  EXPECT_EQ(vadir_ss.transform_hold, 0.73);
  const WeaponRules rorero_ss = mobiles::weapon(12, 2);
  EXPECT_EQ(rorero_ss.transform_ticks, 44);
  EXPECT_EQ(rorero_ss.transform_hold, 0.5);
  EXPECT_EQ(rorero_ss.burst, 6);
  const WeaponRules mine = mobiles::weapon(7, 2);
  EXPECT_EQ(mine.mine_damage, 400);
  EXPECT_EQ(mine.mine_radius, 21.0);
  EXPECT_TRUE(mine.mine_crawl && mine.skip_actors);
  // Keys that a row does not set stay empty optionals, which keeps "no mine" apart from a mine
  // that deals 0.
  EXPECT_FALSE(mobiles::weapon(7, 0).mine_damage.has_value());
  const WeaponRules rays = mobiles::weapon(8, 1);
  EXPECT_EQ(rays.bolt_count, 4);
  // The size is asserted before the last angle is read, since indexing a shorter vector would be
  // undefined. Index 3 holds 7π/4, that is 315 degrees.
  ASSERT_TRUE(rays.bolt_angles.has_value());
  ASSERT_EQ(rays.bolt_angles->size(), 4u);
  EXPECT_DOUBLE_EQ((*rays.bolt_angles)[3], 7 * std::numbers::pi / 4);
  EXPECT_EQ(mobiles::weapon(8, 2).bolt_count, -1);
  EXPECT_FALSE(mobiles::weapon(8, 2).bolt_angles.has_value());
  EXPECT_EQ(mobiles::weapon(10, 1).child_damage, 160);
  EXPECT_EQ(mobiles::weapon(14, 2).serpo_step, 30);
  EXPECT_TRUE(mobiles::weapon(6, 2).rurada_ss);
  EXPECT_TRUE(mobiles::weapon(3, 1).burrow);
  EXPECT_TRUE(mobiles::weapon(3, 2).ghost);
  EXPECT_TRUE(mobiles::weapon(13, 2).skip_actors);
  EXPECT_EQ(mobiles::weapon(1, 2).emp, 150.0);
  EXPECT_EQ(mobiles::weapon(1, 1).count, 2);
}

// What each shot launches on the packaged timing table: the shells of its weapon row (its
// shells list, its count or the salvo) at the listed times.
struct EmissionCase {
  // Launch times in seconds, one per shell in launch order, so the length of the list is also the
  // expected shell count.
  int64_t id, weapon;
  std::vector<double> spawns;
};

// Must stay above kEmission: objects in one source file are initialised from top to bottom, and
// that table copies this vector.
const std::vector<double> ONE{0.0};
// The times are compared exactly, so the literals keep their floating-point rounding:
// 0.15000000000000002 is a different double from 0.15. Writing the tidy value would make the row
// fail.
const EmissionCase kEmission[] = {
    {1, 0, ONE}, {1, 1, {0.0, 0.0}}, {1, 2, ONE},
    {2, 0, {0.0, 0.0, 0.15000000000000002, 0.15000000000000002}},
    {2, 1, {0.0, 0.0, 0.15000000000000002, 0.15000000000000002, 0.30000000000000004, 0.30000000000000004}},
    {2, 2, {0.0, 0.0, 0.15000000000000002, 0.15000000000000002, 0.30000000000000004, 0.30000000000000004,
            0.45, 0.45}},
    {3, 0, ONE}, {3, 1, ONE}, {3, 2, ONE},
    {4, 0, ONE}, {4, 1, ONE}, {4, 2, ONE},
    {5, 0, ONE}, {5, 1, {0.0, 0.0, 0.0}}, {5, 2, ONE},
    {6, 0, {0.4}}, {6, 1, {0.4, 0.5, 0.6000000000000001, 0.7000000000000001}}, {6, 2, {0.4}},
    {7, 0, {0.0, 0.0, 0.0}}, {7, 1, {0.0, 0.0}}, {7, 2, ONE},
    {8, 0, ONE}, {8, 1, ONE}, {8, 2, ONE},
    {9, 0, ONE}, {9, 1, ONE}, {9, 2, ONE},
    {10, 0, ONE}, {10, 1, ONE}, {10, 2, ONE},
    {11, 0, ONE}, {11, 1, ONE}, {11, 2, ONE},
    {12, 0, ONE}, {12, 1, {0.0, 0.0}}, {12, 2, ONE},
    {13, 0, ONE}, {13, 1, {0.0, 0.0, 0.0, 0.0}}, {13, 2, ONE},
    {14, 0, ONE}, {14, 1, {0.0, 0.0, 0.0, 0.0}}, {14, 2, ONE},
    {15, 0, ONE}, {15, 1, ONE}, {15, 2, ONE},
    {16, 0, ONE}, {16, 1, {0.1, 0.30000000000000004, 0.5}}, {16, 2, ONE},
};

// The shells a weapon row describes before timing: its salvo, shells list or count.
size_t described_shells(int64_t id, int64_t weapon) {
  const MobileDefinition& d = mobiles::definition(id);
  // The salvo flag is tested first because for such a mobile the count alone decides, whatever the
  // shells list holds. Mobile 2's weapon 0 must have a count of 4 to match its four launch times.
  if (d.salvo) return static_cast<size_t>(d.weapons[weapon].count);
  // Stated as a fixed number rather than read from the row; it has to agree with the three times
  // listed for this weapon in kEmission.
  if (id == 16 && weapon == 1) return 3;
  const WeaponRules& rules = d.weapons[weapon];
  return rules.shells.empty() ? static_cast<size_t>(rules.count) : rules.shells.size();
}

TEST(MobilesEmission, EveryShotLaunchesItsShellsOnThePackagedTable) {
  // Sixteen mobiles with three weapons each make 48, so a row dropped from the table cannot go
  // unnoticed.
  ASSERT_EQ(std::size(kEmission), 48u);
  for (const auto& c : kEmission) {
    SCOPED_TRACE(testing::Message() << "mobile " << c.id << " weapon " << c.weapon);
    const ShotTimingRow* row = mobiles::ShotTiming::shot(c.id, c.weapon);
    // Fatal, because the next lines dereference the row.
    ASSERT_NE(row, nullptr) << "every pair has a timing row";
    EXPECT_EQ(row->components_per_spawn.size(), row->spawn_ticks.size());
    EXPECT_EQ(row->spawn_seconds.size(), row->spawn_ticks.size());
    const auto entries = mobiles::emission(c.id, c.weapon);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.size(), described_shells(c.id, c.weapon));
    std::vector<double> spawns;
    for (const auto& e : entries) spawns.push_back(e.spawn);
    EXPECT_EQ(spawns, c.spawns);
    // Each launch group sounds once, on its first shell; groups run in order.
    for (size_t i = 0; i < entries.size(); ++i) {
      // group() is given the shell's own index, so the neighbour has to be asked with i - 1, not
      // i. For mobile 16's weapon 1 the groups are 0, 1 and 2, so all three shells sound.
      const int64_t group = entries[i].group(i);
      const bool first_of_group = i == 0 || entries[i - 1].group(i - 1) != group;
      EXPECT_EQ(entries[i].sound, first_of_group) << "shell " << i;
      if (i > 0) {
        EXPECT_GE(group, entries[i - 1].group(i - 1));
      }
      EXPECT_EQ(entries[i].pose_start_at, 0.0);
    }
    // The pose has to last at least until the final launch. The last entry is the latest because
    // the listed times never fall, and back() is valid because an empty emission has already ended
    // the test.
    EXPECT_GE(mobiles::ShotTiming::pose_duration(c.id, c.weapon), spawns.back());
  }
}

TEST(MobilesEmission, TimedShellsKeepTheirOwnLaunchTimes) {
  // The boomerang shells list their own launch times; the table launches them then.
  for (int64_t w = 0; w < 3; ++w) {
    const auto& shells = mobiles::definition(6).weapons[w].shells;
    const auto entries = mobiles::emission(6, w);
    ASSERT_EQ(entries.size(), shells.size());
    // A tolerance is used here because a time read from the timing table and one written in the
    // shells list may round differently.
    for (size_t i = 0; i < shells.size(); ++i) EXPECT_NEAR(entries[i].spawn, shells[i].spawn, 1e-9);
  }
}

TEST(MobilesEmission, EntriesCarryTheirWeaponsGeometry) {
  const auto salvo = mobiles::emission(2, 1);
  // Six angles and six powers, matching the six shells of this salvo in launch order. The pair
  // launched at 0.0 is therefore angle 0 with power 15 and angle 4 with power 10.
  const int64_t t2_angles[] = {0, 4, -4, 0, 2, -2};
  const int64_t t2_powers[] = {15, 10, 10, 0, 5, 5};
  for (size_t i = 0; i < salvo.size(); ++i) {
    EXPECT_EQ(salvo[i].native_angle, t2_angles[i]);
    EXPECT_EQ(salvo[i].native_power, t2_powers[i]);
  }
  const auto dodav = mobiles::emission(5, 1);
  for (size_t i = 0; i < dodav.size(); ++i) {
    EXPECT_EQ(dodav[i].dodav_component, static_cast<int64_t>(i));
    EXPECT_EQ(dodav[i].flight, "dodav_t2");
  }
  const auto zuva = mobiles::emission(13, 1);
  // Across the four shells the angle falls by 1 and the power by 5 at each step, so the order of
  // the entries matters.
  const double zuva_angles[] = {1.0, 0.0, -1.0, -2.0};
  const int64_t zuva_powers[] = {5, 0, -5, -10};
  for (size_t i = 0; i < zuva.size(); ++i) {
    EXPECT_EQ(zuva[i].angle, zuva_angles[i]);
    EXPECT_EQ(zuva[i].native_power, zuva_powers[i]);
  }
  const auto waves = mobiles::emission(12, 1);
  // The two waves start half a turn apart, at 0 and 180.
  EXPECT_EQ(waves[0].wave_phase, 0);
  EXPECT_EQ(waves[1].wave_phase, 180);
  const auto razaz = mobiles::emission(16, 1);
  for (size_t i = 0; i < razaz.size(); ++i) {
    // A separate group for each shell is what makes every one of the three launches sound.
    EXPECT_EQ(razaz[i].sound_group, static_cast<int64_t>(i));
    EXPECT_TRUE(razaz[i].sound);
  }
  EXPECT_EQ(mobiles::emission(13, 0)[0].native_angle, 2);
  EXPECT_EQ(mobiles::emission(7, 1)[1].native_power, -15);
}

// Builds an actor through the normal factory, then lowers its health. hp is written afterwards
// because create is given only the maximum, and the tests need hurt actors.
ActorState actor_of(int64_t vehicle, int64_t max_hp, int64_t hp, int64_t shield, int64_t regen_points = 0) {
  AttributePoints points{};
  points[player_attributes::REGEN] = regen_points;
  ActorState actor = actor_state::create(vehicle, {}, 1, max_hp, shield, {}, points);
  actor.hp = hp;
  return actor;
}

// points are the player's regeneration points. They scale the mobile's own rate by percent and may
// be negative.
struct RegenCase {
  const char* name;
  int64_t vehicle, max_hp, hp, shield, points;
  int64_t want_hp, want_shield;
};

// Mobile 8 regains 20 shield a turn up to 300 plus its missing health. With 50 missing, 300
// becomes 320; with 10 missing, it stops at 310; at full health, 320 drops back to 300. Points
// scale the rate: 10 health with 10 points heals 11, and 30 shield with -50 points restores 15. A
// rate of 0 stays 0 even with 50 points.
const RegenCase kRegen[] = {
    {"shield_full_health_stays", 8, 750, 750, 300, 0, 750, 300},
    {"shield_grows_by_missing_health", 8, 750, 700, 300, 0, 700, 320},
    {"shield_above_cap_lowered", 8, 750, 750, 320, 0, 750, 300},
    {"shield_cap_is_missing_health", 8, 750, 740, 300, 0, 740, 310},
    {"no_shield_mobile_keeps_zero", 4, 1000, 500, 0, 0, 500, 0},
    {"bionic_heals_ten", 5, 1050, 900, 0, 0, 910, 0},
    {"bionic_points_boost", 5, 1050, 900, 0, 10, 911, 0},
    {"bionic_never_above_max", 11, 1200, 1195, 0, 10, 1200, 0},
    {"negative_points_lower", 9, 700, 700, 100, -50, 700, 115},
    {"zuva_heals_nothing", 13, 1000, 400, 0, 50, 400, 0},
};

TEST(MobilesRegenerate, HealsHealthAndShieldAtTurnStart) {
  for (const auto& c : kRegen) {
    SCOPED_TRACE(c.name);
    ActorState actor = actor_of(c.vehicle, c.max_hp, c.hp, c.shield, c.points);
    // Cleared so that the last check proves regenerate writes max_shield itself. It must hold the
    // mobile's base shield, not the raised cap that missing health allows.
    actor.max_shield = 0;
    mobiles::regenerate(actor);
    EXPECT_EQ(actor.hp, c.want_hp);
    EXPECT_EQ(actor.shield, c.want_shield);
    EXPECT_EQ(actor.max_shield, mobiles::definition(c.vehicle).shield);
  }
}

// Two turns on one actor: the gain above the base shield is lost again once the health that
// allowed it is restored.
TEST(MobilesRegenerate, RorurizuzShieldRisesWhileHurtAndFallsBackAtFullHealth) {
  ActorState actor = actor_of(8, 750, 700, 300);
  mobiles::regenerate(actor);
  EXPECT_EQ(actor.shield, 320);
  actor.hp = 750;
  mobiles::regenerate(actor);
  EXPECT_EQ(actor.shield, 300);
}

struct LowHealthCase {
  const char* name;
  int64_t vehicle, max_hp, hp;
  bool low;
};

// Mobile 6 is low strictly below a third, and the third is truncated: 1001 / 3 counts as 333, so
// 333 is not low although the real third is 333.67. The other mobiles here are low at or below 30
// percent, so 300 of 1000 and 219 of 730 both count.
const LowHealthCase kLowHealth[] = {
    {"rurada_at_a_third_is_not_low", 6, 1000, 333, false},
    {"rurada_below_a_third", 6, 1000, 332, true},
    {"rurada_third_truncates", 6, 1001, 333, false},
    {"vadir_at_thirty_percent", 4, 1000, 300, true},
    {"vadir_above_thirty_percent", 4, 1000, 301, false},
    {"roza_exact_fraction", 1, 730, 219, true},
    {"zero_health", 2, 1100, 0, true},
};

TEST(Mobiles, LowHealth) {
  for (const auto& c : kLowHealth) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mobiles::low_health(actor_of(c.vehicle, c.max_hp, c.hp, 0)), c.low);
  }
}

TEST(Mobiles, Body) {
  // The extra parentheses keep the macro from splitting the braced value at its commas. The value
  // lists box, box offset and stance.
  EXPECT_EQ(mobiles::body(actor_of(7, 1050, 1050, 0)), (MobileBody{{30, 38}, {0, 0}, 20.0}));
  EXPECT_EQ(mobiles::body(actor_of(8, 750, 750, 0)), (MobileBody{{41, 30}, {0, 10}, 23.0}));
  EXPECT_EQ(mobiles::body(actor_of(1, 730, 730, 0)), (MobileBody{{38, 33}, {0, 10}, 30.0}));
  // Unlike definition(), body() does not fall back to mobile 2 for an unknown vehicle: ids 0 and
  // 17 get an empty box and a stance of 24.
  EXPECT_EQ(mobiles::body(actor_of(0, 100, 100, 0)), (MobileBody{{0, 0}, {0, 0}, 24.0}));
  EXPECT_EQ(mobiles::body(actor_of(17, 100, 100, 0)), (MobileBody{{0, 0}, {0, 0}, 24.0}));
}

}  // namespace
