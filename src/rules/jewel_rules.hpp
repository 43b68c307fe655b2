#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/vec2i.hpp"
#include "rules/jewel_catalog_reader.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/jewel_shot.hpp"
#include "rules/jewel_state.hpp"

class Terrain;

// Jewel mode's jewels: spawning from the state's own copy of the C-runtime `rand`, a fixed
// 0.05 s step for falling, drifting and poses, the damage of a blast in 32-bit wrapped
// integers, removal and scoring. Every operation works on the state it is given, so a flight
// snapshot's copy never touches the live jewels.
namespace jewel_rules {

inline constexpr std::array<int64_t, 4> POINTS = {25, 10, 5, -5};
inline constexpr std::array<int64_t, 4> RESISTANCE = {300, 200, 100, 100};
inline constexpr auto POSES = jewel_catalog_reader::POSES;
inline constexpr double STEP = 0.05;
inline constexpr int64_t SLOTS = 8;
inline constexpr int64_t INITIAL_ATTEMPTS = 6;
inline constexpr int64_t ESTABLISHED_LIMIT = 6;  // no drop while this many jewels lie established
inline constexpr int64_t WINNING_SCORE = 100;
inline constexpr int64_t NO_OWNER = 255;         // the owner a blast without owner leaves
inline constexpr int64_t BLAST_LIFT = 10;        // the blast centre lies this far above the foot
inline constexpr std::string_view CATALOG_PATH = "kvd/jewel/catalog.json";

using jewel_catalog_reader::parse_poses;
using jewel_catalog_reader::PoseTable;
using jewel_catalog_reader::PoseTableRead;
using jewel_catalog_reader::PoseTiming;

// Loads the physics tables and, once per program run, the packaged pose timings (a fault is
// logged as a warning naming the file). False when the physics tables are missing.
bool warmup();
// The timing of a pose of a kind (warmup runs first).
PoseTiming pose_timing(int64_t kind, std::string_view pose);

// The value wrapped to a signed 32-bit integer.
int64_t int32(int64_t value);
// The kind a spawn roll 0..99 gives: 15, 25, 40 and 20 percent.
int64_t kind_of_roll(int64_t roll);

// A fresh state: no jewels, scores [0, 0], the generator seeded with the low 32 bits of seed.
JewelState create(uint64_t seed);
// create, then six spawn attempts drawn from the generator.
JewelState initial(const Terrain& terrain, uint64_t seed);
// The next output of the generator, 0..32767.
int64_t random_value(JewelState& state);
// A jewel of the roll's kind in the lowest free slot, resting on the ground of column x or
// dropping from the top; false when finished, full or (resting) over a column without ground.
bool spawn(JewelState& state, const Terrain& terrain, int64_t x, int64_t roll, bool dropping = false);
// Jewels neither removed nor dropping.
int64_t established(const JewelState& state);
// A turn start's drop: one dropping jewel unless six or more lie established.
void next_turn(JewelState& state, const Terrain& terrain);
// Slot of the first live jewel whose hit box holds the point, or -1.
int64_t hit(const JewelState& state, engine::Vec2i point);
// Damage to every live jewel in reach of the impact; nobody breaks before the next step.
void blast(JewelState& state, engine::Vec2i impact, const JewelShot& shot);
// Runs the whole 0.05 s steps that dt completes.
void tick(JewelState& state, const Terrain& terrain, double dt);
// One step of every live jewel: landing, falling, drifting, its pose, and removal.
void step(JewelState& state, const Terrain& terrain);
// Slope of the ground under the jewel, whole degrees of the angle table; 0 while dropping.
int64_t surface_angle(const JewelEntity& jewel, const Terrain& terrain);
// Removes the jewel, scores it for its owner's side and may finish the match.
void remove(JewelState& state, JewelEntity& jewel);

}  // namespace jewel_rules
