/*
 * A small generator whose whole sequence follows from its 64-bit state. Every draw, real or
 * ranged, goes through randi, which advances that state, so the number and order of calls decide
 * later results.
 */
#include "engine/core/rng.hpp"

#include <chrono>
#include <utility>

namespace engine {

void Rng::seed(uint64_t seed_value) {
  seed_ = seed_value;
  // The steps before and after adding the seed mix it into the state; changing this order changes
  // the sequence of every seed.
  state_ = 0;
  randi();
  state_ += seed_value;
  randi();
}

uint32_t Rng::randi() {
  const uint64_t old = state_;
  state_ = old * MULTIPLIER + INCREMENT;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps a rotation of 0 from shifting by 32, which is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Rng::randf() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
  return static_cast<float>(randi() >> 8) / static_cast<float>((1u << 24) - 1u);
}

uint32_t Rng::bounded(uint32_t bound) {
  if (bound == 0) return randi();
  // This is 2^32 mod bound. For 6 it is 4: draws 0 to 3 are rejected, leaving a multiple of 6
  // values, so no remainder is favoured.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = randi();
    if (r >= threshold) return r % bound;
  }
}

int64_t Rng::randi_range(int64_t from, int64_t to) {
  if (from > to) std::swap(from, to);
  // Unsigned arithmetic: the difference of the widest bounds does not fit in int64_t.
  const uint64_t span = static_cast<uint64_t>(to) - static_cast<uint64_t>(from) + 1u;
  if (span > 0xFFFFFFFFull || span == 0) return static_cast<int64_t>(static_cast<uint64_t>(from) + randi());
  return static_cast<int64_t>(static_cast<uint64_t>(from) + bounded(static_cast<uint32_t>(span)));
}

float Rng::randf_range(float from, float to) { return from + randf() * (to - from); }

void Rng::randomize() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  seed(static_cast<uint64_t>(now) ^ 0x9E3779B97F4A7C15ull);
}

}  // namespace engine
