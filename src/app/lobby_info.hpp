#pragma once

#include <cstdint>
#include <string>

#include "screens/classic_ranks.hpp"

// What the main node hands to the lobby when it is built.
struct LobbyInfo {
  std::string version;
  std::string nickname;
  int64_t level = 1;
  int64_t rank = classic_ranks::GM;  // rank code; a record made without one means GM
  int64_t xp = 0;
  int64_t gold = 0;
  int64_t cash = 0;
};
