// The physics table loader: any bytes as the sine table either are refused or give a table of
// true sines (every entry finite, within [-1, 1]), which the aim search may turn into integers.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/files.hpp"
#include "quiet_log.hpp"
#include "rules/classic_ballistics.hpp"

namespace {

namespace cb = classic_ballistics;

std::filesystem::path scratch(std::string_view name) {
  return std::filesystem::temp_directory_path() / ("fuzz-physics-" + std::to_string(::getpid())) / name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  static const std::filesystem::path angle = [] {
    const auto path = scratch("angle.bin");
    if (!engine::files::write_atomic(path, std::string(cb::ANGLE_BYTES, '\0'))) std::abort();
    return path;
  }();
  // Most inputs are made the table's size, so the entry checks are what the fuzzer explores;
  // an input whose first byte is odd keeps its own size.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size == 0 || (data[0] & 1) == 0) bytes.resize(cb::SINE_BYTES, '\0');
  const auto sine = scratch("sine.bin");
  if (!engine::files::write_atomic(sine, bytes)) return 0;
  const auto read = cb::read_tables(sine, angle);
  if (!read.tables) {
    if (read.error.find(sine.string()) == std::string::npos) std::abort();
    return 0;
  }
  if (bytes.size() != cb::SINE_BYTES) std::abort();
  for (const float entry : read.tables->sine) {
    if (!std::isfinite(entry) || std::fabs(entry) > 1.0f) std::abort();
  }
  return 0;
}
