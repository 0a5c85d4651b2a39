#pragma once
// The dump-all manager's own copy of the instrument's user memory: three
// columns (128 programs, 128 effects, 100 mixes) and a global dump, with the
// list lines, the column loads and saves, the messages of "Dump to QS" and
// the checks of "Save Dump All".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

struct DumpAllColumns {
  std::vector<SysexString> programs;  // DumpPrograms
  std::vector<SysexString> effects;   // DumpEffects
  std::vector<SysexString> mixes;     // DumpMixes
  SysexString global;                 // DumpGlobal, from a file

  std::vector<SysexString>& column(DumpKind kind);
  const std::vector<SysexString>& column(DumpKind kind) const;
};

// The list line of a slot: programs and mixes the slot number, two blanks and
// the name; effects "00" for slot 0, else the number and two blanks.
std::string dumpAllLine(DumpKind kind, int slot, std::string_view record);
std::vector<std::string> dumpAllLines(DumpKind kind, const std::vector<SysexString>& records);

// A full bank: the kind's count of complete framed records.
bool isFullColumn(DumpKind kind, const std::vector<SysexString>& records);

// Column "Load Bank": the records of a bank file of the column's kind (program
// records may carry the edit opcode 02, effects 08), or of the matching block
// of a 79479-byte dump-all file. Nothing for any other file.
std::optional<std::vector<SysexString>> readColumnFile(DumpKind kind, std::string_view data);
// The warning for a file that holds no such bank: path + " file does not
// contain QS Programs " (Effects, Mixes).
std::string columnRefusal(DumpKind kind, const std::filesystem::path& path);

// "Dump to QS" and "Save As Bank": every record re-headed for its user slot,
// in slot order; nothing when the column is not a full bank.
std::optional<std::vector<SysexString>> userBankMessages(DumpKind kind,
                                                        const std::vector<SysexString>& records);

// "Save Dump All": the first of the three column warnings that applies (in the
// order programs, effects, mixes), or nothing when all three are full banks.
std::optional<std::string> dumpAllColumnsRefusal(const DumpAllColumns& columns);
inline constexpr const char* kNoGlobalDumpData =
    "No QS Global Dump Data - DumpAll Sysex File cannot be created!";

// The global dump a save uses: the first complete one of `candidates`, in order.
std::optional<SysexString> firstGlobalDump(const std::vector<SysexString>& candidates);

// The dump-all file of the columns and `global`, or nothing when a part is
// incomplete.
std::optional<SysexString> dumpAllText(const DumpAllColumns& columns, const SysexString& global);

}  // namespace vantor::files
