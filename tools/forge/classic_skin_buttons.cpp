// The text buttons' sheets: the footer shell and the SETTINGS word of the room's settings
// catalog, and the START strip whose lettering the text buttons cut out of (40, 14, 49, 19).
#include <cmath>

#include "classic_skin.hpp"

namespace forge::classic_skin {

namespace {

constexpr int BUTTON_W = 107;
constexpr int BUTTON_H = 45;
constexpr int WORD_W = 81;
constexpr int WORD_H = 17;
// The START lettering fills this box of the 107 x 45 face.
constexpr double LETTERING_X = 40;
constexpr double LETTERING_Y = 14;
constexpr double LETTERING_W = 49;
constexpr double LETTERING_H = 19;

const BlockFont& button_font() {
  static const BlockFont font;  // 8 x 13 letters, 2 px apart: START is 48 px wide
  return font;
}

void paint_word(cairo_t* cr, std::string_view word, int state, double box_w, double box_h, double x0, double y0) {
  const BlockFont& font = button_font();
  // The shadow adds one pixel right and below.
  const double x = x0 + std::floor((box_w - font.width(word) - 1) / 2);
  const double y = y0 + std::floor((box_h - font.height() - 1) / 2);
  block_text(cr, font, word, x, y, lettering_top(state), lettering_bottom(state));
}

// The go mark left of the START lettering, so the whole strip reads balanced on its own.
void paint_go_mark(cairo_t* cr, int state) {
  draw::path_polygon(cr, {{19.5, 15.5}, {31.5, 22.5}, {19.5, 29.5}});
  draw::fill_outlined(cr, lettering_top(state == 0 ? 2 : state), 1.0);
}

void add_text_buttons(SkinWriter& writer) {
  writer.room(RoomPart::settings, "room_footer_shell", {"room/settings/footer_shell.png", BUTTON_W, BUTTON_H, FACES, {}},
              [](cairo_t* cr, int i) { paint_footer_shell(cr, i, BUTTON_W, BUTTON_H); }, true);
  writer.room(RoomPart::settings, "room_settings_word", {"room/settings/settings_word.png", WORD_W, WORD_H, FACES, {}},
              [](cairo_t* cr, int i) { paint_word(cr, "SETTINGS", i, WORD_W, WORD_H, 0, 0); }, true);
  writer.strip("b_ready_startgame", {"buttons/b_ready_startgame.png", BUTTON_W, BUTTON_H, FACES, {}},
               [](cairo_t* cr, int i) {
                 paint_footer_shell(cr, i, BUTTON_W, BUTTON_H);
                 paint_go_mark(cr, i);
                 paint_word(cr, "START", i, LETTERING_W, LETTERING_H, LETTERING_X, LETTERING_Y);
               },
               true);
}

}  // namespace

CLASSIC_SKIN_PART("text_buttons", add_text_buttons);

}  // namespace forge::classic_skin
