#include "mobiles/rurada_flight.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mobiles/native_shot.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace rurada_flight {

namespace {

constexpr double PROBE_DEPTH = 11.0;
constexpr double PROBE_SIDE = 14.0;
constexpr int64_t FEET_BELOW = 25;
constexpr int64_t STEP_LIMIT = 60;
constexpr int64_t SIDE_DROP = 24;
constexpr int64_t VOID_PROBE = 10000;
constexpr int64_t PROBE_SPAN = 28;

int64_t probe(const Terrain& terrain, double x, double from_y) {
  const double surface = terrain.surface_at(x, from_y);
  return terrain.is_void(surface) ? VOID_PROBE : static_cast<int64_t>(surface);
}

bool outside_table(int64_t value) { return value < -127 || value > 128; }

size_t row_of(const ShellState& shell) { return static_cast<size_t>(std::clamp<int64_t>(shell.weapon, 0, 2)); }

}  // namespace

double support_rotation(const Terrain& terrain, engine::Vec2 position) {
  const double px = position.x;
  const double py = position.y;
  const double y0 = py + PROBE_DEPTH;
  const double centre = terrain.surface_at(px, y0);
  const auto c = static_cast<int64_t>(centre);
  if (terrain.is_void(centre) || std::abs(static_cast<double>(c) - py - FEET_BELOW) > STEP_LIMIT) return 0.0;
  int64_t l = probe(terrain, px - PROBE_SIDE, y0);
  int64_t r = probe(terrain, px + PROBE_SIDE, y0);
  // A side that drops away is mirrored from the other, so an edge does not tip the body over.
  if (l > c + SIDE_DROP) {
    if (r > c + SIDE_DROP) {
      l = r = c;
    } else if (r < c + SIDE_DROP) {
      l = 2 * c - r;
    }
  }
  if (r > c + SIDE_DROP && l < c + SIDE_DROP) r = 2 * c - l;
  int64_t dy = r - l;
  int64_t dx = PROBE_SPAN;
  while (outside_table(dx) || outside_table(dy)) {
    dx = classic_ballistics::quot(dx, 2);
    dy = classic_ballistics::quot(dy, 2);
  }
  int64_t degrees = classic_ballistics::angle_entry(dx, dy);
  if (degrees > 270) degrees -= 360;
  return -static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

engine::Vec2i fall_wind_step(int64_t remainder, int64_t force, int64_t angle) {
  const auto push = static_cast<int64_t>(static_cast<double>(force) * classic_ballistics::s(angle + 90));
  const int64_t carried = remainder + 3 * push;
  const int64_t pixels = classic_ballistics::quot(carried, 100);
  return engine::Vec2i(static_cast<int32_t>(pixels), static_cast<int32_t>(carried - 100 * pixels));
}

bool active(const ShellState& shell) { return shell.vehicle == vehicle_ids::RURADA && !shell.beacon; }

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  const size_t w = row_of(shell);
  const int64_t divisor = shell.weapon == 1 ? SHOT_TWO_DIVISOR : 1;
  native_shot::stamp(shell, actor, POWER[w], DIAMETER[w], divisor, shell.rurada_diameter, shell.rurada_crater_percent);
  shell.blast_radius = static_cast<double>(shell.rurada_diameter) * 0.5;
}

NativeData parameters(const ShellState& shell, const ActorState& actor) {
  return native_shot::parameters(shell, actor, shell.rurada_diameter, ASPECT[row_of(shell)], FLAGS);
}

}  // namespace rurada_flight
