/*
 * Runs a task on a std::thread and signals its end through done_: the release store after the task
 * pairs with the acquire load in poll(), which makes the task's writes visible to the owner.
 */
#include "engine/core/worker.hpp"

#include <utility>

namespace engine {

Worker::~Worker() { wait(); }

bool Worker::start(std::string name, std::function<void()> task) {
  if (busy()) return false;
  // The last thread has finished but is still joinable, and assigning over a joinable std::thread
  // would terminate the program.
  wait();
  name_ = std::move(name);
  // Must come before the thread starts, or a quick task's true could be overwritten and the worker
  // would look busy forever.
  done_.store(false, std::memory_order_release);
  started_ = true;
  thread_ = std::thread([this, task = std::move(task)] {
    task();
    done_.store(true, std::memory_order_release);
  });
  return true;
}

bool Worker::poll() const { return done_.load(std::memory_order_acquire); }

void Worker::wait() {
  if (thread_.joinable()) thread_.join();
  started_ = false;
}

}  // namespace engine
