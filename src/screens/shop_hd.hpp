#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/vec2i.hpp"

namespace engine {
class Texture;
}

// A lookup of 4x shop sprites by key, from a catalog of version 1 and scale 4. Each picture file
// is loaded at most once; a sprite is given only at exactly four times its native size.
class ShopHd final {
 public:
  static constexpr const char* PATH = "hd/shop/catalog.json";

  struct Sprite {
    engine::Vec2i native_size;
    engine::Vec2i size;
    std::string file;  // package path
  };

  explicit ShopHd(std::string_view path = PATH);
  ~ShopHd();
  ShopHd(const ShopHd&) = delete;
  ShopHd& operator=(const ShopHd&) = delete;

  // Two finite, whole, positive numbers as a size; (0, 0) for anything else.
  static engine::Vec2i dimensions(const nlohmann::json& value);

  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }
  std::shared_ptr<const engine::Texture> texture(std::string_view key);

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> cache_;
};
