#include "mobiles/razaz_combat.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"

namespace razaz_combat {

namespace {

using Json = engine::json_io::Json;

struct Catalog {
  bool ok = false;
  std::map<int64_t, NativeBodyDefinition> bodies;
};

// A number of the file as an integer, truncated toward zero; anything else reads as 0.
int64_t integer_of(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || !found->is_number()) return 0;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return 0;
  constexpr double LIMIT = 9.2e18;
  return static_cast<int64_t>(std::trunc(std::clamp(value, -LIMIT, LIMIT)));
}

// Keys are decimal vehicle ids; any other key is not a body row.
std::optional<int64_t> vehicle_key(const std::string& key) {
  if (key.empty() || key.size() > 4) return std::nullopt;
  int64_t id = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  return id;
}

NativeBodyDefinition body_of(const Json& row) {
  NativeBodyDefinition body;
  if (!row.is_object()) return body;
  body.origin_y = integer_of(row, "origin_y");
  body.flags = integer_of(row, "flags");
  body.width = integer_of(row, "width");
  body.height = integer_of(row, "height");
  body.bottom = integer_of(row, "bottom");
  body.vulnerability = integer_of(row, "vulnerability");
  return body;
}

Catalog load() {
  Catalog catalog;
  const auto path = engine::files::package_path(CATALOG_FILE);
  const auto text = engine::files::read(path);
  auto bodies = text ? parse_bodies(*text) : std::nullopt;
  if (!bodies) {
    engine::log::error("razaz_combat", "native combat catalog missing or without body row 16: " + path.string());
    return catalog;
  }
  catalog.bodies = std::move(*bodies);
  catalog.ok = true;
  return catalog;
}

const Catalog& catalog() {
  static const Catalog loaded = load();
  return loaded;
}

}  // namespace

bool warmup() { return catalog().ok; }

std::optional<std::map<int64_t, NativeBodyDefinition>> parse_bodies(std::string_view text) {
  const auto json = engine::json_io::parse(text);
  if (!json || !json->is_object()) return std::nullopt;
  const auto rows = json->find("bodies");
  if (rows == json->end() || !rows->is_object()) return std::nullopt;
  std::map<int64_t, NativeBodyDefinition> bodies;
  for (const auto& [key, row] : rows->items()) {
    if (const auto id = vehicle_key(key)) bodies[*id] = body_of(row);
  }
  if (!bodies.contains(FALLBACK_BODY)) return std::nullopt;
  return bodies;
}

const NativeBodyDefinition& body(const ActorState& actor) {
  static const NativeBodyDefinition none{0, 0, 0, 0, 0, 0};
  const Catalog& loaded = catalog();
  if (!loaded.ok) return none;
  const auto found = loaded.bodies.find(actor.vehicle);
  return found != loaded.bodies.end() ? found->second : loaded.bodies.at(FALLBACK_BODY);
}

std::vector<engine::Vec2i> walk_points(engine::Vec2i start, engine::Vec2i end, int64_t stride) {
  stride = std::max<int64_t>(1, stride);
  const int64_t dx = static_cast<int64_t>(end.x) - start.x;
  const int64_t dy = static_cast<int64_t>(end.y) - start.y;
  const bool major_x = std::abs(dy) < std::abs(dx);
  const int64_t major_delta = major_x ? dx : dy;
  const int64_t minor_delta = major_x ? dy : dx;
  const int64_t length = std::abs(major_delta);
  const int64_t sign = major_delta >= 0 ? 1 : -1;
  const int64_t k = classic_ballistics::quot(minor_delta * 65536, length + 1);
  const int64_t major_start = major_x ? start.x : start.y;
  int64_t accumulator = static_cast<int64_t>(major_x ? start.y : start.x) * 65536;
  std::vector<engine::Vec2i> points;
  for (int64_t d = 0; d < length + stride; d += stride) {
    accumulator += k * stride;
    const auto major = static_cast<int32_t>(major_start + sign * d);
    const auto minor = static_cast<int32_t>(accumulator >> 16);
    points.push_back(major_x ? engine::Vec2i{major, minor} : engine::Vec2i{minor, major});
  }
  return points;
}

std::vector<CraterSpan> crater_spans(engine::Vec2i, int64_t, int64_t) { return {}; }

int64_t apply(std::vector<ActorState>&, std::vector<MatchEvent>&, engine::Vec2i, const NativeData&) { return 0; }

}  // namespace razaz_combat
