#pragma once

#include <cstdint>
#include <string>

// An accepted self-check request, or {ok: false}. The token is the Android run's only.
struct SmokeRequest {
  bool ok = false;
  std::string version;
  std::string profile;  // the isolated profile file
  std::string token;
  bool operator==(const SmokeRequest&) const = default;
};

// What the stages reported.
struct SmokeCases {
  int64_t shots = 0;  // combat
  int64_t maps = 0;   // map stage
  int64_t jewel = 0;  // jewel stage
  int64_t ui = 0;     // screens
  bool operator==(const SmokeCases&) const = default;
};
