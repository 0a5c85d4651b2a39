/*
 * Checks the 7-bit packing that turns record bytes into MIDI-safe dump bytes and back, and also
 * the LSB-first bit-field helpers and the 10-character name codes. Pack_Bytes reads its input as
 * one bit stream, low bit first, and cuts it into 7-bit bytes, so n record bytes become ceil(8n/7)
 * MIDI bytes. Unpack_Bytes reverses this for a given number of 8-byte groups, read after the
 * 7-byte head that buildDump writes. Names are stored as character minus 32 and limited to 0..95.
 */
#include "model/packing.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vantor {
namespace {

// Widens each byte of a packed string through byteAt, so expected values can be written as an int
// list.
std::vector<int> toInts(std::string_view s) {
  std::vector<int> v;
  for (std::size_t i = 0; i < s.size(); ++i) v.push_back(byteAt(s, i));
  return v;
}

TEST(Packing, FirstGroupOfTheInitialProgram) {
  const std::vector<int> record = {0x00, 0x29, 0x67, 0x92, 0x9A, 0x0C, 0x32};
  EXPECT_EQ(toInts(Pack_Bytes(record)),
            (std::vector<int>{0x00, 0x52, 0x1C, 0x13, 0x29, 0x13, 0x03, 0x19}));
}

// A 0xFF first byte puts its bits 0..6 in the first MIDI byte (0x7F) and its bit 7 in bit 0 of the
// second, which shows the low-bit-first order.
TEST(Packing, HighBitOfTheFirstByteGoesToTheSecondMidiByte) {
  const std::vector<int> record = {0xFF, 0, 0, 0, 0, 0, 0};
  const auto packed = toInts(Pack_Bytes(record));
  EXPECT_EQ(packed[0], 0x7F);
  EXPECT_EQ(packed[1], 0x01);
}

// Only the low 8 bits of each value count: 0x1FF packs like 0xFF, and 256 + 0x29 packs like 0x29.
TEST(Packing, ValuesAreTakenModulo256) {
  const std::vector<int> big = {0x1FF, 256 + 0x29, 0x67, 0x92, 0x9A, 0x0C, 0x32};
  const std::vector<int> cut = {0xFF, 0x29, 0x67, 0x92, 0x9A, 0x0C, 0x32};
  EXPECT_EQ(Pack_Bytes(big), Pack_Bytes(cut));
}

TEST(Packing, LengthsOfTheDumpKinds) {
  // program, mix, effects, global record sizes and their packed lengths
  const std::vector<std::pair<std::size_t, std::size_t>> cases = {
      {350, 400}, {138, 158}, {65, 75}, {20, 23}, {7, 8}, {1, 2}, {0, 0}};
  // Each packed length is ceil(8n/7). For example, 350 bytes are 2800 bits, exactly 400 MIDI
  // bytes, and 138 bytes are 1104 bits, which need 158 bytes with the last one partly filled.
  for (auto [n, packed] : cases) {
    std::vector<int> data(n, 0xFF);
    const auto p = Pack_Bytes(data);
    EXPECT_EQ(p.size(), packed) << n;
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_LT(byteAt(p, i), 0x80) << n << " at " << i;
  }
}

TEST(Packing, PartialLastGroupHasZeroPaddingBits) {
  // 2 bytes = 16 bits: the third MIDI byte carries 2 bits, the other 5 are 0.
  const std::vector<int> data = {0xFF, 0xFF};
  const auto p = toInts(Pack_Bytes(data));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[2], 0x03);
}

TEST(Packing, RandomRoundTrip) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    // Random sizes from 0 to 399 include many partial last groups; unpackData is told the original
    // length so it knows how many bytes to rebuild.
    std::vector<std::uint8_t> data(rng() % 400);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
    const auto packed = Pack_Bytes(std::span<const std::uint8_t>(data));
    std::vector<std::uint8_t> back;
    unpackData(packed, data.size(), back);
    ASSERT_EQ(back, data) << "size " << data.size();
  }
}

TEST(Packing, UnpackBytesReadsGroupsAfterTheHead) {
  std::vector<std::uint8_t> record(14);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 37 + 200);
  // buildDump puts 7 head bytes before the 16 packed bytes and a closing 0xF7 after them, which
  // gives the 24 asserted.
  const auto msg = buildDump(0x02, 0, Pack_Bytes(std::span<const std::uint8_t>(record)));
  ASSERT_EQ(msg.size(), 7u + 16u + 1u);
  EXPECT_EQ(Unpack_Bytes(msg, 2), record);
  // One group only reads the first 7 bytes; the F7 is never part of a group.
  EXPECT_EQ(Unpack_Bytes(msg, 1), std::vector<std::uint8_t>(record.begin(), record.begin() + 7));
}

TEST(Packing, ShortMessagesReadMissingBytesAsZero) {
  const SysexString head = bytes({0xF0, 0, 0, 0x0E, 0x0E, 0x02, 0x00, 0x7F});
  const auto out = Unpack_Bytes(head, 3);
  ASSERT_EQ(out.size(), 21u);
  EXPECT_EQ(out[0], 0x7F);
  for (std::size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i], 0) << i;
  // An empty message still yields two groups' worth of zeros, and asking for zero groups yields
  // nothing.
  EXPECT_EQ(Unpack_Bytes("", 2), std::vector<std::uint8_t>(14, 0));
  EXPECT_TRUE(Unpack_Bytes(head, 0).empty());
}

TEST(Packing, BuildDumpFrames) {
  const auto msg = buildDump(0x0E, 100, bytes({1, 2}));
  EXPECT_EQ(msg, bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x0E, 0x64, 1, 2, 0xF7}));
}

// Bit offsets count from the low bit of byte 0. Writing 0xA5 at bit 6 puts its low two bits
// (binary 01) into bits 6..7 of byte 0, giving 0x40, and its other six bits into byte 1.
TEST(BitStream, FieldsCrossByteBoundaries) {
  std::vector<std::uint8_t> block(4, 0);
  writeBits(block, 6, 8, 0xA5);  // bits 6..13
  EXPECT_EQ(block[0], 0x40);     // bit 0 of the value at bit 6
  EXPECT_EQ(block[1], 0x29);     // 0xA5 >> 2
  EXPECT_EQ(readBits(block, 6, 8), 0xA5u);
  // The neighbours are kept and the value is cut to the width.
  std::vector<std::uint8_t> full(4, 0xFF);
  // 0x30 has zeros in its low four bits, so bits 3..6 of 0xFF are cleared: 0xFF & ~0x78 = 0x87.
  writeBits(full, 3, 4, 0x30);
  EXPECT_EQ(full[0], 0x87);
  EXPECT_EQ(readBits(full, 3, 4), 0u);
  writeBits(full, 3, 4, -1);
  EXPECT_EQ(full[0], 0xFF);
}

TEST(BitStream, OutsideTheBlockReadsZeroAndWritesNothing) {
  std::vector<std::uint8_t> block = {0xFF, 0xFF};
  // Bits 12..15 lie inside the block and are set, while bits 16..19 fall past the end and read as
  // 0, giving 0x0F.
  EXPECT_EQ(readBits(block, 12, 8), 0x0Fu);
  EXPECT_EQ(readBits(block, 100, 8), 0u);
  EXPECT_EQ(readBits(block, -1, 8), 0u);
  // Only bits 14 and 15 lie inside the block, so only they are cleared and 0xFF becomes 0x3F.
  writeBits(block, 14, 8, 0);
  EXPECT_EQ(block[1], 0x3F);
  writeBits(block, 400, 8, 0);
  EXPECT_EQ(block, (std::vector<std::uint8_t>{0xFF, 0x3F}));
}

TEST(Names, CodesAndText) {
  // Codes_To_Name pads with spaces to 10 characters and Name_To_Codes keeps only the first 10; 'A'
  // is 65 - 32 = 33.
  EXPECT_EQ(Codes_To_Name(Name_To_Codes("Ini")), "Ini       ");
  const auto codes = Name_To_Codes("ABCDEFGHIJKLM");
  EXPECT_EQ(codes[0], 33);
  EXPECT_EQ(codes[9], 42);
  EXPECT_EQ(Codes_To_Name(codes), "ABCDEFGHIJ");
  EXPECT_EQ(Name_To_Codes("")[0], 0);
}

TEST(Names, CharactersOutside32To127BecomeSpaces) {
  // Control characters and bytes above 127 code to 0, the space, while 0x7F itself becomes 95, the
  // top code.
  const std::string text = std::string("a") + '\x01' + '\xE9' + '\x7F' + "~";
  const auto codes = Name_To_Codes(text);
  EXPECT_EQ(codes[0], 'a' - 32);
  EXPECT_EQ(codes[1], 0);
  EXPECT_EQ(codes[2], 0);
  EXPECT_EQ(codes[3], 95);
  EXPECT_EQ(codes[4], '~' - 32);
}

TEST(Names, CodesOutsideTheRange) {
  NameCodes codes{};
  codes[0] = 96;
  codes[1] = -3;
  codes[2] = 95;
  // Codes above 95 or below 0 print as spaces, and 95 prints as 0x7F; limitNameCode clamps to
  // 0..95.
  EXPECT_EQ(Codes_To_Name(codes).substr(0, 3), std::string("  ") + '\x7F');
  EXPECT_EQ(limitNameCode(100), 95);
  EXPECT_EQ(limitNameCode(-1), 0);
  EXPECT_EQ(limitNameCode(41), 41);
}

}  // namespace
}  // namespace vantor
