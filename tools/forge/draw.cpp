/*
 * Wraps cairo for painting pictures: a Surface owns pixels and a drawing context, the path helpers
 * add outlines to a context, and the fill helpers paint the pending path and use it up. Engine
 * images hold straight-alpha RGBA bytes while cairo works on premultiplied words, so colours are
 * converted on the way in by the image constructor and on the way out by image(). Hashes and noise
 * depend solely on their arguments, so a painting built on them can be repeated exactly. Finished
 * images are encoded as PNG in memory and handed to the context for writing.
 */
#include "draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <png.h>

namespace forge::draw {

// A t of 0 gives a and 1 gives b. Values outside that range are not held back and run past the two
// colours.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The amount is the share of the way to white, not a factor: 0.2 lightened by 0.25 becomes 0.2 +
// 0.8 * 0.25 = 0.4.
Rgb lighten(Rgb c, double amount) { return mix(c, {1.0, 1.0, 1.0}, amount); }
Rgb darken(Rgb c, double amount) { return mix(c, {0.0, 0.0, 0.0}, amount); }

engine::Rgba8 to_rgba8(Rgb c, double alpha) {
  // Clamping comes before scaling, so a colour that mix has pushed out of range cannot wrap around
  // in the byte.
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

void set_source(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// ---- Surfaces ----

Surface::Surface(int width, int height, cairo_format_t format)
    : surface_(cairo_image_surface_create(format, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {}

Surface::Surface(const engine::Image& image) : Surface(image.width(), image.height()) {
  // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, so that
  // it does not go on with stale contents.
  cairo_surface_flush(surface_);
  uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const uint8_t* in = image.data() + static_cast<size_t>(y) * image.stride();
    for (int x = 0; x < width_; ++x, in += 4) {
      const uint32_t a = in[3];
      // Colour is multiplied by alpha as cairo expects, and the 127 rounds to the nearest value:
      // 200 at alpha 128 is stored as (25600 + 127) / 255 = 100.
      const uint32_t r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
      out[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface_);
}

Surface::~Surface() {
  // The context holds its own reference to the surface, which this call drops; the next one drops
  // the reference from creation.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

engine::Image Surface::image() {
  cairo_surface_flush(surface_);
  engine::Image out(width_, height_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const bool a8 = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_A8;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = data + static_cast<size_t>(y) * stride;
    uint8_t* o = out.data() + static_cast<size_t>(y) * out.stride();
    for (int x = 0; x < width_; ++x, o += 4) {
      // A mask surface has coverage but no colour, so it comes out as white with the coverage as
      // alpha.
      if (a8) {
        o[0] = o[1] = o[2] = 255;
        o[3] = row[x];
        continue;
      }
      const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
      const uint32_t a = p >> 24;
      o[3] = static_cast<uint8_t>(a);
      // Fully transparent pixels keep no colour, and dividing by their alpha would be a division
      // by zero.
      if (a == 0) {
        o[0] = o[1] = o[2] = 0;
        continue;
      }
      // Undoes the premultiplication. A stored 100 at alpha 128 gives (25500 + 64) / 128 = 199, so
      // a round trip from 200 can lose a step. The cap holds a channel that exceeds its alpha.
      o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
      o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
      o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, ((p & 0xFF) * 255 + a / 2) / a));
    }
  }
  return out;
}

engine::Image paint(int w, int h, const std::function<void(cairo_t*)>& painter) {
  Surface surface(w, h);
  painter(surface.cr());
  return surface.image();
}

const uint8_t* Surface::row(int y) {
  // The pointer goes into the surface's own memory and ends with the Surface. Pixels are in
  // cairo's native layout, not the straight RGBA that image() returns.
  return cairo_image_surface_get_data(surface_) + static_cast<size_t>(y) * stride();
}

int Surface::stride() const { return cairo_image_surface_get_stride(surface_); }

void paint_image(cairo_t* cr, const engine::Image& image, double x, double y, double w, double h) {
  Surface source(image);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The scale is the target size over the image size, so the image must not be empty and w and h
  // must not be 0; cairo rejects a zero scale and the context then stays in an error state.
  cairo_scale(cr, w / image.width(), h / image.height());
  cairo_set_source_surface(cr, source.surface(), 0, 0);
  // Filter and extend belong to the pattern created by the call above, so they must follow it.
  // Padding repeats the edge pixels, which keeps the borders from fading when the image is scaled.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, image.width(), image.height());
  cairo_fill(cr);
  cairo_restore(cr);
}

engine::Image scaled(const engine::Image& image, int w, int h) {
  Surface out(w, h);
  paint_image(out.cr(), image, 0, 0, w, h);
  return out.image();
}

// ---- Paths ----

void path_polygon(cairo_t* cr, const std::vector<Pt>& points) {
  if (points.empty()) return;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

namespace {

void curve_segment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
  // Turns a Catmull-Rom segment from p1 to p2 into a Bezier curve, with p0 and p3 giving the
  // direction at its ends. For x values 0, 6, 12, 18 the control points are 8 and 10. The current
  // point must already be p1.
  cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0, p2.x - (p3.x - p1.x) / 6.0,
                 p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
}

}  // namespace

void path_smooth_closed(cairo_t* cr, const std::vector<Pt>& points) {
  const size_t n = points.size();
  if (n < 3) return path_polygon(cr, points);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours wrap around the ring. Adding n before subtracting 1 keeps the unsigned index from
    // dropping below zero: for i = 0 and n = 4 it gives 3.
    curve_segment(cr, points[(i + n - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]);
  }
  cairo_close_path(cr);
}

void path_smooth_open(cairo_t* cr, const std::vector<Pt>& points) {
  const size_t n = points.size();
  if (n < 2) return;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // An open curve has no neighbour beyond its ends, so the first and last points stand in for
    // the missing ones.
    curve_segment(cr, points[i == 0 ? 0 : i - 1], points[i], points[i + 1], points[std::min(n - 1, i + 2)]);
  }
}

std::vector<Pt> blob_points(double cx, double cy, double rx, double ry, uint64_t seed, double roughness, int count) {
  std::vector<Pt> out;
  for (int i = 0; i < count; ++i) {
    const double a = 2.0 * std::numbers::pi * i / count;
    // The radius factor lies between 1 - roughness and 1 + roughness: a hash of 0.75 with
    // roughness 0.1 gives 1.05. The same seed gives the same blob.
    const double k = 1.0 + roughness * (hash01(seed, i) * 2.0 - 1.0);
    out.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return out;
}

// ---- Shapes ----

CelStyle cel_from(Rgb base, double band, double outline) {
  return {base, lighten(base, 0.28), darken(base, 0.3), band, outline, INK};
}

void fill_cel(cairo_t* cr, const CelStyle& style) {
  // The path is copied because it is needed several times and each fill or clip uses it up. It
  // comes back shifted by the translation in force when it is appended.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  auto append_shifted = [&](double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_append_path(cr, path);
    cairo_restore(cr);
  };
  cairo_save(cr);
  append_shifted(0, 0);
  cairo_clip(cr);
  set_source(cr, style.shadow);
  cairo_paint(cr);
  // With a band of 2, a 20 px wide square keeps shadow from 18 to 20, since the light copy ends at
  // 18. The base copy starts at 2, which leaves light from 0 to 2.
  append_shifted(-style.band, -style.band);
  set_source(cr, style.light);
  cairo_fill(cr);
  append_shifted(-style.band, -style.band);
  // This second clip keeps the base colour off the shadow; without it, the copy moved down and
  // right would cover that edge.
  cairo_clip(cr);
  append_shifted(style.band, style.band);
  set_source(cr, style.base);
  cairo_fill(cr);
  // Both clips must go before the outline, or its outer half would be cut away.
  cairo_restore(cr);
  if (style.outline > 0) {
    cairo_append_path(cr, path);
    set_source(cr, style.ink);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_path_destroy(path);
}

void fill_outlined(cairo_t* cr, Rgb fill, double outline, Rgb ink) {
  set_source(cr, fill);
  if (outline <= 0) {
    cairo_fill(cr);
    return;
  }
  // The fill keeps the path for the stroke. The line is centred on the edge, so half of its width
  // lies outside the shape.
  cairo_fill_preserve(cr);
  set_source(cr, ink);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void glow(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(g, 0.0, colour.r, colour.g, colour.b, alpha);
  // The light drops to 45 percent at 0.4 of the radius, faster than a straight fade, and reaches
  // zero at the rim, so the disc shows no edge.
  cairo_pattern_add_color_stop_rgba(g, 0.4, colour.r, colour.g, colour.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1.0, colour.r, colour.g, colour.b, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void crystal(cairo_t* cr, double x, double y, double length, double width, double angle, Rgb colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The base sits at the origin and the tip at -length, so an angle of 0 points up and a positive
  // one turns clockwise on screen.
  const std::vector<Pt> shape = {{0, 0},          {-width / 2, -length * 0.2}, {-width / 2, -length * 0.8},
                                 {0, -length},    {width / 2, -length * 0.8},  {width / 2, -length * 0.2}};
  path_polygon(cr, shape);
  // The lower limits keep thin crystals readable: a width of 5 would give a band of 1.0 and gets
  // 1.5.
  fill_cel(cr, cel_from(colour, std::max(1.5, width * 0.2), std::max(1.0, width * 0.18)));
  // The facet line down the middle catches the light.
  set_source(cr, lighten(colour, 0.55), 0.8);
  cairo_set_line_width(cr, std::max(1.0, width * 0.12));
  cairo_move_to(cr, -width * 0.15, -length * 0.25);
  cairo_line_to(cr, -width * 0.15, -length * 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void path_rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path, cairo would draw a line from the last point to the first arc. The
  // radius should be at most half the shorter side, or the corners cross.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
  cairo_close_path(cr);
}

void fill_path_vertical(cairo_t* cr, double y, double h, const std::vector<std::pair<double, Rgb>>& stops) {
  // The stops span y to y + h in user coordinates, whatever the path's own height; parts of the
  // path beyond them take the nearest end colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void vertical_gradient(cairo_t* cr, double x, double y, double w, double h,
                       const std::vector<std::pair<double, Rgb>>& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// ---- Noise ----

uint64_t hash64(uint64_t seed, int64_t i) {
  // Mixes seed and index in the manner of splitmix64. The arithmetic is unsigned, so overflow
  // wraps in a defined way, and a negative index is valid.
  uint64_t z = seed * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(i) * 0xBF58476D1CE4E5B9ULL + 0x94D049BB133111EBULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Dropping 11 bits leaves 53, as many as a double holds exactly. Divided by 2^53 the result is at
// least 0 and always below 1.
double hash01(uint64_t seed, int64_t i) { return static_cast<double>(hash64(seed, i) >> 11) / 9007199254740992.0; }

double noise1(uint64_t seed, double x) {
  const double f = std::floor(x);
  const double t = x - f;
  // Smoothing flattens the slope at whole numbers, so neighbouring pieces join without a kink: t =
  // 0.25 gives 0.15625. Since floor rounds down, negative x works as well.
  const double s = t * t * (3.0 - 2.0 * t);
  const auto i = static_cast<int64_t>(f);
  return hash01(seed, i) * (1.0 - s) + hash01(seed, i + 1) * s;
}

double fbm1(uint64_t seed, double x, int octaves) {
  double sum = 0.0, amplitude = 1.0, total = 0.0, frequency = 1.0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave has its own seed, twice the frequency and half the strength. Dividing by the
    // summed strengths, 1.75 for three octaves, keeps the result within -1 to 1. At least one
    // octave is needed, or that sum is zero.
    sum += amplitude * (noise1(seed + static_cast<uint64_t>(o) * 7919, x * frequency) * 2.0 - 1.0);
    total += amplitude;
    amplitude *= 0.5;
    frequency *= 2.0;
  }
  return sum / total;
}

double hash2(uint64_t seed, int64_t x, int64_t y) { return hash01(seed ^ 0x51ED2701ULL, x * 73856093LL ^ y * 19349663LL); }

// ---- Writing ----

std::optional<std::string> encode_png_fast(const engine::Image& image) {
  if (image.empty()) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  // The package is rebuilt on every build: speed matters more than the last few percent of size.
  png.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = 0;
  // The first call has no buffer and just reports the size needed; the second writes. The row
  // stride of 0 tells libpng that rows are packed without padding.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.data(), 0, nullptr)) return std::nullopt;
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.data(), 0, nullptr)) return std::nullopt;
  // The second call reports the bytes actually written, so the string is cut to that length.
  out.resize(size);
  return out;
}

bool write_png(const Context& context, std::string_view relative, const engine::Image& image) {
  const auto bytes = encode_png_fast(image);
  // A failed encoding gives false without any attempt to write.
  return bytes && context.write_bytes(relative, *bytes);
}

std::optional<std::string> contact_dir() {
  const char* dir = std::getenv("FORGE_CONTACT_DIR");
  // An empty variable counts as unset. The value is copied, because the pointer from getenv may
  // not outlast later changes to the environment.
  if (dir == nullptr || *dir == '\0') return std::nullopt;
  return std::string(dir);
}

engine::Image contact_sheet(const std::vector<const engine::Image*>& images, int columns, int gap) {
  int cell_w = 1, cell_h = 1;
  for (const auto* image : images) {
    cell_w = std::max(cell_w, image->width());
    cell_h = std::max(cell_h, image->height());
  }
  const int count = static_cast<int>(images.size());
  // Rounds up, so 7 images in 3 columns make (7 + 2) / 3 = 3 rows. No images still give one row of
  // 1 px cells. columns must be at least 1.
  const int rows = std::max(1, (count + columns - 1) / columns);
  Surface sheet(columns * (cell_w + gap) + gap, rows * (cell_h + gap) + gap);
  set_source(sheet.cr(), hex(0x1c2433));
  cairo_paint(sheet.cr());
  for (int i = 0; i < count; ++i) {
    const auto* image = images[static_cast<size_t>(i)];
    // Images keep their own size and sit at the top left of a cell as large as the widest and
    // tallest of them.
    paint_image(sheet.cr(), *image, gap + (i % columns) * (cell_w + gap), gap + (i / columns) * (cell_h + gap),
                image->width(), image->height());
  }
  return sheet.image();
}

}  // namespace forge::draw
