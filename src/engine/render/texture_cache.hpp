#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/texture.hpp"

namespace engine {

// The loading cache of package pictures: one texture per path while anything still holds it,
// so screens that load the same sheet share one upload. Missing and broken files are not
// remembered (a later call looks again). A path drawn with two filters makes two textures, as a
// texture carries its filter. Main thread only.
class TextureCache final {
 public:
  // The process's one cache, as the platform's own loading cache would be.
  static TextureCache& shared();

  // Null when the file is missing or is no PNG. Nearest filtering, as every native sheet is drawn.
  std::shared_ptr<const Texture> load(const std::filesystem::path& path, TextureFilter filter = TextureFilter::nearest);
  // Entries whose texture is still alive.
  size_t live_count() const;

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
  Source* source_ = nullptr;
  std::map<std::pair<std::string, TextureFilter>, std::weak_ptr<const Texture>> entries_;
};

}  // namespace engine
