/*
 * Builds the drawable layers of "kvd" avatar pieces from a catalog of high-resolution sheets. A
 * layer starts as a sheet region fitted around the origin. It may then be attached to the base
 * layer, given an opacity, turned into a light or a contour glow, laid over the base and bent
 * along a curve. Steps that need the base fetch it as layer 0 of the same key, and a failure at
 * any step refuses the whole layer. Converted textures and bent meshes are kept in program-wide
 * maps, so repeated lookups reuse them.
 */
#include "screens/avatar_kvd_hd.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <cstdio>

#include "engine/render/texture.hpp"
#include "screens/avatar_contour_glow.hpp"
#include "screens/avatar_hd.hpp"
#include "screens/avatar_item.hpp"

namespace {

// A null `paint` is a valid entry: it records that the region held no pixels.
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

// Moves brightness into alpha and leaves the colours alone, so black turns fully transparent and a
// full-bright pixel keeps its alpha. Adding 127 rounds to the nearest value: alpha 200 with a
// brightest channel of 128 gives 25727 / 255, which is 100.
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

using engine::Rect2;
using engine::Vec2;

Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Both ends are allowed, so an anchor may lie exactly on the far edge.
bool unit(Vec2 uv) { return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f; }

// A number of the catalog, or the fallback when it is absent; nothing for any other value.
std::optional<double> kvd_number_or(const engine::Value& value, double fallback) {
  if (value.is_null()) return fallback;
  if (!value.is_number() || !std::isfinite(value.as_real())) return std::nullopt;
  return value.as_real();
}

// The category of "kvd:gender:category:id", or -1.
int64_t kvd_category(std::string_view key) {
  // Accepts any digit from 0 to 9 after the first colon, with or without the prefix; the caller
  // compares the result with the category it wants.
  if (key.starts_with("kvd:")) key.remove_prefix(4);
  const size_t colon = key.find(':');
  if (colon == std::string_view::npos || colon + 1 >= key.size()) return -1;
  const char c = key[colon + 1];
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// One light-curve knot: v, source x, target x, target y, width.
struct Knot {
  double v, source_x, target_x, target_y, width;
};

// Refuses the whole curve if one knot is malformed, since `bend_rows` uses the knots without
// further checks.
std::optional<std::vector<Knot>> read_knots(const engine::Value& value) {
  if (!value.is_list()) return std::nullopt;
  const engine::List& list = value.as_list();
  if (list.size() < AvatarKvdHd::KNOTS_MIN || list.size() > AvatarKvdHd::KNOTS_MAX) return std::nullopt;
  std::vector<Knot> knots;
  for (const engine::Value& entry : list) {
    if (!entry.is_list() || entry.as_list().size() != 5) return std::nullopt;
    double n[5];
    for (size_t i = 0; i < 5; ++i) {
      const engine::Value& x = entry.as_list()[i];
      if (!x.is_number() || !std::isfinite(x.as_real())) return std::nullopt;
      n[i] = x.as_real();
    }
    const Knot k{n[0], n[1], n[2], n[3], n[4]};
    const bool in_range = k.source_x >= 0.0 && k.source_x <= 1.0 && k.target_x >= -0.5 && k.target_x <= 1.5 &&
                          k.target_y >= -0.5 && k.target_y <= 1.5 && k.width > 0.0 && k.width <= 2.0;
    if (!in_range) return std::nullopt;
    // Strictly rising v keeps the divisor in `bend_rows` above zero. Strictly rising target y
    // keeps the rows of the mesh from folding over each other.
    if (!knots.empty() && (k.v <= knots.back().v || k.target_y <= knots.back().target_y)) return std::nullopt;
    knots.push_back(k);
  }
  // With the ends fixed at 0 and 1, every mesh row lies between two knots. It also means there are
  // at least two of them.
  if (knots.front().v != 0.0 || knots.back().v != 1.0) return std::nullopt;
  return knots;
}

// Nine digits for floats and seventeen for doubles keep different values apart, so two curves
// share a key only when their inputs match.
std::string curve_key(const Rect2& base, const std::vector<Knot>& knots) {
  std::string key;
  char text[64];
  for (const float side : {base.position.x, base.position.y, base.size.x, base.size.y}) {
    std::snprintf(text, sizeof text, "%.9g,", side);
    key += text;
  }
  for (const Knot& k : knots) {
    for (const double n : {k.v, k.source_x, k.target_x, k.target_y, k.width}) {
      std::snprintf(text, sizeof text, "%.17g,", n);
      key += text;
    }
  }
  return key;
}

// Samples the curve at evenly spaced rows and places a left and a right vertex on each, collecting
// the bounds on the way.
AvatarKvdHd::Curve bend_rows(const Rect2& base, const std::vector<Knot>& knots) {
  auto mesh = std::make_shared<AvatarKvdHd::Mesh>();
  Vec2 low(1e30f, 1e30f), high(-1e30f, -1e30f);
  for (int row = 0; row <= AvatarKvdHd::CURVE_ROWS; ++row) {
    const double v = static_cast<double>(row) / AvatarKvdHd::CURVE_ROWS;
    // Finds the pair of knots around v; the limit keeps `seg + 1` a valid index. With knots at 0,
    // 0.5 and 1, v = 0.5 stays in the first segment with t = 1, and v = 0.75 falls in the second
    // with t = 0.5.
    size_t seg = 0;
    while (seg + 2 < knots.size() && knots[seg + 1].v < v) ++seg;
    const Knot& a = knots[seg];
    const Knot& b = knots[seg + 1];
    const double t = (v - a.v) / (b.v - a.v);
    const auto lerp = [t](double from, double to) { return from + (to - from) * t; };
    const double sx = lerp(a.source_x, b.source_x);
    const double tx = lerp(a.target_x, b.target_x);
    const double ty = lerp(a.target_y, b.target_y);
    const double w = lerp(a.width, b.width);
    for (const double u : {0.0, 1.0}) {
      // Column `sx` of the picture lands on `tx`, and the row is `w` base widths wide. With sx
      // 0.5, tx 0.6 and w 0.8 the row runs from 0.2 to 1.0 of the base's width.
      const Vec2 shape(static_cast<float>(tx + (u - sx) * w), static_cast<float>(ty));
      const Vec2 pos = base.position + times(base.size, shape);
      mesh->vertices.push_back({pos, Vec2(static_cast<float>(u), static_cast<float>(v)), engine::WHITE});
      low = Vec2(std::min(low.x, pos.x), std::min(low.y, pos.y));
      high = Vec2(std::max(high.x, pos.x), std::max(high.y, pos.y));
    }
  }
  for (int r = 0; r < AvatarKvdHd::CURVE_ROWS; ++r) {
    // Row r owns vertices 2r and 2r + 1, so each strip between two rows makes two triangles. The
    // first strip is 0, 1, 2 and 1, 3, 2.
    for (const int i : {2 * r, 2 * r + 1, 2 * r + 2, 2 * r + 1, 2 * r + 3, 2 * r + 2}) mesh->indices.push_back(i);
  }
  return {std::move(mesh), Rect2(low, high - low)};
}

std::map<std::string, AvatarKvdHd::Curve, std::less<>>& curves() {
  static auto* cache = new std::map<std::string, AvatarKvdHd::Curve, std::less<>>();
  return *cache;
}

}  // namespace

AvatarKvdHd::AvatarKvdHd() {
  if (auto catalog = AvatarHd::read_accepted(CATALOG_FILE, &AvatarKvdHd::accepts)) {
    catalog_ = std::move(*catalog);
    accepted_ = true;
  }
}

// `accepts` sees the catalog before the body moves it, and a refused one is not kept.
AvatarKvdHd::AvatarKvdHd(engine::Value catalog) : accepted_(accepts(catalog)) {
  if (accepted_) catalog_ = std::move(catalog);
}

bool AvatarKvdHd::accepts(const engine::Value& catalog) {
  return catalog.is_dict() && catalog["version"].is_number() && catalog["version"].as_real() == 1.0 &&
         catalog["sheets"].is_dict() && catalog["layers"].is_dict() && catalog["portraits"].is_dict();
}

// The cache looks at `identity` alone. The same identity with another region returns the first
// picture, so callers must give each region its own.
AvatarKvdHd::Light AvatarKvdHd::light_layer(const engine::Texture& texture, const engine::Rect2& region,
                                            const std::string& identity) {
  auto& cache = conversions();
  if (auto it = cache.find(identity); it != cache.end()) return {it->second.paint.get(), it->second.source};
  const engine::Image& sheet = texture.image();
  const int x0 = std::clamp(static_cast<int>(std::floor(region.position.x)), 0, sheet.width());
  const int y0 = std::clamp(static_cast<int>(std::floor(region.position.y)), 0, sheet.height());
  // The far corner is clamped to no less than the near one, so a region off the sheet yields zero
  // pixels and not a negative size.
  const int x1 = std::clamp(static_cast<int>(std::floor(region.end().x)), x0, sheet.width());
  const int y1 = std::clamp(static_cast<int>(std::floor(region.end().y)), y0, sheet.height());
  Conversion conversion;
  if (x1 > x0 && y1 > y0) {
    conversion.paint = engine::Texture::from_image(lit_pixels(sheet, x0, y0, x1 - x0, y1 - y0),
                                                   engine::TextureFilter::linear);
    conversion.source = engine::Rect2(0, 0, static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
  }
  // An empty conversion is stored as well, so callers have to test `paint` for null.
  const auto& kept = cache.emplace(identity, std::move(conversion)).first->second;
  return {kept.paint.get(), kept.source};
}

std::optional<AvatarKvdHd::Curve> AvatarKvdHd::curve_light(const Rect2& base, const engine::Value& value) {
  const auto knots = read_knots(value);
  if (!knots) return std::nullopt;
  auto& cache = curves();
  const std::string key = curve_key(base, *knots);
  // Copies of a curve share one mesh through its pointer, so a change made through one layer would
  // show in every layer using that curve.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache.emplace(key, bend_rows(base, *knots)).first->second;
}

// Checks 1 and 2: the sheet, the region and the native rectangle, fitted around the origin.
std::optional<AvatarKvdHd::Layer> AvatarKvdHd::base_layer(std::string_view key, int index) const {
  if (!accepted_ || index < 0) return std::nullopt;
  const engine::Value& entry = catalog_["layers"][std::string(key) + std::string(LAYER_TAG) + std::to_string(index)];
  const auto sheet = AvatarHd::sheet_region(catalog_, entry);
  const auto native = AvatarHd::rect_value(entry["native_rect"]);
  if (!sheet || !native || !(native->size.x > 0.0f && native->size.y > 0.0f)) return std::nullopt;
  const Vec2 fitted = AvatarHd::fitted_size(sheet->region.size, native->size);
  // The pivot is the origin here, so its place inside the native rectangle is the negated position
  // over the size. A rectangle at (-50,-100) of 100x100 gives (0.5, 1). A picture fitted to 100x50
  // then lands at (-50,-50), with its bottom edge still on the pivot.
  const Vec2 registration(-native->position.x / native->size.x, -native->position.y / native->size.y);
  Layer layer;
  layer.texture = sheet->texture;
  layer.paint = sheet->texture;
  layer.source = sheet->region;
  // `region` stays in sheet pixels even when a later step swaps `source` for a converted picture;
  // the base's scale is worked out from it.
  layer.region = sheet->region;
  layer.sheet = sheet->sheet;
  layer.target = Rect2(-times(fitted, registration), fitted);
  return layer;
}

// The helpers below call this again for layer 0. That ends there, because attachment, contour
// glow, overlay and curve apply only to an index above 0.
std::optional<AvatarKvdHd::Layer> AvatarKvdHd::piece(std::string_view key, int index) const {
  std::optional<Layer> layer = base_layer(key, index);
  if (!layer) return std::nullopt;
  const engine::Value& entry = catalog_["layers"][std::string(key) + std::string(LAYER_TAG) + std::to_string(index)];
  const bool above_base = index > 0;
  if (above_base && entry.has("attachment") && !attach(key, entry["attachment"], *layer)) return std::nullopt;
  layer->effect = entry["pulsate"].as_bool(false);
  layer->draw_behind = entry["draw_behind"].as_bool(false);
  if (layer->effect || kvd_category(key) == GLASSES) {
    const auto native = kvd_number_or(entry["native_mean_opacity"], 1.0);
    const auto generated = kvd_number_or(entry["generated_mean_opacity"], 1.0);
    if (!native || !generated) return std::nullopt;
    // Dims a picture that is more opaque than the native one: means of 0.3 and 0.6 give 0.5. The
    // cap at 1 means a fainter picture is not boosted, and the floor of 0.01 prevents a division
    // by zero.
    layer->opacity = static_cast<float>(std::min(1.0, *native / std::max(0.01, *generated)));
  }
  // A contour glow takes the place of the light conversion, so a layer gets one or the other.
  if (above_base && layer->draw_behind && entry.has("contour_glow")) {
    if (!glow(key, entry["contour_glow"], *layer)) return std::nullopt;
  } else if (layer->effect) {
    // The index and the sheet are part of the identity because one key can have several light
    // layers, each with its own converted picture.
    const std::string identity = "hd:" + std::string(key) + ":" + std::to_string(index) + ":" + layer->sheet;
    const Light light = light_layer(*layer->texture, layer->region, identity);
    if (light.paint == nullptr) return std::nullopt;
    layer->paint = light.paint;
    layer->source = light.source;
  }
  // The overlay must come before the curve. Both set the target, and the bounds of the bent mesh
  // have to be the ones that remain, while the overlay's opacity is kept.
  const bool overlaid = above_base && layer->effect && !layer->draw_behind;
  if (overlaid && entry.has("overlay_base") && !overlay(key, entry["overlay_base"], *layer)) return std::nullopt;
  if (overlaid && entry.has("light_curve") && !bend(key, entry["light_curve"], *layer)) return std::nullopt;
  return layer;
}

bool AvatarKvdHd::attach(std::string_view key, const engine::Value& attachment, Layer& layer) const {
  const auto base_uv = AvatarHd::pair_value(attachment["base_uv"]);
  const auto effect_uv = AvatarHd::pair_value(attachment["effect_uv"]);
  const auto scale = kvd_number_or(attachment["scale"], 1.0);
  if (!base_uv || !effect_uv || !unit(*base_uv) || !unit(*effect_uv) || !scale) return false;
  if (!(*scale > 0.0) || *scale > SCALE_MAX) return false;
  const auto base = piece(key, 0);
  if (!base) return false;
  const Vec2 fitted = layer.target.size * static_cast<float>(*scale);
  const Vec2 anchor = base->target.position + times(base->target.size, *base_uv);
  layer.target = Rect2(anchor - times(fitted, *effect_uv), fitted);
  return true;
}

// Draws a halo made from the base's pixels in place of the layer's own picture. `region` and
// `sheet` still describe the layer's catalog entry.
bool AvatarKvdHd::glow(std::string_view key, const engine::Value& profile, Layer& layer) const {
  const auto base = piece(key, 0);
  if (!base) return false;
  const auto made = AvatarContourGlow::build(*base->texture, base->region, profile, std::string(key) + base->sheet);
  if (!made) return false;
  // Sheet pixels to target units. The glow is measured in the base's sheet pixels, so it has to
  // shrink or grow with the base to stay on its outline.
  const Vec2 ratio(base->target.size.x / base->region.size.x, base->target.size.y / base->region.size.y);
  layer.texture = made->paint;
  layer.paint = made->paint;
  layer.source = made->source;
  layer.target = Rect2(base->target.position + times(made->pixel_offset, ratio), times(made->pixel_size, ratio));
  // The profile's strength is already in the picture's alpha, so the opacity worked out from the
  // means must not dim it again.
  layer.opacity = 1.0f;
  layer.contour_derived = true;
  return true;
}

// Lays a picture with an even margin over the base, replacing the fitted target and the opacity
// set earlier. The offset is the margin as a zero or negative number, in sheet pixels.
bool AvatarKvdHd::overlay(std::string_view key, const engine::Value& overlay, Layer& layer) const {
  const auto offset = AvatarHd::pair_value(overlay["offset"]);
  const auto opacity = kvd_number_or(overlay["opacity"], 1.0);
  if (!offset || offset->x > 0.0f || offset->y > 0.0f || !opacity || *opacity < 0.0 || *opacity > 1.0) return false;
  const auto base = piece(key, 0);
  // The margin must be the same on opposite sides, and the match is exact. A 200x300 base with
  // offset (-10,-20) needs a 220x340 region. If the base is drawn at half size, the overlay starts
  // 5 and 10 units before its corner and measures 110x170.
  if (!base || layer.region.size != base->region.size - *offset * 2.0f) return false;
  const Vec2 ratio(base->target.size.x / base->region.size.x, base->target.size.y / base->region.size.y);
  layer.target = Rect2(base->target.position + times(*offset, ratio), times(layer.region.size, ratio));
  layer.opacity = static_cast<float>(*opacity);
  return true;
}

// The curve is laid over the base's target and not the layer's own, so an earlier attachment or
// overlay does not move the mesh.
bool AvatarKvdHd::bend(std::string_view key, const engine::Value& knots, Layer& layer) const {
  const auto base = piece(key, 0);
  if (!base) return false;
  const auto curve = curve_light(base->target, knots);
  if (!curve) return false;
  layer.mesh = curve->mesh;
  layer.target = curve->bounds;
  return true;
}

// One refused layer makes the item incomplete, and an item without layers does not count as
// complete either.
bool AvatarKvdHd::complete(const AvatarItem& item) const {
  if (item.layers.empty()) return false;
  for (size_t index = 0; index < item.layers.size(); ++index) {
    if (!piece(item.key, static_cast<int>(index))) return false;
  }
  return true;
}

std::optional<AvatarKvdHd::Layer> AvatarKvdHd::portrait(std::string_view key) const {
  if (!accepted_) return std::nullopt;
  const auto sheet = AvatarHd::sheet_region(catalog_, catalog_["portraits"][std::string(key)]);
  if (!sheet) return std::nullopt;
  Layer layer;
  layer.texture = sheet->texture;
  layer.paint = sheet->texture;
  layer.source = sheet->region;
  layer.region = sheet->region;
  layer.sheet = sheet->sheet;
  // Portraits have no native rectangle to fit into, so the target is the region's own size in
  // sheet pixels with its corner at the origin.
  layer.target = Rect2(Vec2(), sheet->region.size);
  return layer;
}
