#pragma once

#include <cstdint>

#include "engine/render/texture_face.hpp"

// Until the jewel art gives the room its mode control: no picture, which is what the room shows
// in jewel mode when the jewel catalog is missing.
inline engine::TextureFace plain_jewel_room_frame(int64_t /*index*/) { return {}; }
