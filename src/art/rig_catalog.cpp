/*
 * Reads two kinds of package data and checks them before use. atlas_record works on an already
 * parsed value and is strict about size, grid and regions, answering nullopt on a mismatch.
 * rider_pivots parses raw text itself and is lenient, answering an empty list when the text can't
 * be read.
 */
#include "art/rig_catalog.hpp"

#include "engine/core/json_io.hpp"

namespace rig_catalog {
namespace {

using engine::Rect2;
using engine::Value;

std::optional<Rect2> rect_of(const Value& value) {
  if (!value.is_list() || value.as_list().size() != 4) return std::nullopt;
  for (const Value& v : value.as_list()) {
    if (!v.is_number()) return std::nullopt;
  }
  const engine::List& l = value.as_list();
  return Rect2(static_cast<float>(l[0].as_real()), static_cast<float>(l[1].as_real()),
               static_cast<float>(l[2].as_real()), static_cast<float>(l[3].as_real()));
}

// Compared as reals, so a catalog may write 512 or 512.0.
bool is_pair(const Value& value, int64_t first, int64_t second) {
  if (!value.is_list() || value.as_list().size() != 2) return false;
  const engine::List& l = value.as_list();
  return l[0].is_number() && l[1].is_number() && l[0].as_real() == static_cast<double>(first) &&
         l[1].as_real() == static_cast<double>(second);
}

// A rectangle may touch the far edges: in a picture 100 wide, x 60 with width 40 fits and width 41
// does not.
bool inside(const Rect2& r, int64_t width, int64_t height) {
  return r.position.x >= 0 && r.position.y >= 0 && r.size.x >= 0 && r.size.y >= 0 &&
         r.end().x <= static_cast<float>(width) && r.end().y <= static_cast<float>(height);
}

// The result is a view into the given text, which must outlive it.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<AtlasRecord> atlas_record(const Value& record, int64_t width, int64_t height, int64_t columns,
                                        int64_t rows) {
  if (!record.is_dict() || !is_pair(record["size"], width, height) || !is_pair(record["grid"], columns, rows)) {
    return std::nullopt;
  }
  const Value& list = record["regions"];
  // The count must match exactly, as regions are found by position: a 4 x 3 grid needs 12.
  if (!list.is_list() || static_cast<int64_t>(list.as_list().size()) != columns * rows) return std::nullopt;
  AtlasRecord out;
  for (const Value& entry : list.as_list()) {
    const std::optional<Rect2> r = rect_of(entry);
    if (!r) return std::nullopt;  // a malformed entry refuses the record: the atlas is scanned
    out.regions.push_back(*r);
  }
  if (record["components"].is_dict()) {
    for (const auto& [key, value] : record["components"].as_dict()) {
      const std::optional<Rect2> r = rect_of(value);
      // A bad component is left out by itself and the record still stands, unlike a bad region.
      if (r && inside(*r, width, height)) out.components.emplace(key, *r);
    }
  }
  return out;
}

std::vector<engine::Vec2> rider_pivots(std::string_view text) {
  std::string_view body = trimmed(text);
  // Takes off the closing bracket and one comma before it, then puts the bracket back:
  // "[[1,2],[3,4],]" is parsed as "[[1,2],[3,4]]". Blank text becomes a lone "]", which fails to
  // parse and gives no pairs.
  if (body.ends_with(']')) body = trimmed(body.substr(0, body.size() - 1));
  if (body.ends_with(',')) body.remove_suffix(1);
  std::string whole(body);
  whole.append("]");
  const auto json = engine::json_io::parse(whole);
  std::vector<engine::Vec2> pairs;
  if (!json || !json->is_array()) return pairs;
  for (const auto& entry : *json) {
    // Skipped entries leave no gap, so a later pair's index in the result can be lower than in the
    // file.
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) continue;
    pairs.emplace_back(entry[0].get<float>(), entry[1].get<float>());
  }
  return pairs;
}

}  // namespace rig_catalog
