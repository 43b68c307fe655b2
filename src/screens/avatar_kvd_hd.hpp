#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"

namespace engine {
class Texture;
}

struct AvatarItem;

// High-resolution layers for converted avatar pieces, from their own catalog, and the light
// conversion every light layer of an avatar is drawn through. The catalog is read and accepted
// or refused whole when the object is made; no substitute layer is handed out yet, so every
// piece keeps its live layers.
class AvatarKvdHd final {
 public:
  static constexpr std::string_view CATALOG_FILE = "hd/avatars/kvd/catalog.json";

  // A light layer converted for drawing: the picture and its whole rectangle.
  struct Light {
    const engine::Texture* paint = nullptr;
    engine::Rect2 source;
  };
  // One substitute layer.
  struct Layer {
    const engine::Texture* texture = nullptr;
    engine::Rect2 source;
    engine::Rect2 target;
    bool effect = false;
    bool draw_behind = false;
    float opacity = 1.0f;
  };

  AvatarKvdHd();

  // Version 1 with `sheets`, `layers` and `portraits` all objects.
  static bool accepts(const engine::Value& catalog);
  bool accepted() const { return accepted_; }

  // The region of the texture with each pixel's alpha multiplied by its brightest colour
  // channel, so dark pixels vanish and colours stay; sampled linearly. Made once per identity
  // for the program (identities name the sheet and frame) and kept for its life; a region with
  // no pixel inside the texture gives no paint. Main thread only.
  static Light light_layer(const engine::Texture& texture, const engine::Rect2& region, const std::string& identity);

  // Refused (nothing, false) for every piece.
  std::optional<Layer> piece(std::string_view key, int index) const;
  bool complete(const AvatarItem& item) const;
  std::optional<Layer> portrait(std::string_view key) const;

 private:
  engine::Value catalog_;
  bool accepted_ = false;
};
