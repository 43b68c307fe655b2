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
// A texture that knows the file its pixels came from may hold them only while something needs
// them: one made by `on_first_use` decodes the file when its pixels are first read (a renderer
// uploading it, or any reader of `image`), and `let_pixels_go` frees them once a renderer holds
// its own copy. Reading them again decodes the file again.
class Texture final {
 public:
  explicit Texture(Image image, TextureFilter filter = TextureFilter::nearest);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::unique_ptr<Texture> from_image(Image image, TextureFilter filter = TextureFilter::nearest);
  // Null when the file is missing or not a PNG. The pixels can be let go.
  static std::unique_ptr<Texture> load_png(const std::filesystem::path& path,
                                           TextureFilter filter = TextureFilter::nearest);
  // A texture of the file's size whose pixels are decoded on first use; null when the file is no
  // PNG. A file that turns out damaged past its header decodes to transparent pixels.
  static std::unique_ptr<Texture> on_first_use(const std::filesystem::path& path,
                                               TextureFilter filter = TextureFilter::nearest);
  // Decoded pixels of `path`, which may be let go and read again from the file.
  Texture(Image image, TextureFilter filter, std::filesystem::path path);
  // The live texture of an id, or null once it is freed.
  static const Texture* find(uint64_t id);

  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  size_t byte_size() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }
  // Decodes the file first when the pixels are not held.
  const Image& image() const;
  // True while the pixels are in memory.
  bool holds_pixels() const { return holds_pixels_; }
  // True once pixels were let go for a renderer that holds its own copy.
  bool let_go() const { return let_go_; }
  // True when the pixels can be read again from the texture's file.
  bool reloadable() const { return !file_.empty(); }
  // The file the pixels can be read again from; empty when they cannot.
  const std::filesystem::path& file() const { return file_; }
  // Renderer side: the copy the pixels were let go for is gone.
  void copy_released() const { let_go_ = false; }
  // Frees the pixels when the file can give them again; a texture without one keeps them.
  void let_pixels_go() const;
  // Frees the pixels of every texture that can read them again from its file and whose pixels
  // were not read since the previous call (decoded ahead, then never drawn). Returns the bytes.
  static int64_t let_unread_pixels_go();
  // Pixels decoded elsewhere from the texture's file, for a texture not holding its own; false
  // (and nothing changes) when it holds them or the size differs.
  bool adopt_pixels(Image pixels) const;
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
  mutable Image image_;
  int width_ = 0, height_ = 0;
  std::filesystem::path file_;  // where the pixels can be read again; empty once they differ
  mutable bool holds_pixels_ = true;
  mutable bool let_go_ = false;
  mutable bool read_ = true;  // pixels read since the last let_unread_pixels_go()
  TextureFilter filter_;
  uint64_t version_ = 1;
  Region changed_;
  bool resized_ = false;
};

}  // namespace engine
