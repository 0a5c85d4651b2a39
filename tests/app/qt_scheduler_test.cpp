/*
 * Checks QtScheduler against a real Qt event loop: timed tasks run in due order and cancelled ones
 * never run, tasks posted from a worker thread run on the thread that spins the loop, and a
 * repeating Timer stops itself from its own tick. Each test waits by spinning the loop with
 * spinUntil instead of sleeping.
 */
#include "app/qt_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editors/program/controls/gui_app.h"

namespace vantor {
namespace {

// Runs the event loop until `done` holds or a real-time limit passes.
bool spinUntil(const std::function<bool()>& done, int limitMs = 5000) {
  // QElapsedTimer measures wall time, so the limit bounds a hung test; each processEvents pass
  // handles events for at most 20 ms.
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Checks again after the loop, so a condition met on the last pass still counts.
  return done();
}

TEST(QtScheduler, TimedTasksRunInOrderAndCancelledOnesNever) {
  test::ensureGuiApp();
  QtScheduler scheduler;
  std::vector<int> ran;
  scheduler.callAfter(Millis(30), [&] { ran.push_back(2); });
  const auto cancelled = scheduler.callAfter(Millis(10), [&] { ran.push_back(99); });
  scheduler.callAfter(Millis(0), [&] { ran.push_back(1); });
  scheduler.cancel(cancelled);
  scheduler.cancel(12345);  // unknown ids are ignored
  ASSERT_TRUE(spinUntil([&] { return ran.size() >= 2; }));
  // One more pass after both tasks ran gives the cancelled 10 ms task a chance to show up if
  // cancel did not take.
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // The 30 ms task has run, so the scheduler's clock has moved at least that far.
  EXPECT_GE(scheduler.now().count(), 30);
}

TEST(QtScheduler, PostFromAnotherThreadRunsOnTheProgramThread) {
  test::ensureGuiApp();
  QtScheduler scheduler;
  std::atomic<int> count{0};
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      scheduler.post([&] {
        ranOn = std::this_thread::get_id();
        ++count;
      });
    }
  });
  // Joining first means all 100 posts are queued before the loop runs any of them.
  worker.join();
  ASSERT_TRUE(spinUntil([&] { return count == 100; }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(QtScheduler, RepeatingTimerTicksOnTheEventLoop) {
  test::ensureGuiApp();
  QtScheduler scheduler;
  int ticks = 0;
  Timer timer(scheduler, [&] {
    // The callback reaches the Timer by reference and stops it on the third tick, so enabled()
    // ends false.
    if (++ticks == 3) timer.stop();
  });
  timer.setInterval(Millis(5));
  timer.start();
  ASSERT_TRUE(spinUntil([&] { return ticks == 3; }));
  EXPECT_FALSE(timer.enabled());
}

}  // namespace
}  // namespace vantor
