#pragma once
// Time for the protocol core. Every timer of the program goes through a
// Scheduler so that transfers run against a real event loop in the program and
// against a ManualScheduler in tests, where time moves only when told.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace vantor {

using Millis = std::chrono::milliseconds;

class Scheduler {
 public:
  using TaskId = std::uint64_t;
  virtual ~Scheduler() = default;

  // Monotonic time since an arbitrary start.
  virtual Millis now() const = 0;
  // Runs fn once on the program's thread after at least `delay`. Call only on
  // the program's thread.
  virtual TaskId callAfter(Millis delay, std::function<void()> fn) = 0;
  // Forgets a task that has not run yet; unknown ids are ignored.
  virtual void cancel(TaskId id) = 0;
  // Runs fn on the program's thread as soon as it is free. Safe to call from
  // any thread (MIDI backends deliver through it).
  virtual void post(std::function<void()> fn) = 0;
};

// A repeating timer in the manner of a toolkit timer: while enabled it ticks
// every interval; changing the interval of a running timer restarts its count.
// A tick handler may stop, restart or re-time its own timer.
class Timer {
 public:
  explicit Timer(Scheduler& scheduler, std::function<void()> onTick = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }
  void setInterval(Millis interval);
  Millis interval() const { return interval_; }
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  void start() { setEnabled(true); }
  void stop() { setEnabled(false); }

 private:
  void arm();
  void fire();

  Scheduler& scheduler_;
  std::function<void()> onTick_;
  Millis interval_{0};
  bool enabled_ = false;
  Scheduler::TaskId pending_ = 0;
};

// Deterministic scheduler for tests: nothing runs until advance() or
// runPending() is called; tasks run in order of due time, then of creation.
class ManualScheduler : public Scheduler {
 public:
  Millis now() const override { return now_; }
  TaskId callAfter(Millis delay, std::function<void()> fn) override;
  void cancel(TaskId id) override;
  void post(std::function<void()> fn) override;

  // Moves time forward by `by`, running every task that falls due on the way
  // (tasks that those tasks schedule within the window run too).
  void advance(Millis by);
  // Runs posted tasks and tasks due now, repeatedly, without moving time.
  void runPending();
  // Advances in steps of `step` until pred() holds or `limit` has passed.
  // Returns pred().
  bool advanceUntil(const std::function<bool()>& pred, Millis limit, Millis step = Millis(1));
  // Number of tasks waiting (timed and posted).
  std::size_t pendingCount() const;

 private:
  struct Key {
    Millis due;
    TaskId id;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : id < o.id; }
  };
  void takePosted();
  bool runOneDue(Millis until);

  Millis now_{0};
  TaskId next_ = 1;
  std::map<Key, std::function<void()>> tasks_;
  std::map<TaskId, Key> keys_;
  mutable std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace vantor
