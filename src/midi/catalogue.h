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

#include "model/sysex.h"

namespace vantor::midi {

// Opcodes of the instrument's SysEx messages (byte 5).
namespace op {
inline constexpr int UserProgramDump = 0x00;
inline constexpr int UserProgramRequest = 0x01;
inline constexpr int EditProgramDump = 0x02;
inline constexpr int EditProgramRequest = 0x03;
inline constexpr int UserEffectsDump = 0x06;
inline constexpr int UserEffectsRequest = 0x07;
inline constexpr int EditEffectsDump = 0x08;
inline constexpr int EditEffectsRequest = 0x09;
inline constexpr int GlobalDump = 0x0A;
inline constexpr int GlobalRequest = 0x0B;
inline constexpr int ModeSelect = 0x0D;
inline constexpr int MixDump = 0x0E;
inline constexpr int MixRequest = 0x0F;
inline constexpr int EditParameter = 0x10;
}  // namespace op

// Total lengths (frame included) that identify a complete dump.
inline constexpr std::size_t kProgramDumpLength = 408;
inline constexpr std::size_t kMixDumpLength = 166;
inline constexpr std::size_t kEffectsDumpLength = 83;
inline constexpr std::size_t kGlobalDumpLength = 31;
inline constexpr std::size_t kEditParameterLength = 11;
// The number byte of the mix edit buffer in opcodes 0E/0F.
inline constexpr int kMixEditBuffer = 100;

// Length of a complete dump with this opcode; 0 for an opcode that is no dump.
std::size_t dumpLength(int opcode);

// True when the message starts with F0 00 00 0E 0E (this instrument's head).
bool hasInstrumentHead(std::string_view message);
// Byte 5 / byte 6 of an instrument message, or -1 when the message is not one
// or is too short to carry it.
int opcodeOf(std::string_view message);
int numberOf(std::string_view message);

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

// Re-heads a stored dump: keeps its bytes from position 7 to the end (data and
// F7) behind a new head F0 00 00 0E 0E opcode number. A dump too short to carry
// data gets just the head and F7.
SysexString Retarget(std::string_view dump, int opcode, int number);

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
