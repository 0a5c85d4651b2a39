#include "library/bank_lists.h"

#include <cstdio>

#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"

namespace vantor::files {

namespace {

// The name is the first ten 7-bit fields of the record: programs from bit 8,
// mixes from bit 5; both lie in the first two groups of eight packed bytes.
constexpr int kNameGroups = 2;
constexpr int kNameWidth = 7;

int firstNameBit(DumpKind kind) { return kind == DumpKind::Program ? 8 : 5; }

}  // namespace

std::string recordName(DumpKind kind, std::string_view record) {
  if (!isRecordOf(kind, record) || (kind != DumpKind::Program && kind != DumpKind::Mix))
    return std::string(static_cast<std::size_t>(kNameLength), ' ');
  if (kind == DumpKind::Mix) return Peek_Mix_Name(record);
  ProgramRecord work;
  Unpack_Prog(work, record);
  return Codes_To_Name(work.Name);
}

SysexString renamedRecord(DumpKind kind, std::string_view record, std::string_view text) {
  if (!isRecordOf(kind, record) || (kind != DumpKind::Program && kind != DumpKind::Mix))
    return SysexString(record);
  std::vector<std::uint8_t> head = Unpack_Bytes(record, kNameGroups);
  const NameCodes codes = Name_To_Codes(text);
  for (int k = 0; k < kNameLength; ++k)
    writeBits(head, firstNameBit(kind) + kNameWidth * k, kNameWidth,
              limitNameCode(codes[static_cast<std::size_t>(k)]));
  const SysexString packed = Pack_Bytes(std::span<const std::uint8_t>(head));
  SysexString out(record);
  out.replace(kHeaderSize, packed.size(), packed);
  return out;
}

std::string slotNumber(int slot) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", slot);
  return text;
}

std::string slotListText(const std::vector<int>& slots) {
  std::string out;
  for (std::size_t i = 0; i < slots.size();) {
    std::size_t j = i;
    while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(slots[i]);
    if (j > i) out += "-" + std::to_string(slots[j]);
    i = j + 1;
  }
  return out;
}

}  // namespace vantor::files
