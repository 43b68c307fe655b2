// The match's part of the jewel rules: each step runs under the match's wind, and the jewels'
// events join the match's in order.
#include <cmath>
#include <iterator>
#include <numbers>

#include "rules/jewel_rules.hpp"
#include "rules/match.hpp"
#include "rules/match_mode.hpp"

namespace {

constexpr double CALM = 0.00001;

int64_t rounded(double value) { return static_cast<int64_t>(std::round(value)); }

}  // namespace

void Match::step_jewels(double delta) {
  if (mode != match_mode::JEWEL || !jewel_state) return;
  JewelState& state = *jewel_state;
  state.wind = rounded(static_cast<double>(wind.length()));
  const bool calm = std::abs(wind.x) <= CALM && std::abs(wind.y) <= CALM;
  state.wind_angle = calm ? 0
                          : rounded(-std::atan2(static_cast<double>(wind.y), static_cast<double>(wind.x)) * 180.0 /
                                    std::numbers::pi);
  jewel_rules::tick(state, *terrain, delta);
  events.insert(events.end(), std::make_move_iterator(state.events.begin()),
                std::make_move_iterator(state.events.end()));
  state.events.clear();
}
