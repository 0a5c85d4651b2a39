// Writing the current program, mix and effects into user slots: the exact
// messages on the wire, in order and time.

#include <gtest/gtest.h>

#include "library/bank_cache.h"
#include "library/file_io.h"
#include "midi/transfer_records.h"
#include "model/packing.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

// F0 00 00 0E 0E 10 b1 b2 b3 b4 F7 as the instrument reads it.
SysexString edit(int b1, int b2, int b3, int b4) {
  // The values are written as ints and turned into a SysexString by bytes.
  return bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x10, b1, b2, b3, b4, 0xF7});
}

// The ten messages that spell `name` at pages 0..9 with function byte b1 and
// channel byte b3.
std::vector<SysexString> nameMessages(const std::string& name, int b1, int b3) {
  // Pads with spaces and cuts to exactly 10 characters, so "Pad" becomes "Pad" plus seven spaces
  // and a longer name loses everything after its tenth character.
  const std::string padded = (name + std::string(10, ' ')).substr(0, 10);
  std::vector<SysexString> out;
  // Page k carries character k minus 32; for 'P' (80) that gives 48, and a space gives 0.
  for (int k = 0; k < 10; ++k) out.push_back(edit(b1, k, b3, static_cast<unsigned char>(padded[k]) - 32));
  return out;
}

TEST(WriteProgram, ProgramModeRenamesAsksAndWritesTheEditBuffer) {
  TransferStand s;
  // Selects program 5 of bank 0 and lets 200 ms pass so that its messages fall before the counted
  // range.
  s.transfers.selectProgram(0, 5);
  s.scheduler.advance(Millis(200));
  const std::size_t from = s.peer.sent.size();

  // Only the first 10 characters, "Brass Wall", are kept as the name.
  s.transfers.writeProgram(9, std::string("Brass Wall  extra"));
  // The write waits for the edit buffer reply, so it shows WritingProgram and has already set bank
  // 0 and number 9.
  EXPECT_EQ(s.state.receiveState, TransferState::WritingProgram);
  EXPECT_EQ(s.state.programBank, 0);
  EXPECT_EQ(s.state.programNumber, 9);
  // The whole exchange has to finish within 100 ms of simulated time.
  ASSERT_TRUE(s.runUntilIdle(Millis(100)));

  // Mode 2 function 8 (b1 48), sound 0 and the page in b2, channel 0.
  auto expected = nameMessages("Brass Wall", 0x48, 0x00);
  // After the ten name messages comes the request for edit buffer 0, then that buffer re-targeted
  // as user program 9.
  expected.push_back(midi::requestMessage(midi::op::EditProgramRequest, 0));
  const SysexString written =
      midi::Retarget(s.peer.instrument.programEditBuffer(0), midi::op::UserProgramDump, 9);
  expected.push_back(written);
  EXPECT_EQ(s.peer.sentFrom(from), expected);

  // The instrument, the session's current program, the listener's write count and the reported
  // name all follow the write.
  EXPECT_EQ(s.peer.instrument.userProgram(9), written);
  EXPECT_EQ(s.state.currentProgramDump, written);
  EXPECT_EQ(s.listener.writes, 1);
  EXPECT_EQ(s.listener.names.back(), "Brass Wall");
  // The slot's list entry, cache record and store follow the written program.
  const std::string line = files::nameCacheLine(9, transfer_records::programName(written));
  EXPECT_EQ(s.state.programNames[0][9], line);
  EXPECT_EQ(s.state.programBankDumps[0][9], written);
  const auto cache = files::readFile(files::nameCachePath(s.home.path(), files::DumpKind::Program, 0));
  ASSERT_TRUE(cache);
  // Each name cache record is 15 bytes long, so slot 9 starts at byte 135.
  EXPECT_EQ(cache->substr(9 * 15, 15), line);
}

TEST(WriteProgram, EditProgramInMixSetsTheChannelAfter100Ms) {
  TransferStand s;
  s.state.qsMode = QsMode::EditProgramInMix;
  s.state.editChannel = 3;
  // Handled by the instrument directly, so this mode change is not recorded in sent.
  s.peer.instrument.handle(midi::modeSelectMessage(1));
  // Without a name no rename messages go out, and edit channel 3 makes the request ask for buffer
  // 4.
  s.transfers.writeProgram(12, std::nullopt);
  ASSERT_TRUE(s.runUntilIdle(Millis(100)));
  ASSERT_EQ(s.peer.sent.size(), 2u);
  EXPECT_EQ(s.peer.sent[0].message, midi::requestMessage(midi::op::EditProgramRequest, 4));
  const SysexString written =
      midi::Retarget(s.peer.instrument.programEditBuffer(4), midi::op::UserProgramDump, 12);
  EXPECT_EQ(s.peer.sent[1].message, written);
  EXPECT_EQ(s.listener.channelsWritten, std::vector<int>{3});
  EXPECT_EQ(s.listener.writes, 0);  // the dialog waits for the channel messages

  // At 99 ms nothing more has gone out; the channel messages follow exactly 100 ms after the dump.
  s.scheduler.advance(Millis(99));
  EXPECT_EQ(s.peer.sent.size(), 2u);
  s.scheduler.advance(Millis(1));
  ASSERT_EQ(s.peer.sent.size(), 4u);
  // Mode 1 function 0 (b1 20), page 0, channel 3: pot 0 bank user, pot 1 the slot.
  EXPECT_EQ(s.peer.sent[2].message, edit(0x20, 0x00, 3 * 8 + 0, 0));
  // Channel 3 gives a channel byte of 3*8 = 24 plus the pot number, and pot 1 carries slot 12.
  EXPECT_EQ(s.peer.sent[3].message, edit(0x20, 0x00, 3 * 8 + 2, 12));
  EXPECT_EQ(s.peer.sent[3].at - s.peer.sent[1].at, Millis(100));
  // The session records that mix channel 3 now plays program 12.
  EXPECT_EQ(transfer_records::mixChannelProgram(s.state, 3), 12);
  EXPECT_EQ(s.listener.writes, 1);
  EXPECT_EQ(s.state.currentProgramDump, written);
  EXPECT_EQ(s.peer.instrument.userProgram(12), written);
}

TEST(WriteProgram, RenameInEditProgramInMixAddressesTheChannel) {
  TransferStand s;
  s.state.qsMode = QsMode::EditProgramInMix;
  s.state.editChannel = 15;
  s.transfers.renameProgram("Pad");
  // Edit channel 15 puts 15*8 = 120 in the channel byte of all ten messages, and nothing else is
  // sent.
  EXPECT_EQ(s.peer.sentFrom(0), nameMessages("Pad", 0x48, 15 * 8));
  // The reported name is the padded 10-character one.
  EXPECT_EQ(s.listener.names, std::vector<std::string>{"Pad       "});
}

TEST(WriteProgram, NameCharactersOutsideTheRangeGoAsSpaces) {
  TransferStand s;
  // The length 4 is given outright so the string holds exactly 'A', 0x01, 0xE9 and 'Z'.
  s.transfers.renameProgram(std::string("A\x01\xE9Z", 4));
  const auto sent = s.peer.sentFrom(0);
  ASSERT_EQ(sent.size(), 10u);
  // Byte 9 is the character byte; 0x01 and 0xE9 both go out as 0, the value of a space.
  EXPECT_EQ(byteAt(sent[0], 9), 'A' - 32);
  EXPECT_EQ(byteAt(sent[1], 9), 0);
  EXPECT_EQ(byteAt(sent[2], 9), 0);
  EXPECT_EQ(byteAt(sent[3], 9), 'Z' - 32);
}

TEST(WriteMix, RenamesPacksAndWritesTheSlot) {
  TransferStand s;
  s.state.qsMode = QsMode::Mix;
  s.peer.instrument.handle(midi::modeSelectMessage(1));
  s.transfers.selectMix(0, 7);
  s.scheduler.advance(Millis(200));
  const std::size_t from = s.peer.sent.size();

  s.transfers.writeMix(31, std::string("Split Bass"));
  // A mix write needs no reply because the dump is packed from the session, so the state is idle
  // straight away.
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  // Mode 1 function 6 (b1 26).
  auto expected = nameMessages("Split Bass", 0x26, 0x00);
  const SysexString written = transfer_records::packMix(s.state, 31);
  expected.push_back(written);
  EXPECT_EQ(s.peer.sentFrom(from), expected);
  // The packed mix is 166 bytes long with byte 6 holding slot 31, and its name reads back from the
  // packed bytes.
  ASSERT_EQ(written.size(), 166u);
  EXPECT_EQ(byteAt(written, 5), 0x0E);
  EXPECT_EQ(byteAt(written, 6), 31);
  EXPECT_EQ(transfer_records::mixName(written), "Split Bass");
  EXPECT_EQ(s.peer.instrument.userMix(31), written);
  EXPECT_EQ(s.state.currentMixDump, written);
  EXPECT_EQ(s.state.mixNumber, 31);
  EXPECT_EQ(s.state.mixNames[0][31], files::nameCacheLine(31, "Split Bass"));
  EXPECT_EQ(s.listener.writes, 1);
}

TEST(WriteEffects, AsksForTheEditEffectsAndWritesThemToTheSlot) {
  for (QsMode mode : {QsMode::Program, QsMode::Mix}) {
    TransferStand s;
    s.state.qsMode = mode;
    // Mix mode asks for effects buffer 1 and Program mode for buffer 0.
    const int buffer = mode == QsMode::Mix ? 1 : 0;
    s.transfers.writeEffects(100);
    EXPECT_EQ(s.state.receiveState, TransferState::WritingEffects);
    ASSERT_TRUE(s.runUntilIdle(Millis(100)));
    const SysexString written =
        midi::Retarget(s.peer.instrument.effectsEditBuffer(buffer), midi::op::UserEffectsDump, 100);
    // Only two messages go out: the request, then its reply re-targeted as user effects 100.
    ASSERT_EQ(s.peer.sent.size(), 2u);
    EXPECT_EQ(s.peer.sent[0].message, midi::requestMessage(midi::op::EditEffectsRequest, buffer));
    EXPECT_EQ(s.peer.sent[1].message, written);
    EXPECT_EQ(s.peer.instrument.userEffects(100), written);
    EXPECT_EQ(s.state.currentEffectsDump, written);
    EXPECT_EQ(s.listener.writes, 1);
    // The edit buffer reply also counts once as received effects.
    EXPECT_EQ(s.listener.effects, 1);
  }
}

TEST(Write, CancelEndsAWriteThatWaitsAndLaterRepliesWriteNothing) {
  TransferStand s;
  // With replies 50 ms late, the cancel arrives while the write is still waiting.
  s.peer.replyDelay = Millis(50);
  s.transfers.writeProgram(3, std::nullopt);
  s.transfers.cancelWrite();
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  // Five simulated seconds later the reply has come in and been ignored.
  s.scheduler.advance(Millis(5000));
  EXPECT_EQ(s.peer.sent.size(), 1u);  // only the request
  EXPECT_EQ(s.listener.writes, 0);
  ASSERT_EQ(s.listener.ended.size(), 1u);
  // The listener is told exactly once that the transfer ended cancelled.
  EXPECT_EQ(s.listener.ended[0], TransferEnd::Cancelled);
}

TEST(Write, SlotsOutsideTheBankAreRefused) {
  TransferStand s;
  // Program slots outside 0..127, mix slot 100 and effects slot 128 are all refused before
  // anything is sent or the state changes.
  s.transfers.writeProgram(128, std::nullopt);
  s.transfers.writeProgram(-1, std::nullopt);
  s.transfers.writeMix(100, std::nullopt);
  s.transfers.writeEffects(128);
  EXPECT_TRUE(s.peer.sent.empty());
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
}

}  // namespace
}  // namespace vantor::test
