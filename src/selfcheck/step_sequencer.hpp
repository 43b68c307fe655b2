#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Runs a self-check as a list of steps, one step per frame: a step answers true when it is
// done, false to be run again next frame (a step that waits for something). Steps may add
// more steps while they run.
class StepSequencer final {
 public:
  using Step = std::function<bool()>;

  void then(Step step) { steps_.push_back(std::move(step)); }
  // A step that always finishes in its frame.
  void then_do(std::function<void()> action) {
    then([action = std::move(action)] {
      action();
      return true;
    });
  }
  // The current step, once; true while steps remain.
  bool tick() {
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
    return next_ < steps_.size();
  }
  bool done() const { return next_ >= steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};
