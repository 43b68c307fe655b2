#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"
#include "engine/render/command_buffer.hpp"

namespace engine {
class Texture;
}

struct AvatarItem;

// High-resolution layers for converted avatar pieces, from their own catalog (fitted around the
// avatar origin, attached to the base layer, opacity-matched, with a gold contour glow, an
// overlay or a curved light mesh), their portraits, and the light conversion every light layer
// of an avatar is drawn through. The catalog is read and accepted or refused whole when the
// object is made; a refused or missing catalog refuses every layer.
class AvatarKvdHd final {
 public:
  static constexpr std::string_view CATALOG_FILE = "hd/avatars/kvd/catalog.json";
  static constexpr std::string_view LAYER_TAG = "|layer:";
  static constexpr int CURVE_ROWS = 64;
  static constexpr size_t KNOTS_MIN = 2;
  static constexpr size_t KNOTS_MAX = 32;
  static constexpr float SCALE_MAX = 2.0f;
  static constexpr int64_t GLASSES = 2;

  // A light layer converted for drawing: the picture and its whole rectangle.
  struct Light {
    const engine::Texture* paint = nullptr;
    engine::Rect2 source;
  };
  // Triangles over a texture: two vertices per row, indices three by three.
  struct Mesh {
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
  };
  struct Curve {
    std::shared_ptr<const Mesh> mesh;
    engine::Rect2 bounds;
  };
  // One substitute layer, in avatar pixels around the origin.
  struct Layer {
    const engine::Texture* texture = nullptr;
    const engine::Texture* paint = nullptr;
    engine::Rect2 source;
    engine::Rect2 target;
    bool effect = false;
    bool draw_behind = false;
    float opacity = 1.0f;
    std::shared_ptr<const Mesh> mesh;
    bool contour_derived = false;
    // The layer's own region in its sheet (the source before a glow or conversion replaced it).
    engine::Rect2 region;
    std::string sheet;
  };

  // Reads the packaged catalog.
  AvatarKvdHd();
  // This catalog instead, accepted or refused whole the same way.
  explicit AvatarKvdHd(engine::Value catalog);

  // Version 1 with `sheets`, `layers` and `portraits` all objects.
  static bool accepts(const engine::Value& catalog);
  bool accepted() const { return accepted_; }

  // The region of the texture with each pixel's alpha multiplied by its brightest colour
  // channel, so dark pixels vanish and colours stay; sampled linearly. Made once per identity
  // for the program (identities name the sheet and frame) and kept for its life; a region with
  // no pixel inside the texture gives no paint. Main thread only.
  static Light light_layer(const engine::Texture& texture, const engine::Rect2& region, const std::string& identity);

  // The substitute of one layer of a converted piece, or nothing when any check refuses it.
  std::optional<Layer> piece(std::string_view key, int index) const;
  // At least one layer, and a substitute for every one.
  bool complete(const AvatarItem& item) const;
  std::optional<Layer> portrait(std::string_view key) const;
  // The base rectangle bent by the knots [v, source x, target x, target y, width]: 65 rows of
  // two vertices; cached per base and knots for the program's life.
  static std::optional<Curve> curve_light(const engine::Rect2& base, const engine::Value& knots);

 private:
  std::optional<Layer> base_layer(std::string_view key, int index) const;
  bool attach(std::string_view key, const engine::Value& attachment, Layer& layer) const;
  bool glow(std::string_view key, const engine::Value& profile, Layer& layer) const;
  bool overlay(std::string_view key, const engine::Value& overlay, Layer& layer) const;
  bool bend(std::string_view key, const engine::Value& knots, Layer& layer) const;

  engine::Value catalog_;
  bool accepted_ = false;
};
