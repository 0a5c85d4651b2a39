#pragma once
// Paces outgoing bytes for MIDI systems that drop what exceeds their buffer
// without an error (a JACK port takes a limited number of bytes per period).
// A bucket of `budget` bytes drains at `budget` per `refill`; a message waits
// until it fits. A message larger than the budget waits for an empty bucket.

#include <cstddef>

#include "midi/scheduler.h"

namespace vantor::midi {

class SendPacer {
 public:
  explicit SendPacer(std::size_t budgetBytes = 4096, Millis refill = Millis(10));

  // How long a message of `size` bytes must wait at time `now`.
  Millis waitBefore(std::size_t size, Millis now) const;
  // Records a message of `size` bytes sent at `at`.
  void sent(std::size_t size, Millis at);

 private:
  double pendingAt(Millis now) const;  // bytes still in the bucket at `now`

  double budget_;
  double bytesPerMs_;
  double pending_ = 0;
  Millis last_{0};
};

}  // namespace vantor::midi
