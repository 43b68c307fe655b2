/*
 * Flies a ricocheting shell tick by tick on the one-pixel mask. Match::advance_zuva supplies the
 * body and weather tests and calls tick, which sweeps from the old pixel to the new one and then
 * bounces the shell, explodes it or lets it fly on; advance_zuva turns the outcome into
 * explosions, events and removal. begin must have set kind, speed and limit beforehand, and
 * finish_frame closes each tick that the shell survives. The two share g_ctr as a clock: -1 until
 * the first bounce, then counting ticks up to g_limit.
 */
#include "mobiles/zuva_flight.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/vec2.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/razaz_weather.hpp"
#include "mobiles/zuva_combat.hpp"
#include "mobiles/zuva_surface.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/combat.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace zuva_flight {

namespace {

using engine::Vec2i;
using zuva_surface::CEILING;
using zuva_surface::FAR;

constexpr int64_t FIXED = classic_ballistics::SCALE;

// The shift rounds toward minus infinity, so -1 becomes pixel -1 and not 0, which keeps a point
// just left of the mask outside it.
Vec2i whole_pixels(Vec2i fixed) { return {fixed.x >> 8, fixed.y >> 8}; }
Vec2i fixed_point(Vec2i pixel) {
  return {static_cast<int32_t>(pixel.x * FIXED), static_cast<int32_t>(pixel.y * FIXED)};
}

// The one-pixel mask a tick runs on.
struct Mask {
  std::span<const uint8_t> cells;
  int64_t w = 0;
  int64_t h = 0;

  // Points outside the mask count as air, and so does a cell beyond the end of a span shorter than
  // w x h.
  bool solid(Vec2i p) const {
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return false;
    const auto index = static_cast<size_t>(p.y * w + p.x);
    return index < cells.size() && cells[index] != 0;
  }
  bool outside_flight(Vec2i p) const { return p.x < 0 || p.x > w - 1 || p.y < CEILING || p.y > h - 1; }
  // Brings an outside point onto the border, where on_edge holds, so snap_out leaves such a
  // contact alone.
  Vec2i clamped(Vec2i p) const {
    return {static_cast<int32_t>(std::clamp<int64_t>(p.x, 0, w - 1)),
            static_cast<int32_t>(std::clamp<int64_t>(p.y, CEILING, h - 1))};
  }
  bool on_edge(Vec2i p) const { return p.x == 0 || p.x == w - 1 || p.y == CEILING || p.y == h - 1; }
};

struct SweepContact {
  Vec2i point;
  bool mobile = false;
};

// The sweep's line: the major axis steps one pixel at a time, the minor one in 16.16.
class SweepLine {
 public:
  SweepLine(Vec2i from, Vec2i to) {
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    // Equal distances make y the major axis.
    x_major_ = std::llabs(dy) < std::llabs(dx);
    const int64_t major_delta = x_major_ ? dx : dy;
    const int64_t minor_delta = x_major_ ? dy : dx;
    length_ = std::llabs(major_delta);
    step_ = major_delta < 0 ? -1 : 1;
    // The divisor is length + 1, so a shell that does not move gives slope 0 and no division by
    // zero. From (0, 0) to (20, 10) the slope is 655360 / 21 = 31207, and coarse(0) is (1, 3).
    slope_ = classic_ballistics::quot(minor_delta * 65536, length_ + 1);
    first_major_ = (x_major_ ? from.x : from.y) + step_;
    start_minor_ = static_cast<int64_t>(x_major_ ? from.y : from.x) * 65536;
  }

  int64_t length() const { return length_; }
  // The coarse point at major offset d: its minor coordinate is that of offset d + 8.
  Vec2i coarse(int64_t d) const { return at(first_major_ + d * step_, start_minor_ + slope_ * (d + SWEEP_STRIDE)); }
  // The refined point at major offset i (d - 8 <= i < d): the minor of offset i + 9.
  Vec2i refined(int64_t i) const { return at(first_major_ + i * step_, start_minor_ + slope_ * (i + 9)); }

 private:
  Vec2i at(int64_t major, int64_t accumulator) const {
    const int64_t minor = accumulator >> 16;
    return x_major_ ? Vec2i(static_cast<int32_t>(major), static_cast<int32_t>(minor))
                    : Vec2i(static_cast<int32_t>(minor), static_cast<int32_t>(major));
  }

  bool x_major_ = false;
  int64_t length_ = 0;
  int64_t step_ = 1;
  int64_t slope_ = 0;
  int64_t first_major_ = 0;
  int64_t start_minor_ = 0;
};

// The first point of the block before coarse offset d that passes the test, else `coarse`.
template <typename Test>
Vec2i refine(const SweepLine& line, int64_t d, Vec2i coarse, const Test& test) {
  // Offset 0 has no block before it.
  if (d == 0) return coarse;
  for (int64_t i = d - SWEEP_STRIDE; i < d; ++i) {
    const Vec2i point = line.refined(i);
    if (test(point)) return point;
  }
  return coarse;
}

std::optional<SweepContact> sweep(const Mask& mask, Vec2i from, Vec2i to, bool bodies, const BodyTest& hit_mobile,
                                  const WeatherSample& weather) {
  const SweepLine line(from, to);
  bool force_sampled = false;
  // The bound lets the last sample fall one to eight pixels past the end: a length of 20 samples
  // offsets 0, 8, 16 and 24, the last lying 25 pixels from the start.
  for (int64_t d = 0; d < line.length() + SWEEP_STRIDE; d += SWEEP_STRIDE) {
    const Vec2i p = line.coarse(d);
    // Weather is sampled at every coarse point reached, before the contact tests, and its answer
    // is handed to the next sample. Refined points are not sampled.
    force_sampled = weather(p, force_sampled);
    // Ground is tested before mobiles, so it wins when both hold the same coarse point.
    if (mask.solid(p)) return SweepContact{refine(line, d, p, [&mask](Vec2i q) { return mask.solid(q); }), false};
    if (bodies && hit_mobile(p)) return SweepContact{refine(line, d, p, hit_mobile), true};
    if (mask.outside_flight(p)) return SweepContact{mask.clamped(p), false};
  }
  return std::nullopt;
}

// Moves a ground contact to the air beside and above it; `pos` follows in whole pixels.
Vec2i snap_out(const Mask& mask, Vec2i contact, Vec2i& pos) {
  if (mask.on_edge(contact)) return contact;
  int64_t x = contact.x;
  int64_t y = contact.y;
  // A scan that returns its own start or the FAR sentinel leaves the coordinate alone. For x 100
  // the scan starts at 108; a result of 104 moves x to 105, and the scan to the right then starts
  // at 97.
  const int64_t left = zuva_surface::scan_left(mask.cells, mask.w, mask.h, y, x + 8);
  if (left != x + 8 && left != -FAR) x = left + 1;
  const int64_t right = zuva_surface::scan_right(mask.cells, mask.w, mask.h, x - 8, y);
  if (right != x - 8 && right != FAR) x = right - 1;
  pos.x = static_cast<int32_t>(x * FIXED);
  const Vec2i moved(static_cast<int32_t>(x), static_cast<int32_t>(y));
  // With no ground below, only the sideways move counts, and pos.y keeps the contact's height.
  if (zuva_surface::scan_down(mask.cells, mask.w, mask.h, y, x) == FAR) return moved;
  const int64_t below = zuva_surface::scan_down(mask.cells, mask.w, mask.h, y - 8, x);
  if (below != y - 8 && below != FAR) y = below - 1;
  const int64_t above = zuva_surface::scan_up(mask.cells, mask.w, mask.h, y + 8, x);
  if (above != y + 8 && above != -FAR) y = above + 1;
  pos.y = static_cast<int32_t>(y * FIXED);
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// The velocity leaving a bounce at the snapped point: the reversed heading mirrored about the
// surface's normal, at the kind's fixed speed; straight back when no probe could read it.
Vec2i bounce_velocity(const Mask& mask, Vec2i snapped, Vec2i velocity, int64_t speed) {
  const SurfaceAngle surface = zuva_surface::angle_at(mask.cells, mask.w, mask.h, snapped.x, snapped.y);
  const Vec2i reversed(Vec2i::wrap_sub(0, velocity.x), Vec2i::wrap_sub(0, velocity.y));
  const int64_t heading = classic_ballistics::velocity_angle(reversed);
  // A surface angle of 0 puts the normal at 90, so a reversed heading of 60 leaves at 120. The
  // incoming speed plays no part.
  const int64_t turned = surface.ok ? 2 * (surface.angle + 90) - heading : heading;
  const auto s = static_cast<double>(speed);
  return {static_cast<int32_t>(classic_ballistics::s(turned + 90) * s),
          static_cast<int32_t>(-(classic_ballistics::s(turned) * s))};
}

// Wider than Mask::outside_flight by one pixel on the right and at the bottom: x == w and y == h
// still count as inside.
bool out_of_flight(Vec2i p, int64_t w, int64_t h) { return p.x < 0 || p.x > w || p.y > h || p.y < -1000; }

}  // namespace

int64_t kind_of(const ShellState& shell) {
  if (shell.flight == "zuva_t2") return T2;
  if (shell.flight == "zuva_ss") return SS;
  return 0;
}

// kind indexes SPEEDS and LIMITS and must be in their range. fp_pos must already be set, as the
// first sweep's pixel is taken from it.
void begin(ShellState& shell, int64_t kind) {
  shell.g_kind = kind;
  shell.g_ctr = -1;
  shell.g_int = whole_pixels(shell.fp_pos);
  shell.g_speed = SPEEDS[static_cast<size_t>(kind)];
  shell.g_limit = LIMITS[static_cast<size_t>(kind)];
}

RicochetTick tick(ShellState& shell, std::span<const uint8_t> cells, int64_t w, int64_t h,
                  const BodyTest& hit_mobile, const WeatherSample& weather) {
  const Mask mask{cells, w, h};
  Vec2i pos = shell.fp_pos + shell.fp_velocity;
  Vec2i integer = shell.g_int;
  // Only a T2 shell tests for bodies; any other kind passes through mobiles and jewels.
  const auto contact = sweep(mask, whole_pixels(shell.fp_pos), whole_pixels(pos), shell.g_kind == T2, hit_mobile,
                             weather);
  if (contact) {
    integer = contact->point;
    // A contact ends the movement there; the rest of the tick's travel is dropped.
    pos = fixed_point(contact->point);
  }
  int64_t counter = shell.g_ctr;
  bool bounced = false;
  if (contact || counter == shell.g_limit) {
    // Without a contact this block is entered only when counter equals the limit, so the first
    // test holds and contact is not read. Such a timed explosion reports the pixel kept from the
    // previous tick.
    if (counter >= shell.g_limit || contact->mobile) {
      shell.fp_pos = pos;
      shell.g_int = integer;
      return {"explode", integer, contact && contact->mobile, false};
    }
    const Vec2i snapped = snap_out(mask, contact->point, pos);
    // Only the first bounce starts the clock; later ones leave it running, so bouncing does not
    // prolong the flight.
    if (counter == -1) counter = 0;
    shell.fp_velocity = bounce_velocity(mask, snapped, shell.fp_velocity, shell.g_speed);
    bounced = true;
  }
  integer = whole_pixels(pos);
  shell.fp_pos = pos;
  // This follows the bounce, so the new velocity already gains one tick of acceleration, or the
  // tornado's update instead.
  if (shell.tornado) {
    razaz_weather::finish(shell);
  } else {
    shell.fp_velocity += shell.fp_acceleration;
  }
  shell.g_int = integer;
  shell.g_ctr = counter;
  return {out_of_flight(integer, w, h) ? "oob" : "", integer, false, bounced};
}

void finish_frame(ShellState& shell) {
  // The bounce tick itself ends at 1, so with a limit of 5 the shell explodes on the fifth tick
  // after its first bounce, if nothing stops it sooner.
  if (shell.g_ctr != -1) shell.g_ctr += 1;
}

}  // namespace zuva_flight

// ---- The match's tick of a ricochet shell ---------------------------------------------------

namespace {

using engine::Vec2;
using engine::Vec2i;

constexpr size_t ZUVA_TRAIL_LENGTH = 28;

Vec2 as_vec2(Vec2i p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// The first actor other than `ignored` whose native hit box holds the point, else -1.
int64_t first_body_at(const Match& m, Vec2i point, int64_t ignored) {
  for (size_t i = 0; i < m.actors.size(); ++i) {
    if (static_cast<int64_t>(i) != ignored && razaz_combat::hit_actor(point, m.actors[i])) {
      return static_cast<int64_t>(i);
    }
  }
  return -1;
}

void remember_zuva_trail_point(ShellState& shell) {
  shell.trail.push_back(shell.hit_pos);
  if (shell.trail.size() > ZUVA_TRAIL_LENGTH) shell.trail.erase(shell.trail.begin());
}

void remove_shell(Match& m, size_t index) {
  if (index < m.projectiles.size()) m.projectiles.erase(m.projectiles.begin() + static_cast<std::ptrdiff_t>(index));
}

// The special shot hurts everything in its reach on every tick it flies, its shooter too.
void special_shot_blast(Match& m, ShellState& shell) {
  // Marks where this blast's events begin, so that the gold collection can start from there.
  const size_t event_start = m.events.size();
  // The shooter is copied because apply may change the actors, the shooter among them, while it is
  // still reading these values.
  const ActorState shooter = m.actors[static_cast<size_t>(m.shot_actor)];
  jewel_combat::impact(m, shell.hit_pos, &shell, zuva_combat::parameters(shell, shooter));
  zuva_combat::apply(m.actors, m.events, shell.g_int, shell, shooter);
  m.collect_gold_damage(event_start, shell.hit_pos, &shell);
}

}  // namespace

void Match::advance_zuva(ShellState& shell, size_t index, double travel) {
  // Taken from the age before this tick's travel is added, and used for both the sweep and the
  // collision lookup below.
  const int64_t ignored = combat::ignored_shooter(shell.age, static_cast<int>(shot_actor));
  const zuva_flight::BodyTest hit_mobile = [this, ignored](Vec2i p) {
    // A jewel stops the shell as a mobile does.
    return jewel_combat::point(*this, p).has_value() || first_body_at(*this, p, ignored) >= 0;
  };
  const zuva_flight::WeatherSample weather = [this, &shell](Vec2i p, bool force_sampled) {
    return razaz_weather::sample(*this, shell, p, force_sampled);
  };
  shell.age += travel;
  const RicochetTick outcome =
      zuva_flight::tick(shell, terrain->native_cells, 2 * terrain->WIDTH, 2 * terrain->HEIGHT, hit_mobile, weather);
  classic_ballistics::publish_motion(shell);
  shell.hit_pos = as_vec2(shell.g_int);
  remember_zuva_trail_point(shell);
  if (outcome.event == "explode") {
    // The sweep reports only that something was hit, so the actor is looked up again at the
    // contact; a jewel alone leaves -1.
    const int64_t collided = outcome.mobile ? first_body_at(*this, outcome.position, ignored) : -1;
    explode(as_vec2(outcome.position), collided, &shell);
    // Removal comes last, since explode still needs the shell, and the method returns without
    // touching it again.
    remove_shell(*this, index);
    return;
  }
  // The age limit applies only before the first bounce; after it, g_limit ends the flight.
  if (outcome.event == "oob" || (shell.g_ctr == -1 && shell.age > combat::MAX_FLIGHT_AGE)) {
    events.push_back(match_event::make("miss", {{"position", shell.hit_pos}}));
    remove_shell(*this, index);
    return;
  }
  if (outcome.ricochet) {
    events.push_back(match_event::make("ricochet", {{"position", shell.hit_pos}, {"weapon", shell.weapon}}));
  }
  // Reached only by a shell that flies on: the ticks that explode or miss have returned above,
  // without this blast.
  if (shell.g_kind == zuva_flight::SS) special_shot_blast(*this, shell);
  zuva_flight::finish_frame(shell);
}
