/*
 * Finds what a moving shell meets and works out the damage and crater of its blast, using body
 * sizes, tilt tables and weapon numbers from one catalog that is read on first use and then kept.
 * A segment is walked in integer steps: points are tested against the ground, the hit boxes and,
 * in jewel mode, the jewels, and a coarse hit is searched again in single steps. prepare has to
 * stamp a shell before t1_parameters turns it into the record that apply and amount use. Hit boxes
 * and blast distances both start from origin plus tilt_offset, so a change there moves hits and
 * damage alike.
 */
#include "mobiles/razaz_combat.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/vec2.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/native_catalog_reader.hpp"
#include "mobiles/native_shot.hpp"
#include "mobiles/razaz_weather.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/damage.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace razaz_combat {

namespace {

using classic_ballistics::quot;
using engine::Vec2i;
using Json = NativeCatalogReader::Json;

constexpr int64_t LARGE_BODY = 1;
constexpr int64_t FIXED_ONE = 65536;
constexpr int64_t ORVATH_TOP_MARGIN = 500;
constexpr int64_t ORVATH_EXTRA_REACH = 1000;

// Read once; empty when the package's catalog is missing or refused.
const std::optional<NativeCombatCatalog>& loaded() {
  // A failed read is kept as well: the static is set once, so no later call tries the file again.
  static const std::optional<NativeCombatCatalog> instance = [] {
    std::string problem;
    return NativeCatalogReader::load(CATALOG_FILE, "razaz_combat", "native combat catalog", parse_catalog, problem);
  }();
  return instance;
}

Vec2i add(Vec2i a, Vec2i b) { return {a.x + b.x, a.y + b.y}; }

// Minus the tilt in whole degrees, rounded half away from zero.
int64_t tilt_degrees(const ActorState& actor) {
  return -static_cast<int64_t>(std::round(actor.tilt * 180.0 / std::numbers::pi));
}

ContactRecord record_at(Vec2i point, int actor) {
  ContactRecord record;
  record.position = engine::Vec2(static_cast<float>(point.x), static_cast<float>(point.y));
  record.actor = actor;
  record.fraction = 0.0;
  return record;
}

// One direction of a DDA walk: the major axis, its sign and length, and the 16.16 minor step.
struct Walk {
  bool x_major = true;
  int64_t length = 0;
  int64_t sign = 1;
  int64_t step = 0;
  int64_t major0 = 0;
  int64_t minor0 = 0;

  Walk(Vec2i start, Vec2i end) {
    const int64_t dx = static_cast<int64_t>(end.x) - start.x;
    const int64_t dy = static_cast<int64_t>(end.y) - start.y;
    x_major = std::abs(dy) < std::abs(dx);
    const int64_t major = x_major ? dx : dy;
    const int64_t minor = x_major ? dy : dx;
    length = std::abs(major);
    sign = major >= 0 ? 1 : -1;
    // Dividing by length + 1 also covers start equal to end, where length is 0. From (0, 0) to
    // (10, 5) the step is 327680 / 11 = 29789.
    step = quot(minor * FIXED_ONE, length + 1);
    major0 = x_major ? start.x : start.y;
    minor0 = x_major ? start.y : start.x;
  }

  Vec2i point(int64_t offset, int64_t accumulator) const {
    const auto major = static_cast<int32_t>(major0 + sign * offset);
    const auto minor = static_cast<int32_t>(accumulator >> 16);
    return x_major ? Vec2i(major, minor) : Vec2i(minor, major);
  }
};

// Refines a coarse hit at offset d: the block d - stride .. d - 1 against what the coarse hit
// met (ground or bodies).
// The hit boxes of the live, vulnerable actors, worked out once for a whole walk: the
// actors stand still while a shell's segment is walked.
struct BodyBox {
  int actor;
  int64_t left, right, top, bottom;

  bool contains(Vec2i p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
};

std::optional<BodyBox> body_box(const ActorState& actor, int index);

// A mobile's box depends only on these fields and the loaded catalog, so the last box of each
// mobile is kept per thread while they stay the same.
struct BoxMemo {
  bool valid = false;
  int64_t vehicle = 0;
  bool alive = false;
  bool invulnerable = false;
  float x = 0.0f, y = 0.0f;
  double tilt = 0.0;
  std::optional<BodyBox> box;

  // Has to compare every actor field that body_box reads, directly or through body, origin and
  // tilt_offset; a field left out would keep a stale box in use. Health counts only as alive or
  // not, so a drop from 100 to 50 keeps the box.
  bool matches(const ActorState& actor) const {
    return valid && vehicle == actor.vehicle && alive == (actor.hp > 0) && invulnerable == actor.invulnerable &&
           x == actor.pos.x && y == actor.pos.y && tilt == actor.tilt;
  }
};

// The reference points into thread-local storage that a later call may overwrite, and indexes from
// 2 up share a single slot, so body_boxes copies the box at once.
const std::optional<BodyBox>& kept_body_box(const ActorState& actor, size_t index) {
  constexpr size_t KEPT = 2;
  thread_local std::array<BoxMemo, KEPT> memo;
  thread_local std::optional<BodyBox> uncached;
  if (index >= KEPT) return uncached = body_box(actor, static_cast<int>(index));
  BoxMemo& kept = memo[index];
  if (!kept.matches(actor)) {
    kept = {true, actor.vehicle, actor.hp > 0, actor.invulnerable, actor.pos.x, actor.pos.y, actor.tilt,
            body_box(actor, static_cast<int>(index))};
  }
  return kept.box;
}

// The boxes of a walk, held without an allocation for a match's two mobiles.
class BodyBoxes {
 public:
  void add(const BodyBox& box) {
    if (count_ < held_.size()) {
      held_[count_++] = box;
      return;
    }
    if (more_.empty()) more_.assign(held_.begin(), held_.end());
    more_.push_back(box);
  }
  // The span points into this object, which has to outlive it and must not get another box while
  // the span is in use.
  std::span<const BodyBox> view() const {
    return more_.empty() ? std::span<const BodyBox>(held_.data(), count_) : std::span<const BodyBox>(more_);
  }

 private:
  std::array<BodyBox, 2> held_{};
  size_t count_ = 0;
  std::vector<BodyBox> more_;
};

// The boxes of every live, vulnerable actor, or only of those that reach into `within`.
BodyBoxes body_boxes(const std::vector<ActorState>& actors, const std::optional<BodyBox>& within = std::nullopt) {
  BodyBoxes boxes;
  for (size_t i = 0; i < actors.size(); ++i) {
    const auto& box = kept_body_box(actors[i], i);
    if (!box) continue;
    if (within && (box->right < within->left || within->right < box->left || box->bottom < within->top ||
                   within->bottom < box->top)) {
      continue;
    }
    boxes.add(*box);
  }
  return boxes;
}

// Every point a walk may test lies in this box. The walk runs up to a stride past its end,
// which carries its minor axis up to two strides on, and the minor steps round down; the box
// is widened by more.
BodyBox walk_reach(Vec2i start, Vec2i end, int64_t stride) {
  const int64_t margin = 2 * stride + 2;
  return {-1, std::min<int64_t>(start.x, end.x) - margin, std::max<int64_t>(start.x, end.x) + margin,
          std::min<int64_t>(start.y, end.y) - margin, std::max<int64_t>(start.y, end.y) + margin};
}

// No solid pixel in the walk's reach.
bool walk_in_open_sky(const BodyBox& reach, const Terrain& terrain) {
  return terrain.open_above(true, reach.left, reach.right, reach.bottom);
}

// The match whose jewels a walk must test, or null outside jewel mode; asked once per walk.
const Match* jewel_match(const Match* model) { return model && jewel_combat::enabled(*model) ? model : nullptr; }

// The order decides when several things share a point: ground first, then the lowest actor index,
// then jewels. Jewels are tested only when bodies is set, so a shell that skips actors skips them
// too.
std::optional<ContactRecord> contact_at(Vec2i point, const Terrain& terrain, std::span<const BodyBox> boxes,
                                        bool ground, bool bodies, const Match* jewels) {
  if (ground && terrain.native_solid(point)) return record_at(point, -1);
  if (!bodies) return std::nullopt;
  for (const BodyBox& box : boxes) {
    if (box.contains(point)) return record_at(point, box.actor);
  }
  return jewels ? jewel_combat::point(*jewels, point) : std::nullopt;
}

// Searches only for the kind of thing the coarse hit met, so a body hit cannot turn into a ground
// hit found slightly earlier. If the block holds nothing of that kind, the coarse record stands.
std::optional<ContactRecord> refine(const Walk& walk, int64_t d, int64_t stride, const ContactRecord& coarse,
                                    const Terrain& terrain, std::span<const BodyBox> boxes,
                                    const Match* jewels) {
  const bool ground = coarse.actor < 0 && !coarse.jewel;
  // Starts from the accumulator of the previous coarse point: with stride 4 and d = 8, offsets 4
  // to 7 use 9 to 12 minor steps, and 12 is also the coarse count at offset 8.
  int64_t accumulator = walk.minor0 * FIXED_ONE + walk.step * d;
  for (int64_t f = d - stride; f < d; ++f) {
    accumulator += walk.step;
    const auto hit = contact_at(walk.point(f, accumulator), terrain, boxes, ground, !ground, jewels);
    if (hit) return hit;
  }
  return coarse;
}

bool is_roza_shell(const ShellState& shell) { return shell.vehicle == vehicle_ids::ROZA && !shell.beacon; }

}  // namespace

std::optional<NativeCombatCatalog> parse_catalog(std::string_view text, std::string& problem) {
  return NativeCatalogReader::parse_combat(text, problem);
}

bool warmup() { return loaded().has_value(); }

const NativeCombatCatalog& catalog() {
  static const NativeCombatCatalog none;
  return loaded() ? *loaded() : none;
}

// An unknown vehicle takes the fallback row. at throws if that row is absent, so a loaded catalog
// has to contain it.
const NativeBodyDefinition& body(const ActorState& actor) {
  static const NativeBodyDefinition none{0, 0, 0, 0, 0, 0};
  const std::optional<NativeCombatCatalog>& state = loaded();
  if (!state) return none;
  const auto found = state->bodies.find(actor.vehicle);
  return found != state->bodies.end() ? found->second : state->bodies.at(FALLBACK_BODY);
}

Vec2i origin(const ActorState& actor) {
  const engine::Vec2 down(0.0f, static_cast<float>(body(actor).origin_y));
  const engine::Vec2 feet = actor.pos + down.rotated(static_cast<float>(actor.tilt));
  return {static_cast<int32_t>(std::trunc(feet.x)), static_cast<int32_t>(std::trunc(feet.y))};
}

// Picks one table step per ten degrees, with different limits for the two signs: 27 gives 31 / 10
// = 3, while -27 gives 23 / 10 = 2. The caps of 6 and 5 are the last indexes of the x rows and the
// shorter y row. x changes sign with the tilt, y does not.
Vec2i tilt_offset(const ActorState& actor) {
  const NativeBodyDefinition& row = body(actor);
  const NativeTiltTable& tilt = catalog().tilt;
  const int64_t a = tilt_degrees(actor);
  const int64_t step = a > 0 ? quot(a + 4, 10) : quot(-a - 4, 10);
  const bool large = (row.flags & LARGE_BODY) != 0;
  const auto x_index = static_cast<size_t>(std::min<int64_t>(step, 6));
  const int64_t x = (large ? tilt.x_large : tilt.x_small)[x_index] * (a > 0 ? 1 : -1);
  const int64_t y = large ? 0 : tilt.y[static_cast<size_t>(std::min<int64_t>(step, 5))];
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

Vec2i center(const ActorState& actor) {
  const NativeBodyDefinition& row = body(actor);
  const Vec2i base = add(origin(actor), tilt_offset(actor));
  // Halfway between bottom and height, measured up from the tilted origin: height 40 and bottom 4
  // give 18 + 4 = 22 pixels.
  const int64_t lift = quot(row.height - row.bottom, 2) + row.bottom;
  return {base.x, static_cast<int32_t>(base.y - lift)};
}

namespace {

// Returning no box is what keeps dead and invulnerable actors from being hit. y grows downward, so
// height 40 and bottom 4 put the box 4 to 44 pixels above the tilted origin.
std::optional<BodyBox> body_box(const ActorState& actor, int index) {
  if (actor.hp <= 0 || actor.invulnerable) return std::nullopt;
  const NativeBodyDefinition& row = body(actor);
  const Vec2i a = add(origin(actor), tilt_offset(actor));
  const int64_t h = quot(row.width, 2);
  return BodyBox{index, a.x - h, a.x + h, a.y - row.height - row.bottom, a.y - row.bottom};
}

}  // namespace

bool hit_actor(Vec2i point, const ActorState& actor) {
  const std::optional<BodyBox> box = body_box(actor, 0);
  return box && box->contains(point);
}

// Gives the blast strength in thousandths, 1000 at the impact and 0 from the rim on, which lies 10
// pixels beyond half the dimension. Aspect stretches the blast sideways: 200 halves dx. With
// dimension 80, aspect 100 and a delta of (30, 0), r is 50 and the result is 20 * 1000 / 50 = 400.
int64_t falloff(Vec2i delta, int64_t dimension, int64_t aspect) {
  const int64_t dx = quot(static_cast<int64_t>(delta.x) * 100, std::max<int64_t>(1, aspect));
  const int64_t dy = delta.y;
  const int64_t r = quot(dimension, 2) + 10;
  const int64_t s = dx * dx + dy * dy;
  if (r <= 0 || s >= r * r) return 0;
  const double factor = (static_cast<double>(r) - std::sqrt(static_cast<double>(s))) * 1000.0 / static_cast<double>(r);
  return static_cast<int64_t>(factor);
}

// Each stage cuts to an integer, so their order is part of the result. Power 300 at falloff 400
// gives 120, percent 130 makes 156, a weather bonus of 20 makes 171, and vulnerability 100 with 5
// defense points (v = 96) leaves 164 before modify_damage.
int64_t amount(const ActorState& actor, Vec2i impact, const NativeData& shot) {
  const Vec2i c = center(actor);
  const int64_t f = falloff({c.x - impact.x, c.y - impact.y}, shot.dimension, shot.aspect);
  int64_t d = quot(shot.power * f, 1000);
  d = quot(d * shot.percent, 100);
  d = quot(d * (100 + quot(shot.weather_bonus, 2)), 100);
  const NativeBodyDefinition& row = body(actor);
  const int64_t defense = player_attributes::points(actor.attributes, player_attributes::DEFENSE);
  int64_t v = row.vulnerability - quot(8 * defense, 10);
  const int64_t attack = shot.flags;
  const int64_t types = row.flags;
  // Each attack bit gains 4 against one body type and loses 4 against another: 1 gains on 8 and
  // loses on 2, 2 gains on 4 and loses on 8, 4 gains on 2 and loses on 4. Bits add up, so attack 3
  // against type 8 changes nothing.
  if ((types & 8) != 0) v += ((attack & 2) != 0 ? -4 : 0) + ((attack & 1) != 0 ? 4 : 0);
  if ((types & 4) != 0) v += ((attack & 4) != 0 ? -4 : 0) + ((attack & 2) != 0 ? 4 : 0);
  if ((types & 2) != 0) v += ((attack & 4) != 0 ? 4 : 0) + ((attack & 1) != 0 ? -4 : 0);
  d = quot(d * v, 100);
  return gelo_effects::modify_damage(actor, d, shot.resistance_flags.value_or(shot.flags));
}

int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, Vec2i impact, const NativeData& shot) {
  int64_t total = 0;
  for (size_t i = 0; i < actors.size(); ++i) {
    if (actors[i].hp <= 0 || actors[i].invulnerable) continue;
    // An actor outside the blast still reaches deal_damage, with whatever modify_damage makes of
    // 0.
    total += damage::deal_damage(actors, events, static_cast<int>(i), amount(actors[i], impact, shot));
  }
  return total;
}

void prepare(ShellState& shell, const ActorState& actor) {
  if (shell.vehicle != vehicle_ids::RAZAZ || shell.weapon != 0 || shell.beacon) return;
  const NativeWeaponRow& t1 = catalog().t1;
  // Divisor 1 counts the points in full: ATTACK 10 adds 30 damage and DIG 10 adds 5 to the
  // dimension.
  native_shot::stamp(shell, actor, t1.power, t1.dimension, 1, shell.razaz_dimension, shell.razaz_crater_percent);
}

NativeData t1_parameters(const ShellState& shell, const ActorState& actor) {
  const NativeWeaponRow& t1 = catalog().t1;
  NativeData data = native_shot::parameters(shell, actor, shell.razaz_dimension, t1.aspect, t1.flags);
  data.resistance_flags = gelo_effects::attack_mask(vehicle_ids::RAZAZ, 0);
  return data;
}

std::optional<ContactRecord> point_contact(Vec2i point, const Terrain& terrain, const std::vector<ActorState>& actors,
                                           bool ground, bool bodies, const Match* model) {
  const BodyBoxes boxes = bodies ? body_boxes(actors) : BodyBoxes{};
  return contact_at(point, terrain, boxes.view(), ground, bodies,
                    jewel_match(model));
}

std::optional<ContactRecord> projectile_contact(Vec2i start, Vec2i end, const Terrain& terrain,
                                                const std::vector<ActorState>& actors, ShellState* shell,
                                                Match* model) {
  const int64_t stride = std::max<int64_t>(1, shell ? shell->native_contact_stride : DEFAULT_STRIDE);
  const bool bodies = !(shell && shell->skip_actors);
  const bool sampling = model && shell;
  const bool sparks = sampling && model->display_events && is_roza_shell(*shell);
  const Walk walk(start, end);
  const BodyBox reach = walk_reach(start, end, stride);
  const BodyBoxes held = bodies ? body_boxes(actors, reach) : BodyBoxes{};
  const std::span<const BodyBox> boxes = held.view();
  const Match* jewels = jewel_match(model);
  const bool ground = !walk_in_open_sky(reach, terrain);
  // With no ground, mobile or jewel in reach no point can meet anything.
  const bool may_meet = ground || !boxes.empty() || (bodies && jewels != nullptr);
  engine::List samples;
  bool force_sampled = false;
  std::optional<ContactRecord> result;
  int64_t accumulator = walk.minor0 * FIXED_ONE;
  for (int64_t d = 0; d < walk.length + stride; d += stride) {
    accumulator += walk.step * stride;
    const Vec2i p = walk.point(d, accumulator);
    // Runs before the hit test, so the point that hits is sampled too; the returned flag is handed
    // to the next call.
    if (sampling) force_sampled = razaz_weather::sample(*model, *shell, p, force_sampled);
    if (sparks) {
      samples.insert(samples.end(), {int64_t{p.x}, int64_t{p.y}, shell->native_force, int64_t{shell->electric ? 1 : 0}});
    }
    // Continues instead of leaving the loop, because weather and spark samples are still due for
    // the remaining points.
    if (!may_meet) continue;
    const auto hit = contact_at(p, terrain, boxes, ground, bodies, jewels);
    if (!hit) continue;
    // Offset 0 has no earlier block; refining it would test points behind the start.
    result = d == 0 ? hit : refine(walk, d, stride, *hit, terrain, boxes, jewels);
    // Leaves only the loop, so the sparks gathered up to the hit are still published below.
    break;
  }
  if (model && !samples.empty()) {
    model->events.push_back(
        match_event::make("roza_spark_samples", {{"tick", model->spark_tick}, {"samples", std::move(samples)}}));
  }
  return result;
}

// Steps exactly as projectile_contact does for the same stride, so the two loops have to change
// together. Length 10 with stride 4 gives offsets 0, 4, 8 and 12, the last one past the end.
std::vector<Vec2i> walk_points(Vec2i start, Vec2i end, int64_t stride) {
  stride = std::max<int64_t>(1, stride);
  const Walk walk(start, end);
  std::vector<Vec2i> points;
  int64_t accumulator = walk.minor0 * FIXED_ONE;
  for (int64_t d = 0; d < walk.length + stride; d += stride) {
    accumulator += walk.step * stride;
    points.push_back(walk.point(d, accumulator));
  }
  return points;
}

// The target only sets the direction: the walk goes on past it, two pixels at a time, until it
// hits something or leaves the world, with 500 pixels of room above the top. Boxes are therefore
// not narrowed to a reach, and a hit is reported unrefined.
std::optional<ContactRecord> orvath_contact(Vec2i start, Vec2i target, const Terrain& terrain,
                                            const std::vector<ActorState>& actors, const Match* model) {
  const Walk walk(start, target);
  const int64_t step = walk.step * 2;
  const engine::Vec2 world = terrain.world_size();
  const auto w = static_cast<int64_t>(world.x);
  const auto h = static_cast<int64_t>(world.y);
  const BodyBoxes held = body_boxes(actors);
  const std::span<const BodyBox> boxes = held.view();
  const Match* jewels = jewel_match(model);
  int64_t accumulator = walk.minor0 * FIXED_ONE;
  for (int64_t d = 0; d < (w + h + ORVATH_EXTRA_REACH) * 2; d += 2) {
    accumulator += step;
    const Vec2i p = walk.point(d, accumulator);
    if (p.x < 0 || p.x > w || p.y < -ORVATH_TOP_MARGIN || p.y > h) return std::nullopt;
    if (auto hit = contact_at(p, terrain, boxes, true, true, jewels)) return hit;
  }
  return std::nullopt;
}

// Walks an eighth of a circle of radius dimension / 2 and mirrors each step into four rows, with
// half widths scaled by aspect. Rows can repeat: radius 2 at aspect 100 gives nine, with the
// offsets 1, -1, 2 and -2 twice each.
std::vector<CraterSpan> crater_spans(Vec2i center, int64_t dimension, int64_t aspect) {
  std::vector<CraterSpan> rows;
  const int64_t r = quot(dimension, 2);
  if (r < 0) return rows;
  // One row, then four per step of the eighth circle: at most r steps.
  rows.reserve(static_cast<size_t>(4 * r + 5));
  auto row = [&](int64_t dy, int64_t half) {
    if (half > 0) rows.push_back({center.y + dy, center.x - half, center.x + half});
  };
  row(0, quot(r * aspect, 100));
  // Integer midpoint circle: a negative e holds y and grows by t = 2x + 3, otherwise y drops and e
  // grows by g = 2(x - y) + 5, with x and y as they were before the step.
  int64_t e = 1 - r;
  int64_t g = 5 - 2 * r;
  int64_t t = 3;
  int64_t x = 0;
  int64_t y = r;
  while (x <= y) {
    x += 1;
    int64_t p = g;
    if (e < 0) {
      g = t;
    } else {
      p += 2;
      y -= 1;
    }
    e += g;
    t += 2;
    g = p + 2;
    row(y, quot(x * aspect, 100));
    row(-y, quot(x * aspect, 100));
    row(x, quot(y * aspect, 100));
    row(-x, quot(y * aspect, 100));
  }
  return rows;
}

}  // namespace razaz_combat
