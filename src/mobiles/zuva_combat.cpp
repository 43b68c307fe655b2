/*
 * Binds Zuva's shells to the shared native damage code: a catalog row supplies the weapon's
 * figures, prepare stamps the shell with them, and parameters, crater_spans and apply work from
 * the stamped shell.
 */
#include "mobiles/zuva_combat.hpp"


#include "mobiles/native_catalog_reader.hpp"
#include "mobiles/native_shot.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace zuva_combat {

namespace {

// The catalog is read on the first call and the outcome kept, a failed load included; warmup
// brings that read forward.
const std::optional<std::array<NativeWeaponRow, 3>>& loaded() {
  static const auto rows = NativeCatalogReader::load_weapons(CATALOG_FILE, {}, "zuva_combat");
  return rows;
}

}  // namespace

bool warmup() { return loaded().has_value(); }

std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem) {
  return NativeCatalogReader::parse_weapons(text, {}, problem);
}

const NativeWeaponRow& row(int64_t weapon) { return NativeCatalogReader::weapon_of(loaded(), weapon); }

bool active(const ShellState& shell) {
  return shell.vehicle == vehicle_ids::ZUVA && !shell.child && !shell.beacon;
}

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  const NativeWeaponRow& weapon = row(shell.weapon);
  native_shot::stamp(shell, actor, weapon.power, weapon.dimension, 1, shell.zuva_dimension, shell.zuva_crater_percent);
}

NativeData parameters(ShellState& shell, const ActorState& actor) {
  // Zero means not stamped yet. A child or beacon shell stays as it is, because prepare returns
  // early for it.
  if (shell.zuva_dimension == 0) prepare(shell, actor);
  return native_shot::parameters(shell, actor, shell.zuva_dimension, row(shell.weapon).aspect, row(shell.weapon).flags);
}

std::vector<CraterSpan> crater_spans(const ShellState& shell, engine::Vec2i centre) {
  // The const shell cannot be stamped here, so prepare or parameters must have run before.
  // Dimension 50 at 70 percent gives 35.
  const int64_t dimension = classic_ballistics::quot(shell.zuva_dimension * shell.zuva_crater_percent, 100);
  return razaz_combat::crater_spans(centre, dimension, row(shell.weapon).aspect);
}

int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact,
              ShellState& shell, const ActorState& actor) {
  const NativeData data = parameters(shell, actor);
  return razaz_combat::apply(actors, events, impact, data);
}

}  // namespace zuva_combat
