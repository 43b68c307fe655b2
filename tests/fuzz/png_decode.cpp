// The PNG decoder: any bytes decode or fail cleanly without allocating from a lying header, and
// a decoded picture encodes and decodes to the same pixels. The size read from the header alone
// is the decoded picture's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto image = engine::Image::decode_png(bytes, &error);
  const auto stated = engine::Image::png_size(bytes);
  if (image && (!stated || stated->width != image->width() || stated->height != image->height())) std::abort();
  if (!image) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image->width() <= 0 || image->height() <= 0 || image->width() > engine::Image::MAX_SIDE ||
      image->height() > engine::Image::MAX_SIDE) {
    std::abort();
  }
  if (image->byte_size() != static_cast<size_t>(image->width()) * static_cast<size_t>(image->height()) * 4) {
    std::abort();
  }
  // Re-encoding big pictures would only slow the search down.
  if (image->byte_size() > 256 * 1024) return 0;
  const auto encoded = image->encode_png();
  if (!encoded) std::abort();
  const auto decoded = engine::Image::decode_png(*encoded);
  if (!decoded || !(*decoded == *image)) std::abort();
  return 0;
}
