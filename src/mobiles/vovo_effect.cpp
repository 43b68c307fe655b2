/*
 * Runs the mines Vovo leaves behind and offsets the hit points of its swinging shells. create_mine
 * turns a shell into a record; begin_turn queues the owner's mines that see a target; step_mines
 * then spends elapsed time in fixed ticks, in which a mine settles on the ground, tests its
 * triggers and may walk. Special mines crawl on their own instead of waiting for a turn.
 * step_mines only reports which mines went off, while the Match method sets off mines near an
 * impact.
 */
#include "mobiles/vovo_effect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "mobiles/classic_flight.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/emission_entry.hpp"
#include "rules/jewel_aux.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace vovo_effect {

namespace {

using engine::Vec2;
using engine::Vec2i;
using classic_ballistics::quot;
using classic_ballistics::s;

Vec2i floored(Vec2 point) {
  return {static_cast<int32_t>(std::floor(point.x)), static_cast<int32_t>(std::floor(point.y))};
}

int64_t squared(Vec2i d) { return static_cast<int64_t>(d.x) * d.x + static_cast<int64_t>(d.y) * d.y; }

void set_state(MineRecord& mine, std::string_view state) {
  // Staying in the same state leaves its clock running; mine_tick asks for "move" on each walking
  // tick, and a reset there would hold the age at zero.
  if (mine.state == state) return;
  mine.state = std::string(state);
  mine.state_tick = 0;
  mine.state_age = 0.0;
}

void end_walk(MineRecord& mine) {
  mine.steps = 0;
  mine.queued = false;
  set_state(mine, "active");
}

void refresh_target(MineRecord& mine, const std::vector<ActorState>& actors) {
  int64_t best = -1;
  double best_distance = RANGE_SQUARED;
  for (size_t i = 0; i < actors.size(); ++i) {
    if (actors[i].hp <= 0) continue;
    const double dx = static_cast<double>(actors[i].pos.x) - static_cast<double>(mine.pos.x);
    const double dy = static_cast<double>(actors[i].pos.y) - static_cast<double>(mine.pos.y);
    const double distance = dx * dx + dy * dy;
    // Strictly closer wins, so a tie goes to the lower index and an actor exactly at the range
    // limit is not seen.
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int64_t>(i);
    }
  }
  mine.target = best;
  if (best < 0) {
    mine.steps = 0;
    mine.queued = false;
    set_state(mine, "normal");
    return;
  }
  mine.dir = actors[static_cast<size_t>(best)].pos.x > mine.pos.x ? 1.0 : -1.0;
  if (mine.state == "normal") set_state(mine, "active");
}

struct World {
  const std::vector<ActorState>& actors;
  const Terrain& terrain;
  const std::vector<JewelEntity>& jewels;
};

bool walk(MineRecord& mine, int64_t budget, const World& world) {
  if (mine.falling) return false;
  for (int64_t i = 0; i < budget; ++i) {
    const double x = static_cast<double>(mine.pos.x) + mine.dir;
    const double y = static_cast<double>(mine.pos.y);
    const double ground = world.terrain.surface_at(x, y - WALK_PROBE);
    // A void or a height change beyond GROUND_PROBE blocks the step before the position changes. A
    // crawling mine turns round and forfeits the rest of this tick's budget; a queued one gives up
    // its remaining steps.
    if (world.terrain.is_void(ground) || std::abs(ground - y) > GROUND_PROBE) {
      if (mine.crawl) {
        mine.dir = -mine.dir;
      } else {
        end_walk(mine);
      }
      return false;
    }
    mine.pos = {static_cast<float>(x), static_cast<float>(ground)};
    if (!mine.crawl) mine.steps = std::max<int64_t>(0, mine.steps - 1);
    // Tested after each pixel, so a mine cannot pass over a target inside one budget.
    if (touching(mine, world.actors, world.jewels) >= 0) return true;
  }
  return false;
}

bool outside(const MineRecord& mine, const Terrain& terrain) {
  const Vec2 size = terrain.world_size();
  const double x = mine.pos.x;
  const double y = mine.pos.y;
  return x < 0.0 || x >= size.x || y >= size.y || y < WORLD_TOP;
}

// One tick of one mine; true sets it off.
bool mine_tick(MineRecord& mine, const std::vector<MineRecord>& mines, bool may_walk, const World& world) {
  mine.previous_pos = mine.pos;
  mine.mine_ticks += 1;
  mine.age = static_cast<double>(mine.mine_ticks) * STEP;
  mine.state_tick += 1;
  mine.state_age = static_cast<double>(mine.state_tick) * STEP;
  mine.slope = slope_angle(world.terrain, mine.pos.x, mine.pos.y);
  settle(mine, world.terrain);
  if (outside(mine, world.terrain)) {
    mine.lost = true;
    return false;
  }
  if (touching(mine, world.actors, world.jewels) >= 0) return true;
  if (mine.crawl) {
    if (touching_mine(mine, mines)) return true;
    mine.move_ticks += 1;
    // A crawling mine sets itself off after SS_CALLS ticks; the count rises even while it is
    // falling and cannot walk.
    if (mine.move_ticks >= SS_CALLS) return true;
    set_state(mine, "move");
    return walk(mine, CRAWL_BUDGET, world);
  }
  refresh_target(mine, world.actors);
  if (!may_walk || !mine.queued || mine.steps <= 0) return false;
  // The pause counts down only for the mine whose walk it is, so each queued mine waits in front
  // of its own walk.
  if (mine.waiting_ticks > 0) {
    mine.waiting_ticks -= 1;
    return false;
  }
  mine.move_ticks += 1;
  set_state(mine, "move");
  const bool hit = walk(mine, std::min(CRAWL_BUDGET, mine.steps), world);
  if (mine.steps == 0) {
    mine.queued = false;
    set_state(mine, "active");
  }
  return hit;
}

}  // namespace

void prepare(ShellState& shell, const EmissionEntry& entry) {
  shell.vovo_component = entry.vovo_component;
  const int64_t slot = std::clamp<int64_t>(shell.vovo_component, 0, 2);
  // Odd native indices start half a swing away from even ones, at 180 instead of 0.
  shell.vovo_phase = (NATIVE_INDEX[static_cast<size_t>(slot)] & 1) * 180;
  shell.vovo_ticks = 0;
}

Vec2 hit_point(const ShellState& shell, Vec2 carrier) {
  if (!active(shell) || shell.vovo_component == 0) return carrier;
  const Vec2i v = shell.fp_ready ? shell.fp_velocity : classic_ballistics::velocity_fp(shell.velocity);
  const int64_t p = ((shell.vovo_phase + SWING_STEP) % 360 + 360) % 360;
  const int64_t h = classic_ballistics::velocity_angle(v) + 90;
  const double swing = s(p);
  const auto x = static_cast<int64_t>(SWING * swing * s(h + 90));
  const auto y = static_cast<int64_t>(-SWING * swing * s(h));
  return carrier + Vec2{static_cast<float>((x * 256) / 256), static_cast<float>((y * 256) / 256)};
}

MineRecord create_mine(const ShellState& shell, Vec2 position, int64_t owner, int64_t vehicle) {
  MineRecord mine;
  mine.pos = {std::floor(position.x), std::floor(position.y)};
  mine.previous_pos = mine.pos;
  mine.owner = owner;
  mine.vehicle = vehicle;
  mine.weapon = shell.weapon;
  mine.damage = shell.mine_damage > 0 ? shell.mine_damage : std::max<int64_t>(0, shell.damage);
  mine.radius = shell.mine_radius > 0.0 ? shell.mine_radius : shell.blast_radius;
  if (mine.radius <= 0.0) mine.radius = DEFAULT_RADIUS;
  mine.crystal = false;
  mine.crawl = shell.weapon == Match::SPECIAL_WEAPON;
  mine.dir = shell.fp_velocity.x > 0 ? 1.0 : -1.0;
  mine.vovo_mine = true;
  mine.state = mine.crawl ? "active" : "normal";
  return mine;
}

std::vector<size_t> step_mines(std::vector<MineRecord>& mines, const std::vector<ActorState>& actors,
                               const Terrain& terrain, double delta, const std::vector<JewelEntity>& jewels) {
  if (delta <= 0.0) return {};
  for (MineRecord& mine : mines) {
    if (mine.vovo_mine) mine.debt += delta;
  }
  const World world{actors, terrain, jewels};
  std::vector<bool> set_off(mines.size(), false);
  bool ticked = true;
  // A round gives each due mine one tick, so the mines advance side by side. Starting without
  // debt, a delta of 2.5 steps yields two ticks and leaves half a step owed.
  while (ticked) {
    ticked = false;
    // Queued walks go one mine at a time, in list order; choosing again each round lets the next
    // one start once this one is finished.
    size_t moving = mines.size();
    for (size_t i = 0; i < mines.size(); ++i) {
      if (mines[i].queued && !set_off[i]) {
        moving = i;
        break;
      }
    }
    for (size_t i = 0; i < mines.size(); ++i) {
      MineRecord& mine = mines[i];
      if (set_off[i] || !mine.vovo_mine || mine.lost || mine.debt + EPSILON < STEP) continue;
      mine.debt = std::max(0.0, mine.debt - STEP);
      ticked = true;
      if (mine_tick(mine, mines, i == moving, world)) set_off[i] = true;
    }
  }
  std::vector<size_t> indices;
  // Highest index first, so a caller can remove them in turn without shifting those still to come:
  // {4, 1}, not {1, 4}.
  for (size_t i = mines.size(); i-- > 0;) {
    if (set_off[i]) indices.push_back(i);
  }
  return indices;
}

void begin_turn(std::vector<MineRecord>& mines, const std::vector<ActorState>& actors, int64_t owner) {
  for (MineRecord& mine : mines) {
    if (!mine.vovo_mine || mine.crawl) continue;
    mine.queued = false;
    mine.steps = 0;
    refresh_target(mine, actors);
    if (mine.owner == owner && mine.target >= 0) {
      mine.steps = TURN_STEPS;
      mine.queued = true;
      mine.waiting_ticks = WALK_PAUSE;
    } else if (mine.state == "move") {
      set_state(mine, "active");
    }
  }
}

Vec2 blast_point(const MineRecord& mine) { return mine.pos - Vec2(0.0f, BLAST_LIFT); }

engine::Transform2D draw_transform(const MineRecord& mine) {
  const float turn = static_cast<float>(-static_cast<double>(mine.slope) * std::numbers::pi / 180.0);
  engine::Transform2D frame = engine::Transform2D::translation(mine.pos) * engine::Transform2D::rotation(turn);
  if (mine.dir <= 0.0) return frame;
  engine::Transform2D mirror = engine::Transform2D::scaling({-1.0f, 1.0f});
  // With this shift x maps to -x - 1, so 0 and -1 change places and the mirror line lies at -0.5.
  mirror.tx = -1.0f;
  return frame * mirror;
}

std::string visual_state(const MineRecord& mine) { return mine.state.empty() ? "normal" : mine.state; }

double visual_age(const MineRecord& mine) { return mine.state_age; }

double ground_at(const Terrain& terrain, double x, double y) {
  // The search starts 15 pixels above the point, so a mine slightly sunk into a slope can still
  // find the surface over it.
  return static_cast<double>(terrain.native_surface_at(static_cast<int64_t>(x), static_cast<int64_t>(y) - 15));
}

void settle(MineRecord& mine, const Terrain& terrain) {
  const double x = mine.pos.x;
  double y = mine.pos.y;
  double ground = ground_at(terrain, x, y);
  if (y < ground) {
    if (y >= ground - SNAP) {
      y = ground;
    } else if (!mine.falling) {
      mine.falling = true;
      mine.fall_speed = 0;
    }
  } else {
    const auto ix = static_cast<int32_t>(x);
    const auto iy = static_cast<int32_t>(y);
    // Ground found exactly GROUND_PROBE higher, with a solid cell 30 above, is taken as being
    // buried. The mine is not lifted then: it keeps y, or takes the surface found below.
    if (ground == y - GROUND_PROBE && terrain.native_solid({ix, iy - 30})) {
      const auto below = static_cast<double>(terrain.native_surface_at(ix, iy + 1));
      ground = below == y + 1.0 ? y : below;
    }
    y = ground;
  }
  if (mine.falling) {
    const auto v = static_cast<double>(mine.fall_speed);
    // The move is v + 1 while the test uses v, so a fall in whole pixels never passes the ground.
    // From y = 100 at speed 0 it goes to 101, 103, 106.
    if (y + v < ground) {
      y += v + 1.0;
      mine.fall_speed += 1;
    } else if (mine.fall_speed < BOUNCE_SPEED) {
      y = ground;
      mine.fall_speed = 0;
      mine.falling = false;
    } else {
      // A fast landing bounces by placement: at ground 200 a speed of 12, if not below
      // BOUNCE_SPEED, puts the mine at 188 and the fall restarts at speed 1.
      y = ground - v;
      mine.fall_speed = 1;
    }
  }
  mine.pos = {static_cast<float>(x), static_cast<float>(y)};
}

int64_t slope_angle(const Terrain& terrain, double x, double y) {
  const auto h0 = static_cast<int64_t>(ground_at(terrain, x, y));
  auto l = static_cast<int64_t>(ground_at(terrain, x - SLOPE_HALF, y));
  auto r = static_cast<int64_t>(ground_at(terrain, x + SLOPE_HALF, y));
  const int64_t limit = h0 + SLOPE_CLIFF;
  if (limit < l) {
    if (r <= limit) {
      // A cliff on one side is replaced by the mirror of the other: h0 = 100 and r = 104 give l =
      // 96. Cliffs on both sides count as level.
      if (r < limit) l = 2 * h0 - r;
    } else {
      l = h0;
      r = h0;
    }
  } else if (limit < r && l < limit) {
    r = 2 * h0 - l;
  }
  const int64_t angle = classic_ballistics::scaled_angle_entry(2 * SLOPE_HALF, r - l);
  return angle > 270 ? angle - 360 : angle;
}

int64_t touching(const MineRecord& mine, const std::vector<ActorState>& actors, const std::vector<JewelEntity>& jewels) {
  const Vec2i m = floored(mine.pos);
  const int64_t reach = TRIGGER_RADIUS * TRIGGER_RADIUS;
  for (size_t i = 0; i < actors.size(); ++i) {
    const ActorState& actor = actors[i];
    if (actor.hp <= 0 || actor.jewel_waiting) continue;
    const auto stance = static_cast<float>(mobiles::definition(actor.vehicle).stance);
    const Vec2i foot = floored(actor.pos + Vec2{0.0f, stance});
    if (squared(foot - m) < reach) return static_cast<int64_t>(i);
  }
  // A jewel contact answers with actors.size(), one past the last actor index, so -1 stays the
  // sole answer for no contact.
  if (jewel_aux::mine_touching(jewels, m, TRIGGER_RADIUS)) return static_cast<int64_t>(actors.size());
  return -1;
}

bool touching_mine(const MineRecord& mine, const std::vector<MineRecord>& mines) {
  const Vec2i m = floored(mine.pos);
  for (const MineRecord& other : mines) {
    // The mine is recognised by address, so it must be an element of the list; a copy would touch
    // its own original.
    if (&other == &mine || !other.vovo_mine || other.lost) continue;
    if (squared(floored(other.pos) - m) < TRIGGER_RADIUS * TRIGGER_RADIUS) return true;
  }
  return false;
}

}  // namespace vovo_effect

void Match::detonate_vovo_mines(engine::Vec2i impact, const ShellState& projectile, const NativeData& native) {
  const int64_t reach = classic_ballistics::quot(native.dimension, 2) + 10;
  const int64_t aspect = std::max<int64_t>(1, native.aspect);
  size_t i = 0;
  while (i < mines.size()) {
    MineRecord& mine = mines[i];
    if (mine.vovo_mine && !mine.lost) {
      const engine::Vec2i d = engine::Vec2i{static_cast<int32_t>(std::floor(mine.pos.x)), static_cast<int32_t>(std::floor(mine.pos.y))} - impact;
      // An aspect over 100 widens the reach sideways. With dimension 60 the reach is 40; at aspect
      // 200 an offset of 60 across and 20 down counts as 30 and 20, so 1300 < 1600 sets the mine
      // off.
      const int64_t dx = classic_ballistics::quot(static_cast<int64_t>(d.x) * 100, aspect);
      if (dx * dx + static_cast<int64_t>(d.y) * d.y < reach * reach) {
        mine.owner = projectile.owner.value_or(shot_actor);
        // The index stays put after a detonation, which relies on detonate_mine taking the mine
        // out of the list or marking it lost. The reference is not used again, because the list
        // may have changed.
        classic_flight::detonate_mine(*this, i);
        continue;
      }
    }
    ++i;
  }
}
