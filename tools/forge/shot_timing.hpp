#pragma once

#include <cstdint>

// The shot timing table's firing pose lengths, shared with the mobile figures so that each
// recoil animation lasts exactly as long as the pose the match shows it for.
namespace shot_timing {

// Steps of 0.05 s of the firing pose of a vehicle's weapon; the default length for rows the
// table lacks.
int64_t pose_ticks(int64_t vehicle, int64_t weapon);

}  // namespace shot_timing
