#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/worker.hpp"
#include "rules/aim_search_plan.hpp"
#include "rules/shot_choice.hpp"

class Match;

// Drives the computer's turns for the main node, on the main thread: waits after the turn
// begins, runs the aim search as one worker task on a snapshot while polling it every frame,
// shows a short charge, then fires. Every running search is joined before a new turn, a reset
// or the end; none is ever cut short.
class CpuTurn final {
 public:
  static constexpr double TURN_WAIT = 1.1;     // seconds after the turn begins
  static constexpr double CHARGE_WAIT = 0.75;  // seconds of charge before the shot
  static constexpr const char* TASK_NAME = "CPU aim search";

  CpuTurn() = default;
  CpuTurn(const CpuTurn&) = delete;
  CpuTurn& operator=(const CpuTurn&) = delete;
  ~CpuTurn();

  // On every "turn" event, whoever's turn it is.
  void begin_turn();
  // Every frame of an unpaused match, after the frame's events were handed out; delta is the
  // frame time capped at 0.1 s.
  void tick(Match& model, double delta);
  // At match start, after the match started and before its first events are handed out.
  void reset();
  // Waits for a running search to end and drops it.
  void discard();

  // The computer shows its charge: aiming, its turn, a plan held.
  bool charging(const Match& model) const;
  // The planned weapon, else fallback.
  int64_t weapon(int64_t fallback = 0) const;
  const std::optional<ShotChoice>& plan() const { return plan_; }
  // A search task is held; it has finished (and may be joined) once search_finished().
  bool searching() const { return has_task_; }
  bool search_finished() const { return has_task_ && task_.poll(); }
  double wait() const { return wait_; }

 private:
  void start_search(Match& model);

  std::optional<ShotChoice> plan_;
  std::unique_ptr<AimSearchPlan> search_;
  engine::Worker task_;
  bool has_task_ = false;
  double wait_ = 0.0;
};
