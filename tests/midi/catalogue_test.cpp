/*
 * Checks the message builders and readers of the catalogue against exact bytes. Edit parameter
 * messages pack six address fields and a signed value into four 7-bit data bytes, clamping
 * out-of-range input, and parse back to the same address and value. Requests, mode select, inquiry
 * and Retarget are checked for their head, the opcode at byte 5 and the number at byte 6. Dump
 * lengths, inquiry reply recognition and short channel messages follow, with clamping wherever
 * values exceed their range.
 */
#include "midi/catalogue.h"

#include <gtest/gtest.h>

namespace vantor::midi {
namespace {

// Builds a message from the listed byte values through bytes().
SysexString hexless(std::initializer_list<int> v) { return bytes(v); }

// One encode case: the address fields, the signed value and the whole expected message.
struct EditCase {
  ParameterAddress address;
  int value;
  SysexString expected;
};

TEST(Catalogue, EditParameterMessageEncodesAddressAndSignedValue) {
  // The data bytes are f0<<5|f1, f2<<5|f3, f4<<3|f5<<1|sign and value&0x7F; for {1,2,0,4,9,1} that
  // gives 0x20|2 = 0x22, then 0x04, then 9<<3|1<<1 = 0x4A.
  const EditCase cases[] = {
      // -1: sign bit in b3, b4 = 7F
      {{2, 5, 1, 3, 0, 2}, -1, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x45, 0x23, 0x05, 0x7F, 0xF7})},
      // -128: b4 = 00 with the sign bit set
      {{3, 31, 3, 31, 15, 3}, -128, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x7F, 0x7F, 0x7F, 0x00, 0xF7})},
      // 127: b4 = 7F, sign bit clear
      {{0, 0, 0, 0, 0, 0}, 127, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x00, 0x00, 0x00, 0x7F, 0xF7})},
      {{1, 2, 0, 4, 9, 1}, 0, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x22, 0x04, 0x4A, 0x00, 0xF7})},
      // values beyond the range are clamped, not wrapped
      {{2, 0, 0, 0, 0, 0}, 200, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x40, 0x00, 0x00, 0x7F, 0xF7})},
      {{2, 0, 0, 0, 0, 0}, -129, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x40, 0x00, 0x01, 0x00, 0xF7})},
      // an address field out of range never spills into its neighbour
      {{2, 40, 0, 0, 16, 0}, 1, hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x10, 0x5F, 0x00, 0x78, 0x01, 0xF7})},
  };
  for (const auto& c : cases) {
    const SysexString m = editParameterMessage(c.address, c.value);
    EXPECT_EQ(m, c.expected) << "value " << c.value;
    // Every byte between F0 and F7 stays below 0x80, so none reads as a status byte.
    for (std::size_t i = 1; i + 1 < m.size(); ++i) EXPECT_LE(byteAt(m, i), 0x7F);
  }
}

TEST(Catalogue, EditParameterMessageReadsBack) {
  for (int value = -128; value <= 127; ++value) {
    // Each field varies with the value yet stays inside its range (0..3, 0..31 or 0..15), so the
    // round trip checks every value against a spread of addresses.
    const ParameterAddress a{value & 3, (value + 128) % 32, (value + 1) & 3, (value + 7) & 31, (value + 130) % 16,
                             (value + 2) & 3};
    const auto parsed = parseEditParameterMessage(editParameterMessage(a, value));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->address, a);
    EXPECT_EQ(parsed->value, value);
  }
  // An 8-byte request does not parse, even with the edit parameter opcode.
  EXPECT_FALSE(parseEditParameterMessage(requestMessage(op::EditParameter, 0)));
}

TEST(Catalogue, RequestsModeSelectAndInquiry) {
  // A request is the five-byte head, then the opcode, the number and F7: eight bytes.
  EXPECT_EQ(requestMessage(op::EditProgramRequest, 0), hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x03, 0x00, 0xF7}));
  EXPECT_EQ(requestMessage(op::MixRequest, kMixEditBuffer), hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x0F, 0x64, 0xF7}));
  // The global request has no number byte: 7 bytes in all.
  EXPECT_EQ(globalRequestMessage(), hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x0B, 0xF7}));
  EXPECT_EQ(modeSelectMessage(1), hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x0D, 0x01, 0xF7}));
  EXPECT_EQ(deviceInquiryMessage(), hexless({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
  // A number outside 0..127 never becomes a status byte inside the message.
  EXPECT_EQ(byteAt(requestMessage(op::UserProgramRequest, 200), 6), 127);
}

TEST(Catalogue, RetargetChangesOnlyOpcodeAndNumber) {
  // A full-length program dump is built from a request frame: the F7 is dropped, the positions
  // from 7 up to the last are filled with i % 128, and F7 closes it again.
  SysexString dump = requestMessage(op::EditProgramDump, 0);
  dump.pop_back();
  for (std::size_t i = 7; i < kProgramDumpLength - 1; ++i) dump.push_back(toByte(i % 128));
  dump.push_back(toByte(0xF7));
  ASSERT_EQ(dump.size(), kProgramDumpLength);

  const SysexString out = Retarget(dump, op::UserProgramDump, 5);
  ASSERT_EQ(out.size(), dump.size());
  for (std::size_t i = 0; i < dump.size(); ++i) {
    if (i == 5 || i == 6) continue;
    EXPECT_EQ(out[i], dump[i]) << "position " << i;
  }
  // UserProgramDump has opcode 0x00.
  EXPECT_EQ(byteAt(out, 5), 0x00);
  EXPECT_EQ(byteAt(out, 6), 5);
  // A foreign head is replaced as well; a dump without data keeps its frame.
  EXPECT_EQ(Retarget(bytes({0xF0, 1, 2, 3}), op::MixDump, 3), hexless({0xF0, 0, 0, 0x0E, 0x0E, 0x0E, 3, 0xF7}));
}

TEST(Catalogue, DumpLengths) {
  EXPECT_EQ(dumpLength(op::UserProgramDump), 408u);
  EXPECT_EQ(dumpLength(op::EditProgramDump), 408u);
  EXPECT_EQ(dumpLength(op::MixDump), 166u);
  EXPECT_EQ(dumpLength(op::UserEffectsDump), 83u);
  EXPECT_EQ(dumpLength(op::EditEffectsDump), 83u);
  EXPECT_EQ(dumpLength(op::GlobalDump), 31u);
  // Request opcodes have no dump length.
  EXPECT_EQ(dumpLength(op::EditProgramRequest), 0u);
  EXPECT_EQ(opcodeOf(requestMessage(op::MixRequest, 4)), op::MixRequest);
  EXPECT_EQ(numberOf(requestMessage(op::MixRequest, 4)), 4);
  // opcodeOf gives -1 for a universal message and for a head that has no opcode byte.
  EXPECT_EQ(opcodeOf(bytes({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0xF7})), -1);
  EXPECT_EQ(opcodeOf(bytes({0xF0, 0, 0, 0x0E, 0x0E})), -1);
}

// Builds a universal inquiry reply with a 16-byte head whose last four bytes are the ROM version
// digits, pads it with zeros and F7, then lets resize cut it to length: at 16 the F7 goes, at 15
// the last digit as well.
SysexString inquiryReply(std::size_t length, int device = 0x7F) {
  SysexString r = bytes({0xF0, 0x7E, device, 0x06, 0x02, 0x00, 0x00, 0x0E, 0x0E, 0x00, 0x03, 0x00, '1', '0', '3', '2'});
  while (r.size() + 1 < length) r.push_back(0);
  r.push_back(toByte(0xF7));
  r.resize(length);
  return r;
}

TEST(Catalogue, InquiryReplyNeedsSixteenBytesAndItsHead) {
  EXPECT_TRUE(isDeviceInquiryReply(inquiryReply(17)));
  EXPECT_TRUE(isDeviceInquiryReply(inquiryReply(17, 0x00)));
  EXPECT_EQ(romVersionTitle(inquiryReply(17)), "Alesis Rom Software Version 10.32");
  // A 16-byte reply without its closing F7 is still accepted; a 15-byte one is not and gives no
  // title.
  EXPECT_TRUE(isDeviceInquiryReply(inquiryReply(16)));
  EXPECT_FALSE(isDeviceInquiryReply(inquiryReply(15)));
  EXPECT_EQ(romVersionTitle(inquiryReply(15)), "");
  // byte 2 being 7F alone is not enough
  SysexString notReply = inquiryReply(17);
  // Byte 4 set to 01 turns the reply into an inquiry.
  notReply[4] = 0x01;
  EXPECT_FALSE(isDeviceInquiryReply(notReply));
  notReply = inquiryReply(17);
  // Byte 1 must be 0x7E.
  notReply[1] = 0x7D;
  EXPECT_FALSE(isDeviceInquiryReply(notReply));
}

TEST(Catalogue, ShortMessages) {
  // With a bank, a bank select on controller 0 comes before the program change; bank -1 sends the
  // program change alone.
  EXPECT_EQ(programSelectMessages(2, 17, 3), (std::vector<SysexString>{bytes({0xB2, 0, 3}), bytes({0xC2, 17})}));
  EXPECT_EQ(programSelectMessages(0, 5, -1), (std::vector<SysexString>{bytes({0xC0, 5})}));
  EXPECT_EQ(shortMessage(0x90, 60, 100), bytes({0x90, 60, 100}));
  // Channel pressure takes one data byte, so the second is dropped; the 200 for pitch bend is
  // clamped to 127.
  EXPECT_EQ(shortMessage(0xD3, 64, 99), bytes({0xD3, 64}));
  EXPECT_EQ(shortMessage(0xE0, 0, 200), bytes({0xE0, 0, 127}));
  // Channel 20 clamps to 15 (status CF) and program 300 clamps to 127.
  EXPECT_EQ(programChangeMessage(20, 300), bytes({0xCF, 127}));
}

}  // namespace
}  // namespace vantor::midi
