#include "library/dump_records.h"

#include <array>

namespace vantor::files {

namespace {
constexpr std::array<int, 5> kFrameStart{0xF0, 0x00, 0x00, 0x0E, 0x0E};

// One row per kind: record length, user-bank opcode, records in a bank.
const DumpKindInfo kProgramInfo{kProgramDumpSize, kOpUserProgram, 128};
const DumpKindInfo kMixInfo{kMixDumpSize, kOpMix, 100};
const DumpKindInfo kEffectsInfo{kEffectsDumpSize, kOpUserEffects, 128};
const DumpKindInfo kGlobalInfo{kGlobalDumpSize, kOpGlobal, 1};
}  // namespace

const DumpKindInfo& kindInfo(DumpKind kind) {
  switch (kind) {
    case DumpKind::Program: return kProgramInfo;
    case DumpKind::Mix: return kMixInfo;
    case DumpKind::Effects: return kEffectsInfo;
    case DumpKind::Global: return kGlobalInfo;
  }
  return kProgramInfo;
}

bool isFramedRecord(std::string_view record) {
  if (record.size() < kHeaderSize + 1) return false;
  for (std::size_t i = 0; i < kFrameStart.size(); ++i)
    if (byteAt(record, i) != kFrameStart[i]) return false;
  if (byteAt(record, record.size() - 1) != 0xF7) return false;
  for (std::size_t i = kFrameStart.size(); i + 1 < record.size(); ++i)
    if (byteAt(record, i) >= 0x80) return false;
  return true;
}

bool isRecordOf(DumpKind kind, std::string_view record) {
  return record.size() == recordSize(kind) && isFramedRecord(record);
}

bool hasHeaderAt(std::string_view data, std::size_t offset, int opcode) {
  if (offset > data.size() || data.size() - offset < 6) return false;
  for (std::size_t i = 0; i < kFrameStart.size(); ++i)
    if (byteAt(data, offset + i) != kFrameStart[i]) return false;
  return byteAt(data, offset + 5) == opcode;
}

SysexString reheadDump(std::string_view record, int opcode, int number) {
  SysexString out = bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, opcode & 0x7F, number & 0x7F});
  if (record.size() > kHeaderSize) out.append(record.substr(kHeaderSize));
  return out;
}

SysexString reheadForUserSlot(DumpKind kind, std::string_view record, int slot) {
  return reheadDump(record, kindInfo(kind).userOpcode, slot);
}

std::optional<SysexString> buildBankText(DumpKind kind, const std::vector<SysexString>& dumps) {
  const DumpKindInfo& info = kindInfo(kind);
  if (dumps.size() != info.bankSlots) return std::nullopt;
  SysexString text;
  text.reserve(bankSize(kind));
  for (std::size_t slot = 0; slot < dumps.size(); ++slot) {
    if (!isRecordOf(kind, dumps[slot])) return std::nullopt;
    text += reheadForUserSlot(kind, dumps[slot], static_cast<int>(slot));
  }
  return text;
}

std::vector<SysexString> splitRecords(std::string_view data, std::size_t size,
                                      std::size_t maxCount) {
  std::vector<SysexString> out;
  if (size == 0) return out;
  for (std::size_t at = 0; at + size <= data.size(); at += size) {
    if (maxCount != 0 && out.size() >= maxCount) break;
    out.emplace_back(data.substr(at, size));
  }
  return out;
}

SysexString joinRecords(const std::vector<SysexString>& records) {
  SysexString out;
  for (const auto& r : records) out += r;
  return out;
}

}  // namespace vantor::files
