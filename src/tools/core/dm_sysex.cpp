/*
 * Builds and inspects the DM drum machines' SysEx messages. Every outgoing message starts with the
 * same seven-byte head. A message's kind is decided by its length alone, once it is framed by F0
 * and F7. Edits go through the byte and name setters, which never touch the header, checksum or
 * closing byte; DM_Checksum recomputes the checksum before sending.
 */
#include "tools/core/dm_sysex.h"

#include <algorithm>

namespace vantor::tools {

namespace {
// The head is seven bytes, so a request is 8 bytes and the text message is 7 + 32 + 1 = 40. The
// command is masked to 7 bits, so 0xC1 would go out as 0x41.
SysexString head(int model, int channel, int command) {
  SysexString m;
  for (int b : {0xF0, 0x00, 0x00, 0x0E, dmModelByte(model), std::clamp(channel, 0, 15), command & 0x7F})
    m.push_back(static_cast<char>(b));
  return m;
}
}  // namespace

// Only model 0 gets 6; every other value, including out-of-range ones, gets 19.
int dmModelByte(int model) { return model == 0 ? 6 : 19; }

SysexString dmTextMessage(int model, int channel) {
  SysexString m = head(model, channel, kDmCommandText);
  std::string text = "Vantor";
  // resize pads with blanks up to 32, and it would truncate a longer text.
  text.resize(32, ' ');
  m += text;
  m.push_back(static_cast<char>(0xF7));
  return m;
}

SysexString dmRequest(int model, int channel, int command) {
  SysexString m = head(model, channel, command);
  m.push_back(static_cast<char>(0xF7));
  return m;
}

DmDump dmDumpKind(std::string_view m) {
  if (m.empty() || static_cast<unsigned char>(m.front()) != 0xF0 ||
      static_cast<unsigned char>(m.back()) != 0xF7)
    return DmDump::None;
  // The head bytes are not checked, so any framed message of 343 or 69 bytes is accepted.
  if (m.size() == kDrumsetDumpSize) return DmDump::Drumset;
  if (m.size() == kTriggerSetupDumpSize) return DmDump::TriggerSetup;
  return DmDump::None;
}

void DM_Checksum(SysexString& dump) {
  if (dump.size() != kDrumsetDumpSize && dump.size() != kTriggerSetupDumpSize) return;
  unsigned sum = 0;
  // The loop stops before the last two bytes. In a 69-byte message it sums bytes 7..66, writes to
  // 67 and leaves the F7 at 68.
  for (std::size_t i = 7; i + 2 < dump.size(); ++i) sum += static_cast<unsigned char>(dump[i]);
  dump[dump.size() - 2] = static_cast<char>(sum & 0x7F);
}

std::string drumsetName(std::string_view dump) {
  // A message too short to hold the 14 name bytes gives an empty name.
  if (dump.size() < kDrumsetNameOffset + kDrumsetNameLength) return {};
  return std::string(dump.substr(kDrumsetNameOffset, kDrumsetNameLength));
}

void setDrumsetName(SysexString& dump, std::string_view name) {
  if (dump.size() < kDrumsetNameOffset + kDrumsetNameLength) return;
  for (std::size_t i = 0; i < kDrumsetNameLength; ++i) {
    const unsigned char c = i < name.size() ? static_cast<unsigned char>(name[i]) : ' ';
    dump[kDrumsetNameOffset + i] = static_cast<char>(c >= 32 && c <= 126 ? c : ' ');
  }
}

std::size_t triggerFieldOffset(int trigger, int field) {
  const auto t = static_cast<std::size_t>(std::clamp(trigger, 0, kDmTriggers - 1));
  // Field 0 (gain) lies at 7..18, one byte per trigger. The other fields follow in groups of four
  // per trigger from 19. For example, trigger 2 field 3 is 19 + 8 + 2 = 29, and trigger 11 field 4
  // is 66, the last data byte. Fields above 4 count as 4.
  if (field <= 0) return 7 + t;
  return 19 + 4 * t + static_cast<std::size_t>(std::min(field, kTriggerFields - 1) - 1);
}

int dmByte(std::string_view dump, std::size_t offset) {
  return offset < dump.size() ? static_cast<unsigned char>(dump[offset]) : 0;
}

void setDmByte(SysexString& dump, std::size_t offset, int value) {
  // The checksum and the closing F7 are never data.
  if (offset < 7 || offset + 2 >= dump.size()) return;
  dump[offset] = static_cast<char>(std::clamp(value, 0, 127));
}

}  // namespace vantor::tools
