#pragma once

#include <cstdint>
#include <string>

#include "family.hpp"

// The mobiles' shot sounds: one fire sound per mobile, in families (cannon, laser, missile,
// electric, ice, mortar) varied per mobile, and blasts in four sizes. Paths are as the shot
// timing rows name them, relative to the package root.
namespace shot_sounds {

// The fire sound of a vehicle id (1 to 16); "" for other ids.
std::string fire_path(int64_t vehicle);
// The blast sound of a vehicle's weapon (0 to 2), by the size of its blast; "" for others.
std::string blast_path(int64_t vehicle, int64_t weapon);

// Writes every fire and blast sound as a 16-bit mono WAV at 22050 Hz.
bool write(const forge::Context& context);

}  // namespace shot_sounds
