// The options reader: any bytes load (or keep the defaults) into options within their ranges,
// which save and reload unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "rules/items.hpp"
#include "app/options.hpp"
#include "engine/core/files.hpp"
#include "quiet_log.hpp"

namespace {

// The process id in the folder name keeps fuzzer processes that run side by side off each other's
// files. Within one process each input reuses the same paths.
std::filesystem::path scratch(std::string_view name) {
  return std::filesystem::temp_directory_path() / ("fuzz-options-" + std::to_string(::getpid())) / name;
}

bool in_level_range(int64_t v) { return v >= 0 && v <= Options::LEVEL_MAX; }

// Slots are summed per entry, so an id listed twice counts twice towards MAX_SLOTS.
void check_ranges(const Options& o) {
  if (o.language != "en" && o.language != "pt_BR") std::abort();
  if (!in_level_range(o.sfx) || !in_level_range(o.bgm) || !in_level_range(o.scroll)) std::abort();
  if (o.aiming != 0 && o.aiming != 1) std::abort();
  int64_t slots = 0;
  for (const auto& id : o.items) {
    if (!items::has_id(id)) std::abort();
    slots += items::slots(id);
  }
  if (slots > items::MAX_SLOTS) std::abort();
}

bool same(const Options& a, const Options& b) {
  return a.language == b.language && a.sfx == b.sfx && a.bgm == b.bgm && a.scroll == b.scroll &&
         a.aiming == b.aiming && a.background == b.background && a.items == b.items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  const auto file = scratch("profile-options.json");
  // A failed write tells nothing about the reader, so the input is dropped instead of being
  // reported as a crash.
  if (!engine::files::write_atomic(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  Options loaded(file);
  loaded.load_options();
  check_ranges(loaded);
  (void)Options::volume_gain(static_cast<double>(loaded.sfx));
  (void)loaded.scroll_factor();
  // The copy has its own path, so saving it leaves the raw input file alone. A field added to
  // Options needs a line here and one in same(), or the round trip does not cover it.
  Options saved(scratch("saved.json"));
  saved.language = loaded.language;
  saved.sfx = loaded.sfx;
  saved.bgm = loaded.bgm;
  saved.scroll = loaded.scroll;
  saved.aiming = loaded.aiming;
  saved.background = loaded.background;
  saved.items = loaded.items;
  if (!saved.save_options()) std::abort();
  // A third object reads the file back, so a value that was never written cannot pass by still
  // sitting in memory.
  Options again(saved.path());
  again.load_options();
  if (!same(again, loaded)) std::abort();
  return 0;
}
