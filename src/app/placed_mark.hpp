#pragma once

#include <variant>

#include "app/crystal_mark.hpp"
#include "rules/battle_effect.hpp"
#include "rules/mine_record.hpp"

// One mark handed to the Vovo sprite's placed drawing: a planted mine, a crystal in flight or a
// crystal battle effect.
using PlacedMark = std::variant<MineRecord, CrystalMark, BattleEffect>;
