// The whole road: the MIDI host on the virtual instrument's backend at wire
// speed, the transfers on the host, and replies that get lost, cut short or
// preceded by another maker's message on the way.

#include <gtest/gtest.h>

#include "library/bank_cache.h"
#include "library/file_io.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/temp_home.h"

namespace vantor::test {
namespace {

struct HostStand {
  // Builds a backend that times replies at wire speed with 3 ms latency, then a host, port and
  // transfers layered over it.
  HostStand()
      : backend(scheduler, [] {
          midi::VirtualOptions o;
          o.wireSpeed = true;
          o.replyLatency = Millis(3);
          return o;
        }()),
        host(backend, scheduler, state),
        port(host),
        questions(5),
        transfers(state, scheduler, port, questions, home.path()) {
    // The backend offers one output and one input, both at index 0, so both devices use it and the
    // controller input stays off.
    state.settings.outDevice = 0;
    state.settings.instrumentInDevice = 0;
    state.settings.controllerInEnabled = false;
    host.Open_Ports();
    // Attaches the transfers to the opened host so that instrument replies arriving there reach
    // them.
    attachTransfers(host, transfers);
  }
  bool runUntilIdle() {
    // The 600000 ms limit leaves room for a whole bank at wire speed.
    return scheduler.advanceUntil([this] { return state.receiveState == TransferState::Idle; }, Millis(600000));
  }

  TempHome home;
  Session state;
  ManualScheduler scheduler;
  midi::VirtualBackend backend;
  midi::MidiHost host;
  HostTransferPort port;
  ScriptedQuestions questions;
  Transfers transfers;
};

TEST(TransfersOnTheVirtualInstrument, UserBanksSurviveLostAndTruncatedReplies) {
  HostStand s;
  ASSERT_TRUE(s.host.outputOpen());
  ASSERT_TRUE(s.host.inputOpen(midi::MidiHost::Input::Instrument));
  midi::FaultPlan faults;
  // Fault indices count the backend's replies from 0: replies 17 and 150 vanish, replies 60, 240
  // and 330 are cut to 300, 50 and 40 bytes, and a foreign maker's message comes before replies 5
  // and 200.
  faults.dropReplies = {17, 150};
  faults.truncateReplies = {{60, 300}, {240, 50}, {330, 40}};
  faults.foreignSysexBefore = {5, 200};
  s.backend.setFaults(faults);

  // The three banks run one after another, each waited for until the receive state is idle, so the
  // fault indices carry on across all three.
  s.transfers.Receive_UserPrograms();
  ASSERT_TRUE(s.runUntilIdle());
  s.transfers.Receive_UserMixes();
  ASSERT_TRUE(s.runUntilIdle());
  s.transfers.Receive_UserEffects();
  ASSERT_TRUE(s.runUntilIdle());

  const auto& qs = s.backend.instrument();
  SysexString programs, mixes, effects;
  // Every slot must match the instrument byte for byte despite the faults, and each name list
  // entry must be the cache line built from that slot's name.
  for (int k = 0; k < 128; ++k) {
    ASSERT_EQ(s.state.programBankDumps[0][k], qs.userProgram(k)) << k;
    ASSERT_EQ(s.state.effectBankDumps[k], qs.userEffects(k)) << k;
    EXPECT_EQ(s.state.programNames[0][k], files::nameCacheLine(k, transfer_records::programName(qs.userProgram(k))));
    programs += qs.userProgram(k);
    effects += qs.userEffects(k);
  }
  for (int k = 0; k < 100; ++k) {
    ASSERT_EQ(s.state.mixBankDumps[0][k], qs.userMix(k)) << k;
    EXPECT_EQ(s.state.mixNames[0][k], files::nameCacheLine(k, transfer_records::mixName(qs.userMix(k))));
    mixes += qs.userMix(k);
  }
  const auto& home = s.home.path();
  // Each bank cache file holds the slot dumps concatenated in slot order.
  EXPECT_EQ(files::readFile(files::dumpCachePath(home, files::DumpKind::Program, 0)), programs);
  EXPECT_EQ(files::readFile(files::dumpCachePath(home, files::DumpKind::Mix, 0)), mixes);
  EXPECT_EQ(files::readFile(files::dumpCachePath(home, files::DumpKind::Effects, 0)), effects);
  const auto names = files::loadNameCache(home, files::DumpKind::Program, 0);
  // The stored name cache loads back as written, without being rewritten, and matches the
  // session's list.
  EXPECT_FALSE(names.rewritten);
  EXPECT_EQ(names.entries, s.state.programNames[0]);

  // Two lost replies were waited for, three cut ones asked about.
  ASSERT_EQ(s.questions.asked.size(), 5u);
  // Counts the questions about a reply that never came.
  int noAnswer = 0;
  for (const auto& q : s.questions.asked)
    if (q.find("no answer") != std::string::npos) ++noAnswer;
  EXPECT_EQ(noAnswer, 2);
  // Instrument input events are switched on again once the transfers finish.
  EXPECT_TRUE(s.host.inputEvents(midi::MidiHost::Input::Instrument));
}

TEST(TransfersOnTheVirtualInstrument, AnInstrumentThatStopsAnsweringEndsTheBank) {
  HostStand s;
  midi::FaultPlan faults;
  // Replies 30 to 59 are all lost, so once program 30 goes unanswered every retry goes unanswered
  // too.
  for (int r = 30; r < 60; ++r) faults.dropReplies.insert(r);
  s.backend.setFaults(faults);
  s.transfers.Receive_UserPrograms();
  // Waits until the sixth question has been asked.
  ASSERT_TRUE(s.scheduler.advanceUntil([&] { return s.questions.asked.size() == 6; }, Millis(600000)));
  // Five automatic retries, then "Cancel": the transfer has ended, no cache.
  s.scheduler.advance(Millis(10000));
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  // Programs 0 to 29 were answered, so the question names program 30.
  EXPECT_EQ(s.questions.asked.back(), "Program No. 30 - no answer received - Try again?");
  // The ended bank writes no program cache, yet keeps the slots it received before the loss.
  EXPECT_FALSE(std::filesystem::exists(files::dumpCachePath(s.home.path(), files::DumpKind::Program, 0)));
  EXPECT_EQ(s.state.programBankDumps[0][29], s.backend.instrument().userProgram(29));
  EXPECT_TRUE(s.state.programBankDumps[0][30].empty());
}

TEST(TransfersOnTheVirtualInstrument, EditEffectsAreAskedForAndSentWhole) {
  HostStand s;
  // Asked for while nothing runs; the reply becomes the current effects.
  ASSERT_TRUE(s.transfers.Receive_EditEffects());
  // While the first request still awaits its reply, a second one is refused.
  EXPECT_FALSE(s.transfers.Receive_EditEffects()) << "one request at a time";
  // awaitingReply turns false once the reply has been handled.
  ASSERT_TRUE(s.scheduler.advanceUntil([&] { return !s.transfers.awaitingReply(); }, Millis(5000)));
  EXPECT_EQ(s.state.effects.Message, s.backend.instrument().effectsEditBuffer(0));

  // Sent whole: a user effect dump is re-headed to the edit buffer.
  const SysexString user5 = s.backend.instrument().userEffects(5);
  // A user dump passed in reaches edit buffer 0 re-targeted and becomes the current effects dump.
  ASSERT_TRUE(s.transfers.Send_EditEffects(user5));
  s.scheduler.advance(Millis(200));
  EXPECT_EQ(s.backend.instrument().effectsEditBuffer(0), midi::Retarget(user5, 0x08, 0));
  EXPECT_EQ(s.state.currentEffectsDump, midi::Retarget(user5, 0x08, 0));
  // Anything but an 83-byte dump of this instrument is refused and changes nothing.
  EXPECT_FALSE(s.transfers.Send_EditEffects(user5.substr(0, 82)));
  SysexString foreign = user5;
  foreign[3] = 0x0F;
  EXPECT_FALSE(s.transfers.Send_EditEffects(foreign));
  SysexString highByte = user5;
  highByte[40] = static_cast<char>(0x80);
  EXPECT_FALSE(s.transfers.Send_EditEffects(highByte));
  EXPECT_EQ(s.state.currentEffectsDump, midi::Retarget(user5, 0x08, 0));

  // While a bank transfer runs nothing is asked.
  s.transfers.Receive_UserPrograms();
  EXPECT_FALSE(s.transfers.Receive_EditEffects());
  ASSERT_TRUE(s.runUntilIdle());
}

}  // namespace
}  // namespace vantor::test
