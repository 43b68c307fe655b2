#pragma once

#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

// Where the battle HUD's bands lie on the 1280 by 800 canvas, and the battlefield window
// between them.
namespace battle_hud_layout {

inline constexpr engine::Rect2 HEADER{0.0f, 0.0f, 1280.0f, 64.0f};
inline constexpr engine::Rect2 FOOTER{0.0f, 729.6f, 1280.0f, 70.4f};
inline constexpr engine::Rect2 WORLD{0.0f, 64.0f, 1280.0f, 665.6f};
// The jewel mode's score panel, over the footer's right end.
inline constexpr engine::Rect2 JEWEL_PANEL{1064.0f, 721.6f, 216.0f, 78.4f};

// The canvas point lies in the battlefield window (start edges in, end edges out) and, in
// jewel mode, not on the jewel panel.
bool in_world(engine::Vec2 point, std::string_view mode);

}  // namespace battle_hud_layout
