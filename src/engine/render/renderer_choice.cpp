#include "engine/render/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

bool is_software_gl(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 3> SOFTWARE_DRIVERS = {"llvmpipe", "softpipe", "swrast"};
  return std::any_of(SOFTWARE_DRIVERS.begin(), SOFTWARE_DRIVERS.end(),
                     [&lower](std::string_view driver) { return lower.find(driver) != std::string::npos; });
}

bool RendererChoice::use_software() const {
  if (player_chose || name == "software") return false;
  return !accelerated || is_software_gl(gl_renderer);
}

}  // namespace engine
