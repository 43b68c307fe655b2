/*
 * Works out a Rurada's body tilt and falling drift, and steers its shells. For a shell, prepare
 * stamps the damage numbers, seed clears the curve state at launch, then begin_tick and
 * finish_tick bracket the move of a tick: the first adds a push to the velocity, the second turns
 * the angle the next push will use. Angle, direction and tick count live on the shell, so nothing
 * is kept here between calls.
 */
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

// A void column answers VOID_PROBE, far enough down to pass the SIDE_DROP test, so missing ground
// is handled like a steep drop.
int64_t probe(const Terrain& terrain, double x, double from_y) {
  const double surface = terrain.surface_at(x, from_y);
  return terrain.is_void(surface) ? VOID_PROBE : static_cast<int64_t>(surface);
}

bool outside_table(int64_t value) { return value < -127 || value > 128; }

size_t row_of(const ShellState& shell) { return static_cast<size_t>(std::clamp<int64_t>(shell.weapon, 0, 2)); }

constexpr float ARM_DROP = 23.0f;
constexpr double ARM_LENGTH = 38.0;
constexpr int64_t ARM_RIGHT = 75;
constexpr int64_t ARM_LEFT = 105;
constexpr double PUSH = 256.0 * 50.0;
constexpr int64_t PUSH_DIVISOR = 100;
constexpr int64_t LEVEL_HEADING = 90;

void push(ShellState& shell) {
  using classic_ballistics::quot;
  using classic_ballistics::s;
  const int64_t a = shell.rurada_angle;
  int64_t dx = quot(static_cast<int64_t>(PUSH * s(a + 180)), PUSH_DIVISOR);
  int64_t dy = -quot(static_cast<int64_t>(PUSH * s(a + 90)), PUSH_DIVISOR);
  // The push never points down.
  if (dy > 0) {
    dx = -dx;
    dy = -dy;
  }
  shell.fp_velocity.x += static_cast<int32_t>(dx);
  shell.fp_velocity.y += static_cast<int32_t>(dy);
  classic_ballistics::publish_motion(shell);
}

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
      // With c = 100, r = 110 and a void on the left, l becomes 90: the slope on the right is
      // carried through the centre, giving dy = 20 over 28 pixels.
      l = 2 * c - r;
    }
  }
  if (r > c + SIDE_DROP && l < c + SIDE_DROP) r = 2 * c - l;
  int64_t dy = r - l;
  int64_t dx = PROBE_SPAN;
  // The angle table takes -127 to 128, so both legs are halved together to keep their ratio: 28
  // and -200 become 14 and -100.
  while (outside_table(dx) || outside_table(dy)) {
    dx = classic_ballistics::quot(dx, 2);
    dy = classic_ballistics::quot(dy, 2);
  }
  int64_t degrees = classic_ballistics::angle_entry(dx, dy);
  // Entries past 270 are tilts the other way: 350 becomes -10, and the sign change below returns
  // +10 degrees in radians.
  if (degrees > 270) degrees -= 360;
  return -static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

engine::Vec2i fall_wind_step(int64_t remainder, int64_t force, int64_t angle) {
  const auto push = static_cast<int64_t>(static_cast<double>(force) * classic_ballistics::s(angle + 90));
  // The old remainder joins the new drift before the split, so no hundredths are lost: a remainder
  // of 40 and a push of 25 make 115, one pixel now and 15 to carry.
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

engine::Vec2 muzzle(engine::Vec2 position, int64_t facing, double rotation) {
  using classic_ballistics::s;
  const engine::Vec2 arm = engine::Vec2(0.0f, ARM_DROP).rotated(static_cast<float>(rotation));
  const engine::Vec2 anchor(std::trunc(position.x + arm.x), std::trunc(position.y + arm.y));
  const auto tilt = static_cast<int64_t>(std::round(rotation * 180.0 / std::numbers::pi));
  // A facing of 0 counts as left. The two headings mirror each other around 90, and the tilt is
  // subtracted so the arm turns with the body.
  const int64_t theta = (facing > 0 ? ARM_RIGHT : ARM_LEFT) - tilt;
  return anchor + engine::Vec2(static_cast<float>(static_cast<int64_t>(ARM_LENGTH * s(theta + 90))),
                               static_cast<float>(-static_cast<int64_t>(ARM_LENGTH * s(theta))));
}

void seed(ShellState& shell) {
  const int32_t vx = shell.fp_velocity.x;
  const int32_t ax = shell.fp_acceleration.x;
  // A shell curves when its horizontal acceleration opposes its horizontal velocity; with either
  // at zero it gets the plain lift.
  shell.rurada_curve = vx != 0 && ((vx > 0 && ax < 0) || (vx < 0 && ax > 0));
  shell.rurada_initialized = false;
  shell.rurada_angle = 0;
  shell.rurada_direction = 0;
  shell.ss_state = "normal";
  shell.ss_state_tick = 0;
}

bool advance_state(ShellState& shell) {
  shell.flight_ticks += 1;
  if (!shell.rurada_ss) return true;
  const int64_t t = shell.flight_ticks;
  // Ticks 36 to 45 give state ticks 0 to 9, and the false return makes begin_tick skip the push
  // too.
  if (t >= SS_HOLD_FIRST && t <= SS_HOLD_LAST) {
    shell.ss_state = "change";
    shell.ss_state_tick = t - SS_HOLD_FIRST;
    return false;
  }
  // The equality makes the boost happen once, as the count passes 46 a single time: a diameter of
  // 46 grows to 55 and the radius to 27.5.
  if (t == SS_HOLD_LAST + 1) {
    shell.ss_state = "cnormal";
    shell.ss_state_tick = 0;
    shell.damage = classic_ballistics::quot(shell.damage * SS_DAMAGE_PERCENT, 100);
    shell.rurada_diameter = classic_ballistics::quot(shell.rurada_diameter * SS_DIAMETER_PERCENT, 100);
    shell.blast_radius = static_cast<double>(shell.rurada_diameter) * 0.5;
    return true;
  }
  shell.ss_state_tick += 1;
  return true;
}

bool begin_tick(ShellState& shell, bool outside_column, bool advance_clock) {
  if (advance_clock && !advance_state(shell)) return false;
  if (!outside_column) return true;
  if (shell.rurada_curve) {
    // The angle is read from the velocity at the first push outside a tornado, then turned by
    // finish_tick. A start at 60 gives direction 1 and reaches 90 after thirty turns, unless the
    // shell begins to fall first.
    if (!shell.rurada_initialized) {
      shell.rurada_angle = classic_ballistics::velocity_angle(shell.fp_velocity);
      shell.rurada_direction = shell.rurada_angle < LEVEL_HEADING ? 1 : -1;
      shell.rurada_initialized = true;
    }
    if (shell.rurada_direction == 0) shell.rurada_angle = classic_ballistics::velocity_angle(shell.fp_velocity);
  } else {
    shell.rurada_angle = 0;
  }
  push(shell);
  return true;
}

void finish_tick(ShellState& shell, bool outside_column) {
  // Falling ends the turn for good, since the direction gets a sign only at the first push.
  if (outside_column && shell.fp_velocity.y > 0) shell.rurada_direction = 0;
  if (shell.rurada_curve) {
    shell.rurada_angle += shell.rurada_direction;
    const bool levelled = (shell.rurada_direction == 1 && shell.rurada_angle >= LEVEL_HEADING) ||
                          (shell.rurada_direction == -1 && shell.rurada_angle <= LEVEL_HEADING);
    // Stopping the vertical speed levels the flight; direction 0 keeps this from repeating on
    // later ticks.
    if (levelled) {
      shell.rurada_direction = 0;
      shell.fp_velocity.y = 0;
    }
  }
  classic_ballistics::publish_motion(shell);
}

}  // namespace rurada_flight
