#pragma once
// The paste queue: a paste or an initialise changes dozens of fields at once.
// Its edit messages are held while the edit path makes them and then sent one
// per tick of a 1 ms timer, so the instrument takes them in order and the main
// window can show how far it got. While the queue sends, any other edit
// message waits behind it.
//
// A queue that is cancelled by the user or cut short (a transfer starts, the
// main window closes) drops what is left and says which sound or channel the
// instrument holds only partly.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "midi/scheduler.h"
#include "model/sysex.h"

namespace vantor::midi {

enum class QueueEnd { Done, Cancelled, Interrupted };

// What the main window shows of a running queue.
class EditQueueListener {
 public:
  virtual ~EditQueueListener() = default;
  // Sending starts: `count` messages for `what` ("Sound 3", "Channel 16").
  virtual void queueStarted(const std::string& what, std::size_t count) {}
  // `position` of `count` messages are sent.
  virtual void queueProgress(std::size_t position, std::size_t count) {}
  // The queue ended; `text` says what happened (empty when it was done).
  virtual void queueEnded(QueueEnd end, const std::string& text) {}
};

class EditQueue {
 public:
  static constexpr Millis kTick{1};

  // `send` puts one message on the instrument output.
  EditQueue(Scheduler& scheduler, std::function<void(const SysexString&)> send);
  ~EditQueue();
  EditQueue(const EditQueue&) = delete;
  EditQueue& operator=(const EditQueue&) = delete;

  void addListener(EditQueueListener* listener);
  void removeListener(EditQueueListener* listener);
  // Asked before every message: true while a transfer runs. One that starts
  // while the queue sends cuts the queue short (its messages would mix with
  // the transfer's).
  void setTransferRunning(std::function<bool()> running) { transferRunning_ = std::move(running); }

  // The edit path's send hook: sends at once, or queues while messages are
  // held or a queue is being sent.
  void submit(const SysexString& message);

  // Between hold and release every submitted message is queued. Release
  // starts sending what was queued for `what`; nested pairs join the outer one.
  void hold();
  void release(const std::string& what);

  bool holding() const { return holding_ > 0; }
  bool running() const { return running_; }
  std::size_t position() const { return sent_; }
  std::size_t count() const { return sent_ + pending_.size(); }
  const std::string& what() const { return what_; }

  // The user's cancel (Escape, the cancel button).
  void cancel();
  // Cuts the queue short for `reason` ("A transfer started", "The main window closed").
  void interrupt(const std::string& reason);

  // "Sound 3 on the instrument is incomplete: 40 of 120 edits were sent (...)."
  static std::string incompleteText(const std::string& what, std::size_t sent, std::size_t count,
                                     const std::string& reason);

 private:
  void tick();
  void stop(QueueEnd end, const std::string& reason);

  Scheduler& scheduler_;
  std::function<void(const SysexString&)> send_;
  std::function<bool()> transferRunning_;
  std::unique_ptr<Timer> timer_;
  std::deque<SysexString> pending_;
  std::vector<EditQueueListener*> listeners_;
  std::string what_;
  std::size_t sent_ = 0;
  int holding_ = 0;
  bool running_ = false;
  bool busy_ = false;  // a transfer ran at the last tick
};

// Holds the queue for as long as it lives; the paste's messages go out after.
class QueueHold {
 public:
  QueueHold(EditQueue* queue, std::string what) : queue_(queue), what_(std::move(what)) {
    if (queue_) queue_->hold();
  }
  ~QueueHold() {
    if (queue_) queue_->release(what_);
  }
  QueueHold(const QueueHold&) = delete;
  QueueHold& operator=(const QueueHold&) = delete;

 private:
  EditQueue* queue_;
  std::string what_;
};

}  // namespace vantor::midi
