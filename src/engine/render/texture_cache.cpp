#include "engine/render/texture_cache.hpp"

#include <utility>

#include "engine/core/files.hpp"

namespace engine {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

std::shared_ptr<const Texture> TextureCache::load(const std::filesystem::path& path, TextureFilter filter) {
  const auto key = std::make_pair(path.lexically_normal().string(), filter);
  if (const auto it = entries_.find(key); it != entries_.end()) {
    if (auto live = it->second.lock()) return live;
  }
  // A missing file is an expected fallback, not an error worth a log line.
  if (!files::is_regular_file(path)) return nullptr;
  std::shared_ptr<const Texture> texture;
  if (source_ != nullptr) {
    if (std::optional<Image> image = source_->take(path.lexically_normal())) {
      texture = Texture::from_image(std::move(*image), filter);
    }
  }
  if (texture == nullptr) texture = Texture::load_png(path, filter);
  if (texture != nullptr) entries_[key] = texture;
  return texture;
}

size_t TextureCache::live_count() const {
  size_t live = 0;
  for (const auto& [key, entry] : entries_) live += entry.expired() ? 0 : 1;
  return live;
}

TextureCache::Source* TextureCache::set_source(Source* source) {
  Source* previous = source_;
  source_ = source;
  return previous;
}

}  // namespace engine
