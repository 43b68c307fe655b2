// The rank strips: 25 icons from Silver Serpo (cell 0) to GM (cell 24), upright (15 x 25) and
// lying (25 x 15). Going up from Wooden, the material climbs (wood, stone, iron, silver, gold),
// the axe grows into a battle axe, then come the gem wands and the Serpo crests; "Double" puts
// a second blade or stone on the icon, "Plus" an amber star beside it.
#include <cmath>
#include <vector>

#include "classic_skin.hpp"

namespace forge::classic_skin {

namespace {

using draw::Pt;
using draw::Rgb;

// Paints each rank as a small emblem and writes the set as an upright and a lying strip.
// paint_rank takes a cell number, looks up its RankLook, moves or turns the cairo context to fit
// the cell, and lets emblem choose the drawing routine by kind. Those routines know nothing of the
// cell: long emblems draw in a 15 x 25 box and round ones in 15 x 15. The order of the looks table
// is the order of the cells in both strips.
enum class Kind { serpo, wand, battle_axe, axe, stone, chick, gm };

// The kind decides what the flags do: twin matters to axe and stone only, since a battle axe has
// two blades anyway, while plus is drawn by paint_rank for any kind.
struct RankLook {
  Kind kind;
  Rgb colour;  // crest, gem or blade
  bool twin = false;
  bool plus = false;
};

constexpr Rgb WOOD = draw::hex(0xb07a45);
constexpr Rgb HAFT = draw::hex(0x6b4426);
constexpr Rgb STONE = draw::hex(0x8f9196);
constexpr Rgb IRON = draw::hex(0x9fb0c0);
constexpr Rgb SILVER = draw::hex(0xe3ebf3);
// Besides gold blades, this is the wand's rod and collar and the serpo shield.
constexpr Rgb GOLD = draw::hex(0xf2c14e);

// Indexed by code + 4.
const std::vector<RankLook>& looks() {
  // The position is the cell, so code -4 is cell 0 and code 20 is cell 24. The 25 entries must
  // match the frame count in add_ranks, and inserting one shifts every later rank. Being static,
  // the table outlives the references paint_rank takes into it.
  static const std::vector<RankLook> all{
      {Kind::serpo, SILVER},           {Kind::serpo, draw::hex(0xd8434b)}, {Kind::serpo, draw::hex(0x3f8fe0)},
      {Kind::wand, draw::hex(0xe8fbff)}, {Kind::wand, draw::hex(0xe0314a)}, {Kind::wand, draw::hex(0x2f6fe0)},
      {Kind::wand, draw::hex(0xa45ae6)}, {Kind::battle_axe, GOLD, false, true}, {Kind::battle_axe, GOLD},
      {Kind::battle_axe, SILVER, false, true}, {Kind::battle_axe, SILVER}, {Kind::battle_axe, IRON, false, true},
      {Kind::battle_axe, IRON},        {Kind::axe, GOLD, true},            {Kind::axe, GOLD},
      {Kind::axe, SILVER, true},       {Kind::axe, SILVER},                {Kind::axe, IRON, true},
      {Kind::axe, IRON},               {Kind::stone, STONE, true},         {Kind::stone, STONE},
      {Kind::axe, WOOD, true},         {Kind::axe, WOOD},                  {Kind::chick, draw::hex(0xffd84a)},
      {Kind::gm, UI_AMBER},
  };
  return all;
}

void outlined(cairo_t* cr, Rgb fill) { draw::fill_outlined(cr, fill, 1.0); }

void polygon(cairo_t* cr, const std::vector<Pt>& points, Rgb fill) {
  draw::path_polygon(cr, points);
  outlined(cr, fill);
}

// A shape mirrored about the haft's centre line x = 7.5.
std::vector<Pt> mirrored(std::vector<Pt> points) {
  // The points arrive by value, so the caller's right blade stays as it was. An x of 8.5 becomes
  // 6.5, which puts the mirrored blade on the haft's other edge.
  for (Pt& p : points) p.x = 15.0 - p.x;
  return points;
}

// The point order is part of the contract: entries 1 and 3 must be the upper and lower outer
// corners, so at least four points are needed. For the axe the lit line runs from (12, 2.5) to
// (12, 10.5), and only the right blade gets one.
void blade(cairo_t* cr, const std::vector<Pt>& right, Rgb metal, bool both) {
  polygon(cr, right, metal);
  if (both) polygon(cr, mirrored(right), metal);
  // The lit cutting edge.
  draw::set_source(cr, draw::lighten(metal, 0.55));
  cairo_set_line_width(cr, 1.0);
  const Pt& tip = right[1];
  const Pt& low = right[3];
  cairo_move_to(cr, tip.x - 0.5, tip.y + 1.0);
  cairo_line_to(cr, low.x - 0.5, low.y - 1.0);
  cairo_stroke(cr);
}

void haft(cairo_t* cr, double top, double bottom, Rgb wood) {
  // Two wide from 6.5, so centred on the mirror line at 7.5.
  cairo_rectangle(cr, 6.5, top, 2, bottom - top);
  outlined(cr, wood);
}

// Upright emblems use the 15 x 25 box.
void axe(cairo_t* cr, const RankLook& look) {
  // The haft comes first so that the blades' inner edges are painted over it.
  haft(cr, 5.5, 23.5, HAFT);
  blade(cr, {{8.5, 3.5}, {12.5, 1.5}, {13.5, 6.5}, {12.5, 11.5}, {8.5, 9.5}}, look.colour, look.twin);
  // A single axe gets a short stub behind the haft, where the twin has its second blade.
  if (!look.twin) polygon(cr, {{6.5, 5.5}, {4.5, 6.0}, {4.5, 8.0}, {6.5, 8.5}}, look.colour);
}

void battle_axe(cairo_t* cr, const RankLook& look) {
  haft(cr, 4.5, 22.5, HAFT);
  polygon(cr, {{7.5, 0.5}, {9.5, 4.5}, {5.5, 4.5}}, look.colour);
  blade(cr, {{8.5, 5.5}, {13.5, 2.5}, {14.5, 9.0}, {13.5, 15.5}, {8.5, 12.5}}, look.colour, true);
  cairo_arc(cr, 7.5, 23.0, 1.5, 0, 2 * M_PI);
  outlined(cr, look.colour);
}

void wand(cairo_t* cr, const RankLook& look) {
  // The glow has to precede the rod and gem, or it would tint them.
  draw::glow(cr, 7.5, 5.0, 7.0, look.colour, 0.45);
  cairo_rectangle(cr, 6.5, 10.5, 2, 13);
  outlined(cr, GOLD);
  cairo_rectangle(cr, 5.5, 8.5, 4, 2);
  outlined(cr, GOLD);
  polygon(cr, {{7.5, 0.5}, {11.5, 4.5}, {7.5, 8.5}, {3.5, 4.5}}, look.colour);
  // A lighter facet on the gem's upper right quarter, filled without an outline.
  draw::path_polygon(cr, {{7.5, 1.5}, {10.0, 4.5}, {7.5, 4.5}});
  draw::set_source(cr, draw::lighten(look.colour, 0.6));
  cairo_fill(cr);
}

// Round emblems use a 15 x 15 box.
void stone(cairo_t* cr, const RankLook& look) {
  const auto rock = [&](double cx, double cy, double s, uint64_t seed) {
    draw::path_smooth_closed(cr, draw::blob_points(cx, cy, 5.5 * s, 4.5 * s, seed, 0.18, 9));
    draw::CelStyle style = draw::cel_from(look.colour, 1.5, 1.0);
    draw::fill_cel(cr, style);
  };
  // Two stones are scaled down to share the box, the smaller one painted last and overlapping the
  // larger. A single stone has a base half width of 5.5 * 1.1 = 6.05, which runs from 1.45 to
  // 13.55 before the outline is varied.
  if (look.twin) {
    rock(6.0, 10.0, 0.85, 16);
    rock(9.5, 5.0, 0.7, 15);
  } else {
    rock(7.5, 8.0, 1.1, 16);
  }
}

void serpo(cairo_t* cr, const RankLook& look) {
  polygon(cr, {{1.5, 1.5}, {13.5, 1.5}, {13.5, 8.0}, {7.5, 13.5}, {1.5, 8.0}}, GOLD);
  draw::path_polygon(cr, {{3.0, 3.0}, {12.0, 3.0}, {12.0, 7.5}, {7.5, 11.5}, {3.0, 7.5}});
  draw::set_source(cr, look.colour);
  cairo_fill(cr);
  // The serpent: an S with a head.
  draw::path_smooth_open(cr, {{10.5, 4.3}, {7.0, 4.2}, {5.5, 5.6}, {9.0, 6.8}, {9.5, 8.5}, {5.2, 9.0}});
  draw::set_source(cr, UI_INK);
  cairo_set_line_width(cr, 2.2);
  // One path is stroked twice, so it must be preserved here. The 2.2 ink under the 1.1 cream
  // leaves a dark border of 0.55 on either side.
  cairo_stroke_preserve(cr);
  draw::set_source(cr, UI_CREAM);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_arc(cr, 10.6, 4.3, 1.2, 0, 2 * M_PI);
  outlined(cr, UI_CREAM);
}

void chick(cairo_t* cr, const RankLook& look) {
  cairo_arc(cr, 6.8, 9.0, 4.8, 0, 2 * M_PI);
  outlined(cr, look.colour);
  // The head is painted after the body and hides the body's outline where they overlap.
  cairo_arc(cr, 9.3, 5.0, 3.2, 0, 2 * M_PI);
  outlined(cr, look.colour);
  polygon(cr, {{12.0, 4.2}, {14.5, 5.3}, {12.0, 6.4}}, draw::hex(0xf08a24));
  cairo_arc(cr, 10.0, 4.4, 0.8, 0, 2 * M_PI);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  draw::path_smooth_open(cr, {{3.5, 8.5}, {6.0, 10.5}, {8.5, 9.0}});
  draw::set_source(cr, draw::darken(look.colour, 0.3));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void gm(cairo_t* cr, const RankLook& look) {
  cairo_rectangle(cr, 0.5, 1.5, 14, 12);
  draw::fill_outlined(cr, UI_INK, 1.0, look.colour);
  // Letters are 5 wide with a gap of 1, so "GM" takes 11 px and spans x 2 to 13 inside the frame.
  static const BlockFont mini{{2, 1, 2}, {2, 1, 2, 1, 2}, 1};
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  path_block_text(cr, mini, "GM", 2, 3.5);
  draw::set_source(cr, look.colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

// These kinds fill the whole 15 x 25 box and must be turned for a lying cell; the others are only
// shifted.
bool is_long(Kind kind) { return kind == Kind::wand || kind == Kind::axe || kind == Kind::battle_axe; }

void plus_star(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The two bars cross to form a 5 x 5 square without its corners. Both wind the same way, so the
  // overlap stays filled.
  cairo_rectangle(cr, x, y + 1, 5, 3);
  cairo_rectangle(cr, x + 1, y, 3, 5);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 1, y + 2, 3, 1);
  cairo_rectangle(cr, x + 2, y + 1, 1, 3);
  draw::set_source(cr, UI_AMBER);
  cairo_fill(cr);
  cairo_restore(cr);
}

void emblem(cairo_t* cr, const RankLook& look) {
  // There is no default, so a new Kind draws nothing until it gets a case here.
  switch (look.kind) {
    case Kind::serpo: serpo(cr, look); break;
    case Kind::wand: wand(cr, look); break;
    case Kind::battle_axe: battle_axe(cr, look); break;
    case Kind::axe: axe(cr, look); break;
    case Kind::stone: stone(cr, look); break;
    case Kind::chick: chick(cr, look); break;
    case Kind::gm: gm(cr, look); break;
  }
}

// Cell `index` of a strip; `lying` cells are 25 x 15 and show long emblems turned head right.
void paint_rank(cairo_t* cr, int index, bool lying) {
  // The index is not checked; it must be 0 to 24.
  const RankLook& look = looks()[static_cast<size_t>(index)];
  cairo_save(cr);
  if (is_long(look.kind) && lying) {
    cairo_translate(cr, 25, 0);
    // Together with the shift this maps (x, y) to (25 - y, x): a blade tip at y = 0.5 lands at x =
    // 24.5, near the right edge.
    cairo_rotate(cr, M_PI / 2);
  } else if (!is_long(look.kind)) {
    // Centres the 15 px box along the cell's 25 px side: (25 - 15) / 2 = 5.
    cairo_translate(cr, lying ? 5 : 0, lying ? 0 : 5);
  }
  emblem(cr, look);
  cairo_restore(cr);
  // Drawn after the restore, so the star is never turned and sits in the cell's lower left corner:
  // rows 20 to 24 upright, 10 to 14 lying.
  if (look.plus) plus_star(cr, 0, lying ? 10 : 20);
}

void add_ranks(SkinWriter& writer) {
  // Both sheets draw from the same table and differ only in cell shape and the lying flag.
  writer.sheet(LOBBY_HD, "rank1", {"ranks/rank1.png", 15, 25, 25, {}},
               [](cairo_t* cr, int i) { paint_rank(cr, i, false); });
  writer.sheet(LOBBY_HD, "rank2", {"ranks/rank2.png", 25, 15, 25, {}},
               [](cairo_t* cr, int i) { paint_rank(cr, i, true); });
}

}  // namespace

CLASSIC_SKIN_PART("ranks", add_ranks);

}  // namespace forge::classic_skin
