/*
 * Carries jewels from spawn through falling and damage to removal and score, all inside the
 * JewelState passed in. tick turns elapsed time into calls of step, which moves each live jewel
 * through step_jewel and ends in remove when the jewel breaks or leaves the world. blast only adds
 * damage and records an owner; the following step acts on both. Spawns draw from state.rng, so the
 * number and order of draws decide all later jewels. The pose table is shared by all states and is
 * filled once through warmup.
 */
#include "rules/jewel_rules.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/terrain.hpp"

namespace jewel_rules {

namespace {

namespace Physics = classic_ballistics;

constexpr uint32_t RAND_MULTIPLIER = 214013;
constexpr uint32_t RAND_INCREMENT = 2531011;
constexpr int64_t NO_GROUND_ABOVE = 9000;      // a surface row below this means an empty column
constexpr int64_t FLOOR_PROBE_LIFT = 15;       // a jewel looks for its floor from this far above its foot
constexpr int64_t SLOW_LANDING = 5;            // a fall slower than this lands on the floor at once
constexpr int64_t ANGLE_PROBE_LIFT = 10;
constexpr int64_t ANGLE_PROBE_SIDE = 10;
constexpr int64_t ANGLE_CUTOFF = 20;           // a side probe this far below the centre is a drop-off
constexpr int64_t ANGLE_RUN = 20;
constexpr int64_t DRIFT_PER_WIND = 3;          // hundredths of a pixel per step per unit of wind
constexpr double TIME_EPSILON = 0.0000001;

// The sum is taken unsigned because signed overflow is undefined, then cut to 32 bits: 2147483647
// + 1 gives -2147483648.
int64_t wrapped_sum(int64_t a, int64_t b) {
  return int32(static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)));
}

// Wraps like wrapped_sum: 50000 * 50000 gives -1794967296, which is why blast has to expect
// negative squares.
int64_t wrapped_product(int64_t a, int64_t b) {
  return int32(static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)));
}

bool is_live(const JewelEntity& jewel) { return !jewel.removed; }

int64_t world_width(const Terrain& terrain) { return static_cast<int64_t>(terrain.world_size().x); }
int64_t world_height(const Terrain& terrain) { return static_cast<int64_t>(terrain.world_size().y); }

engine::Vec2 foot_of(const JewelEntity& jewel) {
  return {static_cast<float>(jewel.pos.x), static_cast<float>(jewel.pos.y)};
}

// ---- The pose catalog ----

PoseTable& pose_table() {
  static PoseTable table;
  return table;
}

void load_poses() {
  const auto path = engine::files::package_path(CATALOG_PATH);
  const auto text = engine::files::read(path, engine::json_io::PACKAGE_JSON_LIMIT);
  if (!text) {
    engine::log::warn("jewel", "no jewel catalog at " + path.string() + "; every pose lasts one step");
    return;
  }
  PoseTableRead read = parse_poses(*text);
  // Problems do not discard the catalog: whatever table parse_poses returned is still installed.
  for (const std::string& problem : read.problems) engine::log::warn("jewel", path.string() + ": " + problem);
  pose_table() = std::move(read.table);
}

// ---- Steps ----

void advance_pose(JewelEntity& jewel) {
  const PoseTiming timing = pose_timing(jewel.type, jewel.pose);
  jewel.pose_tick += 1;
  // A length of 3 shows ticks 0, 1 and 2; the third call restarts the pose, or returns it to
  // "normal" when it does not loop.
  if (jewel.pose_tick < timing.length) return;
  jewel.pose_tick = 0;
  if (!timing.loop) jewel.pose = "normal";
}

int64_t wind_drift_component(const JewelState& state) {
  // The second modulo brings negative angles into 0..359: a wind angle of -100 gives -10, then
  // 350.
  const int64_t heading = ((state.wind_angle + 90) % 360 + 360) % 360;
  return static_cast<int64_t>(std::trunc(Physics::s(heading) * static_cast<double>(state.wind)));
}

void step_jewel(JewelState& state, const Terrain& terrain, JewelEntity& jewel, int64_t width, int64_t height) {
  int64_t x = jewel.pos.x;
  int64_t y = jewel.pos.y;
  const int64_t f = jewel.fall;
  const int64_t floor = terrain.native_surface_at(x, y - FLOOR_PROBE_LIFT);
  // The side columns never support a jewel, so one that drifts to x <= 0 or x >= width keeps
  // falling until it leaves through the bottom.
  const bool supported = y + f >= floor && x > 0 && x < width;
  if (supported && f < SLOW_LANDING) {
    y = floor;
    if (jewel.pose == "drop") jewel.pose = "normal";
    jewel.fall = 0;
    jewel.drift = 0;
    jewel.drop = false;
  } else if (supported) {
    // A fast jewel stops f pixels above the ground and settles over the next steps.
    y = floor - f;
    // With floor 100, y 95 and fall 8 the foot goes to 92; the next steps give 94 and 97, and then
    // fall 3 is slow enough to land on 100.
    jewel.fall = 1;
    jewel.drift = 0;
    // A floor row at or past the bottom of the world is no landing: the jewel stays marked as
    // dropping, and remove scores nothing for such a jewel.
    if (floor < height) jewel.drop = false;
  } else {
    // A resting jewel that loses its ground is credited to terrain_owner, so falling out can score
    // for that side. In any other pose it keeps the owner it has. The drop flag stays false here,
    // so an undermined jewel falls without wind drift.
    if (jewel.pose == "normal") {
      jewel.pose = "drop";
      jewel.owner = state.terrain_owner;
    }
    jewel.fall = f + 1;
    y += jewel.fall;
    if (jewel.drop) {
      // Whole pixels move into x and the rest is carried: a wind component of 15 adds 45 per step,
      // so drift runs 45, 90, 135, and the third step moves one pixel and keeps 35.
      jewel.drift = int32(jewel.drift + DRIFT_PER_WIND * wind_drift_component(state));
      x += Physics::quot(jewel.drift, 100);
      jewel.drift -= Physics::quot(jewel.drift, 100) * 100;
    }
  }
  jewel.pos = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  // Has to follow the position and drop updates, since surface_angle reads both from the jewel.
  jewel.angle = surface_angle(jewel, terrain);
  advance_pose(jewel);
  if (y > height || jewel.damage >= jewel.resistance) remove(state, jewel);
}

// Yields 0, 1 or -1, so a result that is not negative can index scores. Owners -1 and 255 belong
// to no team.
int64_t team_of(const JewelState& state, int64_t owner) {
  if (owner < 0 || owner >= static_cast<int64_t>(state.teams.size())) return -1;
  const int64_t team = state.teams[static_cast<size_t>(owner)];
  return team == 0 || team == 1 ? team : -1;
}

}  // namespace

// The result reports the physics tables alone; a faulty pose catalog does not make it false.
bool warmup() {
  static std::once_flag once;
  std::call_once(once, load_poses);
  return Physics::warmup().ok;
}

// An unknown kind or pose gets the default timing. load_poses must not call this, because warmup
// would enter the same call_once again.
PoseTiming pose_timing(int64_t kind, std::string_view pose) {
  warmup();
  if (kind < 0 || kind >= static_cast<int64_t>(pose_table().size())) return {};
  const auto& poses = pose_table()[static_cast<size_t>(kind)];
  const auto found = poses.find(pose);
  return found == poses.end() ? PoseTiming{} : found->second;
}

int64_t int32(int64_t value) {
  return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
}

// The result indexes RESISTANCE and POINTS, so it has to stay within 0..3. Roll 15 is already kind
// 1, and 80 is the first roll of kind 3, the one that costs points.
int64_t kind_of_roll(int64_t roll) {
  if (roll < 15) return 0;
  if (roll < 40) return 1;
  if (roll < 80) return 2;
  return 3;
}

JewelState create(uint64_t seed) {
  JewelState state;
  state.rng = static_cast<uint32_t>(seed & 0xFFFFFFFFu);
  return state;
}

JewelState initial(const Terrain& terrain, uint64_t seed) {
  JewelState state = create(seed);
  const int64_t width = world_width(terrain);
  // Each attempt uses two draws, x before roll, even when spawn refuses, so fewer than six jewels
  // may result. Seed 0 draws 38 and 7719 first: on a world 1000 wide that is column 38 and roll
  // 19, kind 1. The width is a divisor and must not be 0.
  for (int64_t attempt = 0; attempt < INITIAL_ATTEMPTS; ++attempt) {
    const int64_t x = random_value(state) % width;
    const int64_t roll = random_value(state) % 100;
    spawn(state, terrain, x, roll);
  }
  return state;
}

int64_t random_value(JewelState& state) {
  state.rng = state.rng * RAND_MULTIPLIER + RAND_INCREMENT;
  return static_cast<int64_t>((state.rng >> 16) & 32767u);
}

bool spawn(JewelState& state, const Terrain& terrain, int64_t x, int64_t roll, bool dropping) {
  if (state.finished) return false;
  int64_t slot = 0;
  // A slot is free when no live jewel holds it; records of removed jewels do not block it.
  while (slot < SLOTS && std::any_of(state.entities.begin(), state.entities.end(), [slot](const JewelEntity& j) {
           return is_live(j) && j.slot == slot;
         })) {
    ++slot;
  }
  if (slot >= SLOTS) return false;
  int64_t y = 0;
  // A dropping jewel starts at y 0 with no ground check, so it may fall through an empty column
  // and out of the world.
  if (!dropping) {
    y = terrain.native_surface_at(x, 0);
    if (y > NO_GROUND_ABOVE) return false;
    y += 1;
  }
  JewelEntity jewel;
  jewel.slot = slot;
  jewel.type = kind_of_roll(roll);
  jewel.pos = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  jewel.resistance = RESISTANCE[static_cast<size_t>(jewel.type)];
  jewel.drop = dropping;
  jewel.pose = dropping ? "drop" : "normal";
  // Overwriting the removed record of the slot keeps the list at no more than one record per slot.
  const auto reused = std::find_if(state.entities.begin(), state.entities.end(),
                                   [slot](const JewelEntity& j) { return j.removed && j.slot == slot; });
  if (reused != state.entities.end()) {
    *reused = std::move(jewel);
  } else {
    state.entities.push_back(std::move(jewel));
  }
  return true;
}

// Only the drop flag is tested, so a jewel falling because its ground was blown away still counts.
int64_t established(const JewelState& state) {
  return std::count_if(state.entities.begin(), state.entities.end(),
                       [](const JewelEntity& j) { return !j.removed && !j.drop; });
}

void next_turn(JewelState& state, const Terrain& terrain) {
  if (state.finished || established(state) >= ESTABLISHED_LIMIT) return;
  // Here the roll is drawn before x, the reverse of initial; swapping them changes every later
  // spawn. The early return above draws nothing.
  const int64_t roll = random_value(state) % 100;
  const int64_t x = random_value(state) % world_width(terrain);
  spawn(state, terrain, x, roll, true);
}

// Where boxes overlap, the earlier record in the list wins, not the nearer jewel. All four box
// edges count as inside.
int64_t hit(const JewelState& state, engine::Vec2i point) {
  for (const JewelEntity& jewel : state.entities) {
    if (!is_live(jewel)) continue;
    if (point.x >= jewel.pos.x - 10 && point.x <= jewel.pos.x + 10 && point.y >= jewel.pos.y - 20 &&
        point.y <= jewel.pos.y) {
      return jewel.slot;
    }
  }
  return -1;
}

void blast(JewelState& state, engine::Vec2i impact, const JewelShot& shot) {
  if (state.finished || shot.material < 0 || shot.material > 2) return;
  const auto m = static_cast<size_t>(shot.material);
  // The scale divides twice below, so 0 is replaced by the neutral 100.
  const int64_t scale = shot.scale == 0 ? 100 : shot.scale;
  const int64_t radius = Physics::quot(shot.dimension[m], 2) + 10;
  const int64_t aspect = std::max<int64_t>(1, shot.aspect[m]);
  const int64_t reach = wrapped_product(radius, radius);
  for (JewelEntity& jewel : state.entities) {
    if (!is_live(jewel)) continue;
    // The aspect stretches the blast sideways: at scale 100 and aspect 200, a distance of 40
    // counts as 20.
    const int64_t dx = Physics::quot(wrapped_product(scale, int64_t{jewel.pos.x} - impact.x), aspect);
    const int64_t dy = int32(int64_t{jewel.pos.y} - BLAST_LIFT - impact.y);
    const int64_t sq = wrapped_sum(wrapped_product(dx, dx), wrapped_product(dy, dy));
    int64_t amount = 0;
    // A wrapped square below zero is out of reach, like any other beyond the radius.
    if (sq >= 0 && sq < reach) {
      // Radius 40 and distance 10 give 750 thousandths, so power 200 yields 150. A radius of 0
      // makes reach 0 and does not get to this division.
      const double falloff_real =
          (static_cast<double>(radius) - std::sqrt(static_cast<double>(sq))) * 1000.0 / static_cast<double>(radius);
      const auto falloff = static_cast<int64_t>(std::trunc(falloff_real));
      amount = Physics::quot(wrapped_product(shot.power[m], falloff), 1000);
    }
    amount = Physics::quot(wrapped_product(amount, shot.percent), scale);
    // Bonus and half the force are added to the scale: at scale 100, a bonus of 20 turns 150 into
    // 180.
    const int64_t factor = scale + shot.bonus + Physics::quot(shot.force, 2);
    amount = Physics::quot(wrapped_product(factor, amount), scale);
    if (amount <= 0) continue;
    jewel.damage = wrapped_sum(jewel.damage, amount);
    // The latest blast that does damage takes the jewel over, and with it the points. The mask
    // turns owner -1 into 255.
    jewel.owner = shot.owner & 255;
    jewel.pose = "damage";
    jewel.pose_tick = 0;
  }
}

void tick(JewelState& state, const Terrain& terrain, double dt) {
  // Written as a negation so that a NaN dt is rejected too.
  if (state.finished || !(dt > 0.0)) return;
  state.clock += dt;
  // The epsilon lets a sum that rounding left just short of 0.05 count as a full step; the max
  // then keeps the clock from going negative. A dt of 0.12 on an empty clock runs two steps and
  // leaves 0.02.
  while (state.clock + TIME_EPSILON >= STEP) {
    state.clock = std::max(0.0, state.clock - STEP);
    step(state, terrain);
    if (state.finished) return;
  }
}

void step(JewelState& state, const Terrain& terrain) {
  const int64_t width = world_width(terrain);
  const int64_t height = world_height(terrain);
  // List order matters because scores stop at 0: from 0, losing 5 and then gaining 10 ends at 10,
  // the reverse at 5. Jewels after the winning one are still stepped, but score nothing.
  for (JewelEntity& jewel : state.entities) {
    if (is_live(jewel)) step_jewel(state, terrain, jewel, width, height);
  }
}

int64_t surface_angle(const JewelEntity& jewel, const Terrain& terrain) {
  if (jewel.drop) return 0;
  const int64_t x = jewel.pos.x;
  const int64_t from = int64_t{jewel.pos.y} - ANGLE_PROBE_LIFT;
  const int64_t c = terrain.native_surface_at(x, from);
  int64_t l = terrain.native_surface_at(x - ANGLE_PROBE_SIDE, from);
  int64_t r = terrain.native_surface_at(x + ANGLE_PROBE_SIDE, from);
  // Larger rows lie lower. With c 100, l 150 and r 95, the left probe is past the cutoff of 120
  // and is replaced by 105, continuing the right side's slope. Drop-offs on both sides count as
  // flat.
  const int64_t cutoff = c + ANGLE_CUTOFF;
  if (l > cutoff) {
    if (r > cutoff) {
      l = c;
      r = c;
    } else if (r < cutoff) {
      l = 2 * c - r;
    }
  }
  if (r > cutoff && l < cutoff) r = 2 * c - l;
  int64_t a = ANGLE_RUN;
  int64_t b = r - l;
  const auto outside = [](int64_t v) { return v < Physics::ANGLE_MIN || v > Physics::ANGLE_MAX; };
  // Halving both terms together roughly keeps their ratio, and so the slope, until both fit the
  // angle table.
  while (outside(a) || outside(b)) {
    a = Physics::quot(a, 2);
    b = Physics::quot(b, 2);
  }
  return Physics::angle_entry(a, b);
}

void remove(JewelState& state, JewelEntity& jewel) {
  if (jewel.removed) return;
  // The record is marked, not erased, because step is still iterating over the list.
  jewel.removed = true;
  const engine::Vec2 position = foot_of(jewel);
  state.events.push_back(match_event::make("jewel_removed", {{"position", position},
                                                             {"slot", jewel.slot},
                                                             {"kind", jewel.type},
                                                             {"owner", jewel.owner},
                                                             {"drop", jewel.drop},
                                                             {"effect", jewel.damage >= jewel.resistance},
                                                             {"sound", !jewel.drop}}));
  // An index, because the second push_back may reallocate the events and invalidate a reference.
  const size_t removed_event = state.events.size() - 1;
  if (jewel.drop || state.finished) return;
  const int64_t team = team_of(state, jewel.owner);
  if (team < 0) return;
  int64_t& score = state.scores[static_cast<size_t>(team)];
  const int64_t before = score;
  const int64_t value = POINTS[static_cast<size_t>(jewel.type)];
  // The clamp can make delta differ from value: at score 0 a kind 3 jewel reports value -5 and
  // delta 0.
  score = std::max<int64_t>(0, before + value);
  state.events.push_back(match_event::make("jewel_score", {{"position", position},
                                                           {"owner", jewel.owner},
                                                           {"team", team},
                                                           {"value", value},
                                                           {"delta", score - before},
                                                           {"score", score}}));
  if (score < WINNING_SCORE) return;
  state.events[removed_event].keys["effect"] = false;
  state.events[removed_event].keys["sound"] = false;
  state.finished = true;
  // The other side is still below 100, since reaching it would have finished the match earlier, so
  // the two scores cannot tie here.
  state.winner = state.scores[1] > state.scores[0] ? 1 : 0;
}

}  // namespace jewel_rules
