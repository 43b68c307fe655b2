#pragma once

// The loading hold between the training room's START and the match.
namespace match_loading {

inline constexpr double HOLD = 5.0;  // s

}  // namespace match_loading
