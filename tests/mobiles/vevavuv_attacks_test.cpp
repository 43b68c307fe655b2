/*
 * Pins the bomb offsets that each weapon's salvo emits, their order, and their agreement with the
 * counts in the weapon table.
 */
#include "mobiles/vevavuv_attacks.hpp"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Offsets = std::vector<std::pair<int64_t, int64_t>>;

Offsets offsets_of(const std::vector<EmissionEntry>& entries) {
  Offsets out;
  for (const auto& e : entries) out.emplace_back(e.native_angle, e.native_power);
  return out;
}

TEST(VevavuvAttacks, SalvoCyclesTheWeaponsOffsets) {
  const Offsets t1{{0, 10}, {0, -10}, {1, 0}, {-1, 0}};
  const Offsets t2{{0, 15}, {4, 10}, {-4, 10}, {0, 0}, {2, 5}, {-2, 5}};
  // The third weapon fires the first weapon's four offsets twice over, eight bombs in all.
  Offsets ss = t1;
  ss.insert(ss.end(), t1.begin(), t1.end());
  EXPECT_EQ(offsets_of(vevavuv_attacks::salvo(0)), t1);
  EXPECT_EQ(offsets_of(vevavuv_attacks::salvo(1)), t2);
  EXPECT_EQ(offsets_of(vevavuv_attacks::salvo(2)), ss);
  for (int64_t w = 0; w < 3; ++w) {
    for (const auto& e : vevavuv_attacks::salvo(w)) {
      // The offsets travel only in the native integer fields; the floating-point ones must stay
      // zero.
      EXPECT_EQ(e.spawn, 0.0);
      EXPECT_EQ(e.angle, 0.0);
      EXPECT_EQ(e.power, 0.0);
    }
  }
}

TEST(VevavuvAttacks, SalvoOfAnUnknownWeaponIsEmpty) {
  EXPECT_TRUE(vevavuv_attacks::salvo(3).empty());
  EXPECT_TRUE(vevavuv_attacks::salvo(-1).empty());
}

TEST(VevavuvAttacks, WeaponsCountTheSalvoBombs) {
  const auto weapons = vevavuv_attacks::WEAPONS();
  ASSERT_EQ(weapons.size(), 3u);
  // The declared count and the salvo list are separate data, so changing the length of one means
  // changing the other: 4, 6 and 8.
  for (size_t w = 0; w < weapons.size(); ++w) {
    EXPECT_EQ(static_cast<size_t>(weapons[w].count), vevavuv_attacks::salvo(static_cast<int64_t>(w)).size());
  }
}

}  // namespace
