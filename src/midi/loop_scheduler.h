#pragma once
// A real-time Scheduler with its own loop, for programs without a toolkit
// event loop (the command-line tool, the standalone virtual instrument). The
// thread that calls run…() is the program's thread: every task runs there.

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "midi/scheduler.h"

namespace vantor {

class LoopScheduler : public Scheduler {
 public:
  LoopScheduler();

  Millis now() const override;
  TaskId callAfter(Millis delay, std::function<void()> fn) override;
  void cancel(TaskId id) override;
  void post(std::function<void()> fn) override;  // any thread

  // Runs tasks until pred() holds (checked after every task) or `limit` of real
  // time has passed. Returns pred().
  bool runUntil(const std::function<bool()>& pred, Millis limit);
  // Runs tasks for `duration` of real time, or until quit().
  void runFor(Millis duration);
  // Makes the running loop return; safe from any thread and from a task.
  void quit();

 private:
  struct Key {
    Millis due;
    TaskId id;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : id < o.id; }
  };
  bool runOne(Millis until);  // runs one due task or waits for one until `until`

  std::chrono::steady_clock::time_point start_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  TaskId next_ = 1;
  std::map<Key, std::function<void()>> tasks_;
  std::map<TaskId, Key> keys_;
  std::vector<std::function<void()>> posted_;
  bool quit_ = false;
};

}  // namespace vantor
