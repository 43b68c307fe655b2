#pragma once

#include <cstdint>

// The tornado column that has caught a shell. While a shell holds one, its tick ends with the
// tornado step instead of gravity and wind; the third exit from the column empties it.
struct TornadoCapture {
  bool native = true;
  // Id of the column (WeatherColumn id).
  int64_t column = 0;
  // Exits from the column so far.
  int64_t turns = 0;
  // Centre x of the column and half of its inner span, whole pixels.
  int64_t center = 0;
  int64_t half = 0;

  bool operator==(const TornadoCapture&) const = default;
};
