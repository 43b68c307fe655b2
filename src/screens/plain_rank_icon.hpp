#pragma once

#include <cstdint>

#include "engine/render/texture_face.hpp"

// Stands in for the rank strips' upright icon until they are packaged: no picture, so the
// place of a rank icon stays empty.
namespace plain_rank_icon {

engine::TextureFace icon(int64_t code);

}  // namespace plain_rank_icon
