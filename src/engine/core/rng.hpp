#pragma once

#include <cstdint>

namespace engine {

// The seedable generator (PCG32, XSH-RR output). A match owns one for its spawns, the opening
// coin flip and the computer opponent; presentation keeps generators of its own.
class Rng final {
 public:
  Rng() { seed(0); }
  explicit Rng(uint64_t seed_value) { seed(seed_value); }

  void seed(uint64_t seed_value);
  uint64_t get_seed() const { return seed_; }
  uint64_t state() const { return state_; }
  void set_state(uint64_t state) { state_ = state; }

  // A uniform 32-bit integer.
  uint32_t randi();
  // A uniform real in [0, 1].
  float randf();
  // A uniform integer in [from, to], both included (the bounds may come in either order).
  int64_t randi_range(int64_t from, int64_t to);
  // A uniform real between from and to.
  float randf_range(float from, float to);
  // Seeds from a value that changes from run to run (not for rules).
  void randomize();

 private:
  uint32_t bounded(uint32_t bound);

  uint64_t seed_ = 0;
  uint64_t state_ = 0;
  static constexpr uint64_t INCREMENT = 1442695040888963407ULL;
  static constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
};

}  // namespace engine
