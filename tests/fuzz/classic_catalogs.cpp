// A 4x catalog of the classic skin: whatever the file holds, the validator answers for every
// entry without fault, and the records it compares are equal to themselves and symmetrically.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "quiet_log.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/native_art_record.hpp"

namespace {

// A scratch package with one 4 x 4 sheet that a fuzzed entry may name.
const std::filesystem::path& scratch_package() {
  static const std::filesystem::path root = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("skv-fuzz-classic-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "hd/classic/lobby_smooth_4x");
    engine::Image(4, 4).save_png(dir / "hd/classic/lobby_smooth_4x/a.png");
    setenv(engine::files::PACKAGE_DIR_ENV, dir.c_str(), 1);
    return dir;
  }();
  return root;
}

void check_record(const NativeArtRecord& record, const NativeArtRecord& other) {
  if (!(record == record)) std::abort();
  if ((record == other) != (other == record)) std::abort();
  (void)record.file();
  (void)record.pair("size");
  (void)record.frames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto catalog_file = scratch_package() / "hd/classic/lobby_smooth_4x/catalog.json";
  // A plain write: the atomic one syncs the disk, far too slow for every input.
  {
    std::ofstream out(catalog_file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) return 0;
  }
  const auto json = engine::json_io::parse(text);
  ClassicLobbyArt art;
  const NativeArtRecord fixed{engine::Dict{{"file", "a.png"}, {"size", engine::List{1, 1}}}};
  (void)art.texture("lobby_a", fixed);
  if (!json) return 0;
  const engine::Value value = engine::json_io::to_value(*json);
  for (const auto& [key, entry] : value["assets"].as_dict()) {
    const auto record = NativeArtRecord::from_value(entry["source"]["record"]);
    if (!record) continue;
    check_record(*record, fixed);
    (void)art.texture(key, *record);
  }
  return 0;
}
