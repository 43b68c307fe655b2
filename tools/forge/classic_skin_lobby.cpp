// The lobby's sheets: the back with its header card, room-list frame and footer bay, the chat
// and channel wells, the fill behind SETTINGS, and every lobby strip (filters, paging, friends,
// direct join, the footer words and the eight channel tabs). All in native stage pixels.
#include <cmath>
#include <string>
#include <vector>

#include "classic_skin.hpp"

namespace forge::classic_skin {

namespace {

using draw::Rgb;

constexpr int STAGE_W = 800;
constexpr int STAGE_H = 600;
constexpr int CHAT_W = 527;
constexpr int CHAT_H = 253;
constexpr int CHANNEL_W = 208;
constexpr int CHANNEL_H = 253;
constexpr int FOOTER_W = 107;
constexpr int FOOTER_H = 45;
constexpr int FILTER_H = 26;
constexpr int TAB = 22;
constexpr int LIT = 4;

constexpr Rgb BACK_TOP = draw::hex(0x1d3b5a);
constexpr Rgb BACK_BOTTOM = draw::hex(0x0f2239);
constexpr Rgb WELL_TOP = draw::hex(0x0a182a);
constexpr Rgb WELL_BOTTOM = draw::hex(0x0e2134);
constexpr Rgb PLATE_TOP = draw::hex(0x2b5379);
constexpr Rgb PLATE_BOTTOM = draw::hex(0x17344f);
constexpr Rgb SLOT = draw::hex(0x132a42);

// Letters 6 x 8 for the small strips and captions; 8 x 13 like the footer words.
const BlockFont& small_font() {
  static const BlockFont font{{2, 2, 2}, {2, 1, 2, 1, 2}, 1};
  return font;
}
const BlockFont& word_font() {
  static const BlockFont font;
  return font;
}
const BlockFont& title_font() {
  static const BlockFont font{{4, 3, 4}, {4, 3, 4, 3, 4}, 3};
  return font;
}

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void rect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0) {
  cairo_rectangle(cr, x, y, w, h);
  draw::set_source(cr, c, alpha);
  cairo_fill(cr);
}

// A raised metal plate: ink edge, a rim lit from above, a flat face and a highlight line.
void plate(cairo_t* cr, double x, double y, double w, double h, double r = 6) {
  rounded(cr, x, y, w, h, r);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_save(cr);
  rounded(cr, x + 1, y + 1, w - 2, h - 2, r - 0.5);
  cairo_clip(cr);
  draw::vertical_gradient(cr, x + 1, y + 1, w - 2, h - 2,
                          {{0.0, draw::lighten(UI_STEEL, 0.3)}, {1.0, draw::darken(UI_STEEL, 0.45)}});
  cairo_restore(cr);
  cairo_save(cr);
  rounded(cr, x + 3, y + 3, w - 6, h - 6, std::max(1.0, r - 2));
  cairo_clip(cr);
  draw::vertical_gradient(cr, x + 3, y + 3, w - 6, h - 6, {{0.0, PLATE_TOP}, {1.0, PLATE_BOTTOM}});
  rect(cr, x + 3, y + 3, w - 6, 1, draw::lighten(PLATE_TOP, 0.3), 0.7);
  cairo_restore(cr);
}

// A sunken well: dark face, an ink edge and a thin lit lip along its bottom.
void well(cairo_t* cr, double x, double y, double w, double h, double r = 4) {
  rounded(cr, x, y, w, h, r);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_save(cr);
  rounded(cr, x + 1, y + 1, w - 2, h - 2, std::max(1.0, r - 1));
  cairo_clip(cr);
  draw::vertical_gradient(cr, x + 1, y + 1, w - 2, h - 2, {{0.0, WELL_TOP}, {1.0, WELL_BOTTOM}});
  rect(cr, x + 1, y + 1, w - 2, 2, draw::hex(0x050d18), 0.8);
  rect(cr, x + 1, y + h - 2, w - 2, 1, draw::darken(UI_STEEL, 0.35), 0.8);
  cairo_restore(cr);
}

void rivet(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 2.0, 0, 2 * M_PI);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_arc(cr, x - 0.3, y - 0.3, 1.2, 0, 2 * M_PI);
  draw::set_source(cr, draw::lighten(UI_STEEL, 0.35));
  cairo_fill(cr);
}

void rivets(cairo_t* cr, double x, double y, double w, double h, double inset = 7) {
  rivet(cr, x + inset, y + inset);
  rivet(cr, x + w - inset, y + inset);
  rivet(cr, x + inset, y + h - inset);
  rivet(cr, x + w - inset, y + h - inset);
}

void caption(cairo_t* cr, std::string_view text, double x, double y, Rgb top = UI_AMBER,
             Rgb bottom = draw::darken(UI_AMBER, 0.25)) {
  block_text(cr, small_font(), text, x, y, top, bottom);
}

// A small green lamp: the channel is on.
void lamp(cairo_t* cr, double x, double y, Rgb colour) {
  draw::glow(cr, x, y, 6, colour, 0.5);
  cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
  draw::fill_outlined(cr, colour, 1.0);
}

void back_ground(cairo_t* cr) {
  draw::vertical_gradient(cr, 0, 0, STAGE_W, STAGE_H, {{0.0, BACK_TOP}, {1.0, BACK_BOTTOM}});
  // Brushed bands: faint horizontal strokes of one deterministic pattern.
  for (int y = 0; y < STAGE_H; y += 3) {
    const double a = 0.03 + 0.05 * draw::hash01(0x10bb7, y);
    rect(cr, 0, y, STAGE_W, 1, draw::lighten(BACK_TOP, 0.4), a);
  }
  // A diagonal tread plate pattern over the lower bay.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 540, STAGE_W, 60);
  cairo_clip(cr);
  for (int x = -60; x < STAGE_W; x += 12) {
    cairo_move_to(cr, x, 600);
    cairo_line_to(cr, x + 60, 540);
  }
  draw::set_source(cr, draw::darken(BACK_BOTTOM, 0.4), 0.5);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Game name at the top left, in the skin's big lettering.
void title(cairo_t* cr) {
  block_text(cr, title_font(), "SKORVANE", 14, 8, UI_CREAM, UI_STEEL);
  block_text(cr, word_font(), "TALVIK", 14, 34, UI_AMBER, draw::darken(UI_AMBER, 0.25));
  rect(cr, 14 + word_font().width("TALVIK") + 6, 40, 140 - word_font().width("TALVIK") - 6, 2, UI_AMBER, 0.6);
}

void header_card(cairo_t* cr) {
  plate(cr, 160, 1, 262, 54);
  well(cr, 168, 6, 23, 31, 3);  // behind the rank icon
  rect(cr, 167, 36, 247, 1, UI_INK, 0.6);
  rect(cr, 167, 37, 247, 1, draw::lighten(PLATE_TOP, 0.2), 0.5);
}

void status_plate(cairo_t* cr) {
  plate(cr, 430, 1, 356, 54);
  rivets(cr, 430, 1, 356, 54);
  well(cr, 444, 12, 178, 32, 3);
  lamp(cr, 458, 28, draw::hex(0x7dffa6));
  caption(cr, "CHANNEL 1", 470, 18, UI_CREAM, UI_MUTED);
  caption(cr, "LOCAL", 470, 30, draw::hex(0xb6ffc8), draw::hex(0x7fd49a));
  well(cr, 632, 12, 140, 32, 3);
  caption(cr, "OFFLINE", 648, 18, UI_AMBER, draw::darken(UI_AMBER, 0.25));
  caption(cr, "TRAINING", 648, 30, UI_MUTED, draw::darken(UI_MUTED, 0.25));
  // Signal bars, the last three unlit: no network.
  for (int i = 0; i < 4; ++i) {
    const double h = 6 + 4 * i;
    rect(cr, 732 + i * 8, 38 - h, 5, h, i == 0 ? UI_TEAL : draw::hex(0x2a3f55));
  }
}

// The room list: a framed well of six empty slots above the filter bar.
void room_list(cairo_t* cr) {
  plate(cr, 28, 60, 530, 220);
  rivets(cr, 28, 60, 530, 220);
  caption(cr, "ROOMS", 42, 68, UI_CREAM, UI_MUTED);
  rect(cr, 42 + small_font().width("ROOMS") + 6, 71, 464, 2, UI_STEEL, 0.35);
  well(cr, 38, 80, 510, 160);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2; ++col) {
      const double x = 46 + col * 250;
      const double y = 88 + row * 50;
      rounded(cr, x, y, 244, 44, 4);
      draw::set_source(cr, SLOT, 0.85);
      cairo_fill_preserve(cr);
      draw::set_source(cr, draw::hex(0x21405e));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      rounded(cr, x + 6.5, y + 8.5, 28, 27, 3);
      draw::set_source(cr, draw::hex(0x0c1c2f));
      cairo_fill_preserve(cr);
      draw::set_source(cr, draw::hex(0x21405e));
      cairo_stroke(cr);
      rect(cr, x + 44, y + 14, 110, 4, draw::hex(0x1b3550));
      rect(cr, x + 44, y + 25, 70, 4, draw::hex(0x17304a));
    }
  }
  rect(cr, 38, 243, 510, 1, UI_INK, 0.7);
}

// The training emblem at the top right: a crosshair over a shell's arc.
void training_emblem(cairo_t* cr) {
  plate(cr, 566, 60, 220, 220);
  rivets(cr, 566, 60, 220, 220);
  well(cr, 576, 70, 200, 170);
  const double cx = 676, cy = 150;
  cairo_save(cr);
  for (int r = 62; r > 0; r -= 12) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    draw::set_source(cr, r == 62 ? UI_STEEL : draw::hex(0x1e3b58), r == 62 ? 0.8 : 1.0);
    cairo_set_line_width(cr, r == 62 ? 2.0 : 1.0);
    cairo_stroke(cr);
  }
  rect(cr, cx - 72, cy - 0.5, 144, 1, draw::hex(0x2c5274));
  rect(cr, cx - 0.5, cy - 72, 1, 144, draw::hex(0x2c5274));
  // The arc of a shot from lower left into the centre.
  cairo_move_to(cr, 596, 222);
  cairo_curve_to(cr, 610, 120, 650, 110, cx, cy);
  cairo_set_source_rgba(cr, UI_AMBER.r, UI_AMBER.g, UI_AMBER.b, 0.9);
  cairo_set_line_width(cr, 2.0);
  const double dash[] = {5.0, 4.0};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  draw::glow(cr, cx, cy, 14, UI_AMBER, 0.6);
  draw::path_polygon(cr, {{cx, cy - 7}, {cx + 7, cy}, {cx, cy + 7}, {cx - 7, cy}});
  draw::fill_outlined(cr, UI_AMBER, 1.0);
  cairo_restore(cr);
  const double w = word_font().width("1 VS 1");
  block_text(cr, word_font(), "1 VS 1", 676 - std::floor(w / 2), 248, UI_CREAM, UI_MUTED);
}

void footer_bay(cairo_t* cr) {
  well(cr, 30, 544, 740, 56, 6);
  for (int i = 0; i < 6; ++i) {
    const double x = 40 + i * 123;
    rounded(cr, x - 2, 549, 111, 49, 6);
    draw::set_source(cr, draw::hex(0x07111e), 0.9);
    cairo_fill(cr);
  }
}

void paint_back(cairo_t* cr) {
  back_ground(cr);
  title(cr);
  header_card(cr);
  status_plate(cr);
  room_list(cr);
  training_emblem(cr);
  // The bays under the chat and the channel wells, which are images of their own.
  well(cr, 20, 284, 533, 259, 7);
  well(cr, 569, 284, 214, 259, 7);
  footer_bay(cr);
}

// The chat: a header with its caption and the channel tabs' slot, the history well at (19, 37)
// and the field well at (19, 231), both in the image's own pixels.
void paint_chat(cairo_t* cr) {
  plate(cr, 0, 0, CHAT_W, CHAT_H);
  caption(cr, "CHAT", 16, 12, UI_CREAM, UI_MUTED);
  rect(cr, 16 + small_font().width("CHAT") + 6, 15, 230, 2, UI_STEEL, 0.35);
  caption(cr, "CH", 250, 12, UI_MUTED, draw::darken(UI_MUTED, 0.3));
  well(cr, 267, 4, 198, 26, 4);
  well(cr, 15, 34, 501, 192);
  well(cr, 15, 228, 501, 22, 3);
}

// The channel's roster: header caption, the player's row at (17, 44) and empty rows under it.
void paint_channel(cairo_t* cr) {
  plate(cr, 0, 0, CHANNEL_W, CHANNEL_H);
  rivets(cr, 0, 0, CHANNEL_W, CHANNEL_H);
  lamp(cr, 20, 20, draw::hex(0x7dffa6));
  caption(cr, "CHANNEL 1", 30, 16, UI_CREAM, UI_MUTED);
  caption(cr, "1", 180, 16, UI_AMBER, draw::darken(UI_AMBER, 0.25));
  well(cr, 10, 34, 188, 208);
  rounded(cr, 14, 41, 180, 24, 3);
  draw::set_source(cr, draw::hex(0x1f4466));
  cairo_fill_preserve(cr);
  draw::set_source(cr, UI_TEAL, 0.7);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  for (int i = 1; i < 8; ++i) rect(cr, 16, 41 + i * 25 + 24, 176, 1, draw::hex(0x1a3350));
}

void paint_buddy_fill(cairo_t* cr) {
  rounded(cr, 0, 0, FOOTER_W, FOOTER_H, 5);
  draw::set_source(cr, draw::hex(0x07111e));
  cairo_fill(cr);
  rounded(cr, 2, 2, FOOTER_W - 4, FOOTER_H - 4, 4);
  draw::set_source(cr, draw::hex(0x16304a));
  cairo_fill(cr);
}

// A shell of any size in face 0..3, or lit (4): the normal shell with an amber rim and line.
void shell(cairo_t* cr, int state, double w, double h) {
  paint_footer_shell(cr, state == LIT ? 0 : state, w, h);
  if (state != LIT) return;
  rounded(cr, 2.5, 2.5, w - 5, h - 5, 3.5);
  draw::set_source(cr, UI_AMBER);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  rect(cr, 5, h - 7, w - 10, 2, UI_AMBER);
}

Rgb top_of(int state) { return state == LIT ? UI_AMBER : lettering_top(state); }
Rgb bottom_of(int state) { return state == LIT ? draw::darken(UI_AMBER, 0.2) : lettering_bottom(state); }

void centred(cairo_t* cr, const BlockFont& font, std::string_view text, int state, double w, double h, double dx = 0) {
  const double x = std::floor((w - font.width(text) - 1) / 2) + dx;
  const double y = std::floor((h - font.height() - 1) / 2);
  block_text(cr, font, text, x, y, top_of(state), bottom_of(state));
}

// An arrow for the paging buttons: left or right.
void arrow(cairo_t* cr, int state, double w, double h, bool right) {
  const double cx = std::floor(w / 2) + 0.5;
  const double cy = std::floor(h / 2) + 0.5;
  const double s = right ? 1.0 : -1.0;
  draw::path_polygon(cr, {{cx - 4 * s, cy - 6}, {cx + 5 * s, cy}, {cx - 4 * s, cy + 6}});
  draw::fill_outlined(cr, top_of(state), 1.0);
}

struct StripSpec {
  const char* key;
  int width;
  int height;
  int frames;
  std::string word;  // empty: an arrow
  bool right = false;
};

FramePainter strip_painter(const StripSpec& s) {
  return [s](cairo_t* cr, int i) {
    shell(cr, i, s.width, s.height);
    if (s.word.empty()) {
      arrow(cr, i, s.width, s.height, s.right);
    } else {
      const BlockFont& font = s.height == FOOTER_H ? word_font() : small_font();
      centred(cr, font, s.word, i, s.width, s.height);
    }
  };
}

void add_lobby(SkinWriter& w) {
  w.image("lobby_back", {"lobby/lobby_back.png", STAGE_W, STAGE_H, 1, {}}, [](cairo_t* cr, int) { paint_back(cr); },
          true);
  w.image("lobby_chat", {"lobby/lobby_chat.png", CHAT_W, CHAT_H, 1, {}}, [](cairo_t* cr, int) { paint_chat(cr); },
          true);
  w.image("lobby_channel", {"lobby/lobby_channel.png", CHANNEL_W, CHANNEL_H, 1, {}},
          [](cairo_t* cr, int) { paint_channel(cr); }, true);
  w.image("lobby_buddy_fill", {"lobby/lobby_buddy_fill.png", FOOTER_W, FOOTER_H, 1, {}},
          [](cairo_t* cr, int) { paint_buddy_fill(cr); }, true);
  const std::vector<StripSpec> strips{
      {"b_gamelist_viewall", 84, FILTER_H, LIT_FACES, "VIEW ALL"},
      {"b_gamelist_wait", 104, FILTER_H, LIT_FACES, "WAITING"},
      {"b_gamelist_prev", 46, FILTER_H, FACES, ""},
      {"b_gamelist_next", 46, FILTER_H, FACES, "", true},
      {"b_gamelist_friend", 84, FILTER_H, FACES, "FRIENDS"},
      {"b_gamelist_directgo", 84, FILTER_H, FACES, "GO TO"},
      {"b_gamelist_exit", FOOTER_W, FOOTER_H, FACES, "EXIT"},
      {"b_gamelist_ranking", FOOTER_W, FOOTER_H, FACES, "RANKING"},
      {"b_gamelist_avatar", FOOTER_W, FOOTER_H, FACES, "AVATAR"},
      {"b_gamelist_create", FOOTER_W, FOOTER_H, FACES, "CREATE"},
      {"b_gamelist_join", FOOTER_W, FOOTER_H, FACES, "JOIN"},
  };
  for (const StripSpec& s : strips) {
    w.strip(s.key, {std::string("buttons/") + s.key + ".png", s.width, s.height, s.frames, {}}, strip_painter(s),
            true);
  }
  for (int n = 1; n <= 8; ++n) {
    const StripSpec s{"", TAB, TAB, LIT_FACES, std::to_string(n)};
    const std::string key = "b_gamechat_ch" + std::to_string(n);
    w.strip(key, {"buttons/" + key + ".png", TAB, TAB, LIT_FACES, {}}, strip_painter(s), true);
  }
}

}  // namespace

CLASSIC_SKIN_PART("lobby", add_lobby);

}  // namespace forge::classic_skin
