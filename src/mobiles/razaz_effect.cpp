#include "mobiles/razaz_effect.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "mobiles/vehicle_ids.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace razaz_effect {

int64_t level_for_xp(int64_t xp) {
  int64_t level = 1;
  for (size_t i = 0; i < XP.size(); ++i) {
    if (xp > XP[i]) level = static_cast<int64_t>(i) + 1;
  }
  return level;
}

void ensure_orvath(Match& model) {
  Orvath& orvath = model.weather.orvath;
  if (!orvath.present && !orvath.active && orvath.pos == engine::Vec2{}) {
    const engine::Vec2 world = model.terrain->world_size();
    orvath.pos = {std::floor(world.x * static_cast<float>(HOME_X)), std::floor(world.y * static_cast<float>(HOME_Y))};
  }
  orvath.present = true;
  orvath.level = std::clamp<int64_t>(orvath.level, 1, MAX_LEVEL);
  orvath.xp = std::max<int64_t>(0, orvath.xp);
  if (orvath.native) return;
  orvath.native = true;
  orvath.state = orvath.active ? "active" : "normal";
  orvath.state_tick = 0;
  orvath.idle_tick = 0;
  orvath.native_angle = START_ANGLE;
  orvath.display_pos = orvath.pos;
  orvath.previous_display_pos = orvath.pos;
  orvath.display_xp = orvath.xp;
}

bool strike(Match& model, const ShellState& shell, engine::Vec2 position, std::string_view source, int64_t) {
  ensure_orvath(model);
  Orvath& orvath = model.weather.orvath;
  const int64_t owner = shell.owner.value_or(model.shot_actor);
  orvath.state = "fire";
  orvath.state_tick = 0;
  model.events.push_back(match_event::make("orvath", {{"native", true},
                                                     {"source", source},
                                                     {"actor", owner},
                                                     {"contact", false},
                                                     {"owner", owner},
                                                     {"weapon", shell.weapon},
                                                     {"vehicle", vehicle_ids::RAZAZ},
                                                     {"position", position},
                                                     {"target", position},
                                                     {"removed", int64_t{0}},
                                                     {"level", orvath.level},
                                                     {"new_level", orvath.level},
                                                     {"xp", orvath.xp}}));
  return true;
}

}  // namespace razaz_effect
