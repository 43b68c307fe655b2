#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Canvas;
class Image;
class Texture;
}  // namespace engine

// A high-resolution atlas cut into a grid of parts, drawn with linear filtering. Each cell's
// part rectangle comes from the atlas's record in the package's region catalog when that record
// matches the picture and the grid exactly; otherwise from the cell's opaque bounding box.
class HdSheet final {
 public:
  static constexpr std::string_view CATALOG = "hd/atlas_regions.json";

  // `path` inside the package, such as "hd/mobile_parts.png".
  HdSheet(std::string_view path, int64_t columns, int64_t rows);
  ~HdSheet();
  HdSheet(const HdSheet&) = delete;
  HdSheet& operator=(const HdSheet&) = delete;

  bool available() const { return texture_ != nullptr; }
  // The part of a cell, empty when the cell has none or lies outside the grid.
  engine::Rect2 region(int64_t row, int64_t column) const;
  bool catalog_valid() const { return catalog_valid_; }
  const std::map<std::string, engine::Rect2, std::less<>>& components() const { return components_; }
  const engine::Texture* paint() const { return texture_.get(); }
  int64_t columns() const { return columns_; }
  int64_t rows() const { return rows_; }

  // Where the opaque footprint of `source` of another texture lands when that source is mapped
  // onto `target`; nothing when the source holds no opaque pixel.
  std::optional<engine::Rect2> destination(const engine::Texture& texture, const engine::Rect2& source,
                                           const engine::Rect2& target);
  // Draws the part of (row, column) into that footprint; false when there is nothing to draw.
  bool draw_patch(engine::Canvas& view, int64_t row, int64_t column, const engine::Texture& texture,
                  const engine::Rect2& source, const engine::Rect2& target, engine::Color color = engine::WHITE);

  // The smallest rectangle holding every pixel of `span` whose alpha is not zero (empty when
  // none), in picture pixels.
  static engine::Rect2 opaque_bounds(const engine::Image& image, const engine::Rect2& span);

 private:
  void read_catalog(std::string_view name);
  void scan();

  int64_t columns_;
  int64_t rows_;
  std::shared_ptr<const engine::Texture> texture_;
  std::vector<engine::Rect2> regions_;
  bool catalog_valid_ = false;
  std::map<std::string, engine::Rect2, std::less<>> components_;
  std::map<std::pair<uint64_t, std::string>, std::optional<engine::Rect2>> footprints_;
};
