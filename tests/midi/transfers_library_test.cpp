// What the librarians send: auditions into the edit buffers, records written
// into user slots (and only those become slot content), the user effects bank
// sent whole or not at all.

#include <gtest/gtest.h>

#include "library/dump_fixtures.h"
#include "midi/transfer_records.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

TEST(LibrarianSends, AuditionsGoToTheEditBufferOfTheMode) {
  TransferStand s;
  const SysexString program = makeProgram(0x00, 40, 3);
  const SysexString mix = makeMix(12, 4);
  const SysexString effects = makeEffects(0x06, 7, 5);
  // Reads slot 0's name, or an empty string when the list has no entries, so the later comparison
  // works either way.
  const std::string slotNameBefore = s.state.programNames[0].empty() ? "" : s.state.programNames[0][0];

  struct Case {
    QsMode mode;
    int editChannel;
    int programBuffer;
    int effectsBuffer;
  };
  // Each case pairs a mode and edit channel with the buffer numbers expected as Retarget's third
  // argument; for example EditProgramInMix with edit channel 4 expects program buffer 5 and
  // effects buffer 1, while the mix goes to number 100 in every mode.
  for (const Case& c : {Case{QsMode::Program, 0, 0, 0}, Case{QsMode::EditProgramInMix, 4, 5, 1},
                        Case{QsMode::Mix, 0, 0, 1}}) {
    s.state.qsMode = c.mode;
    s.state.editChannel = c.editChannel;
    // Only messages from this index on belong to the current case.
    const std::size_t from = s.peer.sent.size();
    ASSERT_TRUE(s.transfers.auditionProgram(program));
    ASSERT_TRUE(s.transfers.auditionMix(mix));
    ASSERT_TRUE(s.transfers.auditionEffects(effects));
    const auto sent = s.peer.sentFrom(from);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], midi::Retarget(program, 0x02, c.programBuffer));
    EXPECT_EQ(sent[1], midi::Retarget(mix, 0x0E, 100));
    EXPECT_EQ(sent[2], midi::Retarget(effects, 0x08, c.effectsBuffer));
    // Each audition also becomes the session's current dump of its kind, in its re-targeted form.
    EXPECT_EQ(s.state.currentProgramDump, sent[0]);
    EXPECT_EQ(s.state.currentMixDump, sent[1]);
    EXPECT_EQ(s.state.currentEffectsDump, sent[2]);
  }
  // An audition is not slot content: no list, store or cache changed.
  EXPECT_TRUE(s.state.programBankDumps[0][0].empty());
  EXPECT_EQ(s.state.programNames[0].empty() ? "" : s.state.programNames[0][0], slotNameBefore);
  // Records that are not complete dumps of the kind send nothing.
  const std::size_t from = s.peer.sent.size();
  // A program cut to 300 bytes, a program offered as a mix, and an effects dump holding 0x90 at
  // index 20 are each refused.
  EXPECT_FALSE(s.transfers.auditionProgram(program.substr(0, 300)));
  EXPECT_FALSE(s.transfers.auditionMix(program));
  SysexString misframed = effects;
  misframed[20] = toByte(0x90);
  EXPECT_FALSE(s.transfers.auditionEffects(misframed));
  EXPECT_TRUE(s.peer.sentFrom(from).empty());
}

TEST(LibrarianSends, WrittenRecordsBecomeTheSlotsContent) {
  TransferStand s;
  const SysexString mix = makeMix(100, 9);
  ASSERT_TRUE(s.transfers.writeMixRecord(42, mix));
  const SysexString written = midi::Retarget(mix, 0x0E, 42);
  // The record is re-targeted to slot 42 before sending, and those same bytes then appear in the
  // instrument, the session's mix bank store, the current mix number and the name list.
  EXPECT_EQ(s.peer.sent.back().message, written);

  EXPECT_EQ(s.peer.instrument.userMix(42), written);
  EXPECT_EQ(s.state.mixBankDumps[0][42], written);
  EXPECT_EQ(s.state.mixNumber, 42);
  ASSERT_GT(s.state.mixNames[0].size(), 42u);
  // The list entry only has to contain the name read back from the written dump.
  EXPECT_NE(s.state.mixNames[0][42].find(transfer_records::mixName(written)), std::string::npos);

  const SysexString effects = makeEffects(0x08, 0, 11);
  ASSERT_TRUE(s.transfers.writeEffectsRecord(127, effects));
  EXPECT_EQ(s.state.effectBankDumps[127], midi::Retarget(effects, 0x06, 127));
  // Slot 128 lies past the 128-slot effects bank and -1 below any bank, so both writes are
  // refused.
  EXPECT_FALSE(s.transfers.writeEffectsRecord(128, effects));
  EXPECT_FALSE(s.transfers.writeProgramRecord(-1, makeProgram(0, 0)));
}

TEST(LibrarianSends, UserEffectsBankOnlyWholeAndReheaded) {
  TransferStand s;
  std::vector<SysexString> bank;
  for (int k = 0; k < 128; ++k) bank.push_back(makeEffects(0x08, 0, k));  // edit headers, as a library holds them
  // Two damaged banks are tried: 127 records, and all 128 with record 64 cut to 80 bytes; each is
  // refused with nothing sent.
  for (auto broken : {std::vector<SysexString>(bank.begin(), bank.end() - 1), bank}) {
    // Only the 128-record copy is cut; the first variant is short by one record instead.
    if (broken.size() == 128) broken[64] = broken[64].substr(0, 80);
    const std::size_t from = s.peer.sent.size();
    EXPECT_FALSE(s.transfers.transmitUserEffects(broken));
    EXPECT_TRUE(s.peer.sentFrom(from).empty());
  }
  const std::size_t from = s.peer.sent.size();
  ASSERT_TRUE(s.transfers.transmitUserEffects(bank));
  const auto sent = s.peer.sentFrom(from);
  ASSERT_EQ(sent.size(), 128u);
  // Each record is re-targeted to its own slot number k, whatever header it arrived with.
  for (int k = 0; k < 128; ++k) EXPECT_EQ(sent[k], midi::Retarget(bank[k], 0x06, k)) << k;
  EXPECT_EQ(s.listener.statuses.front(), "Transmitting FX User Bank Data... ");
}

TEST(LibrarianSends, AddCurrentEffectsAsksAndHandsTheReplyToTheLibrarian) {
  TransferStand s;
  s.state.qsMode = QsMode::Mix;
  // In Mix mode the request asks for effects buffer 1 and keeps the receive state at
  // LibrarianEffects until the reply is handled.
  s.transfers.requestEffectsForLibrary();
  EXPECT_EQ(s.state.receiveState, TransferState::LibrarianEffects);
  EXPECT_EQ(s.peer.sent.back().message, midi::requestMessage(midi::op::EditEffectsRequest, 1));
  ASSERT_TRUE(s.runUntilIdle(Millis(2000)));
  // Gives another 10 ms after the state turns idle before the capture is checked.
  s.scheduler.advance(Millis(10));
  ASSERT_EQ(s.listener.libraryCaptures.size(), 1u);
  EXPECT_EQ(s.listener.libraryCaptures[0], s.peer.instrument.effectsEditBuffer(1));
}

}  // namespace
}  // namespace vantor::test
