// The match's part of the weather: its set-up at match start, the turn step, and the strikes
// that the weather brings down at the impacts of ordinary shells.
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "mobiles/razaz_effect.hpp"
#include "mobiles/roza_weather_effects.hpp"
#include "rules/actor_state.hpp"
#include "rules/combat.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/weather_contact.hpp"

namespace {

constexpr double BOLT_TOP_LIFT = 2.0;  // px above the highest solid row where the bolt starts

// The point of the segment a-b nearest to p.
engine::Vec2 nearest_on_segment(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
  const engine::Vec2 ab = b - a;
  const double length2 = static_cast<double>(ab.x) * ab.x + static_cast<double>(ab.y) * ab.y;
  if (length2 <= 0.0) return a;
  const double t = ((static_cast<double>(p.x) - a.x) * ab.x + (static_cast<double>(p.y) - a.y) * ab.y) / length2;
  const double clamped = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return {static_cast<float>(a.x + ab.x * clamped), static_cast<float>(a.y + ab.y * clamped)};
}

}  // namespace

void Match::setup_weather(std::string_view weather_mode) {
  weather = RozaWeather{};
  std::vector<int64_t> weights;
  if (weather_mode == "all") {
    weights.assign(ALL_WEATHER.begin(), ALL_WEATHER.end());
  } else if (map_id.empty()) {
    weights.assign(PROCEDURAL_WEATHER.begin(), PROCEDURAL_WEATHER.end());
  } else {
    weights = maps::native_weather(maps::get_map(map_id));
  }
  if (!map_id.empty()) {
    for (const auto& [kind, pairs] : maps::get_map(map_id).column_ranges) {
      std::vector<engine::Vec2i>& ranges = weather.spawn_ranges[kind];
      for (const auto& [lo, hi] : pairs) ranges.emplace_back(static_cast<int32_t>(lo), static_cast<int32_t>(hi));
    }
  }
  weather.setup(weights, terrain->world_size(), match_seed());
}

void Match::weather_turn_step() {
  const int64_t turn_index = total_turns - 1;
  const ForecastEntry entry = weather.advance_turn(turn_index);
  roza_weather_effects::transition(*this, total_turns);
  weather.eclipse_reset(actors);
  if (turn_index % weather.period == 0) apply_weather(entry);
}

void Match::apply_weather(const ForecastEntry& entry) {
  wind = weather.wind_vector();
  events.push_back(match_event::weather(entry.type, entry.extra, weather.queue_copy(),
                                        weather.wind_force, weather.wind_angle));
}

void Match::apply_weather_contact(ShellState& projectile) { weather_contact::apply(*this, projectile); }

void Match::orvath_strike(engine::Vec2 impact) {
  if (!weather.orvath.native) return;
  ShellState shot;
  shot.owner = shot_actor;
  shot.weapon = shot_weapon;
  razaz_effect::strike(*this, shot, impact, "weather", 1);
}

// The bolt comes down the impact's column from just above the highest ground; mobiles it
// passes within the shock radius take the shock. It touches no jewel and gives Orvath nothing.
void Match::rorurizuz_strike(engine::Vec2 impact) {
  const engine::Vec2 top(impact.x, static_cast<float>(terrain->first_solid_y - BOLT_TOP_LIFT));
  engine::Vec2 strike = impact;
  if (top.y < impact.y) {
    const auto contact = combat::trace_segment(top, impact, *terrain, actors, -1);
    if (contact) strike = contact->position;
  }
  const int64_t removed = terrain->carve(strike, RozaWeather::RORURIZUZ_RADIUS);
  events.push_back(match_event::make("rorurizuz", {{"position", strike}, {"top", top}, {"removed", removed}}));
  for (size_t index = 0; index < actors.size(); ++index) {
    if (actors[index].hp <= 0) continue;
    const engine::Vec2 nearest = nearest_on_segment(top, strike, actors[index].pos);
    if (combat::box_gap(nearest, actors[index]) < RozaWeather::RORURIZUZ_SHOCK_RADIUS) {
      deal_damage(static_cast<int64_t>(index), RozaWeather::RORURIZUZ_SHOCK_DAMAGE, "shock");
    }
  }
}
