// The high-resolution avatar catalogs: any JSON, taken as the legacy and the converted
// substitute catalog, gives pieces, layers, portraits, glows and light curves that are refused or
// lie where their rules put them, over a small sheet in a package folder of the harness's own.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "quiet_log.hpp"
#include "screens/avatar_hd.hpp"
#include "screens/avatar_item.hpp"
#include "screens/avatar_kvd_hd.hpp"

namespace {

// A package folder with one 64 x 64 sheet "s.png" (gold on teal), made once.
void prepare_package() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto root = std::filesystem::temp_directory_path() / ("skv-fuzz-hd-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  engine::Image sheet(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool gold = x > 20 && x < 40 && y > 10 && y < 20;
      sheet.set_pixel(x, y, gold ? engine::Rgba8{255, 200, 40, 255} : engine::Rgba8{40, 180, 200, 255});
    }
  }
  sheet.save_png(root / "s.png");
  setenv(engine::files::PACKAGE_DIR_ENV, root.c_str(), 1);
}

bool finite(const engine::Rect2& r) {
  return std::isfinite(r.position.x) && std::isfinite(r.position.y) && std::isfinite(r.size.x) &&
         std::isfinite(r.size.y);
}

void check(const std::optional<AvatarKvdHd::Layer>& layer) {
  if (!layer) return;
  if (layer->paint == nullptr || !finite(layer->target)) std::abort();
  if (!(layer->opacity >= 0.0f && layer->opacity <= 1.0f)) std::abort();
  if (layer->mesh != nullptr) {
    if (layer->mesh->vertices.size() != 2u * (AvatarKvdHd::CURVE_ROWS + 1)) std::abort();
    for (const int i : layer->mesh->indices) {
      if (i < 0 || static_cast<size_t>(i) >= layer->mesh->vertices.size()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  prepare_package();
  const auto json = engine::json_io::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  const engine::Value catalog = engine::json_io::to_value(*json);
  const AvatarHd legacy(catalog);
  for (const auto& [key, entry] : catalog["pieces"].as_dict()) {
    for (const int frame : {-1, 0, 11, 21, 22}) {
      if (const auto piece = legacy.piece(key, frame); piece && (!piece->paint || !finite(piece->native))) std::abort();
    }
    (void)legacy.portrait(key);
  }
  const AvatarKvdHd converted(catalog);
  for (const auto& [id, entry] : catalog["layers"].as_dict()) {
    const size_t tag = id.find(AvatarKvdHd::LAYER_TAG);
    if (tag == std::string::npos) continue;
    const std::string key = id.substr(0, tag);
    for (int index = 0; index < 4; ++index) check(converted.piece(key, index));
    AvatarItem item;
    item.key = key;
    item.layers.assign(3, engine::Value());
    (void)converted.complete(item);
    (void)converted.portrait(key);
    if (const auto curve = AvatarKvdHd::curve_light({0, 0, 10, 10}, entry["light_curve"]); curve && !finite(curve->bounds)) {
      std::abort();
    }
  }
  return 0;
}
