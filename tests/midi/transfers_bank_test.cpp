// Bank transfers against the virtual instrument: whole user banks, banks by
// program changes, the retry question, the reply time-out, a list click that
// ends a running transfer.

#include <gtest/gtest.h>

#include "library/bank_cache.h"
#include "library/file_io.h"
#include "midi/transfer_records.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

using midi::op::UserEffectsDump;
using midi::op::UserEffectsRequest;
using midi::op::UserProgramDump;
using midi::op::UserProgramRequest;

// One parameterised case per user bank: the transfer call and the state it enters, the request
// opcode, the number of slots, the file kind for the caches, and the status prefix that the item
// number follows.
struct UserBankCase {
  const char* label;
  DumpKind kind;
  TransferState state;
  int requestOpcode;
  int slots;
  files::DumpKind fileKind;
  const char* statusWords;
};

// Program and effects banks have 128 slots, mixes 100.
const UserBankCase kUserBanks[] = {
    {"programs", DumpKind::Program, TransferState::UserPrograms, UserProgramRequest, 128, files::DumpKind::Program,
     "Received User Program : "},
    {"mixes", DumpKind::Mix, TransferState::UserMixes, midi::op::MixRequest, 100, files::DumpKind::Mix,
     "Received User Mix: "},
    {"effects", DumpKind::Effects, TransferState::UserEffects, UserEffectsRequest, 128, files::DumpKind::Effects,
     "Received User FX: "},
};

class UserBank : public ::testing::TestWithParam<UserBankCase> {
 protected:
  void start(TransferStand& s) {
    switch (GetParam().kind) {
      case DumpKind::Program: s.transfers.Receive_UserPrograms(); break;
      case DumpKind::Mix: s.transfers.Receive_UserMixes(); break;
      case DumpKind::Effects: s.transfers.Receive_UserEffects(); break;
      case DumpKind::Global: break;
    }
  }
  // Programs and mixes are kept under bank 0 of per-bank arrays, effects in a single array.
  SysexString stored(TransferStand& s, int k) {
    switch (GetParam().kind) {
      case DumpKind::Program: return s.state.programBankDumps[0][k];
      case DumpKind::Mix: return s.state.mixBankDumps[0][k];
      case DumpKind::Effects: return s.state.effectBankDumps[k];
      case DumpKind::Global: break;
    }
    return {};
  }
  // The same slot as the virtual instrument holds it, to compare against.
  SysexString original(TransferStand& s, int k) {
    switch (GetParam().kind) {
      case DumpKind::Program: return s.peer.instrument.userProgram(k);
      case DumpKind::Mix: return s.peer.instrument.userMix(k);
      case DumpKind::Effects: return s.peer.instrument.userEffects(k);
      case DumpKind::Global: break;
    }
    return {};
  }
  // Mix dumps use the mix-name reader; every other kind uses the program-name one.
  std::string nameOf(const SysexString& dump) {
    return GetParam().kind == DumpKind::Mix ? transfer_records::mixName(dump)
                                              : transfer_records::programName(dump);
  }
};

TEST_P(UserBank, ArrivesWholeInOrderAndIsCached) {
  const auto& c = GetParam();
  TransferStand s;
  start(s);
  EXPECT_EQ(s.state.receiveState, c.state);
  ASSERT_TRUE(s.runUntilIdle());

  // One request per item, 0 .. last, each paced by the user-bank step timer.
  const auto requests = s.peer.sentWithOpcode(c.requestOpcode);
  ASSERT_EQ(requests.size(), static_cast<std::size_t>(c.slots));
  // There is one request per slot, in order from 0 to slots - 1.
  for (int k = 0; k < c.slots; ++k) EXPECT_EQ(requests[k], midi::requestMessage(c.requestOpcode, k));
  ASSERT_GE(s.peer.sent.size(), 2u);
  // The second request goes out 20 ms after the first reply arrives, so the gap is the peer's
  // reply delay plus 20 ms.
  EXPECT_EQ(s.peer.sent[1].at - s.peer.sent[0].at, s.peer.replyDelay + Millis(20));

  SysexString bank;
  for (int k = 0; k < c.slots; ++k) {
    ASSERT_EQ(stored(s, k), original(s, k)) << "slot " << k;
    bank += original(s, k);
  }
  // The dump cache is the slots' dumps joined in slot order.
  EXPECT_EQ(files::readFile(files::dumpCachePath(s.home.path(), c.fileKind, 0)), bank);

  // Effects dumps get no name list and no name cache here.
  if (c.kind != DumpKind::Effects) {
    const auto& names = c.kind == DumpKind::Program ? s.state.programNames[0] : s.state.mixNames[0];
    ASSERT_EQ(names.size(), static_cast<std::size_t>(c.slots));
    std::string cache;
    for (int k = 0; k < c.slots; ++k) {
      // Each name is kept as its name-cache line, and the name cache file is those lines joined.
      EXPECT_EQ(names[k], files::nameCacheLine(k, nameOf(original(s, k))));
      cache += names[k];
    }
    EXPECT_EQ(files::readFile(files::nameCachePath(s.home.path(), c.fileKind, 0)), cache);
  }

  ASSERT_EQ(s.listener.completed.size(), 1u);
  EXPECT_EQ(s.listener.completed[0].first, c.kind);
  // The running text counts the items; at the end the bar is cleared and the
  // text says the bank arrived.
  EXPECT_NE(std::find(s.listener.statuses.begin(), s.listener.statuses.end(),
                      c.statusWords + std::to_string(c.slots - 1)),
            s.listener.statuses.end());
  // The last status names the kind of bank that arrived.
  const char* done = c.kind == DumpKind::Program ? "Program Data Received..."
                     : c.kind == DumpKind::Mix  ? "Mix Data Received..."
                                                  : "FX Data Received...";
  EXPECT_EQ(s.listener.statuses.back(), done);
  // Progress (0, 0) clears the bar.
  EXPECT_EQ(s.listener.progress.back(), std::make_pair(0, 0));
  // Nothing runs on after the bank.
  const std::size_t count = s.peer.sent.size();
  // Ten more seconds bring no further messages and leave no request prepared.
  s.scheduler.advance(Millis(10000));
  EXPECT_EQ(s.peer.sent.size(), count);
  EXPECT_TRUE(s.transfers.preparedRequest().empty());
}

TEST_P(UserBank, IncompleteReplyAsksAgainForTheSameItem) {
  const auto& c = GetParam();
  TransferStand s;
  int cut = 0;
  s.peer.fault = [&](const SysexString& request, const SysexString& reply)
      -> std::optional<SysexString> {
    // Only the first reply for item 5 is cut by one byte; the retry gets the full reply.
    if (midi::numberOf(request) == 5 && cut++ == 0) return reply.substr(0, reply.size() - 1);
    return reply;
  };
  // Answers yes to the one retry question.
  s.questions.answers = {true};
  start(s);
  ASSERT_TRUE(s.runUntilIdle());

  const char* words = c.kind == DumpKind::Program ? "Program No. "
                      : c.kind == DumpKind::Mix  ? "Mix No. "
                                                   : "FX No. ";
  ASSERT_EQ(s.questions.asked.size(), 1u);
  EXPECT_EQ(s.questions.asked[0], std::string(words) + "5 received incomplete - Try again?");
  // Inputs are switched off once for the question, and events are on again afterwards.
  EXPECT_EQ(s.peer.inputsSwitchedOff, 1);
  EXPECT_TRUE(s.peer.eventsOn);
  const auto requests = s.peer.sentWithOpcode(c.requestOpcode);
  // Item 5 is asked for twice, once for the cut reply and once for the retry.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), midi::requestMessage(c.requestOpcode, 5)), 2);
  for (int k = 0; k < c.slots; ++k) ASSERT_EQ(stored(s, k), original(s, k)) << "slot " << k;
  EXPECT_EQ(s.listener.completed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserBank, ::testing::ValuesIn(kUserBanks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(UserProgramBank, CancelledRetryLeavesItemsInMemoryAndNoFiles) {
  TransferStand s;
  s.peer.fault = [](const SysexString& request, const SysexString& reply)
      -> std::optional<SysexString> {
    // Every reply for item 7 is cut to 407 bytes, and the question is answered no.
    if (midi::numberOf(request) == 7) return reply.substr(0, 407);
    return reply;
  };
  s.questions.answers = {false};
  s.transfers.Receive_UserPrograms();
  ASSERT_TRUE(s.runUntilIdle());
  EXPECT_EQ(s.questions.asked, std::vector<std::string>{"Program No. 7 received incomplete - Try again?"});
  ASSERT_EQ(s.listener.ended.size(), 1u);
  EXPECT_EQ(s.listener.ended[0], TransferEnd::Cancelled);
  // Items before 7 stay in memory, but nothing is written to disk because the bank never
  // completed.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(s.state.programBankDumps[0][k], s.peer.instrument.userProgram(k));
  EXPECT_TRUE(s.state.programBankDumps[0][7].empty());  // the short reply is not stored
  EXPECT_FALSE(std::filesystem::exists(files::dumpCachePath(s.home.path(), files::DumpKind::Program, 0)));
  EXPECT_FALSE(std::filesystem::exists(files::nameCachePath(s.home.path(), files::DumpKind::Program, 0)));
  const std::size_t count = s.peer.sent.size();
  s.scheduler.advance(Millis(10000));
  EXPECT_EQ(s.peer.sent.size(), count);
  // After the cancel no reply is awaited and no further message is sent.
  EXPECT_FALSE(s.transfers.awaitingReply());
}

TEST(UserProgramBank, AnOldCacheSurvivesAnAbandonedTransfer) {
  TransferStand s;
  // The old cache content must come through unchanged.
  const std::string old(52224, 'x');
  const auto path = files::dumpCachePath(s.home.path(), files::DumpKind::Program, 0);
  ASSERT_TRUE(files::writeFileAtomically(path, old));
  s.transfers.Receive_UserPrograms();
  // Stops once slot 60 has arrived, then ends the transfer by hand partway through the bank.
  s.scheduler.advanceUntil([&] { return !s.state.programBankDumps[0][60].empty(); }, Millis(60000));
  s.transfers.endTransfer();
  s.scheduler.advance(Millis(10000));
  EXPECT_EQ(files::readFile(path), old);
}

TEST(UserProgramBank, RepliesOfAnotherItemOrKindAreIgnored) {
  TransferStand s;
  // The instrument answers item 3 with item 4's dump and then the right one;
  // an edit-program dump comes in between.
  int answered = 0;
  s.peer.fault = [&](const SysexString& request, const SysexString& reply)
      -> std::optional<SysexString> {
    // The first reply for item 3 is item 4's dump; later replies are right.
    if (midi::numberOf(request) == 3 && answered++ == 0)
      return midi::Retarget(reply, UserProgramDump, 4);
    return reply;
  };
  s.transfers.Receive_UserPrograms();
  s.scheduler.advanceUntil([&] { return answered > 0; }, Millis(5000));
  s.scheduler.advance(Millis(6));  // the wrong reply has arrived
  // Slot 4 stays empty because the reply was not for the item that was asked for.
  EXPECT_TRUE(s.state.programBankDumps[0][4].empty());
  // An edit-program dump arriving in the middle of a bank is neither stored as item 3 nor taken as
  // the current program.
  s.transfers.handleInstrumentSysex(midi::Retarget(s.peer.instrument.userProgram(9),
                                                   midi::op::EditProgramDump, 0));
  EXPECT_TRUE(s.state.programBankDumps[0][3].empty());
  EXPECT_TRUE(s.state.currentProgramDump.empty());
  // No answer for item 3 came: after the wait the question, then the bank.
  s.questions.answers = {true};
  // No right reply for item 3 came within the wait, so the no-answer question is asked. Answering
  // yes asks again, and the bank completes.
  ASSERT_TRUE(s.runUntilIdle());
  EXPECT_EQ(s.questions.asked, std::vector<std::string>{"Program No. 3 - no answer received - Try again?"});
  for (int k = 0; k < 128; ++k) ASSERT_EQ(s.state.programBankDumps[0][k], s.peer.instrument.userProgram(k));
}

TEST(UserProgramBank, LostReplyTimesOutAndRetries) {
  TransferStand s;
  int dropped = 0;
  s.peer.fault = [&](const SysexString& request, const SysexString& reply)
      -> std::optional<SysexString> {
    if (midi::numberOf(request) == 40 && dropped++ == 0) return std::nullopt;
    return reply;
  };
  s.questions.answers = {true};
  s.transfers.Receive_UserPrograms();
  s.scheduler.advanceUntil([&] { return dropped > 0; }, Millis(10000));
  // The time the dropped request went out.
  const Millis askedAt = s.peer.sent.back().at;
  // Just before the wait is over nothing has been asked.
  s.scheduler.advance(kDefaultReplyTimeout - Millis(1));
  // One ms before the time-out, the transfer still waits without a question.
  EXPECT_TRUE(s.questions.asked.empty());
  EXPECT_EQ(s.state.receiveState, TransferState::UserPrograms);
  s.scheduler.advance(Millis(1));
  ASSERT_EQ(s.questions.asked.size(), 1u);
  EXPECT_EQ(s.questions.asked[0], "Program No. 40 - no answer received - Try again?");
  ASSERT_TRUE(s.runUntilIdle());
  // A new request follows the yes answer.
  EXPECT_GT(s.peer.sent.back().at, askedAt);
  for (int k = 0; k < 128; ++k) ASSERT_EQ(s.state.programBankDumps[0][k], s.peer.instrument.userProgram(k));
  EXPECT_TRUE(std::filesystem::exists(files::dumpCachePath(s.home.path(), files::DumpKind::Program, 0)));
}

TEST(UserProgramBank, ASlowButLiveReplyIsNotCut) {
  TransferStand s;
  // A 1000 ms reply timeout against a 3000 ms reply delay would time out unless input activity
  // restarts the wait.
  s.state.settings.replyTimeout = 1000;
  s.peer.replyDelay = Millis(3000);  // each reply takes three seconds to arrive
  s.transfers.Receive_UserPrograms();
  // Bytes keep arriving every half second meanwhile.
  for (int i = 0; i < 5; ++i) {
    s.scheduler.advance(Millis(500));
    // Each half second of noted activity restarts the reply wait.
    s.transfers.noteInputActivity();
  }
  // By 3100 ms the first reply has arrived and slot 0 is stored.
  s.scheduler.advance(Millis(600));
  EXPECT_TRUE(s.questions.asked.empty());
  EXPECT_EQ(s.state.programBankDumps[0][0], s.peer.instrument.userProgram(0));
  EXPECT_EQ(s.state.receiveState, TransferState::UserPrograms);
  // Silence: the setting's second later the question comes.
  s.questions.answers = {false};
  // The next request goes 20 ms after the reply. With nothing arriving, its 1000 ms wait runs out
  // and the question is asked.
  s.scheduler.advance(Millis(20 + 1000));
  EXPECT_EQ(s.questions.asked.size(), 1u);
}

TEST(UserProgramBank, ListClickEndsTheTransferAndTakesTheSelectedProgram) {
  TransferStand s;
  s.transfers.Receive_UserPrograms();
  s.scheduler.advanceUntil([&] { return !s.state.programBankDumps[0][10].empty(); }, Millis(10000));
  const std::size_t before = s.peer.sent.size();
  // Selecting program 3 of bank 0 from the list while the bank runs ends the bank as Abandoned.
  s.transfers.selectProgram(0, 3);
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  ASSERT_EQ(s.listener.ended.size(), 1u);
  EXPECT_EQ(s.listener.ended[0], TransferEnd::Abandoned);
  s.scheduler.advance(Millis(5000));

  // Bank select, program change, and 70 ms later the edit-buffer request.
  const auto after = s.peer.sentFrom(before);
  ASSERT_EQ(after.size(), 3u);
  // Bank select with value 0 for bank 0, then program change 3, both on channel 0.
  EXPECT_EQ(after[0], bytes({0xB0, 0x00, 0x00}));
  EXPECT_EQ(after[1], bytes({0xC0, 0x03}));
  EXPECT_EQ(after[2], midi::requestMessage(midi::op::EditProgramRequest, 0));
  // The request follows the program change by 70 ms.
  EXPECT_EQ(s.peer.sent.back().at - s.peer.sent[before + 1].at, Millis(70));
  EXPECT_TRUE(s.listener.completed.empty());
  // An abandoned bank writes no dump cache and reports no completion.
  EXPECT_FALSE(std::filesystem::exists(files::dumpCachePath(s.home.path(), files::DumpKind::Program, 0)));

  // The reply is the slot's content: list entry, name cache record and store.
  const SysexString slot3 = s.peer.instrument.userProgram(3);
  const std::string line = files::nameCacheLine(3, transfer_records::programName(slot3));
  // The edit-buffer reply is slot 3's dump retargeted as edit-program dump 0.
  EXPECT_EQ(s.state.currentProgramDump, midi::Retarget(slot3, midi::op::EditProgramDump, 0));
  ASSERT_GT(s.state.programNames[0].size(), 3u);
  EXPECT_EQ(s.state.programNames[0][3], line);
  const auto cache = files::readFile(files::nameCachePath(s.home.path(), files::DumpKind::Program, 0));
  ASSERT_TRUE(cache);
  // Each line is 15 bytes: 128 × 15 = 1920, and slot 3's line starts at 3 × 15 = 45.
  ASSERT_EQ(cache->size(), 1920u);
  EXPECT_EQ(cache->substr(45, 15), line);
  ASSERT_EQ(s.listener.programs.size(), 1u);
}

// --- banks by program changes ------------------------------------------------

TEST(PresetProgramBank, ArrivesThroughProgramChangesOnTheTransmitChannel) {
  TransferStand s;
  // Channel 2 shows in the status bytes 0xB2 and 0xC2 below.
  s.state.settings.transmitChannel = 2;
  s.transfers.Receive_Bank(1, 0);
  EXPECT_EQ(s.state.receiveState, TransferState::ProgramBank);
  ASSERT_TRUE(s.runUntilIdle());

  ASSERT_GE(s.peer.sent.size(), 3u);
  // Bank select with value 1 for bank 1, then program change 0.
  EXPECT_EQ(s.peer.sent[0].message, bytes({0xB2, 0x00, 0x01}));
  EXPECT_EQ(s.peer.sent[1].message, bytes({0xC2, 0x00}));
  EXPECT_EQ(s.peer.sent[2].message, midi::requestMessage(midi::op::EditProgramRequest, 0));
  // On the first step the request comes 150 ms after the program change.
  EXPECT_EQ(s.peer.sent[2].at - s.peer.sent[1].at, Millis(150));
  // Later steps: 50 ms after the reply the program change, 150 ms later the request.
  EXPECT_EQ(s.peer.sent[3].message, bytes({0xC2, 0x01}));
  // Each further program change goes out 50 ms after the previous reply.
  EXPECT_EQ(s.peer.sent[3].at - s.peer.sent[2].at, s.peer.replyDelay + Millis(50));
  EXPECT_EQ(s.peer.sent[4].at - s.peer.sent[3].at, Millis(150));

  std::string cache;
  for (int k = 0; k < 128; ++k) {
    const SysexString preset = s.peer.instrument.presetProgram(1, k);
    // Each preset is stored as edit-program dump 0 because it arrives through the edit buffer.
    ASSERT_EQ(s.state.programBankDumps[1][k], midi::Retarget(preset, midi::op::EditProgramDump, 0));
    cache += s.state.programBankDumps[1][k];
  }
  EXPECT_EQ(files::readFile(files::dumpCachePath(s.home.path(), files::DumpKind::Program, 1)), cache);
  EXPECT_EQ(s.state.programNames[1][127],
            files::nameCacheLine(127, transfer_records::programName(s.peer.instrument.presetProgram(1, 127))));
  // The index is back at 0 once the bank is done.
  EXPECT_EQ(s.transfers.transferIndex(), 0);
}

TEST(PresetProgramBank, RetryGoesOnInTheSameTransfer) {
  TransferStand s;
  int requests = 0;
  s.peer.fault = [&](const SysexString& request, const SysexString& reply)
      -> std::optional<SysexString> {
    // Counting from 0, the 31st edit-buffer request is for program 30, which matches the question.
    if (midi::opcodeOf(request) == midi::op::EditProgramRequest && ++requests == 31)
      return reply.substr(0, 407);
    return reply;
  };
  s.questions.answers = {true};
  s.transfers.Receive_Bank(2, 0);
  ASSERT_TRUE(s.runUntilIdle());
  EXPECT_EQ(s.questions.asked, std::vector<std::string>{"Program No. 30 received incomplete - Try again?"});
  for (int k = 0; k < 128; ++k)
    ASSERT_EQ(s.state.programBankDumps[2][k],
              midi::Retarget(s.peer.instrument.presetProgram(2, k), midi::op::EditProgramDump, 0));
  ASSERT_EQ(s.listener.completed.size(), 1u);
  EXPECT_EQ(s.listener.completed[0], std::make_pair(DumpKind::Program, 2));
}

TEST(PresetMixBank, CompletesAfterIndex99) {
  TransferStand s;
  // Puts both the session and the virtual instrument in mix mode.
  s.state.qsMode = QsMode::Mix;
  s.peer.instrument.handle(midi::modeSelectMessage(1));
  s.transfers.Receive_Bank(0, 3);
  EXPECT_EQ(s.state.receiveState, TransferState::MixBank);
  ASSERT_TRUE(s.runUntilIdle());
  EXPECT_EQ(s.peer.sent[0].message, bytes({0xB0, 0x00, 0x03}));
  EXPECT_EQ(s.peer.sent[1].message, bytes({0xC0, 0x00}));
  // For mixes the request follows the program change by 100 ms instead.
  EXPECT_EQ(s.peer.sent[2].at - s.peer.sent[1].at, Millis(100));
  const auto requests = s.peer.sentWithOpcode(midi::op::MixRequest);
  EXPECT_EQ(requests.size(), 100u);
  // Each preset mix is stored as mix dump number 100.
  for (int k = 0; k < 100; ++k)
    ASSERT_EQ(s.state.mixBankDumps[3][k],
              midi::Retarget(s.peer.instrument.presetMix(3, k), midi::op::MixDump, 100));
  EXPECT_TRUE(std::filesystem::exists(files::nameCachePath(s.home.path(), files::DumpKind::Mix, 3)));
}

TEST(UserBanks, ReceiveBankFollowsTheModeAndTabs) {
  TransferStand s;
  // The first argument picks the bank in program mode and the second in mix mode, as the preset
  // tests above also show. Bank 0 starts the user bank in either mode.
  s.transfers.Receive_Bank(0, 5);
  EXPECT_EQ(s.state.receiveState, TransferState::UserPrograms);
  s.state.qsMode = QsMode::Mix;
  s.transfers.Receive_Bank(4, 0);
  EXPECT_EQ(s.state.receiveState, TransferState::UserMixes);
}

TEST(UserBanks, ABankOutsideTheTabsStartsNothing) {
  TransferStand s;
  s.state.qsMode = QsMode::Mix;
  // Mix bank 21 and program bank -1 are both outside the tabs, and neither starts anything.
  s.transfers.Receive_Bank(0, 21);
  s.state.qsMode = QsMode::Program;
  s.transfers.Receive_Bank(-1, 0);
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  EXPECT_TRUE(s.peer.sent.empty());
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

TEST(UserProgramBank, ACacheThatCannotBeWrittenIsReported) {
  TempHome home;
  // A regular file serves as the home folder, so no cache can be written under it.
  const auto notAFolder = home.file("plain file");
  ASSERT_TRUE(files::writeFileAtomically(notAFolder, "x"));
  Session state;
  ManualScheduler scheduler;
  InstrumentPeer peer(scheduler);
  ScriptedQuestions questions;
  Transfers transfers(state, scheduler, peer, questions, notAFolder);
  RecordingListener listener;
  transfers.addListener(&listener);
  // Links the peer to the transfers it answers.
  peer.transfers = &transfers;
  transfers.Receive_UserMixes();
  ASSERT_TRUE(scheduler.advanceUntil([&] { return state.receiveState == TransferState::Idle; }, Millis(60000)));
  ASSERT_FALSE(listener.statuses.empty());
  // rfind at position 0 checks that the last status begins with this text.
  EXPECT_EQ(listener.statuses.back().rfind("Bank cache not saved: 0mxbk.syx", 0), 0u) << listener.statuses.back();
  // The bank itself is in memory and its names are shown.
  EXPECT_EQ(state.mixBankDumps[0][99], peer.instrument.userMix(99));
  // The bank still completes in memory despite the failed write.
  EXPECT_EQ(listener.completed.size(), 1u);
}

}  // namespace
}  // namespace vantor::test
