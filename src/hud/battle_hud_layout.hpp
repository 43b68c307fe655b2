#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

// Where the battle HUD's bands lie on the 1280 by 800 canvas, and the battlefield window
// between them. The HUD is laid out on an 800 by 500 native screen and drawn K times larger;
// rectangles here are canvas values unless they say native.
namespace battle_hud_layout {

inline constexpr double K = 1.6;  // canvas px per native unit

inline constexpr engine::Rect2 HEADER{0.0f, 0.0f, 1280.0f, 64.0f};
inline constexpr engine::Rect2 FOOTER{0.0f, 729.6f, 1280.0f, 70.4f};
inline constexpr engine::Rect2 WORLD{0.0f, 64.0f, 1280.0f, 665.6f};
inline constexpr double FOOTER_Y = 456.0;  // native: the footer's top, which footer elements hang from
// The power bar; its 400 native units of width are 100 % of power.
inline constexpr engine::Rect2 STRENGTH{390.4f, 750.4f, 640.0f, 35.2f};
// The jewel mode's score panel, over the footer's right end.
inline constexpr engine::Rect2 JEWEL_PANEL{1064.0f, 721.6f, 216.0f, 78.4f};

// The footer panel's sheet for a mode.
struct ModePanel {
  std::string_view mode;
  std::string_view sheet;
};
inline constexpr std::array<ModePanel, 3> MODE_PANELS{{
    {"solo", "NativeGoldPanel.png"},
    {"score", "NativeLifePanel.png"},
    {"jewel", "NativeJewelPanel.png"},
}};

inline constexpr engine::Vec2 ITEM_ORIGIN{501.0f, 2.0f};  // native: the item bar's top-left
inline constexpr engine::Vec2 ITEM_SCALE{35.0f / 36.0f, 31.0f / 36.0f};

// The canvas rectangle of a HUD button: "shot" with its index 0 to 2 in the footer, "options"
// at the header's left and any other kind (the pass button) at its right.
engine::Rect2 button_rect(std::string_view kind, int64_t index = 0);

// The canvas point at a native offset from the centre of the footer's bar area.
engine::Vec2 point(engine::Vec2 offset);

// The canvas point lies in the battlefield window (start edges in, end edges out) and, in
// jewel mode, not on the jewel panel.
bool in_world(engine::Vec2 point, std::string_view mode = "solo");

}  // namespace battle_hud_layout
