/*
 * Converts between record bytes and the 7-bit MIDI data bytes of a dump, and reads and writes
 * fields of a record's little-endian bit stream. Packing moves groups of seven record bytes into
 * eight MIDI bytes, so record bit n travels as bit (n mod 7) of MIDI byte (n div 7). Unpack_Bytes
 * and packedPart take those bytes from a whole message after its 7 head bytes, and buildDump wraps
 * packed bytes back into one. The name helpers map characters to codes 0..95 by an offset of 32.
 */
#include "model/packing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vantor {

// The word-wide bit access below loads bytes in host order.
static_assert(std::endian::native == std::endian::little);

namespace {

// Seven record bytes to eight MIDI bytes, low bits first.
void packGroup(const std::uint8_t d[7], char m[8]) {
  // MIDI byte k takes the top k bits of record byte k-1 and the low 7-k bits of record byte k;
  // e.g. m[1] is bit 7 of d[0] followed by bits 0..5 of d[1].
  m[0] = toByte(d[0] & 0x7F);
  m[1] = toByte((d[0] >> 7) | ((d[1] & 0x3F) << 1));
  m[2] = toByte((d[1] >> 6) | ((d[2] & 0x1F) << 2));
  m[3] = toByte((d[2] >> 5) | ((d[3] & 0x0F) << 3));
  m[4] = toByte((d[3] >> 4) | ((d[4] & 0x07) << 4));
  m[5] = toByte((d[4] >> 3) | ((d[5] & 0x03) << 5));
  m[6] = toByte((d[5] >> 2) | ((d[6] & 0x01) << 6));
  m[7] = toByte(d[6] >> 1);
}

// Eight MIDI bytes to seven record bytes; bit 7 of a MIDI byte is ignored.
void unpackGroup(const std::uint8_t m[8], std::uint8_t d[7]) {
  // The inverse of packGroup: d[k] takes the high 7-k data bits of m[k] and the low k+1 bits of
  // m[k+1], so packing then unpacking gives every byte back.
  d[0] = static_cast<std::uint8_t>((m[0] & 0x7F) | ((m[1] & 0x01) << 7));
  d[1] = static_cast<std::uint8_t>(((m[1] & 0x7F) >> 1) | ((m[2] & 0x03) << 6));
  d[2] = static_cast<std::uint8_t>(((m[2] & 0x7F) >> 2) | ((m[3] & 0x07) << 5));
  d[3] = static_cast<std::uint8_t>(((m[3] & 0x7F) >> 3) | ((m[4] & 0x0F) << 4));
  d[4] = static_cast<std::uint8_t>(((m[4] & 0x7F) >> 4) | ((m[5] & 0x1F) << 3));
  d[5] = static_cast<std::uint8_t>(((m[5] & 0x7F) >> 5) | ((m[6] & 0x3F) << 2));
  d[6] = static_cast<std::uint8_t>(((m[6] & 0x7F) >> 6) | ((m[7] & 0x7F) << 1));
}

template <typename T>
SysexString packAny(std::span<const T> data) {
  const std::size_t n = data.size();
  // The buffer is whole groups long so packGroup can always write eight bytes; e.g. 10 record
  // bytes use two groups (16 bytes), cut back below to packedLength(10) = 12, since 80 bits need
  // twelve 7-bit bytes.
  SysexString out((n + 6) / 7 * 8, '\0');
  for (std::size_t g = 0; g * 7 < n; ++g) {
    std::uint8_t d[7] = {};
    const std::size_t count = std::min<std::size_t>(7, n - g * 7);
    // A short last group is padded with zero bytes, which is why the bits after the record's end
    // come out 0.
    for (std::size_t i = 0; i < count; ++i) d[i] = static_cast<std::uint8_t>(data[g * 7 + i] & 0xFF);
    packGroup(d, &out[g * 8]);
  }
  out.resize(packedLength(n));
  return out;
}

}  // namespace

SysexString Pack_Bytes(std::span<const int> data) { return packAny(data); }
SysexString Pack_Bytes(std::span<const std::uint8_t> data) { return packAny(data); }

void unpackData(std::string_view packed, std::span<std::uint8_t> out) {
  const std::size_t count = out.size();
  for (std::size_t g = 0; g * 7 < count; ++g) {
    std::uint8_t m[8] = {};
    // A whole group is copied at once; a group that runs past the packed text is filled byte by
    // byte, so the missing bytes stay 0.
    if ((g + 1) * 8 <= packed.size()) {
      std::memcpy(m, packed.data() + g * 8, 8);
    } else {
      for (std::size_t i = 0; i < 8 && g * 8 + i < packed.size(); ++i) m[i] = byteAt(packed, g * 8 + i);
    }
    // A last group of fewer than seven bytes is unpacked into a scratch array, and only the bytes
    // still inside `out` are copied, so nothing past count is written.
    if ((g + 1) * 7 <= count) {
      unpackGroup(m, &out[g * 7]);
    } else {
      std::uint8_t d[7];
      unpackGroup(m, d);
      for (std::size_t i = 0; g * 7 + i < count; ++i) out[g * 7 + i] = d[i];
    }
  }
}

void unpackData(std::string_view packed, std::size_t count, std::vector<std::uint8_t>& out) {
  out.assign(count, 0);
  unpackData(packed, std::span<std::uint8_t>(out));
}

std::string_view packedPart(std::string_view message, std::size_t packedCount) {
  // A message of seven bytes or less has no packed part; otherwise substr stops at the message's
  // end, so a short message gives fewer bytes.
  if (message.size() <= kDumpHeadLength) return {};
  return message.substr(kDumpHeadLength, packedCount);
}

std::vector<std::uint8_t> Unpack_Bytes(std::string_view message, int groups) {
  std::vector<std::uint8_t> out;
  // E.g. 50 groups read 400 packed bytes into 350 record bytes.
  if (groups <= 0) return out;
  const auto count = static_cast<std::size_t>(groups);
  unpackData(packedPart(message, count * 8), count * 7, out);
  return out;
}

SysexString buildDump(int opcode, int number, std::string_view packed) {
  SysexString s;
  s.reserve(kDumpHeadLength + packed.size() + 1);
  for (auto b : kSysexHead) s.push_back(toByte(b));
  // Opcode and number are cut to seven bits so they stay MIDI data bytes; the packed bytes go in
  // unchanged and F7 closes the message.
  s.push_back(toByte(opcode & 0x7F));
  s.push_back(toByte(number & 0x7F));
  s.append(packed);
  s.push_back(toByte(0xF7));
  return s;
}

std::uint32_t readBits(std::span<const std::uint8_t> block, int bit, int width) {
  if (bit < 0 || width <= 0 || width > 32) return 0;
  // A field of at most 32 bits starting at bit 0..7 of its first byte ends within 39 bits, so one
  // 64-bit load from that byte holds it; e.g. bit 13, width 5 loads from byte 1 and shifts by 5.
  const std::size_t first = static_cast<std::size_t>(bit) >> 3;
  const int shift = bit & 7;
  std::uint64_t word = 0;
  if (first + 8 <= block.size()) {
    std::memcpy(&word, block.data() + first, 8);  // little-endian host
  } else {
    for (std::size_t i = 0; i < 8 && first + i < block.size(); ++i)
      word |= static_cast<std::uint64_t>(block[first + i]) << (8 * i);
  }
  return static_cast<std::uint32_t>((word >> shift) & ((std::uint64_t{1} << width) - 1));
}

void writeBits(std::span<std::uint8_t> block, int bit, int width, std::int64_t value) {
  if (bit < 0 || width <= 0 || width > 32) return;
  const std::size_t first = static_cast<std::size_t>(bit) >> 3;
  const int shift = bit & 7;
  const std::uint64_t mask = ((std::uint64_t{1} << width) - 1) << shift;
  // The value is masked to the field, so a negative value stores its low `width` bits in two's
  // complement and wider values are cut.
  const std::uint64_t bits = (static_cast<std::uint64_t>(value) << shift) & mask;
  if (first + 8 <= block.size()) {
    std::uint64_t word;
    std::memcpy(&word, block.data() + first, 8);
    word = (word & ~mask) | bits;
    std::memcpy(block.data() + first, &word, 8);
    return;
  }
  // Near the block's end each existing byte is merged through its slice of the mask; bytes beyond
  // the block are not touched.
  for (std::size_t i = 0; i < 8 && first + i < block.size(); ++i) {
    const auto m = static_cast<std::uint8_t>(mask >> (8 * i));
    const auto b = static_cast<std::uint8_t>(bits >> (8 * i));
    block[first + i] = static_cast<std::uint8_t>((block[first + i] & ~m) | b);
  }
}

std::int16_t nameCodeOf(char c) {
  const int code = static_cast<std::uint8_t>(c);
  // Characters 32..127 map to codes 0..95; every other byte becomes 0, the code of a space.
  if (code < 32 || code > 127) return 0;
  return static_cast<std::int16_t>(code - 32);
}

std::int16_t limitNameCode(int code) {
  return static_cast<std::int16_t>(std::clamp(code, 0, kMaxNameCode));
}

std::string Codes_To_Name(const NameCodes& codes) {
  std::string name(kNameLength, ' ');
  for (int k = 0; k < kNameLength; ++k) {
    const int c = codes[k];
    // Codes 0..95 become characters 32..127, e.g. 33 gives 'A'; other codes leave the prefilled
    // space.
    if (c >= 0 && c <= kMaxNameCode) name[k] = static_cast<char>(c + 32);
  }
  return name;
}

NameCodes Name_To_Codes(std::string_view text) {
  NameCodes codes{};
  for (int k = 0; k < kNameLength && static_cast<std::size_t>(k) < text.size(); ++k)
    codes[k] = nameCodeOf(text[k]);
  return codes;
}

}  // namespace vantor
