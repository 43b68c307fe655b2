// The battle options dialog's five sheets: the panel, the radio mark and the OK, leave and close
// buttons (four faces each: normal, hover, pressed, disabled). The panel covers the dialog's
// native rectangle from (8, 45), so every ring and button place sits at its native point minus
// that corner. The same pictures go into the fallback folder the dialog verifies by its own
// digests.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "draw.hpp"
#include "family.hpp"
#include "hud_catalog.hpp"

namespace forge::hud_options_family {

namespace {

namespace draw = forge::draw;
using draw::hex;
using draw::Rgb;
using Stops = std::vector<std::pair<double, Rgb>>;

constexpr const char* FOLDER = "kvd/hud_options_fallback/";
constexpr const char* FACE = "DejaVu Sans";
constexpr double ORIGIN_X = 8.0, ORIGIN_Y = 45.0;
constexpr int PANEL_W = 276, PANEL_H = 408;

constexpr Rgb NAVY_TOP = hex(0x1b3a58);
constexpr Rgb NAVY_BOTTOM = hex(0x0c1b2c);
constexpr Rgb WELL = hex(0x091523);
constexpr Rgb STEEL_LIGHT = hex(0xc3d3e2);
constexpr Rgb STEEL_MID = hex(0x7f9bb6);
constexpr Rgb STEEL_DARK = hex(0x3a536c);
constexpr Rgb CREAM = hex(0xedf5ff);
constexpr Rgb MUTED = hex(0x9fb8cf);
constexpr Rgb TEAL = hex(0x6fdbef);
constexpr Rgb AMBER = hex(0xffc760);
constexpr Rgb AMBER_DARK = hex(0xb8761c);

void stroke(cairo_t* cr, Rgb colour, double width, double alpha = 1.0) {
  draw::set_source(cr, colour, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void crisp_text(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

enum class Align { left, centre, right };

// Text on whole pixels, with a one-pixel dark shadow below right so it reads on any tone.
void text(cairo_t* cr, const std::string& shown, double x, double baseline, double size, Rgb colour,
          bool bold = false, Align align = Align::left) {
  cairo_select_font_face(cr, FACE, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, shown.c_str(), &extents);
  double left = x;
  if (align == Align::centre) left = x - extents.x_advance / 2.0;
  if (align == Align::right) left = x - extents.x_advance;
  left = std::round(left);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, left + (pass == 0 ? 1 : 0), baseline + (pass == 0 ? 1 : 0));
    draw::set_source(cr, pass == 0 ? draw::INK : colour, pass == 0 ? 0.85 : 1.0);
    cairo_show_text(cr, shown.c_str());
  }
  cairo_new_path(cr);  // showing text leaves a current point that the next arc would join
}

void rivet(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 2.0, 0, 2 * std::numbers::pi);
  draw::fill_path_vertical(cr, y - 2, 4, {{0.0, STEEL_LIGHT}, {1.0, STEEL_DARK}});
  cairo_arc(cr, x, y, 2.0, 0, 2 * std::numbers::pi);
  stroke(cr, draw::INK, 0.8);
}

// An empty ring where the radio mark lands, at the mark's native top-left corner.
void ring(cairo_t* cr, double native_x, double native_y) {
  const double cx = native_x - ORIGIN_X + 6.0, cy = native_y - ORIGIN_Y + 6.0;
  cairo_arc(cr, cx, cy, 5.0, 0, 2 * std::numbers::pi);
  draw::set_source(cr, WELL);
  cairo_fill_preserve(cr);
  stroke(cr, STEEL_MID, 1.2);
  cairo_arc(cr, cx, cy, 6.0, 0.8 * std::numbers::pi, 1.8 * std::numbers::pi);
  stroke(cr, draw::INK, 0.8, 0.7);
}

// A label just right of a ring, on the ring's middle line.
void ring_label(cairo_t* cr, double native_x, double native_y, const std::string& shown, Rgb colour = CREAM) {
  text(cr, shown, native_x - ORIGIN_X + 15.0, native_y - ORIGIN_Y + 10.0, 9.5, colour);
}

// A section header: a teal caption with a hairline to the right edge of the well.
void header(cairo_t* cr, double y, const std::string& shown) {
  text(cr, shown, 14, y, 10.5, TEAL, true);
  cairo_select_font_face(cr, FACE, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 10.5);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, shown.c_str(), &extents);
  cairo_move_to(cr, 14 + extents.x_advance + 6, y - 3.5);
  cairo_line_to(cr, PANEL_W - 14, y - 3.5);
  stroke(cr, STEEL_DARK, 1.0);
}

// A rounded inset well behind a group of rows.
void well(cairo_t* cr, double y, double h) {
  draw::path_rounded(cr, 8.5, y + 0.5, PANEL_W - 17, h, 5);
  draw::set_source(cr, WELL, 0.55);
  cairo_fill_preserve(cr);
  stroke(cr, STEEL_DARK, 1.0);
}

// Rising bars beside a volume ring: none for off, one to five for the louder steps.
void volume_bars(cairo_t* cr, double native_x, double native_y, int step) {
  const double x = native_x - ORIGIN_X + 14.0, base = native_y - ORIGIN_Y + 11.0;
  if (step == 0) {
    text(cr, "off", x, base - 1, 7.5, MUTED);
    return;
  }
  for (int b = 0; b < 5; ++b) {
    const double h = 2.0 + b * 1.6;
    cairo_rectangle(cr, x + b * 3.0, base - h, 2.0, h);
    draw::set_source(cr, b < step ? AMBER : STEEL_DARK);
    cairo_fill(cr);
  }
}

// The empty place of a button, at the button's native corner and sheet cell size.
void button_place(cairo_t* cr, double native_x, double native_y, double w, double h, double r) {
  draw::path_rounded(cr, native_x - ORIGIN_X - 0.5, native_y - ORIGIN_Y - 0.5, w + 1, h + 1, r);
  draw::set_source(cr, draw::INK, 0.6);
  cairo_fill(cr);
}

engine::Image panel() {
  draw::Surface s(PANEL_W, PANEL_H);
  cairo_t* cr = s.cr();
  crisp_text(cr);
  // The steel frame and the navy body.
  draw::path_rounded(cr, 0.5, 0.5, PANEL_W - 1, PANEL_H - 1, 9);
  draw::fill_path_vertical(cr, 0, PANEL_H, {{0.0, STEEL_LIGHT}, {0.5, STEEL_MID}, {1.0, STEEL_DARK}});
  draw::path_rounded(cr, 0.5, 0.5, PANEL_W - 1, PANEL_H - 1, 9);
  stroke(cr, draw::INK, 1.0);
  draw::path_rounded(cr, 4, 4, PANEL_W - 8, PANEL_H - 8, 6);
  draw::fill_path_vertical(cr, 4, PANEL_H - 8, {{0.0, NAVY_TOP}, {1.0, NAVY_BOTTOM}});
  draw::path_rounded(cr, 4, 4, PANEL_W - 8, PANEL_H - 8, 6);
  stroke(cr, draw::INK, 1.0);
  // Title bar.
  draw::path_rounded(cr, 6, 6, PANEL_W - 12, 28, 4);
  draw::fill_path_vertical(cr, 6, 28, {{0.0, hex(0x2c5a86)}, {1.0, hex(0x173452)}});
  cairo_move_to(cr, 8, 34.5);
  cairo_line_to(cr, PANEL_W - 8, 34.5);
  stroke(cr, STEEL_MID, 1.0);
  text(cr, "OPTIONS", 16, 25, 13, CREAM, true);
  rivet(cr, 8.5, 8.5);
  rivet(cr, PANEL_W - 8.5, PANEL_H - 8.5);
  rivet(cr, 8.5, PANEL_H - 8.5);
  button_place(cr, 248, 53, 25, 23, 4);

  // Aiming.
  well(cr, 40, 46);
  header(cr, 54, "Aiming");
  const char* aims[3] = {"Drag", "Slice", "Sniper"};
  const double aim_x[3] = {29, 113, 198};
  for (int i = 0; i < 3; ++i) {
    ring(cr, aim_x[i], 114);
    ring_label(cr, aim_x[i], 114, aims[i], i == 2 ? MUTED : CREAM);
  }
  // Scroll speed.
  well(cr, 94, 46);
  header(cr, 108, "Scroll speed");
  const double scroll_x[6] = {39, 79, 119, 159, 199, 239};
  for (int i = 0; i < 6; ++i) {
    ring(cr, scroll_x[i], 168);
    ring_label(cr, scroll_x[i], 168, std::to_string(i + 1));
  }
  // Sound: format, music and effects.
  well(cr, 148, 100);
  header(cr, 162, "Sound");
  text(cr, "Format", 27, 183, 9.5, MUTED);
  ring(cr, 120, 218);
  ring_label(cr, 120, 218, "MIDI", MUTED);
  ring(cr, 214, 218);
  ring_label(cr, 214, 218, "MP3");
  const double volume_x[6] = {89, 119, 149, 179, 209, 239};
  const std::pair<const char*, double> volumes[2] = {{"Music", 248}, {"Effects", 274}};
  for (const auto& [caption, y] : volumes) {
    text(cr, caption, 14, y - ORIGIN_Y + 10, 9.5, CREAM);
    for (int i = 0; i < 6; ++i) {
      ring(cr, volume_x[i], y);
      volume_bars(cr, volume_x[i], y, i);
    }
  }
  // Graphics.
  well(cr, 256, 42);
  header(cr, 270, "Graphics");
  text(cr, "3D quality", 21, 288, 9.5, MUTED);
  ring(cr, 113, 324);
  ring_label(cr, 113, 324, "Normal");
  // Background.
  well(cr, 306, 42);
  header(cr, 320, "Background");
  ring(cr, 35, 374);
  ring_label(cr, 35, 374, "On");
  ring(cr, 219, 374);
  ring_label(cr, 219, 374, "Off");
  // The button row.
  cairo_move_to(cr, 10, 356.5);
  cairo_line_to(cr, PANEL_W - 10, 356.5);
  stroke(cr, STEEL_DARK, 1.0);
  button_place(cr, 187, 408, 82, 33, 6);
  button_place(cr, 27, 408, 83, 34, 6);
  return s.image();
}

engine::Image radio() {
  draw::Surface s(12, 12);
  cairo_t* cr = s.cr();
  cairo_arc(cr, 6, 6, 3.6, 0, 2 * std::numbers::pi);
  draw::fill_path_vertical(cr, 2.4, 7.2, {{0.0, hex(0xffe9a8)}, {1.0, AMBER_DARK}});
  cairo_arc(cr, 6, 6, 3.6, 0, 2 * std::numbers::pi);
  stroke(cr, draw::INK, 0.8);
  cairo_arc(cr, 5, 5, 1.1, 0, 2 * std::numbers::pi);
  draw::set_source(cr, hex(0xffffff), 0.85);
  cairo_fill(cr);
  return s.image();
}

struct Tone {
  Rgb top, bottom, ink;
  double drop;
};

// Faces: normal, hover, pressed, disabled.
Tone tone(int face, Rgb top, Rgb bottom) {
  switch (face) {
    case 1: return {draw::lighten(top, 0.25), draw::lighten(bottom, 0.2), hex(0xffffff), 0.0};
    case 2: return {draw::darken(bottom, 0.1), draw::darken(top, 0.35), hex(0xfff4d8), 1.0};
    case 3: return {hex(0x6b7a86), hex(0x3e4952), hex(0xa9b4bc), 0.0};
    default: return {top, bottom, CREAM, 0.0};
  }
}

// A strip of four faces of one plate; `mark` draws the plate's content in each face.
template <class Mark>
engine::Image strip(int w, int h, double radius, Rgb top, Rgb bottom, Mark mark) {
  draw::Surface s(w * 4, h);
  cairo_t* cr = s.cr();
  crisp_text(cr);
  for (int face = 0; face < 4; ++face) {
    const Tone t = tone(face, top, bottom);
    const double x = face * w;
    draw::path_rounded(cr, x + 0.5, 0.5, w - 1, h - 1, radius);
    draw::fill_path_vertical(cr, 0, h, {{0.0, STEEL_LIGHT}, {1.0, STEEL_DARK}});
    draw::path_rounded(cr, x + 2.5, 2.5 + t.drop, w - 5, h - 5 - t.drop, radius - 1.5);
    draw::fill_path_vertical(cr, 2, h - 4, {{0.0, t.top}, {1.0, t.bottom}});
    draw::path_rounded(cr, x + 4, 3.5 + t.drop, w - 8, (h - 6) * 0.42, radius - 2.5);
    draw::set_source(cr, hex(0xffffff), face == 3 ? 0.08 : 0.22);
    cairo_fill(cr);
    draw::path_rounded(cr, x + 0.5, 0.5, w - 1, h - 1, radius);
    stroke(cr, draw::INK, 1.0);
    mark(cr, x, t);
  }
  return s.image();
}

engine::Image word_button(int w, int h, const char* word, Rgb top, Rgb bottom) {
  return strip(w, h, 6, top, bottom, [&](cairo_t* cr, double x, const Tone& t) {
    text(cr, word, x + w / 2.0, h / 2.0 + 4.5 + t.drop, 12.5, t.ink, true, Align::centre);
  });
}

engine::Image close_button() {
  constexpr int W = 25, H = 23;
  return strip(W, H, 4, hex(0xd8584a), hex(0x7c1f1a), [&](cairo_t* cr, double x, const Tone& t) {
    const double cx = x + W / 2.0, cy = H / 2.0 + t.drop * 0.5;
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, cx - 4.5, cy - 4.5);
      cairo_line_to(cr, cx + 4.5, cy + 4.5);
      cairo_move_to(cr, cx + 4.5, cy - 4.5);
      cairo_line_to(cr, cx - 4.5, cy + 4.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      stroke(cr, pass == 0 ? draw::INK : t.ink, pass == 0 ? 4.0 : 2.2);
    }
  });
}

struct Sheet {
  const char* name;
  engine::Image image;
};

std::vector<Sheet> sheets() {
  std::vector<Sheet> all;
  all.push_back({"NativeOptionsPanel.png", panel()});
  all.push_back({"NativeOptionRadio.png", radio()});
  all.push_back({"NativeOptionOK.png", word_button(82, 33, "OK", hex(0x5fd0ef), hex(0x137ea6))});
  all.push_back({"NativeOptionQuit.png", word_button(83, 34, "LEAVE", hex(0x6f8fb0), hex(0x2b4662))});
  all.push_back({"NativeOptionClose.png", close_button()});
  return all;
}

bool write_hud_options(const forge::Context& context) {
  const std::vector<Sheet> all = sheets();
  for (const Sheet& sheet : all) {
    if (!draw::write_png(context, std::string(FOLDER) + sheet.name, sheet.image)) return false;
  }
  if (const auto dir = draw::contact_dir()) {
    std::vector<engine::Image> big;
    for (const Sheet& sheet : all) big.push_back(draw::scaled(sheet.image, sheet.image.width() * 2, sheet.image.height() * 2));
    std::vector<const engine::Image*> images;
    for (const auto& image : big) images.push_back(&image);
    draw::contact_sheet(images, 2).save_png(*dir + "/hud_options.png");
  }
  return true;
}

// The same pictures join the HUD client catalog, so the client path verifies in our own package.
void add_to_hud_catalog(forge::hud_catalog::CatalogWriter& writer) {
  for (Sheet& sheet : sheets()) writer.add(sheet.name, std::move(sheet.image));
}

}  // namespace

FORGE_FAMILY("hud_options", write_hud_options);
HUD_CATALOG_PART("options", add_to_hud_catalog);

}  // namespace forge::hud_options_family
