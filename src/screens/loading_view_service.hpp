#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/gui/control.hpp"

struct MapDefinition;

// The loading view over the room's stage during the hold: the map's preview, the spawn marks and
// a progress bar.
class LoadingViewService : public engine::Control {
 public:
  // False for an empty or unavailable map; else true when the preview loaded.
  virtual bool configure(const MapDefinition& map) = 0;
  // Marks each spawn with its name, the first white and the second red.
  virtual void show_marks(double world_width, const std::vector<engine::Vec2>& spawns,
                          const std::vector<std::string>& names) = 0;

  double progress = 0.0;  // 0..1
};
