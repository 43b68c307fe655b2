/*
 * Keeps the ribbon sides and the wave phase of a beam shell in step with its flight. Prepare sets
 * the phase and the first side from the launch velocity; after that finish_tick adds one side per
 * call and advances the phase of a wave shell. The point from hit_point therefore depends on
 * whether it is asked before or after finish_tick.
 */
#include "mobiles/roza_flight.hpp"

#include <algorithm>

#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace roza_flight {

namespace {

// The remainder of a negative angle is negative in C++, hence the second step: -40 gives -40, then
// 320.
int64_t wrap_degrees(int64_t angle) { return ((angle % 360) + 360) % 360; }

engine::Vec2i launch_velocity(const ShellState& shell) {
  return shell.launch_velocity_fp.value_or(classic_ballistics::velocity_fp(shell.velocity));
}

}  // namespace

void prepare(ShellState& shell, int64_t phase) {
  shell.roza_phase = wrap_degrees(phase);
  shell.roza_component = shell.roza_phase == 180 ? 1 : 0;
  shell.laser_sides = {section_side(launch_velocity(shell))};
}

engine::Vec2 hit_point(const ShellState& shell, engine::Vec2 carrier) {
  if (shell.flight != WAVE) return carrier;
  return carrier + wave_offset(shell.fp_velocity, shell.roza_phase);
}

void finish_tick(ShellState& shell) {
  shell.laser_sides.push_back(section_side(shell.fp_velocity));
  // The oldest sides go first, leaving no more than the trail has points.
  const size_t keep = std::min(MAX_SIDES, shell.trail.size());
  if (shell.laser_sides.size() > keep) {
    shell.laser_sides.erase(shell.laser_sides.begin(),
                            shell.laser_sides.end() - static_cast<std::ptrdiff_t>(keep));
  }
  if (shell.flight == WAVE) shell.roza_phase = wrap_degrees(shell.roza_phase + WAVE_STEP);
}

engine::Vec2 section_side(engine::Vec2i velocity) {
  using classic_ballistics::s;
  const int64_t theta = classic_ballistics::velocity_angle(velocity) + 90;
  const double width = static_cast<double>(HALF_WIDTH);
  return {static_cast<float>(static_cast<int64_t>(width * s(theta + 90))),
          static_cast<float>(-static_cast<int64_t>(width * s(theta)))};
}

// The casts cut towards zero, so 12.9 becomes 12 and -12.9 becomes -12.
engine::Vec2 wave_offset(engine::Vec2i velocity, int64_t phase) {
  using classic_ballistics::s;
  const int64_t theta = classic_ballistics::velocity_angle(velocity) + 90;
  return {static_cast<float>(static_cast<int64_t>(WAVE_AMPLITUDE * s(phase) * s(theta + 90))),
          static_cast<float>(static_cast<int64_t>(-WAVE_AMPLITUDE * s(phase) * s(theta)))};
}

}  // namespace roza_flight
