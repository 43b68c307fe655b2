#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"
#include "rules/mine_record.hpp"
#include "rules/shell_state.hpp"

class Terrain;
struct ActorState;
struct EmissionEntry;
struct JewelEntity;

// Vovo's shots: shot 1's side shells swing across the path of the first; shot 2 and the
// special shot plant mines. A shot-2 mine faces the nearest mobile within 90 px and at its
// owner's turn start walks up to 90 px toward it; a supermine crawls from the moment it lands
// and goes off on its 100th tick or on contact. Mines fall, bounce and settle on the one-pixel
// mask as the ground is cut away.
namespace vovo_effect {

inline constexpr std::string_view MODE = "vovo_orbit";
inline constexpr double RANGE_SQUARED = 8100.0;
inline constexpr int64_t TURN_STEPS = 90;
inline constexpr int64_t SS_CALLS = 100;
inline constexpr double STEP = 0.05;
inline constexpr double EPSILON = 1e-7;
inline constexpr int64_t TRIGGER_RADIUS = 8;
inline constexpr double GROUND_PROBE = 15.0;
inline constexpr double SNAP = 15.0;
inline constexpr int64_t SLOPE_HALF = 10;
inline constexpr int64_t SLOPE_CLIFF = 20;
inline constexpr int64_t BOUNCE_SPEED = 5;
inline constexpr double WORLD_TOP = -200.0;
inline constexpr float BLAST_LIFT = 10.0f;
inline constexpr std::array<int64_t, 3> NATIVE_INDEX = {0, 2, 3};
inline constexpr int64_t CRAWL_BUDGET = 3;
inline constexpr int64_t WALK_PAUSE = 10;
inline constexpr double WALK_PROBE = 40.0;   // px above the mine where the walk looks for ground
inline constexpr double DEFAULT_RADIUS = 21.0;
inline constexpr int64_t SWING_STEP = 40;    // degrees per tick
inline constexpr double SWING = 13.0;        // px to either side

// Orbit hooks of the classic flight dispatcher.
inline bool active(const ShellState& shell) { return shell.flight == MODE && !shell.beacon; }
void prepare(ShellState& shell, const EmissionEntry& entry);
engine::Vec2 hit_point(const ShellState& shell, engine::Vec2 carrier);
inline void finish_tick(ShellState& shell) {
  if (!active(shell)) return;
  shell.vovo_phase = (shell.vovo_phase + SWING_STEP) % 360;
  shell.vovo_ticks += 1;
}

// A new mine planted by the shell at position.
MineRecord create_mine(const ShellState& shell, engine::Vec2 position, int64_t owner, int64_t vehicle);
// One 0.05 s tick of every mine; the indices of the mines to set off, highest first.
std::vector<size_t> step_mines(std::vector<MineRecord>& mines, const std::vector<ActorState>& actors,
                               const Terrain& terrain, double delta, const std::vector<JewelEntity>& jewels);
// The turn of `owner` begins: its mines with a target queue their walks.
void begin_turn(std::vector<MineRecord>& mines, const std::vector<ActorState>& actors, int64_t owner);
// Where the mine's blast and crater are centred.
engine::Vec2 blast_point(const MineRecord& mine);
// Lands, lifts or drops the mine on the one-pixel mask.
void settle(MineRecord& mine, const Terrain& terrain);
// The mobile whose foot point lies within 8 px, else the number of mobiles for a jewel, else -1.
int64_t touching(const MineRecord& mine, const std::vector<ActorState>& actors, const std::vector<JewelEntity>& jewels);
// Another live mine lies within 8 px.
bool touching_mine(const MineRecord& mine, const std::vector<MineRecord>& mines);
// For drawing: the mine's local frame in the world, turned by minus its slope about its base and
// mirrored when it walks right; its state ("normal" when unset) and the seconds in it.
engine::Transform2D draw_transform(const MineRecord& mine);
std::string visual_state(const MineRecord& mine);
double visual_age(const MineRecord& mine);
// Ground slope under (x, y), integer degrees.
int64_t slope_angle(const Terrain& terrain, double x, double y);
// The first solid pixel at or below 15 px above (x, y); 10000 when none.
double ground_at(const Terrain& terrain, double x, double y);

}  // namespace vovo_effect
