/*
 * Flies many predicted shots on one match by undoing the last shot before the next one starts. The
 * cleanup is lazy: predict restores at its beginning, so the end state of a flight stays on the
 * match until the next call.
 */
#include "rules/flight_simulation.hpp"

#include "rules/terrain.hpp"

// owned_ is declared before sim_, so the capture exists when sim_ takes its pointer.
FlightSimulation::FlightSimulation(const Match& source)
    : owned_(flight_snapshot::capture(source)), sim_(owned_.get()), fields_(&source), shells_from_(&source) {
  if (sim_->terrain) sim_->terrain->begin_journal();
}

FlightSimulation::FlightSimulation(Match& snapshot, Adopt) : sim_(&snapshot), fields_(&kept_), shells_from_(&snapshot) {
  kept_.copy_flight_fields(snapshot);
  snapshot.refill_flight_state(kept_);
  if (sim_->terrain) sim_->terrain->begin_journal();
}

FlightSimulation::~FlightSimulation() = default;

ShotPrediction FlightSimulation::predict(int64_t index, double angle, double power, int64_t weapon) {
  if (used_) restore();
  used_ = true;
  return flight_snapshot::fly(*sim_, *shells_from_, index, angle, power, weapon);
}

void FlightSimulation::restore() {
  if (sim_->terrain) sim_->terrain->rewind();
  sim_->refill_flight_state(*fields_);
}
