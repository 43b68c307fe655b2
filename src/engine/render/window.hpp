#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/render/prescaled_copies.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// The SDL window and its renderer. Nodes draw on a canvas texture (1280 by 800, or the window's
// size with content scaling off), which is scaled to the window with bars (letterboxed) when
// presented; reading the frame back reads the canvas.
// With SDL_VIDEODRIVER=offscreen (or dummy) and SDL_RENDER_DRIVER=software it needs no display.
class Window final : public Renderer {
 public:
  struct Options {
    std::string title = "skorvane-talvik";
    int width = CANVAS_WIDTH;
    int height = CANVAS_HEIGHT;
    bool resizable = true;
    bool vsync = true;
  };

  // Uploads of pictures that can be read again from their files are freed once they were not
  // drawn for a third of a second (a screen left behind) and the renderer holds more than this:
  // about what one battle draws.
  static constexpr int64_t RESIDENT_BUDGET = int64_t{48} << 20;
  static constexpr int64_t IDLE_FRAMES = 20;
  // On the software renderer, a picture of at least this many bytes first drawn with at least
  // this many texels to a canvas pixel on each axis is held at half its resolution; a denser
  // draw later brings it back at full resolution for good.
  static constexpr int64_t REDUCED_FROM_BYTES = int64_t{8} << 20;
  static constexpr float REDUCED_FROM_DENSITY = 2.0f;

  // Null, with the reason logged, when SDL cannot open a window or a renderer.
  static std::unique_ptr<Window> create(const Options& options);
  static std::unique_ptr<Window> create() { return create(Options{}); }
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void render(const CommandBuffer& frame, Color clear) override;
  std::optional<Image> read_frame() const override;
  const FrameStats& stats() const override { return stats_; }
  bool has_window() const override { return true; }
  Vec2 window_size() const override;
  void release_reloadable_copies(const std::vector<uint64_t>& keep) override;

  void set_size(int width, int height);
  // Renderer name as SDL reports it ("software", "opengl", ...).
  std::string renderer_name() const;
  SDL_Window* sdl_window() const { return window_; }
  SDL_Renderer* sdl_renderer() const { return renderer_; }

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool opaque = false;  // every texel's alpha is 255: drawn over, it needs no blending
    int64_t drawn = 0;    // the frame that last drew it
    int shift = 0;        // the copy holds one texel for 2^shift by 2^shift of the picture's
    int64_t bytes() const;
  };
  class Batch;

  Window(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* canvas);
  // `density` is the texels a canvas pixel of this draw covers on its denser axis (0: unknown).
  SDL_Texture* resident(const Texture& texture, float density);
  int reduction_for(const Texture& texture, float density) const;
  void upload(const Texture& texture, Uploaded& entry, bool whole);
  void release(uint64_t texture_id);
  void draw_commands(const CommandBuffer& frame);
  // An upright scaled or mirrored copy drawn 1:1 from its prescaled picture; false when it is
  // to be drawn directly.
  bool draw_prescaled(const DrawCommand& cmd, const Texture& texture, SDL_Texture* sdl_texture, SDL_Color color,
                      Batch& batch);
  // True when the frame's first command paints the whole canvas with an opaque picture.
  bool first_covers_canvas(const CommandBuffer& frame) const;
  // Remakes the canvas texture when the content scaling or the window changed its size.
  bool fit_canvas();
  void free_idle_uploads();
  // Bytes of pixels let go since the heap last gave free pages back.
  int64_t let_go_bytes_ = 0;
  int64_t last_trim_ = 0;
  static constexpr int64_t TRIM_FRAMES = 300;
  // Decoded pixels not read for between one and two of these spans go (read again from files).
  static constexpr int64_t UNREAD_FRAMES = 300;
  int64_t last_unread_sweep_ = 0;
  void present_canvas();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* canvas_;
  int canvas_w_;
  int canvas_h_;
  std::unordered_map<uint64_t, Uploaded> uploaded_;
  std::unordered_set<uint64_t> full_resolution_;  // pictures once drawn too densely to reduce
  std::unique_ptr<PrescaledCopies> prescaled_;  // only for SDL's software renderer
  int release_listener_ = 0;
  FrameStats stats_;
};

}  // namespace engine
