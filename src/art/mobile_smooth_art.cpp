/*
 * Picks the enlarged sheets that may stand in for a mobile's native ones. The catalog is judged
 * once as a whole, against the kind, folder and frame-table digest, and after that sheet by sheet,
 * so a refused sheet drops out of the result without costing the others.
 */
#include "art/mobile_smooth_art.hpp"

#include "art/mobile_sprite.hpp"
#include "art/smooth_catalog.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/sha256.hpp"
#include "engine/render/texture.hpp"

namespace mobile_smooth_art {

namespace {

// Gives an empty digest when the table's path does not resolve or the file cannot be hashed.
std::string frames_digest(std::string_view asset_folder) {
  const auto path = MobileSprite::folder_file(asset_folder, FrameTable::FILE);
  if (!path) return {};
  return engine::sha256::of_file(*path).value_or("");
}

}  // namespace

Pictures load_sheets(std::string_view root, std::string_view kind, std::string_view asset_folder,
                     const FrameTable& meta, const Pictures& native) {
  return validated(root, read_catalog(root), kind, asset_folder, meta, native);
}

engine::Value read_catalog(std::string_view root) {
  if (root.empty()) return engine::Dict{};
  const auto path = MobileSprite::folder_file(root, "catalog.json");
  const auto json = path ? engine::json_io::read_file(*path) : std::nullopt;
  if (!json || !json->is_object()) return engine::Dict{};
  return engine::json_io::to_value(*json);
}

Pictures validated(std::string_view root, const engine::Value& catalog, std::string_view kind,
                   std::string_view asset_folder, const FrameTable& meta, const Pictures& native) {
  Pictures accepted;
  if (root.empty() || !smooth_catalog::catalog_accepted(catalog, kind, asset_folder, frames_digest(asset_folder))) {
    return accepted;
  }
  for (const auto& [name, picture] : native) {
    if (!picture) continue;
    // The size comes from the native picture in hand, and both the catalog entry and the
    // substitute are measured against it.
    const smooth_catalog::PictureSize size{picture->width(), picture->height()};
    if (!smooth_catalog::sheet_accepted(catalog, name, meta, asset_folder, size)) continue;
    std::shared_ptr<const engine::Texture> substitute = MobileSprite::load_sheet(root, name);
    // Both sides must match exactly, since source rectangles are scaled by one density and any
    // other size would shift the frames.
    if (!substitute || substitute->width() != size.width * smooth_catalog::SCALE ||
        substitute->height() != size.height * smooth_catalog::SCALE) {
      continue;
    }
    accepted.emplace(name, std::move(substitute));
  }
  return accepted;
}

}  // namespace mobile_smooth_art
