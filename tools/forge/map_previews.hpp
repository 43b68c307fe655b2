#pragma once

// The maps' loading previews for the families that show them small (the training room's map
// strip, the loading view's default preview), drawn from the same plans as the maps family.
#include <string>
#include <vector>

#include "engine/core/image.hpp"

namespace forge::maps {

struct SidePreview {
  std::string id;
  int stage_index = 0;
  engine::Image preview;  // 748 x 209
  std::vector<int> ground_rows;  // one per preview column
};

// Every side in stage order, drawn on first use and kept for the rest of the run.
const std::vector<SidePreview>& side_previews();

}  // namespace forge::maps
