// The HUD client catalog and the Orvath frame table: whatever the file holds, every sheet the
// catalog names is answered without fault, a second ask gives the same answer, and the table
// check returns either an empty record or one that carries the built-in archive digest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "art/client_weather_assets.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "hud/client_hud_assets.hpp"
#include "hud/client_hud_source.hpp"
#include "quiet_log.hpp"

namespace {

// A scratch package with one 4 x 4 sheet that a fuzzed record may name.
const std::filesystem::path& scratch_package() {
  static const std::filesystem::path root = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("skv-fuzz-hud-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "kvd/hud");
    std::filesystem::create_directories(dir / "kvd/orvath");
    engine::Image(4, 4).save_png(dir / "kvd/hud/NativeA.png");
    setenv(engine::files::PACKAGE_DIR_ENV, dir.c_str(), 1);
    return dir;
  }();
  return root;
}

bool write_plain(const std::filesystem::path& path, std::string_view text) {
  // A plain write: the atomic one syncs the disk, far too slow for every input.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!write_plain(scratch_package() / "kvd/hud/catalog.json", text)) return 0;
  if (!write_plain(scratch_package() / "kvd/orvath/orvath_native.json", text)) return 0;
  ClientHudAssets assets;
  for (const auto& [name, record] : assets.files().as_dict()) {
    if (assets.has(name) != assets.has(name)) std::abort();
  }
  (void)assets.has("NativeA.png");
  const engine::Value table = ClientWeatherAssets::orvath_metadata();
  if (!table.is_dict()) std::abort();
  if (!table.as_dict().empty() && table["archive_sha256"].as_string() != client_hud::ARCHIVE_SHA) std::abort();
  return 0;
}
