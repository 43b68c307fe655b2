// Glyph-sheet layouts: any text parses or is refused without a crash, and a parsed layout
// measures any text to a finite size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/glyph_layout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto layout = engine::GlyphLayout::parse(text);
  if (!layout) return 0;
  if (layout->glyphs.empty() || layout->size <= 0 || layout->page.find('/') != std::string_view::npos) std::abort();
  const engine::Vec2 measured = layout->measure(text.substr(0, 64), 12.0f);
  if (!std::isfinite(measured.x) || !std::isfinite(measured.y) || measured.y < 0.0f) std::abort();
  return 0;
}
