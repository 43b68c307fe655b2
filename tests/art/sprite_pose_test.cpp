/*
 * A pose with its fields moved off their defaults is mirrored and then compared field by field, so
 * that a value lost in the copy would show.
 */
#include "art/sprite_pose.hpp"

#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(SpritePose, MirroredTurnsOnlyTheFacingAndSharesTheAvatar) {
  SpritePose pose;
  EXPECT_DOUBLE_EQ(pose.width, 60.0);
  EXPECT_EQ(pose.pose, "idle");
  pose.position = {12, 34};
  pose.width = 180.0;
  pose.rotation = 0.3;
  pose.frame = 7;
  pose.color = engine::Color{1.0f, 0.5f, 0.25f, 0.75f};
  pose.pose = "recoil";
  pose.age = 0.4;
  pose.weapon = 2;
  pose.low_health = true;
  pose.wheel_phase = 3.5;
  pose.avatar_context = std::make_shared<const AvatarContext>();

  const SpritePose other = pose.mirrored();
  EXPECT_DOUBLE_EQ(other.facing, -1.0);
  EXPECT_DOUBLE_EQ(other.mirrored().facing, 1.0);
  // Putting the original facing back leaves a copy that must equal the pose in each compared
  // field, which proves that mirroring touched nothing else among them.
  SpritePose back = other;
  back.facing = pose.facing;
  EXPECT_EQ(back.position, pose.position);
  EXPECT_EQ(back.width, pose.width);
  EXPECT_EQ(back.rotation, pose.rotation);
  EXPECT_EQ(back.frame, pose.frame);
  EXPECT_EQ(back.color, pose.color);
  EXPECT_EQ(back.pose, pose.pose);
  EXPECT_EQ(back.age, pose.age);
  EXPECT_EQ(back.weapon, pose.weapon);
  EXPECT_EQ(back.low_health, pose.low_health);
  EXPECT_EQ(back.wheel_phase, pose.wheel_phase);
  EXPECT_EQ(other.avatar_context.get(), pose.avatar_context.get()) << "shared, not copied";
}

}  // namespace
