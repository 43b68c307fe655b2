#pragma once

// Physical keys, layout keys and mouse buttons by name. The values are SDL's own (SDL_SCANCODE_*,
// SDLK_* and SDL_BUTTON_*), written out so that code above the platform layer needs no SDL header.
namespace engine {

namespace scancode {

inline constexpr int A = 4;
inline constexpr int D = 7;
inline constexpr int F = 9;
inline constexpr int H = 11;
inline constexpr int P = 19;
inline constexpr int S = 22;
inline constexpr int W = 26;
inline constexpr int DIGIT_1 = 30;
inline constexpr int DIGIT_2 = 31;
inline constexpr int DIGIT_3 = 32;
inline constexpr int ESCAPE = 41;
inline constexpr int TAB = 43;
inline constexpr int SPACE = 44;
inline constexpr int F1 = 58;
inline constexpr int F6 = 63;
inline constexpr int F8 = 65;
inline constexpr int RIGHT = 79;
inline constexpr int LEFT = 80;
inline constexpr int DOWN = 81;
inline constexpr int UP = 82;

}  // namespace scancode

// Keys of the current layout (SDLK_*), where a control answers the key's meaning.
namespace keycode {

inline constexpr int ESCAPE = 27;
inline constexpr int RETURN = 13;

}  // namespace keycode

namespace mouse_button {

inline constexpr int LEFT = 1;
inline constexpr int MIDDLE = 2;
inline constexpr int RIGHT = 3;

}  // namespace mouse_button

}  // namespace engine
