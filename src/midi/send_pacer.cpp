/*
 * Paces sends with a leaky bucket: pendingAt() drains the byte count linearly since the last send,
 * waitBefore() computes the time until a message fits, and sent() adds its size.
 */
#include "midi/send_pacer.h"

#include <algorithm>
#include <cmath>

namespace vantor::midi {

// The max calls keep a zero budget or refill from dividing by zero; the defaults give 409.6 bytes
// per ms.
SendPacer::SendPacer(std::size_t budgetBytes, Millis refill)
    : budget_(static_cast<double>(std::max<std::size_t>(budgetBytes, 1))),
      bytesPerMs_(budget_ / static_cast<double>(std::max<Millis::rep>(refill.count(), 1))) {}

double SendPacer::pendingAt(Millis now) const {
  const double drained = static_cast<double>((now - last_).count()) * bytesPerMs_;
  return std::max(0.0, pending_ - std::max(0.0, drained));
}

Millis SendPacer::waitBefore(std::size_t size, Millis now) const {
  const double pending = pendingAt(now);
  // The bucket must fall to this level before the message fits.
  const double target = std::max(0.0, budget_ - static_cast<double>(size));
  if (pending <= target) return Millis(0);
  // Example: 4096 bytes pending and a 1000-byte message give a target of 3096, so the wait is
  // ceil(1000 / 409.6) = 3 ms.
  return Millis(static_cast<Millis::rep>(std::ceil((pending - target) / bytesPerMs_)));
}

void SendPacer::sent(std::size_t size, Millis at) {
  pending_ = pendingAt(at) + static_cast<double>(size);
  last_ = std::max(last_, at);
}

}  // namespace vantor::midi
