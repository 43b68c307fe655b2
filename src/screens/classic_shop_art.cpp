/*
 * Loads a frame catalog and its substitute table, then draws frames, text and numbers from them by
 * key. Each draw asks for a texture, which is the 4x substitute if wanted and accepted, else the
 * native picture; both come through one path-keyed cache. Positions and sizes stay in native
 * pixels whichever is used, so switching use_hd changes detail and not layout. Digits and prices
 * are first laid out as plain lists of keys and positions, then drawn like other frames.
 */
#include "screens/classic_shop_art.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/utf8.hpp"
#include "engine/core/utf8_edit.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture.hpp"

namespace {

using engine::Vec2;

constexpr int PRICE_PLACES = 8;
constexpr float PRICE_COMMA_GAP = 4.0f;
constexpr float PRICE_ADVANCE = 10.0f;

Vec2 as_vec2(engine::Vec2i v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

bool has_size(const engine::Texture& texture, engine::Vec2i size) {
  return texture.width() == size.x && texture.height() == size.y;
}

std::string shop_numfont(int64_t frame) { return "numfont:" + std::to_string(frame); }

}  // namespace

ClassicShopArt::ClassicShopArt(std::string_view native_path, std::string_view hd_directory)
    : hd_root_(hd_directory) {
  // A catalog that cannot be read or parsed leaves the maps empty: sizes and counts are then zero
  // and nothing is drawn. The substitute table fails on its own, leaving the native art in use.
  if (const auto text = engine::files::read(engine::files::package_path(native_path))) {
    if (auto catalog = classic_frame_catalog::parse_native(*text)) {
      frames_ = std::move(catalog->frames);
      entries_ = std::move(catalog->entries);
    }
  }
  if (const auto text = engine::files::read(engine::files::package_path(hd_root_ + "catalog.json"))) {
    if (auto table = classic_frame_catalog::parse_substitutes(*text)) hd_frames_ = std::move(*table);
  }
}

ClassicShopArt::~ClassicShopArt() = default;

const ClassicFrameRecord* ClassicShopArt::record(std::string_view key) const {
  const auto it = frames_.find(key);
  return it == frames_.end() ? nullptr : &it->second;
}

Vec2 ClassicShopArt::size(std::string_view key) const {
  const ClassicFrameRecord* found = record(key);
  return found ? as_vec2(found->size) : Vec2();
}

Vec2 ClassicShopArt::pivot(std::string_view key) const {
  const ClassicFrameRecord* found = record(key);
  return found ? found->pivot : Vec2();
}

int64_t ClassicShopArt::frame_count(std::string_view entry) const {
  const auto it = entries_.find(entry);
  return it == entries_.end() ? 0 : it->second;
}

std::shared_ptr<const engine::Texture> ClassicShopArt::image(const std::optional<std::filesystem::path>& path) {
  if (!path) return nullptr;
  const auto cached = cache_.find(*path);
  if (cached != cache_.end()) return cached->second;
  std::shared_ptr<const engine::Texture> loaded = engine::Texture::load_png(*path, filter);
  // Null results are stored as well, so a bad file is not read again. The filter is not part of
  // the key: a picture already cached keeps the one it was loaded with.
  cache_.emplace(*path, loaded);
  return loaded;
}

std::shared_ptr<const engine::Texture> ClassicShopArt::native_texture(std::string_view key) {
  const ClassicFrameRecord* found = record(key);
  if (found == nullptr) return nullptr;
  std::shared_ptr<const engine::Texture> picture = image(engine::files::resolve_package_path(found->file));
  // A picture whose size differs from its record is refused, since drawing would stretch it to the
  // recorded size.
  return picture && has_size(*picture, found->size) ? picture : nullptr;
}

std::shared_ptr<const engine::Texture> ClassicShopArt::hd_texture(std::string_view key) {
  const ClassicFrameRecord* native = record(key);
  const auto it = hd_frames_.find(key);
  if (native == nullptr || it == hd_frames_.end() || !it->second.source) return nullptr;
  const ClassicSubstituteRecord& substitute = it->second;
  // The substitute must name the same source file and digest as the native record, which ties it
  // to the art it was made from.
  if (substitute.source->file != native->file || substitute.source->sha256 != native->sha256) return nullptr;
  const engine::Vec2i wanted{native->size.x * DENSITY, native->size.y * DENSITY};
  // A 15 by 20 frame needs a 60 by 80 substitute. The zero size is refused apart, because four
  // times zero would match a substitute of size zero. The loaded picture must then have the wanted
  // size as well, not only its catalog entry.
  if (native->size == engine::Vec2i() || substitute.size != wanted) return nullptr;
  std::shared_ptr<const engine::Texture> picture =
      image(engine::files::resolve_package_path(hd_root_ + substitute.file));
  return picture && has_size(*picture, wanted) ? picture : nullptr;
}

std::shared_ptr<const engine::Texture> ClassicShopArt::texture(std::string_view key) {
  if (use_hd) {
    if (auto substitute = hd_texture(key)) return substitute;
  }
  return native_texture(key);
}

int ClassicShopArt::density(std::string_view key) {
  // Runs the same test as texture, so the two agree on a key as long as use_hd does not change
  // between the calls.
  return use_hd && hd_texture(key) != nullptr ? DENSITY : 1;
}

// Answers for the native picture alone, whatever use_hd says.
bool ClassicShopArt::has(std::string_view key) { return native_texture(key) != nullptr; }

void ClassicShopArt::draw(engine::Canvas& canvas, std::string_view key, Vec2 at, engine::Color modulate) {
  const std::shared_ptr<const engine::Texture> picture = texture(key);
  if (!picture) return;
  canvas.draw_texture_rect(*picture, engine::Rect2(at + pivot(key), size(key)), modulate);
}

const engine::BitmapFont* ClassicShopArt::font_for(const std::shared_ptr<const engine::Texture>& sheet, int factor) {
  // Glyphs are cut according to the sheet, so a switch between native and 4x remakes the font. The
  // factor needs no test of its own because it changes only along with the sheet. The returned
  // pointer holds until a call with another sheet.
  if (!font_ || font_sheet_ != sheet->id()) {
    engine::BitmapFontLayout layout;
    layout.cell = FONT_CELL;
    layout.columns = 16;
    layout.first_code = 0;
    layout.advance = FONT_ADVANCE;
    layout.density = factor;
    font_.emplace(sheet->image(), layout);
    font_sheet_ = sheet->id();
  }
  return &*font_;
}

void ClassicShopArt::draw_fallback(engine::Canvas& canvas, char32_t code, Vec2 cell_top_left, engine::Color color) {
  if (fallback_ == nullptr) return;
  const std::string character = engine::utf8::encode(code);
  // Text is drawn from its baseline, while the given point is the top of the cell, hence the step
  // down.
  canvas.draw_string(fallback_->sized(FALLBACK_SIZE), cell_top_left + Vec2(0.0f, FALLBACK_BASELINE), character,
                     color);
}

void ClassicShopArt::draw_text(engine::Canvas& canvas, std::string_view text, Vec2 at, engine::Color color) {
  const std::shared_ptr<const engine::Texture> sheet = texture(FONT_KEY);
  // Without the sheet there are no glyph positions, so the fallback font draws nothing either.
  if (!sheet) return;
  const engine::BitmapFont* font = font_for(sheet, density(FONT_KEY));
  const engine::BitmapFont::Placed placed = font->place(text, at);
  for (const engine::BitmapGlyph& glyph : placed.glyphs) {
    // A code can have a cell in the sheet and still lie outside the drawn range, so it is tested
    // here; codes the font could not place come in `missing` and are drawn after the loop.
    if (glyph.code < FONT_FIRST || glyph.code > FONT_LAST) {
      draw_fallback(canvas, glyph.code, glyph.target.position, color);
    } else {
      canvas.draw_texture_region(*sheet, glyph.target, glyph.source, color);
    }
  }
  for (const engine::BitmapGlyph& glyph : placed.missing) draw_fallback(canvas, glyph.code, glyph.target.position, color);
}

float ClassicShopArt::text_width(std::string_view text) {
  // Counts characters, not bytes: "São" is 4 bytes but 3 steps, 18 wide. The last cell is 8 wide
  // and so reaches 2 past this width.
  return static_cast<float>(engine::utf8::decode(text).size() * FONT_ADVANCE);
}

ClassicShopArt::Layout ClassicShopArt::digits_layout(int64_t base, std::string_view text, Vec2 at, float advance,
                                                     int64_t count) {
  // The negative test comes first because a negative count cast to size_t would become huge.
  const size_t shown = count < 0 ? text.size() : std::min(text.size(), static_cast<size_t>(count));
  Layout layout;
  for (size_t i = 0; i < shown; ++i) {
    if (text[i] == ' ') continue;
    // With base 10 and advance 9, " 42" puts "numfont:14" at x + 9 and "numfont:12" at x + 18. The
    // text must hold only digits and spaces, as other characters would give a frame outside the
    // ten digits.
    layout.push_back({shop_numfont(base + text[i] - '0'), at + Vec2(static_cast<float>(i) * advance, 0.0f)});
  }
  return layout;
}

ClassicShopArt::Layout ClassicShopArt::price_layout(int64_t base, int64_t comma, int64_t value, Vec2 at) {
  char buffer[32];
  // Eight is a minimum width: a longer value keeps all its digits and runs further right.
  std::snprintf(buffer, sizeof buffer, "%*lld", PRICE_PLACES, static_cast<long long>(value));
  const std::string text = buffer;
  Layout layout;
  float x = at.x;
  bool placed_digit = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // True where a multiple of three characters remains. The gap is added even among the leading
    // spaces, so the last digit of any value up to eight places lands at the same x, 78 past the
    // start. The comma itself waits for a digit, so 123456 does not begin with one.
    if ((text.size() - i) % 3 == 0) {
      if (placed_digit) layout.push_back({shop_numfont(comma), {x, at.y}});
      x += PRICE_COMMA_GAP;
    }
    if (text[i] != ' ') {
      layout.push_back({shop_numfont(base + text[i] - '0'), {x, at.y}});
      placed_digit = true;
    }
    // For 1234567 the digits fall at 10, 24, 34, 44, 58, 68 and 78, with commas at 20 and 54.
    x += PRICE_ADVANCE;
  }
  return layout;
}

void ClassicShopArt::draw_layout(engine::Canvas& canvas, const Layout& layout) {
  // A frame without a picture is skipped and the others keep their places, since the positions are
  // already fixed.
  for (const Placed& placed : layout) draw(canvas, placed.key, placed.at);
}

void ClassicShopArt::draw_digits(engine::Canvas& canvas, int64_t base, std::string_view text, Vec2 at, float advance,
                                 int64_t count) {
  draw_layout(canvas, digits_layout(base, text, at, advance, count));
}

void ClassicShopArt::draw_price(engine::Canvas& canvas, int64_t base, int64_t comma, int64_t value, Vec2 at) {
  draw_layout(canvas, price_layout(base, comma, value, at));
}
