#pragma once

#include <cstdint>

#include "engine/core/vec2.hpp"
#include "rules/native_data.hpp"

class Match;
struct ActorState;
struct ShellState;

// The weather at the point where a shell lands: Orvath's place and descent from period to
// period, and the weather riders of the natively attached shells (Vadir's shot 1 and the
// shells of Roza, Vevavuv and Rurada), which take their lightning and Orvath strike here,
// before their own crater.
namespace roza_weather_effects {

inline constexpr int64_t ELECTRIC_POWER = 230;
inline constexpr int64_t ELECTRIC_DIMENSION = 54;
inline constexpr int64_t ELECTRIC_ASPECT = 134;
inline constexpr int64_t ELECTRIC_FLAGS = 1;
inline constexpr int64_t ELECTRIC_DIVISOR = 2;
inline constexpr int64_t SHOCK_PRIMARY = 20;
inline constexpr int64_t SHOCK_SECONDARY = 20;
inline constexpr int64_t SHOCK_RADIUS = 25;
inline constexpr int64_t ORVATH_INITIAL_Y = 500;
inline constexpr int64_t ORVATH_Y_STEP = 40;
inline constexpr int64_t ORVATH_Y_CAP = 1000;

// Places Orvath at match start; seed is the match seed the weather uses.
void setup_orvath(Match& model, uint64_t seed);
// Orvath's start: within 500 px of the middle of the world, at y 500.
engine::Vec2 native_orvath_position(uint64_t seed, int64_t world_width);
// Orvath's turn-start update (total_turns is 1 for the first turn); once per turn count.
void transition(Match& model, int64_t total_turns);
// The weather at the impact of a natively attached shell; nothing for any other shell.
void impact(Match& model, const ShellState& shell, engine::Vec2 position);
// Divisor of Orvath's power and of the ground lightning's first shock.
int64_t shell_divisor(const ShellState& shell);
// The ground lightning's blast for the owner's attribute points and turn item.
NativeData parameters(const ShellState& shell, const ActorState& actor);

}  // namespace roza_weather_effects
