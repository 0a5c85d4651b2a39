#pragma once
// The frame of the instrument's SysEx messages, the 7-in-8 packing of record
// bytes into MIDI data bytes, the little-endian bit stream the records are laid
// out in, and the 7-bit name codes of program and mix names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/sysex.h"

namespace vantor {

// F0 00 00 0E 0E: start of every message of the instrument (Alesis, QuadraSynth family).
inline constexpr std::array<std::uint8_t, 5> kSysexHead = {0xF0, 0x00, 0x00, 0x0E, 0x0E};
// Head bytes before the packed data of a dump: the head, the opcode and the number.
inline constexpr std::size_t kDumpHeadLength = 7;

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
