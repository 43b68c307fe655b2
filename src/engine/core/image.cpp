#include "engine/core/image.hpp"

#include <png.h>

#include <cstring>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/sha256.hpp"

namespace engine {

Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

namespace {

// Deflate packs at most about 1032 bytes into one, so no PNG file of n bytes holds more than
// this many bytes of rows; a header claiming more is refused before anything is allocated.
constexpr uint64_t MAX_INFLATION = 1100;

// The fewest bits a pixel of the file's format takes: palette and grey pictures may use one
// bit, colour ones at least 8 bits per channel (an alpha from a transparency chunk adds none).
uint64_t least_pixel_bits(const png_image& png) {
  if ((png.format & PNG_FORMAT_FLAG_COLORMAP) != 0 || (png.format & PNG_FORMAT_FLAG_COLOR) == 0) return 1;
  return (png.format & PNG_FORMAT_FLAG_LINEAR) != 0 ? 48 : 24;
}

// Bytes of the rows at the fewest bits a pixel, each row with its filter byte.
uint64_t least_row_bytes(const png_image& png) {
  const uint64_t width = png.width;
  return static_cast<uint64_t>(png.height) * (1 + (width * least_pixel_bits(png) + 7) / 8);
}

std::string check_header(const png_image& png, size_t file_size) {
  if (png.width == 0 || png.height == 0) return "the picture is empty";
  if (png.width > static_cast<png_uint_32>(Image::MAX_SIDE) || png.height > static_cast<png_uint_32>(Image::MAX_SIDE)) {
    return "the picture claims " + std::to_string(png.width) + " x " + std::to_string(png.height) +
           " pixels, over the limit of " + std::to_string(Image::MAX_SIDE);
  }
  if (least_row_bytes(png) > static_cast<uint64_t>(file_size) * MAX_INFLATION) {
    return "the picture claims " + std::to_string(png.width) + " x " + std::to_string(png.height) +
           " pixels, more than its data can hold";
  }
  return {};
}

}  // namespace

std::optional<Image> Image::decode_png(std::string_view bytes, std::string* error) {
  const auto fail = [error](png_image& png, std::string reason) -> std::optional<Image> {
    // Freeing is harmless after the library freed the structure itself.
    png_image_free(&png);
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    return fail(png, std::string("not a PNG picture (") + png.message + ")");
  }
  if (std::string wrong = check_header(png, bytes.size()); !wrong.empty()) return fail(png, std::move(wrong));
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels_.data(), 0, nullptr)) {
    return fail(png, std::string("damaged picture data (") + png.message + ")");
  }
  png_image_free(&png);
  return image;
}

std::optional<Image> Image::load_png(const std::filesystem::path& path) {
  const auto bytes = files::read(path, FILE_LIMIT);
  if (!bytes) {
    log::error("image", path.string() + ": cannot be read");
    return std::nullopt;
  }
  std::string error;
  auto image = decode_png(*bytes, &error);
  if (!image) log::error("image", path.string() + ": " + error);
  return image;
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
