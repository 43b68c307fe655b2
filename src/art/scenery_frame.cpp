/*
 * Picks the picture of each scenery row for a given age. read_row checks a loosely typed row in
 * full and gives a SceneryRow or nothing. scenery_frames leaves out the rows that fail, so its
 * result can be shorter than the input and its indices need not match row numbers. Nothing is kept
 * between calls.
 */
#include "art/scenery_frame.hpp"

#include <optional>

#include "mobiles/classic_shot_timing.hpp"

namespace {

using engine::Value;
using engine::Vec2;

// A scenery row as drawn: every key checked for its type.
struct SceneryRow {
  std::string texture;
  std::vector<int64_t> frames;
  // Stays empty when the row has no such key.
  std::vector<int64_t> durations;
  bool loop = true;
  std::vector<std::optional<Vec2>> positions;  // by frame number
  Vec2 cell;
};

// One item that is not an integer rejects the whole list; an empty list is accepted.
std::optional<std::vector<int64_t>> int_list(const Value& value) {
  if (!value.is_list()) return std::nullopt;
  std::vector<int64_t> out;
  for (const Value& item : value.as_list()) {
    if (!item.is_int()) return std::nullopt;
    out.push_back(item.as_int());
  }
  return out;
}

// [x, y] of two numbers.
std::optional<Vec2> point(const Value& value) {
  if (value.is_vec2()) return value.as_vec2();
  if (!value.is_list() || value.as_list().size() != 2) return std::nullopt;
  const Value& x = value.as_list()[0];
  const Value& y = value.as_list()[1];
  if (!x.is_number() || !y.is_number()) return std::nullopt;
  return Vec2(static_cast<float>(x.as_real()), static_cast<float>(y.as_real()));
}

// scenery_frames dereferences the chosen position without a test and relies on this check: frames
// 2 and 3 need positions 2 and 3, while 0 and 1 may be unreadable.
bool plays_only_placed_frames(const SceneryRow& row) {
  for (const int64_t frame : row.frames) {
    if (frame < 0 || frame >= static_cast<int64_t>(row.positions.size())) return false;
    if (!row.positions[static_cast<size_t>(frame)]) return false;
  }
  return true;
}

std::optional<SceneryRow> read_row(const Value& value) {
  if (!value.is_dict() || !value["texture"].is_string()) return std::nullopt;
  SceneryRow row;
  row.texture = value["texture"].as_string();
  const auto frames = int_list(value["frames"]);
  const auto cell = point(value["cell"]);
  if (!frames || frames->empty() || !cell || cell->x <= 0.0f || cell->y <= 0.0f) return std::nullopt;
  row.frames = *frames;
  row.cell = *cell;
  // An absent key is allowed, but a value of the wrong type drops the row.
  if (value.has("durations")) {
    const auto durations = int_list(value["durations"]);
    if (!durations) return std::nullopt;
    row.durations = *durations;
  }
  if (value.has("loop")) {
    if (!value["loop"].is_bool()) return std::nullopt;
    row.loop = value["loop"].as_bool();
  }
  if (!value["positions"].is_list()) return std::nullopt;
  // Unreadable entries are stored as empty ones, because leaving them out would shift the later
  // frame numbers.
  for (const Value& p : value["positions"].as_list()) row.positions.push_back(point(p));
  if (!plays_only_placed_frames(row)) return std::nullopt;
  return row;
}

}  // namespace

std::vector<SceneryFrame> scenery_frames(const engine::List& rows, double age) {
  std::vector<SceneryFrame> out;
  for (const Value& value : rows) {
    const std::optional<SceneryRow> row = read_row(value);
    if (!row) continue;
    const int64_t frame = classic_shot_timing::frame(row->frames, row->durations, age, row->loop);
    out.push_back({frame, *row->positions[static_cast<size_t>(frame)], row->texture, row->cell});
  }
  return out;
}
