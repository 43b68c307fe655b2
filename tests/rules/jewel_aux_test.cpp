/*
 * Checks how Kuzo crystals, Rorurizuz targeting and mines deal with jewels. The tests place jewels
 * by hand around x 500 at height 600, run one function of jewel_aux and read back positions,
 * damage or the chosen targets. kuzo_step changes the jewels it is given, so repeated calls on one
 * vector build on each other, while the other two functions only answer a question.
 */
#include "rules/jewel_aux.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "jewel_fixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec2i;

// The weapon number picks the behaviour: 2 damages and pushes away, while 0 and 1 only pull.
engine::Dict crystal(int64_t weapon, Vec2 pos, int64_t owner = 1) {
  return {{"kind", "kuzo_crystal"}, {"weapon", weapon}, {"pos", pos}, {"owner", owner}};
}

JewelEntity sloped(int64_t slot, int32_t x, int64_t angle) {
  JewelEntity jewel = resting(slot, 0, x, 600);
  jewel.angle = angle;
  return jewel;
}

TEST(JewelAux, TheSpecialCrystalDamagesAndPushesEveryJewelInReach) {
  std::vector<JewelEntity> jewels = {sloped(0, 560, 0), sloped(1, 440, 0), sloped(2, 530, 81),
                                     sloped(3, 568, 0), sloped(4, 510, 0)};
  // This jewel stands about 10 px from the crystal, so only the removed flag can keep it
  // undamaged.
  jewels[4].removed = true;
  const engine::Dict effect = crystal(2, {500.7f, 600.2f}, 1);
  EXPECT_TRUE(jewel_aux::kuzo_step(effect, jewels));
  EXPECT_EQ(jewels[0].pos.x, 562);    // pushed away, 2 px on flat ground
  EXPECT_EQ(jewels[1].pos.x, 438);
  EXPECT_EQ(jewels[2].pos.x, 530);    // too steep to move, damaged all the same
  EXPECT_EQ(jewels[3].pos.x, 568);    // 68 px away: out of reach
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(jewels[static_cast<size_t>(i)].damage, 14) << i;
    EXPECT_EQ(jewels[static_cast<size_t>(i)].owner, 1) << i;
  }
  EXPECT_EQ(jewels[3].damage, 0);
  EXPECT_EQ(jewels[4].damage, 0);

  std::vector<JewelEntity> steep_only = {sloped(0, 530, 81)};
  // The return value tells whether a jewel moved, not whether one was hurt: the steep jewel takes
  // its 14 damage and the step still answers false.
  EXPECT_FALSE(jewel_aux::kuzo_step(effect, steep_only));
  EXPECT_EQ(steep_only[0].damage, 14);

  std::vector<JewelEntity> ownerless = {sloped(0, 530, 0)};
  // Without an "owner" key the damage is booked to 255, the mark for nobody. The "kind" key is
  // missing too and is not needed.
  EXPECT_TRUE(jewel_aux::kuzo_step({{"weapon", 2}, {"pos", Vec2(500.0f, 600.0f)}}, ownerless));
  EXPECT_EQ(ownerless[0].owner, 255);
}

TEST(JewelAux, AnOrdinaryCrystalPullsWithoutDamage) {
  // Jewels on both sides move 2 px towards 500. The one at 560 stays put, though the special
  // crystal above moved a jewel from the same spot: the ordinary reach is shorter.
  std::vector<JewelEntity> jewels = {sloped(0, 540, 0), sloped(1, 458, 0), sloped(2, 502, 0), sloped(3, 560, 0)};
  EXPECT_TRUE(jewel_aux::kuzo_step(crystal(1, {500.0f, 600.0f}), jewels));
  EXPECT_EQ(jewels[0].pos.x, 538);
  EXPECT_EQ(jewels[1].pos.x, 460);
  EXPECT_EQ(jewels[2].pos.x, 502);  // within 2 px of the centre: left alone
  EXPECT_EQ(jewels[3].pos.x, 560);  // 60 px away: out of reach
  for (const auto& jewel : jewels) EXPECT_EQ(jewel.damage, 0);

  std::vector<JewelEntity> centred = {sloped(0, 498, 0)};
  EXPECT_FALSE(jewel_aux::kuzo_step(crystal(0, {500.0f, 600.0f}), centred));
}

TEST(JewelAux, ASlopeSlowsTheCrystalsMotionThroughItsDebt) {
  std::vector<JewelEntity> jewels = {sloped(0, 540, 50)};
  std::vector<int32_t> xs;
  for (int tick = 0; tick < 4; ++tick) {
    jewel_aux::kuzo_step(crystal(0, {500.0f, 600.0f}), jewels);
    xs.push_back(jewels[0].pos.x);
  }
  // On flat ground four ticks would move the jewel 8 px, to 532. At angle 50 it moves 2 px only on
  // every second tick; the part in between is held in kuzo_motion_debt, which is used up again
  // after the fourth.
  EXPECT_EQ(xs, (std::vector<int32_t>{540, 538, 538, 536}));
  EXPECT_EQ(jewels[0].kuzo_motion_debt, 0);
}

TEST(JewelAux, RorurizuzTargetsTheFirstLiveJewelOfEachSlotInSlotOrder) {
  std::vector<JewelEntity> jewels = {resting(3, 0, 520, 600), resting(1, 0, 480, 600), resting(1, 0, 490, 600),
                                     resting(5, 0, 620, 600), resting(0, 0, 500, 600), resting(9, 0, 500, 600)};
  jewels[4].removed = true;
  const auto targets = jewel_aux::rorurizuz_targets(jewels, {500, 600});
  // Slot 1 has two live jewels and the first in the vector, at 480, counts. Slot 0 is removed, and
  // slot 9 gives no target although it stands right at the centre.
  EXPECT_EQ(targets, (std::vector<Vec2i>{{480, 600}, {520, 600}}));  // 120 px away is out of reach
  // A reach of 121 adds the jewel 120 px away in slot 5; slot 9 still stays out.
  EXPECT_EQ(jewel_aux::rorurizuz_targets(jewels, {500, 600}, 121).size(), 3u);
}

TEST(JewelAux, AMineGoesOffOnALiveJewelStrictlyWithinItsRadius) {
  // The distances are 8 px and, on the diagonal, the root of 50, about 7.07 px. The default radius
  // catches only the second, and a radius of 9 also takes the first.
  std::vector<JewelEntity> jewels = {resting(0, 0, 508, 600), resting(1, 0, 505, 605)};
  EXPECT_FALSE(jewel_aux::mine_touching({jewels[0]}, {500, 600}));
  EXPECT_TRUE(jewel_aux::mine_touching({jewels[0]}, {500, 600}, 9));
  EXPECT_TRUE(jewel_aux::mine_touching(jewels, {500, 600}));
  jewels[1].removed = true;
  EXPECT_FALSE(jewel_aux::mine_touching(jewels, {500, 600}));
  EXPECT_FALSE(jewel_aux::mine_touching({}, {500, 600}));
}

}  // namespace
