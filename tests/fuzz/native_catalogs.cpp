// The native combat catalogs: any text is either refused with a problem naming where, or gives
// catalogs whose numbers stay inside the reader's range, with every row the rules index.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "mobiles/native_catalog_reader.hpp"
#include "quiet_log.hpp"

namespace {

// Runs the same text through the combat, weapon and gelo parsers in turn, the weapon one three
// times with different extra field names. Each parser returns a result that tests false on refusal
// and fills a problem string. A refusal must come with a message, while an accepted catalog has
// its numbers walked and aborts the run on the first one out of bounds.
constexpr const char* ROZA_EXTRAS[] = {"emp"};
constexpr const char* RORURIZUZ_EXTRAS[] = {"shock", "chain", "shock_radius"};

// Converting before taking the magnitude keeps INT64_MIN defined, since its positive counterpart
// does not fit in int64_t. The limit itself passes.
bool bounded(int64_t value) { return std::fabs(static_cast<double>(value)) <= NativeCatalogReader::LIMIT; }

void check_row(const NativeWeaponRow& row) {
  // The range check below would let zero and negative aspects through, so they are ruled out
  // separately.
  if (row.aspect <= 0) std::abort();
  for (const int64_t v : {row.power, row.dimension, row.aspect, row.flags, row.emp, row.shock, row.chain,
                          row.shock_radius, row.effect_radius}) {
    if (!bounded(v)) std::abort();
  }
}

template <typename Parsed>
void check_problem(const Parsed& parsed, const std::string& problem) {
  // Works one way only: a message left beside an accepted result is not an error here.
  if (!parsed && problem.empty()) std::abort();
}

void check_combat(std::string_view text) {
  std::string problem;
  const auto catalog = NativeCatalogReader::parse_combat(text, problem);
  check_problem(catalog, problem);
  if (!catalog) return;
  if (!catalog->bodies.contains(16)) std::abort();
  for (const auto& [id, body] : catalog->bodies) {
    for (const int64_t v : {body.origin_y, body.flags, body.width, body.height, body.bottom, body.vulnerability}) {
      if (!bounded(v)) std::abort();
    }
  }
  check_row(catalog->t1);
}

void check_weapons(std::string_view text, std::span<const char* const> extras) {
  std::string problem;
  const auto rows = NativeCatalogReader::parse_weapons(text, extras, problem);
  check_problem(rows, problem);
  if (rows) {
    for (const NativeWeaponRow& row : *rows) check_row(row);
  }
}

void check_gelo(std::string_view text) {
  std::string problem;
  const auto catalog = NativeCatalogReader::parse_gelo(text, problem);
  check_problem(catalog, problem);
  if (!catalog) return;
  // The count must be exact, whereas the poses below may be fewer as long as their ids lie in 1 to
  // 16.
  if (catalog->attack_masks.size() != 16) std::abort();
  check_row(catalog->weapons[1]);
  check_row(catalog->weapons[2]);
  for (const auto& [id, pose] : catalog->poses) {
    if (id < 1 || id > 16) std::abort();
    // Only infinities and NaN fail; a zero or negative duration passes.
    for (const double d : pose.durations) {
      if (!std::isfinite(d)) std::abort();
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
  check_combat(text);
  check_weapons(text, {});
  check_weapons(text, ROZA_EXTRAS);
  check_weapons(text, RORURIZUZ_EXTRAS);
  check_gelo(text);
  return 0;
}
