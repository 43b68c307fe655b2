#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the item table, keyed by item id. An item either acts at once (`effect`), changes
// the coming shot's shells (`shot`), or only strengthens the coming shot's blast or crater
// (`attack`, `dig`); the amounts of the other kinds are 0.
struct ItemDefinition {
  std::string name;
  // Stem of the icon file: "Item" + stem + ".png".
  std::string file;
  // Loadout slots taken: 1 or 2.
  int64_t slots = 1;
  // Colour group: "red", "green", "blue" or "purple".
  std::string category;
  // Delay in native units (converted by delay_units).
  int64_t cost = 0;
  // Change to the coming shot: "second_volley", "beacon", "electric" or "".
  std::string shot;
  // The second volley takes the other primary weapon.
  bool mixed = false;
  // Instant effect: "heal", "health_cost", "turn_wind" or "".
  std::string effect;
  double heal_percent = 0.0;
  double health_cost = 0.0;
  // Percent added to the coming shot's attack and to its crater.
  double attack = 0.0;
  double dig = 0.0;
  int64_t wind_degrees = 0;
  // English help text, one entry per line.
  std::vector<std::string> description;
};
