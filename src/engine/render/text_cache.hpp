#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/image.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Textures of rendered strings by key (font, size, outline, text), so a text drawn every frame is
// rasterized once. Entries not drawn for a while are dropped at frame end.
class TextCache final {
 public:
  using Render = std::function<std::optional<Image>()>;

  // The cached texture of `key`, rendering it on first use; null when rendering failed (also
  // cached, so a failing string is not retried every frame).
  const Texture* get(const std::string& key, const Render& render);
  // Drops entries unused for `max_idle_frames` frames.
  void end_frame();
  size_t size() const { return entries_.size(); }

  static constexpr int64_t MAX_IDLE_FRAMES = 120;

 private:
  struct Entry {
    std::unique_ptr<Texture> texture;
    int64_t last_used = 0;
  };
  std::unordered_map<std::string, Entry> entries_;
  int64_t frame_ = 0;
};

}  // namespace engine
