#pragma once

#include <array>
#include <cstdint>

// The vehicles the classic sprite draws itself.
inline constexpr std::array<int64_t, 11> CLASSIC_VEHICLES{2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};
