// The crosshair wedges: per mobile, shot and side, the arc of angles that shot can aim at,
// drawn for a mobile facing left (the HUD mirrors it) around the sheet's centre.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "hud_kit.hpp"

namespace forge::hud {

namespace {

constexpr int SIZE = 112;

struct AimRow {
  const char* name;  // the mobile catalog's name
  std::array<std::array<int, 2>, 3> limits;  // lowest and highest angle per shot, degrees
};

// The mobile catalog's aim limits (src/mobiles), copied here because the forge links no rules.
constexpr std::array<AimRow, 16> AIMS{{
    {"Roza", {{{15, 50}, {15, 50}, {15, 50}}}},
    {"Vevavuv", {{{18, 40}, {18, 40}, {23, 35}}}},
    {"Zar", {{{10, 50}, {10, 50}, {10, 50}}}},
    {"Vadir", {{{10, 55}, {10, 50}, {10, 50}}}},
    {"Dodav", {{{10, 50}, {10, 50}, {20, 40}}}},
    {"Rurada", {{{10, 90}, {10, 90}, {10, 90}}}},
    {"Vovo", {{{10, 50}, {10, 50}, {10, 50}}}},
    {"Rorurizuz", {{{18, 40}, {18, 40}, {23, 35}}}},
    {"Kuzo", {{{15, 55}, {15, 55}, {15, 55}}}},
    {"ZOraz", {{{20, 60}, {20, 60}, {25, 55}}}},
    {"Gelo", {{{20, 70}, {20, 70}, {30, 60}}}},
    {"Rorero", {{{25, 50}, {25, 50}, {25, 50}}}},
    {"Zuva", {{{30, 60}, {30, 60}, {30, 60}}}},
    {"Serpo", {{{30, 60}, {30, 60}, {30, 60}}}},
    {"Davara", {{{10, 80}, {10, 80}, {10, 80}}}},
    {"Razaz", {{{10, 50}, {10, 50}, {10, 50}}}},
}};
constexpr std::array<const char*, 3> SHOTS{"S1", "S2", "SS"};

// The drawing angle (y down) of an aim angle for a left-facing mobile: 0 points left, 90 up.
double screen_angle(double degrees) { return PI + degrees * PI / 180.0; }

void sector(cairo_t* cr, double c, double r0, double r1, double low, double high) {
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r1, screen_angle(low), screen_angle(high));
  cairo_arc_negative(cr, c, c, r0, screen_angle(high), screen_angle(low));
  cairo_close_path(cr);
}

engine::Image wedge(int low, int high, draw::Rgb tone) {
  draw::Surface surface(SIZE, SIZE);
  cairo_t* cr = surface.cr();
  const double c = SIZE / 2.0;
  sector(cr, c, 22, 50, low, high);
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 22, c, c, 50);
  cairo_pattern_add_color_stop_rgba(g, 0, tone.r, tone.g, tone.b, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 1, tone.r, tone.g, tone.b, 0.55);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw::set_source(cr, draw::INK, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  draw::set_source(cr, draw::lighten(tone, 0.35));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Ticks at every 10 degrees inside the arc.
  for (int a = (low + 9) / 10 * 10; a <= high; a += 10) {
    const double s = screen_angle(a);
    cairo_move_to(cr, c + std::cos(s) * 44, c + std::sin(s) * 44);
    cairo_line_to(cr, c + std::cos(s) * 50, c + std::sin(s) * 50);
    draw::set_source(cr, CREAM, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  return surface.image();
}

}  // namespace

bool write_crosshairs(const Context& context) {
  std::vector<engine::Image> allies;
  for (const AimRow& row : AIMS) {
    for (int shot = 0; shot < 3; ++shot) {
      for (const bool ally : {true, false}) {
        const auto [low, high] = row.limits[shot];
        const engine::Image image = wedge(low, high, ally ? TEAM_BLUE : draw::hex(0xe0523f));
        const std::string file =
            std::string("quorvelle/hud/Crosshair") + row.name + SHOTS[shot] + (ally ? "Ally" : "Enemy") + ".png";
        if (!draw::write_png(context, file, image)) return false;
        if (ally && shot == 0) allies.push_back(image);
      }
    }
  }
  if (const auto dir = draw::contact_dir()) {
    std::vector<const engine::Image*> all;
    for (const auto& image : allies) all.push_back(&image);
    draw::contact_sheet(all, 8).save_png(*dir + "/hud_crosshairs.png");
  }
  return true;
}

}  // namespace forge::hud
