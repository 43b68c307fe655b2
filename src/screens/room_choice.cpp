#include "screens/room_choice.hpp"

namespace room_choice {

// A draw of 0 gives 14, a draw of 1 gives 15.
int64_t roll(engine::Rng& rng) { return rng.randi_range(0, 1) == 0 ? POOL_FIRST : POOL_SECOND; }

}  // namespace room_choice
