#include "rules/terrain.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "rules/maps.hpp"

namespace {

// The masks built from a map's picture, once per program run and keyed by map id. They are
// filled only on the main thread (load_map, enable_native) before any worker task starts;
// every match copies them, so craters never reach them.
struct CellMaskEntry {
  std::vector<uint8_t> cells;
  int64_t width = 0;
  int64_t height = 0;
};

std::map<std::string, CellMaskEntry, std::less<>>& mask_cache() {
  static std::map<std::string, CellMaskEntry, std::less<>> cache;
  return cache;
}

std::map<std::string, std::vector<uint8_t>, std::less<>>& native_cache() {
  static std::map<std::string, std::vector<uint8_t>, std::less<>> cache;
  return cache;
}

size_t index_of(int64_t x, int64_t y, int64_t width) {
  return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// Far beyond any grid, so clamping keeps every comparison with the grid's bounds the same.
constexpr double COORD_LIMIT = 1e15;
int64_t trunc_to_int(double v) { return static_cast<int64_t>(std::trunc(std::clamp(v, -COORD_LIMIT, COORD_LIMIT))); }
// std::floor of the clamped value: the truncation, one less below zero off a whole number.
int64_t floor_to_int(double v) {
  const double c = std::clamp(v, -COORD_LIMIT, COORD_LIMIT);
  const auto t = static_cast<int64_t>(c);
  return static_cast<double>(t) > c ? t - 1 : t;
}

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb lighten(Rgb c, double amount) {
  return {c.r + (1.0 - c.r) * amount, c.g + (1.0 - c.g) * amount, c.b + (1.0 - c.b) * amount};
}

uint8_t to_byte(double channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

engine::Rgba8 opaque(Rgb c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), 255}; }

constexpr uint32_t PROCEDURAL_RIM = 0xd8b28b;
constexpr int64_t PROCEDURAL_FIRST_COLUMN = 14;
constexpr int64_t PROCEDURAL_LAST_COLUMN = 625;

struct ColumnSpan {
  int64_t top;
  int64_t bottom;  // exclusive
};

ColumnSpan procedural_column(int64_t x) {
  const double wx = 2.0 * static_cast<double>(x);
  const double hump = (wx - 640.0) / 180.0;
  const double surface =
      465.0 + 22.0 * std::sin(0.009 * wx) + 9.0 * std::sin(0.022 * wx) + 35.0 * std::exp(-(hump * hump));
  const int64_t edge = std::min(x - PROCEDURAL_FIRST_COLUMN, PROCEDURAL_LAST_COLUMN - x);
  // The lower outline reads the cell column, not the world x, as the island always has.
  const double thinning = static_cast<double>(std::max<int64_t>(0, 24 - edge)) * 2.5;
  const double bottom = 310.0 - thinning + 7.0 * std::sin(0.026 * static_cast<double>(x));
  return {trunc_to_int(surface / 2.0), trunc_to_int(bottom)};
}

// The crop of a picture at the same density: one picture pixel stays one world pixel.
engine::Image crop_of(const engine::Image& picture, const GridBox& crop_px) {
  const int x0 = static_cast<int>(std::clamp<int64_t>(crop_px.x0, 0, picture.width()));
  const int y0 = static_cast<int>(std::clamp<int64_t>(crop_px.y0, 0, picture.height()));
  const int x1 = static_cast<int>(std::clamp<int64_t>(crop_px.x1, x0, picture.width()));
  const int y1 = static_cast<int>(std::clamp<int64_t>(crop_px.y1, y0, picture.height()));
  engine::Image out(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y) {
    std::copy_n(picture.data() + (static_cast<size_t>(y) * picture.width() + x0) * 4, static_cast<size_t>(x1 - x0) * 4,
                out.data() + static_cast<size_t>(y - y0) * out.width() * 4);
  }
  return out;
}

// The map's mask picture: its own when packaged, else its fallback. A missing file is named
// before the fallback is tried.
std::optional<engine::Image> mask_picture(const MapDefinition& map) {
  const std::string resolved = maps::path(map, "mask");
  if (resolved != map.mask) {
    engine::log::warn("terrain", "Map resource missing: " + map.mask + "; trying the fallback " + resolved);
  }
  return Terrain::texture_image(resolved);
}

// One run per row where runs of the row overlap or touch, in row order: re-deriving a cell
// twice gives what once does, and clearing a pixel twice clears and counts it once.
std::vector<GridBox> merged_rows(std::vector<GridBox> runs) {
  std::sort(runs.begin(), runs.end(),
            [](const GridBox& a, const GridBox& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
  std::vector<GridBox> merged;
  for (const GridBox& run : runs) {
    if (!merged.empty() && merged.back().y0 == run.y0 && run.x0 <= merged.back().x1) {
      merged.back().x1 = std::max(merged.back().x1, run.x1);
    } else {
      merged.push_back(run);
    }
  }
  return merged;
}

// Merges neighbouring runs of one row while the rows come in order, as a crater's cells do.
// Stops at the first run that goes back a row or leaves a gap, keeping what it merged and
// the runs after it: a union of overlapping runs merges with the rest as they would have.
// Whether it went through, leaving one run per row in row order.
bool merge_ordered_rows(std::vector<GridBox>& runs) {
  size_t kept = 0;
  size_t next = 0;
  for (; next < runs.size(); ++next) {
    const GridBox& run = runs[next];
    if (kept == 0 || run.y0 > runs[kept - 1].y0) {
      runs[kept++] = run;
      continue;
    }
    GridBox& row = runs[kept - 1];
    if (run.y0 < row.y0 || run.x0 > row.x1 || row.x0 > run.x1) break;
    row.x0 = std::min(row.x0, run.x0);
    row.x1 = std::max(row.x1, run.x1);
  }
  const bool through = next == runs.size();
  runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(kept), runs.begin() + static_cast<std::ptrdiff_t>(next));
  return through;
}

// merged_rows in place. The rows of a crater share their middle, so each row's runs overlap:
// a table by row merges them without a sort, which only runs that leave a gap need.
void merge_rows(std::vector<GridBox>& runs, std::vector<GridBox>& by_row) {
  if (merge_ordered_rows(runs)) return;
  int64_t low = runs.front().y0;
  int64_t high = low;
  for (const GridBox& run : runs) {
    low = std::min(low, run.y0);
    high = std::max(high, run.y0);
  }
  by_row.assign(static_cast<size_t>(high - low + 1), GridBox{});
  for (const GridBox& run : runs) {
    GridBox& row = by_row[static_cast<size_t>(run.y0 - low)];
    if (row.empty()) {
      row = run;
    } else if (run.x0 <= row.x1 && row.x0 <= run.x1) {
      row.x0 = std::min(row.x0, run.x0);
      row.x1 = std::max(row.x1, run.x1);
    } else {
      runs = merged_rows(std::move(runs));
      return;
    }
  }
  runs.clear();
  for (const GridBox& row : by_row) {
    if (!row.empty()) runs.push_back(row);
  }
}

// The bytes of a run that are not zero, eight at a time: a byte's top bit is set after the
// add exactly when the byte is not zero, and the multiply sums the eight top bits.
int64_t solid_bytes(const uint8_t* bytes, size_t length) {
  constexpr uint64_t LOW7 = 0x7f7f7f7f7f7f7f7fULL;
  constexpr uint64_t ONES = 0x0101010101010101ULL;
  int64_t total = 0;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof word);
    const uint64_t tops = (((word & LOW7) + LOW7) | word) & ~LOW7;
    total += static_cast<int64_t>(((tops >> 7) * ONES) >> 56);
  }
  for (; i < length; ++i) total += bytes[i] != 0 ? 1 : 0;
  return total;
}

// One cell row of a round crater: the cell's top-left corner decides, not its middle.
struct RoundRow {
  double cx, dy2, r2;
  bool inside(int64_t x) const {
    const double ddx = 2.0 * static_cast<double>(x) - cx;
    return ddx * ddx + dy2 <= r2;
  }
};

int64_t clamped_cell(double v, int64_t lo, int64_t hi) {
  if (!(v > static_cast<double>(lo))) return lo;
  return v < static_cast<double>(hi) ? static_cast<int64_t>(v) : hi;
}

// The cells lo <= x < hi of a row that lie in the circle, as [first, end); empty when none.
// The test only grows with the distance from the middle, so the cells in the circle form one
// run, which holds the cell next to the middle whenever it holds any. Its ends lie by the
// circle's ends, and a step or two from there finds them exactly.
std::pair<int64_t, int64_t> round_run(const RoundRow& row, int64_t lo, int64_t hi) {
  const double room = row.r2 - row.dy2;
  if (lo >= hi || room < 0.0) return {hi, hi};
  const double mid = row.cx / 2.0;
  int64_t in = clamped_cell(std::floor(mid), lo, hi - 1);
  if (!row.inside(in)) {
    in = clamped_cell(std::floor(mid) + 1.0, lo, hi - 1);
    if (!row.inside(in)) return {hi, hi};
  }
  const double half = std::sqrt(room) / 2.0;
  int64_t first = clamped_cell(std::ceil(mid - half), lo, in);
  if (row.inside(first)) {
    while (first > lo && row.inside(first - 1)) --first;
  } else {
    while (!row.inside(first)) ++first;
  }
  int64_t last = clamped_cell(std::floor(mid + half), in, hi - 1);
  if (row.inside(last)) {
    while (last + 1 < hi && row.inside(last + 1)) ++last;
  } else {
    while (!row.inside(last)) --last;
  }
  return {first, last + 1};
}

// Stamps are unique across every terrain of the process, the worker's copies included.
uint64_t next_mask_stamp() {
  static std::atomic<uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

void Terrain::native_mask_missing() {
  std::fprintf(stderr, "Native mask must be prepared before CPU workers\n");
  std::abort();
}

void GridBox::include(const GridBox& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

Terrain::Terrain()
    : cells(static_cast<size_t>(PROCEDURAL_WIDTH * PROCEDURAL_HEIGHT), 0),
      mask_stamp(next_mask_stamp()),
      cell_sky_(static_cast<size_t>(PROCEDURAL_WIDTH), static_cast<int32_t>(PROCEDURAL_HEIGHT)),
      cell_block_top_(static_cast<size_t>((PROCEDURAL_WIDTH + SKY_BLOCK - 1) / SKY_BLOCK),
                      static_cast<int32_t>(PROCEDURAL_HEIGHT)) {}

Terrain::Terrain(Bare) {}

void Terrain::new_stamp() { mask_stamp = next_mask_stamp(); }

void Terrain::masks_changed() {
  rebuild_skylines();
  new_stamp();
}

// ---- Skylines ----

// Inline: open_above asks it on every trace and walk of a shell.
[[gnu::always_inline]] inline const std::vector<int32_t>* Terrain::sky_of(bool native) const {
  const std::vector<int32_t>& line = native ? native_sky_ : cell_sky_;
  const int64_t width = native ? 2 * WIDTH : WIDTH;
  if (native && !has_native()) return nullptr;
  if (!native && cells.size() != static_cast<size_t>(WIDTH * HEIGHT)) return nullptr;
  const std::vector<int32_t>& tops = native ? native_block_top_ : cell_block_top_;
  const bool kept = line.size() == static_cast<size_t>(width) &&
                    tops.size() == static_cast<size_t>((width + SKY_BLOCK - 1) / SKY_BLOCK);
  return kept ? &line : nullptr;
}

int64_t Terrain::first_solid_row(bool native, int64_t x, int64_t from_y) const {
  const std::vector<uint8_t>& mask = native ? native_cells : cells;
  const int64_t w = native ? 2 * WIDTH : WIDTH;
  const int64_t h = native ? 2 * HEIGHT : HEIGHT;
  for (int64_t y = std::max<int64_t>(0, from_y); y < h; ++y) {
    if (mask[index_of(x, y, w)] != 0) return y;
  }
  return h;
}

int64_t Terrain::highest_ground_row(bool native) const {
  const std::vector<int32_t>& tops = native ? native_block_top_ : cell_block_top_;
  if (sky_of(native) == nullptr || tops.empty()) return 0;
  const int64_t height = native ? 2 * HEIGHT : HEIGHT;
  return std::clamp<int64_t>(*std::min_element(tops.begin(), tops.end()), 0, height);
}

void Terrain::rebuild_skylines() {
  for (const bool native : {false, true}) {
    std::vector<int32_t>& line = sky(native);
    const bool present = native ? has_native() : cells.size() == static_cast<size_t>(WIDTH * HEIGHT);
    if (!present) {
      line.clear();
      continue;
    }
    const std::vector<uint8_t>& mask = native ? native_cells : cells;
    const int64_t w = native ? 2 * WIDTH : WIDTH;
    const int64_t h = native ? 2 * HEIGHT : HEIGHT;
    line.assign(static_cast<size_t>(w), static_cast<int32_t>(h));
    // Row by row, so the mask is read in memory order.
    for (int64_t y = h - 1; y >= 0; --y) {
      const uint8_t* row = mask.data() + index_of(0, y, w);
      for (int64_t x = 0; x < w; ++x) {
        if (row[x] != 0) line[static_cast<size_t>(x)] = static_cast<int32_t>(y);
      }
    }
    block_tops(native).assign(static_cast<size_t>((w + SKY_BLOCK - 1) / SKY_BLOCK), 0);
    renew_block_tops(native, 0, w);
  }
  for (const bool native : {false, true}) {
    if (sky(native).empty()) block_tops(native).clear();
  }
}

void Terrain::renew_block_tops(bool native, int64_t x0, int64_t x1) {
  const std::vector<int32_t>& line = sky(native);
  std::vector<int32_t>& tops = block_tops(native);
  const auto w = static_cast<int64_t>(line.size());
  for (int64_t block = x0 / SKY_BLOCK; block * SKY_BLOCK < std::min(w, x1); ++block) {
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (int64_t x = block * SKY_BLOCK; x < std::min(w, (block + 1) * SKY_BLOCK); ++x) {
      const int32_t entry = line[static_cast<size_t>(x)];
      lowest = std::min(lowest, entry < 0 ? bound_of(entry) : entry);
    }
    tops[static_cast<size_t>(block)] = lowest;
  }
}

// A column whose first solid row may have been cleared only learns its new one when asked:
// most craters of a predicted shot are rewound before anything reads their columns again.
void Terrain::settle_sky(bool native, const GridBox& cleared) {
  if (sky_of(native) == nullptr || cleared.empty()) return;
  std::vector<int32_t>& line = sky(native);
  const int64_t x1 = std::min(cleared.x1, static_cast<int64_t>(line.size()));
  for (int64_t x = std::max<int64_t>(0, cleared.x0); x < x1; ++x) {
    int32_t& top = line[static_cast<size_t>(x)];
    if (cleared.y0 <= top && top < cleared.y1) top = unknown_below(top);
  }
}

int32_t Terrain::known_top(bool native, int64_t x) const {
  int32_t& top = (native ? native_sky_ : cell_sky_)[static_cast<size_t>(x)];
  if (top < 0) top = static_cast<int32_t>(first_solid_row(native, x, bound_of(top)));
  return top;
}

bool Terrain::open_above(bool native, int64_t x0, int64_t x1, int64_t y) const {
  const std::vector<int32_t>* line = sky_of(native);
  if (line == nullptr) return false;
  const std::vector<int32_t>& tops = native ? native_block_top_ : cell_block_top_;
  const auto w = static_cast<int64_t>(line->size());
  const int64_t from = std::max<int64_t>(0, x0);
  const int64_t to = std::min(w - 1, x1);
  // Only the columns of a block whose value reaches up to y are looked at one by one.
  for (int64_t block = from / SKY_BLOCK; block * SKY_BLOCK <= to; ++block) {
    if (tops[static_cast<size_t>(block)] > y) continue;
    const int64_t last = std::min(to, (block + 1) * SKY_BLOCK - 1);
    for (int64_t x = std::max(from, block * SKY_BLOCK); x <= last; ++x) {
      const int32_t top = (*line)[static_cast<size_t>(x)];
      if (top >= 0 ? top <= y : (bound_of(top) <= y && known_top(native, x) <= y)) return false;
    }
  }
  return true;
}

// ---- Pictures and masks ----

std::optional<engine::Image> Terrain::texture_image(std::string_view path) {
  if (!maps::is_packaged(path)) {
    engine::log::warn("terrain", "Map resource missing: " + std::string(path));
    return std::nullopt;
  }
  auto picture = engine::Image::load_png(maps::package_file(path));
  if (!picture || picture->empty()) return std::nullopt;
  return picture;
}

GridBox Terrain::crop_cells(const GridBox& crop_px, int64_t width, int64_t height) {
  // The end rounds up, so a crop ending on an odd pixel keeps its last half cell.
  GridBox box{crop_px.x0 / 2, crop_px.y0 / 2, std::min(width, (crop_px.x1 + 1) / 2),
              std::min(height, (crop_px.y1 + 1) / 2)};
  box.x0 = std::max<int64_t>(0, box.x0);
  box.y0 = std::max<int64_t>(0, box.y0);
  return box;
}

std::vector<uint8_t> Terrain::build_cells(const engine::Image& picture, const GridBox& crop_px) {
  const int64_t width = picture.width() / 2;
  const int64_t height = picture.height() / 2;
  std::vector<uint8_t> out(static_cast<size_t>(width * height), 0);
  const GridBox box = crop_cells(crop_px, width, height);
  for (int64_t y = box.y0; y < box.y1; ++y) {
    for (int64_t x = box.x0; x < box.x1; ++x) {
      // The lower right pixel of the cell's block decides.
      const int px = static_cast<int>(2 * x + 1);
      const int py = static_cast<int>(2 * y + 1);
      out[index_of(x, y, width)] = picture.alpha(px, py) > 0 ? 1 : 0;
    }
  }
  return out;
}

bool Terrain::load_map(std::string_view id, bool with_visual) {
  const MapDefinition& map = maps::get_map(id);
  if (map.empty()) return false;
  const GridBox crop_px{map.crop.x, map.crop.y, map.crop.x + map.crop.w, map.crop.y + map.crop.h};
  std::optional<engine::Image> picture;
  auto cached = mask_cache().find(map.id);
  if (cached == mask_cache().end()) {
    picture = mask_picture(map);
    if (!picture) return false;
    CellMaskEntry entry{build_cells(*picture, crop_px), picture->width() / 2, picture->height() / 2};
    cached = mask_cache().emplace(map.id, std::move(entry)).first;
  }
  WIDTH = cached->second.width;
  HEIGHT = cached->second.height;
  cells = cached->second.cells;
  native_cells.clear();
  compute_first_solid_y();
  map_id = map.id;
  image = engine::Image();
  visual = engine::Image();
  visual_rect = maps::foreground_rect(map);
  ground_cells = crop_cells(crop_px, WIDTH, HEIGHT);
  picture_damage = {};
  if (with_visual) {
    if (!picture) picture = mask_picture(map);
    // A picture that cannot be read now leaves the map loaded without one.
    if (picture) visual = crop_of(*picture, crop_px);
  }
  ++revision;
  masks_changed();
  return true;
}

void Terrain::generate() {
  WIDTH = PROCEDURAL_WIDTH;
  HEIGHT = PROCEDURAL_HEIGHT;
  map_id.clear();
  native_cells.clear();
  visual = engine::Image();
  visual_rect = engine::Rect2();
  cells.assign(static_cast<size_t>(WIDTH * HEIGHT), 0);
  image = engine::Image(static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
  ground_cells = {0, 0, WIDTH, HEIGHT};
  for (int64_t x = PROCEDURAL_FIRST_COLUMN; x <= PROCEDURAL_LAST_COLUMN; ++x) {
    const ColumnSpan span = procedural_column(x);
    for (int64_t y = std::max<int64_t>(0, span.top); y < std::min(HEIGHT, span.bottom); ++y) {
      cells[index_of(x, y, WIDTH)] = 1;
      image.set_pixel(static_cast<int>(x), static_cast<int>(y), ground_colour(x, y, span.top));
    }
  }
  picture_damage = {0, 0, WIDTH, HEIGHT};
  compute_first_solid_y();
  ++revision;
  masks_changed();
}

engine::Rgba8 Terrain::ground_colour(int64_t x, int64_t y, int64_t top) {
  const int64_t d = y - top;
  if (d < 2) return opaque(hex(0xc7e884));
  if (d < 5) return opaque(hex(0x629b54));
  if (d < 8) return opaque(hex(0x416b4a));
  const Rgb from = hex(0xb18b69);
  const Rgb to = hex(0x594e53);
  const double t = std::min(static_cast<double>(d) / 82.0, 1.0);
  Rgb c{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
  if ((7 * x + 11 * y) % 97 < 3) c = lighten(c, 0.16);
  const int64_t g = (73 * x + 29 * y + 3 * x * y) % 19;
  c = lighten(c, 0.045 * static_cast<double>(g) / 19.0);
  return opaque(c);
}

void Terrain::enable_native() {
  if (has_native()) return;
  if (map_id.empty()) {
    derive_native_from_cells();
    return;
  }
  auto cached = native_cache().find(map_id);
  if (cached == native_cache().end()) {
    const auto picture = mask_picture(maps::get_map(map_id));
    if (!picture) {
      // The picture vanished after the masks were cached: the cell mask is all there is.
      derive_native_from_cells();
      return;
    }
    const int64_t w = 2 * WIDTH;
    const int64_t h = 2 * HEIGHT;
    std::vector<uint8_t> mask(static_cast<size_t>(w * h), 0);
    for (int64_t y = 0; y < h; ++y) {
      for (int64_t x = 0; x < w; ++x) {
        mask[index_of(x, y, w)] = picture->alpha(static_cast<int>(x), static_cast<int>(y)) > 0 ? 1 : 0;
      }
    }
    cached = native_cache().emplace(map_id, std::move(mask)).first;
  }
  native_cells = cached->second;
  masks_changed();
}

void Terrain::derive_native_from_cells() {
  const int64_t w = 2 * WIDTH;
  native_cells.assign(static_cast<size_t>(w * 2 * HEIGHT), 0);
  for (int64_t y = 0; y < 2 * HEIGHT; ++y) {
    for (int64_t x = 0; x < w; ++x) native_cells[index_of(x, y, w)] = cells[index_of(x / 2, y / 2, WIDTH)];
  }
  masks_changed();
}


void Terrain::compute_first_solid_y() {
  first_solid_y = 2.0 * static_cast<double>(HEIGHT);
  for (int64_t y = 0; y < HEIGHT; ++y) {
    const auto row = cells.begin() + static_cast<std::ptrdiff_t>(index_of(0, y, WIDTH));
    if (std::any_of(row, row + WIDTH, [](uint8_t c) { return c != 0; })) {
      first_solid_y = 2.0 * static_cast<double>(y);
      return;
    }
  }
}

// ---- Queries ----



bool Terrain::is_solid(engine::Vec2 point) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  return cell_solid(floor_to_int(point.x / 2.0f), floor_to_int(point.y / 2.0f));
}

double Terrain::surface_at(double world_x, double from_y) const {
  if (!std::isfinite(world_x) || !std::isfinite(from_y)) return void_y();
  const int64_t x = floor_to_int(world_x / 2.0);
  if (x < 0 || x >= WIDTH) return void_y();
  const double start = std::min(std::max(0.0, std::trunc(from_y / 2.0)), static_cast<double>(HEIGHT));
  if (sky_of(false) != nullptr) {
    // From at or above the column's first solid cell the answer is that cell.
    const int32_t top = known_top(false, x);
    if (static_cast<int64_t>(start) <= top) return top < HEIGHT ? 2.0 * static_cast<double>(top) : void_y();
  }
  for (int64_t y = static_cast<int64_t>(start); y < HEIGHT; ++y) {
    if (cells[index_of(x, y, WIDTH)] != 0) return 2.0 * static_cast<double>(y);
  }
  return void_y();
}

int64_t Terrain::native_surface_at(int64_t x, int64_t from_y) const {
  if (!has_native()) native_mask_missing();
  const int64_t w = 2 * WIDTH;
  const int64_t h = 2 * HEIGHT;
  if (x < 0 || x >= w) return NATIVE_NO_GROUND;
  if (sky_of(true) != nullptr) {
    const int32_t top = known_top(true, x);
    if (from_y <= top) return top < h ? top : NATIVE_NO_GROUND;
  }
  for (int64_t y = std::max<int64_t>(0, from_y); y < h; ++y) {
    if (native_cells[index_of(x, y, w)] != 0) return y;
  }
  return NATIVE_NO_GROUND;
}


// Outside the grid and moving away from it on that axis: no later cell can be inside.
bool Terrain::leaves_grid_for_good(int64_t cx, int64_t cy, int64_t sx, int64_t sy) const {
  return (cx < 0 && sx <= 0) || (cx >= WIDTH && sx >= 0) || (cy < 0 && sy <= 0) || (cy >= HEIGHT && sy >= 0);
}

// No solid cell in the segment's box of cells, widened by one so the walk's rounding at either
// end cannot reach a cell outside it. (cx, cy) is the start's cell, floor_to_int(f / 2): the
// rounding only grows with its argument, so the box's ends are the ends' cells.
[[gnu::always_inline]] inline bool Terrain::segment_in_open_sky(int64_t cx, int64_t cy, double fx, double fy,
                                                                double dx, double dy) const {
  const int64_t ex = floor_to_int((fx + dx) / 2.0);
  const int64_t ey = floor_to_int((fy + dy) / 2.0);
  return open_above(false, std::min(cx, ex) - 1, std::max(cx, ex) + 1, std::max(cy, ey) + 1);
}

std::optional<TerrainHit> Terrain::raycast(engine::Vec2 from, engine::Vec2 to) const {
  constexpr double INF = std::numeric_limits<double>::infinity();
  // Like every 2D vector, the segment's vector has 32-bit components.
  const engine::Vec2 d = to - from;
  const double fx = from.x, fy = from.y;
  const double dx = d.x, dy = d.y;
  if (!std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  int64_t cx = floor_to_int(fx / 2.0);
  int64_t cy = floor_to_int(fy / 2.0);
  const int64_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  const int64_t sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  if (segment_in_open_sky(cx, cy, fx, fy, dx, dy)) return std::nullopt;
  const double stride_x = sx != 0 ? 2.0 / std::abs(dx) : INF;
  const double stride_y = sy != 0 ? 2.0 / std::abs(dy) : INF;
  double next_x = sx != 0 ? (2.0 * static_cast<double>(sx > 0 ? cx + 1 : cx) - fx) / dx : INF;
  double next_y = sy != 0 ? (2.0 * static_cast<double>(sy > 0 ? cy + 1 : cy) - fy) / dy : INF;
  double fraction = 0.0;
  const int64_t steps = trunc_to_int(std::ceil(std::abs(dx) / 2.0) + std::ceil(std::abs(dy) / 2.0)) + 4;
  for (int64_t i = 0; i < steps; ++i) {
    if (leaves_grid_for_good(cx, cy, sx, sy)) break;
    if (cell_solid(cx, cy)) {
      return TerrainHit{from + d * static_cast<float>(fraction), fraction};
    }
    if (next_x == INF && next_y == INF) break;
    if (next_x < next_y) {
      fraction = next_x;
      cx += sx;
      next_x += stride_x;
    } else if (next_y < next_x) {
      fraction = next_y;
      cy += sy;
      next_y += stride_y;
    } else {
      // Exactly through a corner: step diagonally, the two side cells are never tested.
      fraction = next_x;
      cx += sx;
      cy += sy;
      next_x += stride_x;
      next_y += stride_y;
    }
    if (fraction > 1.0) break;
  }
  return std::nullopt;
}

// ---- Craters ----

void Terrain::save_box(bool native, GridBox box) {
  if (!journal_.on) return;
  const int64_t w = native ? 2 * WIDTH : WIDTH;
  const int64_t h = native ? 2 * HEIGHT : HEIGHT;
  box = {std::max<int64_t>(0, box.x0), std::max<int64_t>(0, box.y0), std::min(w, box.x1), std::min(h, box.y1)};
  if (box.empty()) return;
  const auto width = static_cast<size_t>(box.x1 - box.x0);
  const size_t size = width * static_cast<size_t>(box.y1 - box.y0);
  std::vector<uint8_t>& bytes = journal_.bytes;
  if (bytes.size() < journal_.used + size) bytes.resize(std::max(2 * bytes.size(), journal_.used + size));
  journal_.boxes.push_back({native, box, journal_.used});
  const uint8_t* mask = (native ? native_cells : cells).data();
  uint8_t* out = bytes.data() + journal_.used;
  for (int64_t y = box.y0; y < box.y1; ++y, out += width) std::memcpy(out, mask + index_of(box.x0, y, w), width);
  journal_.used += size;
}

void Terrain::restore_box(const MaskJournal::Box& saved) {
  const GridBox& box = saved.box;
  const int64_t w = saved.native ? 2 * WIDTH : WIDTH;
  const auto width = static_cast<size_t>(box.x1 - box.x0);
  uint8_t* mask = (saved.native ? native_cells : cells).data();
  const uint8_t* in = journal_.bytes.data() + saved.saved;
  for (int64_t y = box.y0; y < box.y1; ++y, in += width) std::memcpy(mask + index_of(box.x0, y, w), in, width);
  // Entries of other columns may have been worked out since, but their ground never changed.
  const std::vector<int32_t>& kept = saved.native ? journal_.native_sky : journal_.cell_sky;
  std::vector<int32_t>& line = sky(saved.native);
  if (sky_of(saved.native) == nullptr || kept.size() != line.size()) return;
  std::copy(kept.begin() + box.x0, kept.begin() + box.x1, line.begin() + box.x0);
  renew_block_tops(saved.native, box.x0, box.x1);
}

int64_t Terrain::clear_run(bool native, size_t offset, size_t length) {
  uint8_t* first = (native ? native_cells : cells).data() + offset;
  const int64_t solid = solid_bytes(first, length);
  std::fill_n(first, length, uint8_t{0});
  return solid;
}

void Terrain::begin_journal() {
  journal_ = MaskJournal{};
  journal_.on = true;
  journal_.revision = revision;
  journal_.mask_stamp = mask_stamp;
  journal_.cell_sky = cell_sky_;
  journal_.native_sky = native_sky_;
}

void Terrain::rewind() {
  for (auto box = journal_.boxes.rbegin(); box != journal_.boxes.rend(); ++box) restore_box(*box);
  journal_.boxes.clear();
  journal_.used = 0;
  revision = journal_.revision;
  if (journal_.on) mask_stamp = journal_.mask_stamp;
}

// Clears the cells x0 <= x < x1 of row y and their pixels.
void Terrain::clear_cell_run(int64_t y, int64_t x0, int64_t x1, int64_t& count) {
  const auto length = static_cast<size_t>(x1 - x0);
  count += clear_run(false, index_of(x0, y, WIDTH), length);
  if (has_native()) {
    const int64_t w = 2 * WIDTH;
    for (int64_t py = 2 * y; py < 2 * y + 2; ++py) {
      std::fill_n(native_cells.data() + index_of(2 * x0, py, w), 2 * length, uint8_t{0});
    }
  }
  if (image.empty()) return;
  for (int64_t x = x0; x < x1; ++x) image.set_pixel(static_cast<int>(x), static_cast<int>(y), {});
}

int64_t Terrain::carve(engine::Vec2 center, double radius) {
  const double cx = center.x, cy = center.y;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return 0;
  const GridBox box{std::max<int64_t>(0, trunc_to_int((cx - radius) / 2.0) - 1),
                    std::max<int64_t>(0, trunc_to_int((cy - radius) / 2.0) - 1),
                    std::min(WIDTH - 1, trunc_to_int((cx + radius) / 2.0) + 1) + 1,
                    std::min(HEIGHT - 1, trunc_to_int((cy + radius) / 2.0) + 1) + 1};
  save_box(false, box);
  if (has_native()) save_box(true, {2 * box.x0, 2 * box.y0, 2 * box.x1, 2 * box.y1});
  int64_t count = 0;
  const double r2 = radius * radius;
  for (int64_t y = box.y0; y < box.y1; ++y) {
    const double ddy = 2.0 * static_cast<double>(y) - cy;
    const auto [x0, x1] = round_run({cx, ddy * ddy, r2}, box.x0, box.x1);
    if (x0 < x1) clear_cell_run(y, x0, x1, count);
  }
  settle_sky(false, box);
  settle_sky(true, {2 * box.x0, 2 * box.y0, 2 * box.x1, 2 * box.y1});
  ++revision;
  new_stamp();
  if (!visual.empty()) cut_visual_round(center, radius);
  if (!image.empty() && !box.empty()) {
    paint_procedural_rim(box);
    mark_damage(box);
  }
  return count;
}

void Terrain::cut_visual_round(engine::Vec2 center, double radius) {
  if (visual_rect.size.x <= 0.0f) return;
  const double density = static_cast<double>(visual.width()) / static_cast<double>(visual_rect.size.x);
  // The picture starts at the crop's corner, so the centre moves into picture coordinates.
  const double pcx = (static_cast<double>(center.x) - visual_rect.position.x) * density;
  const double pcy = (static_cast<double>(center.y) - visual_rect.position.y) * density;
  const double r = radius * density;
  const double ring = (radius + BLACKMASK_RADIUS) * density;
  const GridBox box{std::max<int64_t>(0, trunc_to_int(pcx - ring)), std::max<int64_t>(0, trunc_to_int(pcy - ring)),
                    std::min<int64_t>(visual.width(), trunc_to_int(pcx + ring) + 2),
                    std::min<int64_t>(visual.height(), trunc_to_int(pcy + ring) + 2)};
  if (box.empty()) return;
  for (int64_t y = box.y0; y < box.y1; ++y) {
    for (int64_t x = box.x0; x < box.x1; ++x) {
      const double ddx = static_cast<double>(x) + 0.5 - pcx;
      const double ddy = static_cast<double>(y) + 0.5 - pcy;
      const double d2 = ddx * ddx + ddy * ddy;
      uint8_t* p = visual.data() + index_of(x, y, visual.width()) * 4;
      if (d2 > ring * ring || p[3] == 0) continue;
      if (d2 <= r * r) {
        p[0] = p[1] = p[2] = p[3] = 0;
      } else {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(static_cast<double>(p[c]) * BLACKMASK_FACTOR);
      }
    }
  }
  mark_damage(box);
}

void Terrain::paint_procedural_rim(const GridBox& box) {
  const engine::Rgba8 rim = opaque(hex(PROCEDURAL_RIM));
  const int64_t top = box.y0;
  const int64_t bottom = box.y1 - 1;
  for (int64_t x = box.x0; x < box.x1; ++x) {
    for (int64_t y = std::max<int64_t>(1, top - 3); y < std::min(HEIGHT - 1, bottom + 4); ++y) {
      if (cell_solid(x, y) && !cell_solid(x, y - 1)) {
        image.set_pixel(static_cast<int>(x), static_cast<int>(y), rim);
      }
    }
  }
  mark_damage({box.x0, std::max<int64_t>(0, top - 3), box.x1, std::min(HEIGHT, bottom + 4)});
}

int64_t Terrain::carve_native(const std::vector<CraterSpan>& spans) {
  if (!has_native()) native_mask_missing();
  const int64_t w = 2 * WIDTH;
  const int64_t h = 2 * HEIGHT;
  std::vector<GridBox>& pixels = crater_scratch_.pixels;
  pixels.clear();
  for (const CraterSpan& span : spans) {
    if (span.y < 0 || span.y >= h) continue;
    const int64_t a = std::max<int64_t>(0, span.x_from);
    const int64_t b = std::min(w, span.x_to);
    if (a >= b) continue;
    pixels.push_back({a, span.y, b, span.y + 1});
    if (!visual.empty()) cut_visual_span(span.y, a, b);
  }
  // Each pixel is cleared once, and each touched cell re-derived once every span is cut, so a
  // cell reached by two spans reads its final pixel.
  merge_rows(pixels, crater_scratch_.by_row);
  std::vector<GridBox>& touched = crater_scratch_.cells;
  touched.clear();
  GridBox written;
  for (const GridBox& run : pixels) written.include(run);
  save_box(true, written);
  int64_t count = 0;
  GridBox cut;
  for (const GridBox& run : pixels) {
    count += clear_run(true, index_of(run.x0, run.y0, w), static_cast<size_t>(run.x1 - run.x0));
    const GridBox cell_run{run.x0 / 2, run.y0 / 2, (run.x1 - 1) / 2 + 1, run.y0 / 2 + 1};
    touched.push_back(cell_run);
    cut.include({2 * cell_run.x0, 2 * cell_run.y0, 2 * cell_run.x1, 2 * cell_run.y1});
  }
  settle_sky(true, cut);
  merge_rows(touched, crater_scratch_.by_row);
  written = {};
  for (const GridBox& run : touched) written.include(run);
  save_box(false, {std::max(written.x0, ground_cells.x0), std::max(written.y0, ground_cells.y0),
                   std::min(written.x1, ground_cells.x1), std::min(written.y1, ground_cells.y1)});
  for (const GridBox& run : touched) rederive_cells(run);
  settle_sky(false, {cut.x0 / 2, cut.y0 / 2, cut.x1 / 2, cut.y1 / 2});
  ++revision;
  new_stamp();
  return count / 4;
}

void Terrain::rederive_cells(const GridBox& run) {
  // Cells outside the drawn ground stay empty, whatever the pixel mask holds there.
  const int64_t y = run.y0;
  if (y < ground_cells.y0 || y >= ground_cells.y1) return;
  const int64_t x0 = std::max(run.x0, ground_cells.x0);
  const int64_t x1 = std::min(run.x1, ground_cells.x1);
  if (x0 >= x1) return;
  uint8_t* row = cells.data() + index_of(0, y, WIDTH);
  // Cell x takes the lower right pixel of its block, (2x + 1, 2y + 1): below[2x].
  const uint8_t* below = native_cells.data() + index_of(1, 2 * y + 1, 2 * WIDTH);
  uint8_t rises = 0;  // not zero when an empty cell turns solid
  for (int64_t x = x0; x < x1; ++x) {
    const uint8_t value = below[2 * x];
    rises |= row[x] == 0 ? value : uint8_t{0};
    row[x] = value;
  }
  // A cell that turns solid may raise the skyline; one that empties is settled after. A cell
  // that stays solid lies at or below its column's entry already.
  if (rises != 0 && sky_of(false) != nullptr) {
    for (int64_t x = x0; x < x1; ++x) {
      int32_t& top = cell_sky_[static_cast<size_t>(x)];
      if (row[x] != 0 && y < (top >= 0 ? top : bound_of(top))) top = static_cast<int32_t>(y);
      int32_t& block = cell_block_top_[static_cast<size_t>(x / SKY_BLOCK)];
      if (row[x] != 0) block = std::min(block, static_cast<int32_t>(y));
    }
  }
  if (image.empty()) return;
  for (int64_t x = x0; x < x1; ++x) {
    if (row[x] != 0) continue;
    image.set_pixel(static_cast<int>(x), static_cast<int>(y), {});
    mark_damage({x, y, x + 1, y + 1});
  }
}

void Terrain::cut_visual_span(int64_t y, int64_t a, int64_t b) {
  if (visual_rect.size.x <= 0.0f) return;
  const double density = static_cast<double>(visual.width()) / static_cast<double>(visual_rect.size.x);
  const double left = visual_rect.position.x;
  const double top = visual_rect.position.y;
  const GridBox box{
      std::max<int64_t>(0, floor_to_int((static_cast<double>(a) - left) * density)),
      std::max<int64_t>(0, floor_to_int((static_cast<double>(y) - top) * density)),
      std::min<int64_t>(visual.width(), static_cast<int64_t>(std::ceil((static_cast<double>(b) - left) * density))),
      std::min<int64_t>(visual.height(), static_cast<int64_t>(std::ceil((static_cast<double>(y) + 1.0 - top) * density)))};
  if (box.empty()) return;
  for (int64_t py = box.y0; py < box.y1; ++py) {
    std::fill_n(visual.data() + index_of(box.x0, py, visual.width()) * 4, static_cast<size_t>(box.x1 - box.x0) * 4,
                uint8_t{0});
  }
  mark_damage(box);
}

void Terrain::mark_damage(const GridBox& box) { picture_damage.include(box); }

GridBox Terrain::take_picture_damage() { return std::exchange(picture_damage, GridBox{}); }

namespace {

// A mask's copy whose rows above `row` are known empty: they are cleared, not read. On a map
// most rows are sky, and writing zeros costs far less than copying.
std::vector<uint8_t> mask_copy_from(const std::vector<uint8_t>& mask, int64_t row, int64_t width) {
  const size_t sky = std::min(mask.size(), static_cast<size_t>(row * width));
  std::vector<uint8_t> out;
  out.reserve(mask.size());
  out.resize(sky);
  out.insert(out.end(), mask.begin() + static_cast<std::ptrdiff_t>(sky), mask.end());
  return out;
}

}  // namespace

std::unique_ptr<Terrain> Terrain::collision_copy() const {
  std::unique_ptr<Terrain> copy(new Terrain(Bare{}));
  copy->WIDTH = WIDTH;
  copy->HEIGHT = HEIGHT;
  copy->cells = mask_copy_from(cells, highest_ground_row(false), WIDTH);
  copy->native_cells = mask_copy_from(native_cells, highest_ground_row(true), 2 * WIDTH);
  copy->first_solid_y = first_solid_y;
  copy->revision = revision;
  copy->mask_stamp = mask_stamp;
  copy->cell_sky_ = cell_sky_;
  copy->native_sky_ = native_sky_;
  copy->cell_block_top_ = cell_block_top_;
  copy->native_block_top_ = native_block_top_;
  copy->map_id = map_id;
  copy->ground_cells = ground_cells;
  return copy;
}
