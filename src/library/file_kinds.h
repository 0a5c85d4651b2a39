#pragma once
// What a file of dumps is, or where it breaks. Every file of this
// instrument's data is its dumps laid end to end; a file is used only when it
// is wholly one of the known kinds, so that a damaged backup is refused with
// the place of the damage instead of being used in part.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

// The kind of a dump by its opcode and length: program 00 or 02 (408 bytes),
// mix 0E (166), effects 06 or 08 (83), global 0A (31); nothing for any other
// message. The record must be framed.
std::optional<DumpKind> dumpKindOf(std::string_view record);

// The dumps of `data` end to end. `damage` is empty when every byte belongs
// to a whole dump, else it tells the first place that breaks, counting
// records from 1 and bytes from 0: "record 128 is cut short at byte 52124".
struct DumpWalk {
  std::vector<SysexString> records;  // the whole dumps before the damage
  std::string damage;
};
DumpWalk walkDumps(std::string_view data);

// A file's kind ("single program", "program bank", "dump-all", "mix with
// programs", "program library", "effect library", ...) and
// its records in file order, or `error` saying why it is none of them.
struct FileContent {
  std::string kind;
  std::vector<SysexString> records;
  std::string error;
  bool ok() const { return error.empty(); }
};
FileContent classifyFile(const std::filesystem::path& path, std::string_view data);

}  // namespace vantor::files
