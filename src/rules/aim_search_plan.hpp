#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/vec2.hpp"
#include "rules/flight_snapshot.hpp"
#include "rules/match.hpp"
#include "rules/shot_choice.hpp"

// The computer opponent's search of one turn: who searches with which weapon, the grid's
// bounds, the snapshot it predicts on, where it aims and the best candidate so far. While the
// search task runs, only that task touches the record.
struct AimSearchPlan {
  int64_t actor = 0;
  int64_t weapon = 0;
  engine::Vec2 limits;                 // the weapon's aim limits (minimum, maximum) in degrees
  double min_power = 0.0;
  FlightSnapshot snapshot;             // the match at the start, `active` = actor; used up by the
                                       // search (it flies the candidates), null once finished
  engine::Vec2 target;
  // Jewel mode: the scores and the searcher's jewel progress at the start.
  std::array<int64_t, 2> jewel_baseline{};
  double jewel_progress = 0.0;
  ShotChoice best{45.0, 65.0, 0};
  double best_score = std::numeric_limits<double>::infinity();
};
