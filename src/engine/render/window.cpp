/*
 * Draws a command buffer with SDL onto an off-screen canvas, then scales that canvas into the
 * window, with black bars where the shapes differ. A textured command first gets an up-to-date
 * renderer copy of its picture, then takes one of three routes: a picture scaled beforehand, a
 * single SDL copy, or triangles gathered in a batch. The routes share the renderer's clip and must
 * keep the command order, so gathered triangles are flushed before a copy is drawn. The table of
 * uploaded copies records size, version and last drawn frame, which decide when a copy is
 * refreshed, replaced or freed.
 */
#include "engine/render/window.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/memory.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/renderer_choice.hpp"

namespace engine {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color sdl_color(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Every mode other than add is drawn as ordinary alpha blending.
SDL_BlendMode sdl_blend(BlendMode b) { return b == BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// An opaque picture mixed at full alpha lands exactly as a plain copy, which costs far less.
SDL_BlendMode texture_blend(BlendMode b, bool opaque, SDL_Color color) {
  // The alpha test matters: a picture of opaque texels faded to alpha 128 still has to blend with
  // what lies beneath.
  return b == BlendMode::mix && opaque && color.a == 255 ? SDL_BLENDMODE_NONE : sdl_blend(b);
}

// Rows are stepped by stride, in bytes, so the block may be a window into a wider image. Stops at
// the first texel whose alpha is not 255; an empty block counts as opaque.
bool all_opaque(const uint8_t* rgba, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < width; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// Rounds outward so that a partly covered pixel stays inside the clip: x from 10.2 to 20.5 becomes
// 10 to 21, width 11. A reversed rectangle gets zero size, which draw_commands takes as nothing to
// draw.
SDL_Rect clip_pixels(const Rect2& r) {
  const int x0 = static_cast<int>(std::floor(r.position.x));
  const int y0 = static_cast<int>(std::floor(r.position.y));
  const int x1 = static_cast<int>(std::ceil(r.end().x));
  const int y1 = static_cast<int>(std::ceil(r.end().y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool is_whole(float v) { return std::floor(v) == v; }

// SDL takes a copy's source in integers, so a fractional or empty source cannot be handed to it as
// it is.
bool is_whole_rect(const Rect2& r) {
  return is_whole(r.position.x) && is_whole(r.position.y) && is_whole(r.size.x) && is_whole(r.size.y) &&
         r.size.x > 0.0f && r.size.y > 0.0f;
}

// Picture texels to the renderer copy's: a start rounded down, an end rounded up.
SDL_Rect reduced_rect(const SDL_Rect& r, int shift) {
  // With shift 1, x 3 and width 4 end at 7: the start becomes 3 >> 1 = 1, the end (7 + 1) >> 1 =
  // 4, so the width is 3. Shift 0 leaves the rectangle unchanged.
  const int x0 = r.x >> shift, y0 = r.y >> shift;
  const int x1 = (r.x + r.w + (1 << shift) - 1) >> shift, y1 = (r.y + r.h + (1 << shift) - 1) >> shift;
  return {x0, y0, x1 - x0, y1 - y0};
}

// Each copy texel averages its block of picture texels, colours weighted by alpha so that
// transparent texels do not darken the edges of what they surround. Out: ARGB8888 rows.
std::vector<uint32_t> reduced_pixels(const Image& image, const SDL_Rect& to, int shift) {
  std::vector<uint32_t> out(static_cast<size_t>(to.w) * static_cast<size_t>(to.h));
  const int step = 1 << shift;
  for (int y = 0; y < to.h; ++y) {
    for (int x = 0; x < to.w; ++x) {
      uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
      // Stopping at the image's edge lets the last block of an odd side average fewer texels; n
      // counts those really read.
      for (int sy = (to.y + y) * step; sy < std::min((to.y + y + 1) * step, image.height()); ++sy) {
        for (int sx = (to.x + x) * step; sx < std::min((to.x + x + 1) * step, image.width()); ++sx) {
          const Rgba8 p = image.pixel(sx, sy);
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
          ++n;
        }
      }
      // A fully transparent block has a = 0, and dividing by at least 1 turns it into transparent
      // black. Adding half the divisor rounds to nearest. One opaque red and one clear texel give
      // r = 65025, a = 255, n = 2: red stays 255 and alpha is (255 + 1) / 2 = 128.
      const uint32_t w = std::max(a, 1u);
      const uint32_t alpha = n > 0 ? (a + n / 2) / n : 0;
      out[static_cast<size_t>(y) * static_cast<size_t>(to.w) + static_cast<size_t>(x)] =
          alpha << 24 | ((r + w / 2) / w) << 16 | ((g + w / 2) / w) << 8 | ((b + w / 2) / w);
    }
  }
  return out;
}

// Texels of the picture a canvas pixel of an upright or turned textured rectangle covers, on
// its denser axis; 0 where that is not known (meshes).
float texel_density(const DrawCommand& cmd) {
  if (cmd.kind != DrawKind::rect || cmd.target.size.x <= 0.0f || cmd.target.size.y <= 0.0f) return 0.0f;
  // The lengths of the transformed axes are used, so a rotation does not change the result. The
  // smaller ratio is returned: 400 by 400 texels drawn at 100 by 200 give min(4, 2) = 2, so both
  // axes must be dense for a high value.
  const float drawn_x = cmd.target.size.x * std::hypot(cmd.transform.a, cmd.transform.b);
  const float drawn_y = cmd.target.size.y * std::hypot(cmd.transform.c, cmd.transform.d);
  if (drawn_x <= 0.0f || drawn_y <= 0.0f) return 0.0f;
  return std::min(std::abs(cmd.source.size.x) / drawn_x, std::abs(cmd.source.size.y) / drawn_y);
}

// What triangles must have in common to share one geometry call. The clip rectangle is compared
// only when clipping is on, so two unclipped states are equal whatever their rectangles hold.
struct DrawState {
  uint64_t texture = 0;
  BlendMode blend = BlendMode::mix;
  bool clipped = false;
  SDL_Rect clip{};
  bool operator==(const DrawState& o) const {
    return texture == o.texture && blend == o.blend && clipped == o.clipped &&
           (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
  }
};

// The GL_RENDERER string of the current GL context, or empty when there is none.
std::string current_gl_renderer() {
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  // GL functions may be called only with a current context. The entry point is looked up through
  // SDL at run time, so nothing here links against GL itself.
  if (SDL_GL_GetCurrentContext() == nullptr) return "";
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string != nullptr ? get_string(GL_RENDERER_NAME) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// The hint has to be set before the renderer asks for the window's surface; it keeps SDL from
// presenting software pixels through a GL texture. Target textures are requested because the
// canvas is one.
SDL_Renderer* software_renderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// SDL's pick unless it rasterizes on the processor anyway; the choice is logged.
SDL_Renderer* chosen_renderer(SDL_Window* window, Uint32 flags, bool player_chose) {
  RendererChoice choice;
  choice.player_chose = player_chose;
  choice.graphics_device = has_graphics_device();
  // This can be decided before any renderer exists, which spares creating one only to throw it
  // away.
  if (choice.skip_accelerated()) {
    log::info("window", "no graphics device; using SDL's software renderer");
    return software_renderer(window);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr) {
    log::info("window", "no accelerated renderer; using SDL's software renderer");
    return software_renderer(window);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const std::string name = info.name != nullptr ? info.name : "";
  // The prefix also matches SDL's OpenGL ES drivers. Creating such a renderer leaves its context
  // current, which current_gl_renderer depends on.
  const std::string gl = name.rfind("opengl", 0) == 0 ? current_gl_renderer() : "";
  choice.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  choice.name = name;
  choice.gl_renderer = gl;
  if (!choice.use_software()) {
    log::info("window", "renderer " + name + (gl.empty() ? "" : " (" + gl + ")"));
    return renderer;
  }
  // SDL allows one renderer per window, so this one has to go before the software renderer is
  // created.
  SDL_DestroyRenderer(renderer);
  log::info("window", "renderer " + name + (gl.empty() ? "" : " (" + gl + ")") +
                          " draws on the processor; using SDL's software renderer");
  return software_renderer(window);
}

// The canvas's format: the window's own when SDL draws in software and the window takes 32-bit
// pixels without alpha, so that presenting is a plain copy rather than a conversion.
Uint32 canvas_format(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                        std::string(info.name) == "software";
  const Uint32 own = SDL_GetWindowPixelFormat(window);
  // Despite its name, SDL_PIXELFORMAT_RGB888 takes 32 bits a pixel, with one byte unused. Other
  // window formats and other renderers get ARGB8888.
  return software && own == SDL_PIXELFORMAT_RGB888 ? own : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// Collects consecutive triangles that share texture, blend and clip into one geometry call.
class Window::Batch {
 public:
  // Holds references only: the renderer and the stats must outlive the batch.
  Batch(SDL_Renderer* renderer, FrameStats& stats) : renderer_(renderer), stats_(stats) {}

  // The renderer's clip was reset behind the batch's back (a change of render target).
  void forget_clip() { clip_known_ = false; }

  // Triangles already gathered belong to the old clip, so they are flushed before it changes.
  // While clip_known_ is false the remembered clip is not compared and the renderer's is set in
  // any case.
  void set_clip(const DrawState& state) {
    if (clip_known_ && state.clipped == clipped_ &&
        (!clipped_ || SDL_RectEquals(&state.clip, &clip_) == SDL_TRUE)) {
      return;
    }
    flush();
    clip_known_ = true;
    clipped_ = state.clipped;
    clip_ = state.clip;
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  }

  // Starts or continues a run of geometry; returns the index of its first new vertex.
  int begin(const DrawState& state, SDL_Texture* texture) {
    // The flush has to come before state_ and texture_ are replaced, because it draws with the old
    // ones.
    if (!(state == state_) || texture != texture_) {
      flush();
      state_ = state;
      texture_ = texture;
    }
    set_clip(state);  // a copy in between may have changed the clip
    return static_cast<int>(vertices_.size());
  }
  // After begin, callers append here directly and must add the base it returned to each index,
  // since several commands share the arrays.
  std::vector<SDL_Vertex>& vertices() { return vertices_; }
  std::vector<int>& indices() { return indices_; }

  void flush() {
    // Vertices without indices are left by a mesh with no complete or valid triangle. They are
    // dropped without a draw call being counted.
    if (indices_.empty()) {
      vertices_.clear();
      return;
    }
    // The blend mode sits on the texture when there is one and on the renderer otherwise. It is
    // set just before drawing, as a copy in between may have changed it.
    if (texture_ != nullptr) {
      SDL_SetTextureBlendMode(texture_, sdl_blend(state_.blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(state_.blend));
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.draw_calls;
    vertices_.clear();
    indices_.clear();
  }

 private:
  SDL_Renderer* renderer_;
  FrameStats& stats_;
  DrawState state_;
  SDL_Texture* texture_ = nullptr;
  // While this is false, clipped_ and clip_ say nothing about the renderer's real clip.
  bool clip_known_ = false;
  bool clipped_ = false;
  SDL_Rect clip_{};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// Builds in the order hints, video, window, renderer, canvas. A failure is logged, undoes the
// steps already taken in reverse and returns null; on success the Window owns them all and its
// destructor undoes them.
std::unique_ptr<Window> Window::create(const Options& options) {
  // SDL's hint can come from the program or from the SDL_RENDER_DRIVER environment variable. An
  // empty value does not count as a choice.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool player_chose = driver != nullptr && *driver != '\0';
  if (driver != nullptr && SDL_strcasecmp(driver, "software") == 0) {
    // Software pixels need no GL window surface; without this the offscreen driver loads the
    // system EGL just to present them.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("window", std::string("SDL video start failed: ") + SDL_GetError());
    return nullptr;
  }
  // SDL leaves its own batching off by default when a render driver is named, so it is asked for
  // outright, before the renderer exists.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    log::error("window", std::string("window creation failed: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL_RENDERER_ACCELERATED is not among the flags, so SDL may itself settle on its software
  // renderer; chosen_renderer looks at what came back.
  Uint32 accel = SDL_RENDERER_TARGETTEXTURE;
  if (options.vsync) {
    accel |= SDL_RENDERER_PRESENTVSYNC;
  }
  SDL_Renderer* renderer = chosen_renderer(window, accel, player_chose);
  SDL_Texture* canvas = renderer == nullptr ? nullptr
                                            : SDL_CreateTexture(renderer, canvas_format(window, renderer),
                                                                SDL_TEXTUREACCESS_TARGET, CANVAS_WIDTH, CANVAS_HEIGHT);
  // One test covers both failures, since a null renderer leaves the canvas null as well.
  if (canvas == nullptr) {
    log::error("window", std::string("renderer creation failed: ") + SDL_GetError());
    if (renderer != nullptr) {
      SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The canvas is stretched to the window when presented, and linear filtering smooths sizes that
  // are not whole multiples.
  SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
  return std::unique_ptr<Window>(new Window(window, renderer, canvas));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* canvas)
    : window_(window), renderer_(renderer), canvas_(canvas), canvas_w_(CANVAS_WIDTH), canvas_h_(CANVAS_HEIGHT) {
  // When a texture id is released, its copy and its full-resolution mark go too. The callback
  // captures this, so it has to be removed before the Window is gone.
  release_listener_ = Texture::add_release_listener([this](uint64_t id) {
    full_resolution_.erase(id);
    release(id);
  });
  // Only the software renderer gets prescaled pictures. A null prescaled_ also tells reduction_for
  // to keep copies at full resolution.
  if (renderer_name() == "software") prescaled_ = std::make_unique<PrescaledCopies>(renderer_);
}

// The listener goes first so that no callback reaches a half-destroyed Window. Textures go before
// the renderer, because SDL frees a renderer's textures along with it and destroying them
// afterwards would touch freed memory.
Window::~Window() {
  Texture::remove_release_listener(release_listener_);
  prescaled_.reset();
  for (auto& [id, entry] : uploaded_) {
    SDL_DestroyTexture(entry.texture);
  }
  SDL_DestroyTexture(canvas_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In window units, not pixels: on a high-density display the output size that present_canvas
// measures can be larger.
Vec2 Window::window_size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::set_size(int width, int height) { SDL_SetWindowSize(window_, width, height); }

std::string Window::renderer_name() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr ? info.name : "";
}

// Matches the size resident creates through reduced_rect: 101 by 50 with shift 1 is 51 * 25 * 4 =
// 5100. release subtracts what resident added, so an entry's size and shift must stay fixed while
// it lives.
int64_t Window::Uploaded::bytes() const {
  const int64_t round = (1 << shift) - 1;
  return ((width + round) >> shift) * ((height + round) >> shift) * 4;
}

void Window::release(uint64_t texture_id) {
  // Done before the early return, so prescaled pictures are forgotten even where no upload is
  // held.
  if (prescaled_) prescaled_->forget(texture_id);
  const auto it = uploaded_.find(texture_id);
  if (it == uploaded_.end()) {
    return;
  }
  // The entry is read for the totals and the SDL texture before erase makes the iterator invalid.
  stats_.texture_bytes -= it->second.bytes();
  --stats_.textures;
  SDL_DestroyTexture(it->second.texture);
  uploaded_.erase(it);
}

// Sends the whole picture or only its changed region. The image holds RGBA bytes and the copy
// ARGB8888, so pixels are converted on the way, or averaged when the copy is held reduced. An
// empty region leaves the entry untouched.
void Window::upload(const Texture& texture, Uploaded& entry, bool whole) {
  const Image& image = texture.image();
  const Texture::Region r = whole ? Texture::Region{0, 0, image.width(), image.height()} : texture.changed();
  if (r.w <= 0 || r.h <= 0) {
    return;
  }
  // Points at the region's first texel inside the full image, so the rows from here on are still
  // image.stride() bytes apart.
  const uint8_t* src = image.data() + static_cast<size_t>(r.y) * static_cast<size_t>(image.stride()) +
                       static_cast<size_t>(r.x) * 4;
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  if (entry.shift > 0) {
    // The region grows to whole blocks, and reduced_pixels reads them from the full image, so a
    // block only partly changed is still averaged from all its texels.
    const SDL_Rect to = reduced_rect(rect, entry.shift);
    const std::vector<uint32_t> reduced = reduced_pixels(image, to, entry.shift);
    SDL_UpdateTexture(entry.texture, &to, reduced.data(), to.w * 4);
  } else {
    std::vector<uint8_t> converted(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, src, image.stride(), SDL_PIXELFORMAT_ARGB8888,
                      converted.data(), r.w * 4);
    SDL_UpdateTexture(entry.texture, &rect, converted.data(), r.w * 4);
  }
  // Reads through src, so it has to run before the pixels are let go below.
  const bool region_opaque = all_opaque(src, r.w, r.h, image.stride());
  // A partial upload can only take the opaque mark away. The rest of the picture is not looked at,
  // so a copy with transparent texels stays marked so until a whole upload.
  entry.opaque = whole ? region_opaque : entry.opaque && region_opaque;
  // The renderer's copy is the one drawn from now on; a picture read from a file can give its
  // pixels again if anything asks.
  if (whole && texture.reloadable() && texture.holds_pixels()) {
    // Counted so that free_idle_uploads returns free pages once 8 MiB have gathered.
    let_go_bytes_ += static_cast<int64_t>(texture.byte_size());
    texture.let_pixels_go();
  }
}

// Huge pictures drawn well below their texel density (a 4x sheet on a 1280 by 800 canvas) are
// held at half resolution on the software renderer, where every byte of the copy is memory.
int Window::reduction_for(const Texture& texture, float density) const {
  // Returns the shift for a new copy: 0 for full size, 1 for half of each side and so a quarter of
  // the memory. Textures in full_resolution_ have been drawn too finely for a half copy and are
  // not reduced again.
  if (!prescaled_ || density < REDUCED_FROM_DENSITY || full_resolution_.contains(texture.id())) return 0;
  // Widened before multiplying, since the byte count of a huge picture can overflow an int.
  const int64_t bytes = static_cast<int64_t>(texture.width()) * texture.height() * 4;
  return bytes >= REDUCED_FROM_BYTES && texture.width() >= 2 && texture.height() >= 2 ? 1 : 0;
}

// Returns the texture's renderer copy, brought up to date. A copy that is too coarse or of the
// wrong size is released first, then a missing one is created, and last the version decides what
// is uploaded. Null, for an empty texture or a failed creation, makes draw_commands skip the
// command.
SDL_Texture* Window::resident(const Texture& texture, float density) {
  if (texture.width() <= 0 || texture.height() <= 0) {
    return nullptr;
  }
  auto it = uploaded_.find(texture.id());
  // A half-size copy is now drawn too large for its detail, so a full one takes its place.
  // Remembering the id keeps the texture from switching back and forth. Density 0 means unknown
  // and leaves the copy as it is.
  if (it != uploaded_.end() && it->second.shift > 0 && density > 0.0f && density < REDUCED_FROM_DENSITY) {
    full_resolution_.insert(texture.id());
    // upload may have let the pixels go in exchange for this copy, so the texture is told that the
    // copy is going.
    texture.copy_released();
    release(texture.id());
    it = uploaded_.end();
  }
  if (it != uploaded_.end() && (it->second.width != texture.width() || it->second.height != texture.height())) {
    release(texture.id());
    it = uploaded_.end();
  }
  if (it == uploaded_.end()) {
    Uploaded fresh{nullptr, 0, texture.width(), texture.height()};
    fresh.shift = reduction_for(texture, density);
    const SDL_Rect held = reduced_rect({0, 0, texture.width(), texture.height()}, fresh.shift);
    fresh.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, held.w, held.h);
    if (fresh.texture == nullptr) {
      return nullptr;
    }
    it = uploaded_.emplace(texture.id(), fresh).first;
    stats_.texture_bytes += fresh.bytes();
    ++stats_.textures;
  }
  Uploaded& entry = it->second;
  // free_idle_uploads reads this stamp to find the copies that have gone undrawn longest.
  entry.drawn = stats_.frames;
  if (entry.version != texture.version()) {
    // One changed region bridges one version only: a copy at 4 needs just that region for 5, but
    // the whole picture for 6. Version 0 and a resize also call for a whole upload.
    const bool partial = entry.version != 0 && entry.version + 1 == texture.version() && !texture.resized_at_last_change();
    upload(texture, entry, !partial);
    entry.version = texture.version();
  }
  // Set on each call, so that a changed filter takes effect without new pixels.
  SDL_SetTextureScaleMode(entry.texture,
                          texture.filter() == TextureFilter::linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return entry.texture;
}

namespace {

struct Corners {
  SDL_FPoint p[4];
};

Corners transformed_corners(const Transform2D& t, const Rect2& r) {
  const Vec2 lo = r.position;
  const Vec2 hi = r.end();
  // Top left, top right, bottom right, bottom left before the transform; add_quad pairs its
  // texture coordinates with this order.
  const Vec2 q[4] = {t.xform(lo), t.xform({hi.x, lo.y}), t.xform(hi), t.xform({lo.x, hi.y})};
  Corners c{};
  for (int i = 0; i < 4; ++i) {
    c.p[i] = {q[i].x, q[i].y};
  }
  return c;
}

// A rectangle drawn as one copy: SDL's destination rectangle before its rotation about the
// centre, the clockwise angle (a multiple of 90 degrees) and the mirrors applied before it.
struct Copy {
  SDL_FRect dst{};
  double degrees = 0.0;
  int flip = SDL_FLIP_NONE;
};

// Transforms that keep rectangles upright up to quarter turns (with mirrors and any scale) are
// drawn as copies: the software triangle rasterizer is much slower, and SDL's own conversion of
// quads back into copies mishandles quarter-turned texture coordinates.
std::optional<Copy> as_copy(const DrawCommand& cmd, const Texture* texture) {
  const Transform2D& t = cmd.transform;
  // A flat rectangle samples nothing, so its source need not be whole. Whatever is refused here
  // goes to the triangle batch.
  if (cmd.kind != DrawKind::rect || cmd.target.size.x <= 0.0f || cmd.target.size.y <= 0.0f ||
      (texture != nullptr && !is_whole_rect(cmd.source))) {
    return std::nullopt;
  }
  // The tolerance follows the largest entry, so rounding in sine and cosine does no harm: a
  // quarter turn scaled by 2 leaves about 1e-7 where 0 is meant, well below 2e-5.
  const float eps = 1e-5f * std::max({std::abs(t.a), std::abs(t.b), std::abs(t.c), std::abs(t.d)});
  const bool upright = std::abs(t.b) <= eps && std::abs(t.c) <= eps;
  const bool turned = std::abs(t.a) <= eps && std::abs(t.d) <= eps;
  if (!upright && !turned) {
    return std::nullopt;
  }
  // t = R(angle) * S(sx, sy): sx kept positive for quarter turns, mirrors in the signs.
  Copy copy;
  // For a = 0, b = 2, c = -3, d = 0 the x axis turns to point down the screen: 90 degrees, sx = 2,
  // sy = 3, no mirror. With c = 3 instead, sy is -3 and the copy is flipped vertically.
  float sx = t.a, sy = t.d;
  if (turned) {
    copy.degrees = t.b > 0.0f ? 90.0 : 270.0;
    sx = std::abs(t.b);
    sy = t.b > 0.0f ? -t.c : t.c;
  }
  if (sx < 0.0f) {
    copy.flip |= SDL_FLIP_HORIZONTAL;
  }
  if (sy < 0.0f) {
    copy.flip |= SDL_FLIP_VERTICAL;
  }
  // The size is taken along the rectangle's own axes, before the turn: 10 by 20 with scales 2 and
  // 3 is 20 by 60, and covers 60 by 20 once turned. SDL turns it about its centre, so only the
  // centre goes through the transform.
  const Vec2 size{cmd.target.size.x * std::abs(sx), cmd.target.size.y * std::abs(sy)};
  const Vec2 center = t.xform(cmd.target.position + cmd.target.size * 0.5f);
  copy.dst = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  return copy;
}

// Draws at once, so the caller has to flush the batch and set the clip beforehand.
void draw_copy(SDL_Renderer* renderer, const Copy& copy, const DrawCommand& cmd, SDL_Texture* texture, bool opaque,
               int shift, SDL_Color color) {
  if (texture == nullptr && copy.degrees == 0.0) {
    SDL_SetRenderDrawBlendMode(renderer, sdl_blend(cmd.blend));
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &copy.dst);
    return;
  }
  if (texture == nullptr) {
    // A quarter-turned flat rectangle is still a rectangle: its turned bounds.
    const Rect2 b = cmd.transform.xform_bounds(cmd.target);
    const SDL_FRect r{b.position.x, b.position.y, b.size.x, b.size.y};
    SDL_SetRenderDrawBlendMode(renderer, sdl_blend(cmd.blend));
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &r);
    return;
  }
  // The casts lose nothing, as as_copy accepts only whole sources for textures. The shift then
  // maps picture texels to those of a reduced copy.
  const SDL_Rect src = reduced_rect({static_cast<int>(cmd.source.position.x), static_cast<int>(cmd.source.position.y),
                                     static_cast<int>(cmd.source.size.x), static_cast<int>(cmd.source.size.y)},
                                    shift);
  SDL_SetTextureBlendMode(texture, texture_blend(cmd.blend, opaque, color));
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  // A null centre makes SDL turn about the middle of dst, which as_copy counted on.
  SDL_RenderCopyExF(renderer, texture, &src, &copy.dst, copy.degrees, nullptr, static_cast<SDL_RendererFlip>(copy.flip));
}

void add_quad(const DrawCommand& cmd, const Texture* texture, SDL_Color color, int base, std::vector<SDL_Vertex>& verts,
              std::vector<int>& idx) {
  const Corners c = transformed_corners(cmd.transform, cmd.target);
  const float tw = texture != nullptr ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture != nullptr ? static_cast<float>(texture->height()) : 1.0f;
  // Coordinates are fractions of the full picture, so the shift of a reduced copy does not enter
  // into them. Without a texture the divisor is 1 and nothing is sampled.
  const float u0 = cmd.source.position.x / tw, v0 = cmd.source.position.y / th;
  const float u1 = cmd.source.end().x / tw, v1 = cmd.source.end().y / th;
  verts.push_back({c.p[0], color, {u0, v0}});
  verts.push_back({c.p[1], color, {u1, v0}});
  verts.push_back({c.p[2], color, {u1, v1}});
  verts.push_back({c.p[3], color, {u0, v1}});
  // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
  // 11.
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void add_triangles(const CommandBuffer& frame, const DrawCommand& cmd, int base, std::vector<SDL_Vertex>& verts,
                   std::vector<int>& idx) {
  // The command's vertex range must lie within frame.vertices. The command's colour is multiplied
  // into each vertex, so commands of different colours can share a batch.
  for (uint32_t i = 0; i < cmd.vertex_count; ++i) {
    const Vertex& v = frame.vertices[cmd.first_vertex + i];
    const Vec2 p = cmd.transform.xform(v.pos);
    // SDL refuses a whole call over one coordinate outside 0..1 (it cannot repeat textures).
    verts.push_back({{p.x, p.y}, sdl_color(v.color * cmd.color),
                     {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}});
  }
  if (cmd.index_count == 0) {
    // Without indices, each three vertices form a triangle and a remainder is ignored: 7 vertices
    // give two triangles.
    for (int i = 0; i + 2 < static_cast<int>(cmd.vertex_count); i += 3) {
      idx.insert(idx.end(), {base + i, base + i + 1, base + i + 2});
    }
    return;
  }
  // Indices count from the command's first vertex, not from the start of the buffer. A triangle
  // with one index out of range is dropped whole and the others are kept.
  const auto valid = [&](int k) { return k >= 0 && static_cast<uint32_t>(k) < cmd.vertex_count; };
  for (uint32_t i = 0; i + 2 < cmd.index_count; i += 3) {
    const int* t = &frame.indices[cmd.first_index + i];
    if (valid(t[0]) && valid(t[1]) && valid(t[2])) {
      idx.insert(idx.end(), {base + t[0], base + t[1], base + t[2]});
    }
  }
}

}  // namespace

void Window::draw_commands(const CommandBuffer& frame) {
  Batch batch(renderer_, stats_);
  for (const DrawCommand& cmd : frame.commands) {
    const Texture* texture = cmd.texture != 0 ? Texture::find(cmd.texture) : nullptr;
    SDL_Texture* sdl_texture = texture != nullptr ? resident(*texture, texel_density(cmd)) : nullptr;
    if (cmd.texture != 0 && sdl_texture == nullptr) {
      continue;  // freed or empty texture: nothing to draw
    }
    const DrawState state{cmd.texture, cmd.blend, cmd.clipped, cmd.clipped ? clip_pixels(cmd.clip) : SDL_Rect{}};
    // A clip without area hides everything, so the command ends before it can break up the current
    // batch.
    if (cmd.clipped && (state.clip.w == 0 || state.clip.h == 0)) {
      continue;
    }
    const SDL_Color color = sdl_color(cmd.color);
    if (prescaled_ && texture != nullptr && cmd.kind == DrawKind::rect) {
      // False means nothing was drawn, and the command goes on to the routes below.
      if (draw_prescaled(cmd, *texture, sdl_texture, color, batch)) {
        ++stats_.draw_calls;
        continue;
      }
    }
    if (const std::optional<Copy> copy = as_copy(cmd, texture)) {
      // The triangles gathered so far belong beneath this copy, so they have to be drawn first.
      batch.flush();
      batch.set_clip(state);
      // A flat rectangle finds no entry; it gets opaque false and shift 0, which draw_copy does
      // not use without a texture.
      const auto entry = texture != nullptr ? uploaded_.find(texture->id()) : uploaded_.end();
      const bool known = entry != uploaded_.end();
      draw_copy(renderer_, *copy, cmd, sdl_texture, known && entry->second.opaque, known ? entry->second.shift : 0,
                color);
      ++stats_.draw_calls;
      continue;
    }
    if (sdl_texture != nullptr) {
      // Copies leave their tint on the texture. Triangles carry colour in their vertices, so the
      // texture goes back to neutral.
      SDL_SetTextureColorMod(sdl_texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(sdl_texture, 255);
    }
    const int base = batch.begin(state, sdl_texture);
    if (cmd.kind == DrawKind::rect) {
      add_quad(cmd, texture, color, base, batch.vertices(), batch.indices());
    } else {
      add_triangles(frame, cmd, base, batch.vertices(), batch.indices());
    }
  }
  // The last run has no later command to push it out.
  batch.flush();
  if (prescaled_) prescaled_->end_frame();
}

namespace {

int nearest(float v) { return static_cast<int>(std::lround(v)); }

// The pixel rectangle an upright draw covers, truncated as SDL's software renderer places a
// copy, so that a prescaled picture lands where the direct copy would.
SDL_Rect upright_pixels(const DrawCommand& cmd) {
  // The casts drop the fraction toward zero: 10.7 lands on 10, and -0.5 on 0 rather than -1.
  const Rect2 b = cmd.transform.xform_bounds(cmd.target);
  return {static_cast<int>(b.position.x), static_cast<int>(b.position.y), static_cast<int>(b.size.x),
          static_cast<int>(b.size.y)};
}

// Stricter than the upright test in as_copy: a and d must be clearly non-zero too, so their signs
// can be read as mirrors.
bool is_upright(const Transform2D& t) {
  const float eps = 1e-5f * std::max({std::abs(t.a), std::abs(t.b), std::abs(t.c), std::abs(t.d)});
  return std::abs(t.b) <= eps && std::abs(t.c) <= eps && std::abs(t.a) > eps && std::abs(t.d) > eps;
}

}  // namespace

// A source of at least half the picture (backgrounds, bars, panels) is cut from the whole picture
// scaled once, so that a scrolling source reuses it; a smaller one (a frame of a sheet) is scaled
// on its own, so that no texel of a neighbouring frame can reach its edge.
bool Window::draw_prescaled(const DrawCommand& cmd, const Texture& texture, SDL_Texture* sdl_texture, SDL_Color color,
                            Batch& batch) {
  if (!is_upright(cmd.transform) || cmd.target.size.x <= 0.0f || cmd.target.size.y <= 0.0f ||
      cmd.source.size.x <= 0.0f || cmd.source.size.y <= 0.0f) {
    return false;
  }
  const SDL_Rect dst = upright_pixels(cmd);
  int flip = SDL_FLIP_NONE;
  if (cmd.transform.a < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
  if (cmd.transform.d < 0.0f) flip |= SDL_FLIP_VERTICAL;
  const bool whole_source = is_whole_rect(cmd.source);
  if (whole_source && flip == SDL_FLIP_NONE && dst.w == static_cast<int>(cmd.source.size.x) &&
      dst.h == static_cast<int>(cmd.source.size.y)) {
    return false;  // already a 1:1 copy
  }
  if (dst.w <= 0 || dst.h <= 0) return true;  // less than a pixel: nothing lands
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  // A source of 300 by 200 in a picture of 400 by 250 uses the whole, as 120000 >= 100000. A
  // fractional source does so at any size, because it cannot be named as an integer rectangle.
  const bool from_whole = !whole_source || 2.0f * cmd.source.size.x * cmd.source.size.y >= tw * th;
  const auto entry = uploaded_.find(texture.id());
  const bool opaque = entry != uploaded_.end() && entry->second.opaque;
  const int shift = entry != uploaded_.end() ? entry->second.shift : 0;
  // Position, clip and colour stay out of the request, so a picture that moves or fades asks for
  // the same scaled one.
  PrescaledCopies::Draw draw;
  draw.texture_id = texture.id();
  draw.version = texture.version();
  draw.flip = flip;
  SDL_Rect region{0, 0, dst.w, dst.h};
  if (from_whole) {
    // A source 500 wide at x 200 in a picture 1000 wide, drawn 250 wide, has fx = 0.5: the whole
    // is scaled to 500 and the region starts at 100.
    const float fx = static_cast<float>(dst.w) / cmd.source.size.x, fy = static_cast<float>(dst.h) / cmd.source.size.y;
    draw.source = reduced_rect({0, 0, texture.width(), texture.height()}, shift);
    draw.width = std::max(1, nearest(tw * fx));
    draw.height = std::max(1, nearest(th * fy));
    region.x = nearest(cmd.source.position.x * fx);
    region.y = nearest(cmd.source.position.y * fy);
    // The whole picture is mirrored, so the region is counted from the other edge: 500 - 100 - 250
    // = 150.
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) region.x = draw.width - region.x - dst.w;
    if ((flip & SDL_FLIP_VERTICAL) != 0) region.y = draw.height - region.y - dst.h;
    // Rounding can push the region past the scaled picture. Its size is cut first, so that the
    // upper bound of the clamps below cannot be negative.
    region.w = std::min(dst.w, draw.width);
    region.h = std::min(dst.h, draw.height);
    region.x = std::clamp(region.x, 0, draw.width - region.w);
    region.y = std::clamp(region.y, 0, draw.height - region.h);
  } else {
    draw.source = reduced_rect({static_cast<int>(cmd.source.position.x), static_cast<int>(cmd.source.position.y),
                                static_cast<int>(cmd.source.size.x), static_cast<int>(cmd.source.size.y)},
                               shift);
    draw.width = dst.w;
    draw.height = dst.h;
  }
  // find may switch the render target to make a new picture, so pending triangles have to reach
  // the canvas first.
  batch.flush();
  bool made = false;
  SDL_Texture* picture = prescaled_->find(draw, sdl_texture, canvas_, made);
  if (made) batch.forget_clip();
  // No scaled picture could be had, so the caller draws directly from the renderer copy.
  if (picture == nullptr) return false;
  DrawState state{cmd.texture, cmd.blend, cmd.clipped, cmd.clipped ? clip_pixels(cmd.clip) : SDL_Rect{}};
  batch.set_clip(state);
  SDL_SetTextureBlendMode(picture, texture_blend(cmd.blend, opaque, color));
  SDL_SetTextureColorMod(picture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(picture, color.a);
  // Takes the region's size instead of dst's, so the copy stays 1:1 even where the region was cut.
  const SDL_Rect to{dst.x, dst.y, region.w, region.h};
  SDL_RenderCopy(renderer_, picture, &region, &to);
  return true;
}

// Lets render skip the clear when the first picture hides the whole canvas. A false answer costs
// only a clear; a wrong true would leave the last frame showing through, so each doubt returns
// false.
bool Window::first_covers_canvas(const CommandBuffer& frame) const {
  if (frame.commands.empty()) return false;
  const DrawCommand& cmd = frame.commands.front();
  if (cmd.kind != DrawKind::rect || cmd.texture == 0 || cmd.clipped || cmd.blend != BlendMode::mix ||
      cmd.color.a < 1.0f || !is_upright(cmd.transform)) {
    return false;
  }
  const auto entry = uploaded_.find(cmd.texture);
  // Opacity is known only from an upload, so a picture not yet uploaded gets a clear. The texture
  // must also still exist, or draw_commands would skip it and leave the canvas uncovered.
  if (entry == uploaded_.end() || !entry->second.opaque || Texture::find(cmd.texture) == nullptr) return false;
  const SDL_Rect dst = upright_pixels(cmd);
  return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= canvas_w_ && dst.y + dst.h >= canvas_h_;
}

bool Window::fit_canvas() {
  const Vec2 size = canvas_size();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // Compared after truncation, so a change of less than a pixel does not rebuild the canvas.
  if (w == canvas_w_ && h == canvas_h_) {
    return true;
  }
  SDL_Texture* canvas = SDL_CreateTexture(renderer_, canvas_format(window_, renderer_), SDL_TEXTUREACCESS_TARGET, w, h);
  if (canvas == nullptr) {
    return false;  // keep drawing on the old canvas
  }
  SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
  // The old canvas goes only once its replacement exists, so canvas_ and its recorded size stay
  // valid throughout.
  SDL_DestroyTexture(canvas_);
  canvas_ = canvas;
  canvas_w_ = w;
  canvas_h_ = h;
  return true;
}

void Window::render(const CommandBuffer& frame, Color clear) {
  // Has to come before the target is set, since it may destroy the current canvas.
  fit_canvas();
  stats_.draw_calls = 0;
  stats_.commands = static_cast<int64_t>(frame.commands.size());
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c = sdl_color(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Alpha is fixed at 255, so the cleared canvas is opaque whatever the clear colour holds.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  if (!first_covers_canvas(frame)) SDL_RenderClear(renderer_);
  draw_commands(frame);
  SDL_RenderSetClipRect(renderer_, nullptr);
  present_canvas();
  // Runs before the frame count goes up, so copies drawn in this frame carry the current number
  // and do not look idle.
  free_idle_uploads();
  ++stats_.frames;
}

void Window::release_reloadable_copies(const std::vector<uint64_t>& keep) {
  // Ids are gathered first because release erases from uploaded_, which would invalidate the
  // iterator of the loop over it.
  std::vector<uint64_t> reloadable;
  for (const auto& [id, entry] : uploaded_) {
    const Texture* texture = Texture::find(id);
    if (texture != nullptr && texture->reloadable() && std::find(keep.begin(), keep.end(), id) == keep.end()) {
      reloadable.push_back(id);
    }
  }
  for (const uint64_t id : reloadable) {
    Texture::find(id)->copy_released();
    release(id);
  }
  if (!reloadable.empty()) memory::return_free_pages();
}

// Least recently drawn first; a texture drawn again decodes its file and is uploaded anew.
void Window::free_idle_uploads() {
  bool freed = false;
  if (stats_.texture_bytes > RESIDENT_BUDGET) {
    std::vector<std::pair<int64_t, uint64_t>> idle;
    for (const auto& [id, entry] : uploaded_) {
      const Texture* texture = Texture::find(id);
      // A texture that cannot be reloaded stays even when over the budget, so the total can remain
      // above it.
      if (entry.drawn < stats_.frames - IDLE_FRAMES && texture != nullptr && texture->reloadable()) {
        idle.emplace_back(entry.drawn, id);
      }
    }
    // Pairs sort by last drawn frame first, then by id.
    std::sort(idle.begin(), idle.end());
    for (const auto& [drawn, id] : idle) {
      // release lowers texture_bytes each time, so freeing stops as soon as the total fits.
      if (stats_.texture_bytes <= RESIDENT_BUDGET) break;
      Texture::find(id)->copy_released();
      release(id);
      freed = true;
    }
  }
  if (stats_.frames - last_unread_sweep_ >= UNREAD_FRAMES) {
    let_go_bytes_ += Texture::let_unread_pixels_go();
    last_unread_sweep_ = stats_.frames;
  }
  // Also now and then: the heap keeps what a burst of work (loading, the opponent's search) freed.
  if (freed || let_go_bytes_ >= (int64_t{8} << 20) || stats_.frames - last_trim_ >= TRIM_FRAMES) {
    // Both counters restart whichever condition led here, so a trim after freeing also puts off
    // the periodic one.
    memory::return_free_pages();
    let_go_bytes_ = 0;
    last_trim_ = stats_.frames;
  }
}

void Window::present_canvas() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int w = 0, h = 0;
  // With a target set, SDL would report that texture's size, so the target is reset first. The
  // result is in pixels, not window units.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Letterbox box = Letterbox::fit({static_cast<float>(w), static_cast<float>(h)},
                                       {static_cast<float>(canvas_w_), static_cast<float>(canvas_h_)});
  const SDL_FRect dst{box.viewport.position.x, box.viewport.position.y, box.viewport.size.x, box.viewport.size.y};
  // The bars only: a canvas that fills the window leaves nothing to clear.
  if (dst.x > 0.0f || dst.y > 0.0f || dst.x + dst.w < static_cast<float>(w) || dst.y + dst.h < static_cast<float>(h)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // Without blending, whatever alpha the draws left in the canvas has no effect on the window.
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer_, canvas_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

// Reads the canvas rather than the window, so the result has no bars and no window scaling, and
// can be taken after presenting. The target is put back to the window before either return.
std::optional<Image> Window::read_frame() const {
  Image image(canvas_w_, canvas_h_);
  SDL_SetRenderTarget(renderer_, canvas_);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.stride());
  SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
