/*
 * Keeps two separate motions in fields of the shell itself. A spiralling shell is prepared at
 * launch; then each tick reads its offset from the carrier and afterwards advances phase and
 * radius. The special shot freezes at its contact, and a tick counter then hands out sub-impacts
 * until it reports the end. Its positions come from integer arithmetic on the contact point alone,
 * so the same contact and width repeat the same pattern.
 */
#include "mobiles/dodav_flight.hpp"

#include <algorithm>
#include <cmath>

#include "rules/classic_ballistics.hpp"
#include "rules/emission_entry.hpp"
#include "rules/shell_state.hpp"

namespace dodav_flight {

namespace {

constexpr uint64_t LOW_32 = 0xffffffffULL;
constexpr uint64_t ROLL_MULTIPLIER = 214013;
constexpr uint64_t ROLL_INCREMENT = 92312341;
constexpr uint64_t ROLL_SCALE = 97;
constexpr uint64_t ROLL_MODULUS = 1000001;

// Shells with another component number fly on the plain carrier path.
bool spirals(const ShellState& shell) {
  return shell.flight == T2 && !shell.beacon && (shell.dodav_component == 0 || shell.dodav_component == 1);
}

}  // namespace

void prepare(ShellState& shell, const EmissionEntry& entry, int64_t theta) {
  shell.dodav_component = entry.dodav_component;
  // The two components start half a turn apart: a heading of 40 gives phases 40 and 220.
  shell.dodav_phase = theta + 180 * shell.dodav_component;
  shell.dodav_step = theta < TURN_SPLIT ? -TURN_STEP : TURN_STEP;
  shell.dodav_radius = START_RADIUS;
  shell.dodav_heading = theta;
}

// Reads the phase without advancing it, so asking twice in one tick gives the same offset. Only
// the heading is written.
engine::Vec2 hit_point(ShellState& shell, engine::Vec2 carrier) {
  if (!spirals(shell)) return carrier;
  using classic_ballistics::s;
  const int64_t p = shell.dodav_phase;
  const double radius = static_cast<double>(shell.dodav_radius * classic_ballistics::SCALE);
  const double a = s(p);
  const double b = s(p + 90);
  const auto dx = static_cast<int64_t>((a + b) * radius);
  const auto dy = static_cast<int64_t>((b - a) * radius);
  shell.dodav_heading = (p + 90) % 360;
  return carrier + engine::Vec2(static_cast<float>(dx) / 256.0f, static_cast<float>(dy) / 256.0f);
}

void finish_tick(ShellState& shell) {
  if (!spirals(shell)) return;
  // Grows from 2 by 2 and reaches the limit of 30 after 14 ticks.
  shell.dodav_radius = std::min(shell.dodav_radius + RADIUS_STEP, MAX_RADIUS);
  // The remainder keeps its sign in C++, so a falling phase goes from 0 to -8, not to 352.
  shell.dodav_phase = (shell.dodav_phase + shell.dodav_step) % 360;
}

void begin_ss(ShellState& shell, engine::Vec2 point) {
  const engine::Vec2i origin(static_cast<int32_t>(std::trunc(point.x)), static_cast<int32_t>(std::trunc(point.y)));
  shell.dodav_ss_origin = origin;
  shell.dodav_ss_tick = 0;
  // The seed uses whole pixels, so contacts within one pixel share it. The sum is taken in 64 bits
  // to avoid overflow, and the mask wraps a negative sum into the unsigned 32-bit range.
  shell.dodav_seed = static_cast<int64_t>(static_cast<uint64_t>(int64_t{origin.x} + int64_t{origin.y}) & LOW_32);
  const engine::Vec2 at(static_cast<float>(origin.x), static_cast<float>(origin.y));
  shell.hit_pos = at;
  shell.pos = at;
  shell.previous_hit_pos = at;
  shell.previous_draw_pos = at;
  shell.ss_state = "dodav_start";
}

// Computes in 64 bits and masks back to 32, so the products cannot overflow before wrapping. For x
// = 0, q is 92312341 and next is 362218.
Roll roll(uint32_t x) {
  const uint64_t q = (uint64_t{x} * ROLL_MULTIPLIER + ROLL_INCREMENT) & LOW_32;
  const uint64_t next = (uint64_t{x} + ((((q + 1) * ROLL_SCALE) & LOW_32) % ROLL_MODULUS)) & LOW_32;
  return {static_cast<uint32_t>(q), static_cast<uint32_t>(next)};
}

DodavSsAction tick_ss(ShellState& shell) {
  const int64_t t = ++shell.dodav_ss_tick;
  if (t >= SS_END_TICK) return {true, std::nullopt};
  // Even ticks 2 to 16 give the eight sub-impacts; the generator rests on the others, and tick 21
  // ends the shell.
  if (t < SS_FIRST_TICK || t > SS_LAST_TICK || t % 2 != 0) return {};
  const Roll x = roll(static_cast<uint32_t>(shell.dodav_seed));
  // The second coordinate continues from the first one's state, so x must be rolled before y.
  const Roll y = roll(x.next);
  shell.dodav_seed = y.next;
  const int64_t width = shell.dodav_width > 0 ? shell.dodav_width : SS_WIDTH;
  const int64_t half = classic_ballistics::quot(width, 2);
  const engine::Vec2i origin = shell.dodav_ss_origin;
  // With a width of 50 the remainder is 0..49, so the offset runs from -25 to 24.
  const int64_t px = origin.x + static_cast<int64_t>(x.q % static_cast<uint64_t>(width)) - half;
  const int64_t py = origin.y + static_cast<int64_t>(y.q % static_cast<uint64_t>(width)) - half;
  return {false, engine::Vec2(static_cast<float>(px), static_cast<float>(py))};
}

}  // namespace dodav_flight
