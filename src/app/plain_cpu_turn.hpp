#pragma once

#include <cstdint>

// Until the computer opponent's driver exists: there is never an aim search to wait for.
// `discards` counts how often the main node told it to drop one.
class PlainCpuTurn final {
 public:
  void discard() { ++discards; }
  void reset() {}

  int64_t discards = 0;
};
