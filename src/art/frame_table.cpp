/*
 * Turns the JSON of a frame table, or a single sheet record, into typed structures, refusing the
 * input at the first key of the wrong form. FrameTable::parse() and parse_sheet() both drive a
 * Reader, whose methods fill an output argument and return false after storing the key's path in
 * `problem`. The checks are chained with short-circuiting operators, so the first failure is the
 * one reported. Outputs may be half filled at that point, which is harmless because both callers
 * then return nothing.
 */
#include "art/frame_table.hpp"

#include <cmath>
#include <limits>

#include "engine/core/json_io.hpp"

namespace {

using engine::Value;

std::optional<engine::Vec2> pair_of(const Value& v) {
  if (!v.is_list() || v.as_list().size() != 2) return std::nullopt;
  const Value& x = v.as_list()[0];
  const Value& y = v.as_list()[1];
  if (!x.is_number() || !y.is_number()) return std::nullopt;
  const double a = x.as_real();
  const double b = y.as_real();
  constexpr double LIMIT = 1e7;  // far beyond any sheet, and exact as a float's whole number
  if (!std::isfinite(a) || !std::isfinite(b) || std::abs(a) > LIMIT || std::abs(b) > LIMIT) return std::nullopt;
  return engine::Vec2(static_cast<float>(a), static_cast<float>(b));
}

// Accepts an integer, or a real without a fraction: 12.0 gives 12, while 12.5 is refused.
std::optional<int64_t> whole(const Value& v) {
  if (v.is_int()) return v.as_int();
  if (!v.is_real()) return std::nullopt;
  const double d = v.as_real();
  // Just below 2^53, so a double still holds whole numbers exactly here and the cast to int64_t
  // cannot overflow.
  constexpr double LIMIT = 9.0e15;
  if (!std::isfinite(d) || std::abs(d) > LIMIT || d != std::floor(d)) return std::nullopt;
  return static_cast<int64_t>(d);
}

// `problem` names the key that broke the table.
class Reader {
 public:
  std::string problem;

  bool lists(const Value& v, std::string_view key, FrameLists& out) {
    // An absent key passes and leaves the lists empty. Callers that require the key test for a
    // dictionary first.
    if (v.is_null()) return true;
    if (!v.is_dict()) return fail(key);
    for (const auto& [name, entry] : v.as_dict()) {
      if (!entry.is_list()) return fail(std::string(key) + "." + name);
      // The name is entered before its numbers are read, so an empty list still yields an entry,
      // with no frames in it.
      std::vector<int64_t>& numbers = out[name];
      for (const Value& n : entry.as_list()) {
        const auto number = whole(n);
        if (!number) return fail(std::string(key) + "." + name);
        numbers.push_back(*number);
      }
    }
    return true;
  }

  bool sheet(const Value& v, const std::string& key, SheetEntry& out) {
    if (!v.is_dict()) return fail(key);
    out.record = v;
    // Absent keys keep the zero defaults of SheetEntry; a key that is present must be well formed.
    // The path grows with the nesting, as in "sheets.Ion.png.cell".
    if (!optional_pair(v["cell"], key + ".cell", out.cell)) return false;
    if (!optional_pair(v["origin"], key + ".origin", out.origin)) return false;
    if (!optional_whole(v["columns"], key + ".columns", out.columns)) return false;
    if (!optional_whole(v["frames"], key + ".frames", out.frames)) return false;
    return lists(v["states"], key + ".states", out.states) && lists(v["durations"], key + ".durations", out.durations);
  }

  bool required_pair(const Value& v, std::string_view key, engine::Vec2& out) {
    const auto pair = pair_of(v);
    if (!pair) return fail(key);
    out = *pair;
    return true;
  }

  // Returning false lets a caller write `test || fail(key)` and get both the result and the
  // recorded key.
  bool fail(std::string_view key) {
    problem = std::string(key);
    return false;
  }

 private:
  bool optional_pair(const Value& v, std::string_view key, engine::Vec2& out) {
    return v.is_null() || required_pair(v, key, out);
  }
  bool optional_whole(const Value& v, std::string_view key, int64_t& out) {
    if (v.is_null()) return true;
    const auto number = whole(v);
    if (!number) return fail(key);
    out = *number;
    return true;
  }
};

}  // namespace

std::string light_sheet_name(std::string_view sheet) {
  std::string name(sheet);
  // The ending is matched by case, and a name without it is kept whole: "Ion" also becomes
  // "IonLight.png".
  if (name.ends_with(".png")) name.resize(name.size() - 4);
  return name + "Light.png";
}

std::optional<FrameTable> FrameTable::parse(std::string_view text, std::string& problem) {
  const auto json = engine::json_io::parse(text);
  if (!json || !json->is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  const Value root = engine::json_io::to_value(*json);
  FrameTable table;
  Reader read;
  bool ok = read.required_pair(root["cell"], "cell", table.cell) && read.required_pair(root["origin"], "origin", table.origin);
  // This key is optional and keeps 0.0 when absent, but a value that is present must be a finite
  // number below 1e7 in size.
  if (ok && root.has("contact_feet")) {
    const Value& feet = root["contact_feet"];
    ok = feet.is_number() && std::isfinite(feet.as_real()) && std::abs(feet.as_real()) < 1e7;
    if (!ok) read.fail("contact_feet");
    table.contact_feet = feet.as_real();
  }
  // lists() would accept an absent "poses", so the dictionary test in front is what makes it
  // required. "pose_durations" has no such test and may be missing.
  ok = ok && (root["poses"].is_dict() || read.fail("poses")) && read.lists(root["poses"], "poses", table.poses) &&
       read.lists(root["pose_durations"], "pose_durations", table.pose_durations);
  ok = ok && (root["sheets"].is_dict() || read.fail("sheets"));
  if (ok) {
    for (const auto& [name, entry] : root["sheets"].as_dict()) {
      if (!read.sheet(entry, "sheets." + name, table.sheets[name])) {
        ok = false;
        break;
      }
    }
  }
  // emplace() runs only when the key is there, so an empty optional means that the table has no
  // hull light.
  if (ok && root.has("hull_light")) ok = read.sheet(root["hull_light"], "hull_light", table.hull_light.emplace());
  if (!ok) {
    problem = read.problem;
    return std::nullopt;
  }
  return table;
}

// Key paths start with "sheet" here, as in "sheet.origin", because the record's own name is not
// passed in. `problem` is left untouched on success.
std::optional<SheetEntry> FrameTable::parse_sheet(const engine::Value& record, std::string& problem) {
  Reader read;
  SheetEntry entry;
  if (!read.sheet(record, "sheet", entry)) {
    problem = read.problem;
    return std::nullopt;
  }
  return entry;
}
