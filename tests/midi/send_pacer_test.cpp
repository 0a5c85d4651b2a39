#include "midi/send_pacer.h"

#include <gtest/gtest.h>

namespace vantor::midi {
namespace {

// Sends `count` messages of `size` bytes as fast as the pacer allows and
// returns the largest number of bytes sent within any window of `window`.
std::size_t busiestWindow(SendPacer& pacer, std::size_t size, int count, Millis window, Millis* end = nullptr) {
  std::vector<std::pair<Millis, std::size_t>> sends;
  Millis now{0};
  for (int i = 0; i < count; ++i) {
    now += pacer.waitBefore(size, now);
    pacer.sent(size, now);
    sends.push_back({now, size});
  }
  if (end) *end = now;
  std::size_t busiest = 0;
  for (std::size_t i = 0; i < sends.size(); ++i) {
    std::size_t total = 0;
    for (std::size_t j = i; j < sends.size() && sends[j].first < sends[i].first + window; ++j) total += sends[j].second;
    busiest = std::max(busiest, total);
  }
  return busiest;
}

TEST(SendPacer, SmallMessagesGoAtOnce) {
  SendPacer pacer(4096, Millis(10));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pacer.waitBefore(408, Millis(0)), Millis(0)) << i;
    pacer.sent(408, Millis(0));
  }
  // the eleventh 408-byte dump no longer fits the 4096-byte budget
  EXPECT_GT(pacer.waitBefore(408, Millis(0)), Millis(0));
}

TEST(SendPacer, BurstsStayWithinTheBudgetPerPeriod) {
  struct Case {
    std::size_t size;
    int count;
  };
  for (const Case c : {Case{408, 300}, Case{3, 20000}, Case{166, 500}, Case{6000, 20}}) {
    SendPacer pacer(4096, Millis(10));
    Millis end{0};
    const std::size_t busiest = busiestWindow(pacer, c.size, c.count, Millis(10), &end);
    // Within any 10 ms: at most the full bucket plus what drained meanwhile
    // (twice the budget) and the one message that tipped it.
    EXPECT_LE(busiest, 2 * 4096 + c.size) << c.size;
    // ... and the pacing does not crawl: about 4096 bytes per 10 ms.
    const double total = static_cast<double>(c.size) * c.count;
    EXPECT_LE(end.count(), total / 4096.0 * 10.0 + 10.0 + c.size / 409.6) << c.size;
  }
}

TEST(SendPacer, TheBucketDrainsWithTime) {
  SendPacer pacer(1000, Millis(10));
  pacer.sent(1000, Millis(0));
  EXPECT_EQ(pacer.waitBefore(500, Millis(0)), Millis(5));
  EXPECT_EQ(pacer.waitBefore(500, Millis(5)), Millis(0));
  // a message above the budget waits for an empty bucket
  EXPECT_EQ(pacer.waitBefore(3000, Millis(2)), Millis(8));
  EXPECT_EQ(pacer.waitBefore(3000, Millis(50)), Millis(0));
}

}  // namespace
}  // namespace vantor::midi
