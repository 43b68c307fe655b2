#pragma once

#include <string_view>

namespace engine {

// Whether the window should leave the renderer SDL picked for its software one. A GL driver
// that rasterizes on the processor (its GL_RENDERER names llvmpipe, softpipe or swrast) costs
// far more per frame than SDL's own software renderer, and so does a renderer SDL does not
// report as accelerated. On a desktop without a graphics device every GL driver is of that
// kind, and loading one only to ask for its name keeps tens of MiB in memory, so the question
// is not asked there. A render driver the player asked for (SDL_RENDER_DRIVER) always wins.
struct RendererChoice {
  bool player_chose = false;     // SDL_RENDER_DRIVER was set
  bool graphics_device = true;   // the system shows a graphics device (see has_graphics_device)
  bool accelerated = false;      // SDL reports the picked renderer as accelerated
  std::string_view name;         // SDL's name of the picked renderer ("opengl", "software", ...)
  std::string_view gl_renderer;  // the GL_RENDERER string of a GL renderer, else empty

  // Before SDL picks: true when the software renderer is the only sensible one.
  bool skip_accelerated() const;
  // After SDL picked the renderer `name`.
  bool use_software() const;
};

// A Linux desktop with no DRI render node and no NVIDIA control device has no graphics device;
// elsewhere the answer is always yes.
bool has_graphics_device();

// True when a GL_RENDERER string names a processor-only GL driver.
bool is_software_gl(std::string_view gl_renderer);

}  // namespace engine
