#pragma once
// Every message the program exchanges with the instrument, built and read in
// this one place: requests, dump heads and lengths, the single-parameter edit
// message, the mode switch, the universal device inquiry and the short channel
// messages that select programs and mixes. The host (midi_host.h) sends them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/framing.h"
#include "model/sysex.h"

namespace vantor::midi {

// The frame's names (model/framing.h), as the catalogue's callers spell them.
namespace op = ::vantor::op;
using ::vantor::dumpLength;
using ::vantor::hasInstrumentHead;
using ::vantor::kEditParameterLength;
using ::vantor::kEffectsDumpLength;
using ::vantor::kGlobalDumpLength;
using ::vantor::kMixDumpLength;
using ::vantor::kMixEditBuffer;
using ::vantor::kProgramDumpLength;
using ::vantor::numberOf;
using ::vantor::opcodeOf;

// Where one parameter lives in the instrument's edit buffer.
struct ParameterAddress {
  int mode = 0;      // 0 global, 1 mix, 2 program, 3 effects
  int function = 0;  // 0..31
  int sound = 0;     // 0..3
  int page = 0;      // 0..31
  int channel = 0;   // 0..15
  int pot = 0;       // 0..3
  bool operator==(const ParameterAddress&) const = default;
};

// The value range an edit message carries.
inline constexpr int kEditValueMin = -128;
inline constexpr int kEditValueMax = 127;

// F0 00 00 0E 0E 10 b1 b2 b3 b4 F7. The value is clamped to -128..127 and every
// address field to its range, so no field spills into its neighbour.
SysexString editParameterMessage(const ParameterAddress& address, int value);

struct EditParameter {
  ParameterAddress address;
  int value = 0;
};
// Reads an 11-byte edit-parameter message back; nothing when it is not one.
std::optional<EditParameter> parseEditParameterMessage(std::string_view message);

// F0 00 00 0E 0E opcode number F7 (number clamped to 0..127).
SysexString requestMessage(int opcode, int number);
// F0 00 00 0E 0E 0B F7: the global request carries no number byte.
SysexString globalRequestMessage();
// F0 00 00 0E 0E 0D mode F7 (0 Program, 1 Mix).
SysexString modeSelectMessage(int mode);

// Re-heads a stored dump (the frame's reheadDump): its bytes from position 7
// to the end behind a new head F0 00 00 0E 0E opcode number.
inline SysexString Retarget(std::string_view dump, int opcode, int number) {
  return reheadDump(dump, opcode, number);
}

// The universal device inquiry F0 7E 7F 06 01 F7.
SysexString deviceInquiryMessage();
// A device-inquiry reply: F0 7E <device> 06 02 … of at least 16 bytes.
bool isDeviceInquiryReply(std::string_view message);
// "Alesis Rom Software Version " + bytes 12, 13, "." and bytes 14, 15 of a
// reply (each byte as the character of that code); empty when not a reply.
std::string romVersionTitle(std::string_view reply);

// Short channel messages. Channels are 0..15 (clamped), data bytes 0..127.
// Program change and channel pressure carry one data byte, the others two.
SysexString shortMessage(int status, int data1, int data2 = 0);
// Number of bytes a channel message with this status carries (1..3).
int shortMessageLength(int status);
SysexString bankSelectMessage(int channel, int bank);
SysexString programChangeMessage(int channel, int number);
// Bank select (when bank >= 0) followed by the program change.
std::vector<SysexString> programSelectMessages(int channel, int number, int bank);

}  // namespace vantor::midi
