#pragma once
// The dump messages the files are made of. Every file of the instrument's data
// is its own SysEx messages laid end to end; a record is one whole message,
// recognised by its exact length and its framing.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/sysex.h"

namespace vantor::files {

inline constexpr std::size_t kProgramDumpSize = 408;
inline constexpr std::size_t kMixDumpSize = 166;
inline constexpr std::size_t kEffectsDumpSize = 83;
inline constexpr std::size_t kGlobalDumpSize = 31;
inline constexpr std::size_t kHeaderSize = 7;  // F0 00 00 0E 0E, opcode, number

// Opcodes of the dumps (byte 5).
inline constexpr int kOpUserProgram = 0x00;
inline constexpr int kOpEditProgram = 0x02;
inline constexpr int kOpUserEffects = 0x06;
inline constexpr int kOpEditEffects = 0x08;
inline constexpr int kOpGlobal = 0x0A;
inline constexpr int kOpMix = 0x0E;
inline constexpr int kMixEditBuffer = 100;  // number byte of the mix edit buffer

// The kinds of dump a bank, library or dump-all block holds.
enum class DumpKind { Program, Mix, Effects, Global };

struct DumpKindInfo {
  std::size_t recordSize;
  int userOpcode;       // the opcode a record carries in a user bank
  std::size_t bankSlots;  // records in a whole bank (1 for the global dump)
};

const DumpKindInfo& kindInfo(DumpKind kind);
inline std::size_t recordSize(DumpKind kind) { return kindInfo(kind).recordSize; }
inline std::size_t bankSize(DumpKind kind) {
  return kindInfo(kind).recordSize * kindInfo(kind).bankSlots;
}

// True when `record` is framed as a message of this instrument: F0 00 00 0E 0E
// first, F7 last, every byte between below 80 hex. Records read from files are
// used only when they pass this.
bool isFramedRecord(std::string_view record);

// True when `record` is a framed record of `kind`'s exact length.
bool isRecordOf(DumpKind kind, std::string_view record);

// True when the six bytes at `offset` are F0 00 00 0E 0E followed by `opcode`.
bool hasHeaderAt(std::string_view data, std::size_t offset, int opcode);

// Re-heading: F0 00 00 0E 0E, `opcode`, `number`, then the record from byte 7
// to its end. The stored header (edit or user opcode, old slot) is discarded.
// `number` is kept within 0..127.
SysexString reheadDump(std::string_view record, int opcode, int number);

// Re-heads `record` for user slot `slot` of its kind (opcode 00, 0E or 06).
SysexString reheadForUserSlot(DumpKind kind, std::string_view record, int slot);

// The bank text of `dumps` (128 programs or effects, 100 mixes), each record
// re-headed for its slot, in slot order. Nothing when there are not exactly a
// bank's records or one of them is not a complete framed dump of the kind.
std::optional<SysexString> buildBankText(DumpKind kind, const std::vector<SysexString>& dumps);

// Cuts `data` into whole records of `size` bytes, at most `maxCount` (all when
// `maxCount` is 0); a remainder shorter than a record is dropped.
std::vector<SysexString> splitRecords(std::string_view data, std::size_t size,
                                      std::size_t maxCount = 0);

// Joins records end to end.
SysexString joinRecords(const std::vector<SysexString>& records);

}  // namespace vantor::files
