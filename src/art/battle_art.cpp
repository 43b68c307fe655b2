/*
 * Turns match events and per-frame state into a pose, a smoothed position and a drawing for each
 * mobile. `reset` builds one record per actor, in actor order, and the other methods look records
 * up by that same index. `react` starts a pose and its countdown when an event arrives; `tick`
 * then runs the countdowns down, eases position and tilt, and lets `state_name` choose the pose by
 * priority. `draw_actor` reads the result and passes it to the sprite. Sprites should be bound
 * before `reset`, because the native animation flag and death length are taken from them there.
 */
#include "art/battle_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "app/actor_context.hpp"
#include "art/mobile_looks.hpp"
#include "art/mobile_rig.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/render/canvas.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"

namespace {

using engine::Vec2;

constexpr engine::Color SMOKE{0.78f, 0.78f, 0.8f, 0.4f};
constexpr engine::Color HURT_FLASH{1.0f, 0.65f, 0.6f, 1.0f};
constexpr double SMOKE_PERIOD = 0.8;  // s per puff

// An id the mobiles table doesn't know gets a default definition, so callers can read its fields
// without checking first.
MobileDefinition definition_of(int64_t id) { return mobiles::has_id(id) ? mobiles::definition(id) : MobileDefinition{}; }

// Signed turn of at most half a circle either way. From 3.0 to -3.0 the plain difference is -6.0,
// but the remainder gives about +0.28, so a blend crosses the ±pi seam instead of spinning all the
// way round.
double shorter_arc(double from, double to) { return std::remainder(to - from, 2.0 * std::numbers::pi); }

// Eases from 0 to 1 with a flat slope at both ends: a quarter of the way gives 0.156, halfway
// gives 0.5. `from` and `to` must differ, since their difference is the divisor.
double smoothstep(double from, double to, double x) {
  const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

Vec2 lerp(Vec2 a, Vec2 b, double w) { return a + (b - a) * static_cast<float>(w); }
double lerp_angle(double a, double b, double w) { return a + shorter_arc(a, b) * w; }

// A point from a Vec2 value or a list of two numbers.
std::optional<Vec2> point_of(const engine::Value& value) {
  if (value.is_vec2()) return value.as_vec2();
  if (value.is_list() && value.as_list().size() == 2 && value.as_list()[0].is_number() && value.as_list()[1].is_number()) {
    return Vec2(static_cast<float>(value.as_list()[0].as_real()), static_cast<float>(value.as_list()[1].as_real()));
  }
  return std::nullopt;
}

const ActorState* actor_of(const Match& match, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < match.actors.size() ? &match.actors[static_cast<size_t>(index)]
                                                                         : nullptr;
}

}  // namespace

// Null for an index outside the records. The pointer goes stale at the next `reset`, which
// rebuilds the vector.
MotionRecord* BattleArt::record(int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < records_.size() ? &records_[static_cast<size_t>(index)] : nullptr;
}

const MotionRecord* BattleArt::record(int64_t index) const {
  return index >= 0 && static_cast<size_t>(index) < records_.size() ? &records_[static_cast<size_t>(index)] : nullptr;
}

// The map belongs to whoever called `bind_sprites` and is only pointed to here, so it has to
// outlive its use by this object.
const MobileSpriteService* BattleArt::sprite_of(int64_t vehicle) const {
  if (sprites_ == nullptr) return nullptr;
  const auto found = sprites_->find(vehicle);
  return found != sprites_->end() ? found->second.get() : nullptr;
}

// Length of a pose in seconds as the sprite's own frame table gives it. The caller's fallback
// stands in when the record or sprite is missing, the mobile has no native animation, the sprite
// doesn't offer the operation, or the table yields zero.
double BattleArt::source_duration(int64_t index, std::string_view pose, double fallback, int64_t weapon) const {
  const MotionRecord* r = record(index);
  if (r == nullptr || !r->native_animation) return fallback;
  const MobileSpriteService* sprite = sprite_of(r->vehicle);
  if (sprite == nullptr || !sprite->offers(SpriteOperation::pose_duration)) return fallback;
  const double length = sprite->pose_duration(pose, weapon, false);
  return length > 0.0 ? length : fallback;
}

void BattleArt::reset(const std::vector<ActorState>& actors) {
  records_.clear();
  for (const ActorState& actor : actors) {
    MotionRecord r;
    r.vehicle = actor.vehicle;
    const MobileSpriteService* sprite = sprite_of(actor.vehicle);
    r.native_animation = sprite != nullptr && sprite->native_animation();
    r.pos = actor.pos;
    r.previous = actor.pos;
    const MobileDefinition definition = definition_of(actor.vehicle);
    r.hurt_time = definition.hurt;
    r.death_time = definition.death;
    records_.push_back(r);
  }
  // Runs once the records exist, because `source_duration` finds the sprite through the record at
  // that index. The definition's death time set above serves as the fallback.
  for (size_t i = 0; i < records_.size(); ++i) {
    records_[i].death_time = source_duration(static_cast<int64_t>(i), "destroyed", records_[i].death_time);
  }
  publish();
}

// `timer` names which countdown of the record to set, so one function serves all the timed poses.
// The age returns to zero even if the same pose is already showing, which replays it from its
// first frame. The pose set here is provisional: the next `tick` chooses again by priority, so a
// recoil started during a shock gives way to the shock.
void BattleArt::start_pose(int64_t index, std::string_view pose, double MotionRecord::*timer, double seconds) {
  MotionRecord* r = record(index);
  if (r == nullptr) return;
  r->*timer = seconds;
  r->pose = std::string(pose);
  r->pose_age = 0.0;
}

// The index must be valid, as the record is dereferenced unchecked; `react` has tested it before
// calling.
void BattleArt::react_to_hit(int64_t index, const MatchEvent& event) {
  MotionRecord& r = *record(index);
  const std::string kind = event["kind"].as_string();
  // A silent gelo hit shows nothing, and a gelo blast doesn't cut short a mobile's own recoil.
  if (kind == "gelo_silent" || (kind == "gelo_blast" && r.pose == "recoil")) return;
  if (kind == "shock") {
    start_pose(index, "shock", &MotionRecord::shock, source_duration(index, "shock", TIMED_POSE));
    return;
  }
  // Successive hits alternate between the two hurt poses. The choice is stored because
  // `state_name` returns `hurt_pose` on later ticks for as long as the timer runs.
  r.hurt_pose = r.hurt_flip ? "hurt_2" : "hurt";
  r.hurt_flip = !r.hurt_flip;
  const std::string pose = r.hurt_pose;
  start_pose(index, pose, &MotionRecord::hurt, source_duration(index, pose, r.hurt_time));
}

// An event without an actor reads as index -1, finds no record and is ignored.
void BattleArt::react(const MatchEvent& event) {
  const int64_t index = event["actor"].as_int(-1);
  MotionRecord* r = record(index);
  if (r == nullptr) return;
  const std::string& type = event.type;
  if (type == "fire" || type == "volley") {
    const int64_t weapon = event["weapon"].as_int(0);
    // Remembered so that the recoil keeps showing the weapon that fired even if another one is
    // selected meanwhile.
    r->recoil_weapon = weapon;
    start_pose(index, "recoil", &MotionRecord::recoil,
               classic_shot_timing::pose_duration(event["vehicle"].as_int(2), weapon));
  } else if (type == "item") {
    start_pose(index, "using_item", &MotionRecord::using_item,
               source_duration(index, "using_item", MobileLooks::USING_ITEM_TIME));
  } else if (type == "teleport") {
    if (const auto to = point_of(event["to"])) {
      // Both positions move together. With only `pos` set, the next tick would take the jump for
      // driving, turn the wheels by the whole distance and start the moving pose.
      r->pos = *to;
      r->previous = *to;
    }
  } else if (type == "gelo_effect") {
    if (event["weapon"].as_int(-1) == 1 && r->pose == "recoil") return;
    // The gelo pose borrows the hurt timer and so takes hurt's place in the priority order, below
    // shock and above falling.
    r->hurt_pose = "gelo";
    // The gelo pose's frame lengths are steps of the tick grid.
    const auto durations = gelo_effects::pose(r->vehicle).durations;
    start_pose(index, "gelo", &MotionRecord::hurt,
               std::accumulate(durations.begin(), durations.end(), 0.0) * classic_shot_timing::STEP);
  } else if (type == "damage" || type == "shield_damage" || type == "pilot_hit") {
    react_to_hit(index, event);
  } else if (type == "fall") {
    start_pose(index, "falling", &MotionRecord::falling, source_duration(index, "falling", TIMED_POSE));
  } else if (type == "blocked") {
    start_pose(index, "unable", &MotionRecord::unable, source_duration(index, "unable", TIMED_POSE));
  }
  publish();
}

void BattleArt::tick(const Match& match, double seconds, bool charging, int64_t weapon, bool cpu_charging,
                     int64_t cpu_weapon) {
  // Share of the remaining distance covered in this step. The exponential makes the easing
  // independent of frame rate: a step of 1/60 s covers about 26%, and two half steps cover the
  // same as one whole step.
  const double k = 1.0 - std::exp(-SMOOTHING * seconds);
  for (size_t i = 0; i < records_.size(); ++i) {
    const auto index = static_cast<int64_t>(i);
    const ActorState* actor = actor_of(match, index);
    if (actor == nullptr) continue;
    MotionRecord& r = records_[i];
    const Vec2 x = actor->pos;
    // Movement refills the timer and standing still drains it, so a brief stop between steps
    // doesn't flicker back to idle.
    r.moving = std::abs(x.x - r.previous.x) > 0.01f ? MOVING_TIME : std::max(0.0, r.moving - seconds);
    // One unit of phase per 15 px, signed, so driving back turns the wheels back. `previous` may
    // be overwritten only after this line and the one above have used it.
    r.wheel_phase += (x.x - r.previous.x) / 15.0;
    r.previous = x;
    r.pos = lerp(r.pos, x, k);
    r.rotation = lerp_angle(r.rotation, match.body_rotation(index), k);
    // Countdowns run before the pose is chosen, so a timer that reaches zero gives up its pose in
    // this same tick.
    for (double MotionRecord::*timer : {&MotionRecord::recoil, &MotionRecord::hurt, &MotionRecord::shock,
                                        &MotionRecord::falling, &MotionRecord::unable, &MotionRecord::using_item}) {
      r.*timer = std::max(0.0, r.*timer - seconds);
    }
    if (actor->hp <= 0) r.dead += seconds;
    std::string pose = state_name(match, index, charging, cpu_charging);
    // The stored pose carries the weapon, such as "charging_1", while `state_name` returns plain
    // "charging". Switching weapon while charging therefore counts as a new pose and restarts its
    // age.
    if (pose == "charging") pose.append("_").append(std::to_string(index == Match::PLAYER ? weapon : cpu_weapon));
    // A pose that `react` started already stands in the record, so when it wins here its age
    // simply runs on.
    if (pose != r.pose) {
      r.pose = pose;
      r.pose_age = 0.0;
    } else {
      r.pose_age += seconds;
    }
  }
  publish();
}

// The order of the tests is the priority: death beats everything, then shock, hurt, falling,
// unable, recoil and item use, and charging and moving show only when no timer runs. The two
// charging flags each apply to their own index.
std::string BattleArt::state_name(const Match& match, int64_t index, bool charging, bool cpu_charging) const {
  const MotionRecord* r = record(index);
  const ActorState* actor = actor_of(match, index);
  if (r == nullptr || actor == nullptr) return "idle";
  if (actor->hp <= 0) return "destroyed";
  if (r->shock > 0.0) return "shock";
  if (r->hurt > 0.0) return r->hurt_pose;
  if (r->falling > 0.0) return "falling";
  if (r->unable > 0.0) return "unable";
  if (r->recoil > 0.0) return "recoil";
  if (r->using_item > 0.0) return "using_item";
  if ((index == Match::PLAYER && charging) || (index == Match::CPU && cpu_charging)) return "charging";
  if (r->moving > 0.0) return "moving";
  return "idle";
}

// During recoil this is the weapon that was fired: first the one noted by `react`, then the
// match's last shot, then 0. In other poses it is the current selection, with each index but the
// player's taking the CPU's.
int64_t BattleArt::weapon_for_pose(const Match& match, int64_t index, const ActorContext& context,
                                   std::string_view pose) const {
  if (pose == "recoil") {
    const MotionRecord* r = record(index);
    if (r != nullptr && r->recoil_weapon) return *r->recoil_weapon;
    if (index >= 0 && static_cast<size_t>(index) < match.last_shots.size() && match.last_shots[static_cast<size_t>(index)]) {
      return match.last_shots[static_cast<size_t>(index)]->weapon;
    }
    return 0;
  }
  return index == Match::PLAYER ? context.player_weapon : context.cpu_weapon;
}

int64_t BattleArt::selected_weapon(const Match& match, int64_t index, const ActorContext& context) const {
  return weapon_for_pose(match, index, context, state_name(match, index, context.charging, context.cpu_charging));
}

int64_t BattleArt::atlas_frame(const Match& match, int64_t index, const ActorContext& context) const {
  const MotionRecord* r = record(index);
  const ActorState* actor = actor_of(match, index);
  if (r == nullptr || actor == nullptr || context.atlas == nullptr) return 0;
  const std::string pose = state_name(match, index, context.charging, context.cpu_charging);
  // With native animation the destroyed frames follow the time since death instead of the pose's
  // age.
  const double age = pose == "destroyed" && r->native_animation ? r->dead : r->pose_age;
  return context.atlas->frame_index(pose, age, selected_weapon(match, index, context), mobiles::low_health(*actor));
}

// Samples the rig for the stored pose and eases into it from what was last shown. It updates the
// blend kept in the record, so it belongs to drawing and isn't a plain query.
RigState BattleArt::presentation(int64_t index, const MobileRig& rig, double clock, int64_t weapon) {
  MotionRecord* r = record(index);
  if (r == nullptr) return rig.sample("idle", 0.0, weapon, clock);
  const RigState target = rig.sample(r->pose, r->pose_age, weapon, clock);
  if (!r->visual) {
    // The first sample is dated one blend length back, so it shows at full weight with nothing to
    // ease from.
    r->visual = VisualBlend{r->pose, r->pose_age, weapon, clock - BLEND_TIME, target, target};
  } else if (r->visual->pose != r->pose || r->visual->weapon != weapon || r->pose_age < r->visual->age) {
    // Starts from the state on screen, not from the old pose's target, so a blend interrupted
    // halfway continues without a jump.
    r->visual->from = r->visual->current;
    r->visual->started = clock;
    r->visual->pose = r->pose;
    r->visual->weapon = weapon;
  }
  VisualBlend& blend = *r->visual;
  // Stored only after the comparison above, which needs the age of the previous call.
  blend.age = r->pose_age;
  const double weight = smoothstep(0.0, BLEND_TIME, std::max(0.0, clock - blend.started));
  RigState result = target;
  // Offsets and angles are blended; whatever else the rig state holds comes from the target at
  // once.
  if (weight < 1.0) {
    result.body_offset = lerp(blend.from.body_offset, target.body_offset, weight);
    result.pilot_anchor = lerp(blend.from.pilot_anchor, target.pilot_anchor, weight);
    result.body_angle = lerp_angle(blend.from.body_angle, target.body_angle, weight);
    result.barrel_angle = lerp_angle(blend.from.barrel_angle, target.barrel_angle, weight);
    result.pilot_angle = lerp_angle(blend.from.pilot_angle, target.pilot_angle, weight);
  }
  blend.current = result;
  return result;
}

// Mobiles without native animation get a made-up death: they turn at 0.8 rad/s in the facing
// direction while fading out. With a death time of 1 s, 0.25 s after death leaves alpha at 0.75. A
// death time of zero gives alpha 0 and avoids the division.
BattleArt::Style BattleArt::visual_style(int64_t index, const ActorState& actor, double clock) const {
  Style style;
  const MotionRecord* r = record(index);
  if (r == nullptr) return style;
  style.rotation = r->rotation;
  float alpha = 1.0f;
  if (actor.hp <= 0 && !r->native_animation) {
    style.rotation = r->rotation + r->dead * static_cast<double>(actor.facing) * 0.8;
    alpha = static_cast<float>(std::clamp(r->death_time > 0.0 ? 1.0 - r->dead / r->death_time : 0.0, 0.0, 1.0));
  }
  // The clock is cut into 1/24 s slots and the even ones are tinted, giving twelve flashes a
  // second.
  const bool flash = r->hurt > 0.0 && !r->native_animation && static_cast<int64_t>(std::floor(clock * 24.0)) % 2 == 0;
  style.color = flash ? HURT_FLASH : engine::WHITE;
  // Set after the colour is picked, as both choices bring an alpha of their own.
  style.color.a = alpha;
  style.visible = actor.hp > 0 || r->dead < r->death_time;
  return style;
}

void BattleArt::draw_actor(engine::Canvas& view, const Match& match, int64_t index, Vec2 offset,
                           const ActorContext& context) {
  MotionRecord* r = record(index);
  const ActorState* actor = actor_of(match, index);
  if (r == nullptr || actor == nullptr || context.atlas == nullptr) return;
  const Style style = visual_style(index, *actor, context.elapsed);
  if (!style.visible) return;
  const Vec2 at = r->pos + offset;
  view.set_draw_transform({});
  if (context.shadow) context.shadow->draw(view, engine::Rect2(at + Vec2(-40, 21), Vec2(80, 9)));

  const int64_t weapon = weapon_for_pose(match, index, context, r->pose);
  // A fresh copy for each draw, so writing the rig state leaves the caller's context as it was.
  auto avatar = std::make_shared<AvatarContext>(context.avatar_context.value_or(AvatarContext{}));
  // Uses the stored pose through `presentation`, and has to come before the avatar is moved into
  // the request below.
  if (const MobileRig* rig = context.atlas->hd_rig()) avatar->rig_state = presentation(index, *rig, context.elapsed, weapon);
  SpritePose pose;
  pose.position = at;
  pose.width = WIDTH;
  pose.facing = actor->facing < 0 ? -1.0 : 1.0;
  pose.rotation = style.rotation;
  pose.frame = atlas_frame(match, index, context);
  pose.color = style.color;
  pose.pose = r->pose;
  pose.age = r->pose_age;
  pose.weapon = weapon;
  pose.low_health = mobiles::low_health(*actor);
  pose.wheel_phase = r->wheel_phase;
  pose.avatar_context = std::move(avatar);
  context.atlas->draw(view, pose);
  // The smoke is placed in view coordinates, so the transform goes back to identity after the
  // sprite.
  view.set_draw_transform({});

  if (definition_of(actor->vehicle).smoke && actor->hp > 0 && pose.low_health) {
    // Progress of the current puff from 0 towards 1. At 2.0 s elapsed it is 0.5: the circle sits
    // 29 px above the mobile with radius 4.25 and alpha 0.2.
    const double puff = std::fmod(std::max(0.0, context.elapsed), SMOKE_PERIOD) / SMOKE_PERIOD;
    engine::Color smoke = SMOKE;
    smoke.a = static_cast<float>(0.4 * (1.0 - puff));
    view.draw_circle(at + Vec2(static_cast<float>(8.0 * pose.facing), static_cast<float>(-20.0 - 18.0 * puff)),
                     static_cast<float>(2.5 + 3.5 * puff), smoke);
  }
}

// Rebuilds the whole list, so references into `motion` don't survive a call. `reset`, `react` and
// `tick` each end with it, once their changes to the records are complete.
void BattleArt::publish() {
  motion.clear();
  for (const MotionRecord& r : records_) {
    motion.push_back({{"vehicle", engine::Value(r.vehicle)},
                      {"pos", engine::Value(r.pos)},
                      {"rotation", engine::Value(r.rotation)},
                      {"pose", engine::Value(r.pose)},
                      {"pose_age", engine::Value(r.pose_age)},
                      {"dead", engine::Value(r.dead)}});
  }
}
