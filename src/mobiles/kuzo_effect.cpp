/*
 * Carries a crystal through its life: create fixes its place, owner and kind, and step then runs
 * once per tick until it returns false. Each step moves mobiles first, then jewels, then mines,
 * and joins their three answers into whether the crystal worked. Motion is counted in hundredths
 * of a pixel and kept as a debt on the mobile or mine, so the part left below a whole pixel
 * carries over to the next tick. Push and pull share this path and differ in reach, direction,
 * damage and lifetime.
 */
#include "mobiles/kuzo_effect.hpp"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/damage.hpp"
#include "rules/jewel_aux.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace kuzo_effect {

namespace {

using engine::Vec2;

// Bits tested in TYPES: WIDE and BROAD widen the reach, while WIDE and LIGHT shift the burn factor
// by +4 and -4.
constexpr int64_t WIDE = 8;
constexpr int64_t BROAD = 4;
constexpr int64_t LIGHT = 2;

// An id outside 1 to 16 gets factor 100 and no flags instead of reading past the tables.
bool known(int64_t vehicle) { return vehicle >= 1 && vehicle <= static_cast<int64_t>(FACTORS.size()); }
int64_t factor_of(int64_t vehicle) { return known(vehicle) ? FACTORS[static_cast<size_t>(vehicle - 1)] : 100; }
int64_t flags_of(int64_t vehicle) { return known(vehicle) ? TYPES[static_cast<size_t>(vehicle - 1)] : 0; }

// Any weapon other than 2 therefore acts as a pull.
bool pushes(const BattleEffect& effect) { return effect.weapon == PUSH; }

// The jewels' own crystal step reads the crystal's keys from a record.
bool jewels_worked(const BattleEffect& effect, Match& model) {
  if (!model.jewel_state) return false;
  const engine::Dict keys{{"weapon", effect.weapon}, {"pos", effect.pos}, {"owner", effect.owner}};
  return jewel_aux::kuzo_step(keys, model.jewel_state->entities);
}

struct Delta {
  int64_t x = 0;
  int64_t y = 0;
  int64_t squared() const { return x * x + y * y; }
};

// Each coordinate is truncated before the subtraction, so 10.1 and 8.9 are 2 px apart here, not 1.
Delta delta_of(Vec2 body, Vec2 crystal) {
  return {static_cast<int64_t>(body.x) - static_cast<int64_t>(crystal.x),
          static_cast<int64_t>(body.y) - static_cast<int64_t>(crystal.y)};
}

// Tilt in whole degrees, signed by the way the crystal moves the mobile: a tilt of 10 with the
// crystal to the right gives 10 for a pull and -10 for a push.
int64_t slope_of(const BattleEffect& effect, const ActorState& mobile) {
  const int64_t toward = effect.pos.x > mobile.pos.x ? 1 : -1;
  const int64_t sign = pushes(effect) ? -toward : toward;
  return static_cast<int64_t>(mobile.tilt * 180.0 / std::numbers::pi) * sign;
}

// True when the mobile worked (it was in reach and could be moved, whether or not a wall held it).
bool move_mobile(BattleEffect& effect, ActorState& mobile, const Terrain& terrain, std::vector<MatchEvent>& events,
                 std::vector<ActorState>& mobiles, int index) {
  const Delta delta = delta_of(mobile.pos, effect.pos);
  const int64_t reach = radius_for(effect, mobile);
  // The edge itself is out of reach: a pull of 60 px leaves alone a mobile exactly 60 px away.
  if (delta.squared() >= reach * reach) return false;
  if (pushes(effect)) {
    // The burn comes before the slope and wall checks, so a mobile that cannot move is still hurt
    // and still gets its attacker set.
    damage::deal_damage(mobiles, events, index, ss_damage(mobile), "kuzo_crystal");
    mobile.last_attacker = effect.owner;
  } else if (std::abs(delta.x) <= CENTRE_DEAD_ZONE) {
    return false;
  }
  const int64_t slope = slope_of(effect, mobile);
  if (slope > SLOPE_LIMIT) return false;
  // On a slope of 20 the gain is 200 - 60 = 140: from zero debt the mobile moves 1 px and keeps
  // 40, then 1 px and keeps 80, then 2 px and keeps 20. From 67 degrees up the gain is negative,
  // yet the mobile still counts as worked.
  int64_t debt = mobile.kuzo_motion_debt + DEBT_GAIN - SLOPE_COST * slope;
  if (debt > 100) {
    int64_t direction = delta.x >= 0 ? -1 : 1;
    if (pushes(effect)) direction = -direction;
    const int64_t amount = debt / 100;
    bool blocked = false;
    if (pushes(effect)) {
      const double half = static_cast<double>(mobiles::definition(mobile.vehicle).box.x) * 0.5;
      const Vec2 probe{static_cast<float>(static_cast<double>(mobile.pos.x) + static_cast<double>(direction) * half),
                       static_cast<float>(static_cast<double>(mobile.pos.y) - WALL_PROBE)};
      // A wall cancels the move, but the whole pixels are still taken off the debt below, so they
      // do not pile up against it.
      blocked = terrain.is_solid(probe);
    }
    if (!blocked) mobile.pos.x += static_cast<float>(direction * amount);
    debt %= 100;
  }
  mobile.kuzo_motion_debt = debt;
  return true;
}

bool move_mines(BattleEffect& effect, std::vector<MineRecord>& mines) {
  const int64_t reach = pushes(effect) ? PUSH_REACH : PULL_REACH;
  bool worked = false;
  for (MineRecord& mine : mines) {
    const Delta delta = delta_of(mine.pos, effect.pos);
    if (delta.squared() >= reach * reach) continue;
    if (pushes(effect)) {
      // Marking a mine is not counted as work, so mines alone do not keep a push alive.
      mine.kuzo_detonate = true;
      continue;
    }
    if (std::abs(delta.x) <= CENTRE_DEAD_ZONE) continue;
    worked = true;
    // Mines pay no slope cost and meet no wall test: starting without debt, one moves 2 px each
    // tick.
    int64_t debt = static_cast<int64_t>(mine.kuzo_motion_debt) + DEBT_GAIN;
    if (debt > 100) {
      const int64_t unit = delta.x > 0 ? -1 : 1;
      mine.pos.x += static_cast<float>(unit * (debt / 100));
      debt %= 100;
    }
    mine.kuzo_motion_debt = static_cast<double>(debt);
  }
  return worked;
}

}  // namespace

BattleEffect create(const ShellState& shell, Vec2 position, int64_t owner) {
  BattleEffect effect;
  effect.kind = "kuzo_crystal";
  effect.crystal = true;
  effect.pos = {std::trunc(position.x), std::trunc(position.y)};
  effect.owner = owner;
  effect.weapon = shell.weapon;
  effect.projectile = shell;
  effect.state = "normal";
  effect.active = true;
  return effect;
}

bool step(BattleEffect& effect, Match& model) {
  return step(effect, model.actors, model.mines, *model.terrain, model.events,
              [&effect, &model] { return jewels_worked(effect, model); });
}

bool step(BattleEffect& effect, std::vector<ActorState>& mobiles, std::vector<MineRecord>& mines,
          const Terrain& terrain, std::vector<MatchEvent>& events, const std::function<bool()>& jewels) {
  if (!effect.active) return false;
  bool mobiles_worked = false;
  for (size_t i = 0; i < mobiles.size(); ++i) {
    ActorState& mobile = mobiles[i];
    if (mobile.hp <= 0 || mobile.jewel_waiting) continue;
    if (move_mobile(effect, mobile, terrain, events, mobiles, static_cast<int>(i))) mobiles_worked = true;
  }
  // All three groups run before their answers are joined; joining the calls directly with || would
  // skip the later groups once one had worked.
  const bool jewel_worked = jewels && jewels();
  const bool mines_worked = move_mines(effect, mines);
  const bool working = jewel_worked || mines_worked || mobiles_worked;
  const int64_t counter = effect.ticks;
  effect.ticks += 1;
  effect.age = static_cast<double>(effect.ticks) * STEP;
  const char* state = working ? "work" : "normal";
  // The old state must be compared before it is overwritten below, as the age restarts at 0 on a
  // change.
  effect.state_age = effect.state == state ? effect.state_age + STEP : 0.0;
  effect.state = state;
  // The counter is the value before the increment, so a push that passes at 20 gets one more step,
  // at 21, which ends it.
  effect.active = working && counter <= (pushes(effect) ? PUSH_LAST_COUNTER : PULL_LAST_COUNTER);
  return effect.active;
}

int64_t radius_for(const BattleEffect& effect, const ActorState& mobile) {
  int64_t reach = pushes(effect) ? PUSH_REACH : PULL_REACH;
  const int64_t flags = flags_of(mobile.vehicle);
  // Whole-number division: WIDE turns 68 into 102, BROAD turns it into 85. With both bits the
  // second would widen the already widened reach.
  if ((flags & WIDE) != 0) reach += reach / 2;
  if ((flags & BROAD) != 0) reach += reach / 4;
  return reach;
}

int64_t ss_damage(const ActorState& mobile) {
  if (mobile.vehicle == vehicle_ids::DAVARA) return 0;
  const int64_t defence = player_attributes::points(mobile.attributes, player_attributes::DEFENSE);
  // Vehicle 2 with 50 defence points: 100 - 40 + 4 = 64, and 14 x 64 / 100 burns 8; without
  // defence it burns 14.
  int64_t factor = factor_of(mobile.vehicle) - (defence * 8) / 10;
  const int64_t flags = flags_of(mobile.vehicle);
  if ((flags & WIDE) != 0) factor += 4;
  if ((flags & LIGHT) != 0) factor -= 4;
  return std::max<int64_t>(0, (14 * factor) / 100);
}

}  // namespace kuzo_effect
