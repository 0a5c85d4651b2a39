/*
 * Keeps timed tasks ordered by due time and then by id, and posted tasks in arrival order, all
 * under one mutex. runOne hands one of them to the calling thread, preferring posted tasks, and
 * otherwise waits on the condition variable until something is due or the limit is reached; adding
 * a task or quitting wakes that wait so it recomputes when to wake.
 */
#include "midi/loop_scheduler.h"

namespace vantor {

LoopScheduler::LoopScheduler() : start_(std::chrono::steady_clock::now()) {}

Millis LoopScheduler::now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start_);
}

Scheduler::TaskId LoopScheduler::callAfter(Millis delay, std::function<void()> fn) {
  if (delay < Millis(0)) delay = Millis(0);
  std::lock_guard lock(mutex_);
  const TaskId id = next_++;
  // Equal due times run in the order they were scheduled, since ids only grow.
  const Key key{now() + delay, id};
  tasks_.emplace(key, std::move(fn));
  keys_.emplace(id, key);
  wake_.notify_all();
  return id;
}

void LoopScheduler::cancel(TaskId id) {
  std::lock_guard lock(mutex_);
  auto it = keys_.find(id);
  if (it == keys_.end()) return;
  tasks_.erase(it->second);
  keys_.erase(it);
}

void LoopScheduler::post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(fn));
  wake_.notify_all();
}

void LoopScheduler::quit() {
  std::lock_guard lock(mutex_);
  quit_ = true;
  wake_.notify_all();
}

bool LoopScheduler::runOne(Millis until) {
  std::function<void()> fn;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (quit_) return false;
      if (!posted_.empty()) {
        fn = std::move(posted_.front());
        posted_.erase(posted_.begin());
        break;
      }
      const Millis t = now();
      if (!tasks_.empty() && tasks_.begin()->first.due <= t) {
        auto it = tasks_.begin();
        fn = std::move(it->second);
        keys_.erase(it->first.id);
        tasks_.erase(it);
        break;
      }
      if (t >= until) return false;
      Millis wakeAt = until;
      if (!tasks_.empty() && tasks_.begin()->first.due < wakeAt) wakeAt = tasks_.begin()->first.due;
      wake_.wait_for(lock, wakeAt - t);
    }
  }
  // The task runs outside the lock, so it may itself schedule, post or quit.
  fn();
  return true;
}

bool LoopScheduler::runUntil(const std::function<bool()>& pred, Millis limit) {
  {
    std::lock_guard lock(mutex_);
    // A quit from an earlier run is forgotten, so each run starts fresh.
    quit_ = false;
  }
  const Millis until = now() + limit;
  while (!pred()) {
    if (!runOne(until)) break;
  }
  return pred();
}

void LoopScheduler::runFor(Millis duration) {
  runUntil([] { return false; }, duration);
}

}  // namespace vantor
