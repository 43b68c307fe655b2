/*
 * Hands out shared textures by normalised path and filter. A request is answered from the live
 * textures, then the retained list, then the source of decoded pictures, and last from the file.
 * Whatever the route, a texture not already live goes out through hand_out(), whose deleter
 * returns it to let_go() when the last holder is done. There it is either freed or retained, and
 * evict_to() keeps the retained bytes within the budget.
 */
#include "engine/render/texture_cache.hpp"

#include <list>
#include <map>
#include <string>
#include <utility>

#include "engine/core/files.hpp"

namespace engine {

namespace {

using Key = std::pair<std::string, TextureFilter>;

size_t pixel_bytes(const Texture& texture) { return texture.byte_size(); }

}  // namespace

// The bookkeeping behind the cache. A texture is counted in live_bytes while handed out and in
// retained_bytes while on the list, never in both.
struct TextureCache::State {
  struct Retained {
    Key key;
    std::shared_ptr<const Texture> texture;
  };

  size_t budget = 0;
  // Weak, so the map finds textures but never keeps one alive.
  std::map<Key, std::weak_ptr<const Texture>> live;
  size_t live_bytes = 0;
  std::list<Retained> retained;  // least recently let go first
  // List iterators stay valid while other elements come and go, so a revived texture can be
  // unlinked without a search.
  std::map<Key, std::list<Retained>::iterator> retained_at;
  size_t retained_bytes = 0;

  // Runs when the last holder of a handed-out texture lets go; it owns the texture until then.
  struct LetGo {
    // Weak, so a texture that is still held does not keep the state of a destroyed cache alive.
    std::weak_ptr<State> state;
    Key key;
    std::shared_ptr<const Texture> owner;
    void operator()(const Texture*) {
      // The control block (and this deleter) lives on while weak entries point at it.
      std::shared_ptr<const Texture> texture = std::move(owner);
      // When the cache is gone, the local pointer frees the texture at the end of this call.
      if (const auto cache = state.lock()) cache->let_go(key, std::move(texture));
    }
  };

  static std::shared_ptr<const Texture> hand_out(const std::shared_ptr<State>& self, const Key& key,
                                                 std::shared_ptr<const Texture> texture) {
    const Texture* raw = texture.get();
    self->live_bytes += pixel_bytes(*raw);
    // A second control block over the same texture: when its count reaches zero it runs the hook
    // instead of deleting, while the original pointer waits inside the hook as owner.
    std::shared_ptr<const Texture> held(raw, LetGo{self, key, std::move(texture)});
    self->live[key] = held;
    return held;
  }

  void let_go(const Key& key, std::shared_ptr<const Texture> texture) {
    // Only an expired entry is removed; one that already points at another live texture of this
    // key stays.
    if (const auto it = live.find(key); it != live.end() && it->second.expired()) live.erase(it);
    const size_t bytes = pixel_bytes(*texture);
    // Matches the amount added in hand_out(). Holders get a const texture, so they cannot resize
    // it in between through update().
    live_bytes -= bytes;
    // A picture larger than the whole budget would push out every other one and then itself, so it
    // is never listed.
    if (budget == 0 || bytes > budget) return;  // freed here, as before retention
    retained.push_back({key, std::move(texture)});
    retained_at[key] = std::prev(retained.end());
    retained_bytes += bytes;
    // With a budget of 96 MiB, 60 and 30 retained and 20 just added, the total of 110 evicts the
    // 60 at the front and leaves 50.
    evict_to(budget);
  }

  std::shared_ptr<const Texture> revive(const Key& key) {
    const auto at = retained_at.find(key);
    if (at == retained_at.end()) return nullptr;
    // Taken out before the list node is erased, otherwise the erase would free the texture.
    std::shared_ptr<const Texture> texture = std::move(at->second->texture);
    retained_bytes -= pixel_bytes(*texture);
    retained.erase(at->second);
    retained_at.erase(at);
    return texture;
  }

  // A budget of 0 empties the list, pictures of no bytes included.
  void evict_to(size_t bytes) {
    while (!retained.empty() && (retained_bytes > bytes || bytes == 0)) {
      // Held in a local so its size can still be read after the node is gone; the texture is freed
      // at the end of the pass, once the totals are right.
      const Retained oldest = std::move(retained.front());
      retained.pop_front();
      retained_at.erase(oldest.key);
      retained_bytes -= pixel_bytes(*oldest.texture);
    }
  }
};

TextureCache::TextureCache(size_t retained_budget) : state_(std::make_shared<State>()) {
  state_->budget = retained_budget;
}

// Textures still held elsewhere stay valid: their hooks find the cache gone and just free them.
TextureCache::~TextureCache() = default;

// Never destroyed: its retained textures would otherwise be freed at exit after the texture
// registry they report to.
TextureCache& TextureCache::shared() {
  static TextureCache* const cache = new TextureCache;
  return *cache;
}

std::shared_ptr<const Texture> TextureCache::load(const std::filesystem::path& path, TextureFilter filter) {
  return find_or_make(path, filter, false);
}

std::shared_ptr<const Texture> TextureCache::load_on_first_use(const std::filesystem::path& path, TextureFilter filter) {
  return find_or_make(path, filter, true);
}

std::shared_ptr<const Texture> TextureCache::find_or_make(const std::filesystem::path& path, TextureFilter filter,
                                                          bool deferred) {
  // Normalising makes "a/./b.png" and "a/b.png" share one texture.
  const Key key{path.lexically_normal().string(), filter};
  if (const auto it = state_->live.find(key); it != state_->live.end()) {
    if (auto held = it->second.lock()) return held;
  }
  // Comes before the file check, so a retained texture is returned even if its file has since
  // gone; drop_retained() is what forces a fresh read.
  if (auto retained = state_->revive(key)) return State::hand_out(state_, key, std::move(retained));
  // A missing file is an expected fallback, not an error worth a log line.
  if (!files::is_regular_file(path)) return nullptr;
  std::shared_ptr<const Texture> texture;
  if (source_ != nullptr) {
    // Asked for deferred loads too: a picture that is already decoded is used at once.
    if (std::optional<Image> image = source_->take(path.lexically_normal())) {
      texture = std::make_shared<const Texture>(std::move(*image), filter, path);
    }
  }
  // Reads just the PNG header for the size; the pixels wait for the first image() call.
  if (texture == nullptr && deferred) texture = Texture::on_first_use(path, filter);
  if (texture == nullptr && !deferred) {
    if (std::optional<Image> image = Image::load_png(path)) {
      texture = std::make_shared<const Texture>(std::move(*image), filter, path);
    }
  }
  return texture == nullptr ? nullptr : State::hand_out(state_, key, std::move(texture));
}

std::vector<std::filesystem::path> TextureCache::undecoded(const std::vector<std::filesystem::path>& paths) const {
  std::vector<std::filesystem::path> wanted;
  for (const std::filesystem::path& path : paths) {
    const std::string name = path.lexically_normal().string();
    // Nearest is the lowest filter value, so the search lands on the first entry of this name and
    // the loop covers each filter it is live with.
    for (auto it = state_->live.lower_bound({name, TextureFilter::nearest}); it != state_->live.end() && it->first.first == name;
         ++it) {
      const std::shared_ptr<const Texture> texture = it->second.lock();
      if (texture != nullptr && !texture->holds_pixels() && !texture->let_go()) {
        wanted.push_back(path);
        // One texture without pixels is enough, so a path is not listed again for its other
        // filter.
        break;
      }
    }
  }
  return wanted;
}

std::vector<uint64_t> TextureCache::ids(const std::vector<std::filesystem::path>& paths) const {
  std::vector<uint64_t> found;
  for (const std::filesystem::path& path : paths) {
    const std::string name = path.lexically_normal().string();
    for (auto it = state_->live.lower_bound({name, TextureFilter::nearest}); it != state_->live.end() && it->first.first == name;
         ++it) {
      // No break here: a path live with both filters gives two ids.
      if (const std::shared_ptr<const Texture> texture = it->second.lock()) found.push_back(texture->id());
    }
  }
  return found;
}

void TextureCache::decode(const std::vector<std::filesystem::path>& paths) {
  for (const std::filesystem::path& path : paths) {
    const std::string name = path.lexically_normal().string();
    for (auto it = state_->live.lower_bound({name, TextureFilter::nearest}); it != state_->live.end() && it->first.first == name;
         ++it) {
      const std::shared_ptr<const Texture> texture = it->second.lock();
      // A texture let go for a renderer is skipped, as its copy there can be drawn without
      // decoding again.
      if (texture == nullptr || texture->holds_pixels() || texture->let_go()) continue;
      std::optional<Image> image = source_ != nullptr ? source_->take(path.lexically_normal()) : std::nullopt;
      // Called for its effect: image() decodes the file when the source had no picture or one of
      // the wrong size.
      if (!image || !texture->adopt_pixels(std::move(*image))) texture->image();
    }
  }
}

void TextureCache::set_retained_budget(size_t bytes) {
  state_->budget = bytes;
  state_->evict_to(bytes);
}

size_t TextureCache::retained_budget() const { return state_->budget; }

// Empties the list but leaves the budget as it was, so textures let go later are retained again.
void TextureCache::drop_retained() { state_->evict_to(0); }

size_t TextureCache::live_count() const {
  size_t live = 0;
  for (const auto& [key, entry] : state_->live) live += entry.expired() ? 0 : 1;
  return live;
}

size_t TextureCache::live_bytes() const { return state_->live_bytes; }

size_t TextureCache::retained_count() const { return state_->retained.size(); }

size_t TextureCache::retained_bytes() const { return state_->retained_bytes; }

// The source is not owned, so it must outlive its use here or be replaced before it is destroyed.
TextureCache::Source* TextureCache::set_source(Source* source) {
  Source* previous = source_;
  source_ = source;
  return previous;
}

}  // namespace engine
