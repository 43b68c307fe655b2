/*
 * Returns an empty face, whatever code it is given.
 */
#include "screens/plain_rank_icon.hpp"

namespace plain_rank_icon {

engine::TextureFace icon(int64_t) { return {}; }

}  // namespace plain_rank_icon
