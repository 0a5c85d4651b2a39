/*
 * Sends edit messages straight through, or, between hold and release or while a run is going,
 * collects them and drains them one per timer tick. Release starts a run, each tick sends one
 * message and reports progress, and stop ends the run when the queue empties or on cancel or
 * interrupt, dropping what is left. Listeners are called on a copy of the list, so one may remove
 * itself from inside a callback.
 */
#include "midi/edit_queue.h"

#include <algorithm>
#include <vector>

namespace vantor::midi {

EditQueue::EditQueue(Scheduler& scheduler, std::function<void(const SysexString&)> send)
    : scheduler_(scheduler), send_(std::move(send)), timer_(std::make_unique<Timer>(scheduler)) {
  timer_->setInterval(kTick);
  timer_->setOnTick([this] { tick(); });
}

EditQueue::~EditQueue() = default;

void EditQueue::addListener(EditQueueListener* listener) {
  // A null or already registered listener is ignored, so each is told only once.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void EditQueue::removeListener(EditQueueListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void EditQueue::submit(const SysexString& message) {
  if (holding_ > 0 || running_) {
    pending_.push_back(message);
    return;
  }
  if (send_) send_(message);
}

void EditQueue::hold() { ++holding_; }

void EditQueue::release(const std::string& what) {
  if (holding_ == 0) return;
  // Only the outermost release starts a run; a release while a run is going adds nothing, because
  // its messages already joined pending_ and the current run sends them.
  if (--holding_ > 0 || running_) return;
  if (pending_.empty()) return;
  what_ = what;
  sent_ = 0;
  running_ = true;
  // A transfer already under way at release is remembered here, so that only one starting later
  // cuts the run short.
  busy_ = transferRunning_ && transferRunning_();
  for (EditQueueListener* l : std::vector<EditQueueListener*>(listeners_)) l->queueStarted(what_, count());
  timer_->start();
}

void EditQueue::tick() {
  if (!running_) {
    timer_->stop();
    return;
  }
  // A transfer that starts while the queue sends cuts it short; one that was
  // under way already (a reply still awaited) does not.
  const bool busy = transferRunning_ && transferRunning_();
  if (busy && !busy_) {
    interrupt("A transfer started");
    return;
  }
  busy_ = busy;
  if (!pending_.empty()) {
    SysexString message = std::move(pending_.front());
    pending_.pop_front();
    ++sent_;
    if (send_) send_(message);
  }
  for (EditQueueListener* l : std::vector<EditQueueListener*>(listeners_)) l->queueProgress(sent_, count());
  if (pending_.empty()) stop(QueueEnd::Done, {});
}

void EditQueue::cancel() {
  if (running_) stop(QueueEnd::Cancelled, "The paste was cancelled");
}

void EditQueue::interrupt(const std::string& reason) {
  if (running_) stop(QueueEnd::Interrupted, reason);
}

void EditQueue::stop(QueueEnd end, const std::string& reason) {
  // The total is taken before pending_ is cleared, so the text reads "40 of 120" rather than "40
  // of 40".
  const std::size_t total = count();
  timer_->stop();
  running_ = false;
  pending_.clear();
  const std::string text = end == QueueEnd::Done ? std::string() : incompleteText(what_, sent_, total, reason);
  for (EditQueueListener* l : std::vector<EditQueueListener*>(listeners_)) l->queueEnded(end, text);
}

std::string EditQueue::incompleteText(const std::string& what, std::size_t sent, std::size_t count,
                                      const std::string& reason) {
  std::string text = (what.empty() ? std::string("The edit") : what) + " on the instrument is incomplete: " +
                     std::to_string(sent) + " of " + std::to_string(count) + " edits were sent";
  if (!reason.empty()) text += " (" + reason + ")";
  return text + ". Undo the paste or paste again.";
}

}  // namespace vantor::midi
