#pragma once

// Shapes the HUD's sheets share: brushed-steel bands with brass trim, recessed troughs,
// outlined bold digits and the weather icons, so the base and the client sheets read as one.
#include <string>
#include <string_view>

#include <cairo.h>

#include "draw.hpp"
#include "engine/core/image.hpp"

namespace forge::hud {

inline constexpr draw::Rgb STEEL_LIGHT = draw::hex(0x8fa9c2);
inline constexpr draw::Rgb STEEL_MID = draw::hex(0x5a7592);
inline constexpr draw::Rgb STEEL_DARK = draw::hex(0x2c4159);
inline constexpr draw::Rgb TROUGH = draw::hex(0x0f1d2e);
inline constexpr draw::Rgb BRASS_LIGHT = draw::hex(0xf0cf7c);
inline constexpr draw::Rgb BRASS_DARK = draw::hex(0x8a6525);
inline constexpr draw::Rgb CREAM = draw::hex(0xedf5ff);
inline constexpr draw::Rgb AMBER = draw::hex(0xffc760);
inline constexpr draw::Rgb TEAL = draw::hex(0x6fdbef);
inline constexpr draw::Rgb TEAM_BLUE = draw::hex(0x6295e6);  // (98, 149, 230)
inline constexpr draw::Rgb TEAM_RED = draw::hex(0xf6a162);   // (246, 161, 98)

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A brushed-steel plate filling the rectangle: vertical gradient, fine horizontal brushing,
// a one-pixel light top edge and an ink outline.
void steel_plate(cairo_t* cr, double x, double y, double w, double h, double radius = 3.0);
// A brass strip (trim), lit at its top.
void brass_strip(cairo_t* cr, double x, double y, double w, double h);
// A recessed dark trough with an inner shadow and a light lower lip.
void trough(cairo_t* cr, double x, double y, double w, double h, double radius = 2.0);
// A brass rivet centred at (x, y).
void rivet(cairo_t* cr, double x, double y, double r = 1.5);

// Text in the bold free font, its top-left cell at (x, y), fitted to `height` px of digit
// height and centred in a cell `cell_w` wide; filled top to bottom from `top` to `bottom`,
// with an ink outline of `outline` px.
struct DigitStyle {
  draw::Rgb top = CREAM;
  draw::Rgb bottom = draw::hex(0xafc8df);
  double outline = 2.0;
  draw::Rgb ink = draw::INK;
};
void digit_glyph(cairo_t* cr, std::string_view text, double x, double y, double cell_w, double cell_h,
                 const DigitStyle& style);
// A strip of glyph cells: "0123456789" (and more) one per cell, `columns` to a row.
engine::Image glyph_sheet(std::string_view glyphs, int cell_w, int cell_h, int columns, const DigitStyle& style);

// Weather icon `index` (force, tornado, electricity, wind, orvath, protection, ignorance,
// weakness, mirror, random) on a round badge filling a size x size box at (x, y).
void weather_icon(cairo_t* cr, int index, double x, double y, double size);

}  // namespace forge::hud
