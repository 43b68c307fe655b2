#pragma once

#include "engine/core/log.hpp"

// Refused rows are logged on every run; the lines would only slow the fuzzer down.
inline void silence_log() {
  // One past the highest level: every line falls below it.
  engine::log::set_min_level(static_cast<engine::log::Level>(static_cast<int>(engine::log::Level::error) + 1));
}
