#pragma once

#include <cstdint>

// Hands out shell ids. The match owns one and a flight snapshot copies it with the match, so a
// predicted shot numbers its shells exactly as the real one.
struct ShellIds {
  int64_t next = 1;

  int64_t take() { return next++; }
};
