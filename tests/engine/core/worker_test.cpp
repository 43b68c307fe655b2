/*
 * Tests a worker that runs one named background task at a time. A task is started, refused if
 * another is still pending, and reported as done by polling, which also frees the worker for the
 * next. Tasks held on a promise keep the running state stable while it is checked.
 */
#include "engine/core/worker.hpp"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A task that runs until the test releases it, so every state is observed without timing.
struct HeldTask {
  std::promise<void> release;
  // Initialised from the promise above it, so the two members must stay in this order.
  std::shared_future<void> gate = release.get_future().share();

  std::function<void()> body(int& result, int value) {
    // The gate is copied into the task, but the result is captured by reference and must outlive
    // the run.
    return [gate = gate, &result, value] {
      gate.wait();
      result = value;
    };
  }
};

TEST(Worker, OneTaskAtATimeAndItsResultAfterCompletion) {
  engine::Worker worker;
  EXPECT_FALSE(worker.poll());
  EXPECT_FALSE(worker.busy());

  HeldTask held;
  int result = 0;
  ASSERT_TRUE(worker.start("search", held.body(result, 7)));
  EXPECT_TRUE(worker.busy());
  EXPECT_FALSE(worker.poll());
  EXPECT_EQ(worker.name(), "search");

  int other = 0;
  EXPECT_FALSE(worker.start("second", [&other] { other = 1; })) << "refused while one runs";
  EXPECT_EQ(worker.name(), "search");

  held.release.set_value();
  // Waiting lets the task finish but does not consume its completion: the poll after it still
  // returns true and clears the busy state.
  worker.wait();
  EXPECT_TRUE(worker.poll());
  EXPECT_FALSE(worker.busy());
  EXPECT_EQ(result, 7);
  EXPECT_EQ(other, 0);
}

TEST(Worker, AFinishedTaskMakesRoomForTheNext) {
  engine::Worker worker;
  std::vector<int> results(3, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    HeldTask held;
    ASSERT_TRUE(worker.start("task", held.body(results[static_cast<size_t>(i)], i + 1)));
    EXPECT_FALSE(worker.poll()) << "a new task is not done before it ran";
    held.release.set_value();
    // Poll as the main loop does, without waiting.
    while (!worker.poll()) {
    }
    EXPECT_EQ(results[static_cast<size_t>(i)], i + 1);
  }
}

TEST(Worker, WaitWithoutATaskReturnsAndDestructionJoinsARunningTask) {
  // Declared outside the block so that it outlives the worker. Once reset() returns, the thread
  // has been joined and the plain int can be read without a lock.
  int result = 0;
  {
    engine::Worker idle;
    idle.wait();
    EXPECT_FALSE(idle.poll());

    // Still sleeping when the worker goes away: the destructor must wait for it.
    auto worker = std::make_unique<engine::Worker>();
    ASSERT_TRUE(worker->start("slow", [&result] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      result = 3;
    }));
    worker.reset();
    EXPECT_EQ(result, 3);
  }
}

}  // namespace
