#include "engine/core/image.hpp"

#include <png.h>
#include <sys/mman.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/sha256.hpp"

namespace engine {

namespace {

constexpr size_t HUGE_PAGE = size_t{2} << 20;
// Smaller blocks come from the ordinary heap: a huge page would be mostly empty.
constexpr size_t HUGE_BLOCK = 2 * HUGE_PAGE;

size_t in_huge_pages(size_t bytes) { return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE; }

}  // namespace

void* Image::allocate_pixels(size_t bytes) {
  if (bytes < HUGE_BLOCK) return ::operator new(bytes);
  void* block = std::aligned_alloc(HUGE_PAGE, in_huge_pages(bytes));
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(block, in_huge_pages(bytes), MADV_HUGEPAGE);  // a hint: refused, it changes nothing
#endif
  return block;
}

void Image::free_pixels(void* block, size_t bytes) noexcept {
  if (bytes < HUGE_BLOCK) {
    ::operator delete(block);
  } else {
    std::free(block);
  }
}

Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Image::Image(int width, int height, Uninitialised)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {}

namespace {

// Deflate packs at most about 1032 bytes into one, so no PNG file of n bytes holds more than
// this many bytes of rows; a header claiming more is refused before anything is allocated.
constexpr uint64_t MAX_INFLATION = 1100;

}  // namespace

namespace {

// Where libpng reads the file from, and what it says when something is wrong.
struct PngSource {
  const char* bytes;
  size_t size;
  size_t offset = 0;
  char message[200] = {};
};

void read_source(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->offset) png_error(png, "the file ends inside the picture");
  std::memcpy(out, source->bytes + source->offset, count);
  source->offset += count;
}

[[noreturn]] void fail_png(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// The gamma chunk of an sRGB picture, in the file's fixed point (1/2.2 times 100000).
constexpr png_fixed_point SRGB_FILE_GAMMA = 45455;

// The file's header, read before any pixel is allocated.
struct PngHeader {
  png_uint_32 width = 0, height = 0;
  int depth = 0, color = 0, interlace = 0;
  // Pictures the direct reader below turns into RGBA8 exactly as the general reader would:
  // eight bits a channel or a palette, in sRGB or with no gamma given, no profile.
  bool direct = false;
};

// Bytes of the rows at the fewest bits a pixel, each row with its filter byte: palette and grey
// pictures may use one bit, colour ones at least 8 bits per channel.
uint64_t least_row_bytes(const PngHeader& header) {
  const bool colour = (header.color & PNG_COLOR_MASK_COLOR) != 0 && header.color != PNG_COLOR_TYPE_PALETTE;
  const uint64_t bits = colour ? (header.depth == 16 ? 48 : 24) : 1;
  return static_cast<uint64_t>(header.height) * (1 + (uint64_t{header.width} * bits + 7) / 8);
}

std::string check_header(const PngHeader& header, size_t file_size) {
  if (header.width == 0 || header.height == 0) return "the picture is empty";
  const std::string claim = "the picture claims " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels, ";
  if (header.width > static_cast<png_uint_32>(Image::MAX_SIDE) || header.height > static_cast<png_uint_32>(Image::MAX_SIDE)) {
    return claim + "over the limit of " + std::to_string(Image::MAX_SIDE);
  }
  if (least_row_bytes(header) > static_cast<uint64_t>(file_size) * MAX_INFLATION) {
    return claim + "more than its data can hold";
  }
  return {};
}

bool direct_format(png_structp png, png_infop info, const PngHeader& header) {
  const bool eight_bits = header.depth == 8 || (header.color == PNG_COLOR_TYPE_PALETTE);
  png_fixed_point gamma = 0;
  const bool srgb = png_get_valid(png, info, PNG_INFO_sRGB) != 0 ||
                    (png_get_gAMA_fixed(png, info, &gamma) != 0 && gamma == SRGB_FILE_GAMMA);
  const bool converting = !srgb && png_get_valid(png, info, PNG_INFO_gAMA) != 0;
  const bool profiled = png_get_valid(png, info, PNG_INFO_iCCP | PNG_INFO_sBIT) != 0;
  const bool grey = (header.color & PNG_COLOR_MASK_COLOR) == 0;
  return eight_bits && !converting && !profiled && !grey && header.interlace == PNG_INTERLACE_NONE;
}

// The chunks before the pixels. libpng jumps back here on any error, so this frame holds
// nothing with a destructor.
bool read_header(png_structp png, png_infop info, PngHeader& header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_get_IHDR(png, info, &header.width, &header.height, &header.depth, &header.color, &header.interlace, nullptr, nullptr);
  header.direct = direct_format(png, info, header);
  return true;
}

// Decodes the rows straight into `rows`, expanding palettes and transparency and filling an
// opaque alpha. The stream's own checksum is not verified: every chunk's CRC still is, so a
// damaged file is refused all the same, and inflating stays bounded either way.
bool read_rows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_expand(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != png_get_image_width(png, info) * size_t{4}) png_error(png, "unexpected row size");
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

// Any picture libpng reads, converted to RGBA8 by its general reader.
std::optional<Image> read_general(std::string_view bytes, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  std::string wrong;
  std::optional<Image> image;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    wrong = std::string("not a PNG picture (") + png.message + ")";
  } else {
    png.format = PNG_FORMAT_RGBA;
    image = Image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image->data(), 0, nullptr)) {
      wrong = std::string("damaged picture data (") + png.message + ")";
      image.reset();
    }
  }
  png_image_free(&png);
  if (!image && error != nullptr) *error = std::move(wrong);
  return image;
}

}  // namespace

std::optional<Image> Image::decode_png(std::string_view bytes, std::string* error) {
  const auto fail = [error](std::string reason) -> std::optional<Image> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  PngSource source{bytes.data(), bytes.size()};
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    return fail("not a PNG picture (no PNG signature)");
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, fail_png, ignore_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return fail("out of memory");
  }
  png_set_read_fn(png, &source, read_source);
  PngHeader header;
  std::string wrong;
  std::optional<Image> image;
  if (!read_header(png, info, header)) {
    wrong = std::string("not a PNG picture (") + source.message + ")";
  } else if (wrong = check_header(header, bytes.size()); wrong.empty() && header.direct) {
    image = Image(static_cast<int>(header.width), static_cast<int>(header.height), Uninitialised{});
    std::vector<png_bytep> rows(header.height);
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = image->data() + y * static_cast<size_t>(image->stride());
    if (!read_rows(png, info, rows.data())) {
      wrong = std::string("damaged picture data (") + source.message + ")";
      image.reset();
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!wrong.empty()) return fail(std::move(wrong));
  return image ? std::move(image) : read_general(bytes, error);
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

namespace {

uint32_t big_endian(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

}  // namespace

std::optional<Image::Size> Image::png_size(std::string_view bytes) {
  constexpr size_t HEADER = 24;  // signature, IHDR length and type, width, height
  if (bytes.size() < HEADER || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0 ||
      bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  const uint32_t w = big_endian(bytes, 16), h = big_endian(bytes, 20);
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(MAX_SIDE) || h > static_cast<uint32_t>(MAX_SIDE)) {
    return std::nullopt;
  }
  return Size{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Image::Size> Image::png_size(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  if (error || length > FILE_LIMIT) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string head(24, '\0');
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return std::nullopt;
  return png_size(std::string_view(head));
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
