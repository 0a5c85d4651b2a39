#pragma once
// The byte string every message of the instrument travels in.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor {

// A string of MIDI bytes, one char per byte (0..255). A SysEx message is always
// held whole, from the leading F0 to the trailing F7: in memory, in the bank
// stores and in files.
using SysexString = std::string;

// The byte at position i as a number 0..255 (chars are signed on this platform).
inline std::uint8_t byteAt(std::string_view s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}

inline char toByte(int value) { return static_cast<char>(static_cast<std::uint8_t>(value)); }

// Builds a SysexString from a list of byte values: bytes({0xF0, 0x7E, ...}).
inline SysexString bytes(std::initializer_list<int> values) {
  SysexString s;
  s.reserve(values.size());
  for (int v : values) s.push_back(toByte(v));
  return s;
}

}  // namespace vantor
