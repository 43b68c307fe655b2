/*
 * Places the touch buttons by measuring from the edges of the safe area, and picks the font size
 * and baseline for a caption. `regions` and `selection` return name and rectangle pairs; the touch
 * input code matches those names as strings, so renaming one here changes what a touch does.
 */
#include "hud/touch_controls.hpp"

#include <algorithm>
#include <array>

#include "engine/render/fonts.hpp"

namespace touch_controls {
namespace {

engine::Rect2 square(float x, float y) { return {x, y, BUTTON_DP, BUTTON_DP}; }

// Empty pieces are kept: a caption ending in a line break gets an empty last line, and an empty
// caption gives one empty line, so the result is never empty.
std::vector<std::string> split_lines(std::string_view caption) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = caption.find('\n', start);
    lines.emplace_back(caption.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

bool fits(const engine::Font& font, const std::vector<std::string>& lines, engine::Vec2 size) {
  const float block = static_cast<float>(font.height()) * static_cast<float>(lines.size());
  // In a height of 48 the lines may take 38, so two lines of 19 just fit.
  if (block > size.y - CAPTION_INSET) return false;
  return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return static_cast<float>(font.width(line)) <= size.x - CAPTION_INSET;
  });
}

}  // namespace

TouchRegions regions(const engine::Rect2& safe_dp, std::string_view /*mode*/) {
  const float left = safe_dp.position.x;
  const float top = safe_dp.position.y;
  const float right = safe_dp.end().x;
  const float bottom = safe_dp.end().y;
  TouchRegions out;
  constexpr std::array<const char*, 5> ROW = {"move_left", "move_right", "aim_down", "aim_up", "flip"};
  for (size_t i = 0; i < ROW.size(); ++i) {
    // With `left` at 0 the buttons start at 8, 60, 112, 164 and 216, each 4 dp from the next.
    out.emplace_back(ROW[i], square(left + MARGIN_DP + PITCH_DP * static_cast<float>(i), top + 48.0f));
  }
  constexpr std::array<const char*, 4> TOOLS = {"camera", "weapons", "items", "pause"};
  for (size_t i = 0; i < TOOLS.size(); ++i) {
    // Counted back from the right edge: the first starts 216 dp before it, the last 60, which
    // leaves 12 free.
    out.emplace_back(TOOLS[i], square(right - MARGIN_DP - PITCH_DP * static_cast<float>(4 - i), top + 100.0f));
  }
  out.emplace_back("charge", engine::Rect2(right - 108.0f, bottom - 100.0f, 2.0f * BUTTON_DP, BUTTON_DP));
  // Ends 112 dp before the right edge, 4 short of where the double-width charge button begins.
  out.emplace_back("pass", square(right - 160.0f, bottom - 100.0f));
  return out;
}

TouchRegions selection(const engine::Rect2& safe_dp, std::string_view kind) {
  const bool weapons = kind == "weapon";
  const std::string prefix = weapons ? "weapon_" : "item_";
  const int count = weapons ? 3 : 6;
  TouchRegions out;
  for (int i = 0; i < count; ++i) {
    // At 152 the row starts 4 dp below the tool buttons, which span 100 to 148.
    out.emplace_back(prefix + std::to_string(i),
                     square(safe_dp.position.x + MARGIN_DP + PITCH_DP * static_cast<float>(i), safe_dp.position.y + 152.0f));
  }
  return out;
}

CaptionLayout caption_layout(const engine::Font& font, std::string_view caption, engine::Vec2 size, int maximum) {
  CaptionLayout layout;
  layout.lines = split_lines(caption);
  // A maximum below 1 counts as 1. Sizes are tried downward one at a time, and size 1 is taken
  // without a test.
  int chosen = std::max(1, maximum);
  while (chosen > 1 && !fits(font.sized(chosen), layout.lines, size)) --chosen;
  const engine::Font& sized = font.sized(chosen);
  layout.font_size = chosen;
  layout.line_height = static_cast<float>(sized.height());
  // Centres the block of lines: height 48, two lines of 16 and an ascent of 12 give 8 + 12 = 20.
  // Later lines follow at steps of `line_height`.
  layout.baseline =
      (size.y - layout.line_height * static_cast<float>(layout.lines.size())) * 0.5f + static_cast<float>(sized.ascent());
  return layout;
}

}  // namespace touch_controls
