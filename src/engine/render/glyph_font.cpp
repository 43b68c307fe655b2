/*
 * Loads a glyph layout with its page picture and draws text as tinted regions of that page. `load`
 * returns a font only when both parts are there, so drawing can use the page unchecked. `draw`
 * turns the wanted size into a scale and repeats `draw_run` for the outline, then once more for
 * the text on top.
 */
#include "engine/render/glyph_font.hpp"

#include <cmath>

#include "engine/core/files.hpp"
#include "engine/core/utf8.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

std::shared_ptr<const GlyphFont> GlyphFont::load(const std::filesystem::path& file) {
  const std::optional<std::string> text = files::read(file);
  if (!text) return nullptr;
  std::optional<GlyphLayout> layout = GlyphLayout::parse(*text);
  if (!layout) return nullptr;
  // The page name is taken relative to the layout file's own folder.
  std::shared_ptr<const Texture> page = TextureCache::shared().load(file.parent_path() / layout->page);
  if (page == nullptr) return nullptr;
  auto font = std::make_shared<GlyphFont>();
  font->layout_ = std::move(*layout);
  font->page_ = std::move(page);
  return font;
}

void GlyphFont::draw_run(Canvas& canvas, std::string_view text, Vec2 at, float scale, Color color) const {
  const auto space = layout_.glyphs.find(U' ');
  // Characters without a glyph leave a gap as wide as a space, or a third of the layout size if
  // there is no space either.
  const float fallback = space != layout_.glyphs.end() ? space->second.advance : static_cast<float>(layout_.size) / 3.0f;
  float pen = 0.0f;
  for (const utf8::CodePoint& c : utf8::code_points(text)) {
    const auto found = layout_.glyphs.find(c.code);
    if (found == layout_.glyphs.end()) {
      pen += fallback;
      continue;
    }
    const GlyphRecord& g = found->second;
    // Glyphs with an empty region, such as a blank, only move the pen.
    if (g.source.size.x > 0.0f && g.source.size.y > 0.0f) {
      // Only the drawn position is rounded; the pen stays in unscaled layout units so errors do
      // not add up. Advances of 7 at scale 0.5 land on 0, 4 and 7.
      const Vec2 top_left{at.x + std::round((pen + g.offset.x) * scale), at.y + std::round(g.offset.y * scale)};
      canvas.draw_texture_region(*page_, {top_left, g.source.size * scale}, g.source, color);
    }
    pen += g.advance;
  }
}

void GlyphFont::draw(Canvas& canvas, std::string_view text, Vec2 at, float size, Color color, int outline,
                     Color outline_color) const {
  if (layout_.size <= 0) return;
  const float scale = size / static_cast<float>(layout_.size);
  for (int dy = -outline; dy <= outline; ++dy) {
    for (int dx = -outline; dx <= outline; ++dx) {
      // Keeps the copies roughly within a disc. Outline 1 uses all 8 neighbours, while outline 2
      // drops the four far corners (8 > 5) and draws 20 copies.
      if ((dx == 0 && dy == 0) || dx * dx + dy * dy > outline * outline + 1) continue;
      draw_run(canvas, text, at + Vec2{static_cast<float>(dx), static_cast<float>(dy)}, scale, outline_color);
    }
  }
  draw_run(canvas, text, at, scale, color);
}

}  // namespace engine
