/*
 * Steps a computer turn from search through charge to shot, where `plan_`, `search_` and
 * `has_task_` together tell which stage it is in.
 */
#include "rules/cpu_turn.hpp"

#include "rules/actor_state.hpp"
#include "rules/match.hpp"

CpuTurn::~CpuTurn() { discard(); }

void CpuTurn::begin_turn() {
  plan_.reset();
  discard();
  wait_ = TURN_WAIT;
}

void CpuTurn::reset() {
  plan_.reset();
  discard();
}

void CpuTurn::discard() {
  if (has_task_) {
    // The task works on `search_` through a raw pointer, so it must be joined before that plan is
    // freed.
    task_.wait();
    has_task_ = false;
  }
  search_.reset();
}

bool CpuTurn::charging(const Match& model) const {
  return model.phase == Match::PHASE_AIM && model.active == Match::CPU && plan_.has_value();
}

int64_t CpuTurn::weapon(int64_t fallback) const { return plan_ ? plan_->weapon : fallback; }

void CpuTurn::start_search(Match& model) {
  search_ = std::make_unique<AimSearchPlan>(model.begin_cpu_plan());
  AimSearchPlan* plan = search_.get();
  has_task_ = task_.start(TASK_NAME, [plan] { Match::search_cpu_plan(*plan); });
}

void CpuTurn::tick(Match& model, double delta) {
  if (model.phase != Match::PHASE_AIM || model.active != Match::CPU) return;
  if (model.actors[static_cast<size_t>(Match::CPU)].jewel_waiting) return;
  if (!plan_ && !has_task_) start_search(model);
  // The wait runs down while the search works, so a search shorter than TURN_WAIT adds no delay.
  wait_ -= delta;
  if (wait_ > 0.0) return;
  if (!plan_) {
    if (!has_task_ || !task_.poll()) return;
    // Joined first, because finishing reads the plan the task was writing and changes the live
    // match.
    task_.wait();
    has_task_ = false;
    plan_ = model.finish_cpu_plan(*search_);
    search_.reset();
    wait_ = CHARGE_WAIT;
    return;
  }
  model.fire(plan_->angle, plan_->power, plan_->weapon);
  plan_.reset();
}
