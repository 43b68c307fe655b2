/*
 * Turns the JSON description of a glyph sheet into a GlyphLayout and measures text with it. parse
 * is all or nothing: each field is checked for presence, type and range before it is used, and one
 * bad glyph row rejects the whole file. measure then works from the stored advances alone, without
 * the page picture.
 */
#include "engine/core/glyph_layout.hpp"

#include <cmath>

#include "engine/core/json_io.hpp"
#include "engine/core/utf8.hpp"

namespace engine {

namespace {

constexpr int MAX_PIXELS = 4096;
constexpr int64_t MAX_CODE = 0x10FFFF;

bool small_int(const json_io::Json& v, int lo, int hi) {
  // The type test comes first, so a number with a fraction is refused, not cut to an integer.
  return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

// A page name is a plain file name beside the layout file.
bool plain_name(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != "..";
}

std::optional<std::pair<char32_t, GlyphRecord>> glyph(const json_io::Json& row) {
  if (!row.is_array() || row.size() != 8) return std::nullopt;
  if (!small_int(row[0], 0, static_cast<int>(MAX_CODE))) return std::nullopt;
  for (size_t i = 1; i < 5; ++i) {
    if (!small_int(row[i], 0, MAX_PIXELS)) return std::nullopt;
  }
  // Offsets and advance may be negative, unlike the code and the source rectangle.
  for (size_t i = 5; i < 8; ++i) {
    if (!small_int(row[i], -MAX_PIXELS, MAX_PIXELS)) return std::nullopt;
  }
  const auto f = [&](size_t i) { return static_cast<float>(row[i].get<int64_t>()); };
  GlyphRecord g{{f(1), f(2), f(3), f(4)}, {f(5), f(6)}, f(7)};
  return std::make_pair(static_cast<char32_t>(row[0].get<int64_t>()), g);
}

}  // namespace

std::optional<GlyphLayout> GlyphLayout::parse(std::string_view text) {
  const std::optional<json_io::Json> json = json_io::parse(text);
  if (!json || !json->is_object()) return std::nullopt;
  const json_io::Json& j = *json;
  if (!j.contains("version") || j["version"] != 1) return std::nullopt;
  if (!j.contains("page") || !j["page"].is_string() || !plain_name(j["page"].get<std::string>())) return std::nullopt;
  if (!j.contains("size") || !small_int(j["size"], 1, 512)) return std::nullopt;
  if (!j.contains("line_height") || !small_int(j["line_height"], 1, 1024)) return std::nullopt;
  if (!j.contains("glyphs") || !j["glyphs"].is_array()) return std::nullopt;
  GlyphLayout layout;
  layout.page = j["page"].get<std::string>();
  layout.size = j["size"].get<int>();
  layout.line_height = j["line_height"].get<int>();
  for (const auto& row : j["glyphs"]) {
    const auto g = glyph(row);
    if (!g) return std::nullopt;
    // If a code appears twice, the later row wins.
    layout.glyphs[g->first] = g->second;
  }
  if (layout.glyphs.empty()) return std::nullopt;
  return layout;
}

Vec2 GlyphLayout::measure(std::string_view text, float px) const {
  // A default-constructed layout has size 0, which would divide by zero below.
  if (size <= 0) return {};
  const float scale = px / static_cast<float>(size);
  const auto space = glyphs.find(U' ');
  // A font without a space glyph falls back to a third of its size.
  const float fallback = space != glyphs.end() ? space->second.advance : static_cast<float>(size) / 3.0f;
  float width = 0.0f;
  for (const utf8::CodePoint& c : utf8::code_points(text)) {
    const auto found = glyphs.find(c.code);
    width += found != glyphs.end() ? found->second.advance : fallback;
  }
  // Rounds the total, not each advance, so errors do not add up: size 32 at 16 px halves an
  // advance sum of 45 to 22.5, which gives 23.
  return {std::round(width * scale), std::round(static_cast<float>(line_height) * scale)};
}

}  // namespace engine
