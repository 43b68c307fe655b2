#include "mobiles/rorurizuz_combat.hpp"

#include <algorithm>

#include "mobiles/native_catalog_reader.hpp"
#include "mobiles/native_shot.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace rorurizuz_combat {

namespace {

constexpr const char* EXTRAS[] = {"shock", "chain", "shock_radius"};

const std::optional<std::array<NativeWeaponRow, 3>>& loaded() {
  static const auto rows = NativeCatalogReader::load_weapons(CATALOG_FILE, EXTRAS, "rorurizuz_combat");
  return rows;
}

}  // namespace

bool warmup() { return loaded().has_value(); }

std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem) {
  return NativeCatalogReader::parse_weapons(text, EXTRAS, problem);
}

const NativeWeaponRow& row(int64_t weapon) {
  static const NativeWeaponRow none{0, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto& rows = loaded();
  return rows ? (*rows)[static_cast<size_t>(std::clamp<int64_t>(weapon, 0, 2))] : none;
}

bool active(const ShellState& shell) { return shell.vehicle == vehicle_ids::RORURIZUZ && !shell.beacon; }

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  const NativeWeaponRow& weapon = row(shell.weapon);
  native_shot::stamp(shell, actor, weapon.power, weapon.dimension, 1, shell.rorurizuz_dimension,
                     shell.rorurizuz_crater_percent);
  shell.skip_actors = shell.weapon != 2;
  shell.native_contact_stride = shell.weapon == 0 ? SHOT_ONE_STRIDE : STRIDE;
}

NativeData parameters(const ShellState& shell, const ActorState& actor, int64_t weapon) {
  if (weapon < 0 || weapon == shell.weapon) {
    const NativeWeaponRow& own = row(shell.weapon);
    return native_shot::parameters(shell, actor, shell.rorurizuz_dimension, own.aspect, own.flags);
  }
  const NativeWeaponRow& other = row(weapon);
  ShellState stamped = shell;
  const int64_t attack = player_attributes::points(actor.attributes, player_attributes::ATTACK);
  const int64_t dig = player_attributes::points(actor.attributes, player_attributes::DIG);
  stamped.damage = other.power + 3 * attack;
  const int64_t dimension = other.dimension + classic_ballistics::quot(dig, 2);
  return native_shot::parameters(stamped, actor, dimension, other.aspect, other.flags);
}

GroundRayRecord ground_ray(const Terrain& terrain, engine::Vec2i impact, int64_t direction) {
  const auto height = static_cast<int64_t>(terrain.world_size().y);
  int64_t x = impact.x - direction * impact.y;
  for (int64_t y = 0; y < height; ++y) {
    const engine::Vec2i point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (terrain.native_solid(point)) return {point, true, direction};
    x += direction;
  }
  if (direction == 0) return {{impact.x, NO_GROUND_Y}, false, direction};
  return {{static_cast<int32_t>(x), static_cast<int32_t>(height)}, false, direction};
}

void queue_shock(Match&, const ShellState&, engine::Vec2i, int64_t, const ShockRow&) {}

void resolve(Match& model) {
  for (ActorState& actor : model.actors) actor.rorurizuz_alive.reset();
}

}  // namespace rorurizuz_combat

