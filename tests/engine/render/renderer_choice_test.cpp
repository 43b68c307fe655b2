#include "engine/render/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoice, ProcessorOnlyGlDriversGiveWayToTheSoftwareRenderer) {
  struct Case {
    const char* name;
    RendererChoice choice;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe", {false, true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
      {"softpipe", {false, true, "opengles2", "softpipe"}, true},
      {"swrast in capitals", {false, true, "opengl", "Software Rasterizer SWRAST"}, true},
      {"hardware GL stays", {false, true, "opengl", "Mesa Intel(R) UHD Graphics 620"}, false},
      {"not accelerated", {false, false, "opengl", ""}, true},
      {"already software", {false, false, "software", ""}, false},
      {"the player's driver wins over llvmpipe", {true, true, "opengl", "llvmpipe"}, false},
      {"the player's driver wins when not accelerated", {true, false, "opengles2", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.choice.use_software(), c.software);
  }
}

}  // namespace
}  // namespace engine
