// The dump-all chain: programs, mixes, effects and global in that order,
// each step 100 ms after the bank before it; and its cancelling.

#include <gtest/gtest.h>

#include "midi/transfer_dump_all.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

// Extends the transfer stand with a DumpAllChain built on the same transfers and scheduler, and
// records every step number the chain reports through onStep, including the 0 it reports when it
// stops.
struct ChainStand : TransferStand {
  ChainStand() : chain(transfers, scheduler) {
    chain.onStep = [this](int step) { steps.push_back(step); };
  }
  // Position of the first and last message sent with `opcode`.
  std::pair<std::size_t, std::size_t> span(int opcode) const {
    // With no matching message, first stays at sent.size() and last at 0; otherwise first is the
    // lowest and last the highest matching index, so 128 program requests give a difference of
    // 127.
    std::size_t first = peer.sent.size(), last = 0;
    for (std::size_t i = 0; i < peer.sent.size(); ++i)
      if (midi::opcodeOf(peer.sent[i].message) == opcode) {
        first = std::min(first, i);
        last = i;
      }
    return {first, last};
  }
  DumpAllChain chain;
  std::vector<int> steps;
};

TEST(DumpAllChain, RunsTheBanksThenTheGlobalInOrder) {
  ChainStand s;
  ASSERT_TRUE(s.chain.start());
  EXPECT_FALSE(s.chain.start());  // busy
  // Drives the manual clock until the chain reports step 5, and fails if 60000 ms of simulated
  // time pass first.
  ASSERT_TRUE(s.scheduler.advanceUntil([&] { return s.chain.step() == 5; }, Millis(60000)));
  EXPECT_EQ(s.steps, (std::vector<int>{1, 2, 3, 4, 5}));

  const auto programs = s.span(midi::op::UserProgramRequest);
  const auto mixes = s.span(midi::op::MixRequest);
  const auto effects = s.span(midi::op::UserEffectsRequest);
  const auto global = s.span(midi::op::GlobalRequest);
  // The differences mean 128 program, 100 mix and 128 effects requests, and the checks after them
  // show each bank's requests start straight after the previous bank's, with nothing sent in
  // between.
  EXPECT_EQ(programs.second - programs.first, 127u);
  EXPECT_EQ(mixes.second - mixes.first, 99u);
  EXPECT_EQ(effects.second - effects.first, 127u);
  EXPECT_EQ(mixes.first, programs.second + 1);
  EXPECT_EQ(effects.first, mixes.second + 1);
  EXPECT_EQ(global.first, effects.second + 1);
  // Each bank's first request goes 100 ms after the last reply before it.
  EXPECT_EQ(s.peer.sent[mixes.first].at - s.peer.sent[programs.second].at,
            s.peer.replyDelay + DumpAllChain::kStepDelay);
  // Only the program, mix and effects banks are reported through bankCompleted; the global dump is
  // checked through currentGlobalDump instead.
  EXPECT_EQ(s.listener.completed.size(), 3u);
  EXPECT_EQ(s.state.currentGlobalDump, s.peer.instrument.global());
  EXPECT_FALSE(s.chain.busy());
  EXPECT_TRUE(s.chain.start());  // a new run may start from step 5
}

TEST(DumpAllChain, CancelStopsTheRunningBank) {
  ChainStand s;
  s.chain.start();
  // Waits until mix slot 10 has been stored, so the cancel lands in the middle of step 2.
  ASSERT_TRUE(s.scheduler.advanceUntil([&] { return !s.state.mixBankDumps[0][10].empty(); }, Millis(60000)));
  s.chain.cancel();
  EXPECT_EQ(s.chain.step(), 0);
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  const std::size_t count = s.peer.sent.size();
  // Ten simulated seconds with no new message show that no pending request or step delay outlives
  // the cancel.
  s.scheduler.advance(Millis(10000));
  EXPECT_EQ(s.peer.sent.size(), count);
  EXPECT_EQ(s.steps.back(), 0);
  // The half-received mix bank leaves no cache file behind.
  EXPECT_FALSE(std::filesystem::exists(s.home.file("0mxbk.syx")));
}

TEST(DumpAllChain, ACancelledRetryEndsTheChain) {
  ChainStand s;
  // Cuts only the reply to effects request number 2 to its first 80 bytes, so the chain fails
  // during step 3 and asks whether to retry.
  s.peer.fault = [](const SysexString& request, const SysexString& reply) -> std::optional<SysexString> {
    if (midi::opcodeOf(request) == midi::op::UserEffectsRequest && midi::numberOf(request) == 2)
      return reply.substr(0, 80);
    return reply;
  };
  // The single scripted answer declines that retry.
  s.questions.answers = {false};
  s.chain.start();
  s.scheduler.advance(Millis(60000));
  EXPECT_EQ(s.questions.asked, std::vector<std::string>{"FX No. 2 received incomplete - Try again?"});
  // The chain stops after step 3 and reports 0 without reaching step 4, so no global request is
  // ever sent.
  EXPECT_EQ(s.steps, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_TRUE(s.peer.sentWithOpcode(midi::op::GlobalRequest).empty());
}

}  // namespace
}  // namespace vantor::test
