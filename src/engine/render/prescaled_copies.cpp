/*
 * Keeps copies of texture regions already scaled and flipped to the size they are drawn at, within
 * a byte budget. `find` returns a stored copy or notes the request, and calls `make` only when the
 * same draw is soon asked for again. `end_frame` advances the frame counter by which both copies
 * and requests age, so it has to run once per frame.
 */
#include "engine/render/prescaled_copies.hpp"

#include <iterator>

namespace engine {

PrescaledCopies::PrescaledCopies(SDL_Renderer* renderer, size_t budget) : renderer_(renderer), budget_(budget) {}

// The textures belong to the renderer, so this object has to go before it does.
PrescaledCopies::~PrescaledCopies() {
  for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
}

PrescaledCopies::Key PrescaledCopies::key_of(const Draw& d) {
  return {d.texture_id, d.version, d.source.x, d.source.y, d.source.w, d.source.h, d.width, d.height, d.flip};
}

SDL_Texture* PrescaledCopies::find(const Draw& draw, SDL_Texture* texture, SDL_Texture* target, bool& made) {
  made = false;
  // Widened before multiplying so that large sizes cannot overflow an int.
  if (draw.width <= 0 || draw.height <= 0 || static_cast<int64_t>(draw.width) * draw.height > MAX_PIXELS) {
    return nullptr;
  }
  const Key key = key_of(draw);
  if (const auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.used = frame_;
    return it->second.texture;
  }
  const auto [asked, fresh] = asked_.try_emplace(key, frame_);
  // A draw first asked for in frame 10 gets its copy on a second request in frame 10 or 11. Sizes
  // that change every frame, as in a zoom, thus never cost a copy.
  if (fresh || asked->second < frame_ - 1) {
    asked->second = frame_;
    return nullptr;
  }
  // Dropped before the attempt, so after a failed `make` the draw must be asked for twice again.
  asked_.erase(asked);
  made = true;
  return make(draw, texture, target);
}

SDL_Texture* PrescaledCopies::make(const Draw& draw, SDL_Texture* texture, SDL_Texture* target) {
  const size_t bytes = static_cast<size_t>(draw.width) * static_cast<size_t>(draw.height) * 4;
  // Checked before evicting, as a picture over the whole budget would empty the store and still
  // not fit.
  if (bytes > budget_) return nullptr;
  evict_for(bytes);
  SDL_Texture* picture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, draw.width, draw.height);
  if (picture == nullptr) return nullptr;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(texture, &mode);
  // The copy takes on the source's filtering for its own later draws.
  SDL_SetTextureScaleMode(picture, mode);
  SDL_SetRenderTarget(renderer_, picture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Without blending or tint the pixels and their alpha arrive unchanged, so one copy serves any
  // colour. These settings stay on the texture, and the renderer keeps the draw colour and blend
  // mode set above; only the target is put back.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Rect whole{0, 0, draw.width, draw.height};
  SDL_RenderCopyEx(renderer_, texture, &draw.source, &whole, 0.0, nullptr, static_cast<SDL_RendererFlip>(draw.flip));
  SDL_SetRenderTarget(renderer_, target);
  pictures_.emplace(key_of(draw), Picture{picture, bytes, frame_});
  bytes_ += bytes;
  return picture;
}

void PrescaledCopies::end_frame() {
  ++frame_;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // Fetched first, because `drop` invalidates the iterator it is given.
    const auto next = std::next(it);
    if (it->second.used < frame_ - IDLE_FRAMES) drop(it);
    it = next;
  }
  std::erase_if(asked_, [this](const auto& entry) { return entry.second < frame_ - 1; });
}

void PrescaledCopies::forget(uint64_t texture_id) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const auto next = std::next(it);
    // The first key field is the texture id, so copies of every version, region and size go.
    if (std::get<0>(it->first) == texture_id) drop(it);
    it = next;
  }
  std::erase_if(asked_, [texture_id](const auto& entry) { return std::get<0>(entry.first) == texture_id; });
}

void PrescaledCopies::drop(std::map<Key, Picture>::iterator it) {
  SDL_DestroyTexture(it->second.texture);
  // Must precede the erase, which destroys the entry holding the size.
  bytes_ -= it->second.bytes;
  pictures_.erase(it);
}

// Least recently drawn first.
void PrescaledCopies::evict_for(size_t bytes) {
  // An empty store ends the loop even if the budget is still exceeded.
  while (!pictures_.empty() && bytes_ + bytes > budget_) {
    auto oldest = pictures_.begin();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
      if (it->second.used < oldest->second.used) oldest = it;
    }
    drop(oldest);
  }
}

}  // namespace engine
