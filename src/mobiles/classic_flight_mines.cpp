// The mine bridge of classic_flight: planting where a "mine" shell lands, setting a mine off,
// and the match's three mine steps (the walk and the detonations at a turn start, the crawl
// in every tick). Vovo's own rules decide how mines settle, walk, crawl and trigger.
#include <array>
#include <cmath>
#include <vector>

#include "mobiles/classic_flight.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/vovo_effect.hpp"
#include "rules/combat.hpp"
#include "rules/gold_tracker.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/mine_record.hpp"
#include "rules/terrain.hpp"

namespace classic_flight {

namespace {

constexpr std::string_view MINE = "mine";
constexpr int64_t DEFAULT_VEHICLE = 7;
constexpr float UNDER_PROBE = 5.0f;   // a mobile is on a mine whose base lies this far inside it

// The shared empty list lets this return a reference even when the match has no jewels.
const std::vector<JewelEntity>& jewels_of(const Match& model) {
  static const std::vector<JewelEntity> none;
  return model.jewel_state ? model.jewel_state->entities : none;
}

// The probe lies 5 px further down than the mine, so a mobile standing just below the mine's point
// still counts. Fallen mobiles are passed over.
bool under_a_mobile(const Match& model, const MineRecord& mine) {
  const engine::Vec2 point = mine.pos + engine::Vec2(0.0f, UNDER_PROBE);
  for (const ActorState& actor : model.actors) {
    if (actor.hp > 0 && combat::box_gap(point, actor) <= 0.0) return true;
  }
  return false;
}

}  // namespace

void plant_mine(Match& model, const ShellState& shell, engine::Vec2 position) {
  if (shell.flight != MINE) return;
  const int64_t owner = shell.owner.value_or(model.shot_actor);
  // The fallback is evaluated even when the shell has a vehicle, so the owner must be a valid
  // index into the actors in either case.
  const int64_t vehicle = shell.vehicle.value_or(model.actors[static_cast<size_t>(owner)].vehicle);
  model.mines.push_back(vovo_effect::create_mine(shell, position, owner, vehicle));
  model.events.push_back(match_event::make("mine_plant", {{"position", position},
                                                          {"actor", owner},
                                                          {"weapon", shell.weapon},
                                                          {"vehicle", shell.vehicle.value_or(DEFAULT_VEHICLE)}}));
}

// Removes the mine at `index`, so the mines behind it move down by one; callers that set off
// several must allow for that. An index past the end does nothing.
void detonate_mine(Match& model, size_t index) {
  if (index >= model.mines.size()) return;
  // Copied and erased before the blast: the rest of the method needs the values, and the mine must
  // no longer be in the list while its own blast runs.
  const MineRecord mine = model.mines[index];
  model.mines.erase(model.mines.begin() + static_cast<std::ptrdiff_t>(index));
  // Taken before the blast, so that the gold count can tell a mobile this mine killed from one
  // that had already fallen. event_start likewise marks where the blast's own events begin.
  std::array<bool, 2> dead_before{};
  for (size_t i = 0; i < dead_before.size() && i < model.actors.size(); ++i) dead_before[i] = model.actors[i].hp <= 0;
  const size_t event_start = model.events.size();
  const engine::Vec2 centre = mine.vovo_mine ? vovo_effect::blast_point(mine) : mine.pos;
  model.blast(centre, mine.radius, static_cast<double>(mine.damage), 0.0, 0.0, mine.owner,
              gelo_effects::attack_mask(mine.vehicle, mine.weapon));
  gold_tracker::collect_mine(model, event_start, mine.owner, dead_before);
  const int64_t removed = model.terrain->carve(centre, mine.radius);
  // Comes last because it reports how much terrain the carving removed.
  model.events.push_back(match_event::make("explosion", {{"actor", mine.owner},
                                                         {"position", centre},
                                                         {"radius", mine.radius},
                                                         {"weapon", mine.weapon},
                                                         {"vehicle", mine.vehicle},
                                                         {"vovo_mine", true},
                                                         {"collided_actor", int64_t{-1}},
                                                         {"removed", removed},
                                                         {"angle", 0.0}}));
}

void walk_mines(Match& model) { vovo_effect::begin_turn(model.mines, model.actors, model.active); }

void detonate_mines(Match& model) {
  // Going backwards, a removal shifts only mines already looked at. The test is made afresh for
  // each mine, so a mobile felled by one blast does not set off the mines that remain.
  for (size_t i = model.mines.size(); i-- > 0;) {
    if (i < model.mines.size() && under_a_mobile(model, model.mines[i])) detonate_mine(model, i);
  }
}

void crawl_mines(Match& model, double delta) {
  if (model.mines.empty()) return;
  const auto indices = vovo_effect::step_mines(model.mines, model.actors, *model.terrain, delta, jewels_of(model));
  // Each detonation shifts the later mines, so the indices must come highest first. With 2 and 5
  // due, setting off 2 first would make 5 name the mine that was at 6.
  for (const size_t index : indices) detonate_mine(model, index);
  // Lost mines vanish without blast or event. They go only after the detonations, as erasing them
  // earlier would make the indices from step_mines point at other mines.
  for (size_t i = model.mines.size(); i-- > 0;) {
    if (model.mines[i].lost) model.mines.erase(model.mines.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace classic_flight
