#include "rules/combat.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/terrain.hpp"

namespace combat {

namespace {

constexpr double MISS = std::numeric_limits<double>::infinity();

struct Local {
  double x;
  double y;
};

// The turn back by a box's tilt.
struct Unturn {
  double c;
  double s;
  explicit Unturn(const TiltedBox& box) : c(std::cos(-box.tilt)), s(std::sin(-box.tilt)) {}
  Unturn(double cosine, double sine) : c(cosine), s(sine) {}
};

// The point in the box's own frame: relative to the centre, turned back by the tilt.
Local to_box_frame(engine::Vec2 point, const TiltedBox& box, const Unturn& turn) {
  const double dx = static_cast<double>(point.x) - static_cast<double>(box.center.x);
  const double dy = static_cast<double>(point.y) - static_cast<double>(box.center.y);
  return {dx * turn.c - dy * turn.s, dx * turn.s + dy * turn.c};
}

Local to_box_frame(engine::Vec2 point, const TiltedBox& box) { return to_box_frame(point, box, Unturn(box)); }

// Slack, px, for the rounding of the box's centre in the reach test below.
constexpr double REACH_SLACK = 4.0;

// How far from the mobile's position a point of its box can lie, however tilted: |x| + |y|
// bounds the length of a vector, so this bounds offset plus half the diagonal.
double reach_of(const MobileBody& body) {
  return std::abs(static_cast<double>(body.offset.x)) + std::abs(static_cast<double>(body.offset.y)) +
         (std::abs(static_cast<double>(body.box.x)) + std::abs(static_cast<double>(body.box.y))) / 2.0 + REACH_SLACK;
}

// True when the segment's bounding rectangle stays farther from the mobile's position than its
// reach: the segment cannot meet the box.
bool out_of_reach(engine::Vec2 from, engine::Vec2 to, const ActorState& actor, double reach) {
  const double x = actor.pos.x;
  const double y = actor.pos.y;
  return std::min<double>(from.x, to.x) - reach > x || std::max<double>(from.x, to.x) + reach < x ||
         std::min<double>(from.y, to.y) - reach > y || std::max<double>(from.y, to.y) + reach < y;
}

// Narrows [tmin, tmax] by one slab; false when the segment misses it.
bool clip_slab(double origin, double change, double half, double& tmin, double& tmax) {
  if (std::abs(change) <= PARALLEL_EPSILON) return origin >= -half && origin <= half;
  double near = (-half - origin) / change;
  double far = (half - origin) / change;
  if (near > far) std::swap(near, far);
  tmin = std::max(tmin, near);
  tmax = std::min(tmax, far);
  return tmin <= tmax;
}

engine::Vec2 lerp(engine::Vec2 from, engine::Vec2 to, double fraction) {
  return from + (to - from) * static_cast<float>(fraction);
}

bool is_targetable(const ActorState& actor) { return actor.hp > 0 && !actor.jewel_waiting; }

double segment_box(engine::Vec2 from, engine::Vec2 to, const TiltedBox& box, const Unturn& turn);

// What a trace reads of a mobile: its reach, its box and the box's turn back. They depend only
// on the vehicle, the position and the tilt, so the last ones of a match's two mobiles are
// kept per thread while those stay the same bit for bit.
struct TraceBody {
  bool valid = false;
  int64_t vehicle = 0;
  uint32_t x = 0, y = 0;
  uint64_t tilt = 0;
  double reach = 0.0;
  TiltedBox box;
  double c = 1.0, s = 0.0;

  bool matches(const ActorState& actor) const {
    return valid && vehicle == actor.vehicle && x == std::bit_cast<uint32_t>(actor.pos.x) &&
           y == std::bit_cast<uint32_t>(actor.pos.y) && tilt == std::bit_cast<uint64_t>(actor.tilt);
  }
};

const TraceBody& trace_body(const ActorState& actor, size_t index) {
  constexpr size_t KEPT = 2;
  thread_local std::array<TraceBody, KEPT> kept;
  thread_local TraceBody other;
  TraceBody& entry = index < KEPT ? kept[index] : other;
  if (entry.matches(actor)) return entry;
  const TiltedBox box = body_box(actor);
  const Unturn turn(box);
  entry = {true, actor.vehicle, std::bit_cast<uint32_t>(actor.pos.x), std::bit_cast<uint32_t>(actor.pos.y),
           std::bit_cast<uint64_t>(actor.tilt), reach_of(mobiles::body(actor)), box, turn.c, turn.s};
  return entry;
}

}  // namespace

int64_t launch_theta(double angle, int64_t facing, double rotation) {
  const double aim = facing > 0 ? angle : 180.0 - angle;
  return static_cast<int64_t>(aim - rotation * 180.0 / std::numbers::pi);
}

engine::Vec2i launch_velocity_fp(double angle, double power, int64_t facing, double rotation,
                                 double power_offset, int64_t force_max, int64_t native_offset) {
  const int64_t theta = launch_theta(angle, facing, rotation);
  const int64_t native = classic_ballistics::native_power(power + power_offset, force_max) + native_offset;
  return classic_ballistics::launch_velocity_fp(theta, native);
}

TiltedBox body_box(const ActorState& actor) {
  const MobileBody body = mobiles::body(actor);
  const double c = std::cos(actor.tilt);
  const double s = std::sin(actor.tilt);
  const double ox = body.offset.x;
  const double oy = body.offset.y;
  const engine::Vec2 turned(static_cast<float>(ox * c - oy * s), static_cast<float>(ox * s + oy * c));
  return {actor.pos + turned, body.box, actor.tilt};
}

engine::Vec2 box_center(const ActorState& actor) { return body_box(actor).center; }

double box_gap(engine::Vec2 point, const TiltedBox& box) {
  const Local p = to_box_frame(point, box);
  const double gx = std::max(std::abs(p.x) - static_cast<double>(box.size.x) / 2.0, 0.0);
  const double gy = std::max(std::abs(p.y) - static_cast<double>(box.size.y) / 2.0, 0.0);
  return std::sqrt(gx * gx + gy * gy);
}

double box_gap(engine::Vec2 point, const ActorState& actor) { return box_gap(point, body_box(actor)); }

namespace {

double segment_box(engine::Vec2 from, engine::Vec2 to, const TiltedBox& box, const Unturn& turn) {
  const Local a = to_box_frame(from, box, turn);
  const Local b = to_box_frame(to, box, turn);
  double tmin = 0.0;
  double tmax = 1.0;
  if (!clip_slab(a.x, b.x - a.x, static_cast<double>(box.size.x) / 2.0, tmin, tmax)) return MISS;
  if (!clip_slab(a.y, b.y - a.y, static_cast<double>(box.size.y) / 2.0, tmin, tmax)) return MISS;
  if (tmax < 0.0 || tmin > 1.0) return MISS;
  return std::clamp(tmin, 0.0, 1.0);
}

}  // namespace

double segment_box(engine::Vec2 from, engine::Vec2 to, const TiltedBox& box) {
  return segment_box(from, to, box, Unturn(box));
}

double segment_box(engine::Vec2 from, engine::Vec2 to, const ActorState& actor) {
  return segment_box(from, to, body_box(actor));
}

std::optional<ContactRecord> trace_actors(engine::Vec2 from, engine::Vec2 to,
                                          const std::vector<ActorState>& actors, int ignored) {
  double best = MISS;
  int best_index = -1;
  for (size_t i = 0; i < actors.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index == ignored || !is_targetable(actors[i])) continue;
    const TraceBody& body = trace_body(actors[i], i);
    if (out_of_reach(from, to, actors[i], body.reach)) continue;
    const double fraction = segment_box(from, to, body.box, Unturn(body.c, body.s));
    if (fraction < best) {
      best = fraction;
      best_index = index;
    }
  }
  if (best_index < 0) return std::nullopt;
  return ContactRecord{lerp(from, to, best), best_index, best, std::nullopt};
}

std::optional<ContactRecord> trace_segment(engine::Vec2 from, engine::Vec2 to, const Terrain& terrain,
                                           const std::vector<ActorState>& actors, int ignored) {
  const auto ground = terrain.raycast(from, to);
  const auto mobile = trace_actors(from, to, actors, ignored);
  if (mobile && (!ground || *mobile->fraction < ground->fraction)) {
    return ContactRecord{mobile->position, mobile->actor, std::nullopt, std::nullopt};
  }
  if (ground) return ContactRecord{ground->position, -1, std::nullopt, std::nullopt};
  return std::nullopt;
}

std::optional<ContactRecord> burrow_exit(const Terrain& terrain, engine::Vec2 from, engine::Vec2 to) {
  const engine::Vec2 d = to - from;
  const int64_t steps = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(static_cast<double>(d.length()))));
  for (int64_t i = 1; i <= steps; ++i) {
    // from + (to - from) x i / steps in float vectors: the product first, then the division.
    const engine::Vec2 point = from + d * static_cast<float>(i) / static_cast<float>(steps);
    if (!terrain.is_solid(point)) {
      return ContactRecord{point, -1, static_cast<double>(i) / static_cast<double>(steps), std::nullopt};
    }
  }
  return std::nullopt;
}

int64_t blast_damage(double center_distance, double base_damage, double radius) {
  return static_cast<int64_t>(base_damage * radius / std::max(center_distance, 1.0));
}

engine::Vec2 swung_position(engine::Vec2 position, engine::Vec2 velocity, double age, double amplitude,
                            double phase) {
  if (amplitude == 0.0) return position;
  const double length = std::hypot(static_cast<double>(velocity.x), static_cast<double>(velocity.y));
  if (length == 0.0) return position;
  const double swing = amplitude * std::sin(2.0 * std::numbers::pi * age + phase);
  const double nx = -static_cast<double>(velocity.y) / length;
  const double ny = static_cast<double>(velocity.x) / length;
  return position + engine::Vec2(static_cast<float>(nx * swing), static_cast<float>(ny * swing));
}

}  // namespace combat
