/*
 * Starts a jewel match on each available map side and takes one jewel through placing, artwork,
 * snapshot, blasts, scoring and the end of the match. run checks the shared artwork once and lends
 * it to side_case, whose steps depend on their order because they work on the same match: the
 * jewel placed early on is the one blasted later. A side that cannot place its jewel stops there
 * and is left out of the returned count.
 */
#include "selfcheck/jewel_smoke.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/jewel_art.hpp"
#include "rules/flight_snapshot.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/match_mode.hpp"
#include "rules/terrain.hpp"

namespace jewel_smoke {

namespace {

constexpr int64_t IMMUNITY_PROBE = 99999;
constexpr double BLAST_ANGLE = 30.0;
constexpr double BLAST_POWER = 50.0;
constexpr float BLAST_RISE = 10.0f;  // px above the jewel's foot

bool fake_damage(const std::vector<MatchEvent>& events) {
  return std::any_of(events.begin(), events.end(),
                     [](const MatchEvent& e) { return e.type == "damage" || e.type == "shield_damage"; });
}

// One map side; true when a jewel could be placed on it.
bool side_case(const combat_smoke::Check& check, const JewelArt& art, const std::string& id) {
  const std::string label = id + ": JEWEL ";
  Match match;
  match.start(PLAYER_VEHICLE, 1, SEED, id, "original", nullptr, {}, {}, {}, Match::PLAYER, CPU_VEHICLE, {},
              match_mode::JEWEL);
  check(match.mode == match_mode::JEWEL && match.map_id == id && match.jewel_state.has_value(),
        label + "mode and map identity");
  // The lines below dereference the jewel state, so a match without one ends here, after the
  // identity check has reported it.
  if (!match.jewel_state) return false;
  // A copy, because deal_damage works on the live actor that the later reference reads.
  const ActorState before = match.actors[Match::PLAYER];
  const int64_t dealt = match.deal_damage(Match::PLAYER, IMMUNITY_PROBE);
  const ActorState& after = match.actors[Match::PLAYER];
  check(dealt == 0 && after.hp == before.hp && after.shield == before.shield, label + "pilot immunity");
  check(!fake_damage(match.events), label + "no fake damage credit");

  JewelState& jewels = *match.jewel_state;
  // Emptying the list makes the jewel spawned next the front one, which the artwork, snapshot and
  // blast steps all use.
  jewels.entities.clear();
  // The jewel is requested in the player's own column, rounded down to a whole pixel.
  const auto x = static_cast<int64_t>(std::floor(match.actors[Match::PLAYER].pos.x));
  const bool placed = jewel_rules::spawn(jewels, *match.terrain, x, ROLL);
  check(placed, label + "native jewel supported on real map");
  if (!placed || jewels.entities.empty()) return false;
  check(art.layers(jewels.entities.front()).size() == 1, label + "native registered artwork available");

  FlightSnapshot snapshot = flight_snapshot::capture(match);
  // Damages the jewel in the snapshot alone. If the two shared their storage, the live jewel would
  // now show 1 instead of 0 in the check below.
  if (snapshot->jewel_state && !snapshot->jewel_state->entities.empty()) snapshot->jewel_state->entities.front().damage = 1;
  check(jewels.entities.front().damage == 0 && snapshot->mode == match.mode && snapshot->map_id == id,
        label + "private objective snapshot");

  const std::vector<ShellState> shells = match.shot_shells(Match::PLAYER, BLAST_ANGLE, BLAST_POWER, 0);
  if (!shells.empty()) {
    const engine::Vec2 at{static_cast<float>(jewels.entities.front().pos.x),
                          static_cast<float>(jewels.entities.front().pos.y) - BLAST_RISE};
    // Both blasts hit the same point before the jewels are stepped, and together they have to
    // yield 5 points for the first side and none for the second.
    match.explode(at, -1, &shells.front());
    match.explode(at, -1, &shells.front());
  }
  match.step_jewels(Match::STEP);
  check(match.jewel_state->scores == (std::array<int64_t, 2>{BLAST_POINTS, 0}), label + "native blast and blue jewel credit");

  // Writes the winning score directly instead of playing up to it, so the end rule is tested apart
  // from scoring.
  match.jewel_state->scores = {100, 0};
  check(match.check_end() && match.winner == Match::PLAYER, label + "objective result");
  // Counted before the second call to check_end, which has to leave the number at one; a result
  // declared again would make it two.
  const int64_t first = finished_events(match.events);
  match.check_end();
  check(first == 1 && finished_events(match.events) == 1, label + "idempotent result latch");
  return true;
}

}  // namespace

int64_t finished_events(const std::vector<MatchEvent>& events) {
  return std::count_if(events.begin(), events.end(), [](const MatchEvent& e) { return e.type == "finished"; });
}

int64_t run(const combat_smoke::Check& check) {
  JewelArt art;
  // Entries with a null texture are not counted, so a sheet that is listed but has no image fails
  // the check.
  const auto loaded = std::count_if(art.textures().begin(), art.textures().end(),
                                    [](const auto& entry) { return entry.second != nullptr; });
  check(static_cast<size_t>(loaded) == SHEETS && art.meta().sheets.size() == SHEETS,
        "JEWEL body/light/flame/control/glyph resources packaged");
  check(!art.room_frame("jewel").empty(), "JEWEL room control packaged");
  const std::vector<std::string> ids = maps::available_ids();
  check(static_cast<int64_t>(ids.size()) == SIDES, "JEWEL package has all22map sides");
  int64_t placed = 0;
  for (const std::string& id : ids) {
    if (side_case(check, art, id)) ++placed;
  }
  art.clear_glow();
  return placed;
}

}  // namespace jewel_smoke
