/*
 * Decides in two steps whether to use the software renderer: from the device nodes before a driver
 * is loaded, then from what the picked renderer reports about itself.
 */
#include "engine/render/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

bool is_software_gl(std::string_view gl_renderer) {
  // Lowercased so the driver names match whatever their case and wherever they stand in the
  // string.
  std::string lower(gl_renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 3> SOFTWARE_DRIVERS = {"llvmpipe", "softpipe", "swrast"};
  return std::any_of(SOFTWARE_DRIVERS.begin(), SOFTWARE_DRIVERS.end(),
                     [&lower](std::string_view driver) { return lower.find(driver) != std::string::npos; });
}

bool has_graphics_device() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidiactl", error)) return true;
  // With the error code, a missing /dev/dri gives an empty range instead of throwing, and the
  // answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

bool RendererChoice::skip_accelerated() const { return !player_chose && !graphics_device; }

bool RendererChoice::use_software() const {
  // A renderer that is already the software one leaves nothing to switch.
  if (player_chose || name == "software") return false;
  return !accelerated || is_software_gl(gl_renderer);
}

}  // namespace engine
