// The shot timing table: any text gives rows (or none) whose shells stay within what a shot
// launches, and the frame lookup takes any durations and age.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "mobiles/classic_shot_timing.hpp"
#include "quiet_log.hpp"

namespace cst = classic_shot_timing;

namespace {

// The limit applies to the shells left after reshape, here against two default entries, not to
// what the row's text claims.
void check_rows(std::string_view text) {
  const std::vector<EmissionEntry> geometry(2);
  for (const auto& [vehicle, weapons] : cst::parse(text)) {
    for (const auto& [weapon, row] : weapons) {
      const auto shells = cst::reshape(row, geometry);
      if (static_cast<int64_t>(shells.size()) > cst::MAX_SHELLS) std::abort();
      if (row.pose_ticks < 0) std::abort();
    }
  }
}

// The flag, age and count are taken first, then up to 255 values, and what is left becomes
// durations. The lists may differ in length: a count of 3 with 40 bytes left gives 3 values and 2
// durations.
void check_frame(FuzzedDataProvider& in) {
  const bool looping = in.ConsumeBool();
  const double age = in.ConsumeFloatingPoint<double>();
  const auto frames = in.ConsumeIntegral<uint8_t>();
  std::vector<int64_t> values;
  std::vector<int64_t> durations;
  // Stopping when the bytes run out keeps the provider from padding the list with made-up values.
  for (uint8_t i = 0; i < frames && in.remaining_bytes() > 0; ++i) values.push_back(in.ConsumeIntegral<int64_t>());
  while (in.remaining_bytes() > 0) durations.push_back(in.ConsumeIntegral<int64_t>());
  const int64_t shown = cst::frame(values, durations, age, looping);
  // No values must give 0; otherwise the result must be one of the values, even for a negative
  // age.
  if (values.empty() ? shown != 0 : std::find(values.begin(), values.end(), shown) == values.end()) std::abort();
}

}  // namespace

// libFuzzer calls this once before the first input, so the log need not be silenced on each run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_rows(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  check_frame(in);
  return 0;
}
