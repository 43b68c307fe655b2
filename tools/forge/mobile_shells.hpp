#pragma once

// The sheets a data-driven mobile's folder holds besides its body: shells in flight with their
// light sheets, child shells, explosion flames and, in Vovo's folder, the mines and crystals.
// Each sheet is its grid, its animations and a painter of one frame, so the frame table entry
// and the picture come from the same record and cannot drift apart.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "draw.hpp"
#include "engine/core/image.hpp"

namespace forge::mobile_shells {

struct Animation {
  std::vector<int64_t> frames;
  std::vector<int64_t> ticks;  // steps of 0.05 s per frame
};

struct Sheet {
  std::string name;  // file name in the mobile's folder
  int cell_w = 0, cell_h = 0;
  int origin_x = 0, origin_y = 0;
  int columns = 1;
  int frames = 0;
  std::map<std::string, Animation> states;
  // Paints frame `index` about the anchor (0, 0), in sheet pixels.
  std::function<void(cairo_t*, int index)> paint;

  // The sheet's record in frames.json.
  nlohmann::json entry() const;
  int rows() const { return (frames + columns - 1) / columns; }
};

// Every sheet of a vehicle's folder, in the order frames.json lists them; none for a vehicle
// without a figure.
std::vector<Sheet> sheets(int64_t vehicle);
// The sheet's picture, `scale` times its native size.
engine::Image render(const Sheet& sheet, int scale);

}  // namespace forge::mobile_shells
