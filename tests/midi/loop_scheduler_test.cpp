#include "midi/loop_scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace vantor {
namespace {

// These run on real time, but every wait is bounded by a predicate and a
// generous limit; nothing asserts on how long a step took.
TEST(LoopScheduler, RunsTimedTasksInOrderAndStopsWhenDone) {
  LoopScheduler s;
  std::string order;
  s.callAfter(Millis(20), [&] { order += "b"; });
  s.callAfter(Millis(1), [&] { order += "a"; });
  const auto cancelled = s.callAfter(Millis(5), [&] { order += "x"; });
  s.cancel(cancelled);
  EXPECT_TRUE(s.runUntil([&] { return order.size() == 2; }, Millis(5000)));
  EXPECT_EQ(order, "ab");
}

TEST(LoopScheduler, TasksPostedFromAnotherThreadRunOnTheLoop) {
  LoopScheduler s;
  std::atomic<int> ran{0};
  const auto loopThread = std::this_thread::get_id();
  bool onLoopThread = false;
  std::thread other([&] {
    s.post([&] {
      onLoopThread = std::this_thread::get_id() == loopThread;
      ran = 1;
    });
  });
  EXPECT_TRUE(s.runUntil([&] { return ran == 1; }, Millis(5000)));
  other.join();
  EXPECT_TRUE(onLoopThread);
}

TEST(LoopScheduler, QuitEndsTheLoopAndTimersKeepTicking) {
  LoopScheduler s;
  int ticks = 0;
  Timer t(s, [&] {
    if (++ticks == 3) s.quit();
  });
  t.setInterval(Millis(2));
  t.start();
  s.runFor(Millis(5000));
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace vantor
