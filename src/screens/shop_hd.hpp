#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "screens/shop_hd_catalog.hpp"

namespace engine {
class Texture;
}

// A lookup of 4x shop sprites by key. Each picture file is loaded at most once; a sprite is
// given only at exactly four times its native size.
class ShopHd final {
 public:
  static constexpr const char* PATH = "hd/shop/catalog.json";

  explicit ShopHd(std::string_view path = PATH);
  ~ShopHd();
  ShopHd(const ShopHd&) = delete;
  ShopHd& operator=(const ShopHd&) = delete;

  // Two finite, whole, positive numbers as a size; (0, 0) for anything else.
  static engine::Vec2i dimensions(const nlohmann::json& value);

  const shop_hd_catalog::Sprites& sprites() const { return sprites_; }
  std::shared_ptr<const engine::Texture> texture(std::string_view key);

 private:
  shop_hd_catalog::Sprites sprites_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> cache_;
};
