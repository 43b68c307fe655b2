#pragma once

#include <string>

// One period of the forecast: the weather kind and its extra text (always "").
struct ForecastEntry {
  std::string type;
  std::string extra;
  bool operator==(const ForecastEntry&) const = default;
};
