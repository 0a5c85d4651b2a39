#pragma once
// Sending a set of dumps into the instrument's user memory, one message after
// another at the pace of the MIDI cable, so that the window shows how far it
// got and how long the rest takes, and the user can stop it. The protocol has
// no acknowledgement: a message is done once its bytes are on the wire.

#include <functional>
#include <string>
#include <vector>

#include "midi/scheduler.h"
#include "model/sysex.h"

namespace vantor {

// MIDI runs at 31250 bit/s, ten bits a byte: 3125 bytes a second.
inline constexpr int kWireBytesPerSecond = 3125;
// The time `bytes` take on the cable, rounded up to whole milliseconds.
Millis wireTime(std::size_t bytes);
// "12 s left", "1 min 05 s left" (nothing below one second: "").
std::string remainingText(Millis remaining);

class BankSend {
 public:
  struct Item {
    int slot = 0;
    SysexString message;
  };

  BankSend(Scheduler& scheduler, std::function<void(const SysexString&)> send);
  BankSend(const BankSend&) = delete;
  BankSend& operator=(const BankSend&) = delete;

  // After each message: how many went out of how many, and the wire time of the rest.
  std::function<void(int done, int total, Millis remaining)> onProgress;
  // At the end: whether every message went out, and the ones that did.
  std::function<void(bool completed, const std::vector<Item>& sent)> onFinished;

  // Sends the first message at once and each next one when the one before
  // has left the cable. False when a send is running or there is nothing to send.
  bool start(std::vector<Item> items);
  // Stops before the next message; onFinished(false, what went out).
  void cancel();
  bool running() const { return running_; }
  // The wire time of the messages not yet sent.
  Millis remaining() const;

 private:
  void sendNext();
  void finish(bool completed);

  std::function<void(const SysexString&)> send_;
  Timer timer_;
  std::vector<Item> items_;
  std::size_t next_ = 0;
  bool running_ = false;
};

}  // namespace vantor
