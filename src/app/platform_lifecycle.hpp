#pragma once

#include <cstdint>
#include <string_view>

// The application's stay in the background and the gate on the back button. Times are the
// monotonic clock in milliseconds, passed in by the caller.
class PlatformLifecycle final {
 public:
  // The least time between the end of one handled back request and the next accepted one.
  static constexpr int64_t BACK_GATE_MSEC = 300;

  // False while the gate is shut; true takes `now_msec` as the request's time.
  bool accept_back(int64_t now_msec);
  // Called when the handling of an accepted request ends.
  void finish_back(int64_t now_msec);
  // The reason is for the caller's own bookkeeping.
  void suspend(std::string_view reason);
  // Back in the foreground, still waiting for the player.
  void resume();
  // The player confirms; nothing changes while still suspended.
  void confirm_resume();
  bool is_blocked() const { return suspended || awaiting_resume; }

  bool suspended = false;
  bool awaiting_resume = false;
  int64_t last_back_msec = -BACK_GATE_MSEC;
};
