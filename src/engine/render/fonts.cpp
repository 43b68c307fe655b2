/*
 * Finds installed faces through fontconfig, opens them with SDL_ttf and renders strings as white
 * images whose alpha holds the coverage. Font::find resolves a family list to one face, reads its
 * file and hands the bytes to open, which creates the Font. Measuring and rendering both split
 * text with runs, so they agree on which fallback face serves each character. Sizes, fallback
 * faces, outline handles and rendered images are created on demand by const methods and kept
 * inside the Font.
 */
#include "engine/render/fonts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

namespace engine {

namespace {

bool ensure_ttf() {
  // SDL_ttf counts its initialisations, so asking first keeps repeated calls from raising that
  // count.
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() == 0) return true;
  log::error("fonts", std::string("SDL_ttf did not start: ") + TTF_GetError());
  return false;
}

// Names of different length never match. The casts are needed because tolower is undefined for
// negative char values, which bytes of non-ASCII names can be.
bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// True when any of the pattern's family names is `family`: fontconfig always answers with some
// face, so a substitute must not count as the family being installed.
bool has_family(FcPattern* pattern, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (same_name(reinterpret_cast<const char*>(name), family)) return true;
  }
  return false;
}

// Only the file is required; the other properties fall back to defaults. The strings belong to the
// pattern, so they are copied into the face before best_match destroys it.
std::optional<FontFace> face_of(FcPattern* match) {
  FontFace face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  face.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    face.family = reinterpret_cast<const char*>(family);
  }
  double weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetDouble(match, FC_WEIGHT, 0, &weight) != FcResultMatch) {
    int w = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &w) == FcResultMatch) weight = w;
  }
  // Fontconfig has its own weight scale, on which regular is 80; the face stores the OpenType
  // value, here 400. match_character later passes that value back through scalable_pattern, which
  // converts it the other way.
  face.weight = static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight)));
  FcBool embolden = FcFalse;
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
  // Set when fontconfig asks for bold to be synthesised; open then applies SDL_ttf's bold style.
  face.embolden = embolden == FcTrue;
  return face;
}

// Completes `pattern` with the configured defaults, asks fontconfig for its best match and
// lets `choose` decide whether that match will do; takes ownership of `pattern`.
std::optional<FontFace> best_match(FcPattern* pattern,
                                   const std::function<std::optional<FontFace>(FcPattern*)>& choose) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  // `choose` sees the match only during this call, so what it returns must not point into the
  // pattern.
  std::optional<FontFace> face = choose(match);
  FcPatternDestroy(match);
  return face;
}

// A fresh pattern for a scalable face of `family` near `weight`.
FcPattern* scalable_pattern(const std::string& family, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // The clamp turns a weight of 0 into 1 and 1200 into 1000 before the conversion.
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::clamp(weight, 1, 1000)));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  return pattern;
}

// The face fontconfig picks for `family` at `weight`; `exact` refuses substitutes.
std::optional<FontFace> match_family(std::string_view family, int weight, bool exact) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = scalable_pattern(std::string(family), weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  return best_match(pattern, [&](FcPattern* match) -> std::optional<FontFace> {
    if (exact && !has_family(match, family)) return std::nullopt;
    return face_of(match);
  });
}

// An installed scalable outline face near `weight` that has the character.
std::optional<FontFace> match_character(char32_t code, int weight) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = scalable_pattern("sans-serif", weight);
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, code);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  // The pattern holds its own reference to the set, so the one made here is released.
  FcCharSetDestroy(wanted);
  return best_match(pattern, [&](FcPattern* match) -> std::optional<FontFace> {
    FcCharSet* has = nullptr;
    FcBool color = FcFalse;
    FcPatternGetBool(match, FC_COLOR, 0, &color);
    // The requested character only steers the match, and fontconfig may answer with a face that
    // lacks it, so coverage is checked again. Colour faces are refused because text here is kept
    // as white coverage to be tinted.
    const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, code);
    if (!covers || color == FcTrue) return std::nullopt;
    return face_of(match);
  });
}

// A null surface gives no image, which lets callers pass on a failed render unchecked. The input
// surface remains the caller's to free; only the converted copy is freed here.
std::optional<Image> to_image(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return std::nullopt;
  Image image(rgba->w, rgba->h);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are copied one at a time because SDL may pad each surface row, making its pitch larger
  // than the image's stride.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.data() + static_cast<size_t>(y) * image.stride(),
                src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(image.stride()));
  }
  SDL_FreeSurface(rgba);
  return image;
}

SDL_Surface* render_white(TTF_Font* handle, const std::string& utf8) {
  return TTF_RenderUTF8_Blended(handle, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

// Puts `layer` at (dx, dy) into `into`, keeping the larger coverage; colour stays white.
void merge_coverage(Image& into, const Image& layer, int dx, int dy) {
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      // Taking the maximum keeps overlapping edges from adding up: coverage 200 over 100 stays
      // 200.
      const uint8_t a = std::max(into.alpha(x + dx, y + dy), layer.alpha(x, y));
      into.set_pixel(x + dx, y + dy, Rgba8{255, 255, 255, a});
    }
  }
}

}  // namespace

// Families are tried in order and each must really be installed. Then comes the fallback family,
// and last whatever fontconfig offers for sans-serif, substitutes included. An empty list starts
// at the fallback family.
std::optional<FontFace> Font::resolve(std::span<const std::string> families, int weight) {
  for (const std::string& family : families) {
    if (auto face = match_family(family, weight, true)) return face;
  }
  if (auto face = match_family(FALLBACK_FAMILY, weight, true)) return face;
  return match_family("sans-serif", weight, false);
}

std::unique_ptr<Font> Font::find(std::span<const std::string> families, int weight, int pixel_size) {
  const std::optional<FontFace> face = resolve(families, weight);
  if (!face) {
    log::error("fonts", "fontconfig found no font at all");
    return nullptr;
  }
  auto bytes = files::read(face->file);
  if (!bytes) {
    log::error("fonts", "cannot read " + face->file.string());
    return nullptr;
  }
  return open(*face, std::make_shared<const std::string>(std::move(*bytes)), pixel_size);
}

std::unique_ptr<Font> Font::find(std::string_view family, int weight, int pixel_size) {
  const std::string families[] = {std::string(family)};
  return find(families, weight, pixel_size);
}

// Bypasses fontconfig, so the family name is taken from the file name and the weight stays at
// FontFace's default. An unreadable file gives null.
std::unique_ptr<Font> Font::from_file(const std::filesystem::path& file, int pixel_size, int face_index) {
  auto bytes = files::read(file);
  if (!bytes) return nullptr;
  FontFace face;
  face.file = file;
  face.index = face_index;
  face.family = file.stem().string();
  return open(face, std::make_shared<const std::string>(std::move(*bytes)), pixel_size);
}

std::unique_ptr<Font> Font::open(FontFace face, std::shared_ptr<const std::string> bytes, int pixel_size) {
  if (!ensure_ttf()) return nullptr;
  pixel_size = std::max(1, pixel_size);
  // SDL reads straight from this memory without copying it, so the bytes must outlive the handle.
  // The Font keeps a shared pointer to them, and its other sizes share the same copy.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  // The argument 1 makes SDL_ttf close the stream itself, on failure as well, so it is not freed
  // here.
  TTF_Font* handle = rw ? TTF_OpenFontIndexRW(rw, 1, pixel_size, face.index) : nullptr;
  if (!handle) {
    log::error("fonts", "cannot open " + face.file.string() + ": " + TTF_GetError());
    return nullptr;
  }
  if (face.embolden) TTF_SetFontStyle(handle, TTF_STYLE_BOLD);
  return std::unique_ptr<Font>(new Font(std::move(face), pixel_size, handle, std::move(bytes)));
}

Font::Font(FontFace face, int pixel_size, TTF_Font* handle, std::shared_ptr<const std::string> bytes)
    : face_(std::move(face)), pixel_size_(pixel_size), handle_(handle), bytes_(std::move(bytes)) {}

// The handles are closed in the body, before the members are destroyed, so bytes_ still exists
// while SDL_ttf lets go of it.
Font::~Font() {
  for (auto& [outline, handle] : outline_handles_) TTF_CloseFont(handle);
  TTF_CloseFont(handle_);
}

// The returned font belongs to this one and lives no longer than it does. If the size cannot be
// opened, this font is returned at its own size and nothing is stored, so the next call tries
// again.
const Font& Font::sized(int pixel_size) const {
  pixel_size = std::max(1, pixel_size);
  if (pixel_size == pixel_size_) return *this;
  auto it = sizes_.find(pixel_size);
  if (it == sizes_.end()) {
    std::unique_ptr<Font> font = open(face_, bytes_, pixel_size);
    if (!font) return *this;
    it = sizes_.emplace(pixel_size, std::move(font)).first;
  }
  return *it->second;
}

// The index tells apart faces in one collection file, and the trailing b separates synthesised
// bold from the plain face: a.ttc#1@16b.
std::string Font::cache_key() const {
  return face_.file.string() + "#" + std::to_string(face_.index) + "@" + std::to_string(pixel_size_) +
         (face_.embolden ? "b" : "");
}

int Font::ascent() const { return TTF_FontAscent(handle_); }
// SDL_ttf reports the descent as a negative number. An ascent of 20 and a descent of -5 make a
// height of 25.
int Font::descent() const { return std::abs(TTF_FontDescent(handle_)); }
int Font::height() const { return ascent() + descent(); }
int Font::line_height() const { return TTF_FontLineSkip(handle_); }

int Font::own_width(const std::string& utf8) const {
  int w = 0;
  int h = 0;
  if (utf8.empty() || TTF_SizeUTF8(handle_, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::width(std::string_view utf8) const {
  int total = 0;
  for (const Run& run : runs(utf8)) total += run.font->own_width(run.text);
  return total;
}

// Picks the font that draws a character: this one if it has the glyph, otherwise an installed face
// of similar weight. ASCII stays here without a lookup. When no other face can be used, this font
// is the answer even though it lacks the glyph.
const Font* Font::face_for(char32_t code) const {
  if (code < 0x80 || TTF_GlyphIsProvided32(handle_, code)) return this;
  if (auto it = glyph_faces_.find(code); it != glyph_faces_.end()) return it->second;
  const Font* chosen = this;
  std::optional<FontFace> face = match_character(code, face_.weight);
  if (face && face->file != face_.file) {
    const std::string key = face->file.string() + "#" + std::to_string(face->index);
    // Keyed by file and index, so all characters served by the same face share one Font.
    auto it = fallback_fonts_.find(key);
    if (it == fallback_fonts_.end()) {
      auto bytes = files::read(face->file);
      std::unique_ptr<Font> font =
          bytes ? open(*face, std::make_shared<const std::string>(std::move(*bytes)), pixel_size_) : nullptr;
      // A null is stored when the face cannot be read or opened, so later characters do not try
      // that file again.
      it = fallback_fonts_.emplace(key, std::move(font)).first;
    }
    if (it->second) chosen = it->second.get();
  }
  // The choice is remembered even when it is this font, which spares another fontconfig search for
  // a character found nowhere.
  glyph_faces_.emplace(code, chosen);
  return chosen;
}

// Joins neighbouring characters that use the same font. Two Latin letters, a character from a
// fallback face and another Latin letter give three runs, the first and last on this font.
std::vector<Font::Run> Font::runs(std::string_view utf8) const {
  std::vector<Run> out;
  for (const utf8::CodePoint& cp : utf8::code_points(utf8)) {
    const Font* font = face_for(cp.code);
    if (out.empty() || out.back().font != font) out.push_back(Run{font, std::string()});
    out.back().text.append(utf8.substr(cp.offset, cp.length));
  }
  return out;
}

Vec2 Font::measure(std::string_view utf8) const {
  return Vec2(static_cast<float>(width(utf8)), static_cast<float>(height()));
}

// The outline width is a setting of the SDL_ttf handle, so each width gets a handle of its own and
// the main one keeps its plain metrics. A failed open is not stored.
TTF_Font* Font::outline_handle(int outline) const {
  auto it = outline_handles_.find(outline);
  if (it != outline_handles_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
  TTF_Font* handle = rw ? TTF_OpenFontIndexRW(rw, 1, pixel_size_, face_.index) : nullptr;
  if (!handle) return nullptr;
  TTF_SetFontStyle(handle, TTF_GetFontStyle(handle_));
  TTF_SetFontOutline(handle, outline);
  outline_handles_.emplace(outline, handle);
  return handle;
}

std::shared_ptr<const Image> Font::render(std::string_view utf8, int outline) const {
  if (utf8.empty()) return nullptr;
  outline = std::max(0, outline);
  std::string key(utf8);
  // The zero byte separates text from outline. Without it, "a1" with outline 2 and "a" with
  // outline 12 would both give the key "a12".
  key.push_back('\0');
  key += std::to_string(outline);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Moves the entry to the front as most recently used. Splicing keeps the iterator stored in
    // the cache entry valid.
    recency_.splice(recency_.begin(), recency_, it->second.recency);
    return it->second.image;
  }
  std::shared_ptr<const Image> image = render_uncached(std::string(utf8), outline);
  if (image) remember(std::move(key), image);
  return image;
}

std::shared_ptr<const Image> Font::render_uncached(const std::string& utf8, int outline) const {
  const std::vector<Run> parts = runs(utf8);
  if (parts.size() == 1 && parts[0].font == this) {
    std::optional<Image> image = render_own(utf8, outline);
    return image ? std::make_shared<const Image>(std::move(*image)) : nullptr;
  }
  // Each run on this face's baseline; a taller fallback glyph is cut at the line's edges.
  int total = 0;
  for (const Run& run : parts) total += run.font->own_width(run.text);
  Image line(total + 2 * outline, height() + 2 * outline);
  int x = 0;
  for (const Run& run : parts) {
    if (std::optional<Image> piece = run.font->render_own(run.text, outline)) {
      // The offset is negative when the fallback's ascent is larger: 20 - 24 starts the piece 4
      // rows above the image. Outlined pieces are wider than their advance and overlap the next
      // run, which the maximum in merge_coverage absorbs.
      merge_coverage(line, *piece, x, ascent() - run.font->ascent());
    }
    // The position advances even when a piece failed to render, so the rest of the line stays
    // where width expects it.
    x += run.font->own_width(run.text);
  }
  return std::make_shared<const Image>(std::move(line));
}

// Renders with this face alone, with no fallback. For an outline the result is larger by `outline`
// on each side, even if the stroked handle is unavailable and only the plain glyphs are drawn.
std::optional<Image> Font::render_own(const std::string& utf8, int outline) const {
  SDL_Surface* fill_surface = render_white(handle_, utf8);
  std::optional<Image> fill = to_image(fill_surface);
  SDL_FreeSurface(fill_surface);
  if (!fill || outline == 0) return fill;

  // The stroked glyphs are a ring around each contour; adding the plain glyphs fills it in.
  Image shape(fill->width() + 2 * outline, fill->height() + 2 * outline);
  if (TTF_Font* stroked = outline_handle(outline)) {
    SDL_Surface* ring_surface = render_white(stroked, utf8);
    std::optional<Image> ring = to_image(ring_surface);
    SDL_FreeSurface(ring_surface);
    if (ring) merge_coverage(shape, *ring, 0, 0);
  }
  // The plain glyphs move in by the outline width to sit in the middle of the ring, which already
  // includes that margin.
  merge_coverage(shape, *fill, outline, outline);
  return shape;
}

// Keeps cache_ and recency_ holding the same keys, newest first. It is called only after a failed
// lookup, so the key is not yet present in either.
void Font::remember(std::string key, std::shared_ptr<const Image> image) const {
  if (cache_.size() >= RENDER_CACHE_CAPACITY && !recency_.empty()) {
    // The map entry goes first because its key is read from the list's last element. Whoever still
    // holds the evicted image keeps it alive through the shared pointer.
    cache_.erase(recency_.back());
    recency_.pop_back();
  }
  // The list takes a copy before the key is moved into the map, and begin() must then be this new
  // element for later splices to work.
  recency_.push_front(key);
  cache_.emplace(std::move(key), CacheEntry{std::move(image), recency_.begin()});
}

}  // namespace engine
