/*
 * Carries one strike of Orvath from aim to drawing. A landing shell is let through once, the
 * match's Orvath record is completed, and the beam is walked to its contact, where the crater is
 * cut before the mobiles and then the jewels are hurt. The outcome is left twice in the match: as
 * a battle effect that ages by ticks, and as an event from which the same beam can be rebuilt. The
 * drawing half turns an effect and its age into coloured quads and changes no match state.
 */
#include "mobiles/razaz_effect.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/contact_record.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/native_data.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace razaz_effect {

namespace {

using engine::Vec2;
using engine::Vec2i;
using classic_ballistics::quot;
using classic_ballistics::s;

Vec2i truncated(Vec2 point) {
  return {static_cast<int32_t>(std::trunc(point.x)), static_cast<int32_t>(std::trunc(point.y))};
}

Vec2 as_vec2(Vec2i point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

engine::List rgb_color(int64_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF) / 255.0, static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
          static_cast<double>(rgb & 0xFF) / 255.0, 1.0};
}

// What one beam did. Without a contact the point is the aim itself and both counts stay 0.
struct Hit {
  Vec2 point;
  bool contact = false;
  int64_t removed = 0;
  int64_t dealt = 0;
};

Hit fire_beam(Match& model, Vec2 origin, Vec2 position, const OrvathLevel& data, int64_t owner) {
  const std::optional<ContactRecord> contact =
      razaz_combat::orvath_contact(truncated(origin), truncated(position), *model.terrain, model.actors, &model);
  // A beam that leaves the world without a hit is still drawn as far as its aim, but cuts and
  // hurts nothing.
  if (!contact) return {position, false, 0, 0};
  Hit hit{contact->position, true, 0, 0};
  const Vec2i center = truncated(hit.point);
  hit.removed = model.terrain->carve_native(razaz_combat::crater_spans(center, data.dimension, ASPECT));
  NativeData blast;
  blast.power = data.power;
  blast.dimension = data.dimension;
  blast.aspect = ASPECT;
  blast.flags = FLAGS;
  blast.percent = 100;
  // Only the damage to mobiles is kept here and so becomes experience; the jewel blast below adds
  // nothing to it.
  hit.dealt = razaz_combat::apply(model.actors, model.events, center, blast);
  jewel_combat::native_blast(model, center, blast, owner);
  return hit;
}

}  // namespace

bool active(const ShellState& shell) { return shell.flight == std::string_view("razaz"); }

void prepare(ShellState& shell) {
  if (!active(shell)) return;
  shell.damage = 0;
  shell.blast_radius = 0.0;
  shell.orvath = false;
}

OrvathLevel parameters(int64_t level) {
  const auto i = static_cast<size_t>(std::clamp<int64_t>(level, 1, MAX_LEVEL) - 1);
  return {POWER[i], DIMENSION[i], PERIOD[i], RGB[i]};
}

int64_t level_for_xp(int64_t xp) {
  int64_t level = 1;
  for (size_t i = 0; i < XP.size(); ++i) {
    // The comparison is strict: 200 stays level 1 and 201 gives level 2. The thresholds must rise
    // with the index, because the last one passed wins.
    if (xp > XP[i]) level = static_cast<int64_t>(i) + 1;
  }
  return level;
}

void ensure_orvath(Match& model) {
  Orvath& orvath = model.weather.orvath;
  if (!orvath.present && !orvath.active && orvath.pos == engine::Vec2{}) {
    const engine::Vec2 world = model.terrain->world_size();
    orvath.pos = {std::floor(world.x * static_cast<float>(HOME_X)), std::floor(world.y * static_cast<float>(HOME_Y))};
  }
  orvath.present = true;
  orvath.level = std::clamp<int64_t>(orvath.level, 1, MAX_LEVEL);
  orvath.xp = std::max<int64_t>(0, orvath.xp);
  // Everything below runs once per record. Each strike calls this function, and a repeat would
  // throw away the running state, the angle and the display values.
  if (orvath.native) return;
  orvath.native = true;
  orvath.state = orvath.active ? "active" : "normal";
  orvath.state_tick = 0;
  orvath.idle_tick = 0;
  orvath.native_angle = START_ANGLE;
  orvath.display_pos = orvath.pos;
  orvath.previous_display_pos = orvath.pos;
  orvath.display_xp = orvath.xp;
}

void step_orvath(Match& model) {
  Orvath& orvath = model.weather.orvath;
  if (!orvath.native) return;
  orvath.previous_display_pos = orvath.display_pos;
  const auto shown_y = static_cast<int64_t>(orvath.display_pos.y);
  // Adding 7 before the division makes a positive gap close by at least one pixel a step: a gap of
  // 20 moves 27 / 8 = 3 and a gap of 1 moves 1. Only y is eased; x is taken over at once.
  const auto gap = static_cast<int64_t>(orvath.pos.y - orvath.display_pos.y);
  orvath.display_pos = {static_cast<float>(static_cast<int64_t>(orvath.pos.x)),
                        static_cast<float>(shown_y + quot(gap + 7, 8))};
  orvath.display_xp += quot(orvath.xp - orvath.display_xp + 7, 8);
  orvath.idle_tick = (orvath.idle_tick + 1) % IDLE_CYCLE;
  orvath.state_tick += 1;
  // A strike sets state_tick to 0, so steps 1 to 15 keep "fire" and the 16th falls through to the
  // state chosen by the active flag.
  if (orvath.state == std::string_view("fire") && orvath.state_tick < FIRE_TICKS) return;
  const std::string_view state = orvath.active ? "active" : "normal";
  if (state == orvath.state) return;
  orvath.state = state;
  orvath.state_tick = 0;
}

int64_t target_angle(Vec2i delta) { return classic_ballistics::scaled_angle_entry(delta.x, delta.y); }

Vec2 cannon(Vec2 orvath, Vec2 target) {
  const Vec2 delta = target - orvath;
  // A target on Orvath itself gives no direction, so the beam then starts at Orvath.
  if (delta == Vec2{}) return orvath;
  const int64_t h = target_angle(truncated(delta));
  const auto reach = static_cast<double>(CANNON_REACH);
  return orvath + Vec2{static_cast<float>(static_cast<int64_t>(reach * s(h + 90))),
                       static_cast<float>(-static_cast<int64_t>(reach * s(h)))};
}

bool impact(Match& model, ShellState& shell, Vec2 position) {
  if (!active(shell) || shell.razaz_struck) return false;
  shell.razaz_struck = true;
  shell.orvath = false;
  return strike(model, shell, position);
}

bool strike(Match& model, const ShellState& shell, Vec2 position, std::string_view source, int64_t divisor) {
  ensure_orvath(model);
  Orvath& orvath = model.weather.orvath;
  const int64_t level = orvath.level;
  OrvathLevel data = parameters(level);
  // A divisor weakens the strike without shrinking its crater: at level 1 a divisor of 2 gives
  // power 50 and period 2000, while the dimension stays 44. Values below 1 count as 1, which also
  // rules out a division by zero.
  divisor = std::max<int64_t>(1, divisor);
  data.power = quot(data.power, divisor);
  data.period *= divisor;
  const int64_t owner = shell.owner.value_or(model.shot_actor);
  const int64_t weapon = shell.weapon;
  const Vec2 origin = cannon(orvath.pos, position);
  const Hit hit = fire_beam(model, origin, position, data, owner);
  orvath.xp += std::max<int64_t>(0, hit.dealt);
  orvath.state = "fire";
  orvath.state_tick = 0;
  orvath.native_angle = target_angle(truncated(position) - truncated(orvath.pos));
  BattleEffect beam;
  beam.kind = "razaz";
  // The first tick raises this to 0, the age at which both layers have their starting width.
  beam.tick = -1;
  beam.owner = owner;
  beam.weapon = weapon;
  beam.vehicle = vehicle_ids::RAZAZ;
  beam.from = origin;
  beam.position = hit.point;
  beam.aim = position;
  beam.level = level;
  beam.period = data.period;
  beam.rgb = data.rgb;
  beam.native_angle = orvath.native_angle;
  model.battle_effects.push_back(std::move(beam));
  // beam_of_event reads owner, weapon, vehicle, from, position, target, level, period, rgb and
  // native_angle by these names, so a key renamed here must be renamed there too.
  model.events.push_back(match_event::make("orvath", {{"native", true},
                                                     {"source", source},
                                                     {"actor", owner},
                                                     {"contact", hit.contact},
                                                     {"owner", owner},
                                                     {"weapon", weapon},
                                                     {"vehicle", vehicle_ids::RAZAZ},
                                                     {"from", origin},
                                                     {"position", hit.point},
                                                     {"target", position},
                                                     {"removed", hit.removed},
                                                     {"level", level},
                                                     {"new_level", orvath.level},
                                                     {"xp", orvath.xp},
                                                     {"guide_power", int64_t{0}},
                                                     {"power", data.power},
                                                     {"radius", static_cast<double>(data.dimension) * 0.5},
                                                     {"ttl", 1.0},
                                                     {"width", 32.0},
                                                     {"period", data.period},
                                                     {"color", rgb_color(data.rgb)},
                                                     {"rgb", data.rgb},
                                                     {"native_angle", orvath.native_angle}}));
  return true;
}

bool tick(Match&, BattleEffect& effect) {
  effect.tick += 1;
  return effect.tick <= LAST_TICK;
}

BattleEffect beam_of_event(const engine::Dict& event) {
  const engine::Value record(event);
  BattleEffect beam;
  beam.kind = "razaz";
  beam.owner = record["owner"].as_int(-1);
  beam.weapon = record["weapon"].as_int();
  beam.vehicle = record["vehicle"].as_int(vehicle_ids::RAZAZ);
  beam.from = record["from"].as_vec2();
  beam.position = record["position"].as_vec2();
  beam.aim = record["target"].as_vec2();
  beam.level = record["level"].as_int(1);
  // The level must be read first, as an event without a period takes that of its level.
  beam.period = record["period"].as_int(parameters(beam.level).period);
  beam.rgb = record["rgb"].as_int(RGB[0]);
  // An event without an angle takes it from the beam as drawn, origin to contact, where a strike
  // takes it from Orvath to the aim.
  beam.native_angle = record.has("native_angle") ? record["native_angle"].as_int()
                                                 : target_angle(truncated(beam.position - beam.from));
  return beam;
}

std::array<BeamLayer, 2> beam_layers(const BattleEffect& beam, int64_t t) {
  const int64_t c = std::clamp<int64_t>(t, 0, LAST_TICK);
  const int64_t period = std::max<int64_t>(1, beam.period);
  const int64_t frame = c % FRAMES;
  // The outer layer widens with the square of its age. With period 1000 the half-width is 16 at
  // age 0, 26 at 10 and 16 + 36100 / 1000 = 52 at 19, while alpha falls by 16 a tick and rests at
  // 1 from age 16. A shorter period widens it faster.
  const BeamLayer outer{16 + (c * c * 100) / period, std::max<int64_t>(1, 255 - 16 * c), beam.rgb, frame};
  // The white core thins instead: half-widths 16, 16, 8, 5 and so on, but not under 1. It stays
  // opaque through age 10, where 455 - 200 is 255 again, and ends with alpha 75 at age 19.
  const BeamLayer inner{std::max<int64_t>(1, 16 / std::max<int64_t>(1, c)),
                        c < 10 ? 255 : std::max<int64_t>(1, 455 - 20 * c), 0xFFFFFF, frame};
  return {outer, inner};
}

std::vector<BeamQuadEntry> beam_quads(const BattleEffect& beam, int64_t t) {
  const int64_t h = beam.native_angle;
  std::vector<BeamQuadEntry> quads;
  for (const BeamLayer& layer : beam_layers(beam, t)) {
    const auto w = static_cast<double>(layer.half_width);
    const Vec2i a{static_cast<int32_t>(w * s(h + 180)), static_cast<int32_t>(-w * s(h + 90))};
    const Vec2i b{static_cast<int32_t>(w * s(h)), static_cast<int32_t>(-w * s(h - 90))};
    // Eight frames of a sixteenth each fill the left half of the texture: frame 3 spans u 0.1875
    // to 0.25.
    const float u = static_cast<float>(layer.frame) * FRAME_WIDTH;
    BeamQuadEntry quad;
    quad.points = {beam.from + as_vec2(a), beam.position + as_vec2(a), beam.position + as_vec2(b),
                   beam.from + as_vec2(b)};
    quad.uv = {Vec2{u, 1.0f}, Vec2{u, 0.0f}, Vec2{u + FRAME_WIDTH, 0.0f}, Vec2{u + FRAME_WIDTH, 1.0f}};
    quad.color = {(layer.rgb >> 16) & 0xFF, (layer.rgb >> 8) & 0xFF, layer.rgb & 0xFF, layer.alpha};
    quads.push_back(quad);
  }
  return quads;
}

}  // namespace razaz_effect
