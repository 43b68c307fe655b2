/*
 * Feeds plain RendererChoice values, without opening a window, to its two decisions: use_software,
 * which looks at the renderer and its driver, and skip_accelerated, which needs only two flags. In
 * both tables the player's own choice of driver outranks everything else.
 */
#include "engine/render/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoice, ProcessorOnlyGlDriversGiveWayToTheSoftwareRenderer) {
  struct Case {
    const char* name;
    RendererChoice choice;
    // Whether to change over to the software renderer, not whether it is in use: the case that is
    // already software expects false although it is not accelerated.
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe", {false, true, true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
      {"softpipe", {false, true, true, "opengles2", "softpipe"}, true},
      {"swrast in capitals", {false, true, true, "opengl", "Software Rasterizer SWRAST"}, true},
      {"hardware GL stays", {false, true, true, "opengl", "Mesa Intel(R) UHD Graphics 620"}, false},
      {"not accelerated", {false, true, false, "opengl", ""}, true},
      {"already software", {false, true, false, "software", ""}, false},
      {"the player's driver wins over llvmpipe", {true, true, true, "opengl", "llvmpipe"}, false},
      {"the player's driver wins when not accelerated", {true, true, false, "opengles2", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.choice.use_software(), c.software);
  }
}

// Without a graphics device no GL driver is loaded just to learn its name; the player's
// driver still wins.
TEST(RendererChoice, NoGraphicsDeviceSkipsTheAcceleratedRenderer) {
  struct Case {
    bool player_chose, graphics_device, skip;
  };
  // The skip needs both flags off; either one alone is enough to prevent it.
  for (const Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}}) {
    RendererChoice choice;
    choice.player_chose = c.player_chose;
    choice.graphics_device = c.graphics_device;
    EXPECT_EQ(choice.skip_accelerated(), c.skip) << c.player_chose << c.graphics_device;
  }
}

}  // namespace
}  // namespace engine
