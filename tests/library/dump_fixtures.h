#pragma once
// Small builders of framed dump messages for the file tests.

#include <string>
#include <vector>

#include "library/dump_records.h"

namespace vantor::test {

// A framed dump of `size` bytes: F0 00 00 0E 0E opcode number, data bytes that
// differ with `seed` and position (always below 80 hex), F7.
inline SysexString makeDump(std::size_t size, int opcode, int number, int seed = 0) {
  SysexString s = bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, opcode, number});
  for (std::size_t i = s.size(); i + 1 < size; ++i)
    s.push_back(toByte(static_cast<int>((i * 7 + static_cast<std::size_t>(seed) * 13 + 1) % 128)));
  s.push_back(toByte(0xF7));
  return s;
}

inline SysexString makeProgram(int opcode, int number, int seed = 0) {
  return makeDump(kProgramDumpLength, opcode, number, seed);
}
inline SysexString makeMix(int number, int seed = 0) {
  return makeDump(kMixDumpLength, op::MixDump, number, seed);
}
inline SysexString makeEffects(int opcode, int number, int seed = 0) {
  return makeDump(kEffectsDumpLength, opcode, number, seed);
}
inline SysexString makeGlobal(int seed = 0) {
  return makeDump(kGlobalDumpLength, op::GlobalDump, 0, seed);
}

// A whole bank of `kind` with the given opcode in every header and slot numbers.
inline std::vector<SysexString> makeBank(files::DumpKind kind, int opcode, int seedBase = 0) {
  std::vector<SysexString> out;
  const auto& info = shapeOf(kind);
  for (std::size_t i = 0; i < info.bankSlots; ++i)
    out.push_back(makeDump(info.length, opcode, static_cast<int>(i) & 0x7F,
                           seedBase + static_cast<int>(i)));
  return out;
}

}  // namespace vantor::test
