#pragma once
// The frame of every SysEx message of the instrument, in this one place: the
// head bytes, the opcodes, the lengths of the complete dumps, the shape of
// the banks and the one kind enum for programs, mixes, effects and the global
// data. The model's codecs, the MIDI catalogue and transfers, the file layer,
// the virtual instrument and the command-line tool all read it from here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/sysex.h"

namespace vantor {

// F0 00 00 0E 0E: start of every message of the instrument (Alesis, QuadraSynth family).
inline constexpr std::array<std::uint8_t, 5> kSysexHead = {0xF0, 0x00, 0x00, 0x0E, 0x0E};
// Head bytes before the packed data of a dump: the head, the opcode and the number.
inline constexpr std::size_t kDumpHeadLength = 7;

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

// The banks: 0 user, 1..3 presets, 4 General MIDI, 5..20 cards.
inline constexpr int kBankCount = 21;
inline constexpr int kProgramsPerBank = 128;
inline constexpr int kMixesPerBank = 100;
inline constexpr int kEffectsPerBank = 128;

// The kinds of dump: what a bank, a library, a dump-all block or a transfer holds.
enum class DumpKind { Program, Mix, Effects, Global };

// One row per kind.
struct DumpShape {
  std::size_t length;  // a complete dump, frame included
  int userDump;        // the opcode a dump carries in a user slot
  int userRequest;     // the request for one user slot
  int editDump;        // the opcode of the edit buffer's dump
  std::size_t bankSlots;  // slots in a whole bank (1 for the global dump)
};

constexpr DumpShape shapeOf(DumpKind kind) {
  switch (kind) {
    case DumpKind::Program:
      return {kProgramDumpLength, op::UserProgramDump, op::UserProgramRequest, op::EditProgramDump,
              kProgramsPerBank};
    case DumpKind::Mix:
      return {kMixDumpLength, op::MixDump, op::MixRequest, op::MixDump, kMixesPerBank};
    case DumpKind::Effects:
      return {kEffectsDumpLength, op::UserEffectsDump, op::UserEffectsRequest, op::EditEffectsDump,
              kEffectsPerBank};
    case DumpKind::Global:
      return {kGlobalDumpLength, op::GlobalDump, op::GlobalRequest, op::GlobalDump, 1};
  }
  return {kProgramDumpLength, op::UserProgramDump, op::UserProgramRequest, op::EditProgramDump,
          kProgramsPerBank};
}

// Length of a complete dump with this opcode; 0 for an opcode that is no dump.
constexpr std::size_t dumpLength(int opcode) {
  switch (opcode) {
    case op::UserProgramDump:
    case op::EditProgramDump: return kProgramDumpLength;
    case op::MixDump: return kMixDumpLength;
    case op::UserEffectsDump:
    case op::EditEffectsDump: return kEffectsDumpLength;
    case op::GlobalDump: return kGlobalDumpLength;
    default: return 0;
  }
}

// True when the message starts with F0 00 00 0E 0E (this instrument's head).
bool hasInstrumentHead(std::string_view message);
// True when the six bytes at `offset` are the head followed by `opcode`.
bool hasHeadAt(std::string_view data, std::size_t offset, int opcode);
// Byte 5 / byte 6 of an instrument message, or -1 when the message is not one
// or is too short to carry it.
int opcodeOf(std::string_view message);
int numberOf(std::string_view message);

// F0 00 00 0E 0E opcode number (each clamped to 0..127), no end byte.
SysexString headOf(int opcode, int number);

// Re-heads a stored dump: keeps its bytes from position 7 to the end (data and
// F7) behind a new head F0 00 00 0E 0E opcode number (each clamped to 0..127).
// A dump too short to carry data gets just the head and F7.
SysexString reheadDump(std::string_view dump, int opcode, int number);

}  // namespace vantor
