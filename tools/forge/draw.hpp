#pragma once

// Shared drawing helpers of the forge: colours, Cairo surfaces that turn into RGBA8 images,
// smooth paths, outlined and cel-shaded shapes, glows, deterministic noise and contact sheets.
// Every family draws through these so the package keeps one look: flat tones, light from the
// upper left, a deep blue-black outline.
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "engine/core/image.hpp"
#include "family.hpp"

namespace forge {

// The circle constants every painter turns angles with.
inline constexpr double PI = std::numbers::pi;
inline constexpr double TAU = 2.0 * std::numbers::pi;

}  // namespace forge

namespace forge::draw {

// ---- Colour ----

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

constexpr Rgb hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

inline constexpr Rgb INK = hex(0x0b1b2e);      // outlines
inline constexpr Rgb CREAM = hex(0xf6ead0);    // warm highlights
inline constexpr Rgb STEEL = hex(0x5f7d99);
inline constexpr Rgb BRASS = hex(0xc9a04a);

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double amount);  // toward white
Rgb darken(Rgb c, double amount);   // toward black
engine::Rgba8 to_rgba8(Rgb c, double alpha = 1.0);

void set_source(cairo_t* cr, Rgb c, double alpha = 1.0);

// ---- Surfaces ----

// An ARGB32 (or A8) Cairo surface with its context; released on destruction.
class Surface {
 public:
  Surface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
  // A surface holding a copy of the image (premultiplied for Cairo).
  explicit Surface(const engine::Image& image);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels as straight-alpha RGBA8.
  engine::Image image();
  // A8 surfaces: the coverage of pixel (x, y), 0..255.
  const uint8_t* row(int y);
  int stride() const;

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Draws an image scaled into the rectangle (smooth filtering).
void paint_image(cairo_t* cr, const engine::Image& image, double x, double y, double w, double h);
// A w x h picture of what `painter` draws on a clear surface.
engine::Image paint(int w, int h, const std::function<void(cairo_t*)>& painter);
// The image scaled to w by h.
engine::Image scaled(const engine::Image& image, int w, int h);

// ---- Paths ----

struct Pt {
  double x = 0.0, y = 0.0;
};

void path_polygon(cairo_t* cr, const std::vector<Pt>& points);
// A rectangle with all four corners rounded by r.
void path_rounded(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed curve through every point (Catmull-Rom turned into Bezier segments).
void path_smooth_closed(cairo_t* cr, const std::vector<Pt>& points);
// An open curve through every point.
void path_smooth_open(cairo_t* cr, const std::vector<Pt>& points);
// A closed blob around (cx, cy): radius varies with noise of the seed.
std::vector<Pt> blob_points(double cx, double cy, double rx, double ry, uint64_t seed, double roughness,
                            int count = 14);

// ---- Shapes ----

// Fills the current path with a base tone, a lit band toward the upper left and a shadow band
// toward the lower right (bands `band` px wide), then strokes the outline. Consumes the path.
struct CelStyle {
  Rgb base;
  Rgb light;
  Rgb shadow;
  double band = 3.0;
  double outline = 2.0;
  Rgb ink = INK;
};
CelStyle cel_from(Rgb base, double band = 3.0, double outline = 2.0);
void fill_cel(cairo_t* cr, const CelStyle& style);
// Fills and outlines the current path in flat colour. Consumes the path.
void fill_outlined(cairo_t* cr, Rgb fill, double outline = 2.0, Rgb ink = INK);
// A soft radial glow (additive look on a normal surface: colour fading to transparent).
void glow(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha = 0.8);
// A faceted crystal: a long hexagon leaning by angle (radians), cel shaded and outlined.
void crystal(cairo_t* cr, double x, double y, double length, double width, double angle, Rgb colour);
// A vertical gradient over the rectangle with colours at the given stops (0..1).
void vertical_gradient(cairo_t* cr, double x, double y, double w, double h,
                       const std::vector<std::pair<double, Rgb>>& stops);

// Fills the current path with a top-to-bottom gradient over [y, y + h]; consumes the path.
void fill_path_vertical(cairo_t* cr, double y, double h, const std::vector<std::pair<double, Rgb>>& stops);

// ---- Deterministic noise ----

uint64_t hash64(uint64_t seed, int64_t i);
double hash01(uint64_t seed, int64_t i);        // 0..1
double noise1(uint64_t seed, double x);         // smooth value noise, 0..1
double fbm1(uint64_t seed, double x, int octaves);  // -1..1, sum of octaves
double hash2(uint64_t seed, int64_t x, int64_t y);  // 0..1

// A deterministic stream of reals from one seed, for scattering shapes.
class Dice {
 public:
  explicit Dice(uint64_t seed) : seed_(seed) {}
  double next() { return hash01(seed_, counter_++); }
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  uint64_t seed_;
  int64_t counter_ = 0;
};

// ---- Writing ----

// PNG bytes, encoded for speed.
std::optional<std::string> encode_png_fast(const engine::Image& image);
bool write_png(const Context& context, std::string_view relative, const engine::Image& image);
// The folder named by FORGE_CONTACT_DIR, when set: families write contact sheets there.
std::optional<std::string> contact_dir();
// Images laid out in a grid (cells sized to the largest image) with a gap, on a dark ground.
engine::Image contact_sheet(const std::vector<const engine::Image*>& images, int columns, int gap = 8);

}  // namespace forge::draw
