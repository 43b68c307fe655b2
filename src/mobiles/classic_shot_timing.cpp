/*
 * Turns a JSON list of shot timings into a map by vehicle and weapon, and answers questions about
 * a shot from it. One table serves the whole process: the first lookup fills it under a once flag,
 * and after that it is only read, so lookups need no lock. The lookups go through the row search,
 * and a pair without a row falls back to a default pose, unchanged geometry or silence. A bad row
 * costs only itself, while an unreadable file leaves the table empty. The frame lookup at the end
 * uses no table, just its arguments and the tick length.
 */
#include "mobiles/classic_shot_timing.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"

namespace classic_shot_timing {

namespace {

// The flag and the rows it guards live together. Nothing writes the rows after the flagged load,
// which is what keeps the pointers handed out by shot() valid.
struct Table {
  std::once_flag loaded;
  Records records;
};

// A function-local static is built on first use, and the language makes that thread-safe. load()
// calls this again from inside call_once, which works because the instance already exists by then.
Table& table() {
  static Table instance;
  return instance;
}

// The limits a row's numbers must keep; a value beyond them is damage, never a real shot.
constexpr int64_t MAX_ID = 1'000'000'000;  // vehicle ids and weapon indices
constexpr int64_t MAX_TICKS = 1'000'000;   // pose length and launch ticks (over 13 hours)

// Reads one row of the table; the first value of the wrong type or beyond its limit refuses
// the whole row and is remembered for the warning.
class RowReader {
 public:
  // Keeps a reference, so the row must outlive the reader. In parse() both last for one turn of
  // the loop.
  explicit RowReader(const engine::Value& row) : row_(row) {}

  // An empty key doubles as "nothing refused yet", so refuse() must be given a key that is not
  // empty.
  bool ok() const { return key_.empty(); }
  std::string complaint() const { return "key \"" + key_ + "\" " + problem_; }

  // A refused value also yields the fallback, so reading goes on to the end of the row. The
  // numbers mean nothing until the caller has checked ok().
  int64_t whole(const char* key, int64_t fallback, int64_t lo, int64_t hi) {
    if (!row_.has(key)) return fallback;
    return whole_of(row_[key], key, lo, hi).value_or(fallback);
  }

  // A missing key is an empty list and no complaint. A bad item is stored as 0 to keep the loop
  // simple; the row is dropped later because refuse() has recorded it.
  std::vector<int64_t> wholes(const char* key, int64_t lo, int64_t hi) {
    std::vector<int64_t> out;
    if (!row_.has(key)) return out;
    if (!row_[key].is_list()) return refuse(key, "is not a list"), out;
    for (const auto& item : row_[key].as_list()) out.push_back(whole_of(item, key, lo, hi).value_or(0));
    return out;
  }

  // Unlike wholes(), this does not treat a missing key as acceptable, so row_from() asks has()
  // first.
  std::vector<double> reals(const char* key, double lo, double hi) {
    std::vector<double> out;
    if (!row_[key].is_list()) return refuse(key, "is not a list"), out;
    for (const auto& item : row_[key].as_list()) {
      const double d = item.as_real(-1.0);
      // The range test is written as a negation so that NaN, for which both comparisons are false,
      // is refused too.
      if (!item.is_number() || !(d >= lo && d <= hi)) {
        using engine::json_io::Json;
        return refuse(key, "holds a value outside " + Json(lo).dump() + ".." + Json(hi).dump()), out;
      }
      out.push_back(d);
    }
    return out;
  }

  // Only the first complaint is kept; a later one would hide the value that spoiled the row.
  void refuse(const char* key, std::string problem) {
    if (!ok()) return;
    key_ = key;
    problem_ = std::move(problem);
  }

 private:
  // Reals are checked as reals before they become integers (truncated toward zero).
  std::optional<int64_t> whole_of(const engine::Value& v, const char* key, int64_t lo, int64_t hi) {
    // The limits apply before truncation. With limits 0..1000, 2.7 passes and becomes 2, but -0.5
    // is refused although it would truncate to 0. Checking first also matters because converting a
    // real too large for the integer type is undefined.
    const bool inside = v.is_int() ? v.as_int() >= lo && v.as_int() <= hi
                                   : v.is_real() && v.as_real() >= static_cast<double>(lo) &&
                                         v.as_real() <= static_cast<double>(hi);
    if (!inside) {
      refuse(key, v.is_number() ? "holds a value outside " + std::to_string(lo) + ".." + std::to_string(hi)
                                : std::string("holds something that is not a number"));
      return std::nullopt;
    }
    return v.as_int();
  }

  const engine::Value& row_;
  std::string key_;
  std::string problem_;
};

// Sounds bypass the RowReader, so nothing about them can refuse a row; stream() deals with a path
// that leads nowhere.
std::string sound_path(const engine::Value& row, std::string_view role) {
  return row["sounds"][role]["resource"].as_string();
}

ShotTimingRow row_from(RowReader& in, const engine::Value& value) {
  ShotTimingRow row;
  // Both ids are demanded before whole() reads them. Otherwise a missing id would quietly take the
  // fallback 0 and file the row under vehicle or weapon 0.
  if (!value["game_id"].is_number()) in.refuse("game_id", "is missing or not a number");
  if (!value["weapon"].is_number()) in.refuse("weapon", "is missing or not a number");
  row.game_id = in.whole("game_id", 0, -MAX_ID, MAX_ID);
  row.weapon = in.whole("weapon", 0, -MAX_ID, MAX_ID);
  row.pose_ticks = in.whole("pose_ticks", DEFAULT_POSE_TICKS, 0, MAX_TICKS);
  row.spawn_ticks = in.wholes("spawn_ticks", 0, MAX_TICKS);
  row.components_per_spawn = in.wholes("components_per_spawn", 0, MAX_SHELLS);
  // The limit in wholes() holds for each count alone, so the sum needs its own check: 600 and 600
  // both pass there, but their 1200 shells are refused here.
  int64_t shells = 0;
  for (const int64_t count : row.components_per_spawn) shells += count;
  if (shells > MAX_SHELLS) {
    in.refuse("components_per_spawn", "asks for more than " + std::to_string(MAX_SHELLS) + " shells");
  }
  row.fire_sound = sound_path(value, "fire");
  row.blast_sound = sound_path(value, "blast");
  if (value.has("spawn_seconds")) {
    row.spawn_seconds = in.reals("spawn_seconds", 0.0, static_cast<double>(MAX_TICKS) * STEP);
  }
  return row;
}

// Runs inside call_once. A failure returns normally instead of throwing, which marks the flag as
// done: the error is logged once and the file is not read again at each lookup.
void load() {
  const auto path = engine::files::package_path(TABLE_PATH);
  const auto text = engine::files::read(path, engine::json_io::PACKAGE_JSON_LIMIT);
  if (!text) {
    engine::log::error("shot_timing", path.string() + ": cannot be read; default timing");
    return;
  }
  table().records = parse(*text, path.string());
  if (table().records.empty()) engine::log::warn("shot_timing", path.string() + ": holds no rows; default timing");
}

}  // namespace

// Touches no shared state; load() alone stores the result in the table.
Records parse(std::string_view text, std::string_view source) {
  Records records;
  const std::string file(source);
  const auto json = engine::json_io::parse(text);
  if (!json) {
    engine::log::error("shot_timing", file + ": cannot be parsed as JSON; default timing");
    return records;
  }
  const engine::Value root = engine::json_io::to_value(*json);
  if (!root["records"].is_list()) {
    engine::log::error("shot_timing", file + ": holds no \"records\" list; default timing");
    return records;
  }
  size_t index = 0;
  for (const auto& item : root["records"].as_list()) {
    // The index advances for refused rows as well, so the number in a warning is the row's place
    // in the file, counted from 0.
    const std::string where = file + ": row " + std::to_string(index++);
    if (!item.is_dict()) {
      engine::log::warn("shot_timing", where + " is not an object; row refused");
      continue;
    }
    RowReader in(item);
    ShotTimingRow row = row_from(in, item);
    if (!in.ok()) {
      engine::log::warn("shot_timing", where + ": " + in.complaint() + "; row refused");
      continue;
    }
    records[row.game_id].insert_or_assign(row.weapon, std::move(row));
  }
  return records;
}

// A thread that arrives while another is loading waits here until the load ends.
void prewarm() { std::call_once(table().loaded, load); }

// The pointer leads into the table itself. It stays valid because map nodes do not move and the
// table is not changed after loading.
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

// The cursor runs on across groups. With spawn ticks {0, 4}, counts {2, 1} and two geometry
// entries, the shells copy entries 0, 1, 0 and leave at 0.0, 0.0 and 0.2 seconds; the first and
// third carry the sound.
std::vector<EmissionEntry> reshape(const ShotTimingRow& row, const std::vector<EmissionEntry>& geometry) {
  std::vector<EmissionEntry> result;
  // The modulo below would divide by zero without this return.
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
  // The last branch is a temporary, so the whole expression yields a copy, and the reference keeps
  // that copy alive until the function returns.
  const std::string& path = role == "fire" ? row->fire_sound : role == "blast" ? row->blast_sound : std::string();
  const auto file = engine::files::resolve_package_path(path);
  if (!file || !engine::files::exists(*file)) return "";
  return path;
}

namespace {

// Counting a zero or negative duration as one tick keeps the cycle at 1 or more, which the modulo
// in frame() relies on.
int64_t ticks_of(int64_t duration) { return std::max<int64_t>(1, duration); }

// Whole ticks at `age`; the small addend keeps an age just under a tick boundary on it.
int64_t tick_at(double age) {
  // In doubles 0.15 / 0.05 comes out just below 3 and would floor to tick 2; the addend makes it
  // 3.
  const double ticks = std::floor((age + 0.000001) / STEP);
  // The negated test sends NaN to tick 0 together with negative ages. The next line saturates,
  // since casting a double beyond the integer range is undefined.
  if (!(ticks > 0.0)) return 0;
  return ticks >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(ticks);
}

}  // namespace

// Reduces the age to a tick within one cycle, then walks the frames, subtracting durations. Frames
// {7, 8, 9} with durations {2, 1, 3} make a cycle of 6. At 0.4 seconds the tick is 8: looping
// gives tick 2 and frame 8, otherwise the tick is held at 5 and frame 9 shows.
int64_t frame(std::span<const int64_t> frames, std::span<const int64_t> durations, double age, bool looping) {
  if (frames.empty()) return 0;
  // The total saturates: no age reaches a cycle that long.
  int64_t cycle = 0;
  // The room left is compared before adding, because signed overflow would be undefined.
  for (const int64_t d : durations) cycle = ticks_of(d) > INT64_MAX - cycle ? INT64_MAX : cycle + ticks_of(d);
  if (durations.empty()) cycle = static_cast<int64_t>(frames.size());
  int64_t tick = tick_at(age);
  tick = looping ? tick % cycle : std::min(tick, cycle - 1);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int64_t lasts = i < durations.size() ? ticks_of(durations[i]) : 1;
    if (lasts > tick) return frames[i];
    tick -= lasts;
  }
  // Reached when there are more durations than frames: the cycle then outlasts the frames, and the
  // last one fills the rest.
  return frames.back();
}

}  // namespace classic_shot_timing
