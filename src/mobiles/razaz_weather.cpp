/*
 * Applies weather columns to a native shell in two stages. Points of a contact walk may collect
 * force, a tornado capture or the electric mark, and the end of a tick without contact then steers
 * a captured shell. The shell itself carries the state between the two, and its list of influenced
 * types keeps a kind of column from being reported twice.
 */
#include "mobiles/razaz_weather.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "mobiles/vadir_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/weather_column.hpp"

namespace razaz_weather {

namespace {

using namespace vehicle_ids;

void report(Match& model, ShellState& shell, const WeatherColumn& column, engine::Vec2i point) {
  if (std::find(shell.influenced.begin(), shell.influenced.end(), column.type) != shell.influenced.end()) return;
  shell.influenced.push_back(column.type);
  if (!model.display_events) return;
  const engine::Vec2 where(static_cast<float>(point.x), static_cast<float>(point.y));
  model.events.push_back(
      match_event::make("weather_hit", {{"weather", column.type}, {"position", where}, {"extra", column.extra}}));
}

}  // namespace

engine::Vec2i geometry(const WeatherColumn& column) {
  // A quarter of native_width is the half-width, so a native_width of 200 reaches 50 px to each
  // side.
  return {static_cast<int32_t>(column.x), static_cast<int32_t>(classic_ballistics::quot(column.native_width, 4))};
}

bool sample(Match& model, ShellState& shell, engine::Vec2i point, bool force_sampled) {
  for (const WeatherColumn& column : model.weather.columns) {
    // Both tests are plain reads; the span's comes first, as most points miss most columns.
    const engine::Vec2i span = geometry(column);
    if (!(span.x - span.y < point.x && point.x < span.x + span.y)) continue;
    const std::string_view type = column.type;
    if (type != "tornado" && type != "force" && type != "electricity") continue;
    if (type == "force" && !force_sampled) {
      // One walk adds one stride however many of its points lie in force: from 0 a stride of 8 is
      // lifted to 20, and the next walk gives 28.
      shell.native_force = std::clamp(shell.native_force + shell.native_contact_stride, FORCE_MIN, FORCE_MAX);
      force_sampled = true;
    } else if (type == "tornado" && !shell.tornado) {
      shell.tornado = TornadoCapture{true, column.id, 0, span.x, span.y};
    } else if (type == "electricity") {
      shell.electric = true;
    }
    report(model, shell, column, point);
  }
  return force_sampled;
}

bool finish(ShellState& shell) {
  if (!shell.tornado) return true;
  TornadoCapture& capture = *shell.tornado;
  engine::Vec2i velocity = shell.fp_velocity;
  // Done before the exit test so that a bounce has sideways speed to turn round; a shell with none
  // is sent right.
  if (std::abs(static_cast<int64_t>(velocity.x)) < TORNADO_MIN_SPEED) {
    velocity.x = static_cast<int32_t>(velocity.x < 0 ? -TORNADO_MIN_SPEED : TORNADO_MIN_SPEED);
  }
  int64_t x = shell.fp_pos.x >> 8;
  if (shell.vehicle == ROZA && shell.flight == "roza_wave") x = static_cast<int64_t>(std::floor(shell.hit_pos.x));
  if (x < capture.center - capture.half || x > capture.center + capture.half) {
    capture.turns += 1;
    // Exits 1 and 2 turn the shell back and the third releases it. The releasing tick still
    // answers false, so gravity and wind wait for the next one.
    if (capture.turns < TORNADO_EXITS) {
      velocity.x = engine::Vec2i::wrap_sub(0, velocity.x);
    } else {
      shell.tornado.reset();
    }
  }
  shell.fp_velocity = velocity;
  return false;
}

}  // namespace razaz_weather
