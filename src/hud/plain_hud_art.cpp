#include "hud/plain_hud_art.hpp"

#include <cmath>
#include <string>

#include "engine/gui/button.hpp"

engine::BaseButton& PlainHudArt::make_button(engine::Node& parent, std::string_view kind, int64_t index) {
  auto& button = parent.add_child<engine::Button>(std::string(kind));
  button.set_meta("index", engine::Value(index));
  return button;
}

int64_t PlainHudArt::hud_angle(const Match&, double angle, int64_t) const {
  return static_cast<int64_t>(std::lround(angle));
}
