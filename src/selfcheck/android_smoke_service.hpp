#pragma once

#include "selfcheck/smoke_service.hpp"

// The self-check of Android builds made for it (with a performance pass).
class AndroidSmokeService : public SmokeService {};
