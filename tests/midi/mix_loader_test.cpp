// The mix loader's receive sequence against the virtual instrument.

#include <gtest/gtest.h>

#include "midi/mix_loader.h"
#include "midi/transfer_records.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

// Records every MixLoaderView callback so tests can compare statuses, captions and endings in the
// order the loader gave them.
struct LoaderRecorder : MixLoaderView {
  std::vector<std::string> statuses;
  std::vector<std::pair<int, std::string>> programs;
  std::string mixName;
  int effectsChannel = -1;
  int completions = 0;
  std::vector<TransferEnd> ended;
  void loaderStatus(const std::string& text) override { statuses.push_back(text); }
  void loaderMix(const std::string& name, int channel) override {
    mixName = name;
    effectsChannel = channel;
  }
  void loaderProgram(int channel, const std::string& caption) override {
    programs.emplace_back(channel, caption);
  }
  void loaderComplete() override { ++completions; }
  void loaderEnded(TransferEnd why) override { ended.push_back(why); }
};

// The loader is built with the view before this body runs. The body then puts the session and the
// virtual instrument into Mix mode and makes user mix 4 play, all before any test calls start().
struct LoaderStand : TransferStand {
  LoaderStand() : loader(transfers, &view) {
    state.qsMode = QsMode::Mix;
    peer.instrument.handle(midi::modeSelectMessage(1));
    peer.instrument.handle(midi::programChangeMessage(0, 4));  // user mix 4 plays
  }
  LoaderRecorder view;
  MixLoader loader;
};

// The loader asks for the mix with number 100, then the program edit buffers 1 to 16, then effects
// 1, showing one status per step and a final one. The loader keeps the mix for itself, while the
// session's current program and effects dumps take the last ones received (channel 16 and effects
// 1).
TEST(MixLoader, ReceivesTheMixItsSixteenProgramsAndTheEffects) {
  LoaderStand s;
  const SysexString previousMix = bytes({0xF0, 0x7F});
  s.state.currentMixDump = previousMix;
  s.loader.start();
  EXPECT_EQ(s.state.receiveState, TransferState::LoaderMix);
  ASSERT_TRUE(s.runUntilIdle(Millis(5000)));

  std::vector<SysexString> expected{midi::requestMessage(midi::op::MixRequest, 100)};
  for (int k = 1; k <= 16; ++k) expected.push_back(midi::requestMessage(midi::op::EditProgramRequest, k));
  expected.push_back(midi::requestMessage(midi::op::EditEffectsRequest, 1));
  EXPECT_EQ(s.peer.sentFrom(0), expected);

  std::vector<std::string> statuses{" Receiving Current Mix..."};
  for (int k = 1; k <= 16; ++k) statuses.push_back(" Receiving Program Chn " + std::to_string(k));
  statuses.push_back(" Receiving Effect...");
  statuses.push_back(" Mix, Programs and Effect Received!");
  EXPECT_EQ(s.view.statuses, statuses);

  EXPECT_EQ(s.loader.mix(), s.peer.instrument.mixEditBuffer());
  EXPECT_EQ(s.view.mixName, transfer_records::mixName(s.peer.instrument.mixEditBuffer()));
  EXPECT_EQ(s.view.effectsChannel, transfer_records::mixEffectsChannel(s.state));
  ASSERT_EQ(s.view.programs.size(), 16u);
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(s.loader.program(k), s.peer.instrument.programEditBuffer(k));
    EXPECT_EQ(s.view.programs[k - 1],
              std::make_pair(k, " " + transfer_records::programName(s.peer.instrument.programEditBuffer(k))));
  }
  EXPECT_EQ(s.state.currentEffectsDump, s.peer.instrument.effectsEditBuffer(1));
  EXPECT_EQ(s.state.currentProgramDump, s.peer.instrument.programEditBuffer(16));
  EXPECT_EQ(s.state.currentMixDump, previousMix);  // the loader keeps the mix for itself
  EXPECT_EQ(s.view.completions, 1);
  EXPECT_TRUE(s.loader.complete());
  EXPECT_FALSE(s.transfers.awaitingReply());
}

// Closing after program 5 has arrived makes the receive state Idle at once. Later time passing
// fills no further program and brings no completion. The listener shows no status, so no timeout
// message follows the close.
TEST(MixLoader, ClosingEndsTheSequenceAndLaterRepliesAreNotTaken) {
  LoaderStand s;
  s.loader.start();
  s.scheduler.advanceUntil([&] { return !s.loader.program(5).empty(); }, Millis(1000));
  s.loader.close();
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  EXPECT_FALSE(s.loader.running());
  s.scheduler.advance(Millis(5000));
  EXPECT_TRUE(s.loader.program(6).empty());
  // A reply still on its way went to the single dispatcher as an edit buffer.
  EXPECT_EQ(s.view.completions, 0);
  EXPECT_TRUE(s.listener.statuses.empty());
}

// The fault drops only the reply to program request 7. After the wait the loader ends with
// TimedOut, the listener shows "No answer from QS", and the counter stays at 7.
TEST(MixLoader, ALostProgramEndsTheSequenceAfterTheWait) {
  LoaderStand s;
  s.peer.fault = [](const SysexString& request, const SysexString& reply) -> std::optional<SysexString> {
    if (midi::opcodeOf(request) == midi::op::EditProgramRequest && midi::numberOf(request) == 7)
      return std::nullopt;
    return reply;
  };
  s.loader.start();
  ASSERT_TRUE(s.runUntilIdle(Millis(5000)));
  EXPECT_EQ(s.view.ended, std::vector<TransferEnd>{TransferEnd::TimedOut});
  EXPECT_EQ(s.listener.statuses, std::vector<std::string>{"No answer from QS"});
  EXPECT_EQ(s.loader.counter(), 7);
  EXPECT_FALSE(s.loader.complete());
}

// The 50 ms reply delay lets the injected dumps arrive before the real replies. A dump that is not
// the awaited one leaves the counter and the stored programs unchanged, and the sequence still
// completes afterwards.
TEST(MixLoader, OnlyTheAwaitedReplyMovesTheSequence) {
  LoaderStand s;
  s.peer.replyDelay = Millis(50);
  s.loader.start();
  // A program dump while the mix is awaited, then a program of another
  // channel while channel 1 is awaited: both are passed over.
  s.transfers.handleInstrumentSysex(s.peer.instrument.programEditBuffer(1));
  EXPECT_EQ(s.loader.counter(), 1);
  EXPECT_TRUE(s.loader.program(1).empty());
  s.scheduler.advance(Millis(50));  // the mix arrives; channel 1 is asked for
  s.transfers.handleInstrumentSysex(s.peer.instrument.programEditBuffer(2));
  EXPECT_TRUE(s.loader.program(1).empty());
  EXPECT_TRUE(s.loader.program(2).empty());
  ASSERT_TRUE(s.runUntilIdle(Millis(5000)));
  EXPECT_TRUE(s.loader.complete());
}

}  // namespace
}  // namespace vantor::test
