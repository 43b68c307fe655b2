#include "mobiles/classic_shot_timing.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"

namespace classic_shot_timing {

namespace {

struct Table {
  std::once_flag loaded;
  Records records;
};

Table& table() {
  static Table instance;
  return instance;
}

std::vector<int64_t> int_list(const engine::Value& value) {
  std::vector<int64_t> out;
  if (!value.is_list()) return out;
  for (const auto& item : value.as_list()) out.push_back(item.as_int());
  return out;
}

std::string sound_path(const engine::Value& row, std::string_view role) {
  return row["sounds"][role]["resource"].as_string();
}

ShotTimingRow row_from(const engine::Value& value) {
  ShotTimingRow row;
  row.game_id = value["game_id"].as_int();
  row.weapon = value["weapon"].as_int();
  row.pose_ticks = value["pose_ticks"].as_int(DEFAULT_POSE_TICKS);
  row.spawn_ticks = int_list(value["spawn_ticks"]);
  row.components_per_spawn = int_list(value["components_per_spawn"]);
  row.fire_sound = sound_path(value, "fire");
  row.blast_sound = sound_path(value, "blast");
  if (value["spawn_seconds"].is_list()) {
    row.spawn_seconds.clear();
    for (const auto& item : value["spawn_seconds"].as_list()) row.spawn_seconds.push_back(item.as_real());
  }
  return row;
}

void load() {
  const auto path = engine::files::package_path(TABLE_PATH);
  const auto text = engine::files::read(path);
  if (!text) {
    engine::log::warn("shot_timing", "no shot timing table at " + path.string() + "; default timing");
    return;
  }
  table().records = parse(*text);
  if (table().records.empty()) engine::log::warn("shot_timing", "shot timing table holds no rows");
}

}  // namespace

Records parse(std::string_view text) {
  Records records;
  const auto json = engine::json_io::parse(text);
  if (!json) return records;
  const engine::Value root = engine::json_io::to_value(*json);
  if (!root["records"].is_list()) return records;
  for (const auto& item : root["records"].as_list()) {
    if (!item.is_dict() || !item["game_id"].is_number() || !item["weapon"].is_number()) continue;
    ShotTimingRow row = row_from(item);
    records[row.game_id].insert_or_assign(row.weapon, std::move(row));
  }
  return records;
}

void prewarm() { std::call_once(table().loaded, load); }

const ShotTimingRow* shot(int64_t vehicle, int64_t weapon) {
  prewarm();
  const auto& records = table().records;
  const auto by_vehicle = records.find(vehicle);
  if (by_vehicle == records.end()) return nullptr;
  const auto row = by_vehicle->second.find(weapon);
  return row == by_vehicle->second.end() ? nullptr : &row->second;
}

double pose_duration(int64_t vehicle, int64_t weapon) {
  const ShotTimingRow* row = shot(vehicle, weapon);
  const int64_t ticks = row != nullptr ? row->pose_ticks : DEFAULT_POSE_TICKS;
  return static_cast<double>(ticks) * STEP;
}

std::vector<EmissionEntry> emission(int64_t vehicle, int64_t weapon,
                                    const std::vector<EmissionEntry>& geometry) {
  const ShotTimingRow* row = shot(vehicle, weapon);
  return row != nullptr ? reshape(*row, geometry) : geometry;
}

std::vector<EmissionEntry> reshape(const ShotTimingRow& row, const std::vector<EmissionEntry>& geometry) {
  std::vector<EmissionEntry> result;
  if (geometry.empty()) return result;
  size_t cursor = 0;
  for (size_t group = 0; group < row.spawn_ticks.size(); ++group) {
    // A row may list fewer counts than groups: the missing groups launch nothing.
    const int64_t count = group < row.components_per_spawn.size() ? row.components_per_spawn[group] : 0;
    for (int64_t component = 0; component < count; ++component) {
      EmissionEntry entry = geometry[cursor % geometry.size()];
      entry.spawn = static_cast<double>(row.spawn_ticks[group]) * STEP;
      entry.sound_group = static_cast<int64_t>(group);
      entry.sound = component == 0;
      entry.pose_start_at = 0.0;
      result.push_back(std::move(entry));
      ++cursor;
    }
  }
  return result;
}

std::string stream(int64_t vehicle, int64_t weapon, std::string_view role) {
  const ShotTimingRow* row = shot(vehicle, weapon);
  if (row == nullptr) return "";
  const std::string& path = role == "fire" ? row->fire_sound : role == "blast" ? row->blast_sound : std::string();
  if (path.empty() || !engine::files::exists(engine::files::package_path(path))) return "";
  return path;
}

namespace {

int64_t ticks_of(int64_t duration) { return std::max<int64_t>(1, duration); }

// Whole ticks at `age`; the small addend keeps an age just under a tick boundary on it.
int64_t tick_at(double age) {
  const double ticks = std::floor((age + 0.000001) / STEP);
  if (!(ticks > 0.0)) return 0;
  return ticks >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(ticks);
}

}  // namespace

int64_t frame(std::span<const int64_t> frames, std::span<const int64_t> durations, double age, bool looping) {
  if (frames.empty()) return 0;
  int64_t cycle = 0;
  for (const int64_t d : durations) cycle += ticks_of(d);
  if (durations.empty()) cycle = static_cast<int64_t>(frames.size());
  int64_t tick = tick_at(age);
  tick = looping ? tick % cycle : std::min(tick, cycle - 1);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int64_t lasts = i < durations.size() ? ticks_of(durations[i]) : 1;
    if (lasts > tick) return frames[i];
    tick -= lasts;
  }
  return frames.back();
}

}  // namespace classic_shot_timing
