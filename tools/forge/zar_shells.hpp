#pragma once

// Zar's shell, shell-light and flame sheets: drill rounds whose flutes turn as they fly, with an
// under-ground state of their own ("special", earth thrown off the drill) for shots 1 and 2, their
// additive halos, and bursts of 20 frames played at 30 frames per second.
#include <cstdint>
#include <string>
#include <vector>

#include "draw.hpp"
#include "engine/core/image.hpp"
#include "family.hpp"

namespace forge::zar_shells {

struct ShellLook {
  draw::Rgb hue;
  draw::Rgb glow;
  bool drill = false;  // Zar's rounds: drill heads with an under-ground state of their own
};

// One sheet written into a folder and the record frames.json lists it by.
struct WrittenSheet {
  std::string name;
  nlohmann::json record;
};

// Bullet1-3.png with their lights and Flame1-3.png into `folder`; false when a write failed.
bool write_shells(const Context& context, const std::string& folder, const ShellLook& look,
                  std::vector<WrittenSheet>& written);

// The flames played at 30 frames per second (Zar) hold this many frames.
inline constexpr int FLAME_FRAMES = 20;

}  // namespace forge::zar_shells
