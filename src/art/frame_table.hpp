#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

// Frame lists by name: pose key or sheet state to frame numbers or tick counts.
using FrameLists = std::map<std::string, std::vector<int64_t>, std::less<>>;

// The light sheet of a sheet: "Bullet1.png" -> "Bullet1Light.png".
std::string light_sheet_name(std::string_view sheet);

// One sheet of a mobile folder besides its body sheet: a grid of frames of one cell and the
// animations played on it.
struct SheetEntry {
  engine::Vec2 cell;
  engine::Vec2 origin;  // the frame is drawn at (-origin, cell) about its placement point
  int64_t columns = 0;
  int64_t frames = 0;
  FrameLists states;
  FrameLists durations;  // ticks of 0.05 s per frame of a state
  // The entry exactly as the file holds it, for the 4x catalog's whole-record comparison.
  engine::Value record;
};

// A mobile folder's `frames.json`: the body cell and anchor, the frames and tick lengths of
// every pose, and its other sheets. The default table is the empty one: frame 0, no sheets.
struct FrameTable {
  static constexpr std::string_view FILE = "frames.json";

  engine::Vec2 cell;
  engine::Vec2 origin;
  double contact_feet = 0.0;  // the ground contact line lies this far below the origin
  FrameLists poses;
  FrameLists pose_durations;
  std::map<std::string, SheetEntry, std::less<>> sheets;
  std::optional<SheetEntry> hull_light;

  // The table of a file's text: `cell`, `origin`, `poses` and `sheets` are required; any key
  // read that has the wrong form refuses the whole file, with `problem` naming the key.
  static std::optional<FrameTable> parse(std::string_view text, std::string& problem);
  // One sheet entry on its own (a catalog of the same form); nothing, with `problem` naming the
  // key, when it is not a record or a key has the wrong form.
  static std::optional<SheetEntry> parse_sheet(const engine::Value& record, std::string& problem);
};
