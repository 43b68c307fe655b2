/*
 * Plays real Match objects through item use and checks the slots, the turn delay, the flight and
 * the outcome. The short tests get a match from started, bend its state by direct writes, call
 * use_item and then fire, and read the result from the actors and the events. Steps append to
 * Match::events, so the helpers and loops empty that list as they go and no event is counted
 * twice. The last test keeps the weather on and lets play_with_items run entire matches, with Aim
 * choosing the shots once the items are spent.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/combat.hpp"
#include "rules/items.hpp"
#include "rules/match.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace Physics = classic_ballistics;
using engine::Vec2;

namespace match_items_test {
namespace {

using namespace vehicle_ids;
using Loadout = std::vector<std::string>;

// No wind, no column and no eclipse in force, so items may be used and shots fly as aimed.
void calm(Match& m) {
  // The match's wind and the weather's wind_force are separate values, so both are zeroed.
  m.wind = {};
  m.weather.wind_force = 0;
  m.weather.columns.clear();
  // Items are locked while the front of the queue is "ignorance", as the eclipse case below shows.
  // Another type there keeps them usable. The queue must already hold an entry, so this can run
  // only on a started match.
  m.weather.queue[0].type = "wind";
}

// A solo match on the default map with the two mobiles 160 px apart, the player to move. The
// whole matches keep their weather; the other tests start under a calm sky.
std::unique_ptr<Match> started(int64_t vehicle, const Loadout& loadout, int64_t seed = 7, bool weather = false) {
  // Each match gets its own Terrain and owns it, so craters from one test can't reach the next.
  auto m = std::make_unique<Match>();
  m->start(vehicle, 1, seed, "davidi_town_a", "original", std::make_unique<Terrain>(), loadout, {}, {},
           Match::PLAYER, ZAR, {{540.0f, 0.0f}, {700.0f, 0.0f}});
  if (!weather) calm(*m);
  return m;
}

// The cast from count_if's signed result lets callers compare with unsigned literals such as 1u.
size_t count_type(const std::vector<MatchEvent>& events, const std::string& type) {
  return static_cast<size_t>(
      std::count_if(events.begin(), events.end(), [&](const MatchEvent& e) { return e.type == type; }));
}

// Gives a pointer into the caller's vector, or null when no event has that type. It goes stale as
// soon as that vector is cleared or grows, so use it before the next step.
const MatchEvent* first_of(const std::vector<MatchEvent>& events, const std::string& type) {
  const auto found = std::find_if(events.begin(), events.end(), [&](const MatchEvent& e) { return e.type == type; });
  return found == events.end() ? nullptr : &*found;
}

// Steps the flight until it settles, keeping every event.
std::vector<MatchEvent> fly(Match& m, int max_ticks = 400) {
  // The log opens with the events already waiting, such as the one from fire, so nothing reported
  // before the first step is lost.
  std::vector<MatchEvent> log = m.events;
  m.events.clear();
  // The cap stops a shot that never settles from hanging the test: 400 steps of 0.05 s are 20 s of
  // flight.
  for (int tick = 0; tick < max_ticks && m.phase == Match::PHASE_FLIGHT; ++tick) {
    m.advance_projectiles(Match::STEP);
    log.insert(log.end(), m.events.begin(), m.events.end());
    m.events.clear();
  }
  return log;
}

// Does nothing if the player is already aiming. It gives up after ten passes, so a caller that
// depends on the player's turn has to check active afterwards.
void pass_until_player(Match& m) {
  for (int i = 0; i < 10 && (m.active != Match::PLAYER || m.phase != Match::PHASE_AIM); ++i) m.pass_turn();
}

}  // namespace

TEST(MatchItems, TheLoadoutIsRepairedAndGoesToThePlayerOnly) {
  auto m = started(ZAR, {"dual", "nuke", "thunder", "teleport", "blood"});
  // Five ids go in and three stay, in their given order. "nuke" is no known id, while "blood" is
  // accepted in other loadouts here but is cut after these three.
  ASSERT_EQ(m->actors[0].items.size(), 3u);
  EXPECT_EQ(m->actors[0].items[0], (ItemSlot{"dual", false}));
  EXPECT_EQ(m->actors[0].items[1], (ItemSlot{"thunder", false}));
  EXPECT_EQ(m->actors[0].items[2], (ItemSlot{"teleport", false}));
  EXPECT_TRUE(m->actors[1].items.empty());
  // The default loadout has to pass the repair without losing an entry.
  auto standard = started(ZAR, Loadout(items::DEFAULT_LOADOUT.begin(), items::DEFAULT_LOADOUT.end()));
  EXPECT_EQ(standard->actors[0].items.size(), items::DEFAULT_LOADOUT.size());
}

TEST(MatchItems, UseChargesTheDelayAtOnceAndReports) {
  auto m = started(ZAR, {"dual", "power_up"});
  m->actors[0].attributes[player_attributes::ITEM_DELAY] = 33;
  // The clock is set past the actor's ready time to show which one the delay is added to: the
  // result is 12 plus the delay, not 5 plus the delay.
  m->clock = 12.0;
  m->actors[0].ready = 5.0;
  // The events of the start are dropped, so the size check below sees only what use_item reports.
  m->events.clear();
  ASSERT_TRUE(m->use_item(1));
  EXPECT_DOUBLE_EQ(m->actors[0].ready, 12.0 + items::delay("power_up", 33));
  EXPECT_TRUE(m->actors[0].items[1].used);
  EXPECT_FALSE(m->actors[0].items[0].used);
  EXPECT_EQ(m->actors[0].turn_item, "power_up");
  ASSERT_EQ(m->events.size(), 1u);
  EXPECT_EQ(m->events[0].type, "item");
  EXPECT_EQ(m->events[0]["slot"].as_int(), 1);
  // The fire event names the item, and scheduling spends it.
  ASSERT_TRUE(m->fire(30.0, 50.0, 0));
  EXPECT_EQ((*first_of(m->events, "fire"))["item"].as_string(), "power_up");
  fly(*m);
  // The flight has settled by now, and this tick lets the match schedule the next turn, which is
  // where turn_item is emptied.
  m->tick(1.0);
  EXPECT_EQ(m->actors[0].turn_item, "");
}

TEST(MatchItems, RefusedUsesChangeNothing) {
  struct Case { const char* name; int64_t slot; std::function<void(Match&)> prepare; };
  // Every case spoils one condition in a match where the use would otherwise be allowed. Slots -1
  // and 3 lie just outside the three-item bar, whose slots are 0 to 2.
  const Case kCases[] = {
      {"not_aiming", 0, [](Match& m) { m.phase = std::string(Match::PHASE_SETTLE); }},
      {"finished", 0, [](Match& m) { m.phase = std::string(Match::PHASE_FINISHED); }},
      {"not_its_turn", 0, [](Match& m) { m.active = Match::CPU; }},
      {"eclipse", 0, [](Match& m) { m.weather.queue[0].type = "ignorance"; }},
      {"used_slot", 0, [](Match& m) { m.actors[0].items[0].used = true; }},
      {"second_item_this_turn", 1, [](Match& m) { ASSERT_TRUE(m.use_item(0)); }},
      {"destroyed", 0, [](Match& m) { m.actors[0].hp = 0; }},
      {"waiting_in_jewel_mode", 0, [](Match& m) { m.actors[0].jewel_waiting = true; }},
      {"slot_below_the_bar", -1, [](Match&) {}},
      {"slot_past_the_bar", 3, [](Match&) {}},
      {"slot_of_an_unknown_id", 2, [](Match& m) { m.actors[0].items[2].id = "nuke"; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(ZAR, {"blood", "energy_up_1", "power_up"});
    // This comes before prepare, so the "destroyed" case can still bring hp down to 0.
    m->actors[0].hp = 500;
    c.prepare(*m);
    // The snapshot is taken after prepare, so changes a case makes itself, such as spending slot 0
    // in "second_item_this_turn", belong to the baseline and only the refused use is measured.
    const ActorState before = m->actors[0];
    const auto events = m->events;
    // The question is asked for the active mobile, so in "not_its_turn" it concerns the computer,
    // whose bar is empty.
    EXPECT_FALSE(m->can_use_item(m->active, c.slot));
    EXPECT_FALSE(m->use_item(c.slot));
    EXPECT_EQ(m->events, events);
    EXPECT_EQ(m->actors[0].items, before.items);
    EXPECT_EQ(m->actors[0].turn_item, before.turn_item);
    EXPECT_EQ(m->actors[0].hp, before.hp);
    EXPECT_DOUBLE_EQ(m->actors[0].ready, before.ready);
  }
  // The check is for the mobile asked about: the computer may not use the player's bar.
  auto m = started(ZAR, {"blood"});
  EXPECT_TRUE(m->can_use_item(Match::PLAYER, 0));
  EXPECT_FALSE(m->can_use_item(Match::CPU, 0));
}

TEST(MatchItems, AnyItemLocksTheSpecialShotForTheRestOfTheTurn) {
  for (const std::string_view id : items::ORDER) {
    SCOPED_TRACE(id);
    auto m = started(ZAR, {std::string(id)});
    // Shows that the special shot was available beforehand, so the refusal below can only come
    // from the item.
    ASSERT_TRUE(m->can_use_special(0));
    ASSERT_TRUE(m->use_item(0));
    EXPECT_FALSE(m->can_use_special(0));
    // A refused shot must leave the match in the aim phase, or the ordinary shot after it could
    // not be fired.
    EXPECT_FALSE(m->fire(30.0, 50.0, Match::SPECIAL_WEAPON));
    EXPECT_EQ(m->phase, Match::PHASE_AIM);
    EXPECT_TRUE(m->fire(30.0, 50.0, 0));
  }
}

TEST(MatchItems, TheNextTurnMayUseAnotherItem) {
  auto m = started(ZAR, {"blood", "power_up"});
  ASSERT_TRUE(m->use_item(0));
  EXPECT_FALSE(m->can_use_item(0, 1));
  // Passing hands the turn to the computer, and the helper then passes on until the player aims
  // again.
  m->pass_turn();
  pass_until_player(*m);
  ASSERT_EQ(m->active, Match::PLAYER);
  // The turns in between may have brought new weather, and an eclipse would refuse the item for a
  // reason this test isn't about.
  calm(*m);
  EXPECT_TRUE(m->can_use_item(0, 1));
  // The one-item limit ends with the turn, but a spent slot stays spent.
  EXPECT_FALSE(m->can_use_item(0, 0));
  EXPECT_TRUE(m->use_item(1));
}

TEST(MatchItems, DualLaunchesItsSecondVolleyOneSecondAfterTheFirst) {
  auto m = started(ZAR, {"dual"});
  ASSERT_TRUE(m->use_item(0));
  ASSERT_TRUE(m->fire(20.0, 40.0, 0));
  // Both shells are in the list from the moment of firing; the second one only waits for its
  // launch time.
  ASSERT_EQ(m->projectiles.size(), 2u);
  std::vector<double> launches;
  // A negative start value fails the check at the end if no "volley" event ever comes.
  double volley_at = -1.0;
  for (int tick = 0; tick < 400 && m->phase == Match::PHASE_FLIGHT; ++tick) {
    // Emptying the list before the step ties every event seen below to the flight_elapsed of that
    // same step.
    m->events.clear();
    m->advance_projectiles(Match::STEP);
    for (const MatchEvent& e : m->events) {
      if (e.type == "projectile_launch" && e["volley"].as_int() == 1) launches.push_back(m->flight_elapsed);
      if (e.type == "volley") volley_at = m->flight_elapsed;
    }
  }
  ASSERT_EQ(launches.size(), 1u);
  // One second is 20 steps of 0.05 s. The tolerance absorbs the rounding of the repeated addition.
  EXPECT_NEAR(launches[0], 1.0, 1e-9);
  EXPECT_NEAR(volley_at, 1.0, 1e-9);
}

TEST(MatchItems, TeleportLaunchesOneBeaconAfterTheBeaconDelayAndMovesTheShooter) {
  auto m = started(VEVAVUV, {"teleport"});
  ASSERT_TRUE(m->use_item(0));
  // A strong side wind is set so that the acceleration check below means something: the beacon
  // must fly as if there were none.
  m->wind = {25.0f, 0.0f};
  const Vec2 from = m->actors[0].pos;
  ASSERT_TRUE(m->fire(25.0, 30.0, 0));
  ASSERT_EQ(m->projectiles.size(), 1u);
  double launched_at = -1.0;
  std::vector<MatchEvent> log;
  for (int tick = 0; tick < 400 && m->phase == Match::PHASE_FLIGHT; ++tick) {
    m->advance_projectiles(Match::STEP);
    // Only the first launch is timed; once launched_at is set, this branch stays closed.
    if (launched_at < 0.0 && count_type(m->events, "projectile_launch") > 0) {
      launched_at = m->flight_elapsed;
      ASSERT_EQ(m->projectiles.size(), 1u);
      const int64_t g = mobiles::gravity_native(VEVAVUV);
      // The expected value uses the mobile's own gravity and zero for both wind parts, although
      // the match has a wind of 25.
      EXPECT_EQ(m->projectiles[0].fp_acceleration, Physics::acceleration_fp(g, 0, 0));
    }
    log.insert(log.end(), m->events.begin(), m->events.end());
    m->events.clear();
  }
  // A launch can happen only on a step, so the delay is rounded up to whole steps. A delay of 0.12
  // s, for example, would need 3 steps and launch at 0.15 s.
  EXPECT_NEAR(launched_at, std::ceil(mobiles::definition(VEVAVUV).beacon_delay / Match::STEP) * Match::STEP, 1e-9);
  EXPECT_EQ(count_type(log, "projectile_launch"), 1u);
  EXPECT_EQ(count_type(log, "explosion"), 0u);
  const MatchEvent* teleport = first_of(log, "teleport");
  ASSERT_NE(teleport, nullptr);
  EXPECT_EQ((*teleport)["from"].as_vec2(), from);
  EXPECT_EQ((*teleport)["to"].as_vec2(), m->actors[0].pos);
  EXPECT_NE(m->actors[0].pos, from);
  EXPECT_GT(m->actors[0].hp, 0);
}

TEST(MatchItems, ABeaconLandingOverTheVoidDropsItsShooter) {
  // Ground only under the player and a wall from the top to the bottom of the world at
  // x 620..660: the beacon strikes the wall's face from above empty columns.
  Match m;
  // No terrain is passed in, so the test repaints the one the match holds after its start.
  m.start(ZAR, 1, 11, "", "original", nullptr, {"teleport"});
  calm(m);
  Terrain& t = *m.terrain;
  std::fill(t.cells.begin(), t.cells.end(), 0);
  auto paint = [&t](int64_t x0, int64_t x1, int64_t top) {
    // Coordinates are given in world pixels and a cell is 2 px wide and high, so x 440 to 540
    // fills the cell columns 220 to 269. The cells lie row by row.
    for (int64_t cx = x0 / 2; cx < x1 / 2; ++cx) {
      for (int64_t cy = top / 2; cy < t.HEIGHT; ++cy) t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = 1;
    }
  };
  paint(440, 540, 600);
  paint(620, 660, 0);
  paint(1000, 1100, 600);
  // The cells were written directly, so the terrain has to be told before the stances are read and
  // the shot is fired.
  t.enable_native();
  t.masks_changed();
  const double stance = m.stance_of(0);
  // A mobile's position lies its stance above its feet, so subtracting the stance from 600 puts it
  // exactly on the painted ground.
  m.actors[0].pos = {500.0f, static_cast<float>(600.0 - stance)};
  m.actors[1].pos = {1050.0f, static_cast<float>(600.0 - m.stance_of(1))};
  ASSERT_TRUE(m.use_item(0));
  ASSERT_TRUE(m.fire(20.0, 60.0, 0));
  const auto log = fly(m);
  const MatchEvent* teleport = first_of(log, "teleport");
  ASSERT_NE(teleport, nullptr);
  // Between the ledge's edge at 540 and the wall at 620 the columns are empty, so a shooter who
  // arrives there has nothing to stand on.
  EXPECT_LT((*teleport)["to"].as_vec2().x, 620.0f);
  EXPECT_GT((*teleport)["to"].as_vec2().x, 540.0f);
  EXPECT_EQ(m.actors[0].hp, 0);
  EXPECT_EQ(count_type(log, "fall"), 1u);
}

TEST(MatchItems, AttackAndDigBonusesActAtTheImpact) {
  struct Case { const char* item; double attack_percent, crater_factor; };
  const Case kCases[] = {{"", 0.0, 1.0}, {"power_up", 30.0, 1.0}, {"blood", 33.0, 1.0}, {"bunge_shot", 0.0, 1.25}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    auto m = started(ZAR, {});
    // Writing turn_item directly skips use_item, so no slot or delay is involved and the empty
    // string can serve as the case without a bonus.
    m->actors[0].turn_item = c.item;
    ShellState shell = m->projectile_parameters(0, 45.0, 60.0, 0)[0];
    const Vec2 target = combat::box_center(m->actors[1]);
    const WeaponRules rules = m->weapon_rules(0, 0);
    // The expected crater is carved in a copy, because the real terrain must still be whole when
    // explode digs into it.
    auto copy = m->terrain->collision_copy();
    const int64_t removed = copy->carve({std::trunc(target.x), std::trunc(target.y)}, rules.radius * c.crater_factor);
    // Far more hp than any blast here takes, so the damage isn't cut short by the mobile's
    // remaining hp.
    m->actors[1].hp = m->actors[1].max_hp = 100000;
    const int64_t hp = m->actors[1].hp;
    m->events.clear();
    m->explode(target, 1, &shell);
    const int64_t full = static_cast<int64_t>(combat::blast_damage(0.0, rules.damage, rules.radius));
    // The blast is truncated to a whole number first, then raised by the percentage and truncated
    // again. With a full hit of 101 and 30 percent, 131.3 becomes 131.
    EXPECT_EQ(hp - m->actors[1].hp,
              static_cast<int64_t>(std::trunc(static_cast<double>(full) * (1.0 + c.attack_percent / 100.0))));
    EXPECT_EQ((*first_of(m->events, "explosion"))["removed"].as_int(), removed);
  }
}

// ---- Whole headless matches ----

// The driver of one side: shoot at the other mobile, sweeping the aim until a shot hurts it.
struct Aim {
  // Position in the grid of 4 angles by 10 powers. It carries over from shot to shot and wraps
  // after 40.
  size_t next = 0;
  void fire_at(Match& m, int64_t target) {
    static constexpr double kAngles[] = {20.0, 30.0, 40.0, 15.0};
    static constexpr double kPowers[] = {30.0, 40.0, 25.0, 50.0, 60.0, 35.0, 70.0, 80.0, 20.0, 90.0};
    const size_t count = std::size(kAngles) * std::size(kPowers);
    ActorState& shooter = m.actors[static_cast<size_t>(m.active)];
    shooter.facing = m.actors[static_cast<size_t>(target)].pos.x < shooter.pos.x ? -1 : 1;
    const size_t choice = next % count;
    // The hp is read before firing, as judge compares against it once the shot is over.
    const int64_t hp = m.actors[static_cast<size_t>(target)].hp;
    // The quotient picks the angle and the remainder the power: choice 23 gives 40.0 degrees and
    // power 50.0. If the shot is refused, the assertion leaves this function early, last_target
    // stays -1 and judge has nothing to do.
    ASSERT_TRUE(m.fire(kAngles[choice / std::size(kPowers)], kPowers[choice % std::size(kPowers)], 0));
    last_target = target;
    last_hp = hp;
    last_choice = choice;
  }
  // After the shot: keep an aim that hurt, else try the next one.
  void judge(const Match& m) {
    if (last_target < 0) return;
    // Unchanged or higher hp counts as a miss. After a hit next is left alone, so the same aim is
    // repeated.
    if (m.actors[static_cast<size_t>(last_target)].hp >= last_hp) next = last_choice + 1;
    last_target = -1;
  }
  int64_t last_target = -1;
  int64_t last_hp = 0;
  size_t last_choice = 0;
};

struct PlayedMatch {
  std::vector<MatchEvent> log;
  std::string phase;
  int64_t winner = -1;
};

// The player spends one item per turn (none while the eclipse locks them), firing away from the
// computer while it has items left and at it afterwards; the computer passes. Frames of 0.05 s.
PlayedMatch play_with_items(const Loadout& loadout, int64_t seed) {
  auto m = started(VEVAVUV, loadout, seed, true);
  PlayedMatch played;
  Aim aim;
  size_t slot = 0;
  bool shot_in_play = false;
  // A match that never ends stops here after 20000 frames, or 1000 s, and is then caught by the
  // caller's phase check.
  for (int frame = 0; frame < 20000 && m->phase != Match::PHASE_FINISHED; ++frame) {
    // By the next aim phase the shot has done its damage, so this is the first moment it can be
    // judged.
    if (m->phase == Match::PHASE_AIM && shot_in_play) {
      aim.judge(*m);
      shot_in_play = false;
    }
    if (m->phase == Match::PHASE_AIM && m->active == Match::CPU) {
      m->pass_turn();
    } else if (m->phase == Match::PHASE_AIM) {
      ActorState& player = m->actors[0];
      if (slot < player.items.size()) {
        // If the item is locked, slot stays put and the same item is tried next turn, so the items
        // are used in loadout order.
        if (m->can_use_item(Match::PLAYER, static_cast<int64_t>(slot))) {
          EXPECT_TRUE(m->use_item(static_cast<int64_t>(slot)));
          ++slot;
        }
        // The signs are the reverse of those in Aim::fire_at, which turns the player away from the
        // computer.
        player.facing = m->actors[1].pos.x < player.pos.x ? 1 : -1;
        EXPECT_TRUE(m->fire(45.0, 25.0, 0));
      } else {
        aim.fire_at(*m, Match::CPU);
        shot_in_play = true;
      }
    }
    played.log.insert(played.log.end(), m->events.begin(), m->events.end());
    m->events.clear();
    m->tick(Match::STEP);
  }
  // The tick that finishes the match also ends the loop, so its events, "finished" among them, are
  // collected here.
  played.log.insert(played.log.end(), m->events.begin(), m->events.end());
  played.phase = m->phase;
  played.winner = m->winner;
  return played;
}

TEST(MatchItemsHeadless, EveryItemIsUsedAndTheMatchesEndNormally) {
  const std::vector<Loadout> kLoadouts = {
      {"thunder", "dual", "dual_plus"},
      {"energy_up_2", "team_teleport", "teleport"},
      {"blood", "bunge_shot", "power_up", "change_wind", "energy_up_1"},
  };
  std::set<std::string> used;
  for (const Loadout& loadout : kLoadouts) {
    // A loadout that the repair would change could not match the list of used ids further down.
    ASSERT_EQ(items::sanitize(loadout), loadout);
    for (const int64_t seed : {3, 21}) {
      SCOPED_TRACE(testing::Message() << loadout.front() << " seed " << seed);
      const PlayedMatch played = play_with_items(loadout, seed);
      EXPECT_EQ(played.phase, Match::PHASE_FINISHED);
      EXPECT_EQ(count_type(played.log, "finished"), 1u);
      ASSERT_FALSE(played.log.empty());
      EXPECT_EQ(played.log.back().type, "finished");
      std::vector<std::string> ids;
      for (const MatchEvent& e : played.log) {
        if (e.type == "item") ids.push_back(e["item"].as_string());
      }
      // Comparing whole lists checks the order as well, and that no item was used twice or left
      // over.
      EXPECT_EQ(ids, loadout);
      used.insert(ids.begin(), ids.end());
    }
  }
  // The set gathers the ids from all six matches, so an item missing from every loadout above
  // shows up here.
  EXPECT_EQ(used.size(), items::ORDER.size());
  // The same seed and inputs replay the same match, items and all.
  EXPECT_EQ(play_with_items(kLoadouts[1], 3).log, play_with_items(kLoadouts[1], 3).log);
}

}  // namespace match_items_test
