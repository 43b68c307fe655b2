#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/battle_effect.hpp"
#include "rules/beam_layer.hpp"
#include "rules/beam_quad_entry.hpp"
#include "rules/orvath_level.hpp"

class Match;
struct ShellState;

// Orvath, the satellite over every match, and its strikes: Razaz's shot 2 and special shot
// make it fire at their landing points, and the Orvath weather at the impacts of marked shells.
// The beam walks from 50 px out of Orvath to the first ground pixel, mobile or jewel, cuts a
// native crater there and deals native damage; the damage dealt is Orvath's experience, which
// sets its level and with it the power, size, beam speed and colour of later strikes.
namespace razaz_effect {

inline constexpr std::array<int64_t, 6> POWER = {100, 140, 180, 220, 260, 300};
inline constexpr std::array<int64_t, 6> DIMENSION = {44, 46, 48, 50, 52, 54};
inline constexpr std::array<int64_t, 6> PERIOD = {1000, 800, 700, 600, 500, 400};
inline constexpr std::array<int64_t, 6> RGB = {0x00FF00, 0x00C040, 0x008080, 0x0040C0, 0x0000FF, 0xFFFFFF};
// Experience above which each level begins (index = level - 1).
inline constexpr std::array<int64_t, 6> XP = {0, 200, 600, 1600, 3600, 6600};
inline constexpr int64_t MAX_LEVEL = 6;
inline constexpr int64_t START_ANGLE = 270;
inline constexpr double HOME_X = 0.5;   // fraction of the world width of an unplaced Orvath
inline constexpr double HOME_Y = 0.15;  // fraction of the world height
inline constexpr int64_t CANNON_REACH = 50;  // px from Orvath to the beam's origin
inline constexpr int64_t ASPECT = 150;
inline constexpr int64_t FLAGS = 4;
inline constexpr int64_t FIRE_TICKS = 16;   // display steps the "fire" state lasts
inline constexpr int64_t IDLE_CYCLE = 22;
inline constexpr int64_t LAST_TICK = 19;    // an effect lives while its tick is at most this
inline constexpr int64_t FRAMES = 8;
inline constexpr float FRAME_WIDTH = 1.0f / 16.0f;

// The shell's flight is "razaz".
bool active(const ShellState& shell);
// A "razaz" shell deals nothing itself: damage 0, blast radius 0, not marked by Orvath.
void prepare(ShellState& shell);
// The strike parameters of a level (clamped to 1..6).
OrvathLevel parameters(int64_t level);
// 1, raised to i + 1 for every threshold XP[i] that xp is strictly above.
int64_t level_for_xp(int64_t xp);
// Completes the match's Orvath record: present, level and experience in range, and the drawing
// keys once it becomes native. An unplaced record that is not active is homed first.
void ensure_orvath(Match& model);
// Orvath's display step, every idle and flight tick: the shown position and experience close
// in on the real ones, and the "fire" state returns after FIRE_TICKS steps.
void step_orvath(Match& model);
// The beam's origin: CANNON_REACH px from Orvath toward the target.
engine::Vec2 cannon(engine::Vec2 orvath, engine::Vec2 target);
// The heading of a whole-pixel vector, degrees, from the angle table after halving into range.
int64_t target_angle(engine::Vec2i delta);
// The strike of a "razaz" shell landing at position, once per shell; false for any other shell
// or one that has struck already. Clears the shell's Orvath mark so no weather strike follows.
bool impact(Match& model, ShellState& shell, engine::Vec2 position);
// Orvath fires at position: the beam walk, and at its contact the crater, the native blast on
// every mobile in reach (the owner too) and on the jewels; Orvath gains the damage dealt. Always
// leaves one "razaz" effect and one "orvath" event. Answers true.
bool strike(Match& model, const ShellState& shell, engine::Vec2 position, std::string_view source = "razaz",
            int64_t divisor = 1);
// One flight tick of a "razaz" effect; false when it has run its course (the 21st step).
bool tick(Match& model, BattleEffect& effect);
// The beam of an "orvath" event, as the "razaz" effect that the strike left.
BattleEffect beam_of_event(const engine::Dict& event);
// The outer and the inner layer of a beam at tick t.
std::array<BeamLayer, 2> beam_layers(const BattleEffect& beam, int64_t t);
// Those layers as textured quads along the beam.
std::vector<BeamQuadEntry> beam_quads(const BattleEffect& beam, int64_t t);

}  // namespace razaz_effect
