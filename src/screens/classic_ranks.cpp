/*
 * Turns a rank value into a title, a description or a picture. Each of these goes through
 * normalize, which replaces a bad value with CHICK, so the title index and the strip offset stay
 * in range. The picture is one cell of a strip, taken from the 4x substitute when it is accepted
 * and from the native sheet otherwise.
 */
#include "screens/classic_ranks.hpp"

#include <cmath>

#include "engine/render/texture_cache.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/native_art_record.hpp"

namespace classic_ranks {

bool valid(const engine::Value& value) {
  if (value.is_int()) return value.as_int() >= LOWEST && value.as_int() <= GM;
  if (!value.is_real()) return false;
  const double real = value.as_real();
  return std::isfinite(real) && real == std::trunc(real) && real >= static_cast<double>(LOWEST) &&
         real <= static_cast<double>(GM);
}

// The cast loses nothing because valid has already refused fractions and values outside the range;
// 19.5 or a string gives 19.
int64_t normalize(const engine::Value& value) {
  if (!valid(value)) return CHICK;
  return value.is_int() ? value.as_int() : static_cast<int64_t>(value.as_real());
}

std::string title(const engine::Value& code) { return std::string(TITLES[static_cast<size_t>(normalize(code) - LOWEST)]); }

std::string description(const engine::Value& code) {
  if (normalize(code) == GM) return std::string(GM_DESCRIPTION);
  return title(code);
}

namespace {

constexpr int64_t CELLS = 25;

// ClassicLobbyArt compares this record with its catalog entry, so changing a field here makes the
// 4x strip be refused. For "rank2" the size is 625 by 15.
NativeArtRecord strip_record(const std::string& key, int64_t cell_w, int64_t cell_h) {
  return NativeArtRecord{engine::Dict{{"file", "ranks/" + key + ".png"},
                                      {"size", engine::List{CELLS * cell_w, cell_h}},
                                      {"frame_size", engine::List{cell_w, cell_h}},
                                      {"frames", CELLS}}};
}

}  // namespace

engine::TextureFace icon(const engine::Value& code, bool horizontal, bool use_hd) {
  const int64_t cell_w = horizontal ? 25 : 15;
  const int64_t cell_h = horizontal ? 15 : 25;
  const std::string key = horizontal ? "rank2" : "rank1";
  const NativeArtRecord record = strip_record(key, cell_w, cell_h);
  std::shared_ptr<const engine::Texture> sheet;
  float density = 1.0f;
  if (use_hd) {
    // The shared pointer keeps the sheet alive after the temporary validator is gone.
    sheet = ClassicLobbyArt().texture(key, record);
    if (sheet != nullptr) density = static_cast<float>(ClassicLobbyArt::SCALE);
  }
  if (sheet == nullptr) {
    const auto path = ClassicLobbyArt::package_file("assets/classic/" + record.file());
    sheet = path ? engine::TextureCache::shared().load(*path) : nullptr;
  }
  if (sheet == nullptr) return {};
  // Code 19 on "rank2" is cell 23, at x 575, or 2300 on the 4x strip.
  const float x = static_cast<float>((normalize(code) - LOWEST) * cell_w);
  return {std::move(sheet), engine::Rect2(x * density, 0.0f, static_cast<float>(cell_w) * density,
                                          static_cast<float>(cell_h) * density)};
}

}  // namespace classic_ranks
