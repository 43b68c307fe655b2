// The figure's package files: any region catalog text gives, for any atlas size and grid, either
// no record or one with exactly columns x rows regions and components inside the picture; any
// rider point text gives a list of pairs.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "art/rig_catalog.hpp"
#include "engine/core/json_io.hpp"
#include "quiet_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto width = in.ConsumeIntegralInRange<int64_t>(0, 4096);
  const auto height = in.ConsumeIntegralInRange<int64_t>(0, 4096);
  const auto columns = in.ConsumeIntegralInRange<int64_t>(0, 8);
  const auto rows = in.ConsumeIntegralInRange<int64_t>(0, 8);
  const std::string text = in.ConsumeRemainingBytesAsString();
  rig_catalog::rider_pivots(text);
  const auto json = engine::json_io::parse(text);
  if (!json || !json->is_object()) return 0;
  const engine::Value catalog = engine::json_io::to_value(*json);
  for (const auto& [name, record] : catalog.as_dict()) {
    const auto atlas = rig_catalog::atlas_record(record, width, height, columns, rows);
    if (!atlas) continue;
    if (static_cast<int64_t>(atlas->regions.size()) != columns * rows) std::abort();
    for (const auto& [key, r] : atlas->components) {
      if (r.position.x < 0 || r.position.y < 0 || r.end().x > static_cast<float>(width) ||
          r.end().y > static_cast<float>(height)) {
        std::abort();
      }
    }
  }
  return 0;
}
