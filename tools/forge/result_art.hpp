#pragma once

// The pictures of the result window's frames and the 8 by 12 bitmap font sheet, drawn at their
// native sizes in the HUD's look: framed metal panels, a gold light for the winner, outlined
// digits that read at native size.
#include "engine/core/image.hpp"

namespace forge::result_art {

enum class Tone { points, negative_points, team_a, team_b };

inline constexpr int PANEL_W = 373, PANEL_H = 440;
inline constexpr int ROW_W = 330, ROW_H = 60;
inline constexpr int POINT_W = 9, POINT_H = 14;
inline constexpr int POINT_SUFFIX_W = 16;
inline constexpr int GOLD_W = 16, GOLD_H = 22;
inline constexpr int GOLD_SUFFIX_W = 22;
inline constexpr int BUTTON_W = 100, BUTTON_H = 36;
inline constexpr int FONT_W = 128, FONT_H = 96;

engine::Image panel(bool lit);
engine::Image row(bool team_b);
// A digit 0..9, or -1 for the minus sign, in the glyph size of its tone.
engine::Image digit(int value, Tone tone);
engine::Image point_suffix(bool negative);
engine::Image gold_suffix(bool team_b);
// state 0 normal, 1 hover, 2 pressed, 3 disabled.
engine::Image ok_button(int state);
// White glyphs on transparent: code c in the 8 by 12 cell ((c mod 16) * 8, (c div 16) * 12).
engine::Image font_sheet();

}  // namespace forge::result_art
