#pragma once

#include <cstdint>

class Match;

// Until the computer opponent's driver exists: on its turn the computer fires one fixed shot
// through the match's own `fire` (angle 45 within its weapon-0 limits, power 70, weapon 0); it
// runs no aim search, so there is never a task to wait for. `discards` counts how often the main
// node told it to drop one.
class PlainCpuTurn final {
 public:
  static constexpr double ANGLE = 45.0;
  static constexpr double POWER = 70.0;

  void begin_turn() { fired_ = false; }
  void tick(Match& model, double delta);
  void reset() { fired_ = false; }
  void discard() { ++discards; }
  bool charging(const Match&) const { return false; }
  int64_t weapon(int64_t fallback = 0) const { return fired_ ? 0 : fallback; }

  int64_t discards = 0;

 private:
  bool fired_ = false;
};
