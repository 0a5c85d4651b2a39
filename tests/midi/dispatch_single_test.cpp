// The single-dump dispatcher: replies taken by opcode and length in state 0,
// the purposes of states 80 and 82, list-click replies as slot content, and
// the time-out of a single request.

#include <gtest/gtest.h>

#include "library/bank_cache.h"
#include "library/file_io.h"
#include "midi/transfer_records.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

// Retargets a user slot's dump to the edit-program opcode with number 0, so it reads like the
// reply to an edit-buffer request.
SysexString editProgram(TransferStand& s, int slot) {
  return midi::Retarget(s.peer.instrument.userProgram(slot), midi::op::EditProgramDump, 0);
}

TEST(DispatchSingle, IdleTakesEachDumpByOpcodeAndLength) {
  TransferStand s;
  const SysexString program = editProgram(s, 4);
  const SysexString mix = midi::Retarget(s.peer.instrument.userMix(2), midi::op::MixDump, 100);
  const SysexString effects = s.peer.instrument.effectsEditBuffer(0);
  const SysexString global = s.peer.instrument.global();

  s.transfers.handleInstrumentSysex(program);
  s.transfers.handleInstrumentSysex(mix);
  s.transfers.handleInstrumentSysex(effects);
  s.transfers.handleInstrumentSysex(global);
  EXPECT_EQ(s.state.currentProgramDump, program);
  EXPECT_EQ(s.state.currentMixDump, mix);
  EXPECT_EQ(s.state.currentEffectsDump, effects);
  EXPECT_EQ(s.state.currentGlobalDump, global);
  EXPECT_EQ(s.listener.programs, std::vector<std::string>{transfer_records::programName(program)});
  EXPECT_EQ(s.listener.mixes, std::vector<std::string>{transfer_records::mixName(mix)});
  EXPECT_EQ(s.listener.effects, 1);
  EXPECT_EQ(s.listener.globals, 1);
  // None of these idle replies is kept as lastSysex.
  EXPECT_TRUE(s.state.lastSysex.empty());
  // The records were refilled from the new dumps.
  EXPECT_EQ(Codes_To_Name(s.state.program.Name), transfer_records::programName(program));
  EXPECT_EQ(mixNameText(s.state.mix), transfer_records::mixName(mix));
  EXPECT_EQ(s.state.effects.Message, effects);
  EXPECT_EQ(s.state.global.Message, global);
  // A received edit buffer is no slot's content: no list entry, no cache.
  EXPECT_TRUE(s.state.programNames[0].empty());
  EXPECT_FALSE(std::filesystem::exists(files::nameCachePath(s.home.path(), files::DumpKind::Program, 0)));
}

TEST(DispatchSingle, IgnoresUserDumpsWrongLengthsAndForeignMessages) {
  TransferStand s;
  const SysexString program = editProgram(s, 4);
  // Each case must leave both current dumps empty: a user-slot opcode, a message cut to its first
  // 407 bytes, one byte longer with byte 406 doubled (407 + n - 406 = n + 1 for an n-byte dump), a
  // mix cut to 165 bytes, and sysex that is no dump at all.
  const struct {
    const char* label;
    SysexString message;
  } cases[] = {
      {"user program dump", s.peer.instrument.userProgram(4)},
      {"short program", program.substr(0, 407)},
      {"long program", program.substr(0, 407) + program.substr(406)},
      {"short mix", midi::Retarget(s.peer.instrument.userMix(2), midi::op::MixDump, 100).substr(0, 165)},
      {"other maker", bytes({0xF0, 0x00, 0x00, 0x0F, 0x0E, 0x02, 0x00, 0xF7})},
      {"request", midi::requestMessage(midi::op::EditProgramRequest, 0)},
  };
  for (const auto& c : cases) {
    s.transfers.handleInstrumentSysex(c.message);
    EXPECT_TRUE(s.state.currentProgramDump.empty()) << c.label;
    EXPECT_TRUE(s.state.currentMixDump.empty()) << c.label;
  }
  EXPECT_TRUE(s.listener.programs.empty());
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
}

TEST(DispatchSingle, CopyEffectsSendsThemToTheEditBuffer) {
  for (QsMode mode : {QsMode::Program, QsMode::Mix}) {
    TransferStand s;
    s.state.qsMode = mode;
    // The effects go to edit buffer 1 in Mix mode and to buffer 0 in Program mode; the expected
    // dump is retargeted to that buffer.
    const int buffer = mode == QsMode::Mix ? 1 : 0;
    // The reply to this request for user effects 17 is turned into an edit-effects dump and sent
    // to the instrument, which the last message sent and the instrument's buffer both show.
    s.transfers.requestReply(TransferState::CopyingEffects, midi::requestMessage(midi::op::UserEffectsRequest, 17));
    ASSERT_TRUE(s.runUntilIdle(Millis(100)));
    const SysexString expected = midi::Retarget(s.peer.instrument.userEffects(17), midi::op::EditEffectsDump, buffer);
    EXPECT_EQ(s.peer.sent.back().message, expected);
    EXPECT_EQ(s.state.currentEffectsDump, expected);
    EXPECT_EQ(s.listener.copies, std::vector<SysexString>{expected});
    EXPECT_EQ(s.peer.instrument.effectsEditBuffer(buffer), expected);
    EXPECT_EQ(s.listener.effects, 1);
  }
}

TEST(DispatchSingle, LibraryCaptureRunsAfterTheHandlerWithInputsOff) {
  TransferStand s;
  // The probe records, inside the library callback, whether the instrument's events were off and
  // which receive state was set at that moment.
  struct Probe : TransferListener {
    InstrumentPeer* peer = nullptr;
    bool inputsOffMeanwhile = false;
    TransferState stateMeanwhile = TransferState::LibrarianEffects;
    Session* state = nullptr;
    void effectsForLibrary(const SysexString&) override {
      inputsOffMeanwhile = !peer->eventsOn;
      stateMeanwhile = state->receiveState;
    }
  } probe;
  probe.peer = &s.peer;
  probe.state = &s.state;
  s.transfers.addListener(&probe);
  s.transfers.requestReply(TransferState::LibrarianEffects, midi::requestMessage(midi::op::EditEffectsRequest, 0));
  // A program dump is not what state 82 waits for.
  s.transfers.handleInstrumentSysex(editProgram(s, 1));
  EXPECT_EQ(s.state.receiveState, TransferState::LibrarianEffects);
  EXPECT_TRUE(s.state.currentProgramDump.empty());
  s.scheduler.advance(Millis(5));  // the effects arrive
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  EXPECT_EQ(s.state.currentEffectsDump, s.peer.instrument.effectsEditBuffer(0));
  // The library capture is queued, not run inside the handler; only runPending delivers it, after
  // the state has gone back to Idle.
  s.scheduler.runPending();
  EXPECT_EQ(s.listener.libraryCaptures, std::vector<SysexString>{s.peer.instrument.effectsEditBuffer(0)});
  EXPECT_TRUE(probe.inputsOffMeanwhile);
  EXPECT_EQ(probe.stateMeanwhile, TransferState::Idle);
  // Events are switched back on once the capture is done.
  EXPECT_TRUE(s.peer.eventsOn);
}

TEST(DispatchSingle, ACaptureLeftBehindByClosedTransfersDoesNothing) {
  TempHome home;
  Session state;
  ManualScheduler scheduler;
  InstrumentPeer peer(scheduler);
  ScriptedQuestions questions;
  RecordingListener listener;
  {
    // Transfers is destroyed at the closing brace while its capture is still queued; the pending
    // task must then neither reach the listener nor switch inputs off.
    Transfers transfers(state, scheduler, peer, questions, home.path());
    transfers.addListener(&listener);
    transfers.requestReply(TransferState::LibrarianEffects, midi::requestMessage(midi::op::EditEffectsRequest, 0));
    transfers.handleInstrumentSysex(peer.instrument.effectsEditBuffer(0));
    EXPECT_EQ(state.receiveState, TransferState::Idle);
  }
  scheduler.runPending();
  EXPECT_TRUE(listener.libraryCaptures.empty());
  EXPECT_EQ(peer.inputsSwitchedOff, 0);
}

TEST(DispatchSingle, SelectedUserProgramRewritesOnlyItsOwnCacheRecord) {
  TransferStand s;
  const auto path = files::nameCachePath(s.home.path(), files::DumpKind::Program, 0);
  std::string old;
  // A full cache of 128 entries of equal size, so one slot's record can be replaced in place.
  for (int k = 0; k < 128; ++k) old += files::fitCacheEntry("old " + std::to_string(k));
  ASSERT_TRUE(files::writeFileAtomically(path, old));
  s.transfers.selectProgram(0, 6);
  // 200 ms covers the list click's 70 ms delay before the request plus the reply.
  s.scheduler.advance(Millis(200));
  const auto now = files::readFile(path);
  ASSERT_TRUE(now);
  ASSERT_EQ(now->size(), old.size());
  const std::string line = files::nameCacheLine(6, transfer_records::programName(s.peer.instrument.userProgram(6)));
  // Entries are 15 bytes each, so slot 6 starts at 6 * 15 = 90 and ends before 105; bytes before
  // and after it stay untouched.
  EXPECT_EQ(now->substr(90, 15), line);
  EXPECT_EQ(now->substr(0, 90), old.substr(0, 90));
  EXPECT_EQ(now->substr(105), old.substr(105));
  // The slot's bank entry keeps the edit-program form of the dump.
  EXPECT_EQ(s.state.programBankDumps[0][6], editProgram(s, 6));
}

TEST(DispatchSingle, PresetSelectionLeavesTheCachesAlone) {
  TransferStand s;
  s.transfers.selectProgram(2, 6);
  s.scheduler.advance(Millis(200));
  EXPECT_EQ(s.state.currentProgramDump,
            midi::Retarget(s.peer.instrument.presetProgram(2, 6), midi::op::EditProgramDump, 0));
  // A preset bank's selection only sets the current program: no bank dump and no name cache file.
  EXPECT_TRUE(s.state.programBankDumps[2][6].empty());
  EXPECT_FALSE(std::filesystem::exists(files::nameCachePath(s.home.path(), files::DumpKind::Program, 2)));
}

TEST(DispatchSingle, UserMixSelectionAsksForTheSlotItself) {
  TransferStand s;
  s.state.qsMode = QsMode::Mix;
  // Mode select 1 goes straight to the virtual instrument, not through Transfers.
  s.peer.instrument.handle(midi::modeSelectMessage(1));
  s.transfers.selectMix(0, 42);
  s.scheduler.advance(Millis(200));
  // A user mix is fetched by its own number, 42, and its name line is stored in the list.
  EXPECT_EQ(s.peer.sent.back().message, midi::requestMessage(midi::op::MixRequest, 42));
  EXPECT_EQ(s.state.currentMixDump, s.peer.instrument.userMix(42));
  EXPECT_EQ(s.state.mixNames[0][42],
            files::nameCacheLine(42, transfer_records::mixName(s.peer.instrument.userMix(42))));
  s.transfers.selectMix(3, 42);
  s.scheduler.advance(Millis(200));
  // From bank 3 the request asks for number 100, the same number the idle test retargets its mix
  // to.
  EXPECT_EQ(s.peer.sent.back().message, midi::requestMessage(midi::op::MixRequest, 100));
}

TEST(DispatchSingle, UnansweredRequestsEndInTheStatusBar) {
  const struct {
    const char* label;
    // A list click sends its request 70 ms after the call; the other cases send at once.
    Millis requestAfter;  // when the request goes out
    std::function<void(Transfers&)> start;
  } cases[] = {
      {"list click", Millis(70), [](Transfers& t) { t.selectProgram(0, 1); }},
      {"copy effects", Millis(0),
       [](Transfers& t) { t.requestReply(TransferState::CopyingEffects, midi::requestMessage(midi::op::UserEffectsRequest, 1)); }},
      {"write program", Millis(0), [](Transfers& t) { t.writeProgram(4, std::nullopt); }},
      {"global", Millis(0), [](Transfers& t) { t.Receive_Global(); }},
  };
  for (const auto& c : cases) {
    TransferStand s;
    // The fault hook returns no message for any request, so nothing ever answers.
    s.peer.fault = [](const SysexString&, const SysexString&) -> std::optional<SysexString> {
      return std::nullopt;
    };
    c.start(s.transfers);
    // The clock stops 1 ms short of the time-out (70 + timeout - 1 ms for a list click); the next
    // millisecond must trip it.
    s.scheduler.advance(c.requestAfter + kDefaultReplyTimeout - Millis(1));
    EXPECT_TRUE(s.listener.statuses.empty()) << c.label;
    s.scheduler.advance(Millis(1));
    EXPECT_EQ(s.listener.statuses, std::vector<std::string>{"No answer from QS"}) << c.label;
    EXPECT_EQ(s.state.receiveState, TransferState::Idle) << c.label;
    EXPECT_FALSE(s.transfers.awaitingReply()) << c.label;
    EXPECT_TRUE(s.questions.asked.empty()) << c.label;
    // Whoever waits (the command-line tool's fetch of global data) learns it ended.
    EXPECT_EQ(s.listener.ended, std::vector<TransferEnd>{TransferEnd::TimedOut}) << c.label;
  }
}

}  // namespace
}  // namespace vantor::test
