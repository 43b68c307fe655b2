#include "screens/avatar_kvd_hd.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/render/texture.hpp"
#include "screens/avatar_hd.hpp"

namespace {

struct Conversion {
  std::unique_ptr<engine::Texture> paint;
  engine::Rect2 source;
};

// Lives as long as the program: textures outlive every drawer, and the map is never torn down
// at exit after the texture registry it would report to.
std::map<std::string, Conversion, std::less<>>& conversions() {
  static auto* cache = new std::map<std::string, Conversion, std::less<>>();
  return *cache;
}

engine::Image lit_pixels(const engine::Image& sheet, int x0, int y0, int w, int h) {
  engine::Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      engine::Rgba8 p = sheet.pixel(x0 + x, y0 + y);
      const int brightest = std::max({p.r, p.g, p.b});
      p.a = static_cast<uint8_t>((p.a * brightest + 127) / 255);
      out.set_pixel(x, y, p);
    }
  }
  return out;
}

}  // namespace

AvatarKvdHd::AvatarKvdHd() {
  if (auto catalog = AvatarHd::read_accepted(CATALOG_FILE, &AvatarKvdHd::accepts)) {
    catalog_ = std::move(*catalog);
    accepted_ = true;
  }
}

bool AvatarKvdHd::accepts(const engine::Value& catalog) {
  return catalog.is_dict() && catalog["version"].is_number() && catalog["version"].as_real() == 1.0 &&
         catalog["sheets"].is_dict() && catalog["layers"].is_dict() && catalog["portraits"].is_dict();
}

AvatarKvdHd::Light AvatarKvdHd::light_layer(const engine::Texture& texture, const engine::Rect2& region,
                                            const std::string& identity) {
  auto& cache = conversions();
  if (auto it = cache.find(identity); it != cache.end()) return {it->second.paint.get(), it->second.source};
  const engine::Image& sheet = texture.image();
  const int x0 = std::clamp(static_cast<int>(std::floor(region.position.x)), 0, sheet.width());
  const int y0 = std::clamp(static_cast<int>(std::floor(region.position.y)), 0, sheet.height());
  const int x1 = std::clamp(static_cast<int>(std::floor(region.end().x)), x0, sheet.width());
  const int y1 = std::clamp(static_cast<int>(std::floor(region.end().y)), y0, sheet.height());
  Conversion conversion;
  if (x1 > x0 && y1 > y0) {
    conversion.paint = engine::Texture::from_image(lit_pixels(sheet, x0, y0, x1 - x0, y1 - y0),
                                                   engine::TextureFilter::linear);
    conversion.source = engine::Rect2(0, 0, static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
  }
  const auto& kept = cache.emplace(identity, std::move(conversion)).first->second;
  return {kept.paint.get(), kept.source};
}

std::optional<AvatarKvdHd::Layer> AvatarKvdHd::piece(std::string_view, int) const { return std::nullopt; }

bool AvatarKvdHd::complete(const AvatarItem&) const { return false; }

std::optional<AvatarKvdHd::Layer> AvatarKvdHd::portrait(std::string_view) const { return std::nullopt; }
