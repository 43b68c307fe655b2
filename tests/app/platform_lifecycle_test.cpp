#include "app/platform_lifecycle.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PlatformLifecycle, SuspendResumeAndConfirm) {
  PlatformLifecycle life;
  EXPECT_FALSE(life.is_blocked());
  life.suspend("background");
  EXPECT_TRUE(life.suspended);
  EXPECT_TRUE(life.awaiting_resume);
  // Confirming while still away changes nothing.
  life.confirm_resume();
  EXPECT_TRUE(life.suspended);
  EXPECT_TRUE(life.awaiting_resume);
  life.resume();
  EXPECT_FALSE(life.suspended);
  EXPECT_TRUE(life.is_blocked());
  // Away again before the player confirmed.
  life.suspend("background");
  life.resume();
  life.resume();
  EXPECT_TRUE(life.awaiting_resume);
  life.confirm_resume();
  EXPECT_FALSE(life.is_blocked());
  life.confirm_resume();
  EXPECT_FALSE(life.is_blocked());
}

TEST(PlatformLifecycle, BackGate) {
  PlatformLifecycle life;
  EXPECT_TRUE(life.accept_back(0));  // the first request at start counts
  life.finish_back(20);
  EXPECT_FALSE(life.accept_back(200));  // 200 ms after the first: once
  EXPECT_FALSE(life.accept_back(319));
  EXPECT_TRUE(life.accept_back(320));  // 300 ms after the end of the previous handling
  // A refused request does not move the gate.
  life.finish_back(400);
  EXPECT_FALSE(life.accept_back(650));
  EXPECT_TRUE(life.accept_back(700));
  EXPECT_EQ(life.last_back_msec, 700);
}

}  // namespace
