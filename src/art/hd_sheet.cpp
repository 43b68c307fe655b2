/*
 * Cuts a large atlas into grid cells and draws a cell's part where the visible pixels of another
 * texture's frame would have landed. The constructor fills regions_ once, from the region catalog
 * or by scanning the pixels, and region() reads it by row and column. draw_patch() joins that part
 * with destination(), which measures the other texture's opaque area and scales it into the
 * target. Those measurements are kept in footprints_, so a source rectangle is scanned once per
 * texture id.
 */
#include "art/hd_sheet.hpp"

#include "art/rig_catalog.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"

using engine::Rect2;

// Negative counts become 0, which leaves the grid empty: scan() never enters its loops, and
// region() rejects any cell.
HdSheet::HdSheet(std::string_view path, int64_t columns, int64_t rows)
    : columns_(std::max<int64_t>(0, columns)), rows_(std::max<int64_t>(0, rows)) {
  const std::filesystem::path file = engine::files::package_path(path);
  // Decoded only when drawn or scanned: a catalogued atlas that nothing draws costs no pixels.
  texture_ = engine::TextureCache::shared().load_on_first_use(file, engine::TextureFilter::linear);
  if (!texture_) return;
  // The catalog is keyed by the bare file name, such as "mobile_parts.png", without its folder.
  read_catalog(file.filename().string());
  // Scanning needs the decoded pixels, so a matching catalog record is what keeps the load
  // deferred.
  if (!catalog_valid_) scan();
}

HdSheet::~HdSheet() = default;

void HdSheet::read_catalog(std::string_view name) {
  const auto json = engine::json_io::read_file(engine::files::package_path(CATALOG));
  if (!json || !json->is_object()) return;
  const engine::Value catalog = engine::json_io::to_value(*json);
  auto record = rig_catalog::atlas_record(catalog[name], texture_->width(), texture_->height(), columns_, rows_);
  // A record that is refused leaves catalog_valid_ false, and the constructor falls back to
  // scan().
  if (!record) return;
  regions_ = std::move(record->regions);
  components_ = std::move(record->components);
  catalog_valid_ = true;
}

Rect2 HdSheet::opaque_bounds(const engine::Image& image, const Rect2& span) {
  // The span is clipped to the picture, with x1 and y1 exclusive, so the pixel reads below stay in
  // bounds.
  const int x0 = std::max(0, static_cast<int>(span.position.x));
  const int y0 = std::max(0, static_cast<int>(span.position.y));
  const int x1 = std::min(image.width(), static_cast<int>(span.end().x));
  const int y1 = std::min(image.height(), static_cast<int>(span.end().y));
  // The limits start inverted. For columns 10 to 19, left starts at 20 and right at 9, so right
  // stays below left when no opaque pixel is found.
  int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (image.alpha(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {};
  // Both limits are inclusive, hence the added 1: left 12 and right 15 make a width of 4.
  return Rect2(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
               static_cast<float>(bottom - top + 1));
}

void HdSheet::scan() {
  const engine::Image& image = texture_->image();
  const double w = image.width();
  const double h = image.height();
  regions_.clear();
  for (int64_t row = 0; row < rows_; ++row) {
    for (int64_t column = 0; column < columns_; ++column) {
      // Edges are cut from the full width, not from a rounded cell size. A picture 100 px wide in
      // 3 columns has edges at 0, 33, 66 and 100, so neighbours share an edge and no pixel is lost
      // or counted twice.
      const auto x0 = static_cast<float>(static_cast<int>(static_cast<double>(column) * w / static_cast<double>(columns_)));
      const auto y0 = static_cast<float>(static_cast<int>(static_cast<double>(row) * h / static_cast<double>(rows_)));
      const auto x1 = static_cast<float>(static_cast<int>(static_cast<double>(column + 1) * w / static_cast<double>(columns_)));
      const auto y1 = static_cast<float>(static_cast<int>(static_cast<double>(row + 1) * h / static_cast<double>(rows_)));
      // An empty cell still adds its empty rectangle, since region() finds a cell at row *
      // columns_ + column.
      regions_.push_back(opaque_bounds(image, Rect2(x0, y0, x1 - x0, y1 - y0)));
    }
  }
}

Rect2 HdSheet::region(int64_t row, int64_t column) const {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return {};
  const auto index = static_cast<size_t>(row * columns_ + column);
  return index < regions_.size() ? regions_[index] : Rect2{};
}

std::optional<Rect2> HdSheet::destination(const engine::Texture& texture, const Rect2& source, const Rect2& target) {
  const std::string key = std::to_string(source.position.x) + "," + std::to_string(source.position.y) + "," +
                          std::to_string(source.size.x) + "," + std::to_string(source.size.y);
  // A new entry starts as nullopt and stays so when the source has no opaque pixel, so the empty
  // result is remembered as well.
  auto [it, fresh] = footprints_.try_emplace({texture.id(), key});
  if (fresh) {
    const Rect2 bounds = opaque_bounds(texture.image(), source);
    if (bounds.size.x > 0 && bounds.size.y > 0) it->second = bounds;
  }
  // The size test also protects the divisions below from zero.
  if (!it->second || source.size.x <= 0 || source.size.y <= 0) return std::nullopt;
  const engine::Vec2 ratio(target.size.x / source.size.x, target.size.y / source.size.y);
  const Rect2& f = *it->second;
  // For a source of 100 by 50 at (0, 0) and a target of 50 by 25 at (200, 100), the ratio is 0.5.
  // A footprint of 40 by 30 at (20, 10) then lands at (210, 105) with size 20 by 15.
  return Rect2(target.position + engine::Vec2((f.position.x - source.position.x) * ratio.x,
                                              (f.position.y - source.position.y) * ratio.y),
               engine::Vec2(f.size.x * ratio.x, f.size.y * ratio.y));
}

bool HdSheet::draw_patch(engine::Canvas& view, int64_t row, int64_t column, const engine::Texture& texture,
                         const Rect2& source, const Rect2& target, engine::Color color) {
  const Rect2 part = region(row, column);
  if (!available() || part.size.x <= 0 || part.size.y <= 0) return false;
  const std::optional<Rect2> place = destination(texture, source, target);
  if (!place) return false;
  // The part is stretched to fill the footprint, so its proportions follow the other texture's
  // visible area.
  view.draw_texture_region(*texture_, *place, part, color);
  return true;
}
