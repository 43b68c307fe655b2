/*
 * Gives the shots of weapons 1 and 2 their catalog values and raises the percentages that later
 * change the damage an actor takes. The catalog is read once, on first use, and an empty default
 * stands in when that fails. At an impact the match first records who is alive, then deals damage,
 * and for the special shot raises the percentages in a second pass. The recorded state is dropped
 * at the end, so it must not outlast one impact.
 */
#include "mobiles/gelo_effects.hpp"

#include <algorithm>
#include <array>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "mobiles/native_catalog_reader.hpp"
#include "mobiles/native_shot.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

namespace gelo_effects {

namespace {

using classic_ballistics::quot;
using Json = NativeCatalogReader::Json;

constexpr int64_t ORIGIN_LIFT = 10;
constexpr size_t T2_ENTRY = 2;

// Read once; empty when the package's catalog is missing or refused.
const std::optional<GeloCatalog>& loaded() {
  // A failed load is stored as an empty optional, so it is not tried again.
  static const std::optional<GeloCatalog> instance = [] {
    std::string problem;
    return NativeCatalogReader::load(CATALOG_FILE, "gelo_effects", "Gelo catalog", parse_catalog, problem);
  }();
  return instance;
}

bool gelo_weapon(const ShellState& shell) { return shell.weapon == 1 || shell.weapon == 2; }

}  // namespace

std::optional<GeloCatalog> parse_catalog(std::string_view text, std::string& problem) {
  return NativeCatalogReader::parse_gelo(text, problem);
}

bool warmup() { return loaded().has_value(); }

// Returns a default catalog rather than null, so callers index it without checking whether loading
// worked.
const GeloCatalog& catalog() {
  static const GeloCatalog none;
  return loaded() ? *loaded() : none;
}

int64_t attack_mask(int64_t vehicle, int64_t weapon) {
  const auto& masks = catalog().attack_masks;
  const auto found = masks.find(vehicle);
  if (found == masks.end()) return 0;
  return found->second[static_cast<size_t>(std::clamp<int64_t>(weapon, 0, 2))];
}

// Bits 8, 4, 2 and 1 select entries 0 to 3. Percentages apply one after another, each result being
// cut to a whole number: 200 with two selected entries of 10 becomes 220, then 242. A positive
// entry therefore increases damage, and the floor of 0 keeps a strongly negative one from healing.
int64_t modify_damage(const ActorState& actor, int64_t amount, int64_t flags) {
  for (size_t i = 0; i < actor.native_resistance.size(); ++i) {
    if ((flags & (int64_t{8} >> i)) != 0) amount = quot(amount * (100 + actor.native_resistance[i]), 100);
  }
  return std::max<int64_t>(0, amount);
}

// While an impact is being handled the recorded state overrides the current health; outside it,
// health decides.
bool eligible(const ActorState& actor) {
  return actor.gelo_alive.value_or(actor.hp > 0) && !actor.invulnerable;
}

// Only the entry behind flag bit 2 is raised, but the cap is applied to all of them.
bool t2(ActorState& actor, int64_t amount) {
  if (amount <= 0 || !eligible(actor)) return false;
  actor.native_resistance[T2_ENTRY] += T2_STEP;
  for (int64_t& bonus : actor.native_resistance) bonus = std::min(bonus, T2_CAP);
  return true;
}

bool ss(ActorState& actor, engine::Vec2i origin, engine::Vec2i impact) {
  if (!eligible(actor)) return false;
  const int64_t dx = static_cast<int64_t>(origin.x) - impact.x;
  // Compares squared distances in 64 bits, which needs no root and keeps the subtraction from
  // overflowing. An actor exactly at the radius is out of reach.
  const int64_t dy = static_cast<int64_t>(origin.y) - ORIGIN_LIFT - impact.y;
  const int64_t reach = catalog().weapons[2].effect_radius;
  if (dx * dx + dy * dy >= reach * reach) return false;
  for (int64_t& bonus : actor.native_resistance) bonus = std::min(bonus + SS_STEP, SS_CAP);
  return true;
}

GeloPoseDefinition pose(int64_t vehicle) {
  const auto& poses = catalog().poses;
  const auto found = poses.find(vehicle);
  return found != poses.end() ? found->second : GeloPoseDefinition{};
}

bool active(const ShellState& shell) {
  return shell.vehicle == vehicle_ids::GELO && gelo_weapon(shell) && !shell.beacon;
}

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  // The index needs no clamp here because active() has admitted only weapons 1 and 2. parameters()
  // has no such check and clamps instead.
  const NativeWeaponRow& row = catalog().weapons[static_cast<size_t>(shell.weapon)];
  native_shot::stamp(shell, actor, row.power, row.dimension, 1, shell.gelo_dimension, shell.gelo_crater_percent);
}

NativeData parameters(const ShellState& shell, const ActorState& actor) {
  const NativeWeaponRow& row = catalog().weapons[static_cast<size_t>(std::clamp<int64_t>(shell.weapon, 1, 2))];
  return native_shot::parameters(shell, actor, shell.gelo_dimension, row.aspect, row.flags);
}

}  // namespace gelo_effects

void Match::gelo_impact(ShellState& shell, engine::Vec2i impact, const NativeData& data) {
  const bool special = shell.weapon == 2;
  const std::string_view kind = special ? "gelo_blast" : "gelo_silent";
  // Recorded before any damage, so an actor killed by this impact still counts as alive in the
  // special shot's second pass.
  for (ActorState& actor : actors) actor.gelo_alive = actor.hp > 0;
  auto effect = [this, &shell](size_t index) {
    events.push_back(match_event::make("gelo_effect", {{"actor", static_cast<int64_t>(index)},
                                                       {"position", actors[index].pos},
                                                       {"weapon", shell.weapon}}));
  };
  for (size_t i = 0; i < actors.size(); ++i) {
    if (!gelo_effects::eligible(actors[i])) continue;
    // The amount is worked out before t2() raises the entry, so the figure dealt does not include
    // the bonus this same hit gives.
    const int64_t amount = razaz_combat::amount(actors[i], impact, data);
    const bool raised = !special && gelo_effects::t2(actors[i], amount);
    deal_damage(static_cast<int64_t>(i), amount, kind);
    if (raised) effect(i);
  }
  if (special) {
    // A separate pass, so all damage of the special shot is dealt before any actor's percentages
    // rise.
    for (size_t i = 0; i < actors.size(); ++i) {
      if (gelo_effects::ss(actors[i], razaz_combat::origin(actors[i]), impact)) effect(i);
    }
  }
  // Without this reset, eligible() would go on answering from this impact's record instead of
  // current health.
  for (ActorState& actor : actors) actor.gelo_alive.reset();
}
