#pragma once
// The program's clock: a Scheduler on the Qt event loop. Timed tasks are
// single-shot QTimers; `post` queues onto the event loop from any thread.

#include <QElapsedTimer>
#include <QObject>

#include <map>

#include "midi/scheduler.h"

class QTimer;

namespace vantor {

class QtScheduler : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  Millis now() const override;
  TaskId callAfter(Millis delay, std::function<void()> fn) override;
  void cancel(TaskId id) override;
  void post(std::function<void()> fn) override;

 private:
  QObject context_;  // lives on the thread that made the scheduler (the program's)
  QElapsedTimer clock_;
  TaskId next_ = 1;
  std::map<TaskId, QTimer*> timers_;
};

}  // namespace vantor
