/*
 * Lays a sideways swing over a shell's carrier path. The hit point is the carrier plus an offset
 * across the velocity, read from the current phase and amplitude; the end of the tick then
 * advances both, so the hit point has to be taken first. The wave must be prepared before either
 * step. Side vectors for the ribbon are gathered along the way and held to the length of the
 * trail.
 */
#include "mobiles/rorero_flight.hpp"

#include <algorithm>
#include <cmath>

#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace rorero_flight {

namespace {

// The % operator keeps the sign, so -30 needs the added turn to become 330.
int64_t wrap_degrees(int64_t angle) { return ((angle % 360) + 360) % 360; }

}  // namespace

void prepare(ShellState& shell, int64_t phase) {
  shell.wave_counter = 0;
  shell.wave_phase = phase;
  shell.wave_amplitude = START_AMPLITUDE;
  shell.wave_step = START_STEP;
  const engine::Vec2i launch = shell.launch_velocity_fp.value_or(classic_ballistics::velocity_fp(shell.velocity));
  shell.water_sides = {section_side(launch)};
}

engine::Vec2 hit_point(const ShellState& shell, engine::Vec2 carrier) {
  const engine::Vec2i offset = offset_fp(shell.fp_velocity, shell.wave_phase, shell.wave_amplitude);
  return carrier + engine::Vec2(static_cast<float>(offset.x) / 256.0f, static_cast<float>(offset.y) / 256.0f);
}

void finish_tick(ShellState& shell) {
  const engine::Vec2i v = shell.fp_velocity;
  const engine::Vec2 side = section_side(v);
  if (shell.wave_counter == 0) {
    // The ribbon starts one tick's travel behind the first hit point.
    const engine::Vec2 behind(std::floor(shell.hit_pos.x) + static_cast<float>((-v.x) >> 8),
                              std::floor(shell.hit_pos.y) + static_cast<float>((-v.y) >> 8));
    if (shell.trail.empty()) shell.trail.push_back(behind);
    shell.trail.front() = behind;
    if (shell.water_sides.empty()) shell.water_sides.push_back(side);
    shell.water_sides.front() = side;
  }
  shell.water_sides.push_back(side);
  // The oldest sides are dropped, so the newest stay lined up with the end of the trail.
  if (shell.water_sides.size() > shell.trail.size()) {
    shell.water_sides.erase(shell.water_sides.begin(),
                            shell.water_sides.end() - static_cast<std::ptrdiff_t>(shell.trail.size()));
  }
  shell.wave_phase = wrap_degrees(shell.wave_phase + shell.wave_step);
  // Ten growing ticks take the amplitude from 1000 to 3000 (30 px) and the step from 5 to 45
  // degrees. The step is back at 0 after 45 fading ticks, with amplitude 2100 left; from then on
  // the phase stands still while the amplitude runs out.
  if (shell.wave_counter < GROWTH_TICKS) {
    shell.wave_amplitude += AMPLITUDE_GROWTH;
    shell.wave_step += STEP_GROWTH;
  } else {
    shell.wave_amplitude = std::max<int64_t>(0, shell.wave_amplitude - AMPLITUDE_FADE);
    shell.wave_step = std::max<int64_t>(0, shell.wave_step - STEP_FADE);
  }
  shell.wave_counter += 1;
}

engine::Vec2i offset_fp(engine::Vec2i velocity, int64_t phase, int64_t amplitude) {
  using classic_ballistics::quot;
  using classic_ballistics::s;
  const int64_t theta = classic_ballistics::velocity_angle(velocity) + 90;
  const auto a = static_cast<double>(amplitude);
  const auto dx = static_cast<int64_t>(a * s(phase) * s(theta + 90));
  const auto dy = static_cast<int64_t>(-a * s(phase) * s(theta));
  // Multiplying by 256 before dividing keeps the fraction: 333 hundredths of a pixel give 852, not
  // 768.
  return {static_cast<int32_t>(quot(dx * 256, AMPLITUDE_DIVISOR)),
          static_cast<int32_t>(quot(dy * 256, AMPLITUDE_DIVISOR))};
}

engine::Vec2 section_side(engine::Vec2i velocity) {
  using classic_ballistics::s;
  const int64_t theta = classic_ballistics::velocity_angle(velocity) + 90;
  const auto width = static_cast<double>(HALF_WIDTH);
  return {static_cast<float>(static_cast<int64_t>(width * s(theta + 90))),
          static_cast<float>(-static_cast<int64_t>(width * s(theta)))};
}

}  // namespace rorero_flight
