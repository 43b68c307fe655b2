#pragma once

// The shells and explosions of Vevavuv and Roza, drawn at any size: the legacy strips and the
// high-resolution atlases paint the same shapes, so both read as one mobile's art. Every
// painter draws about a centre in the cairo context's current units; a shell points to +x.
#include <cstdint>

#include <cairo.h>

#include "draw.hpp"

namespace forge::shell_art {

// The battle's fire: white-yellow core, orange flame, red edge, dark smoke.
inline constexpr draw::Rgb FIRE_CORE = draw::hex(0xfff7dc);
inline constexpr draw::Rgb FIRE_YELLOW = draw::hex(0xffd65a);
inline constexpr draw::Rgb FIRE_ORANGE = draw::hex(0xff8a2a);
inline constexpr draw::Rgb FIRE_RED = draw::hex(0xd4421f);
inline constexpr draw::Rgb SMOKE = draw::hex(0x3b3436);
// Roza's energy: rose and violet with cyan for the special shot.
inline constexpr draw::Rgb ROZA_ROSE = draw::hex(0xff7fb6);
inline constexpr draw::Rgb ROZA_RED = draw::hex(0xd43e70);
inline constexpr draw::Rgb ROZA_VIOLET = draw::hex(0xa98cff);
inline constexpr draw::Rgb ROZA_CYAN = draw::hex(0x5de9ff);
inline constexpr draw::Rgb ROZA_RING = draw::hex(0xff9cf4);

enum class Blast { fire, big_fire, heavy_fire, rose, violet, emp };

// An explosion of `radius` at progress t (0 the flash, 1 the last wisp).
void explosion(cairo_t* cr, double cx, double cy, double radius, double t, Blast kind, uint64_t seed);
// The EMP burst of Roza's special shot: rings and bolts, `t` turning the bolts.
void emp(cairo_t* cr, double cx, double cy, double radius, double t, uint64_t seed);

// A flame tail `length` long and `height` tall ending at (x, cy) where it meets its shell,
// flickering with `t` 0..1 through its loop; hot at the shell, smoke at the tip.
void flame_tail(cairo_t* cr, double x, double cy, double length, double height, double t, uint64_t seed);
// Vevavuv's shell heads: 0 a pointed shell, 1 a hot pellet, 2 a heavy finned shell, nose at +x.
void flame_head(cairo_t* cr, double cx, double cy, double length, double height, int weapon, double t);
// Roza's ribbon head: a bright arrow of light, near white so a tint colours it.
void ribbon_head(cairo_t* cr, double cx, double cy, double length, double height, double strength);
// Roza's orb: a cyan core inside a turning rose ring.
void orb(cairo_t* cr, double cx, double cy, double radius, double turn);

}  // namespace forge::shell_art
