// The named keys and buttons are SDL's own numbers; checked as the tests build.
#include "engine/platform/keys.hpp"

#include <SDL.h>

namespace engine {
namespace {

// Scancodes name a key's place on the keyboard, whatever the layout. A mismatch stops the build,
// so no test has to run to notice it.
static_assert(scancode::A == SDL_SCANCODE_A);
static_assert(scancode::D == SDL_SCANCODE_D);
static_assert(scancode::F == SDL_SCANCODE_F);
static_assert(scancode::H == SDL_SCANCODE_H);
static_assert(scancode::P == SDL_SCANCODE_P);
static_assert(scancode::S == SDL_SCANCODE_S);
static_assert(scancode::W == SDL_SCANCODE_W);
static_assert(scancode::DIGIT_1 == SDL_SCANCODE_1);
static_assert(scancode::DIGIT_2 == SDL_SCANCODE_2);
static_assert(scancode::DIGIT_3 == SDL_SCANCODE_3);
static_assert(scancode::ESCAPE == SDL_SCANCODE_ESCAPE);
// Keycodes name the symbol a key gives and are numbered apart from scancodes: Escape is 27 as a
// keycode but 41 as a scancode, so the two sets can't be swapped.
static_assert(keycode::ESCAPE == SDLK_ESCAPE);
static_assert(keycode::RETURN == SDLK_RETURN);
static_assert(scancode::TAB == SDL_SCANCODE_TAB);
static_assert(scancode::SPACE == SDL_SCANCODE_SPACE);
static_assert(scancode::F1 == SDL_SCANCODE_F1);
static_assert(scancode::F6 == SDL_SCANCODE_F6);
static_assert(scancode::F8 == SDL_SCANCODE_F8);
// SDL numbers the arrows right, left, down, up, from 79 to 82.
static_assert(scancode::RIGHT == SDL_SCANCODE_RIGHT);
static_assert(scancode::LEFT == SDL_SCANCODE_LEFT);
static_assert(scancode::DOWN == SDL_SCANCODE_DOWN);
static_assert(scancode::UP == SDL_SCANCODE_UP);

// SDL counts buttons from 1, with the middle button as 2 and the right one as 3.
static_assert(mouse_button::LEFT == SDL_BUTTON_LEFT);
static_assert(mouse_button::MIDDLE == SDL_BUTTON_MIDDLE);
static_assert(mouse_button::RIGHT == SDL_BUTTON_RIGHT);

}  // namespace
}  // namespace engine
