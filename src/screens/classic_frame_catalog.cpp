/*
 * Reads frame catalogs from JSON text with two levels of strictness. A wrong version or a `frames`
 * member that is not an object rejects the whole text, while an unusable field inside a record
 * only turns into an empty or zero value. Both parsers pass through the same header check and then
 * build their tables with the same field readers.
 */
#include "screens/classic_frame_catalog.hpp"

#include <cmath>

#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"

namespace classic_frame_catalog {
namespace {

using Json = engine::json_io::Json;

std::string text_of(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

engine::Vec2i size_of(const Json& record) {
  const auto it = record.find("size");
  return it == record.end() ? engine::Vec2i() : dimensions(*it);
}

// Negative and fractional values pass; a non-finite one, or one whose magnitude exceeds the
// largest picture side, becomes 0.
float coordinate(const Json& json) {
  if (!json.is_number()) return 0.0f;
  const double v = json.get<double>();
  return std::isfinite(v) && std::fabs(v) <= engine::Image::MAX_SIDE ? static_cast<float>(v) : 0.0f;
}

engine::Vec2 pivot_of(const Json& record) {
  const auto it = record.find("pivot");
  if (it == record.end() || !it->is_array() || it->size() != 2) return {};
  return {coordinate((*it)[0]), coordinate((*it)[1])};
}

int64_t count_of(const Json& record) {
  if (!record.is_object()) return 0;
  const auto it = record.find("frames");
  if (it == record.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  // The range is checked before the cast, since converting a double that does not fit the integer
  // type is undefined. A fraction is cut off: 3.7 gives 3.
  if (!std::isfinite(v) || v < 0.0 || v > 1e9) return 0;
  return static_cast<int64_t>(v);
}

std::optional<Json> catalog_object(std::string_view text) {
  std::optional<Json> json = engine::json_io::parse(text);
  // The object test must come first because `value` throws on other JSON types. A missing version
  // yields null, which number_is rejects.
  if (!json || !json->is_object() || !number_is(json->value("version", Json()), VERSION)) return std::nullopt;
  const auto frames = json->find("frames");
  if (frames == json->end() || !frames->is_object()) return std::nullopt;
  return json;
}

}  // namespace

bool number_is(const Json& json, int64_t want) {
  return json.is_number() && json.get<double>() == static_cast<double>(want);
}

engine::Vec2i dimensions(const Json& value) {
  if (!value.is_array() || value.size() != 2) return {};
  int32_t sides[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i) {
    if (!value[i].is_number()) return {};
    const double v = value[i].get<double>();
    // One bad side voids the pair: [64, 12.5] gives (0, 0), not (64, 0).
    if (!std::isfinite(v) || v != std::floor(v) || v < 1.0 || v > engine::Image::MAX_SIDE) return {};
    sides[i] = static_cast<int32_t>(v);
  }
  return {sides[0], sides[1]};
}

std::optional<Native> parse_native(std::string_view text) {
  const std::optional<Json> json = catalog_object(text);
  if (!json) return std::nullopt;
  Native catalog;
  for (const auto& [key, record] : (*json)["frames"].items()) {
    // A non-object record leaves no key behind, whereas an object with bad fields is kept with
    // blanks in their place.
    if (!record.is_object()) continue;
    catalog.frames[key] = {text_of(record, "file"), size_of(record), pivot_of(record), text_of(record, "sha256")};
  }
  const auto entries = json->find("entries");
  if (entries != json->end() && entries->is_object()) {
    // An entry without a usable count is still listed, with 0 frames.
    for (const auto& [name, record] : entries->items()) catalog.entries[name] = count_of(record);
  }
  return catalog;
}

std::optional<Substitutes> parse_substitutes(std::string_view text) {
  const std::optional<Json> json = catalog_object(text);
  if (!json || !number_is(json->value("scale", Json()), SUBSTITUTE_SCALE)) return std::nullopt;
  Substitutes table;
  for (const auto& [key, record] : (*json)["frames"].items()) {
    if (!record.is_object()) continue;
    ClassicSubstituteRecord substitute{text_of(record, "file"), size_of(record), std::nullopt};
    const auto source = record.find("source");
    // An object without the two strings still sets `source`, holding empty texts; otherwise it
    // stays unset.
    if (source != record.end() && source->is_object()) {
      substitute.source = ClassicSubstituteRecord::Source{text_of(*source, "file"), text_of(*source, "sha256")};
    }
    table[key] = std::move(substitute);
  }
  return table;
}

}  // namespace classic_frame_catalog
