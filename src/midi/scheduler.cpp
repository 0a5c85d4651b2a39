/*
 * Runs repeating timers and a test scheduler whose clock moves only when told. A Timer holds at
 * most one scheduled task id: arm() cancels it and schedules a new one, and fire() clears it
 * before rearming. ManualScheduler keeps timed tasks ordered by due time and id, with an id-to-key
 * map for cancel(); tasks posted from other threads are moved into that timed queue, at zero
 * delay, each time it looks for a task to run.
 */
#include "midi/scheduler.h"

namespace vantor {

Timer::Timer(Scheduler& scheduler, std::function<void()> onTick)
    : scheduler_(scheduler), onTick_(std::move(onTick)) {}

Timer::~Timer() {
  if (pending_) scheduler_.cancel(pending_);
}

void Timer::setInterval(Millis interval) {
  if (interval < Millis(0)) interval = Millis(0);
  interval_ = interval;
  if (enabled_) arm();
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    arm();
  } else if (pending_) {
    scheduler_.cancel(pending_);
    pending_ = 0;
  }
}

void Timer::arm() {
  if (pending_) scheduler_.cancel(pending_);
  pending_ = scheduler_.callAfter(interval_, [this] { fire(); });
}

void Timer::fire() {
  // The scheduler has already removed this task, so the id is cleared first; otherwise arm() would
  // cancel a stale id.
  pending_ = 0;
  if (!enabled_) return;
  arm();  // the next tick counts from this one; the handler may stop or re-time it
  if (onTick_) onTick_();
}

Scheduler::TaskId ManualScheduler::callAfter(Millis delay, std::function<void()> fn) {
  if (delay < Millis(0)) delay = Millis(0);
  const TaskId id = next_++;
  // Ids start at 1 and rise, so tasks with equal due times run in creation order, and 0 never
  // names a task.
  const Key key{now_ + delay, id};
  tasks_.emplace(key, std::move(fn));
  keys_.emplace(id, key);
  return id;
}

void ManualScheduler::cancel(TaskId id) {
  auto it = keys_.find(id);
  if (it == keys_.end()) return;
  tasks_.erase(it->second);
  keys_.erase(it);
}

void ManualScheduler::post(std::function<void()> fn) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void ManualScheduler::takePosted() {
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postedMutex_);
    posted.swap(posted_);
  }
  // Posted tasks get the current time and later ids, so they run after tasks already due at that
  // time.
  for (auto& fn : posted) callAfter(Millis(0), std::move(fn));
}

bool ManualScheduler::runOneDue(Millis until) {
  takePosted();
  if (tasks_.empty()) return false;
  auto it = tasks_.begin();
  if (it->first.due > until) return false;
  // Time only moves forward; an overdue task runs without moving the clock back.
  if (it->first.due > now_) now_ = it->first.due;
  auto fn = std::move(it->second);
  keys_.erase(it->first.id);
  tasks_.erase(it);
  fn();
  return true;
}

void ManualScheduler::advance(Millis by) {
  const Millis until = now_ + by;
  while (runOneDue(until)) {
  }
  // The clock ends at `until` even when no task fell due there.
  now_ = until;
}

void ManualScheduler::runPending() {
  while (runOneDue(now_)) {
  }
}

bool ManualScheduler::advanceUntil(const std::function<bool()>& pred, Millis limit, Millis step) {
  const Millis end = now_ + limit;
  runPending();
  while (!pred() && now_ < end) advance(step);
  return pred();
}

std::size_t ManualScheduler::pendingCount() const {
  std::lock_guard lock(postedMutex_);
  return tasks_.size() + posted_.size();
}

}  // namespace vantor
