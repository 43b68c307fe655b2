#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/vec2i.hpp"

// One 4x shop sprite as its catalog lists it.
struct ShopHdSprite {
  engine::Vec2i native_size;  // (0, 0) when the catalog gave no usable size
  engine::Vec2i size;
  std::string file;  // package path
};

// The 4x shop sprite catalog read from JSON text: version 1, scale 4 and `sprites` an object,
// else nothing. Records that are not objects are left out.
namespace shop_hd_catalog {

using Sprites = std::map<std::string, ShopHdSprite, std::less<>>;

std::optional<Sprites> parse(std::string_view text);

}  // namespace shop_hd_catalog
