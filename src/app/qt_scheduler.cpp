/*
 * Runs Scheduler tasks on the Qt event loop. callAfter files a single-shot precise QTimer, owned
 * by context_, under a rising id in timers_. cancel stops that timer and removes it from the map,
 * and post queues a call onto context_'s thread.
 */
#include "app/qt_scheduler.h"

#include <QMetaObject>
#include <QTimer>

namespace vantor {

QtScheduler::QtScheduler() { clock_.start(); }

QtScheduler::~QtScheduler() {
  for (auto& [id, timer] : timers_) delete timer;
}

Millis QtScheduler::now() const { return Millis(clock_.elapsed()); }

Scheduler::TaskId QtScheduler::callAfter(Millis delay, std::function<void()> fn) {
  const TaskId id = next_++;
  auto* timer = new QTimer(&context_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, &context_, [this, id, fn = std::move(fn)]() {
    auto it = timers_.find(id);
    // A cancelled id has already left the map, so a timeout that arrives late does nothing.
    if (it == timers_.end()) return;
    QTimer* t = it->second;
    timers_.erase(it);
    t->deleteLater();
    fn();
  });
  timers_.emplace(id, timer);
  // Negative delays are clamped to 0, so -5 ms fires as soon as the event loop reaches the timer.
  timer->start(static_cast<int>(std::max<Millis::rep>(0, delay.count())));
  return id;
}

void QtScheduler::cancel(TaskId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void QtScheduler::post(std::function<void()> fn) {
  // Safe from any thread: the call is queued to the context object's thread.
  QMetaObject::invokeMethod(&context_, std::move(fn), Qt::QueuedConnection);
}

}  // namespace vantor
