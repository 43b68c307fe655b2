#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/render/texture_face.hpp"

// The rank codes of the game, −4 to 20; the profile keeps one and the screens show it.
namespace classic_ranks {

inline constexpr int64_t LOWEST = -4;
inline constexpr int64_t GM = 20;
inline constexpr int64_t CHICK = 19;

// A number (integer or real), finite, whole, within LOWEST..GM.
bool valid(const engine::Value& value);
// The value as a rank code when `valid`, else CHICK.
int64_t normalize(const engine::Value& value);

// Indexed by code - LOWEST; shown as they are in every language.
inline constexpr std::array<std::string_view, 25> TITLES{
    "Silver Serpo", "Red Serpo", "Blue Serpo", "Diamond Wand", "Ruby Wand", "Sapphire Wand", "Violet Wand",
    "Golden Battle Axe Plus", "Golden Battle Axe", "Silver Battle Axe Plus", "Silver Battle Axe",
    "Battle Axe Plus", "Battle Axe", "Double Gold Axe", "Gold Axe", "Double Silver Axe", "Silver Axe",
    "Double Axe", "Axe", "Double Stone", "Stone", "Double Wooden", "Wooden", "Chick", "GM"};
// The GM line is a message id; callers translate it.
inline constexpr std::string_view GM_DESCRIPTION = "GM — Administrador do Sistema";

std::string title(const engine::Value& code);
std::string description(const engine::Value& code);
// One cell of the upright strip "rank1" (15 x 25) or, when `horizontal`, of "rank2" (25 x 15);
// with `use_hd` the lobby family's 4x strip when it verifies. Each call with `use_hd` reads
// the lobby's 4x catalog again: callers that draw every frame keep their icons.
engine::TextureFace icon(const engine::Value& code, bool horizontal = false, bool use_hd = true);

}  // namespace classic_ranks
