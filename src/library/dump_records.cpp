/*
 * Checks and assembles the raw SysEx records that every file here is built from. isFramedRecord
 * and isRecordOf decide whether a record is usable. buildBankText validates a full column and
 * re-heads it in slot order. splitRecords and joinRecords cut data into fixed-size records and
 * join them back.
 */
#include "library/dump_records.h"

#include <array>

namespace vantor::files {

bool isFramedRecord(std::string_view record) {
  if (record.size() < kDumpHeadLength + 1) return false;
  if (!hasInstrumentHead(record)) return false;
  if (byteAt(record, record.size() - 1) != 0xF7) return false;
  // The scan starts after the SysEx head and stops before the final F7, so only the bytes in
  // between are required to be below 80 hex.
  for (std::size_t i = kSysexHead.size(); i + 1 < record.size(); ++i)
    if (byteAt(record, i) >= 0x80) return false;
  return true;
}

bool isRecordOf(DumpKind kind, std::string_view record) {
  return record.size() == recordSize(kind) && isFramedRecord(record);
}

SysexString reheadForUserSlot(DumpKind kind, std::string_view record, int slot) {
  return reheadDump(record, shapeOf(kind).userDump, slot);
}

std::optional<SysexString> buildBankText(DumpKind kind, const std::vector<SysexString>& dumps) {
  const DumpShape& info = shapeOf(kind);
  if (dumps.size() != info.bankSlots) return std::nullopt;
  SysexString text;
  text.reserve(bankSize(kind));
  for (std::size_t slot = 0; slot < dumps.size(); ++slot) {
    if (!isRecordOf(kind, dumps[slot])) return std::nullopt;
    // The slot is the record's index in the vector, so the first record is re-headed for slot 0.
    text += reheadForUserSlot(kind, dumps[slot], static_cast<int>(slot));
  }
  return text;
}

std::vector<SysexString> splitRecords(std::string_view data, std::size_t size,
                                      std::size_t maxCount) {
  std::vector<SysexString> out;
  // A zero size would never advance the loop, so it yields no records. For example, 1000 bytes cut
  // at 408 give two records, and the last 184 bytes are dropped.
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
