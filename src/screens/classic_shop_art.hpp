#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/render/bitmap_font.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "screens/classic_frame_catalog.hpp"

namespace engine {
class Canvas;
class Font;
class Texture;
}  // namespace engine

// The art of a frame catalog: each frame's image, size and pivot, a verified 4x substitute when
// one is packaged and wanted, text in the catalog's 8 by 12 bitmap font ("font:0"), and digit
// strings and comma-grouped prices laid out from "numfont" frames. Every image file is loaded at
// most once per instance; a missing or refused picture draws nothing. Main thread only.
class ClassicShopArt final {
 public:
  static constexpr const char* NATIVE = "kvd/shop/catalog.json";
  static constexpr const char* HD_ROOT = "hd/classic/shop_smooth_4x/";
  static constexpr int DENSITY = 4;
  static constexpr engine::Vec2i FONT_CELL{8, 12};
  static constexpr int FONT_ADVANCE = 6;
  static constexpr const char* FONT_KEY = "font:0";
  // The characters the sheet draws; every other one goes to the fallback font.
  static constexpr char32_t FONT_FIRST = 32;
  static constexpr char32_t FONT_LAST = 126;
  static constexpr int FALLBACK_SIZE = 11;
  static constexpr float FALLBACK_BASELINE = 10.0f;

  // One frame placed by a layout: its key and where it goes.
  struct Placed {
    std::string key;
    engine::Vec2 at;
    bool operator==(const Placed&) const = default;
  };
  using Layout = std::vector<Placed>;

  // Package paths: the frame catalog, and the substitute folder (ending with "/").
  explicit ClassicShopArt(std::string_view native_path = NATIVE, std::string_view hd_directory = HD_ROOT);
  ~ClassicShopArt();
  ClassicShopArt(const ClassicShopArt&) = delete;
  ClassicShopArt& operator=(const ClassicShopArt&) = delete;

  // Prefer accepted substitutes (the default); takes effect at the next request.
  bool use_hd = true;
  // How the pictures loaded from now on are sampled when drawn scaled.
  engine::TextureFilter filter = engine::TextureFilter::nearest;
  // The face for characters outside the sheet, drawn at FALLBACK_SIZE; none draws nothing.
  void set_fallback_font(const engine::Font* font) { fallback_ = font; }

  const std::map<std::string, ClassicFrameRecord, std::less<>>& frames() const { return frames_; }
  const std::string& hd_root() const { return hd_root_; }

  engine::Vec2 size(std::string_view key) const;
  engine::Vec2 pivot(std::string_view key) const;
  int64_t frame_count(std::string_view entry) const;
  std::shared_ptr<const engine::Texture> native_texture(std::string_view key);
  std::shared_ptr<const engine::Texture> hd_texture(std::string_view key);
  std::shared_ptr<const engine::Texture> texture(std::string_view key);
  int density(std::string_view key);
  bool has(std::string_view key);

  // The frame's picture stretched to its native size at `at` + its pivot.
  void draw(engine::Canvas& canvas, std::string_view key, engine::Vec2 at, engine::Color modulate = engine::WHITE);
  // One FONT_ADVANCE step per character, each glyph in its 8 by 12 cell tinted by `color`.
  void draw_text(engine::Canvas& canvas, std::string_view text, engine::Vec2 at, engine::Color color);
  static float text_width(std::string_view text);

  // "numfont" frames of base + digit for the first `count` characters (all when negative),
  // spaces leaving their place empty.
  static Layout digits_layout(int64_t base, std::string_view text, engine::Vec2 at, float advance,
                              int64_t count = -1);
  // The value right-aligned in eight places with a comma frame between groups of three.
  static Layout price_layout(int64_t base, int64_t comma, int64_t value, engine::Vec2 at);
  void draw_layout(engine::Canvas& canvas, const Layout& layout);
  void draw_digits(engine::Canvas& canvas, int64_t base, std::string_view text, engine::Vec2 at, float advance,
                   int64_t count = -1);
  void draw_price(engine::Canvas& canvas, int64_t base, int64_t comma, int64_t value, engine::Vec2 at);

 private:
  const ClassicFrameRecord* record(std::string_view key) const;
  // The picture at a package path, loaded once (failures too).
  std::shared_ptr<const engine::Texture> image(const std::optional<std::filesystem::path>& path);
  const engine::BitmapFont* font_for(const std::shared_ptr<const engine::Texture>& sheet, int factor);
  void draw_fallback(engine::Canvas& canvas, char32_t code, engine::Vec2 cell_top_left, engine::Color color);

  std::map<std::string, ClassicFrameRecord, std::less<>> frames_;
  std::map<std::string, int64_t, std::less<>> entries_;
  classic_frame_catalog::Substitutes hd_frames_;
  std::string hd_root_;
  std::map<std::filesystem::path, std::shared_ptr<const engine::Texture>> cache_;
  const engine::Font* fallback_ = nullptr;
  // The bitmap font of the sheet last drawn with, remade only when the sheet changes.
  std::optional<engine::BitmapFont> font_;
  uint64_t font_sheet_ = 0;
};
