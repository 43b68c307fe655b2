#include "engine/render/texture_cache.hpp"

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
  std::shared_ptr<const Texture> texture = Texture::load_png(path, filter);
  if (texture != nullptr) entries_[key] = texture;
  return texture;
}

size_t TextureCache::live_count() const {
  size_t live = 0;
  for (const auto& [key, entry] : entries_) live += entry.expired() ? 0 : 1;
  return live;
}

}  // namespace engine
