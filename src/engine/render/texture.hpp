#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/image.hpp"
#include "engine/core/vec2.hpp"

namespace engine {

enum class TextureFilter { nearest, linear };

// Pixels a renderer can draw. The texture keeps its RGBA8 image; each renderer uploads it the
// first time it is drawn and again, only the changed rectangle, after `update`. Draw commands and
// retained lists refer to it by id, so a freed texture simply stops being drawn. Main thread
// only (decode images on a worker, make the texture on the main thread).
class Texture final {
 public:
  explicit Texture(Image image, TextureFilter filter = TextureFilter::nearest);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::unique_ptr<Texture> from_image(Image image, TextureFilter filter = TextureFilter::nearest);
  // Null when the file is missing or not a PNG.
  static std::unique_ptr<Texture> load_png(const std::filesystem::path& path,
                                           TextureFilter filter = TextureFilter::nearest);
  // The live texture of an id, or null once it is freed.
  static const Texture* find(uint64_t id);

  uint64_t id() const { return id_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  const Image& image() const { return image_; }
  TextureFilter filter() const { return filter_; }
  void set_filter(TextureFilter filter) { filter_ = filter; }

  // Replaces the pixels. Same size: only the bounding rectangle of the changed pixels is
  // uploaded again; another size: the whole texture is.
  void update(const Image& pixels);

  // Renderer side: `version` grows with every change; `changed` is the rectangle of the last
  // change (x, y, w, h), the whole texture when the size changed.
  uint64_t version() const { return version_; }
  struct Region { int x = 0, y = 0, w = 0, h = 0; };
  Region changed() const { return changed_; }
  bool resized_at_last_change() const { return resized_; }

  // Renderers that cache uploads hear about freed textures here. Returns a handle for removal.
  using ReleaseListener = std::function<void(uint64_t id)>;
  static int add_release_listener(ReleaseListener listener);
  static void remove_release_listener(int handle);

 private:
  uint64_t id_;
  Image image_;
  TextureFilter filter_;
  uint64_t version_ = 1;
  Region changed_;
  bool resized_ = false;
};

}  // namespace engine
