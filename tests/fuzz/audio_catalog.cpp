// The audio catalog: any text gives records (or none) filed under their own entry, and any
// resource a record names is either refused or a file strictly inside the audio folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/audio_catalog.hpp"
#include "engine/core/files.hpp"
#include "quiet_log.hpp"

namespace {

void check_resource(std::string_view resource) {
  const auto file = audio_catalog::audio_file(resource);
  if (!file) return;
  const auto within = file->lexically_normal().lexically_relative(
      engine::files::package_path(audio_catalog::AUDIO_FOLDER).lexically_normal());
  if (within.empty() || *within.begin() == ".." || within == ".") std::abort();
  if (!audio_catalog::packaged_file(resource)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [entry, record] : audio_catalog::parse(text)) {
    if (entry != record.entry) std::abort();
    check_resource(record.resource);
  }
  check_resource(text);
  return 0;
}
