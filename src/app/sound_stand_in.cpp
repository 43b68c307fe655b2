/*
 * Clamps each gain before storing it, so 1.5 reads back as 1.
 */
#include "app/sound_stand_in.hpp"

#include <algorithm>

void SoundStandIn::set_volume(double gain) { volume_ = std::clamp(gain, 0.0, 1.0); }

void SoundStandIn::set_music_volume(double gain) { music_volume_ = std::clamp(gain, 0.0, 1.0); }
