#pragma once

#include <string_view>

namespace client_hud {

// Identifies the client archive the HUD, weather and Orvath sheets were converted from. The HUD
// catalog and the Orvath frame table are accepted only when they carry this value; the forge
// writes the same one into both.
inline constexpr std::string_view ARCHIVE_SHA = "8a583773743035debb4a07cf54d38e89dc6eaee463e9592b97588b4727b5f96c";

}  // namespace client_hud
