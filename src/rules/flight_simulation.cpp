#include "rules/flight_simulation.hpp"

#include <memory>
#include <utility>

#include "rules/match.hpp"
#include "rules/terrain.hpp"

FlightSimulation::FlightSimulation(const Match& source) : source_(source), sim_(flight_snapshot::capture(source)) {
  if (sim_->terrain) sim_->terrain->begin_journal();
}

FlightSimulation::~FlightSimulation() = default;

ShotPrediction FlightSimulation::predict(int64_t index, double angle, double power, int64_t weapon) {
  if (used_) restore();
  used_ = true;
  return flight_snapshot::fly(*sim_, source_, index, angle, power, weapon);
}

void FlightSimulation::restore() {
  std::unique_ptr<Terrain> ground = std::move(sim_->terrain);
  if (ground) ground->rewind();
  *sim_ = Match();
  sim_->terrain = std::move(ground);
  sim_->copy_flight_fields(source_);
}
