#pragma once
// The dump messages the files are made of. Every file of the instrument's data
// is its own SysEx messages laid end to end; a record is one whole message,
// recognised by its exact length and its framing.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/framing.h"
#include "model/sysex.h"

namespace vantor::files {

// The lengths, opcodes, bank shapes and kinds are the frame's (model/framing.h).
using ::vantor::DumpKind;

inline std::size_t recordSize(DumpKind kind) { return shapeOf(kind).length; }
inline std::size_t bankSize(DumpKind kind) {
  return shapeOf(kind).length * shapeOf(kind).bankSlots;
}

// True when `record` is framed as a message of this instrument: F0 00 00 0E 0E
// first, F7 last, every byte between below 80 hex. Records read from files are
// used only when they pass this.
bool isFramedRecord(std::string_view record);

// True when `record` is a framed record of `kind`'s exact length.
bool isRecordOf(DumpKind kind, std::string_view record);

// Re-heading is the frame's reheadDump (model/framing.h).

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
