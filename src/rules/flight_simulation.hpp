#pragma once

#include <cstdint>

#include "rules/flight_snapshot.hpp"
#include "rules/shot_prediction.hpp"

class Match;

// Predicts many shots on one source match, each exactly as `predict_shot` of the source
// would: every prediction starts from a state equal to a fresh capture of the source. Instead
// of a new copy of the ground masks per shot, one simulation match is kept and its terrain
// journals the craters of a shot and undoes them afterwards. Reads the source only; the source
// must not change while the simulation lives.
class FlightSimulation final {
 public:
  explicit FlightSimulation(const Match& source);
  FlightSimulation(const FlightSimulation&) = delete;
  FlightSimulation& operator=(const FlightSimulation&) = delete;
  ~FlightSimulation();

  ShotPrediction predict(int64_t index, double angle, double power, int64_t weapon);

 private:
  // The simulation back at the source's state: craters undone, every field refilled.
  void restore();

  const Match& source_;
  FlightSnapshot sim_;
  bool used_ = false;
};
