#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/crater_span.hpp"

// Where a segment trace first met solid ground: the point and its fraction of the segment.
struct TerrainHit {
  engine::Vec2 position;
  double fraction = 0.0;
};

// A half-open box of cells or pixels: x0 <= x < x1, y0 <= y < y1.
struct GridBox {
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void include(const GridBox& other);
  bool operator==(const GridBox&) const = default;
};

// The destructible ground of one match, kept twice: a cell mask of 2 by 2 pixel cells for the
// generic rules (surfaces, placement, traces, round craters) and a one-pixel mask for the
// native integer rules (contact walks, span craters). Both come from the alpha of a map's
// foreground picture, or from the procedural hills when no map is loaded. Craters clear both
// masks and the picture the battle view draws; the view re-uploads `picture_damage`.
//
// One object per match (made by the main node), one short-lived object per map choice and
// collision-only copies for shot prediction. Fields are public: the rules read the masks
// directly, y grows downward, world units are pixels.
class Terrain final {
 public:
  static constexpr int64_t SCALE = 2;                  // pixels per cell side
  static constexpr double BLACKMASK_RADIUS = 3.0;      // px of darkened rim around a map crater
  static constexpr double BLACKMASK_FACTOR = 0.4;      // rim pixels keep this much of their colour
  static constexpr int64_t PROCEDURAL_WIDTH = 640;     // cells
  static constexpr int64_t PROCEDURAL_HEIGHT = 400;    // cells
  static constexpr int64_t NATIVE_NO_GROUND = 10000;   // native_surface_at of an empty column
  static constexpr double VOID_MARGIN = 50.0;          // void_y lies this far below the world

  Terrain();
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;
  Terrain(Terrain&&) noexcept = default;
  Terrain& operator=(Terrain&&) noexcept = default;

  int64_t WIDTH = PROCEDURAL_WIDTH;     // cells
  int64_t HEIGHT = PROCEDURAL_HEIGHT;   // cells
  std::vector<uint8_t> cells;           // WIDTH x HEIGHT, row-major, 1 = solid
  std::vector<uint8_t> native_cells;    // (2 WIDTH) x (2 HEIGHT) or empty until enable_native
  engine::Image image;                  // procedural ground: one pixel per cell; else empty
  engine::Image visual;                 // loaded map: its picture inside the crop; else empty
  engine::Rect2 visual_rect;            // world rectangle where `visual` is drawn
  std::string map_id;                   // "" for procedural ground
  double first_solid_y = 2.0 * PROCEDURAL_HEIGHT;
  int64_t revision = 0;                 // loads, generations and craters
  // Names the masks' content: drawn anew from a process-wide counter on every mask write,
  // put back by `rewind` and carried by a collision copy, so two equal stamps always mean
  // equal masks and work keyed on the stamp may be kept. Code that writes `cells` or
  // `native_cells` itself calls `masks_changed` afterwards.
  uint64_t mask_stamp = 0;
  // The cells that may hold ground: the crop's cell range on a map, the whole grid otherwise.
  // Span craters re-derive cells only inside it, so no ground appears where none is drawn.
  GridBox ground_cells{0, 0, PROCEDURAL_WIDTH, PROCEDURAL_HEIGHT};
  // Pixels of `image` or `visual` changed since the presentation last took them.
  GridBox picture_damage;

  // The old bytes of every mask box a crater wrote since the journal began, in write order.
  struct MaskJournal {
    struct Box {
      bool native = false;
      GridBox box;         // in cells or pixels of its mask
      size_t saved = 0;    // into `bytes`, row by row
    };
    bool on = false;
    int64_t revision = 0;
    uint64_t mask_stamp = 0;
    std::vector<int32_t> cell_sky, native_sky;   // as the journal began
    std::vector<Box> boxes;
    std::vector<uint8_t> bytes;  // keeps its size between rewinds; the first `used` are saved
    size_t used = 0;
  };

  // Installs the map's masks (pixel mask left empty) and, with with_visual, its picture.
  // False when the map is unknown or its picture cannot be read.
  bool load_map(std::string_view id, bool with_visual = true);
  // Installs the procedural floating island (640 by 400 cells).
  void generate();
  // Builds the pixel mask when it is empty. Call on the main thread before any worker reads.
  void enable_native();

  engine::Vec2 world_size() const { return {static_cast<float>(2 * WIDTH), static_cast<float>(2 * HEIGHT)}; }
  // The answer of surface_at for a column without ground.
  double void_y() const { return 2.0 * static_cast<double>(HEIGHT) + VOID_MARGIN; }
  bool is_void(double floor_y) const { return floor_y >= 2.0 * static_cast<double>(HEIGHT); }
  bool is_solid(engine::Vec2 point) const;
  bool cell_solid(int64_t x, int64_t y) const;
  // World y (a multiple of 2) of the first solid cell of the column at or below from_y.
  double surface_at(double world_x, double from_y = 0.0) const;
  // First solid pixel row at or below from_y in column x; NATIVE_NO_GROUND when none.
  int64_t native_surface_at(int64_t x, int64_t from_y) const;
  bool native_solid(engine::Vec2i point) const;
  // The first solid cell the segment enters, in the order it enters them.
  std::optional<TerrainHit> raycast(engine::Vec2 from, engine::Vec2 to) const;
  // A round crater; the number of solid cells removed.
  int64_t carve(engine::Vec2 center, double radius);
  // A span crater; the solid pixels removed divided by 4.
  int64_t carve_native(const std::vector<CraterSpan>& spans);
  // Copies of both masks and no picture: craters on it cost only mask writes.
  std::unique_ptr<Terrain> collision_copy() const;
  // From now on every mask write is journaled, so `rewind` can undo it: one simulation can
  // fly many shots over the same ground without a new copy per shot.
  void begin_journal();
  // Puts both masks and the revision back as they were at `begin_journal` (or the last
  // rewind) and keeps journaling.
  void rewind();

  // The picture at a catalog path as RGBA8, or nothing (logged when the file is missing).
  static std::optional<engine::Image> texture_image(std::string_view path);
  // The cell mask of a map picture: only cells inside the crop (x, y, w, h in px) can be solid.
  static std::vector<uint8_t> build_cells(const engine::Image& picture, const GridBox& crop_px);
  // The crop's cell range in a grid of width by height cells.
  static GridBox crop_cells(const GridBox& crop_px, int64_t width, int64_t height);
  // The procedural ground colour of cell (x, y) in a column whose ground starts at row top.
  static engine::Rgba8 ground_colour(int64_t x, int64_t y, int64_t top);

  // Call after writing the masks directly: rebuilds the skylines and draws a new mask stamp.
  void masks_changed();
  // True when no solid cell (native: pixel) lies in the columns x0..x1 at a row at or above
  // y, both ends included; columns outside the grid hold none.
  bool open_above(bool native, int64_t x0, int64_t x1, int64_t y) const;

  // Hands the changed picture region to the presentation and forgets it.
  GridBox take_picture_damage();

 private:
  struct Bare {};
  // No masks at all, for a copy to fill in: none is made only to be thrown away.
  explicit Terrain(Bare);
  bool has_native() const {
    return !native_cells.empty() && native_cells.size() == static_cast<size_t>(4 * WIDTH * HEIGHT);
  }
  [[noreturn]] static void native_mask_missing();
  void new_stamp();
  // The skyline of a mask: its first solid row per column, the mask's height when none. Kept
  // with every mask write; empty (and unused) while it does not match the mask's width.
  std::vector<int32_t>& sky(bool native) { return native ? native_sky_ : cell_sky_; }
  const std::vector<int32_t>* sky_of(bool native) const;
  int64_t first_solid_row(bool native, int64_t x, int64_t from_y) const;
  // A row at or above every solid one of the mask, by its block values; 0 without a skyline.
  int64_t highest_ground_row(bool native) const;
  void rebuild_skylines();
  // After mask writes that only cleared inside `cleared`: every column whose first solid row
  // lay in it will look further down.
  void settle_sky(bool native, const GridBox& cleared);
  // A skyline entry below 0 is not known yet: the first solid row lies at or below its bound.
  static int32_t unknown_below(int32_t bound) { return -bound - 1; }
  static int32_t bound_of(int32_t entry) { return -entry - 1; }
  // The column's first solid row, worked out now when it was not known.
  int32_t known_top(bool native, int64_t x) const;
  bool segment_in_open_sky(int64_t cx, int64_t cy, double fx, double fy, double dx, double dy) const;
  bool leaves_grid_for_good(int64_t cx, int64_t cy, int64_t sx, int64_t sy) const;
  void compute_first_solid_y();
  void derive_native_from_cells();
  void clear_cell_run(int64_t y, int64_t x0, int64_t x1, int64_t& count);
  void cut_visual_round(engine::Vec2 center, double radius);
  void cut_visual_span(int64_t y, int64_t a, int64_t b);
  void rederive_cells(const GridBox& run);
  void paint_procedural_rim(const GridBox& box);
  void mark_damage(const GridBox& box);
  // Journals a box of a mask, clipped to it, before a crater writes inside it.
  void save_box(bool native, GridBox box);
  // Puts a journaled box back, with its columns' skyline entries as the journal began.
  void restore_box(const MaskJournal::Box& saved);
  // Clears a run of a mask and answers how many solid bytes it held.
  int64_t clear_run(bool native, size_t offset, size_t length);

  MaskJournal journal_;
  // The runs of a span crater, kept between craters for their storage.
  struct CraterScratch {
    std::vector<GridBox> pixels, cells, by_row;
  };
  CraterScratch crater_scratch_;
  // Filled in by the const queries too; a terrain is read by one thread at a time.
  mutable std::vector<int32_t> cell_sky_;
  mutable std::vector<int32_t> native_sky_;
  // Per block of SKY_BLOCK columns, a row at or above every bound of the block's skyline
  // entries: a block whose value lies below a row holds no ground at or above it. Lowered
  // with its entries, worked out again for rebuilt and restored columns.
  static constexpr int64_t SKY_BLOCK = 16;
  std::vector<int32_t> cell_block_top_;
  std::vector<int32_t> native_block_top_;
  std::vector<int32_t>& block_tops(bool native) { return native ? native_block_top_ : cell_block_top_; }
  // Works the block values out again for the blocks that hold columns x0..x1 - 1.
  void renew_block_tops(bool native, int64_t x0, int64_t x1);
};

// The two mask reads of every walk and trace, inline.
inline bool Terrain::cell_solid(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return false;
  return cells[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)] != 0;
}

inline bool Terrain::native_solid(engine::Vec2i point) const {
  if (!has_native()) native_mask_missing();
  if (point.x < 0 || point.y < 0 || point.x >= 2 * WIDTH || point.y >= 2 * HEIGHT) return false;
  return native_cells[static_cast<size_t>(point.y) * static_cast<size_t>(2 * WIDTH) + static_cast<size_t>(point.x)] != 0;
}
