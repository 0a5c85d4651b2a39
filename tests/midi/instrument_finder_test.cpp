/*
 * Tests InstrumentFinder, which probes a backend's ports, reports through a callback once the
 * manual clock has run, and names the output and input that answered with their model family and
 * version. A Stand puts the virtual instrument first and an echoing port pair after it, so an
 * echoed inquiry must not count as an instrument. Other tests check isFamilyInquiryReply on
 * altered or cut replies and that ports failing to open are passed over.
 */
#include "midi/instrument_finder.h"

#include <gtest/gtest.h>

#include "midi/catalogue.h"
#include "midi/composite_backend.h"
#include "midi/loopback_backend.h"
#include "midi/virtual/virtual_backend.h"

namespace vantor::midi {
namespace {

// The virtual instrument first, then a port pair that echoes what it is sent.
struct Stand {
  explicit Stand(int model) {
    VirtualOptions options;
    options.modelFamily = model;
    backend.add(std::make_unique<VirtualBackend>(clock, options));
    auto echo = std::make_unique<LoopbackBackend>(std::vector<std::string>{"Echo Out"},
                                                  std::vector<std::string>{"Echo In"});
    // Whatever output 0 of this pair receives comes back on its input 0.
    echo->setLoop(0, 0);
    backend.add(std::move(echo));
  }
  ManualScheduler clock;
  CompositeBackend backend;
};

TEST(InstrumentFinder, FindsTheInstrumentAndNotTheEchoPeer) {
  for (int model : {0, 3}) {
    Stand s(model);
    InstrumentFinder finder(s.backend, s.clock);
    std::vector<FoundInstrument> found;
    bool done = false;
    finder.start([&](const std::vector<FoundInstrument>& f) {
      found = f;
      done = true;
    });
    EXPECT_TRUE(finder.running());
    s.clock.advance(Millis(2000));
    ASSERT_TRUE(done);
    ASSERT_EQ(found.size(), 1u) << "model " << model;
    EXPECT_EQ(found[0].output, 0);
    EXPECT_EQ(found[0].input, 0);
    EXPECT_EQ(found[0].modelFamily, model);
    EXPECT_EQ(found[0].version, "02.06");
  }
}

TEST(InstrumentFinder, RepliesOfOtherMakersOrTooShortAreNoInstrument) {
  const SysexString good("\xF0\x7E\x7F\x06\x02\x00\x00\x0E\x0E\x00\x01\x00" "0206" "\xF7", 17);
  EXPECT_TRUE(isFamilyInquiryReply(good));
  EXPECT_EQ(replyModelFamily(good), 1);
  SysexString roland = good;
  // Changing only byte 7 is enough for the reply to be rejected.
  roland[7] = 0x41;
  EXPECT_FALSE(isFamilyInquiryReply(roland));
  // The first 12 bytes closed with F7 are too short to count.
  EXPECT_FALSE(isFamilyInquiryReply(good.substr(0, 12) + "\xF7"));
  // The inquiry itself must not be taken for a reply.
  EXPECT_FALSE(isFamilyInquiryReply(deviceInquiryMessage()));
}

TEST(InstrumentFinder, PortsThatCannotOpenAreSkipped) {
  ManualScheduler clock;
  LoopbackBackend broken({"A", "B"}, {"A in"});
  broken.setOpenFails(true, 0, true);
  broken.setOpenFails(false, 0, true);
  InstrumentFinder finder(broken, clock);
  bool done = false;
  finder.start([&](const std::vector<FoundInstrument>& f) {
    EXPECT_TRUE(f.empty());
    done = true;
  });
  clock.advance(Millis(2000));
  EXPECT_TRUE(done);
  // Output 1 still got its one message, so the search goes on past the port that would not open.
  EXPECT_EQ(broken.sent(1).size(), 1u) << "the second output was asked";
}

}  // namespace
}  // namespace vantor::midi
