#pragma once

#include <cstdint>

// The vehicle id of each mobile, for the rules that single one out.
namespace vehicle_ids {

inline constexpr int64_t ROZA = 1;
inline constexpr int64_t VEVAVUV = 2;
inline constexpr int64_t ZAR = 3;
inline constexpr int64_t VADIR = 4;
inline constexpr int64_t DODAV = 5;
inline constexpr int64_t RURADA = 6;
inline constexpr int64_t VOVO = 7;
inline constexpr int64_t RORURIZUZ = 8;
inline constexpr int64_t KUZO = 9;
inline constexpr int64_t ZORAZ = 10;
inline constexpr int64_t GELO = 11;
inline constexpr int64_t RORERO = 12;
inline constexpr int64_t ZUVA = 13;
inline constexpr int64_t SERPO = 14;
inline constexpr int64_t DAVARA = 15;
inline constexpr int64_t RAZAZ = 16;

}  // namespace vehicle_ids
