#pragma once

#include "engine/core/image.hpp"
#include "map_themes.hpp"

namespace forge::maps {

// A side's backdrop, size by size: sky, sun or moon, clouds and three layers of silhouettes
// that grow lighter with distance.
engine::Image paint_backdrop(const SidePlan& side, int size);
// The battle's fallback backdrop (1280 by 800): a calm sky over far hills.
engine::Image paint_fallback_backdrop();

}  // namespace forge::maps
