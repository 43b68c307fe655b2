// The frame catalogs, their 4x substitute catalogs and the 4x shop sprite catalog: any text is
// either rejected or gives records whose sizes are a decodable picture's or (0, 0) and whose
// pivots stay finite and inside a picture's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/image.hpp"
#include "quiet_log.hpp"
#include "screens/classic_frame_catalog.hpp"
#include "screens/shop_hd_catalog.hpp"

namespace {

void check_size(engine::Vec2i size) {
  const bool none = size.x == 0 && size.y == 0;
  const bool picture = size.x >= 1 && size.y >= 1 && size.x <= engine::Image::MAX_SIDE &&
                       size.y <= engine::Image::MAX_SIDE;
  if (!none && !picture) std::abort();
}

void check_native(std::string_view text) {
  const auto catalog = classic_frame_catalog::parse_native(text);
  if (!catalog) return;
  for (const auto& [key, record] : catalog->frames) {
    check_size(record.size);
    for (const float v : {record.pivot.x, record.pivot.y}) {
      if (!std::isfinite(v) || std::fabs(v) > engine::Image::MAX_SIDE) std::abort();
    }
  }
  for (const auto& [name, count] : catalog->entries) {
    if (count < 0) std::abort();
  }
}

void check_substitutes(std::string_view text) {
  const auto table = classic_frame_catalog::parse_substitutes(text);
  if (!table) return;
  for (const auto& [key, record] : *table) check_size(record.size);
}

void check_sprites(std::string_view text) {
  const auto sprites = shop_hd_catalog::parse(text);
  if (!sprites) return;
  for (const auto& [key, sprite] : *sprites) {
    check_size(sprite.native_size);
    check_size(sprite.size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_native(text);
  check_substitutes(text);
  check_sprites(text);
  return 0;
}
