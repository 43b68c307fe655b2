#pragma once

#include "selfcheck/android_smoke_service.hpp"

// Until the Android self-check exists: every request is refused.
class PlainAndroidSmoke final : public AndroidSmokeService {
 public:
  bool prepare(Game&) override { return false; }
};
