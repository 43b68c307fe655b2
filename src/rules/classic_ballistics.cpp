/*
 * Loads the sine and angle tables and does the integer conversions for launching and steering
 * shells. Loading reads and checks both files into a local Tables, moves it into static storage,
 * then publishes the pointers that s and angle_entry read; until then those return 0. For a seeded
 * shell the fixed-point fields are the source and the float pos and velocity mirror them, so
 * functions that change the former end with publish_motion.
 */
#include "rules/classic_ballistics.hpp"

#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "rules/shell_state.hpp"

namespace classic_ballistics {

namespace {

// Written once by load_tables on the main thread before any reader exists, read-only after.
Tables& published() {
  static Tables tables;
  return tables;
}
// Set last, with release order, so a thread that reads true with acquire also sees the filled
// tables and both pointers.
std::atomic<bool> g_loaded{false};

std::string size_error(const std::filesystem::path& path, std::size_t size, std::size_t expected) {
  return "physics table " + path.string() + " has " + std::to_string(size) + " bytes, expected " +
         std::to_string(expected);
}

// The file's bytes when it exists with exactly the expected size; otherwise the error.
std::optional<std::string> read_exact(const std::filesystem::path& path, std::size_t expected, std::string& error) {
  // The exact size is the limit: a larger file is refused before it is read.
  auto bytes = engine::files::read(path, expected);
  if (!bytes) {
    // The size is asked only to choose the message: an existing regular file is reported with its
    // size, anything else as missing or unreadable.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec && engine::files::is_regular_file(path)) {
      error = size_error(path, static_cast<std::size_t>(size), expected);
      return std::nullopt;
    }
    error = "physics table " + path.string() + " is missing or unreadable";
    return std::nullopt;
  }
  if (bytes->size() != expected) {
    error = size_error(path, bytes->size(), expected);
    return std::nullopt;
  }
  return bytes;
}

std::array<float, SINE_ENTRIES> decode_sine(const std::string& bytes) {
  std::array<float, SINE_ENTRIES> sine{};
  for (std::size_t i = 0; i < SINE_ENTRIES; ++i) {
    uint32_t bits = 0;
    // Joins the bytes lowest first whatever the host's byte order: 00 00 80 3F becomes 0x3F800000,
    // which is 1.0. The uint8_t cast keeps a negative char from spreading its sign over the higher
    // bits.
    for (std::size_t b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i * 4 + b])) << (8 * b);
    std::memcpy(&sine[i], &bits, sizeof(float));
  }
  return sine;
}

// Every entry must be a sine: the aim search turns products of them into integers, which a NaN,
// an infinity or a huge value makes undefined.
std::optional<std::string> bad_sine(const std::filesystem::path& path, const std::array<float, SINE_ENTRIES>& sine) {
  for (std::size_t i = 0; i < SINE_ENTRIES; ++i) {
    if (std::isfinite(sine[i]) && std::fabs(sine[i]) <= 1.0f) continue;
    return "physics table " + path.string() + " has entry " + std::to_string(i) + " = " + std::to_string(sine[i]) +
           ", not a sine within [-1, 1]";
  }
  return std::nullopt;
}

int64_t truncated(double value) { return static_cast<int64_t>(value); }

}  // namespace

std::atomic<const float*> published_tables::sine{nullptr};
std::atomic<const uint8_t*> published_tables::angles{nullptr};

TablesRead read_tables(const std::filesystem::path& sine_path, const std::filesystem::path& angle_path) {
  TablesRead result;
  const auto sine_bytes = read_exact(sine_path, SINE_BYTES, result.error);
  if (!sine_bytes) return result;
  const auto angle_bytes = read_exact(angle_path, ANGLE_BYTES, result.error);
  if (!angle_bytes) return result;
  Tables tables;
  tables.sine = decode_sine(*sine_bytes);
  if (auto bad = bad_sine(sine_path, tables.sine)) {
    result.error = std::move(*bad);
    return result;
  }
  // Kept as raw bytes; angle_entry joins each pair when it reads.
  tables.angles.assign(angle_bytes->begin(), angle_bytes->end());
  result.tables = std::move(tables);
  return result;
}

LoadResult load_tables(const std::filesystem::path& sine_path, const std::filesystem::path& angle_path) {
  if (tables_loaded()) return {true, ""};
  TablesRead read = read_tables(sine_path, angle_path);
  if (!read.tables) {
    engine::log::error("physics", read.error);
    return {false, read.error};
  }
  published() = std::move(*read.tables);
  // Taken after the move, since the sine array lives inside the Tables object and its address in
  // the local one would dangle.
  published_tables::sine.store(published().sine.data(), std::memory_order_release);
  published_tables::angles.store(published().angles.data(), std::memory_order_release);
  g_loaded.store(true, std::memory_order_release);
  return {true, ""};
}

LoadResult warmup() {
  if (tables_loaded()) return {true, ""};
  return load_tables(engine::files::package_path(SINE_FILE), engine::files::package_path(ANGLE_FILE));
}

bool tables_loaded() { return g_loaded.load(std::memory_order_acquire); }

std::span<const float> sine() {
  if (!tables_loaded()) return {};
  return published().sine;
}

std::span<const uint8_t> angles() {
  if (!tables_loaded()) return {};
  return published().angles;
}

int64_t native_power(double percent, int64_t force_max) {
  // Written so that a NaN percent counts as 0.
  const double clamped = percent > 100.0 ? 100.0 : (percent >= 0.0 ? percent : 0.0);
  // With force_max 400, 65 percent gives 65 * 400 / 10 = 2600 of at most 4000; 0 percent still
  // gives 1.
  const int64_t power = truncated(clamped * static_cast<double>(force_max) / 10.0);
  const int64_t highest = 10 * force_max;
  return power < 1 ? 1 : (power > highest ? highest : power);
}

double power_percent(int64_t power, int64_t force_max) {
  return static_cast<double>(power) * 10.0 / static_cast<double>(force_max);
}

engine::Vec2i launch_velocity_fp(int64_t theta, int64_t power) {
  const auto p = static_cast<double>(power);
  // s(theta + 90) is the cosine. The product is truncated before scaling, and that order matters:
  // 15.7 becomes 15, then 15 * 256 / 10 = 384, while scaling first would give 401.
  const int64_t x = quot(truncated(s(theta + 90) * p) * SCALE, 10);
  const int64_t y = -quot(truncated(s(theta) * p) * SCALE, 10);
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

engine::Vec2i acceleration_fp(int64_t gravity, int64_t wind_force, int64_t wind_angle) {
  const auto force = static_cast<double>(wind_force);
  const int64_t x = quot(truncated(force * s(wind_angle + 90)) * SCALE, 100);
  // Positive y is down, so wind blowing up takes from gravity: gravity 73 and an upward wind part
  // of 10 give 63 * 256 / 100 = 161.
  const int64_t y = quot((gravity - truncated(force * s(wind_angle))) * SCALE, 100);
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void seed(ShellState& shell, engine::Vec2i position, engine::Vec2i velocity, engine::Vec2i acceleration) {
  shell.fp_pos = position;
  shell.fp_velocity = velocity;
  shell.fp_acceleration = acceleration;
  shell.fp_ready = true;
  publish_motion(shell);
}

void import_external_motion(ShellState& shell, engine::Vec2 position, engine::Vec2 velocity) {
  // Fractions finer than one unit are lost here; a velocity of 100 px/s becomes 1280 units, or 5
  // px per tick.
  shell.fp_pos = position_fp(position);
  shell.fp_velocity = velocity_fp(velocity);
  publish_motion(shell);
}

// The shift rounds down where division would round toward zero: -1 gives pixel -1, not 0, so a
// shell just past the left edge is not taken for one in column 0.
engine::Vec2i integer_position(const ShellState& shell) { return {shell.fp_pos.x >> 8, shell.fp_pos.y >> 8}; }

void mirror_x(ShellState& shell) {
  // An unseeded shell has its real velocity in the float field, which publish_motion would
  // overwrite from the fixed-point one.
  if (!shell.fp_ready) {
    shell.velocity.x = -shell.velocity.x;
    return;
  }
  shell.fp_velocity.x = engine::Vec2i::wrap_sub(0, shell.fp_velocity.x);
  publish_motion(shell);
}

}  // namespace classic_ballistics
