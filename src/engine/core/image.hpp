#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <memory>
#include <vector>

namespace engine {

// One RGBA8 pixel, bytes in the order R, G, B, A.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// Pixels in memory, RGBA8 row after row, no padding. Pure: decoding and encoding PNG need no
// window, so the rules read map masks through it headless.
class Image final {
 public:
  Image() = default;
  // A transparent image.
  Image(int width, int height);

  // Width and height of the biggest picture the program decodes; the package's largest is
  // 1800 by 1800.
  static constexpr int MAX_SIDE = 8192;
  // The size limit of a picture file: the package's largest is about 500 KiB.
  static constexpr std::uintmax_t FILE_LIMIT = std::uintmax_t{16} << 20;

  // Nothing for bytes that are no PNG, whose header claims a side over MAX_SIDE or more pixels
  // than its compressed data can hold, or whose data is damaged; the header is checked before
  // any pixel is allocated. `error` (when given) receives what is wrong.
  static std::optional<Image> decode_png(std::string_view bytes, std::string* error = nullptr);
  // Reads and decodes a file; a failure is logged once with the file's path and its reason.
  static std::optional<Image> load_png(const std::filesystem::path& path);
  struct Size {
    int width = 0, height = 0;
  };
  // The size a PNG's header states, read without decoding: nothing for bytes that are no PNG or
  // state a side outside 1..MAX_SIDE. The file form also refuses a file over FILE_LIMIT.
  static std::optional<Size> png_size(std::string_view bytes);
  static std::optional<Size> png_size(const std::filesystem::path& path);
  std::optional<std::string> encode_png() const;
  // Through the atomic write.
  bool save_png(const std::filesystem::path& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Out-of-range reads give a transparent pixel; out-of-range writes are ignored.
  Rgba8 pixel(int x, int y) const;
  void set_pixel(int x, int y, Rgba8 color);
  uint8_t alpha(int x, int y) const { return pixel(x, y).a; }

  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  size_t byte_size() const { return pixels_.size(); }
  // Bytes per row.
  int stride() const { return width_ * 4; }

  // SHA-256 of the raw RGBA8 bytes.
  std::string pixel_sha256() const;

  bool operator==(const Image&) const = default;

 private:
  // Pixel memory: big blocks in huge pages where the system offers them, since faulting a fresh
  // picture in page by page costs a large part of decoding it.
  static void* allocate_pixels(size_t bytes);
  static void free_pixels(void* block, size_t bytes) noexcept;
  // Leaves new bytes unset, so a decoder writing every pixel does not pay for zeroing them first.
  template <typename T>
  struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind { using other = UnsetAllocator<U>; };
    using std::allocator<T>::allocator;
    T* allocate(size_t n) { return static_cast<T*>(allocate_pixels(n * sizeof(T))); }
    void deallocate(T* block, size_t n) noexcept { free_pixels(block, n * sizeof(T)); }
    template <typename U>
    void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) { ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...); }
  };
  struct Uninitialised {};
  // Pixels the caller overwrites completely.
  Image(int width, int height, Uninitialised);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t, UnsetAllocator<uint8_t>> pixels_;
};

}  // namespace engine
