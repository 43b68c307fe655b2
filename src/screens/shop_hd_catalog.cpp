/*
 * Turns catalog text into a sprite table, refusing the whole text for a wrong header but keeping
 * incomplete records.
 */
#include "screens/shop_hd_catalog.hpp"

#include "engine/core/json_io.hpp"
#include "screens/classic_frame_catalog.hpp"

namespace shop_hd_catalog {
namespace {

using Json = nlohmann::json;
using classic_frame_catalog::dimensions;
using classic_frame_catalog::number_is;

}  // namespace

std::optional<Sprites> parse(std::string_view text) {
  const auto json = engine::json_io::parse(text);
  // The object test must come first, since `value` throws on JSON that is not an object.
  if (!json || !json->is_object() || !number_is(json->value("version", Json()), 1) ||
      !number_is(json->value("scale", Json()), 4)) {
    return std::nullopt;
  }
  const auto sprites = json->find("sprites");
  if (sprites == json->end() || !sprites->is_object()) return std::nullopt;
  Sprites table;
  for (const auto& [key, record] : sprites->items()) {
    if (!record.is_object()) continue;
    const Json file = record.value("file", Json());
    // A missing field reads as null, which becomes a (0, 0) size or an empty file name; the record
    // still enters the table.
    table[key] = {dimensions(record.value("native_size", Json())), dimensions(record.value("size", Json())),
                  file.is_string() ? file.get<std::string>() : std::string()};
  }
  return table;
}

}  // namespace shop_hd_catalog
