/*
 * Finds the live jewels near a point and, for a Kuzo crystal, damages or slides them. The public
 * functions share one distance test on whole pixels, in which a jewel exactly at the radius is out
 * of reach. `kuzo_step` hands each jewel in reach to `kuzo_work`, which stores the unused part of
 * the motion in the jewel for the next tick.
 */
#include "rules/jewel_aux.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "rules/jewel_rules.hpp"

namespace jewel_aux {

namespace {

using jewel_rules::int32;

// The product is taken unsigned because signed overflow is undefined in C++. Only the low 32 bits
// count: 65536 squared gives 0.
int64_t wrapped_square(int64_t v) {
  return int32(static_cast<int64_t>(static_cast<uint64_t>(v) * static_cast<uint64_t>(v)));
}

bool is_live(const JewelEntity& jewel) { return !jewel.removed && jewel.slot >= 0 && jewel.slot < jewel_rules::SLOTS; }

bool within(engine::Vec2i point, engine::Vec2i centre, int64_t radius) {
  const int64_t dx = int32(int64_t{point.x} - centre.x);
  const int64_t dy = int32(int64_t{point.y} - centre.y);
  const int64_t sq = int32(wrapped_square(dx) + wrapped_square(dy));
  return sq < wrapped_square(radius);
}

int32_t whole(double value) {
  // Written as a negated test so that NaN also ends up as 0. The limit lies below the largest
  // int32_t, which keeps the cast defined.
  if (!(std::abs(value) < 2.0e9)) return 0;
  return static_cast<int32_t>(std::trunc(value));
}

// Moves or works on one jewel in reach of the crystal; true when it worked on it.
bool kuzo_work(JewelEntity& jewel, engine::Vec2i centre, bool push, int64_t owner) {
  if (push) {
    jewel.damage = int32(jewel.damage + KUZO_PUSH_DAMAGE);
    // Only the low byte of the owner is kept, so 257 would be stored as 1.
    jewel.owner = owner & 255;
  } else if (std::abs(int64_t{centre.x} - jewel.pos.x) <= KUZO_PULL_DEAD_ZONE) {
    return false;
  }
  const int64_t slope = jewel.angle;
  // A push on a jewel too steep to move still damaged it, but does not count as work.
  if (slope > KUZO_STEEPEST) return false;
  // The debt counts hundredths of a pixel, and flatter ground adds more. At 30 degrees each tick
  // adds 140: the first moves 1 px and keeps 40, the second reaches 180, moves 1 px and keeps 80.
  // A debt of exactly 100 waits for the next tick.
  int64_t debt = int32(jewel.kuzo_motion_debt + (100 - slope) * 2);
  if (debt > 100) {
    const bool away = push && centre.x < jewel.pos.x;
    const bool toward = !push && centre.x > jewel.pos.x;
    // A pushed jewel exactly at the crystal's x goes left; a pull cannot get here with equal x
    // because of its dead zone.
    const int64_t direction = away || toward ? 1 : -1;
    jewel.pos.x = static_cast<int32_t>(jewel.pos.x + direction * (debt / 100));
    debt %= 100;
  }
  jewel.kuzo_motion_debt = debt;
  return true;
}

}  // namespace

bool kuzo_step(const engine::Dict& effect, std::vector<JewelEntity>& jewels) {
  const engine::Value record(effect);
  const bool push = record["weapon"].as_int(0) == KUZO_PUSH_WEAPON;
  const int64_t radius = push ? KUZO_PUSH_RADIUS : KUZO_PULL_RADIUS;
  const engine::Vec2 pos = record["pos"].as_vec2();
  const engine::Vec2i centre{whole(pos.x), whole(pos.y)};
  const int64_t owner = record["owner"].as_int(jewel_rules::NO_OWNER);
  bool working = false;
  for (JewelEntity& jewel : jewels) {
    if (!is_live(jewel) || !within(jewel.pos, centre, radius)) continue;
    // The loop goes on after the first success, since every jewel in reach must get its own work
    // this tick.
    if (kuzo_work(jewel, centre, push, owner)) working = true;
  }
  return working;
}

std::vector<engine::Vec2i> rorurizuz_targets(const std::vector<JewelEntity>& jewels, engine::Vec2i impact,
                                             int64_t radius) {
  std::vector<engine::Vec2i> targets;
  for (int64_t slot = 0; slot < jewel_rules::SLOTS; ++slot) {
    const auto first = std::find_if(jewels.begin(), jewels.end(),
                                    [slot](const JewelEntity& j) { return is_live(j) && j.slot == slot; });
    // Only the slot's first live jewel is tested; if it is out of reach, a later one with the same
    // slot is not tried.
    if (first != jewels.end() && within(first->pos, impact, radius)) targets.push_back(first->pos);
  }
  return targets;
}

bool mine_touching(const std::vector<JewelEntity>& jewels, engine::Vec2i position, int64_t radius) {
  return std::any_of(jewels.begin(), jewels.end(),
                     [&](const JewelEntity& j) { return is_live(j) && within(j.pos, position, radius); });
}

}  // namespace jewel_aux
