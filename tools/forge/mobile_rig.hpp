#pragma once

#include "engine/core/image.hpp"

namespace forge::mobile_rig {

// The room's random choice: 12 frames of 28 x 47 in one row (a glowing question-mark pod that
// bounces), drawn `scale` times larger (1 for the native strip, 4 for its 4x copy).
engine::Image random_figure_strip(int scale);

}  // namespace forge::mobile_rig
