// The high-resolution shell and explosion atlases of the sequence sprites: shell heads, flame
// tails, six-phase explosions and the EMP burst. Their records go into the rig family's one
// region catalog, each region the opaque bounds of its cell.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "draw.hpp"
#include "mobile_rig.hpp"
#include "shell_art.hpp"

namespace forge::mobile_rig {
namespace {

using namespace forge::draw;
using shell_art::Blast;


// Paints cell (column, row) of a cw x ch grid, clipped to it, with (0, 0) at the cell's corner.
using CellPainter = std::function<void(cairo_t* cr, int column, int row, double cw, double ch)>;

Atlas grid_atlas(std::string file, int columns, int rows, int cw, int ch, const CellPainter& paint) {
  Surface s(columns * cw, rows * ch);
  cairo_t* cr = s.cr();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cairo_save(cr);
      cairo_translate(cr, column * cw, row * ch);
      cairo_rectangle(cr, 1, 1, cw - 2, ch - 2);  // a clear pixel between cells
      cairo_clip(cr);
      paint(cr, column, row, cw, ch);
      cairo_restore(cr);
    }
  }
  Atlas a{{std::move(file), columns * cw, rows * ch, columns, rows, {}, {}}, s.image()};
  a.record.regions = cell_bounds(a.image, columns, rows);
  return a;
}

// Row 0 Vevavuv's flame shells, row 1 Roza's ribbon heads and orb; column = weapon. Each head
// has its box's shape (14 x 11, 8 x 6, 18 x 12; 6 x 10, 6 x 10, 28 x 28) so fitting keeps it.
Atlas heads() {
  return grid_atlas("projectile_heads.png", 3, 2, 160, 128, [](cairo_t* cr, int weapon, int row, double cw, double ch) {
    const double cx = cw / 2, cy = ch / 2;
    if (row == 0) {
      const double sizes[3][2] = {{14, 11}, {8, 6}, {18, 12}};
      const double k = weapon == 1 ? 7.0 : weapon == 0 ? 7.0 : 6.0;
      shell_art::flame_head(cr, cx, cy, sizes[weapon][0] * k, sizes[weapon][1] * k, weapon, 0.0);
    } else if (weapon < 2) {
      shell_art::ribbon_head(cr, cx, cy, 60, 100, 1.0);
    } else {
      shell_art::orb(cr, cx, cy, 56, 0.4);
    }
  });
}

// Flame tails: "t1_flame" (cell 0, 0) behind the first shell and "ss_flame" (cell 1, 0) behind
// the special one; the other cells are the same flames through their flicker.
Atlas shots() {
  Atlas a = grid_atlas("shots.png", 4, 6, 128, 48, [](cairo_t* cr, int column, int row, double cw, double ch) {
    const int index = row * 4 + column;
    const bool heavy = column % 2 == 1;
    const double t = static_cast<double>(index / 2) / 12.0;
    shell_art::flame_tail(cr, cw - 4, ch / 2, cw - 8, heavy ? ch - 6 : ch - 12, t, heavy ? 77 : 31);
    if (heavy) glow(cr, cw - 6, ch / 2, ch * 0.35, shell_art::FIRE_CORE, 0.6);
  });
  a.record.components = {{"t1_flame", a.record.regions[0]}, {"ss_flame", a.record.regions[1]}};
  return a;
}

// Rows 0 to 2 Vevavuv's explosions of weapons 0, 1, 2, rows 3 to 5 Roza's; six phases each.
Atlas effects() {
  static constexpr Blast KINDS[6] = {Blast::fire, Blast::big_fire, Blast::heavy_fire,
                                     Blast::rose, Blast::violet,   Blast::emp};
  static constexpr double PHASE_T[6] = {0.05, 0.2, 0.36, 0.54, 0.72, 0.88};
  return grid_atlas("effects.png", 6, 6, 160, 160, [](cairo_t* cr, int phase, int row, double cw, double ch) {
    shell_art::explosion(cr, cw / 2, ch / 2, cw * 0.44, PHASE_T[phase], KINDS[row], 900 + static_cast<uint64_t>(row));
  });
}

Atlas emp_burst() {
  return grid_atlas("emp.png", 1, 1, 256, 256, [](cairo_t* cr, int, int, double cw, double ch) {
    shell_art::emp(cr, cw / 2, ch / 2, cw * 0.46, 0.25, 4242);
  });
}

}  // namespace

std::vector<Atlas> shell_atlases() { return {heads(), shots(), effects(), emp_burst()}; }

}  // namespace forge::mobile_rig
