#include "engine/core/image.hpp"

#include <png.h>

#include <cstring>

#include "engine/core/files.hpp"
#include "engine/core/sha256.hpp"

namespace engine {

Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::optional<Image> Image::decode_png(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels_.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::optional<Image> Image::load_png(const std::filesystem::path& path) {
  const auto bytes = files::read(path);
  if (!bytes) return std::nullopt;
  return decode_png(*bytes);
}

std::optional<std::string> Image::encode_png() const {
  if (empty()) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_);
  png.height = static_cast<png_uint_32>(height_);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels_.data(), 0, nullptr)) {
    return std::nullopt;
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels_.data(), 0, nullptr)) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

bool Image::save_png(const std::filesystem::path& path) const {
  const auto bytes = encode_png();
  return bytes && files::write_atomic(path, *bytes);
}

Rgba8 Image::pixel(int x, int y) const {
  if (!contains(x, y)) return {};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::set_pixel(int x, int y, Rgba8 color) {
  if (!contains(x, y)) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  pixels_[i] = color.r;
  pixels_[i + 1] = color.g;
  pixels_[i + 2] = color.b;
  pixels_[i + 3] = color.a;
}

std::string Image::pixel_sha256() const {
  return sha256::of_bytes(std::string_view(reinterpret_cast<const char*>(pixels_.data()), pixels_.size()));
}

}  // namespace engine
