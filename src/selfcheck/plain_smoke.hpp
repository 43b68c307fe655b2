#pragma once

#include "selfcheck/smoke_service.hpp"

// Until the self-check exists: no stage can run, so every request is refused.
class PlainSmoke final : public SmokeService {
 public:
  bool prepare(Game&) override { return false; }
};
