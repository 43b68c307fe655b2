#pragma once

#include <cstdint>
#include <vector>

// What the combat stage counts over one shot's flight.
struct ShotTally {
  int64_t contacts = 0;             // "explosion", "mine_plant", "orvath" and "ricochet" events
  int64_t removed = 0;              // cells those contacts cut away
  int64_t bounces = 0;              // ricochets above row 1700
  int64_t first_contact_tick = -1;  // -1 until the first contact
  int64_t dodav_start_tick = -1;    // Dodav's special shot: the "dodav_ss_start" tick
  std::vector<int64_t> dodav_explosions;  // explosion ticks relative to that start
  int64_t last_tick = -1;
  bool operator==(const ShotTally&) const = default;
};
