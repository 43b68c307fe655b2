#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/glyph_layout.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Canvas;
class Texture;

// A packaged glyph-sheet font (GlyphLayout over its page picture), measured and drawn at any
// size with an outline made of the glyphs themselves drawn around the text.
class GlyphFont final {
 public:
  // Nothing when the layout does not parse or its page does not load.
  static std::shared_ptr<const GlyphFont> load(const std::filesystem::path& file);

  const GlyphLayout& layout() const { return layout_; }
  Vec2 measure(std::string_view text, float size) const { return layout_.measure(text, size); }
  // The text with its line's top-left at `at`; an outline of `outline` px in `outline_color`.
  void draw(Canvas& canvas, std::string_view text, Vec2 at, float size, Color color, int outline = 0,
            Color outline_color = Color{0.0f, 0.0f, 0.0f, 1.0f}) const;

 private:
  void draw_run(Canvas& canvas, std::string_view text, Vec2 at, float scale, Color color) const;

  GlyphLayout layout_;
  std::shared_ptr<const Texture> page_;
};

}  // namespace engine
