/*
 * Reads and builds the frame of the instrument's messages: it checks for the head at any offset,
 * pulls out the opcode and number bytes, and makes new heads for requests or re-addressed dumps.
 */
#include "model/framing.h"

#include <algorithm>

namespace vantor {

bool hasInstrumentHead(std::string_view message) {
  return hasHeadAt(message, 0, -1);
}

bool hasHeadAt(std::string_view data, std::size_t offset, int opcode) {
  const std::size_t need = kSysexHead.size() + (opcode >= 0 ? 1 : 0);
  // The offset is tested first so that the subtraction cannot wrap. Matching an opcode needs one
  // more byte past the five head bytes.
  if (offset > data.size() || data.size() - offset < need) return false;
  for (std::size_t i = 0; i < kSysexHead.size(); ++i)
    if (byteAt(data, offset + i) != kSysexHead[i]) return false;
  return opcode < 0 || byteAt(data, offset + kSysexHead.size()) == opcode;
}

int opcodeOf(std::string_view message) {
  return hasInstrumentHead(message) && message.size() > 5 ? byteAt(message, 5) : -1;
}

int numberOf(std::string_view message) {
  return hasInstrumentHead(message) && message.size() > 6 ? byteAt(message, 6) : -1;
}

SysexString headOf(int opcode, int number) {
  SysexString s(kSysexHead.begin(), kSysexHead.end());
  s.push_back(toByte(std::clamp(opcode, 0, 127)));
  s.push_back(toByte(std::clamp(number, 0, 127)));
  return s;
}

SysexString reheadDump(std::string_view dump, int opcode, int number) {
  SysexString s = headOf(opcode, number);
  // A dump of seven bytes or fewer keeps nothing of its own and gets a lone F7.
  if (dump.size() > kDumpHeadLength)
    s.append(dump.substr(kDumpHeadLength));
  else
    s.push_back(toByte(0xF7));
  return s;
}

}  // namespace vantor
