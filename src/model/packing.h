#pragma once
// The 7-in-8 packing of record bytes into MIDI data bytes, the little-endian
// bit stream the records are laid out in, and the 7-bit name codes of program
// and mix names. The frame around them is model/framing.h.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/framing.h"
#include "model/sysex.h"

namespace vantor {

// Number of MIDI bytes that carry `dataBytes` record bytes: ceil(8N/7).
constexpr std::size_t packedLength(std::size_t dataBytes) { return (dataBytes * 8 + 6) / 7; }

// Packs the record bytes 7-in-8 into packedLength(N) MIDI bytes (no frame).
// Every value is taken modulo 256 first; the bits of the last MIDI byte beyond
// the end of the record are 0.
SysexString Pack_Bytes(std::span<const int> data);
SysexString Pack_Bytes(std::span<const std::uint8_t> data);

// Reads `groups` groups of eight MIDI bytes starting at position 7 of a
// complete message and returns 7 x groups record bytes. Message bytes that
// are missing (a message too short) read as 0; nothing past the groups is read.
std::vector<std::uint8_t> Unpack_Bytes(std::string_view message, int groups);

// Unpacks `count` record bytes from packed MIDI bytes (no frame): the record's
// bit stream is the concatenation of the low 7 bits of each packed byte. Packed
// bytes that are missing read as 0. Writes into `out` (resized to count).
void unpackData(std::string_view packed, std::size_t count, std::vector<std::uint8_t>& out);
// The same into a buffer of its own size.
void unpackData(std::string_view packed, std::span<std::uint8_t> out);

// The packed bytes of a dump message: everything after the 7 head bytes, up to
// `packedCount` bytes (fewer when the message is short).
std::string_view packedPart(std::string_view message, std::size_t packedCount);

// F0 00 00 0E 0E opcode number packed F7.
SysexString buildDump(int opcode, int number, std::string_view packed);

// --- the bit stream of a record ---------------------------------------------
// Bit n of a record is bit (n mod 8) of byte (n div 8); a field of width w at
// bit b holds its bit k at stream bit b + k. Bits outside the block read as 0
// and writes outside it are dropped, so a field table can never reach past the
// record.

// Reads an unsigned field of width 1..32.
std::uint32_t readBits(std::span<const std::uint8_t> block, int bit, int width);
// Writes the low `width` bits of value; the neighbouring bits are kept.
void writeBits(std::span<std::uint8_t> block, int bit, int width, std::int64_t value);

// The same, a word at a time where eight bytes from the field's first byte
// lie inside the block (the codecs keep 8 spare bytes after their blocks).
inline std::uint32_t readBitsFast(std::span<const std::uint8_t> block, int bit, int width) {
  const auto first = static_cast<std::size_t>(bit) >> 3;
  if (bit < 0 || width <= 0 || width > 32 || first + 8 > block.size()) return readBits(block, bit, width);
  std::uint64_t word;
  std::memcpy(&word, block.data() + first, 8);  // little-endian host
  return static_cast<std::uint32_t>((word >> (bit & 7)) & ((std::uint64_t{1} << width) - 1));
}
inline void writeBitsFast(std::span<std::uint8_t> block, int bit, int width, std::int64_t value) {
  const auto first = static_cast<std::size_t>(bit) >> 3;
  if (bit < 0 || width <= 0 || width > 32 || first + 8 > block.size()) return writeBits(block, bit, width, value);
  const int shift = bit & 7;
  const std::uint64_t mask = ((std::uint64_t{1} << width) - 1) << shift;
  std::uint64_t word;
  std::memcpy(&word, block.data() + first, 8);
  word = (word & ~mask) | ((static_cast<std::uint64_t>(value) << shift) & mask);
  std::memcpy(block.data() + first, &word, 8);
}

// A record's bit stream held in 64-bit words, for the codecs: a field is read
// and written with at most two aligned words, so a whole record is built or
// taken apart without byte-wise work. Fields outside the record read as 0 and
// are not written.
template <std::size_t Bytes>
struct BitBlock {
  static constexpr int kBits = static_cast<int>(Bytes * 8);
  std::array<std::uint64_t, (Bytes + 7) / 8 + 1> words{};

  static bool inside(int bit, int width) { return bit >= 0 && width > 0 && width <= 32 && bit + width <= kBits; }

  std::uint32_t get(int bit, int width) const {
    if (!inside(bit, width)) return 0;
    const auto w = static_cast<std::size_t>(bit >> 6);
    const int s = bit & 63;
    std::uint64_t v = words[w] >> s;
    if (s + width > 64) v |= words[w + 1] << (64 - s);
    return static_cast<std::uint32_t>(v & ((std::uint64_t{1} << width) - 1));
  }
  void put(int bit, int width, std::int64_t value) {
    if (!inside(bit, width)) return;
    const auto w = static_cast<std::size_t>(bit >> 6);
    const int s = bit & 63;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    const std::uint64_t v = static_cast<std::uint64_t>(value) & mask;
    words[w] = (words[w] & ~(mask << s)) | (v << s);
    if (s + width > 64) words[w + 1] = (words[w + 1] & ~(mask >> (64 - s))) | (v >> (64 - s));
  }
  void fromBytes(std::span<const std::uint8_t> in) {
    words.fill(0);
    std::memcpy(words.data(), in.data(), std::min(in.size(), Bytes));  // little-endian host
  }
  void toBytes(std::span<std::uint8_t> out) const {
    std::memcpy(out.data(), words.data(), std::min(out.size(), Bytes));
  }
};

// --- names ------------------------------------------------------------------
inline constexpr int kNameLength = 10;
inline constexpr int kMaxNameCode = 95;
using NameCodes = std::array<std::int16_t, kNameLength>;

// The name code of one character: its code minus 32. A character outside
// 32..127 (a control character, or a byte of 128 and above) becomes a space.
std::int16_t nameCodeOf(char c);
// The name code as it goes into a record: below 0 becomes 0 (a space), above
// 95 becomes 95.
std::int16_t limitNameCode(int code);

// Ten codes to ten characters (code + 32), trailing spaces included. A code
// outside 0..95 shows as a space.
std::string Codes_To_Name(const NameCodes& codes);
// A text to ten codes: left-aligned, padded with spaces, cut after ten
// characters; each character through nameCodeOf.
NameCodes Name_To_Codes(std::string_view text);

}  // namespace vantor
