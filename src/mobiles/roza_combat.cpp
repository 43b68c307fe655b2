/*
 * Strips shields and deals blast damage where a shell of this vehicle lands. The catalog rows feed
 * both halves: prepare stamps a shell from its row and the shooter, and parameters later combines
 * the shell's fields with the same row. Hence prepare has to run on a shell before parameters or
 * apply. Apply does the EMP itself and hands the blast to razaz_combat.
 */
#include "mobiles/roza_combat.hpp"


#include "mobiles/gelo_effects.hpp"
#include "mobiles/native_catalog_reader.hpp"
#include "mobiles/native_shot.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

namespace roza_combat {

namespace {

constexpr const char* EXTRAS[] = {"emp"};

// The static is filled on the first call and kept, so a failed load stays empty for the whole run
// and is not tried again.
const std::optional<std::array<NativeWeaponRow, 3>>& loaded() {
  static const auto rows = NativeCatalogReader::load_weapons(CATALOG_FILE, EXTRAS, "roza_combat");
  return rows;
}

// Strips the whole shield of every live mobile within the EMP reach; the shields removed.
int64_t emp(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact, int64_t reach) {
  int64_t removed = 0;
  for (size_t i = 0; i < actors.size(); ++i) {
    ActorState& actor = actors[i];
    if (actor.hp <= 0 || actor.jewel_mode || actor.invulnerable) continue;
    const engine::Vec2i feet = razaz_combat::origin(actor);
    const int64_t dx = static_cast<int64_t>(feet.x) - impact.x;
    // A body whose origin is 10 px below the impact counts as level with it. The reach is
    // exclusive: at reach 30 a body 29 px away loses its shield and one at exactly 30 keeps it.
    const int64_t dy = static_cast<int64_t>(feet.y) - EMP_LIFT - impact.y;
    if (dx * dx + dy * dy >= reach * reach || actor.shield == 0) continue;
    const int64_t amount = actor.shield;
    actor.shield = 0;
    removed += amount;
    events.push_back(match_event::make("shield_damage", {{"actor", static_cast<int64_t>(i)},
                                                         {"amount", amount},
                                                         {"position", actor.pos},
                                                         {"kind", "emp"}}));
  }
  return removed;
}

}  // namespace

bool warmup() { return loaded().has_value(); }

std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem) {
  return NativeCatalogReader::parse_weapons(text, EXTRAS, problem);
}

const NativeWeaponRow& row(int64_t weapon) { return NativeCatalogReader::weapon_of(loaded(), weapon); }

bool active(const ShellState& shell) { return shell.vehicle == vehicle_ids::ROZA && !shell.beacon; }

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  const NativeWeaponRow& weapon = row(shell.weapon);
  const int64_t divisor = shell.weapon == 1 ? 2 : 1;
  native_shot::stamp(shell, actor, weapon.power, weapon.dimension, divisor, shell.roza_dimension,
                     shell.roza_crater_percent);
}

NativeData parameters(const ShellState& shell, const ActorState& actor) {
  const NativeWeaponRow& weapon = row(shell.weapon);
  NativeData data = native_shot::parameters(shell, actor, shell.roza_dimension, weapon.aspect, weapon.flags);
  data.resistance_flags = gelo_effects::attack_mask(vehicle_ids::ROZA, shell.weapon);
  return data;
}

int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact,
              const ShellState& shell, const ActorState& actor) {
  // The shooter's record may sit in `actors`: the blast numbers are taken before anything changes.
  const NativeData data = parameters(shell, actor);
  const int64_t reach = row(shell.weapon).emp;
  const int64_t removed = reach > 0 ? emp(actors, events, impact, reach) : 0;
  // The EMP has already zeroed the shields in reach when the blast is dealt, so swapping the two
  // steps would change the damage. Stripping 40 of shield and dealing 120 of damage returns 160.
  return removed + razaz_combat::apply(actors, events, impact, data);
}

}  // namespace roza_combat
