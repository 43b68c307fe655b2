#pragma once

#include <array>
#include <cstdint>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/native_data.hpp"

class Terrain;
struct ActorState;
struct ShellState;

// Rurada (vehicle 6): its body tilt comes from the native angle table, a falling Rurada
// drifts with the wind in whole pixels with a carried remainder, and its shells take the
// native damage rules with these numbers per weapon.
namespace rurada_flight {

inline constexpr std::array<int64_t, 3> POWER = {254, 118, 350};
inline constexpr std::array<int64_t, 3> DIAMETER = {48, 42, 46};
inline constexpr std::array<int64_t, 3> ASPECT = {124, 114, 120};
inline constexpr int64_t FLAGS = 2;
// Shot 2's four shells share the attack and dig bonuses.
inline constexpr int64_t SHOT_TWO_DIVISOR = 4;

// Every Rurada shell but a beacon.
bool active(const ShellState& shell);
// Damage, diameter (replacing the weapon's), crater percent and blast radius (a real).
void prepare(ShellState& shell, const ActorState& actor);
NativeData parameters(const ShellState& shell, const ActorState& actor);

// Rurada's body tilt in radians (positive clockwise on screen), from the cell mask under the
// body position; not clamped.
double support_rotation(const Terrain& terrain, engine::Vec2 position);

// One fall step's wind drift: x = whole pixels to move, y = the remainder (hundredths) to carry.
// force: the wind strength rounded to an integer; angle: the heading in whole degrees,
// counter-clockwise from +x on screen.
engine::Vec2i fall_wind_step(int64_t remainder, int64_t force, int64_t angle);

// ---- Shells: the fixed arm, the lift and boomerang curve, the special shot's hold ----
inline constexpr int64_t SS_HOLD_FIRST = 36;   // moving ticks 36..45 stand still
inline constexpr int64_t SS_HOLD_LAST = 45;
inline constexpr int64_t SS_DAMAGE_PERCENT = 200;
inline constexpr int64_t SS_DIAMETER_PERCENT = 120;

// Where every Rurada shell leaves, whatever the aim: the arm on the body at `position`.
engine::Vec2 muzzle(engine::Vec2 position, int64_t facing, double rotation);
// At launch, right after the fixed-point seeding: whether the shell curves, and its states.
void seed(ShellState& shell);
// Every flight tick before the weather and the move; false while the shell holds still.
bool advance_state(ShellState& shell);
// After the weather, before the move: the push of lift or curve, outside a tornado. With
// advance_clock it runs advance_state first and answers false when that does.
bool begin_tick(ShellState& shell, bool outside_column, bool advance_clock);
// After a tick without contact, once the velocity has grown by the acceleration.
void finish_tick(ShellState& shell, bool outside_column);

}  // namespace rurada_flight
