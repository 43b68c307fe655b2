// The loading view's files and the room's plain pictures beside the skin: the panel with its
// preview hole, the default map's preview and ground rows, the progress bar, the cave title
// the room cuts its fixed map name from, and the side B plate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "classic_skin.hpp"
#include "map_previews.hpp"

namespace forge::room_loading {

namespace {

using classic_skin::rounded_rect;
using draw::Rgb;

// The hole spans x 28 to 769 and y 30 to 237 on the 800 by 244 panel. The bar's size also sets the
// size of its own picture, so the track and the bar stay equal when it changes.
constexpr int HOLE_X = 28, HOLE_Y = 30, HOLE_W = 741, HOLE_H = 207;
constexpr int BAR_X = 608, BAR_Y = 7, BAR_W = 180, BAR_H = 12;

classic_skin::BlockFont word_font() {
  classic_skin::BlockFont f;
  f.columns = {2, 2, 2};
  f.rows = {2, 2, 2, 2, 2};
  f.gap = 2;
  return f;
}

// Paints in layers from back to front, each smaller shape covering the middle of the one before,
// so the order of the steps is what forms the borders.
void paint_panel(cairo_t* cr) {
  draw::vertical_gradient(cr, 0, 0, 800, 244, {{0.0, draw::hex(0x24476a)}, {0.12, draw::hex(0x132d4a)}, {1.0, draw::hex(0x0a1626)}});
  draw::set_source(cr, classic_skin::UI_TEAL, 0.7);
  cairo_rectangle(cr, 0, 0, 800, 1);
  cairo_fill(cr);
  draw::set_source(cr, classic_skin::UI_INK);
  cairo_rectangle(cr, 0, 1, 800, 1);
  cairo_fill(cr);
  // The hole's bezel: ink, a steel rim, ink again round the preview.
  rounded_rect(cr, HOLE_X - 6, HOLE_Y - 6, HOLE_W + 12, HOLE_H + 12, 5);
  draw::set_source(cr, classic_skin::UI_INK);
  cairo_fill(cr);
  rounded_rect(cr, HOLE_X - 5, HOLE_Y - 5, HOLE_W + 10, HOLE_H + 10, 4.5);
  cairo_save(cr);
  // The gradient is asked for across the full 800 px and the clip trims it to the rounded rim. The
  // restore lifts the clip, without which the title and track above the hole would vanish.
  cairo_clip(cr);
  draw::vertical_gradient(cr, 0, HOLE_Y - 5, 800, HOLE_H + 10,
                          {{0.0, draw::lighten(classic_skin::UI_STEEL, 0.15)}, {1.0, draw::darken(classic_skin::UI_STEEL, 0.5)}});
  cairo_restore(cr);
  // Leaves 4 px of steel showing, between this inner ink line of 1 px and the outer one of 1 px.
  cairo_rectangle(cr, HOLE_X - 1, HOLE_Y - 1, HOLE_W + 2, HOLE_H + 2);
  draw::set_source(cr, classic_skin::UI_INK);
  cairo_fill(cr);
  // The hole is painted dark, not cut out, so a preview has to be drawn on top of this picture
  // rather than behind it.
  cairo_rectangle(cr, HOLE_X, HOLE_Y, HOLE_W, HOLE_H);
  draw::set_source(cr, draw::hex(0x081423));
  cairo_fill(cr);
  // The title and the bar's track.
  draw::path_polygon(cr, {{14, 8}, {22, 13.5}, {14, 19}});
  draw::fill_outlined(cr, classic_skin::UI_AMBER, 1);
  classic_skin::block_text(cr, word_font(), "LOADING MAP", 28, 8, classic_skin::UI_CREAM, classic_skin::UI_MUTED);
  rounded_rect(cr, BAR_X - 3, BAR_Y - 3, BAR_W + 6, BAR_H + 6, 3);
  draw::set_source(cr, classic_skin::UI_INK);
  cairo_fill(cr);
  cairo_rectangle(cr, BAR_X, BAR_Y, BAR_W, BAR_H);
  draw::set_source(cr, draw::hex(0x0c1d31));
  cairo_fill(cr);
  for (int i = 1; i < 10; ++i) {
    draw::set_source(cr, draw::hex(0x1c3b5c));
    // Nine ticks divide the track into ten parts of 18 px, as 180 / 18 = 10. The 18 is written out
    // here and in paint_bar, so a new BAR_W means changing both.
    cairo_rectangle(cr, BAR_X + i * 18, BAR_Y, 1, BAR_H);
    cairo_fill(cr);
  }
}

// Draws the bar full, from its own origin. Its ticks use the same offsets as the track's, so they
// coincide when the picture is laid at (BAR_X, BAR_Y).
void paint_bar(cairo_t* cr) {
  draw::vertical_gradient(cr, 0, 0, BAR_W, BAR_H,
                          {{0.0, draw::lighten(classic_skin::UI_AMBER, 0.45)}, {0.5, classic_skin::UI_AMBER}, {1.0, draw::darken(classic_skin::UI_AMBER, 0.35)}});
  for (int i = 1; i < 10; ++i) {
    draw::set_source(cr, draw::darken(classic_skin::UI_AMBER, 0.45), 0.8);
    cairo_rectangle(cr, i * 18, 0, 1, BAR_H);
    cairo_fill(cr);
  }
  draw::set_source(cr, draw::hex(0xffffff), 0.5);
  cairo_rectangle(cr, 0, 1, BAR_W, 1);
  cairo_fill(cr);
}

// The cave map's loading picture: its title lettering sits in (13, 4), 44 x 14.
void paint_cave_title(cairo_t* cr) {
  draw::vertical_gradient(cr, 0, 0, 70, 22, {{0.0, draw::hex(0x0f4650)}, {1.0, draw::hex(0x00333c)}});
  classic_skin::BlockFont f;
  f.columns = {2, 2, 2};
  f.rows = {2, 1, 2, 1, 2};
  f.gap = 2;
  // Rounding down keeps the lettering on whole pixels, so its blocks stay sharp. A word 38 wide
  // gives (44 - 38 - 1) / 2 = 2.5, hence 2, and starts at x 15.
  const double x = 13 + std::floor((44 - f.width("DAVID") - 1) / 2);
  classic_skin::block_text(cr, f, "DAVID", x, 4 + std::floor((14 - f.height() - 1) / 2), draw::hex(0x9dffe2),
                           classic_skin::UI_TEAL);
}

// The names' font: Noto Sans Bold at 12 px, printable ASCII and Latin-1, white on a clear page
// (the program tints it and draws its outline), with the layout file beside the page.
constexpr int FONT_SIZE = 12;
constexpr int PAGE_W = 256;

// Works in two passes: the first measures the glyphs on a scratch surface and packs them in rows,
// the second paints them. The page can't be created earlier, as its height is known only after the
// last row is packed.
bool write_name_font(const Context& context) {
  struct Placed {
    uint32_t code;
    int x, y, w, h, ox, oy, advance;
  };
  draw::Surface measure(8, 8);
  cairo_t* m = measure.cr();
  // Both surfaces must get the same face and size, or the painted glyphs wouldn't fit the boxes
  // measured for them.
  const auto set_font = [](cairo_t* cr) {
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, FONT_SIZE);
  };
  set_font(m);
  cairo_font_extents_t font;
  cairo_font_extents(m, &font);
  std::vector<Placed> placed;
  int x = 1, y = 1, row_h = 0;
  for (uint32_t code = 32; code < 256; ++code) {
    // Skips the delete character and the control codes up to 159, which have no picture. That
    // leaves 191 glyphs.
    if (code >= 127 && code < 160) continue;
    char utf8[4] = {};
    if (code < 128) {
      utf8[0] = static_cast<char>(code);
    } else {
      // Codes from 160 up take two bytes in UTF-8: 0xE9 becomes 0xC3 0xA9. The zeroed buffer
      // supplies the terminator.
      utf8[0] = static_cast<char>(0xC0 | (code >> 6));
      utf8[1] = static_cast<char>(0x80 | (code & 0x3F));
    }
    cairo_text_extents_t e;
    cairo_text_extents(m, utf8, &e);
    // The offsets lead from the pen and the top of the line to the glyph's box, rounded down so
    // that no ink is lost. With an ascent of 13 and a y_bearing of -9, oy is 4; a glyph that leans
    // left of the pen gets a negative ox.
    const int ox = static_cast<int>(std::floor(e.x_bearing));
    const int oy = static_cast<int>(std::floor(font.ascent + e.y_bearing));
    // Rounds the right edge up and adds a spare column for smoothed edges: a bearing of 0.6 and a
    // width of 6 give 7 - 0 + 1 = 8. A glyph without ink, such as the space, gets 0 but keeps its
    // entry for the advance.
    const int w = e.width > 0 ? static_cast<int>(std::ceil(e.x_bearing + e.width)) - ox + 1 : 0;
    const int h = e.height > 0 ? static_cast<int>(std::ceil(font.ascent + e.y_bearing + e.height)) - oy + 1 : 0;
    // The extra 1 keeps a clear gap between neighbours and at the page edge. A glyph 8 wide still
    // fits at x 247 but wraps at 248.
    if (x + w + 1 > PAGE_W) {
      x = 1;
      y += row_h + 1;
      row_h = 0;
    }
    placed.push_back({code, x, y, w, h, ox, oy, static_cast<int>(std::lround(e.x_advance))});
    x += w + 1;
    row_h = std::max(row_h, h);
  }
  // The last row never wraps, so its height is added here.
  const int page_h = y + row_h + 1;
  draw::Surface page(PAGE_W, page_h);
  set_font(page.cr());
  nlohmann::json glyphs = nlohmann::json::array();
  for (const Placed& p : placed) {
    char utf8[4] = {};
    if (p.code < 128) {
      utf8[0] = static_cast<char>(p.code);
    } else {
      utf8[0] = static_cast<char>(0xC0 | (p.code >> 6));
      utf8[1] = static_cast<char>(0x80 | (p.code & 0x3F));
    }
    if (p.w > 0) {
      // Undoes the offsets so the box lands at (p.x, p.y). With y 1, oy 4 and an ascent of 13 the
      // baseline is 10, and ink reaching 9 above it starts at 1.
      cairo_move_to(page.cr(), p.x - p.ox, p.y - p.oy + font.ascent);
      draw::set_source(page.cr(), draw::hex(0xffffff));
      cairo_show_text(page.cr(), utf8);
    }
    // The layout is positional: a reader must take these eight numbers in this order.
    glyphs.push_back({p.code, p.x, p.y, p.w, p.h, p.ox, p.oy, p.advance});
  }
  const int line_height = static_cast<int>(std::ceil(font.ascent + font.descent));
  return draw::write_png(context, "classic/room/settings/room_text.png", page.image()) &&
         context.write_json("classic/room/settings/room_text.fnt", {{"version", 1},
                                                                   {"page", "room_text.png"},
                                                                   {"size", FONT_SIZE},
                                                                   {"line_height", line_height},
                                                                   {"glyphs", glyphs}});
}

// The painter gets a fresh surface and no size, so its own dimensions must match the w and h
// passed here.
bool write_picture(const Context& context, std::string_view path, int w, int h, void (*paint)(cairo_t*)) {
  draw::Surface s(w, h);
  paint(s.cr());
  return draw::write_png(context, path, s.image());
}

bool write_room_loading(const Context& context) {
  const maps::SidePreview* home = nullptr;
  for (const auto& p : maps::side_previews()) {
    // Without a break, the last entry for stage 0 wins if there are several. The pointer is used
    // after the loop, so the previews must stay alive until then.
    if (p.stage_index == 0) home = &p;
  }
  // Leaves before anything is written if there is no such entry.
  if (home == nullptr) return false;
  // The chain stops at the first failed write; files written before it stay in place, and those
  // after it, with the name font last, are not attempted.
  return write_picture(context, "classic/loading/load_back.png", 800, 244, paint_panel) &&
         write_picture(context, "classic/loading/load_bar.png", BAR_W, BAR_H, paint_bar) &&
         draw::write_png(context, "classic/loading/davidi_town.png", home->preview) &&
         context.write_json("classic/loading/catalog.json", {{"version", 1}, {"ground_rows", home->ground_rows}}) &&
         write_picture(context, "kvd/maps/cave/loading_a.png", 70, 22, paint_cave_title) &&
         write_picture(context, "kvd/maps/ui/bside.png", 81, 24, classic_skin::paint_side_b_plate) &&
         write_name_font(context);
}

}  // namespace

FORGE_FAMILY("room_loading", write_room_loading);

}  // namespace forge::room_loading
