#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include <SDL.h>

namespace engine {

// Pictures drawn scaled or mirrored, kept at the size and orientation they are drawn at, for a
// renderer that rasterizes on the processor: there a scaled or mirrored copy goes through a
// per-pixel path many times slower than a 1:1 copy. A picture is made only for a draw asked for
// on two frames in a row (a size that changes every frame would cost a picture every frame), is
// made by the renderer's own scaling, and is dropped when no frame asked for it for a while or
// when the byte budget needs its room. Main thread only, like the renderer.
class PrescaledCopies final {
 public:
  static constexpr size_t DEFAULT_BUDGET = size_t{24} << 20;
  // Frames a picture is kept without being drawn.
  static constexpr int64_t IDLE_FRAMES = 120;
  // Pictures larger than this are drawn directly.
  static constexpr int MAX_PIXELS = 2048 * 1280;

  // A request: the source rectangle of `texture` (whole texels) drawn at `size` pixels, mirrored.
  struct Draw {
    uint64_t texture_id = 0;
    uint64_t version = 0;
    SDL_Rect source{};
    int width = 0, height = 0;
    int flip = SDL_FLIP_NONE;
  };

  explicit PrescaledCopies(SDL_Renderer* renderer, size_t budget = DEFAULT_BUDGET);
  ~PrescaledCopies();
  PrescaledCopies(const PrescaledCopies&) = delete;
  PrescaledCopies& operator=(const PrescaledCopies&) = delete;

  // The picture of `draw`, made from `texture` now when it was asked for in the last frame too;
  // null when it is to be drawn directly. Making one switches the render target to it and back
  // to `target`, so the caller sets its clip again.
  SDL_Texture* find(const Draw& draw, SDL_Texture* texture, SDL_Texture* target, bool& made);
  // Ends a frame: pictures idle too long are dropped.
  void end_frame();
  // Drops every picture made from a texture.
  void forget(uint64_t texture_id);

  size_t bytes() const { return bytes_; }
  size_t count() const { return pictures_.size(); }

 private:
  using Key = std::tuple<uint64_t, uint64_t, int, int, int, int, int, int, int>;
  struct Picture {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    int64_t used = 0;
  };
  static Key key_of(const Draw& draw);
  SDL_Texture* make(const Draw& draw, SDL_Texture* texture, SDL_Texture* target);
  void drop(std::map<Key, Picture>::iterator it);
  void evict_for(size_t bytes);

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  int64_t frame_ = 0;
  std::map<Key, Picture> pictures_;
  std::map<Key, int64_t> asked_;  // draws without a picture yet: the last frame each was asked for
};

}  // namespace engine
