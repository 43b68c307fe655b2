/*
 * Turns the gold pixels of one avatar frame into a soft halo picture and hands out borrowed
 * pointers to it. A request is first reduced to a checked profile, then looked up in a
 * program-wide map, and only a miss scans the sheet. The scan marks gold pixels as zero distance
 * in a padded field, spreads distances over it, turns them into alpha and crops the result.
 * Offsets are measured from the frame's corner, so the caller can place the halo without knowing
 * the padding.
 */
#include "screens/avatar_contour_glow.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/texture.hpp"
#include "screens/avatar_hd.hpp"

namespace {

// The paint and image pointers inside `glow` stay null here. They are filled in on the copy that
// `build` returns, once the entry has its final address in the map.
struct Stored {
  std::unique_ptr<engine::Texture> paint;
  engine::Image image;
  AvatarContourGlow::Glow glow;
};

// Lives as long as the program, like the light conversions: refusals are kept too.
std::map<std::string, std::optional<Stored>, std::less<>>& glows() {
  static auto* cache = new std::map<std::string, std::optional<Stored>, std::less<>>();
  return *cache;
}

// Only an absent value takes the fallback. One that is present but no finite number gives nothing,
// so a mistyped profile is refused instead of being drawn with defaults.
std::optional<double> number_or(const engine::Value& value, double fallback) {
  if (value.is_null()) return fallback;
  if (!value.is_number() || !std::isfinite(value.as_real())) return std::nullopt;
  return value.as_real();
}

// The texture is not part of the key, so `identity` has to tell sheets apart. Sigma and strength
// are printed with 17 digits, enough to keep any two different doubles apart.
std::string cache_key(const std::string& identity, const engine::Rect2& region, const AvatarContourGlow::Profile& p) {
  char text[256];
  std::snprintf(text, sizeof text, "|%g,%g,%g,%g|%g,%g,%g,%g|%lld|%.17g|%.17g", region.position.x, region.position.y,
                region.size.x, region.size.y, p.uv_region.position.x, p.uv_region.position.y, p.uv_region.size.x,
                p.uv_region.size.y, static_cast<long long>(p.radius), p.sigma, p.strength);
  return identity + text;
}

// Two passes of the chamfer distance over a w x h field, in place.
void chamfer(std::vector<float>& field, int w, int h) {
  const auto at = [&](int x, int y) -> float& { return field[static_cast<size_t>(y) * static_cast<size_t>(w) + x]; };
  const auto relax = [&](float& cell, int x, int y, float step) {
    if (x >= 0 && y >= 0 && x < w && y < h) cell = std::min(cell, at(x, y) + step);
  };
  constexpr float D = AvatarContourGlow::DIAGONAL;
  // The forward pass carries distances right and down, so each cell reads only neighbours already
  // settled in this pass. From a seed at (5,5), cell (6,6) gets 1.414 and (7,6) gets 2.414.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float& cell = at(x, y);
      relax(cell, x - 1, y, 1.0f);
      relax(cell, x, y - 1, 1.0f);
      relax(cell, x - 1, y - 1, D);
      relax(cell, x + 1, y - 1, D);
    }
  }
  // The backward pass mirrors the first and brings distances left and up. Without it, cells above
  // a seed would keep their starting value.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      float& cell = at(x, y);
      relax(cell, x + 1, y, 1.0f);
      relax(cell, x, y + 1, 1.0f);
      relax(cell, x - 1, y + 1, D);
      relax(cell, x + 1, y + 1, D);
    }
  }
}

std::optional<Stored> make(const engine::Image& sheet, const engine::Rect2& region, const AvatarContourGlow::Profile& p) {
  const int x0 = static_cast<int>(std::floor(region.position.x));
  const int y0 = static_cast<int>(std::floor(region.position.y));
  const int w = static_cast<int>(std::floor(region.size.x));
  const int h = static_cast<int>(std::floor(region.size.y));
  // A region that leaves the sheet is refused, not clamped, so the pixel reads below need no
  // bounds checks of their own.
  if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > sheet.width() || y0 + h > sheet.height()) return std::nullopt;
  const int r = static_cast<int>(p.radius);
  // The field has a margin of r on each side so the halo can spread past the frame: a 100x80 frame
  // with radius 12 gives 124x104.
  const int fw = w + 2 * r;
  const int fh = h + 2 * r;
  // The start value only has to exceed r. A cell that no seed reaches then fails the `d > r` test
  // below and stays transparent.
  std::vector<float> field(static_cast<size_t>(fw) * static_cast<size_t>(fh), 2.0f * static_cast<float>(r));
  int64_t seeds = 0;
  const engine::Rect2& uv = p.uv_region;
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(h);
    // The range is half-open and measured at the pixel's top-left corner. With the full unit
    // square no row is lost, as v stays below 1.
    if (v < uv.position.y || v >= uv.end().y) continue;
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(w);
      if (u < uv.position.x || u >= uv.end().x) continue;
      const engine::Rgba8 c = sheet.pixel(x0 + x, y0 + y);
      if (!AvatarContourGlow::gold(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f)) continue;
      field[static_cast<size_t>(y + r) * static_cast<size_t>(fw) + static_cast<size_t>(x + r)] = 0.0f;
      ++seeds;
    }
  }
  // A handful of stray gold pixels makes no glow.
  if (seeds < AvatarContourGlow::SEEDS_MIN) return std::nullopt;
  chamfer(field, fw, fh);
  engine::Image lit(fw, fh);
  int left = fw, top = fh, right = -1, bottom = -1;
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      const double d = field[static_cast<size_t>(y) * static_cast<size_t>(fw) + static_cast<size_t>(x)];
      if (d > static_cast<double>(r)) continue;
      // With sigma 3.25 and strength 0.65, a seed itself gets alpha 166, distance 3 gets 108, and
      // distance 12 rounds to 0. The visible halo can therefore end before the radius does.
      const double alpha = p.strength * std::exp(-d * d / (2.0 * p.sigma * p.sigma));
      const auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
      // Pixels that round to nothing must not widen the bounds, or the crop would keep an empty
      // border.
      if (a == 0) continue;
      constexpr engine::Color G = AvatarContourGlow::GLOW;
      lit.set_pixel(x, y, {static_cast<uint8_t>(std::lround(G.r * 255.0f)), static_cast<uint8_t>(std::lround(G.g * 255.0f)),
                           static_cast<uint8_t>(std::lround(G.b * 255.0f)), a});
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  // `right` is still -1 when no pixel was lit, as with a strength of 0.001, where even a seed
  // rounds to 0.
  if (right < left) return std::nullopt;
  const int cw = right - left + 1;
  const int ch = bottom - top + 1;
  engine::Image crop(cw, ch);
  for (int y = 0; y < ch; ++y) {
    for (int x = 0; x < cw; ++x) crop.set_pixel(x, y, lit.pixel(left + x, top + y));
  }
  Stored stored;
  // The image is copied before the move on the next line, which gives `crop` away to the texture.
  stored.image = crop;
  stored.paint = engine::Texture::from_image(std::move(crop), engine::TextureFilter::linear);
  stored.glow.source = engine::Rect2(0.0f, 0.0f, static_cast<float>(cw), static_cast<float>(ch));
  // Taking r off turns field coordinates into frame coordinates. With r 12, a left edge at 1
  // becomes -11, that is, 11 pixels outside the frame.
  stored.glow.pixel_offset = engine::Vec2(static_cast<float>(left - r), static_cast<float>(top - r));
  stored.glow.pixel_size = engine::Vec2(static_cast<float>(cw), static_cast<float>(ch));
  stored.glow.seed_count = seeds;
  return stored;
}

}  // namespace

std::optional<AvatarContourGlow::Profile> AvatarContourGlow::profile(const engine::Value& value) {
  if (!value.is_dict()) return std::nullopt;
  Profile p;
  const auto radius = number_or(value["radius"], static_cast<double>(RADIUS_DEFAULT));
  const auto sigma = number_or(value["sigma"], SIGMA_DEFAULT);
  const auto strength = number_or(value["strength"], STRENGTH_DEFAULT);
  if (!radius || !sigma || !strength) return std::nullopt;
  // The fraction is dropped before the range check, so 0.9 is refused and 24.7 counts as 24. Sigma
  // is then held against the whole radius: 3.5 is too large for a radius of 3.9.
  const double whole = std::trunc(*radius);
  if (whole < 1.0 || whole > static_cast<double>(RADIUS_MAX)) return std::nullopt;
  p.radius = static_cast<int64_t>(whole);
  if (!(*sigma > 0.0) || *sigma > whole || !(*strength > 0.0) || *strength > 1.0) return std::nullopt;
  p.sigma = *sigma;
  p.strength = *strength;
  if (!value["uv_region"].is_null()) {
    const auto uv = AvatarHd::rect_value(value["uv_region"]);
    if (!uv) return std::nullopt;
    p.uv_region = *uv;
  }
  return p;
}

// Needs a nearly opaque, not too dark pixel whose red and green are close. The hue runs from 0 at
// red to 1 at yellow: (1, 0.8, 0.2) gives 0.6 / 0.8 = 0.75 and passes. Greys have almost no spread
// between red and blue, so they get hue 0 and fail, which also avoids dividing by zero.
bool AvatarContourGlow::gold(float r, float g, float b, float a) {
  if (!(a > 0.8f && g > 0.12f && g >= 0.65f * r && r >= 0.9f * g)) return false;
  const float spread = r - b;
  const float hue = spread > 0.03f ? (g - b) / spread : 0.0f;
  return hue > 0.62f && hue < 1.05f;
}

std::optional<AvatarContourGlow::Glow> AvatarContourGlow::build(const engine::Texture& texture,
                                                                const engine::Rect2& region,
                                                                const engine::Value& profile_value,
                                                                const std::string& identity) {
  const auto p = profile(profile_value);
  if (!p) return std::nullopt;
  auto& cache = glows();
  const std::string key = cache_key(identity, region, *p);
  auto it = cache.find(key);
  // A refusal is stored as an empty entry, so a frame without enough gold is scanned once and not
  // at every call.
  if (it == cache.end()) it = cache.emplace(key, make(texture.image(), region, *p)).first;
  if (!it->second) return std::nullopt;
  Glow glow = it->second->glow;
  // These pointers stay valid because map nodes do not move and nothing erases them. The caller
  // borrows them and must not delete them.
  glow.paint = it->second->paint.get();
  glow.image = &it->second->image;
  return glow;
}
