#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"

// What the jewel art reads of the jewel catalog: the frame grid and, per sheet, its cells and
// its pose sequences. Any text gives a record; a malformed catalog gives an empty one, and a
// sheet whose record is malformed is left out.
struct JewelSequence {
  std::vector<int64_t> frames;
  std::vector<int64_t> durations;  // 0.05 s ticks
  bool looping = false;
  bool operator==(const JewelSequence&) const = default;
};

struct JewelSheet {
  int64_t frames = 0;
  engine::Vec2 cell;
  engine::Vec2 origin;
  std::map<std::string, JewelSequence, std::less<>> sequences;
  bool operator==(const JewelSheet&) const = default;
};

struct JewelArtCatalog {
  // Frames per row; 0 when missing or not positive, and then no frame lies anywhere.
  int64_t columns = 0;
  std::map<std::string, JewelSheet, std::less<>> sheets;
  bool empty() const { return sheets.empty(); }
  bool operator==(const JewelArtCatalog&) const = default;

  static JewelArtCatalog parse(std::string_view text);
};
