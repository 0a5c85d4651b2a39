/*
 * Tests the single-record helpers. The framing check looks at the start byte, the maker and family
 * bytes, 7-bit data and opcode bytes, and the closing F7. Re-heading swaps bytes 5 and 6 for a
 * user opcode and slot while keeping the data. Bank text re-heads each slot in order and refuses
 * incomplete banks, and splitting takes only whole records.
 */
#include "library/dump_records.h"

#include <gtest/gtest.h>

#include "library/dump_fixtures.h"

namespace vantor::files {
namespace {

using test::makeBank;
using test::makeDump;
using test::makeMix;
using test::makeProgram;

TEST(DumpRecords, FramingCheck) {
  const SysexString good = makeProgram(op::EditProgramDump, 0);
  EXPECT_TRUE(isFramedRecord(good));
  EXPECT_TRUE(isRecordOf(DumpKind::Program, good));
  EXPECT_FALSE(isRecordOf(DumpKind::Mix, good));

  struct Case {
    const char* what;
    std::size_t position;
    int value;
  };
  // Each case changes a single byte of a valid 408-byte program; position 407 is the last byte,
  // where F7 belongs.
  const Case cases[] = {
      {"no F0", 0, 0xF1},          {"other maker", 2, 0x01}, {"other family", 4, 0x0F},
      {"no F7 at the end", 407, 0x00}, {"data byte 80", 200, 0x80}, {"opcode 80", 5, 0x80},
  };
  for (const auto& c : cases) {
    SysexString bad = good;
    bad[c.position] = toByte(c.value);
    EXPECT_FALSE(isFramedRecord(bad)) << c.what;
  }
  // A bare header followed by F7, with no data, is not a record.
  EXPECT_FALSE(isFramedRecord(bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0xF7})));
  EXPECT_FALSE(isFramedRecord(""));
}

TEST(DumpRecords, HeaderAt) {
  // The program occupies bytes 0 to 407 and the mix starts at 408.
  const SysexString two = makeProgram(0, 1) + makeMix(3);
  EXPECT_TRUE(hasHeadAt(two, 0, op::UserProgramDump));
  EXPECT_TRUE(hasHeadAt(two, kProgramDumpLength, op::MixDump));
  EXPECT_FALSE(hasHeadAt(two, kProgramDumpLength, op::UserEffectsDump));
  // A header test near the end fails when the header would not fit in the text.
  EXPECT_FALSE(hasHeadAt(two, two.size() - 3, op::MixDump));  // runs past the end
  EXPECT_FALSE(hasHeadAt(two, two.size() + 10, op::MixDump));
}

TEST(DumpRecords, ReheadKeepsDataAndReplacesHeader) {
  const SysexString edit = makeProgram(op::EditProgramDump, 5, 9);
  const SysexString user = reheadForUserSlot(DumpKind::Program, edit, 77);
  ASSERT_EQ(user.size(), kProgramDumpLength);
  // A user program header carries opcode 00 and the slot number, here 77.
  EXPECT_EQ(user.substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x00, 77}));
  EXPECT_EQ(user.substr(7), edit.substr(7));
  // The user opcodes are 0E for mixes and 06 for effects.
  EXPECT_EQ(reheadForUserSlot(DumpKind::Mix, makeMix(100), 3).substr(5, 2), bytes({0x0E, 3}));
  EXPECT_EQ(reheadForUserSlot(DumpKind::Effects, test::makeEffects(op::EditEffectsDump, 0), 127)
                .substr(5, 2),
            bytes({0x06, 127}));
}

TEST(DumpRecords, BankTextReheadsEverySlotInOrder) {
  // Records received as edit dumps or from a library carry other headers.
  for (DumpKind kind : {DumpKind::Program, DumpKind::Mix, DumpKind::Effects}) {
    // Mixes have a single opcode, so they are stored with MixDump.
    const int storedOpcode = kind == DumpKind::Program ? op::EditProgramDump
                             : kind == DumpKind::Mix   ? op::MixDump
                                                       : op::EditEffectsDump;
    auto slots = makeBank(kind, storedOpcode);
    // Slot number 100 is written into every record; the bank text must replace it with the slot
    // index.
    for (auto& s : slots) s[6] = toByte(100);  // every record from the edit buffer
    const auto text = buildBankText(kind, slots);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), bankSize(kind));
    const auto records = splitRecords(*text, recordSize(kind));
    ASSERT_EQ(records.size(), slots.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(byteAt(records[i], 5), shapeOf(kind).userDump);
      EXPECT_EQ(byteAt(records[i], 6), i);
      // Everything after the seven header bytes is kept.
      EXPECT_EQ(records[i].substr(7), slots[i].substr(7));
    }
  }
}

TEST(DumpRecords, BankTextRefusesIncompleteBanks) {
  auto slots = makeBank(DumpKind::Program, op::UserProgramDump);
  // Three ways to spoil the bank, checked in turn: an empty slot, a record of another kind, and
  // one slot too few.
  slots[40].clear();  // never received
  EXPECT_FALSE(buildBankText(DumpKind::Program, slots).has_value());
  slots[40] = makeMix(40);  // a record of another kind
  EXPECT_FALSE(buildBankText(DumpKind::Program, slots).has_value());
  slots.pop_back();
  EXPECT_FALSE(buildBankText(DumpKind::Program, slots).has_value());
}

TEST(DumpRecords, SplitRecords) {
  // Three whole records plus 100 extra bytes; the partial record at the end is dropped.
  const std::string data(408 * 3 + 100, 'x');
  EXPECT_EQ(splitRecords(data, 408).size(), 3u);
  // The third argument caps the number of records taken.
  EXPECT_EQ(splitRecords(data, 408, 2).size(), 2u);
  EXPECT_TRUE(splitRecords("", 408).empty());
  EXPECT_EQ(joinRecords(splitRecords(data, 408)), data.substr(0, 408 * 3));
}

}  // namespace
}  // namespace vantor::files
