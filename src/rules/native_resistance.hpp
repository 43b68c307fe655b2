#pragma once

#include <array>
#include <cstdint>

// Extra damage percent an actor takes from hits whose attack type bits contain 8 >> i
// (entry 0 for bit 8, 1 for bit 4, 2 for bit 2, 3 for bit 1). A value, never shared between
// actors: Gelo's hits replace it with a raised copy.
using NativeResistance = std::array<int64_t, 4>;
