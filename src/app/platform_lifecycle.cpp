/*
 * Gates back requests by time and tracks the stay in the background: finishing a request restarts
 * the gate, and after a resume `is_blocked` stays true until the player confirms.
 */
#include "app/platform_lifecycle.hpp"

bool PlatformLifecycle::accept_back(int64_t now_msec) {
  if (now_msec - last_back_msec < BACK_GATE_MSEC) return false;
  last_back_msec = now_msec;
  return true;
}

void PlatformLifecycle::finish_back(int64_t now_msec) { last_back_msec = now_msec; }

void PlatformLifecycle::suspend(std::string_view /*reason*/) {
  suspended = true;
  awaiting_resume = true;
}

void PlatformLifecycle::resume() {
  suspended = false;
  awaiting_resume = true;
}

void PlatformLifecycle::confirm_resume() {
  if (!suspended) awaiting_resume = false;
}
