#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/classic_ranks.hpp"

class ItemArtService;

// What the main node hands to the training room when it is built.
struct RoomInfo {
  std::string version;
  std::string nickname;
  int64_t difficulty = 1;  // 0..2
  std::string map_id;      // a map id or "random"
  std::string weather_mode;
  std::string weather_label;
  std::string items_label;
  std::vector<std::string> items;  // a copy of the loadout
  int64_t rank = classic_ranks::GM;  // a record made without a rank means GM
  int64_t level = 1;
  int64_t xp = 0;
  int64_t wins = 0;
  int64_t cpu_vehicle = 1;  // the computer's mobile as it stands (the automatic one resolved)
  ItemArtService* item_art = nullptr;
  std::string mode;  // "solo" or "jewel"
};
