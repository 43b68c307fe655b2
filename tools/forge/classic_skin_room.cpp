// The training room's sheets: the background with its slot floors, centre column, weather plate,
// grid panel, portrait frame and item shelf; the team strips, status lamps, master key, Random
// tile, map strip, info plates, mode button, portraits, item faces, catalog arrows, the mobile
// grid's strips and the exit button.
#include <array>
#include <cstdio>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "classic_skin.hpp"
#include "item_faces.hpp"
#include "map_previews.hpp"
#include "room_mobile_badges.hpp"

namespace forge::classic_skin {

namespace {

using draw::Rgb;

constexpr Rgb ROOM_BACK_TOP = draw::hex(0x10263d);
constexpr Rgb ROOM_BACK_BOTTOM = draw::hex(0x0a1626);
constexpr Rgb PANEL = draw::hex(0x132d4a);
constexpr Rgb PANEL_DEEP = draw::hex(0x0c1d31);
constexpr Rgb WELL = draw::hex(0x081423);
constexpr Rgb TEAM_A = draw::hex(0x4f9cff);
constexpr Rgb TEAM_B = draw::hex(0xff5a48);
// The weather plate's flat colour: the room samples it at (321, 163) to cover the printed weights.
constexpr Rgb WEATHER_PLATE = draw::hex(0x103445);
// The names serve as picture keys, as file names and as the id that item_faces::paint receives, so
// renaming one changes all three.
constexpr std::array<const char*, 11> ITEMS{"dual",          "dual_plus",  "energy_up_2", "energy_up_1",
                                            "blood",         "change_wind", "team_teleport", "bunge_shot",
                                            "power_up",      "teleport",   "thunder"};
// Entry k belongs to ITEMS[k], so the two lists must keep the same order. It is the number of
// shelf slots the item fills, and add_room turns it into the width of the equipped face.
constexpr std::array<int, 11> ITEM_SLOTS{2, 2, 2, 1, 1, 1, 2, 1, 1, 2, 2};
// Grid strip n (1..14) shows this mobile.
constexpr std::array<int, 14> GRID_MOBILES{4, 1, 3, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 16};
// Portrait frame f shows mobile PORTRAIT_MOBILES[f] (0: Random).
constexpr std::array<int, 17> PORTRAIT_MOBILES{0, 4, 1, 3, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Thin 4 x 7 letters for the headings.
BlockFont heading_font() {
  BlockFont f;
  f.columns = {1, 2, 1};
  f.rows = {1, 2, 1, 2, 1};
  f.gap = 1;
  return f;
}

// Square 6 x 10 letters for the plates' words.
BlockFont plate_font() {
  BlockFont f;
  f.columns = {2, 2, 2};
  f.rows = {2, 2, 2, 2, 2};
  f.gap = 2;
  return f;
}

// The smallest letters, 3 x 5, used for the weights on the weather plate, where a digit and an
// icon share a 37 px cell.
BlockFont tiny_font() {
  BlockFont f;
  f.columns = {1, 1, 1};
  f.rows = {1, 1, 1, 1, 1};
  f.gap = 1;
  return f;
}

void centred_text(cairo_t* cr, const BlockFont& font, std::string_view text, double x, double y, double w, double h,
                  Rgb top, Rgb bottom) {
  // One pixel is taken off the spare room before halving, and floor keeps the letters on whole
  // pixels. For a 10 px font in a 24 px box, (24 - 10 - 1) / 2 = 6.5 becomes 6.
  block_text(cr, font, text, x + std::floor((w - font.width(text) - 1) / 2), y + std::floor((h - font.height() - 1) / 2),
             top, bottom);
}

// A framed panel: ink edge, a steel rim lit from the top, a flat inside.
void frame(cairo_t* cr, double x, double y, double w, double h, Rgb inside, double radius = 4) {
  // The given size is the outer one. Each later shape is laid inset over the one before, so the
  // flat inside starts 4 px in and measures w - 8 by h - 8; both sides must therefore be longer
  // than 8.
  rounded_rect(cr, x, y, w, h, radius);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, radius - 0.5);
  cairo_save(cr);
  // vertical_gradient fills a plain rectangle, so without this clip the steel would run over the
  // rounded corners.
  cairo_clip(cr);
  draw::vertical_gradient(cr, x, y, w, h, {{0.0, draw::lighten(UI_STEEL, 0.15)}, {1.0, draw::darken(UI_STEEL, 0.5)}});
  cairo_restore(cr);
  // This second ink shape leaves 2 px of steel showing, from 1 to 3 px in. The corner radius
  // shrinks with the inset but is held at 1 or more.
  rounded_rect(cr, x + 3, y + 3, w - 6, h - 6, std::max(1.0, radius - 2));
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  rounded_rect(cr, x + 4, y + 4, w - 8, h - 8, std::max(1.0, radius - 2.5));
  draw::set_source(cr, inside);
  cairo_fill(cr);
}

// A sunk well: dark inside, a light lip along the bottom.
void room_well(cairo_t* cr, double x, double y, double w, double h, Rgb inside = WELL) {
  // Here the given size is the inner one: the ink lies 1 px outside it, so a well takes up w + 2
  // by h + 2 pixels.
  cairo_rectangle(cr, x - 1, y - 1, w + 2, h + 2);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, h);
  draw::set_source(cr, inside);
  cairo_fill(cr);
  draw::set_source(cr, draw::lighten(PANEL, 0.25));
  // The lip replaces the bottom row of ink. A well at y 9 with height 23 has it on row 32.
  cairo_rectangle(cr, x, y + h, w, 1);
  cairo_fill(cr);
}

void heading(cairo_t* cr, std::string_view text, double x, double y, Rgb colour) {
  block_text(cr, heading_font(), text, x, y, colour, draw::darken(colour, 0.25));
}

// ---- Background ----

void paint_backdrop(cairo_t* cr) {
  // This covers the whole 800 x 600 sheet, so it has to be painted before everything else.
  draw::vertical_gradient(cr, 0, 0, 800, 600, {{0.0, ROOM_BACK_TOP}, {1.0, ROOM_BACK_BOTTOM}});
  // Faint diagonal plating.
  draw::set_source(cr, draw::hex(0xffffff), 0.025);
  // Each band leans 600 px to the right on its way up, so the first must start at -600 at the
  // bottom to reach x 0 at the top. A start at 0 would leave the upper left half bare.
  for (int i = -600; i < 800; i += 24) {
    draw::path_polygon(cr, {{double(i), 600}, {double(i + 12), 600}, {double(i + 612), 0}, {double(i + 600), 0}});
    cairo_fill(cr);
  }
}

void paint_header(cairo_t* cr) {
  draw::vertical_gradient(cr, 0, 0, 800, 40, {{0.0, draw::hex(0x24476a)}, {1.0, draw::hex(0x132d4a)}});
  draw::set_source(cr, UI_TEAL, 0.7);
  cairo_rectangle(cr, 0, 38, 800, 1);
  cairo_fill(cr);
  // The ink lies on rows 39 and 40, so the header ends one row below its own 40 px gradient.
  draw::set_source(cr, UI_INK);
  cairo_rectangle(cr, 0, 39, 800, 2);
  cairo_fill(cr);
  room_well(cr, 80, 9, 196, 23, PANEL_DEEP);
  room_well(cr, 298, 9, 60, 23, PANEL_DEEP);
  room_well(cr, 564, 9, 196, 23, PANEL_DEEP);
  // A go mark left of the title and rivets at the ends.
  draw::path_polygon(cr, {{66, 14}, {75, 20.5}, {66, 27}});
  draw::fill_outlined(cr, UI_AMBER, 1);
  // With the 2 px added below, the rivets' centres are at 10 and 790, equally far from both ends
  // of the sheet.
  for (const double x : {8.0, 788.0}) {
    cairo_arc(cr, x + 2, 20, 2.5, 0, 2 * std::numbers::pi);
    draw::fill_outlined(cr, UI_STEEL, 1);
  }
}

void paint_slot(cairo_t* cr, double x, double y, Rgb team, bool open) {
  // The frame starts 6 px outside (x, y) and its rim is 4 px thick, so its flat inside begins at
  // (x - 2, y - 2) and measures 128 x 129. The gradient and the hatching below use that same
  // rectangle, and all of them must change together.
  frame(cr, x - 6, y - 6, 136, 137, open ? PANEL : PANEL_DEEP, 5);
  if (open) {
    draw::vertical_gradient(cr, x - 2, y - 2, 128, 129,
                            {{0.0, draw::mix(draw::hex(0x1d4266), team, 0.18)}, {0.7, draw::hex(0x16304a)}, {1.0, PANEL_DEEP}});
    // The team's light comes after the gradient, which is opaque and would hide it.
    draw::glow(cr, x + 62, y + 92, 60, team, 0.25);
    return;
  }
  // A closed slot: hatching and a lock.
  cairo_save(cr);
  cairo_rectangle(cr, x - 2, y - 2, 128, 129);
  cairo_clip(cr);
  draw::set_source(cr, draw::hex(0xffffff), 0.04);
  for (int i = -130; i < 130; i += 10) {
    draw::path_polygon(cr, {{x + i, y + 130}, {x + i + 5, y + 130}, {x + i + 135, y}, {x + i + 130, y}});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  const double cx = x + 62, cy = y + 62;
  // The shackle is the upper half circle, because y grows downwards. It is stroked twice, 4 px in
  // ink and then 2 px in steel, which leaves 1 px of ink on either side.
  cairo_arc(cr, cx, cy - 6, 7, std::numbers::pi, 2 * std::numbers::pi);
  cairo_set_line_width(cr, 4);
  draw::set_source(cr, UI_INK);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy - 6, 7, std::numbers::pi, 2 * std::numbers::pi);
  cairo_set_line_width(cr, 2);
  draw::set_source(cr, draw::darken(UI_STEEL, 0.35));
  cairo_stroke(cr);
  // The lock's body begins at the height where the shackle ends and is painted last, so it covers
  // the lower halves of the shackle's round-off and joins the two.
  rounded_rect(cr, cx - 11, cy - 6, 22, 17, 3);
  draw::fill_cel(cr, draw::cel_from(draw::darken(UI_STEEL, 0.4), 2, 1.5));
}

void paint_team(cairo_t* cr, double x0, Rgb team, const char* name) {
  const BlockFont font = plate_font();
  block_text(cr, font, name, x0, 46, draw::lighten(team, 0.3), team);
  draw::set_source(cr, team, 0.8);
  // The rule starts 6 px after the name and gives up that same length, so it ends at x0 + 262
  // whatever the name's width.
  cairo_rectangle(cr, x0 + font.width(name) + 6, 51, 262 - font.width(name) - 6, 2);
  cairo_fill(cr);
  // Slots run left to right, then down, and just the first is open. Slot 3 lands at (x0 + 138,
  // 215). The 138 px step leaves 2 px between the 136 px wide frames.
  for (int i = 0; i < 4; ++i) paint_slot(cr, x0 + (i % 2) * 138, 63 + (i / 2) * 152, team, i == 0);
}

// One of the eight weather kinds as a 14 px icon at (x, y).
void weather_icon(cairo_t* cr, int kind, double x, double y) {
  // The shapes are placed from the centre of the 14 px box where they are symmetrical, and from
  // its corner elsewhere.
  const double cx = x + 7, cy = y + 7;
  switch (kind) {
    case 0:  // force: a heavy drop
      draw::path_polygon(cr, {{cx - 5, y + 1}, {cx + 5, y + 1}, {cx + 5, cy}, {cx + 7, cy}, {cx, y + 13}, {cx - 7, cy}, {cx - 5, cy}});
      draw::fill_outlined(cr, draw::hex(0xff9f5a), 1);
      break;
    case 1:  // tornado
      // Four bars of width 12, 9, 6 and 3, each shifted 0.8 px further right, so the funnel
      // narrows and leans.
      for (int i = 0; i < 4; ++i) {
        const double w = 12 - i * 3;
        rounded_rect(cr, cx - w / 2 + i * 0.8, y + 1 + i * 3.2, w, 2.6, 1.2);
        draw::fill_outlined(cr, draw::hex(0xbcd3e6), 0.8);
      }
      break;
    case 2:  // electricity
      draw::path_polygon(cr, {{cx + 1, y}, {cx - 5, cy + 1}, {cx, cy + 1}, {cx - 2, y + 14}, {cx + 5, cy - 1}, {cx + 1, cy - 1}, {cx + 4, y}});
      draw::fill_outlined(cr, draw::hex(0xfff07a), 1);
      break;
    case 3:  // wind
      // The three gusts are gathered in one path, so they can be stroked together: first wide in
      // ink, with the path kept, then narrower in the light colour on top.
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x + 1, y + 3 + i * 4);
        cairo_curve_to(cr, x + 6, y + 1 + i * 4, x + 9, y + 5 + i * 4, x + 13, y + 3 + i * 4);
      }
      cairo_set_line_width(cr, 3);
      draw::set_source(cr, UI_INK);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      draw::set_source(cr, draw::hex(0xbfefff));
      cairo_stroke(cr);
      break;
    case 4:  // weakness: a cracked shield
      draw::path_polygon(cr, {{x + 2, y + 1}, {x + 12, y + 1}, {x + 12, y + 7}, {cx, y + 13}, {x + 2, y + 7}});
      draw::fill_outlined(cr, draw::hex(0x7d8794), 1);
      draw::path_polygon(cr, {{cx, y + 2}, {cx - 2, y + 6}, {cx + 1, y + 8}, {cx - 1, y + 12}});
      cairo_set_line_width(cr, 1);
      draw::set_source(cr, UI_INK);
      cairo_stroke(cr);
      break;
    case 5:  // protection: the moon
      cairo_arc(cr, cx, cy, 6, 0, 2 * std::numbers::pi);
      draw::fill_outlined(cr, draw::hex(0xf6ead0), 1);
      // The crescent is made by covering part of the disc with the plate's own colour. It works
      // just on a flat WEATHER_PLATE ground; on a gradient or another colour the second disc would
      // show.
      cairo_arc(cr, cx + 3, cy - 2, 5, 0, 2 * std::numbers::pi);
      draw::set_source(cr, WEATHER_PLATE);
      cairo_fill(cr);
      break;
    case 6:  // ignorance: the eclipse
      // The halo reaches 8 px and the dark disc 5, so the disc has to come second to leave a ring
      // of light around it.
      draw::glow(cr, cx, cy, 8, UI_AMBER, 0.8);
      cairo_arc(cr, cx, cy, 5, 0, 2 * std::numbers::pi);
      draw::fill_outlined(cr, draw::hex(0x1b1f2a), 1);
      break;
    default:  // orvath: the satellite
      // Both panels go into one path and are filled together. They leave a gap of 4 px, which the
      // 6 px wide body then covers with 1 px to spare on each side.
      cairo_rectangle(cr, x + 1, cy - 2, 4, 4);
      cairo_rectangle(cr, x + 9, cy - 2, 4, 4);
      draw::fill_outlined(cr, draw::hex(0x6fdbef), 0.8);
      cairo_arc(cr, cx, cy, 3, 0, 2 * std::numbers::pi);
      draw::fill_outlined(cr, UI_STEEL, 1);
      break;
  }
}

void paint_centre(cairo_t* cr) {
  frame(cr, 308, 44, 184, 308, PANEL, 6);
  // The map preview's bezel and its two arrows.
  frame(cr, 326, 45, 148, 96, WELL, 4);
  // dir mirrors the arrow as well as choosing the side. On the left the tip is at 334 - 5 = 329
  // and the base at 337; on the right they are at 471 and 463.
  for (const int dir : {-1, 1}) {
    const double cx = dir < 0 ? 334 : 466, cy = 106;
    cairo_arc(cr, cx, cy, 11, 0, 2 * std::numbers::pi);
    draw::fill_cel(cr, draw::cel_from(draw::hex(0x315880), 2, 1.5));
    draw::path_polygon(cr, {{cx + dir * 5, cy}, {cx - dir * 3, cy - 6}, {cx - dir * 3, cy + 6}});
    draw::fill_outlined(cr, UI_CREAM, 1);
  }
  heading(cr, "WEATHER", 317, 144, UI_TEAL);
  // The weather plate: flat colour, one icon and a printed weight per kind.
  cairo_rectangle(cr, 316, 153, 168, 64);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_rectangle(cr, 317, 154, 166, 62);
  draw::set_source(cr, WEATHER_PLATE);
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    // Kinds fill four columns and two rows in order. Kind 5 gets column 1, row 1, so its cell
    // starts at (374, 199), with the weight first and the icon 17 px further right.
    const double x = 337 + (i % 4) * 37, y = 160 + (i / 4) * 39;
    block_text(cr, tiny_font(), "1", x + 6, y + 6, UI_CREAM, UI_MUTED);
    weather_icon(cr, i, x + 17, y + 2);
  }
  draw::set_source(cr, draw::lighten(WEATHER_PLATE, 0.15));
  cairo_rectangle(cr, 320, 184, 160, 1);
  cairo_fill(cr);
  // Recesses behind the five plates and the weather label.
  for (const auto& [x, y] : std::array<std::pair<double, double>, 5>{{{317, 225}, {403, 225}, {317, 255}, {403, 255}, {317, 285}}}) {
    // The plates are 81 x 24, so a recess of 83 x 26 that starts 1 px earlier shows a 1 px margin
    // all round. A change to the plates' size has to be followed here.
    room_well(cr, x - 1, y - 1, 83, 26, PANEL_DEEP);
  }
  room_well(cr, 312, 327, 176, 18, PANEL_DEEP);
}

void paint_lower(cairo_t* cr) {
  // The status line.
  frame(cr, 26, 356, 476, 30, PANEL_DEEP, 4);
  cairo_arc(cr, 50, 371, 6, 0, 2 * std::numbers::pi);
  draw::fill_cel(cr, draw::cel_from(UI_TEAL, 2, 1.5));
  // The mobile grid.
  frame(cr, 24, 388, 350, 150, PANEL, 5);
  // Fifteen cells in rows of five, enough for the fourteen numbered mobiles and the Random tile.
  // Cell 7, for instance, starts at (33 + 2 * 66, 396 + 44) = (165, 440).
  for (int i = 0; i < 15; ++i) room_well(cr, 33 + (i % 5) * 66, 396 + (i / 5) * 44, 63, 42, PANEL_DEEP);
  // The portrait.
  frame(cr, 372, 384, 125, 156, WELL, 5);
  // The item shelf: six slots, the catalog window and the arrows' rail.
  frame(cr, 512, 352, 266, 190, PANEL, 5);
  heading(cr, "ITEMS", 524, 357, UI_AMBER);
  // Wells 35 px wide at a step of 36 share the single ink column between them. An equipped face
  // for two slots is 35 + 1 + 35 = 71 px wide and spans that column too.
  for (int i = 0; i < 6; ++i) room_well(cr, 524 + i * 36, 365, 35, 31);
  room_well(cr, 522, 402, 216, 134, PANEL_DEEP);
  room_well(cr, 749, 403, 19, 133, PANEL_DEEP);
}

void paint_footer(cairo_t* cr) {
  draw::vertical_gradient(cr, 0, 544, 800, 56, {{0.0, draw::hex(0x1c3b5c)}, {1.0, draw::hex(0x0c1d31)}});
  draw::set_source(cr, UI_INK);
  // The ink covers rows 543 and 544, so it hides the first row of the gradient, and the teal line
  // follows directly under it.
  cairo_rectangle(cr, 0, 543, 800, 2);
  cairo_fill(cr);
  draw::set_source(cr, UI_TEAL, 0.5);
  cairo_rectangle(cr, 0, 545, 800, 1);
  cairo_fill(cr);
  room_well(cr, 160, 560, 484, 30, PANEL_DEEP);
  for (int i = 0; i < 12; ++i) {
    const double x = 176 + i * 40;
    cairo_rectangle(cr, x, 573, 16, 4);
    // Marks 0, 3, 6 and 9 are teal and the others dark steel. The last one ends at 176 + 440 + 16
    // = 632, inside the recess.
    draw::set_source(cr, i % 3 == 0 ? UI_TEAL : draw::darken(UI_STEEL, 0.45), 0.6);
    cairo_fill(cr);
  }
}

// The parts are painted back to front, each over what is already there. The order matters where
// neighbours overlap: the centre column covers the first pixel column of team B's frames, and
// within the lower part the portrait's frame covers the last 2 px of the mobile grid's.
void paint_room_back(cairo_t* cr) {
  paint_backdrop(cr);
  paint_header(cr);
  paint_team(cr, 39, TEAM_A, "TEAM A");
  paint_team(cr, 497, TEAM_B, "TEAM B");
  paint_centre(cr);
  paint_lower(cr);
  paint_footer(cr);
}

// ---- Slot strips, lamps and small marks ----

// The floor a figure stands on (its standing line 37 px below the strip's top) and the light
// name plate along the bottom.
void paint_team_strip(cairo_t* cr, Rgb team, double height) {
  const double floor = 37;
  cairo_save(cr);
  // The ellipse is a unit circle under a stretched matrix. The path survives the restore, and
  // painting after it keeps the cel bands and the outline at an even width instead of stretching
  // them too.
  cairo_translate(cr, 63.5, floor);
  cairo_scale(cr, 52, 9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  draw::fill_cel(cr, draw::cel_from(draw::mix(UI_STEEL, team, 0.35), 2, 1.5));
  cairo_save(cr);
  cairo_translate(cr, 63.5, floor - 1);
  cairo_scale(cr, 40, 5.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  draw::set_source(cr, draw::lighten(team, 0.3), 0.35);
  cairo_fill(cr);
  // The name plate is measured from the bottom, so one painter serves both strip heights: it
  // starts at 52 in the 71 px strip and at 53 in the 72 px one.
  const double plate = height - 19;
  rounded_rect(cr, 1, plate, 125, 18, 3);
  draw::fill_outlined(cr, draw::hex(0xcfe9f2), 1.2);
  draw::set_source(cr, team);
  cairo_rectangle(cr, 2, plate + 14, 123, 3);
  cairo_fill(cr);
}

void paint_status(cairo_t* cr, int state) {
  // Waiting, busy, away, ready: a lamp on a post.
  const std::array<Rgb, 4> lamps{draw::hex(0x5d646c), UI_AMBER, TEAM_B, draw::hex(0x6ee27a)};
  // The post comes first, because the lamp overlaps its top by 1.5 px. The state picks one of four
  // colours and must be from 0 to 3.
  rounded_rect(cr, 5, 14, 9, 25, 2);
  draw::fill_cel(cr, draw::cel_from(draw::darken(UI_STEEL, 0.3), 2, 1));
  // A waiting lamp gets a glow of zero strength and so looks unlit. The glow reaches 9 px against
  // the lamp's 6 and goes under it.
  draw::glow(cr, 9.5, 9.5, 9, lamps[static_cast<size_t>(state)], state == 0 ? 0.0 : 0.6);
  cairo_arc(cr, 9.5, 9.5, 6, 0, 2 * std::numbers::pi);
  draw::fill_cel(cr, draw::cel_from(lamps[static_cast<size_t>(state)], 2, 1.2));
}

void paint_master_key(cairo_t* cr) {
  cairo_arc(cr, 5.5, 6.5, 4, 0, 2 * std::numbers::pi);
  // The inner circle runs the opposite way round, so under cairo's default winding rule it becomes
  // the hole of the ring. In the same direction it would be filled in.
  cairo_arc_negative(cr, 5.5, 6.5, 1.6, 2 * std::numbers::pi, 0);
  draw::fill_outlined(cr, UI_AMBER, 1);
  draw::path_polygon(cr, {{9, 5}, {20, 5}, {20, 10}, {18, 10}, {18, 8}, {16, 8}, {16, 10}, {14, 10}, {14, 8}, {9, 8}});
  draw::fill_outlined(cr, UI_AMBER, 1);
}

// A grid tile in face `state` (normal, hover, pressed, disabled, lit).
void grid_tile(cairo_t* cr, int state, double w, double h) {
  const std::array<Rgb, 5> faces{draw::hex(0x1d4266), draw::hex(0x2d5777), draw::hex(0x0f2640), draw::hex(0x23272d),
                                 draw::hex(0x3a3212)};
  const std::array<Rgb, 5> rims{UI_STEEL, UI_TEAL, UI_AMBER, draw::hex(0x5d646c), UI_AMBER};
  // The 0.5 and 1.5 px insets leave a thin ink edge around the face. State picks from tables of
  // five and must be from 0 to 4.
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 4);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  cairo_save(cr);
  // The clip holds both the gradient and the lit glow inside the rounded corners. It also uses up
  // the path, which is why the rim's outline is built again below.
  cairo_clip(cr);
  const Rgb face = faces[static_cast<size_t>(state)];
  draw::vertical_gradient(cr, 0, 0, w, h, {{0.0, draw::lighten(face, 0.2)}, {1.0, draw::darken(face, 0.3)}});
  if (state == 4) draw::glow(cr, w / 2, h * 0.7, w * 0.6, UI_AMBER, 0.45);
  cairo_restore(cr);
  rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  cairo_set_line_width(cr, state == 4 ? 2 : 1);
  draw::set_source(cr, rims[static_cast<size_t>(state)], state == 0 ? 0.6 : 1.0);
  cairo_stroke(cr);
}

void grey_out(cairo_t* cr, double w, double h) {
  // ATOP paints just where something already is, in proportion to its opacity, so the transparent
  // corners stay transparent. The operator stays set on the context, so it has to go back to OVER
  // for later drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  draw::set_source(cr, draw::hex(0x2c3138), 0.6);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void paint_grid_cell(cairo_t* cr, int mobile, int state) {
  grid_tile(cr, state, 63, 44);
  // A pressed cell moves its figure down by 1 px while the tile stays put.
  const double press = state == 2 ? 1 : 0;
  if (mobile == 0) {
    room_badges::paint_random(cr, 31.5, 22 + press, 26);
  } else {
    room_badges::paint_mobile(cr, mobile, 31.5, 38 + press, 34);
  }
  // Greying comes last, so it dulls the figure together with the tile.
  if (state == 3) grey_out(cr, 63, 44);
}

// An info plate 81 x 24 with a word, in the faces of a button when `state` is given.
void paint_plate(cairo_t* cr, std::string_view word, int state, Rgb accent) {
  paint_footer_shell(cr, state, 81, 24);
  draw::set_source(cr, accent);
  // The 6 px mark is centred in the 24 px height. The word is then centred in what is left to the
  // right of it, from 12 to 81, and not in the whole plate.
  cairo_rectangle(cr, 8, 9, 3, 6);
  cairo_fill(cr);
  centred_text(cr, plate_font(), word, 12, 0, 69, 24, lettering_top(state), lettering_bottom(state));
}

void paint_map_frame(cairo_t* cr, const engine::Image& preview) {
  // The middle of the wide preview, cut to the strip's shape.
  const double cut_w = 209.0 * 136 / 84;
  const double scale = 84.0 / 209;
  // A preview of 748 x 209 is drawn at 84 / 209, which makes it about 300.6 px wide, and moved
  // left by about 82.3 px. That puts its middle 136 px on the strip, with equal parts cut off on
  // both sides. A preview of other proportions would be stretched to this size.
  draw::paint_image(cr, preview, -(748 - cut_w) / 2 * scale, 0, 748 * scale, 84);
  // Half-pixel corners put the 1 px line exactly over the outermost pixels; on whole coordinates
  // it would blur across two.
  cairo_rectangle(cr, 0.5, 0.5, 135, 83);
  cairo_set_line_width(cr, 1);
  draw::set_source(cr, UI_INK);
  cairo_stroke(cr);
}

void paint_portrait(cairo_t* cr, int mobile) {
  const Rgb hue = mobile == 0 ? UI_AMBER : room_badges::hue(mobile);
  draw::vertical_gradient(cr, 0, 0, 113, 146, {{0.0, draw::mix(draw::hex(0x1d4266), hue, 0.3)}, {1.0, draw::hex(0x0a1626)}});
  draw::glow(cr, 56.5, 70, 55, hue, 0.35);
  // Rays behind the figure.
  draw::set_source(cr, draw::hex(0xffffff), 0.05);
  for (int i = 0; i < 12; ++i) {
    // Twelve wedges of 0.2 rad at steps of 30 degrees. Their length of 120 passes the farthest
    // corner, about 95 px from the centre, so no ray ends within the picture.
    const double a = i * std::numbers::pi / 6;
    draw::path_polygon(cr, {{56.5, 70}, {56.5 + std::cos(a) * 120, 70 + std::sin(a) * 120},
                            {56.5 + std::cos(a + 0.2) * 120, 70 + std::sin(a + 0.2) * 120}});
    cairo_fill(cr);
  }
  if (mobile == 0) {
    room_badges::paint_random(cr, 56.5, 66, 54);
  } else {
    room_badges::paint_mobile(cr, mobile, 56.5, 104, 86);
  }
  // The darkened band is laid over the figure's lower part and lets it show through. The hue line
  // then marks its top edge.
  draw::set_source(cr, UI_INK, 0.55);
  cairo_rectangle(cr, 0, 118, 113, 28);
  cairo_fill(cr);
  draw::set_source(cr, hue);
  cairo_rectangle(cr, 0, 118, 113, 2);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.5, 0.5, 112, 145);
  cairo_set_line_width(cr, 1);
  draw::set_source(cr, UI_INK);
  cairo_stroke(cr);
}

void paint_scroll_arrow(cairo_t* cr, bool up, int state) {
  const std::array<Rgb, 4> faces{draw::hex(0x24476a), draw::hex(0x2d5777), draw::hex(0x0f2640), draw::hex(0x2c3138)};
  rounded_rect(cr, 0.5, 0.5, 16, 47, 3);
  draw::fill_cel(cr, draw::cel_from(faces[static_cast<size_t>(state)], 2, 1));
  // Both arrows have their base on y 24, the middle of the 48 px height: up has its tip at 22 - 7
  // = 15, down at 26 + 7 = 33.
  const double cy = up ? 22 : 26, dir = up ? -1 : 1;
  draw::path_polygon(cr, {{8.5, cy + dir * 7}, {14, cy - dir * 2}, {3, cy - dir * 2}});
  // State 3 is tested first and gives grey, 1 gives teal, 2 gives amber, and the remaining state 0
  // gives cream.
  draw::fill_outlined(cr, state == 3 ? draw::hex(0x6c737b) : state == 1 ? UI_TEAL : state == 2 ? UI_AMBER : UI_CREAM, 1);
}

void paint_exit(cairo_t* cr, int state) {
  paint_footer_shell(cr, state, 107, 45);
  draw::path_polygon(cr, {{31.5, 15.5}, {19.5, 22.5}, {31.5, 29.5}});
  // In the normal state the arrow borrows the lettering colour of state 2, so it differs from the
  // word beside it. In the other states both take the same top colour.
  draw::fill_outlined(cr, lettering_top(state == 0 ? 2 : state), 1.0);
  BlockFont font;
  block_text(cr, font, "EXIT", 40 + std::floor((49 - font.width("EXIT") - 1) / 2), 16, lettering_top(state),
             lettering_bottom(state));
}

// The format must hold exactly one int conversion. With "b_ready_mobile%02d" and 3 the result is
// "b_ready_mobile03". Text beyond 63 characters is cut off.
std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// Each call gives a key, a file with its frame size and frame count, and the painter for one
// frame. The painters use fixed coordinates, so a size changed here has to be changed in the
// painter as well. Painters that ignore the int belong to pictures of a single frame.
void add_room(SkinWriter& w) {
  w.room_image("room_back", {"room/details/room_back.png", 800, 600, 1, {}}, [](cairo_t* cr, int) { paint_room_back(cr); });
  w.room(RoomPart::details, "room_team_a", {"room/details/team_a.png", 127, 71, 1, {}},
         [](cairo_t* cr, int) { paint_team_strip(cr, TEAM_A, 71); }, true);
  w.room(RoomPart::details, "room_team_b", {"room/details/team_b.png", 127, 72, 1, {}},
         [](cairo_t* cr, int) { paint_team_strip(cr, TEAM_B, 72); }, true);
  w.room(RoomPart::details, "room_maps", {"room/details/maps.png", 136, 84, 22, {}}, [](cairo_t* cr, int i) {
    const auto& previews = maps::side_previews();
    // The frame is matched by stage_index and not by position in the list, so the previews may
    // come in any order. A stage without a preview leaves its frame unpainted.
    for (const auto& p : previews) {
      if (p.stage_index == i) paint_map_frame(cr, p.preview);
    }
  }, false);  // at 4x one row of 22 would pass the largest picture the engine loads
  w.room(RoomPart::details, "room_portraits", {"room/details/portraits.png", 113, 146, 17, {}},
         [](cairo_t* cr, int i) { paint_portrait(cr, PORTRAIT_MOBILES[static_cast<size_t>(i)]); }, true);
  for (size_t k = 0; k < ITEMS.size(); ++k) {
    const std::string id = ITEMS[k];
    // The id and the width are captured by value in the painters below, so these do not depend on
    // variables that end with each turn of the loop.
    const int equipped_w = ITEM_SLOTS[k] == 2 ? 71 : 35;
    w.room(RoomPart::details, "catalog_" + id, {"room/details/catalog_" + id + ".png", 64, 43, 2, {}},
           [id](cairo_t* cr, int i) { item_faces::paint(cr, id, 64, 43, i == 1); }, true);
    w.room(RoomPart::details, "equipped_" + id, {"room/details/equipped_" + id + ".png", equipped_w, 31, 2, {}},
           [id, equipped_w](cairo_t* cr, int i) { item_faces::paint(cr, id, equipped_w, 31, i == 1); }, true);
  }
  w.room(RoomPart::status, "room_status", {"room/status/status.png", 19, 40, 4, {}},
         [](cairo_t* cr, int i) { paint_status(cr, i); }, true);
  w.room(RoomPart::status, "room_master_key", {"room/status/master_key.png", 22, 13, 1, {}},
         [](cairo_t* cr, int) { paint_master_key(cr); }, true);
  w.room(RoomPart::reference, "room_random", {"room/reference/random.png", 63, 44, LIT_FACES, {}},
         [](cairo_t* cr, int i) { paint_grid_cell(cr, 0, i); }, true);
  // The catalog arrows get one file per state instead of a strip, with the state number in the
  // key. paint_scroll_arrow has colours for states 0 to 3, so more faces would need more colours
  // there.
  for (int s = 0; s < FACES; ++s) {
    for (const bool up : {true, false}) {
      const std::string key = numbered(up ? "room_item_up_%d" : "room_item_down_%d", s);
      w.room(RoomPart::reference, key, {numbered(up ? "room/reference/room_item_up_%d.png" : "room/reference/room_item_down_%d.png", s), 17, 48, 1, {}},
             [up, s](cairo_t* cr, int) { paint_scroll_arrow(cr, up, s); }, true);
    }
  }
  const struct {
    const char* key;
    const char* file;
    const char* word;
    Rgb accent;
  } plates[] = {{"room_map_side", "room/polish/map_side.png", "SIDE A", TEAM_A},
                {"room_size", "room/polish/size.png", "1 VS 1", UI_AMBER},
                {"room_death", "room/polish/death.png", "NO SD", draw::hex(0x6ee27a)},
                {"room_items", "room/polish/items.png", "ITEMS", UI_TEAL}};
  for (const auto& p : plates) {
    // paint_plate takes a view of the word, so the painter captures a string of its own for that
    // view to point into.
    const std::string word = p.word;
    const Rgb accent = p.accent;
    w.room(RoomPart::polish, p.key, {p.file, 81, 24, 1, {}},
           [word, accent](cairo_t* cr, int) { paint_plate(cr, word, 0, accent); }, true);
  }
  // The mode button is drawn by the same painter as the plates above, but with one frame per
  // button face, where those pass state 0.
  w.room(RoomPart::polish, "room_mode", {"room/polish/mode.png", 81, 24, FACES, {}},
         [](cairo_t* cr, int i) { paint_plate(cr, "SOLO", i, UI_AMBER); }, true);
  for (int n = 1; n <= 14; ++n) {
    // Strip numbers start at 1 and the table at 0, hence n - 1. Strip 1 shows mobile 4, strip 14
    // mobile 16.
    const int mobile = GRID_MOBILES[static_cast<size_t>(n - 1)];
    w.strip(numbered("b_ready_mobile%02d", n), {numbered("buttons/b_ready_mobile%02d.png", n), 63, 44, LIT_FACES, {}},
            [mobile](cairo_t* cr, int i) { paint_grid_cell(cr, mobile, i); }, true);
  }
  w.strip("b_ready_exit", {"buttons/b_ready_exit.png", 107, 45, FACES, {}}, [](cairo_t* cr, int i) { paint_exit(cr, i); },
          true);
}

}  // namespace

CLASSIC_SKIN_PART("room", add_room);

// The side B plate the room shows in place of "SIDE A" (a plain package picture, no record).
void paint_side_b_plate(cairo_t* cr) { paint_plate(cr, "SIDE B", 0, TEAM_B); }

}  // namespace forge::classic_skin
