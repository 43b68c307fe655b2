/*
 * Looks up a sharper still for an avatar piece in a JSON catalog and works out where to draw it in
 * the old piece's coordinates. The catalog's outer shape is checked once at construction, while
 * each entry is checked when it is asked for, so one bad entry costs only its own piece. A lookup
 * goes from the entry to its sheet, loads the picture through a shared program-wide map, and then
 * fits the region around the piece's pivot. The static readers keep no object state and also serve
 * other catalogs of the same form.
 */
#include "screens/avatar_hd.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/texture.hpp"

namespace {

constexpr std::string_view HD_PACKAGE_PREFIX = "assets/";

// Substitute sheets by file, for the program's life (textures outlive every drawer, and the map
// is never torn down at exit after the texture registry it would report to). Null for a file
// that is missing or no picture.
const engine::Texture* loaded_sheet(const std::filesystem::path& file) {
  static auto* sheets = new std::map<std::filesystem::path, std::unique_ptr<engine::Texture>>();
  // A null texture is remembered too, so a file that was missing at the first request stays
  // missing until the program restarts.
  if (auto it = sheets->find(file); it != sheets->end()) return it->second.get();
  std::unique_ptr<engine::Texture> texture;
  if (engine::files::is_regular_file(file)) texture = engine::Texture::load_png(file, engine::TextureFilter::linear);
  return sheets->emplace(file, std::move(texture)).first->second.get();
}

// Passing this test also makes the divisions by width and height in `piece` and `fitted_size`
// valid.
bool hd_has_area(const engine::Rect2& r) { return r.size.x > 0.0f && r.size.y > 0.0f; }

// Shared edges count as inside, so a region may cover the whole sheet.
bool inside(const engine::Rect2& whole, const engine::Rect2& part) {
  return part.position.x >= whole.position.x && part.position.y >= whole.position.y &&
         part.end().x <= whole.end().x && part.end().y <= whole.end().y;
}

// The category of a key "gender:category:id" (a "kvd:" prefix allowed), or -1.
int key_category(std::string_view key) {
  // "kvd:0:2:57" and "0:2:57" both give 2. A key without a colon, or with anything but 0 to 3
  // after the first one, gives -1.
  if (key.starts_with("kvd:")) key.remove_prefix(4);
  const size_t first = key.find(':');
  if (first == std::string_view::npos || first + 1 >= key.size()) return -1;
  return key[first + 1] >= '0' && key[first + 1] <= '3' ? key[first + 1] - '0' : -1;
}

}  // namespace

AvatarHd::AvatarHd() {
  if (auto catalog = read_accepted(CATALOG_FILE, &AvatarHd::accepts)) {
    catalog_ = std::move(*catalog);
    accepted_ = true;
  }
}

// The check runs in the initialiser, before the body moves the catalog away. A refused catalog is
// dropped and `catalog_` stays empty.
AvatarHd::AvatarHd(engine::Value catalog) : accepted_(accepts(catalog)) {
  if (accepted_) catalog_ = std::move(catalog);
}

// The caller passes its own test, so catalogs with different required sections can share the
// reading. A file that cannot be read and one that is refused look the same to the caller.
std::optional<engine::Value> AvatarHd::read_accepted(std::string_view file, bool (*accepts)(const engine::Value&)) {
  const auto json = engine::json_io::read_file(engine::files::package_path(file));
  if (!json) return std::nullopt;
  engine::Value catalog = engine::json_io::to_value(*json);
  if (!accepts(catalog)) return std::nullopt;
  return catalog;
}

bool AvatarHd::accepts(const engine::Value& catalog) {
  return catalog.is_dict() && catalog["version"].is_number() && catalog["version"].as_real() == 1.0 &&
         catalog["pieces"].is_dict() && catalog["sheets"].is_dict();
}

// The order is x, y, width, height. Zero and negative sizes pass here, so callers that need an
// area must test for it themselves.
std::optional<engine::Rect2> AvatarHd::rect_value(const engine::Value& value) {
  if (!value.is_list() || value.as_list().size() != 4) return std::nullopt;
  float side[4];
  for (size_t i = 0; i < 4; ++i) {
    const engine::Value& entry = value.as_list()[i];
    if (!entry.is_number() || !std::isfinite(entry.as_real())) return std::nullopt;
    side[i] = static_cast<float>(entry.as_real());
  }
  return engine::Rect2(side[0], side[1], side[2], side[3]);
}

std::optional<engine::Vec2> AvatarHd::pair_value(const engine::Value& value) {
  if (!value.is_list() || value.as_list().size() != 2) return std::nullopt;
  const engine::List& list = value.as_list();
  for (const engine::Value& entry : list) {
    if (!entry.is_number() || !std::isfinite(entry.as_real())) return std::nullopt;
  }
  return engine::Vec2(static_cast<float>(list[0].as_real()), static_cast<float>(list[1].as_real()));
}

std::optional<AvatarHd::SheetRegion> AvatarHd::sheet_region(const engine::Value& catalog, const engine::Value& entry) {
  if (!entry.is_dict() || !entry["sheet"].is_string()) return std::nullopt;
  const std::string name = entry["sheet"].as_string();
  const engine::Value& sheet = catalog["sheets"][name];
  const auto size = pair_value(sheet["size"]);
  if (!sheet.is_dict() || !sheet["file"].is_string() || !size) return std::nullopt;
  std::string relative = sheet["file"].as_string();
  // Catalog paths may carry the package folder's prefix; it is cut off because the path is
  // resolved relative to the package.
  if (relative.starts_with(HD_PACKAGE_PREFIX)) relative.erase(0, HD_PACKAGE_PREFIX.size());
  const auto file = engine::files::resolve_package_path(relative);
  const engine::Texture* texture = file ? loaded_sheet(*file) : nullptr;
  // Regions are given in pixels of a sheet of the stated size. In a picture of another size they
  // would cut out the wrong part, so any mismatch refuses the entry.
  if (texture == nullptr || static_cast<float>(texture->width()) != size->x ||
      static_cast<float>(texture->height()) != size->y) {
    return std::nullopt;
  }
  const auto region = rect_value(entry["region"]);
  const engine::Rect2 whole(0.0f, 0.0f, size->x, size->y);
  if (!region || !hd_has_area(*region) || !inside(whole, *region)) return std::nullopt;
  return SheetRegion{texture, *region, name};
}

// The tighter side decides: 400x200 into 100x100 scales by min(0.25, 0.5) and gives 100x50. Both
// sides of `region` must be non-zero.
engine::Vec2 AvatarHd::fitted_size(engine::Vec2 region, engine::Vec2 native) {
  return region * std::min(native.x / region.x, native.y / region.y);
}

std::optional<AvatarHd::Piece> AvatarHd::piece(std::string_view key, int frame) const {
  if (!accepted_) return std::nullopt;
  const engine::Value& entry = catalog_["pieces"][std::string(key)];
  const auto sheet = sheet_region(catalog_, entry);
  const auto native_rect = rect_value(entry["native_rect"]);
  const auto pivot = pair_value(entry["native_pivot"]);
  if (!sheet || !native_rect || !hd_has_area(*native_rect) || !pivot) return std::nullopt;
  // The pivot is kept as a fraction of the native rectangle, so it holds its place when the fitted
  // picture is smaller. For a rectangle at (10,20) of 100x100 with pivot (60,120) the fraction is
  // (0.5, 1). A picture fitted to 100x50 then starts at (10,70) and still stands on the pivot.
  const engine::Vec2 from_corner = *pivot - native_rect->position;
  const engine::Vec2 registration(from_corner.x / native_rect->size.x, from_corner.y / native_rect->size.y);
  const engine::Vec2 fitted = fitted_size(sheet->region.size, native_rect->size);
  const engine::Value& offsets = entry["offsets"];
  if (!offsets.is_list() || offsets.as_list().size() != static_cast<size_t>(FRAMES)) return std::nullopt;
  // The frame's offset must be readable, though it does not move the still.
  if (!pair_value(offsets.as_list()[static_cast<size_t>(std::clamp(frame, 0, FRAMES - 1))])) return std::nullopt;
  const engine::Vec2 shift(fitted.x * registration.x, fitted.y * registration.y);
  return Piece{sheet->texture, sheet->texture, sheet->region, engine::Rect2(*pivot - shift, fitted)};
}

// A key whose category cannot be read is handled like any piece other than a body.
std::optional<AvatarHd::Piece> AvatarHd::portrait(std::string_view key) const {
  return piece(key, key_category(key) == 1 ? 0 : PORTRAIT_FRAME);
}
