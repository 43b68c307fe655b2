#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/contact_record.hpp"
#include "rules/shell_state.hpp"
#include "mobiles/vehicle_ids.hpp"

class Match;
class Terrain;
struct ActorState;

// Vadir's shot 2 (vehicle 4, weapon 1): pixel-exact contact by the native walk, and a second
// life: the shell survives its first impact once, with its native fields scaled to 7/10.
namespace vadir_flight {

inline constexpr std::array<int64_t, 6> FIELDS = {236, 236, 236, 56, 56, 56};
inline constexpr int64_t SECOND_LIFE_NUMERATOR = 7;
inline constexpr int64_t SECOND_LIFE_DENOMINATOR = 10;

inline bool active(const ShellState& shell) {
  return shell.vehicle == vehicle_ids::VADIR && shell.weapon == 1 && !shell.beacon;
}
void prepare(ShellState& shell);
// The whole-pixel positions before and after this tick's move, which the contact walk joins.
engine::Vec2i walk_start(const ShellState& shell);
engine::Vec2i walk_end(const ShellState& shell);
// The flight step's contact test: the native walk between those points against the terrain,
// the mobiles and the match's jewels, without weather sampling. model may be null.
std::optional<ContactRecord> contact(const ShellState& shell, const Terrain& terrain,
                                     const std::vector<ActorState>& actors, Match* model);
// At each contact of a Vadir shot-1 or shot-2 shell, before the explosion: the shell stands
// on the contact point in whole pixels.
void write_contact(ShellState& shell, engine::Vec2 point);
// After each explosion of a shell: true when it flies on (the first impact of shot 2).
bool after_impact(ShellState& shell);

}  // namespace vadir_flight
