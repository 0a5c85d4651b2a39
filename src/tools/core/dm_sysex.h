#pragma once
// The DM drum machines' own SysEx messages: F0 00 00 0E, model byte, channel
// byte, command byte, data, F7. The editor asks for the drumset edit buffer
// (command 41) and the trigger setup (45), edits the replies in place and
// sends them back with a fresh checksum.

#include <array>
#include <string>
#include <string_view>

#include "model/sysex.h"

namespace vantor::tools {

inline constexpr std::array<const char*, 3> kDmModelNames = {"DM 4 ", "DM 5", "DM PRO"};
inline constexpr std::size_t kDrumsetDumpSize = 343;
inline constexpr std::size_t kTriggerSetupDumpSize = 69;
inline constexpr int kDmTriggers = 12;
inline constexpr int kDmCommandText = 0x04;
inline constexpr int kDmRequestDrumset = 0x41;
inline constexpr int kDmRequestTriggerSetup = 0x45;

// 6 for "DM 4 ", 19 for "DM 5" and "DM PRO" (model 0..2; others as "DM 5").
int dmModelByte(int model);
// The 40-byte command-04 text message: "Vantor" padded with blanks to 32.
SysexString dmTextMessage(int model, int channel);
// An 8-byte request: command 41 (drumset) or 45 (trigger setup).
SysexString dmRequest(int model, int channel, int command);

enum class DmDump { None, Drumset, TriggerSetup };
// A framed message of 343 or 69 bytes; anything else is None.
DmDump dmDumpKind(std::string_view message);

// Sum of the data bytes from offset 7 up to the byte before the checksum,
// low 7 bits, stored in the checksum byte. Messages of other lengths are left.
void DM_Checksum(SysexString& dump);

// Drumset fields. Trigger 0..11 and the foot switches hold note − 36 (0..60).
inline constexpr std::size_t kDrumsetNameOffset = 7;
inline constexpr std::size_t kDrumsetNameLength = 14;
inline constexpr std::size_t kDrumsetRootOffset = 21;
inline constexpr std::size_t kFootClosingOffset = 22;
inline constexpr std::size_t kFootHeldOffset = 23;
inline constexpr std::size_t kTriggerNoteOffset = 24;
inline constexpr int kDmNoteBase = 36;
inline constexpr int kDmNoteMax = 60;
inline constexpr int kDmRootMax = 67;

std::string drumsetName(std::string_view dump);
// Writes the name padded with blanks to 14 characters; characters outside
// 32..126 become blanks so every byte stays 7-bit.
void setDrumsetName(SysexString& dump, std::string_view name);

// Trigger setup: field 0 gain, 1 curve, 2 crosstalk, 3 noise floor, 4 decay.
inline constexpr int kTriggerFields = 5;
inline constexpr std::array<const char*, kTriggerFields> kTriggerFieldNames = {
    "Gain", "Curve", "CrossT", "Noise", "Decay"};
std::size_t triggerFieldOffset(int trigger, int field);

// Reads a byte (0 when outside the message) and writes one clamped to 0..127
// (nothing when outside the message).
int dmByte(std::string_view dump, std::size_t offset);
void setDmByte(SysexString& dump, std::size_t offset, int value);

}  // namespace vantor::tools
