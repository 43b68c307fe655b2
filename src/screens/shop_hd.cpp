/*
 * Reads the sprite catalog once on construction, then loads pictures on demand into a cache keyed
 * by file name. A catalog that cannot be read or parsed leaves the table empty, so every lookup
 * gives null.
 */
#include "screens/shop_hd.hpp"

#include <utility>

#include "engine/core/files.hpp"
#include "engine/render/texture.hpp"
#include "screens/classic_frame_catalog.hpp"

ShopHd::ShopHd(std::string_view path) {
  const auto text = engine::files::read(engine::files::package_path(path));
  if (!text) return;
  if (auto table = shop_hd_catalog::parse(*text)) sprites_ = std::move(*table);
}

ShopHd::~ShopHd() = default;

engine::Vec2i ShopHd::dimensions(const nlohmann::json& value) { return classic_frame_catalog::dimensions(value); }

std::shared_ptr<const engine::Texture> ShopHd::texture(std::string_view key) {
  const auto it = sprites_.find(key);
  if (it == sprites_.end()) return nullptr;
  const ShopHdSprite& sprite = it->second;
  // (0, 0) needs its own test, because a size of (0, 0) would pass the 4x comparison. A native 30
  // by 40 needs exactly 120 by 160.
  if (sprite.native_size == engine::Vec2i() || sprite.size.x != 4 * sprite.native_size.x ||
      sprite.size.y != 4 * sprite.native_size.y) {
    return nullptr;
  }
  auto cached = cache_.find(sprite.file);
  if (cached == cache_.end()) {
    const auto path = engine::files::resolve_package_path(sprite.file);
    std::shared_ptr<const engine::Texture> loaded = path ? engine::Texture::load_png(*path) : nullptr;
    // A failed load is stored as null too, so it is not tried again.
    cached = cache_.emplace(sprite.file, std::move(loaded)).first;
  }
  const std::shared_ptr<const engine::Texture>& picture = cached->second;
  if (!picture || picture->width() != sprite.size.x || picture->height() != sprite.size.y) return nullptr;
  return picture;
}
