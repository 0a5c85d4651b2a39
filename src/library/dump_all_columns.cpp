/*
 * Checks, reads and converts the three bank columns (programs, effects, mixes) that a dump-all
 * file is built from. readColumnFile accepts either a whole dump-all file or a single bank file
 * whose first message carries the kind's dump opcode. isFullColumn is the gate for every later
 * step. dumpAllText re-heads each record for its user slot and passes the three columns and a
 * global dump to buildDumpAll.
 */
#include "library/dump_all_columns.h"

#include "library/bank_lists.h"
#include "library/dump_all_file.h"
#include "library/file_formats.h"

namespace vantor::files {

std::vector<SysexString>& DumpAllColumns::column(DumpKind kind) {
  switch (kind) {
    case DumpKind::Effects: return effects;
    case DumpKind::Mix: return mixes;
    // Globals, and any other kind not named above, map to the program column.
    default: return programs;
  }
}

const std::vector<SysexString>& DumpAllColumns::column(DumpKind kind) const {
  // Reuses the non-const lookup so the kind-to-column mapping is written only once.
  return const_cast<DumpAllColumns*>(this)->column(kind);
}

std::string dumpAllLine(DumpKind kind, int slot, std::string_view record) {
  // Effect lines carry no name: slot 0 is just "00", and every other slot is its number plus two
  // spaces.
  if (kind == DumpKind::Effects) return slot == 0 ? "00" : slotNumber(slot) + "  ";
  return slotNumber(slot) + "  " + recordName(kind, record);
}

std::vector<std::string> dumpAllLines(DumpKind kind, const std::vector<SysexString>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (std::size_t k = 0; k < records.size(); ++k)
    lines.push_back(dumpAllLine(kind, static_cast<int>(k), records[k]));
  return lines;
}

bool isFullColumn(DumpKind kind, const std::vector<SysexString>& records) {
  // A column counts as full only with exactly the bank's slot count and every record valid for the
  // kind; an empty column fails.
  if (records.size() != shapeOf(kind).bankSlots) return false;
  for (const auto& r : records)
    if (!isRecordOf(kind, r)) return false;
  return true;
}

namespace {

// The opcodes a column takes a block by: the user dump's and the edit dump's.
bool isColumnHeader(DumpKind kind, std::string_view data) {
  switch (kind) {
    case DumpKind::Program:
      return hasHeadAt(data, 0, op::UserProgramDump) || hasHeadAt(data, 0, op::EditProgramDump);
    case DumpKind::Effects:
      return hasHeadAt(data, 0, op::UserEffectsDump) || hasHeadAt(data, 0, op::EditEffectsDump);
    case DumpKind::Mix: return hasHeadAt(data, 0, op::MixDump);
    case DumpKind::Global: return hasHeadAt(data, 0, op::GlobalDump);
  }
  return false;
}

}  // namespace

std::optional<std::vector<SysexString>> readColumnFile(DumpKind kind, std::string_view data) {
  // A file of the dump-all size is handled by readDumpAllBlock, whatever its first message.
  if (data.size() == kDumpAllSize) return readDumpAllBlock(kind, data);
  // Otherwise the file must be exactly one bank long and start with a header this kind accepts;
  // the split records must then pass isFullColumn.
  if (data.size() != bankSize(kind) || !isColumnHeader(kind, data)) return std::nullopt;
  auto records = splitRecords(data, recordSize(kind));
  if (!isFullColumn(kind, records)) return std::nullopt;
  return records;
}

std::string columnRefusal(DumpKind kind, const std::filesystem::path& path) {
  const char* what = kind == DumpKind::Effects ? "Effects" : kind == DumpKind::Mix ? "Mixes" : "Programs";
  return path.string() + " file does not contain QS " + what + " ";
}

std::optional<std::vector<SysexString>> userBankMessages(DumpKind kind,
                                                        const std::vector<SysexString>& records) {
  // Returns nothing for an incomplete column. Otherwise record k is re-headed for user slot k, so
  // the record order sets the target slot.
  if (!isFullColumn(kind, records)) return std::nullopt;
  std::vector<SysexString> out;
  out.reserve(records.size());
  for (std::size_t k = 0; k < records.size(); ++k)
    out.push_back(reheadForUserSlot(kind, records[k], static_cast<int>(k)));
  return out;
}

std::optional<std::string> dumpAllColumnsRefusal(const DumpAllColumns& columns) {
  // The columns are checked in order (programs, then effects, then mixes), and only the first
  // missing column is reported.
  if (!isFullColumn(DumpKind::Program, columns.programs))
    return "No QS Program Bank Dump Data - DumpAll Sysex File cannot be created!";
  if (!isFullColumn(DumpKind::Effects, columns.effects))
    return "No QS Effect Bank Dump Data - DumpAll Sysex File cannot be created!";
  if (!isFullColumn(DumpKind::Mix, columns.mixes))
    return "No QS Mix Bank Dump Data - DumpAll Sysex File cannot be created!";
  return std::nullopt;
}

std::optional<SysexString> firstGlobalDump(const std::vector<SysexString>& candidates) {
  // Returns the first candidate that is a valid global record; later matches are ignored.
  for (const auto& c : candidates)
    if (isRecordOf(DumpKind::Global, c)) return c;
  return std::nullopt;
}

std::optional<SysexString> dumpAllText(const DumpAllColumns& columns, const SysexString& global) {
  // This refusal check is what makes the three dereferences below valid, since each column has
  // just passed isFullColumn. The global record itself is passed on without any check here.
  if (dumpAllColumnsRefusal(columns)) return std::nullopt;
  DumpAllContent content;
  content.programs = *userBankMessages(DumpKind::Program, columns.programs);
  content.effects = *userBankMessages(DumpKind::Effects, columns.effects);
  content.mixes = *userBankMessages(DumpKind::Mix, columns.mixes);
  content.global = global;
  return buildDumpAll(content);
}

}  // namespace vantor::files
