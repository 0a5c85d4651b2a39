/*
 * Checks the manually clocked scheduler and the repeating timer built on it. Tasks run only when
 * advance moves the clock, in order of due time, with posted tasks ahead of timed ones. A timer
 * re-arms after each tick until it is stopped.
 */
#include "midi/scheduler.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

TEST(ManualScheduler, RunsTasksInDueOrderOnlyWhenTimeMoves) {
  ManualScheduler s;
  std::string order;
  s.callAfter(Millis(20), [&] { order += "b"; });
  s.callAfter(Millis(10), [&] { order += "a"; });
  const auto cancelled = s.callAfter(Millis(15), [&] { order += "x"; });
  s.cancel(cancelled);
  // At time 0 no task is due yet, so runPending runs nothing.
  s.runPending();
  EXPECT_EQ(order, "");
  s.advance(Millis(10));
  EXPECT_EQ(order, "a");
  s.advance(Millis(100));
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(s.now(), Millis(110));
}

TEST(ManualScheduler, PostedTasksRunBeforeLaterOnes) {
  ManualScheduler s;
  std::string order;
  s.callAfter(Millis(1), [&] { order += "t"; });
  s.post([&] { order += "p"; });
  s.advance(Millis(1));
  EXPECT_EQ(order, "pt");
}

TEST(Timer, TicksEveryIntervalUntilStoppedAndRestartsOnNewInterval) {
  ManualScheduler s;
  int ticks = 0;
  Timer t(s, [&] { ++ticks; });
  t.setInterval(Millis(50));
  t.start();
  s.advance(Millis(149));
  // Ticks come at 50 and 100 ms; the third would be due at 150.
  EXPECT_EQ(ticks, 2);
  t.setInterval(Millis(100));  // restarts the count at 149
  s.advance(Millis(99));
  EXPECT_EQ(ticks, 2);
  s.advance(Millis(1));
  EXPECT_EQ(ticks, 3);
  t.stop();
  s.advance(Millis(1000));
  EXPECT_EQ(ticks, 3);
}

TEST(Timer, HandlerThatDisablesItselfTicksOnce) {
  ManualScheduler s;
  int ticks = 0;
  Timer t(s);
  t.setOnTick([&] {
    // Stopping inside the handler keeps the timer from re-arming after this first tick.
    t.stop();
    ++ticks;
  });
  t.setInterval(Millis(20));
  t.start();
  s.advance(Millis(200));
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t.enabled());
}

}  // namespace
}  // namespace vantor
