#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Match;

// The two ways a match is played. Solo: mobiles fight for hit points and a fall out of the
// world destroys. Jewel: hit points never fall, a fall only knocks the mobile out until it
// returns in a chosen column, and the first side to 100 points wins.
namespace match_mode {

inline constexpr std::string_view SOLO = "solo";
inline constexpr std::string_view JEWEL = "jewel";
inline constexpr int64_t WINNING_SCORE = 100;
inline constexpr int64_t RETURN_DELAY_TURNS = 2;

// "jewel" only for exactly "jewel"; anything else plays solo.
std::string normalize(std::string_view value);
// Sets the mode, the mode keys of both mobiles and the jewel state; at every start.
void setup(Match& match, std::string_view value);
// Solo: false (the caller destroys the mobile). Jewel: knocks the mobile out; true.
bool fall(Match& match, int64_t index);
// A knocked-out mobile's return column, once per knock-out; true when accepted.
bool choose_respawn(Match& match, int64_t index, double x);
// The mode's part of a turn start: the jewel drop, then the returns that are due.
void begin_turn(Match& match);
// Jewel mode's end test by score; always false in solo mode.
bool check_end(Match& match);

}  // namespace match_mode
