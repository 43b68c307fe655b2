/*
 * Holds a texture's pixels and moves them between memory and their file, while a process-wide
 * registry maps ids to live textures and keeps the release listeners. Constructors register the
 * texture; the destructor unregisters it and tells the listeners. Pixels leave memory only while a
 * file is known, and the next read through image() brings them back. The size is stored apart from
 * the image, so it stays right while no pixels are held.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Main thread only, like all drawing.
struct Registry {
  uint64_t next_id = 1;
  std::unordered_map<uint64_t, const Texture*> live;
  int next_listener = 1;
  std::vector<std::pair<int, Texture::ReleaseListener>> listeners;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Bounding box of the pixels that differ, or nothing when the images are equal.
std::optional<Texture::Region> changed_bounds(const Image& before, const Image& after) {
  // The box starts inside out, so the first differing pixel sets all four edges, and x1 stays at
  // -1 when nothing differs.
  int x0 = after.width(), y0 = after.height(), x1 = -1, y1 = -1;
  const size_t stride = static_cast<size_t>(after.stride());
  for (int y = 0; y < after.height(); ++y) {
    const uint8_t* ra = before.data() + static_cast<size_t>(y) * stride;
    const uint8_t* rb = after.data() + static_cast<size_t>(y) * stride;
    if (std::memcmp(ra, rb, stride) == 0) {
      continue;
    }
    for (int x = 0; x < after.width(); ++x) {
      if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
    }
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  if (x1 < 0) {
    return std::nullopt;
  }
  // Both ends are inclusive, hence the + 1: changes at (3, 5) and (7, 6) give {3, 5, 5, 2}.
  return Texture::Region{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// The image member is declared before the sizes, so it is filled by the time they are read from
// it.
Texture::Texture(Image image, TextureFilter filter)
    : id_(registry().next_id++), image_(std::move(image)), width_(image_.width()), height_(image_.height()),
      filter_(filter), changed_{0, 0, width_, height_} {
  registry().live[id_] = this;
}

Texture::Texture(Image image, TextureFilter filter, std::filesystem::path path) : Texture(std::move(image), filter) {
  file_ = std::move(path);
}

std::unique_ptr<Texture> Texture::on_first_use(const std::filesystem::path& path, TextureFilter filter) {
  const std::optional<Image::Size> size = Image::png_size(path);
  if (!size) {
    return nullptr;
  }
  // The empty image makes the constructor record a size of 0 by 0, so the size and changed
  // rectangle are set from the PNG header afterwards.
  auto texture = std::make_unique<Texture>(Image(), filter, path);
  texture->width_ = size->width;
  texture->height_ = size->height;
  texture->changed_ = {0, 0, size->width, size->height};
  texture->holds_pixels_ = false;
  return texture;
}

const Image& Texture::image() const {
  // Set even when the pixels are already held, because any read spares them from the next
  // let_unread_pixels_go().
  read_ = true;
  if (!holds_pixels_) {
    std::optional<Image> decoded = Image::load_png(file_);
    // A file that no longer decodes, or decodes to another size, gives a blank image of the
    // recorded size, so the image always agrees with width() and height().
    image_ = decoded && decoded->width() == width_ && decoded->height() == height_ ? std::move(*decoded)
                                                                                  : Image(width_, height_);
    holds_pixels_ = true;
  }
  return image_;
}

bool Texture::adopt_pixels(Image pixels) const {
  if (holds_pixels_ || pixels.width() != width_ || pixels.height() != height_) {
    return false;
  }
  image_ = std::move(pixels);
  holds_pixels_ = true;
  read_ = true;
  return true;
}

// Works over two calls: each call clears the read mark, and the next frees what was not marked
// again. A new texture starts out marked, so its first call never frees it.
int64_t Texture::let_unread_pixels_go() {
  int64_t bytes = 0;
  for (const auto& [id, texture] : registry().live) {
    if (!texture->read_ && texture->holds_pixels_ && !texture->file_.empty()) {
      bytes += static_cast<int64_t>(texture->byte_size());
      texture->image_ = Image();
      texture->holds_pixels_ = false;
    }
    texture->read_ = false;
  }
  return bytes;
}

void Texture::let_pixels_go() const {
  if (file_.empty() || !holds_pixels_) {
    return;
  }
  image_ = Image();
  holds_pixels_ = false;
  // Set only here and not in let_unread_pixels_go(), which tells pixels a renderer has copied from
  // pixels nobody used.
  let_go_ = true;
}

Texture::~Texture() {
  Registry& r = registry();
  // Unregistered before the listeners run, so find() with this id already returns null inside
  // them. A listener must not add or remove listeners, as the loop is walking that list.
  r.live.erase(id_);
  for (auto& [handle, listener] : r.listeners) {
    listener(id_);
  }
}

std::unique_ptr<Texture> Texture::from_image(Image image, TextureFilter filter) {
  return std::make_unique<Texture>(std::move(image), filter);
}

std::unique_ptr<Texture> Texture::load_png(const std::filesystem::path& path, TextureFilter filter) {
  std::optional<Image> image = Image::load_png(path);
  if (!image) {
    return nullptr;
  }
  return std::make_unique<Texture>(std::move(*image), filter, path);
}

const Texture* Texture::find(uint64_t id) {
  const Registry& r = registry();
  const auto it = r.live.find(id);
  return it == r.live.end() ? nullptr : it->second;
}

void Texture::update(const Image& pixels) {
  // Brings the old pixels into memory for the comparison below. It must come before the file is
  // cleared, since decoding needs the path.
  image();
  file_.clear();
  if (pixels.width() != image_.width() || pixels.height() != image_.height()) {
    image_ = pixels;
    width_ = image_.width();
    height_ = image_.height();
    changed_ = {0, 0, image_.width(), image_.height()};
    resized_ = true;
    ++version_;
    return;
  }
  const std::optional<Region> bounds = changed_bounds(image_, pixels);
  // Equal pixels leave the version alone, so nothing is uploaded again, but the texture has still
  // lost its file and can no longer let its pixels go.
  if (!bounds) {
    return;
  }
  image_ = pixels;
  // Describes the latest change only; rectangles of earlier updates are not merged into it.
  changed_ = *bounds;
  resized_ = false;
  ++version_;
}

int Texture::add_release_listener(ReleaseListener listener) {
  Registry& r = registry();
  const int handle = r.next_listener++;
  r.listeners.emplace_back(handle, std::move(listener));
  return handle;
}

void Texture::remove_release_listener(int handle) {
  auto& l = registry().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [handle](const auto& e) { return e.first == handle; }),
          l.end());
}

}  // namespace engine
