#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rules/jewel_shot.hpp"

// The readers of the two packaged jewel files: the pose timings of the jewel catalog and the
// blast shapes of the jewel blast table. Both take any text: what is missing or wrong keeps
// its neutral value and is reported, one line per fault, for the caller to log with the file.
namespace jewel_catalog_reader {

inline constexpr std::array<std::string_view, 4> POSES = {"normal", "drop", "damage", "shock"};
inline constexpr int64_t VEHICLES = 16;
inline constexpr int64_t WEAPONS = 3;

// The length in steps of one pose of one kind (at least 1), and whether it loops.
struct PoseTiming {
  int64_t length = 1;
  bool loop = false;
  bool operator==(const PoseTiming&) const = default;
};
// Kind -> pose name -> timing; a pose the catalog leaves out lasts one step and does not loop.
using PoseTable = std::array<std::map<std::string, PoseTiming, std::less<>>, 4>;
struct PoseTableRead {
  PoseTable table;
  std::vector<std::string> problems;
};
// The sheets "jewel1".."jewel4" of a catalog: each pose's summed durations and loop flag.
PoseTableRead parse_poses(std::string_view text);

// Vehicle id -> the blast shape records of its three weapons.
using Table = std::map<int64_t, std::array<JewelShot, 3>>;
struct TableRead {
  Table table;
  std::vector<std::string> problems;
};
// Every vehicle 1..16 with its three records (aspect per material, scale never 0, bonus);
// numbers are clamped to the 32-bit range.
TableRead parse_table(std::string_view text);

}  // namespace jewel_catalog_reader
