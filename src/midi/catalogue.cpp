/*
 * Builds and parses the instrument's SysEx messages and the short channel messages. The builders
 * clamp every field to its range instead of rejecting it. Most SysEx builders start from the
 * frame's head helper, append data bytes and close with 0xF7. The parsers check length, opcode and
 * data bytes before they unpack anything.
 */
#include "midi/catalogue.h"

#include <algorithm>

namespace vantor::midi {
namespace {

int clampTo(int value, int low, int high) { return std::clamp(value, low, high); }

}  // namespace

SysexString editParameterMessage(const ParameterAddress& a, int value) {
  const int v = clampTo(value, kEditValueMin, kEditValueMax);
  // Two fields share each byte. For example, mode 2 with function 8 gives b1 = 2 * 32 + 8 = 72.
  const int b1 = clampTo(a.mode, 0, 3) * 32 + clampTo(a.function, 0, 31);
  const int b2 = clampTo(a.sound, 0, 3) * 32 + clampTo(a.page, 0, 31);
  const int sign = v < 0 ? 1 : 0;
  const int b3 = clampTo(a.channel, 0, 15) * 8 + clampTo(a.pot, 0, 3) * 2 + sign;
  // A negative value travels as the sign bit in b3 plus v + 128 in b4. For -5, the sign is 1 and
  // b4 = 123, and the parser turns this back into 123 - 128 = -5.
  const int b4 = v < 0 ? v + 128 : v;
  SysexString s = headOf(op::EditParameter, b1);
  s.push_back(toByte(b2));
  s.push_back(toByte(b3));
  s.push_back(toByte(b4));
  s.push_back(toByte(0xF7));
  return s;
}

std::optional<EditParameter> parseEditParameterMessage(std::string_view m) {
  if (m.size() != kEditParameterLength || opcodeOf(m) != op::EditParameter ||
      byteAt(m, 10) != 0xF7)
    return std::nullopt;
  // Every data byte must be 7-bit, or the message is not read.
  for (std::size_t i = 6; i < 10; ++i)
    if (byteAt(m, i) > 0x7F) return std::nullopt;
  const int b1 = byteAt(m, 6), b2 = byteAt(m, 7), b3 = byteAt(m, 8), b4 = byteAt(m, 9);
  EditParameter p;
  p.address = {b1 >> 5, b1 & 31, b2 >> 5, b2 & 31, b3 >> 3, (b3 >> 1) & 3};
  p.value = (b3 & 1) ? b4 - 128 : b4;
  return p;
}

SysexString requestMessage(int opcode, int number) {
  SysexString s = headOf(opcode, number);
  s.push_back(toByte(0xF7));
  return s;
}

SysexString globalRequestMessage() {
  SysexString s = headOf(op::GlobalRequest, 0);
  // The head's last byte is the number slot, so overwriting it with 0xF7 keeps the message one
  // byte shorter than a request.
  s.back() = toByte(0xF7);  // no number byte
  return s;
}

SysexString modeSelectMessage(int mode) { return requestMessage(op::ModeSelect, clampTo(mode, 0, 1)); }

SysexString deviceInquiryMessage() { return bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}); }

bool isDeviceInquiryReply(std::string_view m) {
  return m.size() >= 16 && byteAt(m, 0) == 0xF0 && byteAt(m, 1) == 0x7E && byteAt(m, 3) == 0x06 &&
         byteAt(m, 4) == 0x02;
}

std::string romVersionTitle(std::string_view reply) {
  if (!isDeviceInquiryReply(reply)) return {};
  std::string title = "Alesis Rom Software Version ";
  title += reply[12];
  title += reply[13];
  title += '.';
  title += reply[14];
  title += reply[15];
  return title;
}

int shortMessageLength(int status) {
  const int kind = status & 0xF0;
  // For example, 0xC3 (program change) gives 2 and 0x93 gives 3. Among system statuses, 0xF2 gives
  // 3, and 0xF8 falls through to 1.
  if (kind == 0xC0 || kind == 0xD0) return 2;
  if (kind >= 0x80 && kind <= 0xE0) return 3;
  // System messages: song position 3, song select / quarter frame 2, others 1.
  if (status == 0xF2) return 3;
  if (status == 0xF1 || status == 0xF3) return 2;
  return 1;
}

SysexString shortMessage(int status, int data1, int data2) {
  SysexString s;
  // A status below 0x80 is raised to 0x80, so the first byte is always a status byte. Data bytes
  // beyond the status's length are not appended.
  const int st = clampTo(status, 0x80, 0xFF);
  s.push_back(toByte(st));
  const int n = shortMessageLength(st);
  if (n > 1) s.push_back(toByte(clampTo(data1, 0, 127)));
  if (n > 2) s.push_back(toByte(clampTo(data2, 0, 127)));
  return s;
}

SysexString bankSelectMessage(int channel, int bank) {
  // Bank select is sent as controller 0 carrying the bank number.
  return shortMessage(0xB0 + clampTo(channel, 0, 15), 0, clampTo(bank, 0, 127));
}

SysexString programChangeMessage(int channel, int number) {
  return shortMessage(0xC0 + clampTo(channel, 0, 15), clampTo(number, 0, 127));
}

std::vector<SysexString> programSelectMessages(int channel, int number, int bank) {
  std::vector<SysexString> out;
  // A negative bank sends only the program change.
  if (bank >= 0) out.push_back(bankSelectMessage(channel, bank));
  out.push_back(programChangeMessage(channel, number));
  return out;
}

}  // namespace vantor::midi
