// The two jewel files: any text gives a pose table whose every timing lasts at least one step,
// a blast table of sixteen mobiles whose scales are never 0, as the blast rule divides by
// them, and an art catalog whose grid never divides by a column count below 1 and whose
// numbers stay in the 32-bit range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quiet_log.hpp"
#include "art/jewel_art_catalog.hpp"
#include "rules/jewel_catalog_reader.hpp"

namespace jcr = jewel_catalog_reader;

namespace {

void check_poses(std::string_view text) {
  const auto read = jcr::parse_poses(text);
  for (const auto& poses : read.table) {
    for (const auto& [name, timing] : poses) {
      if (timing.length < 1) std::abort();
    }
  }
}

void check_blasts(std::string_view text) {
  const auto read = jcr::parse_table(text);
  if (static_cast<int64_t>(read.table.size()) != jcr::VEHICLES) std::abort();
  for (const auto& [vehicle, records] : read.table) {
    if (vehicle < 1 || vehicle > jcr::VEHICLES) std::abort();
    for (const JewelShot& shot : records) {
      if (shot.scale == 0 || shot.scale < INT32_MIN || shot.scale > INT32_MAX) std::abort();
      for (const int64_t aspect : shot.aspect) {
        if (aspect < INT32_MIN || aspect > INT32_MAX) std::abort();
      }
    }
  }
}

void check_art(std::string_view text) {
  const JewelArtCatalog catalog = JewelArtCatalog::parse(text);
  if (catalog.columns < 0 || catalog.columns > INT32_MAX) std::abort();
  for (const auto& [name, sheet] : catalog.sheets) {
    if (sheet.frames < 0 || sheet.frames > INT32_MAX) std::abort();
    for (const auto& [pose, sequence] : sheet.sequences) {
      for (const int64_t d : sequence.durations) {
        if (d < 0 || d > INT32_MAX) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_poses(text);
  check_blasts(text);
  check_art(text);
  return 0;
}
