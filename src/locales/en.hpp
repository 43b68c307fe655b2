#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

// The English message table: every Portuguese text the program shows that has an English
// rendering, with its translation. Placeholders, line breaks and symbols stand in the same
// order in both.
namespace en {

inline constexpr size_t MESSAGE_COUNT = 200;

// Portuguese key, English text.
using Message = std::pair<std::string_view, std::string_view>;

extern const std::array<Message, MESSAGE_COUNT> MESSAGES;

}  // namespace en
