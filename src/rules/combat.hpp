#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/contact_record.hpp"

struct ActorState;
class Terrain;

// The generic shot geometry of a match: launch velocities from aim, power, facing and tilt;
// one tick's trace against the cell terrain and the mobiles' tilted body boxes; distances to
// body boxes for blasts; the generic blast falloff; the burrowing shell's exit; the helix wobble.
namespace combat {

// Seconds per simulation tick of the match.
inline constexpr double STEP = 0.05;
// Highest power percent of a shot.
inline constexpr double MAX_POWER = 100.0;
// A shell still in flight after this many seconds ends as a miss.
inline constexpr double MAX_FLIGHT_AGE = 12.0;
// Factor on the vertical velocity of a shell entering the ground to burrow.
inline constexpr double BURROW_ENTRY_DAMPING = 0.5;
// The shooter's own box is not tested while a shell is younger than this (seconds).
inline constexpr double SHOOTER_IMMUNITY_AGE = 0.15;
// A segment change at most this small on an axis counts as parallel to that axis.
inline constexpr double PARALLEL_EPSILON = 0.0000001;

// A mobile's body box in the world: its centre, its full width and height, and its turn in
// radians (positive clockwise on screen) about the centre's frame.
struct TiltedBox {
  engine::Vec2 center;
  engine::Vec2 size;
  double tilt = 0.0;
};

// The aim as an integer heading: trunc((angle facing right, else 180 - angle) - tilt degrees).
int64_t launch_theta(double angle, int64_t facing, double rotation);
// Fixed-point launch velocity per tick. The native offset is added after the power clamp, so
// the power may leave 1..10 x force_max.
engine::Vec2i launch_velocity_fp(double angle, double power, int64_t facing, double rotation = 0.0,
                                 double power_offset = 0.0, int64_t force_max = 42,
                                 int64_t native_offset = 0);

// The actor's body box turned with its tilt (a zero box for an unknown vehicle).
TiltedBox body_box(const ActorState& actor);
engine::Vec2 box_center(const ActorState& actor);
// Distance from the point to the tilted box; 0 inside or on it.
double box_gap(engine::Vec2 point, const TiltedBox& box);
double box_gap(engine::Vec2 point, const ActorState& actor);
// Fraction 0..1 at which the segment enters the tilted box (0 when it starts inside), or
// infinity when it misses.
double segment_box(engine::Vec2 from, engine::Vec2 to, const TiltedBox& box);
double segment_box(engine::Vec2 from, engine::Vec2 to, const ActorState& actor);

// The first mobile box entered (lowest index on a tie), skipping the ignored index, mobiles
// without hit points and mobiles waiting to return; the record carries the fraction.
std::optional<ContactRecord> trace_actors(engine::Vec2 from, engine::Vec2 to,
                                          const std::vector<ActorState>& actors, int ignored);
// The first contact of one tick's segment: a mobile only when strictly nearer than the ground.
std::optional<ContactRecord> trace_segment(engine::Vec2 from, engine::Vec2 to, const Terrain& terrain,
                                           const std::vector<ActorState>& actors, int ignored);
// The first free point along the segment, sampled about once per pixel, with its fraction.
std::optional<ContactRecord> burrow_exit(const Terrain& terrain, engine::Vec2 from, engine::Vec2 to);

// trunc(base x radius / max(distance to the box centre, 1)).
int64_t blast_damage(double center_distance, double base_damage, double radius);
// The shooter while the shell is younger than 0.15 s, else -1.
inline int ignored_shooter(double age, int shooter) { return age < SHOOTER_IMMUNITY_AGE ? shooter : -1; }
// The helix wobble: one full swing per second across the direction of flight.
engine::Vec2 swung_position(engine::Vec2 position, engine::Vec2 velocity, double age, double amplitude,
                            double phase);
// swung_position; inline, as nearly every shell has no wobble and every tick asks.
inline engine::Vec2 sample_position(engine::Vec2 position, engine::Vec2 velocity, double age,
                                    double amplitude = 0.0, double phase = 0.0) {
  if (amplitude == 0.0) return position;
  return swung_position(position, velocity, age, amplitude, phase);
}

}  // namespace combat
