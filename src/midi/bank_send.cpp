/*
 * Paces a list of SysEx messages onto the MIDI cable. start sends the first message at once. Each
 * later message is sent by the timer after the wire time of the one before it, and finish stops
 * the timer, clears the list and reports which messages went out. Progress is reported after every
 * message, with the wire time of the unsent rest.
 */
#include "midi/bank_send.h"

#include <cstdio>
#include <string>

namespace vantor {

Millis wireTime(std::size_t bytes) {
  // Rounds up: 1000 bytes give exactly 320 ms, while 1001 bytes give 1004124 / 3125 = 321 ms.
  return Millis((bytes * 1000 + kWireBytesPerSecond - 1) / kWireBytesPerSecond);
}

std::string remainingText(Millis remaining) {
  // Also rounds up to whole seconds: 1 ms gives "1 s left", and 65000 ms gives "1 min 05 s left".
  const long long seconds = (remaining.count() + 999) / 1000;
  if (seconds <= 0) return {};
  char text[40];
  if (seconds < 60)
    std::snprintf(text, sizeof text, "%lld s left", seconds);
  else
    std::snprintf(text, sizeof text, "%lld min %02lld s left", seconds / 60, seconds % 60);
  return text;
}

BankSend::BankSend(Scheduler& scheduler, std::function<void(const SysexString&)> send)
    : send_(std::move(send)), timer_(scheduler, [this] { sendNext(); }) {}

bool BankSend::start(std::vector<Item> items) {
  if (running_ || items.empty()) return false;
  items_ = std::move(items);
  next_ = 0;
  running_ = true;
  sendNext();
  return true;
}

void BankSend::cancel() {
  if (running_) finish(false);
}

Millis BankSend::remaining() const {
  std::size_t bytes = 0;
  for (std::size_t i = next_; i < items_.size(); ++i) bytes += items_[i].message.size();
  return wireTime(bytes);
}

void BankSend::sendNext() {
  // Stopping first means a tick that arrives after cancel or finish sends nothing more.
  timer_.stop();
  if (!running_) return;
  if (next_ >= items_.size()) {
    finish(true);
    return;
  }
  const Item& item = items_[next_];
  if (send_) send_(item.message);
  ++next_;
  if (onProgress) onProgress(static_cast<int>(next_), static_cast<int>(items_.size()), remaining());
  // The next message goes when this one has left the cable; after the last
  // one the send ends at once.
  if (next_ >= items_.size()) {
    finish(true);
    return;
  }
  // The interval is taken from the message just sent, not from the next one.
  timer_.setInterval(wireTime(item.message.size()));
  timer_.start();
}

void BankSend::finish(bool completed) {
  timer_.stop();
  running_ = false;
  // Only the first next_ items are reported as sent, so on cancel the callback sees exactly what
  // went out. The state is reset before the callback, so the callback may call start again.
  std::vector<Item> sent(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(next_));
  items_.clear();
  next_ = 0;
  if (onFinished) onFinished(completed, sent);
}

}  // namespace vantor
