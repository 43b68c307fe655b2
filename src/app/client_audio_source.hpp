#pragma once

#include <string_view>

namespace client_audio {

// Identifies the source the audio catalog was built from. The program accepts a catalog only
// when its "source_sha256" equals this; the forge writes the same value into the catalog.
inline constexpr std::string_view SOURCE_SHA256 = "7c1eb32630c4e5b9393c82d81b336d8d17f6b9fa2f96d08d1027e39fe5171771";

}  // namespace client_audio
