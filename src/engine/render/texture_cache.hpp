#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

// The loading cache of package pictures: one texture per path while anything still holds it,
// so screens that load the same sheet share one upload. A texture whose last holder lets go is
// kept in a retained list while the retained bytes stay within a budget, the least recently let
// go evicted first, and a later `load` of its path revives it: a screen change back to a screen
// whose pictures were recently used does not decode them again. Missing and broken files are
// not remembered (a later call looks again). A path drawn with two filters makes two textures,
// as a texture carries its filter. Main thread only.
class TextureCache final {
 public:
  // Room for the room screen's whole set of pictures (about 75 MB at 4x, its background alone
  // 30 MB) while a battle or the shop is shown. Retained pictures cost their pixels, plus the
  // copy a renderer made of those it drew.
  static constexpr size_t DEFAULT_RETAINED_BUDGET = size_t{96} << 20;

  explicit TextureCache(size_t retained_budget = DEFAULT_RETAINED_BUDGET);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The process's one cache, as the platform's own loading cache would be.
  static TextureCache& shared();

  // Null when the file is missing or is no PNG. Nearest filtering, as every native sheet is drawn.
  // The texture can let its pixels go once a renderer holds them (Texture::let_pixels_go).
  std::shared_ptr<const Texture> load(const std::filesystem::path& path, TextureFilter filter = TextureFilter::nearest);
  // The same, but a picture not yet decoded (by the source) is decoded only when it is first
  // used: for sets of pictures of which a screen draws a few. Null when the file is missing or
  // its header is no PNG's.
  std::shared_ptr<const Texture> load_on_first_use(const std::filesystem::path& path,
                                                   TextureFilter filter = TextureFilter::nearest);
  // Decodes now, through the source when it has them, the pixels of the live textures of
  // `paths` that hold none: the pictures a screen is about to draw.
  void decode(const std::vector<std::filesystem::path>& paths);
  // Those of `paths` whose live textures hold no pixels and were never let go for a renderer.
  std::vector<std::filesystem::path> undecoded(const std::vector<std::filesystem::path>& paths) const;
  // The ids of the live textures of `paths`.
  std::vector<uint64_t> ids(const std::vector<std::filesystem::path>& paths) const;

  // Evicts down to the new budget at once; 0 keeps nothing that was let go.
  void set_retained_budget(size_t bytes);
  size_t retained_budget() const;
  // Frees every retained texture, for a package whose files were rewritten (test fixtures: the
  // shipped package is read-only).
  void drop_retained();

  // Textures something still holds, and their pixel bytes.
  size_t live_count() const;
  size_t live_bytes() const;
  // Textures let go and kept, and their pixel bytes.
  size_t retained_count() const;
  size_t retained_bytes() const;

  // Pictures decoded ahead of `load` (on other threads): `load` asks the source for a picture it
  // must make and decodes the file itself only when the source has none.
  class Source {
   public:
    virtual ~Source() = default;
    // The decoded picture of a normalised path, or nothing.
    virtual std::optional<Image> take(const std::filesystem::path& path) = 0;
  };
  // Null ends it. Returns the source it replaces, for the new one to put back when it ends.
  Source* set_source(Source* source);

 private:
  struct State;
  std::shared_ptr<const Texture> find_or_make(const std::filesystem::path& path, TextureFilter filter, bool deferred);
  // Shared with the release hooks of handed-out textures, which may outlive the cache.
  std::shared_ptr<State> state_;
  Source* source_ = nullptr;
};

}  // namespace engine
