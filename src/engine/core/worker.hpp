#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace engine {

// Runs one background task at a time on its own thread. The owner polls for completion each
// frame and reads the task's results only after poll() said it finished (or after wait()).
class Worker final {
 public:
  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Starts a task; false when one is still running.
  bool start(std::string name, std::function<void()> task);
  // True once the started task has finished (its results are then visible).
  bool poll() const;
  // Blocks until the task, if any, has finished.
  void wait();
  bool busy() const { return started_ && !poll(); }
  const std::string& name() const { return name_; }

 private:
  std::thread thread_;
  std::atomic<bool> done_{false};
  bool started_ = false;
  std::string name_;
};

}  // namespace engine
