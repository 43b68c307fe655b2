#include "screens/shop_hd.hpp"

#include <cmath>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/texture.hpp"

namespace {

using Json = nlohmann::json;

bool number_is(const Json& json, double want) { return json.is_number() && json.get<double>() == want; }

}  // namespace

ShopHd::ShopHd(std::string_view path) {
  const auto text = engine::files::read(engine::files::package_path(path));
  if (!text) return;
  const auto json = engine::json_io::parse(*text);
  if (!json || !json->is_object() || !number_is(json->value("version", Json()), 1.0) ||
      !number_is(json->value("scale", Json()), 4.0)) {
    return;
  }
  const auto sprites = json->find("sprites");
  if (sprites == json->end() || !sprites->is_object()) return;
  for (const auto& [key, record] : sprites->items()) {
    if (!record.is_object()) continue;
    const Json file = record.value("file", Json());
    sprites_[key] = {dimensions(record.value("native_size", Json())), dimensions(record.value("size", Json())),
                     file.is_string() ? file.get<std::string>() : std::string()};
  }
}

ShopHd::~ShopHd() = default;

engine::Vec2i ShopHd::dimensions(const Json& value) {
  if (!value.is_array() || value.size() != 2) return {};
  int32_t sides[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    if (!value[i].is_number()) return {};
    const double v = value[i].get<double>();
    if (!std::isfinite(v) || v != std::floor(v) || v < 1.0 || v > engine::Image::MAX_SIDE) return {};
    sides[i] = static_cast<int32_t>(v);
  }
  return {sides[0], sides[1]};
}

std::shared_ptr<const engine::Texture> ShopHd::texture(std::string_view key) {
  const auto it = sprites_.find(key);
  if (it == sprites_.end()) return nullptr;
  const Sprite& sprite = it->second;
  if (sprite.native_size == engine::Vec2i() || sprite.size.x != 4 * sprite.native_size.x ||
      sprite.size.y != 4 * sprite.native_size.y) {
    return nullptr;
  }
  auto cached = cache_.find(sprite.file);
  if (cached == cache_.end()) {
    const auto path = engine::files::resolve_package_path(sprite.file);
    std::shared_ptr<const engine::Texture> loaded = path ? engine::Texture::load_png(*path) : nullptr;
    cached = cache_.emplace(sprite.file, std::move(loaded)).first;
  }
  const std::shared_ptr<const engine::Texture>& picture = cached->second;
  if (!picture || picture->width() != sprite.size.x || picture->height() != sprite.size.y) return nullptr;
  return picture;
}
