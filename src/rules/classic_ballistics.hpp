#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/shell_state.hpp"


// The integer arithmetic under every shell's flight and every native damage and weather rule:
// positions in 1/256 px, velocities per 0.05 s tick, truncating division, and two packaged
// tables (sine of each whole degree, heading of each small vector). Angles are whole degrees
// counter-clockwise on screen: 0 right, 90 up (toward smaller y).
//
// The tables are program-wide and loaded once on the main thread by warmup, before any match
// or worker task starts; afterwards they are only read, so a worker reads them without locks.
namespace classic_ballistics {

inline constexpr int64_t SCALE = 256;
inline constexpr double STEP = 0.05;

inline constexpr std::size_t SINE_ENTRIES = 360;
inline constexpr std::size_t SINE_BYTES = SINE_ENTRIES * 4;
inline constexpr std::size_t ANGLE_SIDE = 256;
inline constexpr std::size_t ANGLE_BYTES = ANGLE_SIDE * ANGLE_SIDE * 2;
// Table coordinates run from ANGLE_MIN to ANGLE_MAX on both axes.
inline constexpr int64_t ANGLE_MIN = -127;
inline constexpr int64_t ANGLE_MAX = 128;
inline constexpr const char* SINE_FILE = "quorvelle/physics/native-sine-f32.bin";
inline constexpr const char* ANGLE_FILE = "quorvelle/physics/native-angle-i16.bin";

// Both tables, as read from their files.
struct Tables {
  std::array<float, SINE_ENTRIES> sine{};
  // Signed 16-bit little-endian entries, row after row for y = -127..128.
  std::vector<uint8_t> angles;
};

// The outcome of loading: ok, or the reason naming the file at fault.
struct LoadResult {
  bool ok = false;
  std::string error;

  explicit operator bool() const { return ok; }
};

// Reads and checks both files (exact sizes); publishes nothing. tables is set only when both
// files are sound.
struct TablesRead {
  std::optional<Tables> tables;
  std::string error;
};
TablesRead read_tables(const std::filesystem::path& sine_path, const std::filesystem::path& angle_path);

// Loads both tables from the given files and publishes them together, or neither. Returns at
// once when the tables are already loaded. A failure is logged as an error; the caller must
// stop, as no rule may run without the tables.
LoadResult load_tables(const std::filesystem::path& sine_path, const std::filesystem::path& angle_path);
// load_tables on the packaged files.
LoadResult warmup();
bool tables_loaded();

// Read access for the rules that index the tables themselves (empty before loading).
std::span<const float> sine();
std::span<const uint8_t> angles();

// The published tables' first entries, null before loading. Every shell tick reads the tables
// several times, so the readers below are inline.
namespace published_tables {
extern std::atomic<const float*> sine;
extern std::atomic<const uint8_t*> angles;
}  // namespace published_tables

// The angle table entry for (x, y), both in -127..128; 0 outside that range or before loading.
inline int64_t angle_entry(int64_t x, int64_t y) {
  const uint8_t* table = published_tables::angles.load(std::memory_order_acquire);
  if (table == nullptr || x < ANGLE_MIN || x > ANGLE_MAX || y < ANGLE_MIN || y > ANGLE_MAX) return 0;
  const auto offset = static_cast<std::size_t>(2 * ((x - ANGLE_MIN) + static_cast<int64_t>(ANGLE_SIDE) * (y - ANGLE_MIN)));
  const auto raw = static_cast<uint16_t>(table[offset] | (table[offset + 1] << 8));
  return static_cast<int16_t>(raw);
}

// n / d truncated toward zero (d never 0). Inline: the flight and the weather sampling divide
// by constants at every tick and walk point.
inline int64_t quot(int64_t n, int64_t d) { return n / d; }

// The table's angle of (x, y) of any length: both halved, truncating, until they fit the table.
inline int64_t scaled_angle_entry(int64_t x, int64_t y) {
  while (x < ANGLE_MIN || x > ANGLE_MAX || y < ANGLE_MIN || y > ANGLE_MAX) {
    x = quot(x, 2);
    y = quot(y, 2);
  }
  return angle_entry(x, y);
}

// The sine table entry at angle mod 360 (non-negative), widened to a 64-bit real.
inline double s(int64_t angle) {
  const float* table = published_tables::sine.load(std::memory_order_acquire);
  if (table == nullptr) return 0.0;
  const int64_t turn = angle % 360;
  return static_cast<double>(table[turn < 0 ? turn + 360 : turn]);
}
// Launch power from a percent: clamp to 0..100, x force_max / 10, truncate, clamp to
// 1..10 x force_max.
int64_t native_power(double percent, int64_t force_max);
double power_percent(int64_t power, int64_t force_max);
// Fixed-point launch velocity per tick for heading theta (degrees) and native power.
engine::Vec2i launch_velocity_fp(int64_t theta, int64_t power);
// Fixed-point acceleration per tick from native gravity and the wind's force and heading.
engine::Vec2i acceleration_fp(int64_t gravity, int64_t wind_force, int64_t wind_angle);

// Float pixels to fixed point, truncating toward zero.
inline engine::Vec2i position_fp(engine::Vec2 position) {
  return {static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(position.x) * 256.0)),
          static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(position.y) * 256.0))};
}
// Float px/s to fixed-point units per tick, truncating toward zero.
inline engine::Vec2i velocity_fp(engine::Vec2 velocity) {
  return {static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(velocity.x) * 256.0 * STEP)),
          static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(velocity.y) * 256.0 * STEP))};
}

// Installs the fixed-point motion, marks it authoritative and publishes the mirrors.
void seed(ShellState& shell, engine::Vec2i position, engine::Vec2i velocity, engine::Vec2i acceleration);
// Replaces position and velocity by conversions of floats; acceleration and fp_ready stay.
void import_external_motion(ShellState& shell, engine::Vec2 position, engine::Vec2 velocity);
// Rewrites pos and velocity from the fixed-point keys, in 32-bit floats.
inline void publish_motion(ShellState& shell) {
  // 32-bit float arithmetic on purpose: the mirrors must match bit for bit on every build.
  constexpr float PIXEL = 256.0f;
  constexpr float PER_SECOND = 12.8f;
  shell.pos = {static_cast<float>(shell.fp_pos.x) / PIXEL, static_cast<float>(shell.fp_pos.y) / PIXEL};
  shell.velocity = {static_cast<float>(shell.fp_velocity.x) / PER_SECOND,
                    static_cast<float>(shell.fp_velocity.y) / PER_SECOND};
}
// Whole pixels, floored (arithmetic shift).
engine::Vec2i integer_position(const ShellState& shell);
// One tick's move and its end are inline: every shell runs them on every tick.
inline void move(ShellState& shell) {
  shell.fp_pos += shell.fp_velocity;
  publish_motion(shell);
}
inline void finish_tick(ShellState& shell, bool accelerate = true) {
  if (accelerate) shell.fp_velocity += shell.fp_acceleration;
  publish_motion(shell);
}
// Reverses the horizontal velocity: the fixed-point one once seeded, else the float one.
void mirror_x(ShellState& shell);
// True when the fixed-point position has left the flight area of a world of the given pixel
// size: any side or the bottom, or more than 1000 px above the top.
inline bool outside(engine::Vec2i position, engine::Vec2i world) {
  const int32_t x = position.x >> 8;
  const int32_t y = position.y >> 8;
  return x < 0 || x >= world.x || y < -1000 || y >= world.y;
}
// Heading of a fixed-point velocity, snapped to a multiple of 3 in 0..360.
inline int64_t velocity_angle(engine::Vec2i velocity) {
  return 3 * quot(scaled_angle_entry(quot(velocity.x, 100), quot(velocity.y, 100)) + 1, 3);
}

}  // namespace classic_ballistics

namespace Physics = classic_ballistics;
