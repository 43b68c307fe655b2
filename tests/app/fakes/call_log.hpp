#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// One log of calls shared by every fake of a test, so the order across objects shows.
struct CallLog {
  std::vector<std::string> calls;

  void add(std::string call) { calls.push_back(std::move(call)); }
  size_t count(std::string_view call) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }
  bool has(std::string_view call) const { return count(call) > 0; }
  // Position of the first entry, or -1.
  long index(std::string_view call) const {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<long>(it - calls.begin());
  }
  void clear() { calls.clear(); }
};
