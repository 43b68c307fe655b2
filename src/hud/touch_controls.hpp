#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "hud/touch_context.hpp"

namespace engine {
class Font;
}

// Where the touch buttons of a match lie, in dp inside the safe area, and how a caption fits
// into one. No state.
namespace touch_controls {

inline constexpr float BUTTON_DP = 48.0f;
inline constexpr float PITCH_DP = 52.0f;
inline constexpr float MARGIN_DP = 8.0f;
// Space a caption leaves free inside its rectangle, on each axis.
inline constexpr float CAPTION_INSET = 10.0f;

// The buttons of a match, in the order the router tries them. `mode` is not used.
TouchRegions regions(const engine::Rect2& safe_dp, std::string_view mode);
// The selection row: "weapon_0" to "weapon_2" for kind "weapon", else "item_0" to "item_5".
TouchRegions selection(const engine::Rect2& safe_dp, std::string_view kind);

struct CaptionLayout {
  std::vector<std::string> lines;
  int font_size = 1;
  float line_height = 0.0f;
  // The first line's baseline from the rectangle's top.
  float baseline = 0.0f;
};

// The caption's lines at the largest size up to `maximum` at which they all fit in `size` less
// the inset; size 1 when nothing larger fits.
CaptionLayout caption_layout(const engine::Font& font, std::string_view caption, engine::Vec2 size, int maximum);

}  // namespace touch_controls
