/*
 * Rasterizes a string on a key's first request and stamps each request with the frame counter that
 * end_frame advances and ages entries by.
 */
#include "engine/render/text_cache.hpp"

#include <utility>

namespace engine {

const Texture* TextCache::get(const std::string& key, const Render& render) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    std::optional<Image> image = render();
    if (image && !image->empty()) {
      entry.texture = Texture::from_image(std::move(*image), TextureFilter::linear);
    }
    it = entries_.emplace(key, std::move(entry)).first;
  }
  it->second.last_used = frame_;
  return it->second.texture.get();
}

void TextCache::end_frame() {
  ++frame_;
  // An entry last used in frame 10 is dropped when the counter reaches 131.
  std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.last_used > MAX_IDLE_FRAMES; });
}

}  // namespace engine
