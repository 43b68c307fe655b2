#pragma once

#include <cstdint>

#include "rules/flight_snapshot.hpp"
#include "rules/match.hpp"
#include "rules/shot_prediction.hpp"

// Predicts many shots on one source match, each exactly as `predict_shot` of the source
// would: every prediction starts from a state equal to a fresh capture of the source. Instead
// of a new copy of the ground masks per shot, one simulation match is kept and its terrain
// journals the craters of a shot and undoes them afterwards.
class FlightSimulation final {
 public:
  struct Adopt {};

  // Flies on its own capture of source, which it reads only; the source must not change while
  // the simulation lives.
  explicit FlightSimulation(const Match& source);
  // Flies on snapshot itself, a flight snapshot (`flight_snapshot::capture`) of the source, so
  // no second copy of the masks is taken. Its flight fields are kept aside and put back before
  // every prediction; the other fields become a fresh match's at once. The snapshot must
  // outlive the simulation, and afterwards holds the end of the last prediction.
  FlightSimulation(Match& snapshot, Adopt);
  FlightSimulation(const FlightSimulation&) = delete;
  FlightSimulation& operator=(const FlightSimulation&) = delete;
  ~FlightSimulation();

  ShotPrediction predict(int64_t index, double angle, double power, int64_t weapon);

 private:
  // The simulation back at the source's state: craters undone, every field refilled.
  void restore();

  FlightSnapshot owned_;      // the capture, when the simulation took one
  Match kept_;                // an adopted snapshot's flight fields as they were
  Match* sim_ = nullptr;      // the match the shots fly on
  const Match* fields_;       // where restore takes the flight fields from
  const Match* shells_from_;  // the match that builds each shot's shells, unchanged when read
  bool used_ = false;
};
