#pragma once

#include <cstdint>

#include "rules/shell_state.hpp"

// A shell that ended a moment ago and whose sprite still fades its trail; dropped once `age`
// passes the sprite's trail levels times the 0.05 s step.
struct LingeringShell {
  ShellState shell;  // the record as the match last held it
  int64_t vehicle = -1;  // its sprite draws the ghost
  double age = 0.0;  // s
};
