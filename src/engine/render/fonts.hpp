#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/core/vec2.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Where a face lives on disk, as fontconfig resolved it.
struct FontFace {
  std::filesystem::path file;
  int index = 0;
  std::string family;
  // CSS-style weight of the face found (400 regular, 700 bold).
  int weight = 400;
  // Fontconfig asks for a synthetic bold when the family lacks a face that heavy.
  bool embolden = false;
};

// One system or packaged face at one pixel size, rendered with SDL_ttf. Main thread only.
// Measurements are in pixels; rendered text is white with the glyph coverage in alpha, so the
// caller tints it with any colour.
class Font final {
 public:
  // Strings rendered and kept per font before the least recently used one is dropped.
  static constexpr size_t RENDER_CACHE_CAPACITY = 256;
  static constexpr const char* FALLBACK_FAMILY = "Noto Sans";

  // The first of `families` that fontconfig really has, then "Noto Sans", then fontconfig's
  // sans-serif default, at the CSS-style `weight` (100..900). Null when no face can be opened.
  static std::unique_ptr<Font> find(std::span<const std::string> families, int weight, int pixel_size);
  static std::unique_ptr<Font> find(std::string_view family, int weight, int pixel_size);
  static std::unique_ptr<Font> from_file(const std::filesystem::path& file, int pixel_size,
                                         int face_index = 0);
  // What find() would open, without opening it.
  static std::optional<FontFace> resolve(std::span<const std::string> families, int weight);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The same face at another size, made once and owned by this font.
  const Font& sized(int pixel_size) const;

  int pixel_size() const { return pixel_size_; }
  const FontFace& face() const { return face_; }
  const std::string& family() const { return face_.family; }
  int weight() const { return face_.weight; }
  // The face that draws the character: this one, or the installed face standing in for it.
  const FontFace& face_drawing(char32_t code) const { return face_for(code)->face_; }
  // Unique per face and size: everything that changes the rendered pixels.
  std::string cache_key() const;

  // Line top to baseline.
  int ascent() const;
  // Baseline to line bottom, not negative.
  int descent() const;
  // ascent + descent: the height of one rendered line.
  int height() const;
  // Baseline to baseline for stacked lines.
  int line_height() const;
  // Advance width of one line of UTF-8 text.
  int width(std::string_view utf8) const;
  Vec2 measure(std::string_view utf8) const;

  // Characters this face lacks are measured and drawn with another installed face that has
  // them (arrows and symbols), on the same baseline.
  // One line of text (line breaks are not laid out). The image's top-left is the pen position
  // at the line top moved up and left by `outline`; it is width + 2 outline by height + 2 outline.
  // With an outline the image is the whole grown shape, meant to be drawn under the plain text.
  // The same pointer comes back for the same text and outline while it stays cached.
  // Null for an empty text or when rendering fails.
  std::shared_ptr<const Image> render(std::string_view utf8, int outline = 0) const;
  size_t cached_count() const { return cache_.size(); }

 private:
  Font(FontFace face, int pixel_size, TTF_Font* handle, std::shared_ptr<const std::string> bytes);
  static std::unique_ptr<Font> open(FontFace face, std::shared_ptr<const std::string> bytes,
                                    int pixel_size);
  // A stretch of text that one face draws.
  struct Run {
    const Font* font;
    std::string text;
  };
  std::vector<Run> runs(std::string_view utf8) const;
  // This face when it has the character or no installed face has it, else a fallback face.
  const Font* face_for(char32_t code) const;
  int own_width(const std::string& utf8) const;
  TTF_Font* outline_handle(int outline) const;
  std::shared_ptr<const Image> render_uncached(const std::string& utf8, int outline) const;
  std::optional<Image> render_own(const std::string& utf8, int outline) const;
  void remember(std::string key, std::shared_ptr<const Image> image) const;

  FontFace face_;
  int pixel_size_;
  TTF_Font* handle_;
  // The file stays in memory for every size opened from it.
  std::shared_ptr<const std::string> bytes_;
  mutable std::map<int, std::unique_ptr<Font>> sizes_;
  // One handle per outline width: changing a handle's outline flushes its glyph cache.
  mutable std::map<int, TTF_Font*> outline_handles_;
  // Faces for characters this one lacks: by file, and which one serves each character.
  mutable std::map<std::string, std::unique_ptr<Font>> fallback_fonts_;
  mutable std::unordered_map<char32_t, const Font*> glyph_faces_;
  // Least recently used order: front is the newest.
  mutable std::list<std::string> recency_;
  struct CacheEntry {
    std::shared_ptr<const Image> image;
    std::list<std::string>::iterator recency;
  };
  mutable std::unordered_map<std::string, CacheEntry> cache_;
};

}  // namespace engine
