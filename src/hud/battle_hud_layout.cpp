#include "hud/battle_hud_layout.hpp"

namespace battle_hud_layout {

bool in_world(engine::Vec2 point, std::string_view mode) {
  if (!WORLD.has_point(point)) return false;
  return mode != "jewel" || !JEWEL_PANEL.has_point(point);
}

}  // namespace battle_hud_layout
