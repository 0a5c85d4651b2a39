/*
 * Reads, checks and writes the file kinds built from dump records, and produces the warning lines
 * of the load dialogs. Single files pass only at one record's exact length, and the
 * mix-with-programs file is sliced at fixed offsets. Banks and libraries go through checkBankLoad:
 * it picks a BankLoadRule by dialog kind, decides whether the length or extension fits, lets
 * readLibrary check each record's kind, and otherwise assembles the refusal lines. Append_ToFile
 * rewrites a whole library through writeFileAtomically.
 */
#include "library/file_formats.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "library/dump_all_file.h"
#include "library/file_io.h"
#include "library/file_kinds.h"

namespace vantor::files {

namespace {
// 166 + 16 x 408 = 6694, and the 83-byte effects dump after it ends the file at 6777,
// kMixWithProgramsSize.
constexpr std::size_t kMixWithProgramsEffectsOffset =
    kMixDumpLength + kMixWithProgramsChannels * kProgramDumpLength;  // 6694

// One row per load dialog: what it takes and what it says when refusing.
struct BankLoadRule {
  DumpKind kind;
  bool library;
  const char* refusal;  // first line of the warning
  const char* dumpAllHint;
};

const BankLoadRule& ruleOf(BankFileKind kind) {
  static const BankLoadRule rules[] = {
      {DumpKind::Program, false, "This is not a QS Program Bank File!",
       "If you want to load Program Bank from DumpAll"},
      {DumpKind::Mix, false, "This is not a QS Mix Bank File!",
       "If you want to load Mix Bank from DumpAll"},
      {DumpKind::Program, true, "This is not a QS Program/Library Bank File!",
       "If you want to load Program Bank from DumpAll"},
      {DumpKind::Mix, true, "This is not a QS Mix/Library Bank File!",
       "If you want to load Mix Bank from DumpAll"},
  };
  // The rows are indexed by the enumerator's value, so they must stay in BankFileKind's order:
  // program bank, mix bank, program library, mix library.
  return rules[static_cast<int>(kind)];
}
}  // namespace

bool hasExtension(const std::filesystem::path& path, std::string_view extension) {
  const std::string name = path.filename().string();
  if (name.size() < extension.size()) return false;
  // Only the tail of the file name is compared, with both sides lowered byte by byte; an extension
  // longer than the name never matches.
  return std::equal(extension.begin(), extension.end(), name.end() - static_cast<long>(extension.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

std::optional<SysexString> acceptSingleFile(DumpKind kind, std::string_view data) {
  if (!isRecordOf(kind, data)) return std::nullopt;
  return SysexString(data);
}

SysexString programForEditBuffer(std::string_view record, int editBuffer) {
  // An edit buffer outside 0..16 is clamped, so -1 goes to 0 and 20 goes to 16.
  return reheadDump(record, op::EditProgramDump, std::clamp(editBuffer, 0, 16));
}

SysexString mixForEditBuffer(std::string_view record) {
  return reheadDump(record, op::MixDump, kMixEditBuffer);
}

SysexString Make_InitFX() {
  return bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x08, 0x00,
                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x18, 0x06, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x30, 0x0C, 0x00,
                0x00, 0x63, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x63, 0x00, 0x00, 0x66, 0x00, 0x0A, 0x00, 0x30, 0x0C, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x46, 0x01, 0x00, 0x00, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x00, 0x00,
                0x63, 0x00, 0x00, 0x30, 0x0C, 0x00, 0x46, 0x01, 0x00, 0x00,
                0xF7});
}

SysexString joinMixWithPrograms(const MixWithPrograms& content) {
  // No part's length is checked here; a missing or short part just makes the text shorter than
  // 6777.
  SysexString out = content.mix;
  for (const auto& p : content.programs) out += p;
  out += content.effects;
  return out;
}

std::string incompleteDataText(std::size_t lengthReached) {
  return " Incomplete data " + std::to_string(lengthReached);
}

std::optional<MixWithPrograms> readMixWithPrograms(std::string_view data) {
  // The exact length makes every slice below a whole, in-range substring. Only framing is checked,
  // not which opcode each part carries.
  if (data.size() != kMixWithProgramsSize) return std::nullopt;
  MixWithPrograms out;
  out.mix = SysexString(data.substr(0, kMixDumpLength));
  for (std::size_t c = 0; c < kMixWithProgramsChannels; ++c)
    out.programs[c] = SysexString(data.substr(kMixDumpLength + c * kProgramDumpLength, kProgramDumpLength));
  out.effects = SysexString(data.substr(kMixWithProgramsEffectsOffset, kEffectsDumpLength));
  if (!isFramedRecord(out.mix) || !isFramedRecord(out.effects)) return std::nullopt;
  for (const auto& p : out.programs)
    if (!isFramedRecord(p)) return std::nullopt;
  return out;
}

std::optional<std::vector<SysexString>> readLibrary(DumpKind kind, std::string_view data,
                                                    std::size_t maxRecords) {
  // A record cut short at the end is damage, not a remainder to drop.
  if (data.size() % recordSize(kind) != 0) return std::nullopt;
  // Empty data passes the length check and yields an empty vector, which all_of accepts, so an
  // empty file reads as an empty library.
  auto records = splitRecords(data, recordSize(kind), maxRecords);
  if (!std::all_of(records.begin(), records.end(),
                   [&](const SysexString& r) { return dumpKindOf(r) == kind; }))
    return std::nullopt;
  return records;
}

BankLoad checkBankLoad(BankFileKind kind, const std::filesystem::path& path,
                       std::string_view data, std::size_t maxRecords) {
  const BankLoadRule& rule = ruleOf(kind);
  BankLoad load;
  // A program bank must be exactly 128 x 408 bytes. A library also fits at one record's length or
  // by its extension: a 1000-byte ".qlp" fits here, but then fails in readLibrary because 1000 is
  // not a multiple of 408.
  bool fits = data.size() == bankSize(rule.kind);
  if (rule.library)
    fits = fits || data.size() == recordSize(rule.kind) ||
           hasExtension(path, libraryExtension(rule.kind));
  if (fits) {
    if (auto records = readLibrary(rule.kind, data, rule.library ? maxRecords : 0)) {
      load.records = std::move(*records);
      return load;
    }
  }
  load.warning.push_back(rule.refusal);
  // A damaged file says where it breaks (a whole file of another kind needs
  // no such line).
  if (const FileContent content = classifyFile(path, data); !content.ok() && !data.empty())
    load.warning.push_back(content.error);
  // A file of a dump-all file's length gets the hint toward the dump-all manager instead of the
  // request to select again.
  if (data.size() == kDumpAllSize) {
    load.warning.push_back(rule.dumpAllHint);
    load.warning.push_back("- use DumpAll Manager!");
  } else {
    load.warning.push_back("Please select again!");
  }
  return load;
}

std::string_view libraryExtension(DumpKind kind) {
  switch (kind) {
    case DumpKind::Program: return ".qlp";
    case DumpKind::Mix: return ".qlm";
    case DumpKind::Effects: return ".lfx";
    case DumpKind::Global: break;
  }
  return {};
}

bool acceptableForLibrarian(DumpKind kind, const std::filesystem::path& path,
                            std::size_t length) {
  // Global has no library extension, and its empty extension would make hasExtension match every
  // file name.
  if (kind == DumpKind::Global) return false;
  return hasExtension(path, libraryExtension(kind)) || length == bankSize(kind) ||
         length == kDumpAllSize;
}

std::string fitText(std::string_view text, std::size_t width) {
  // Cuts or pads to exactly `width`: "Hall" at width 6 becomes "Hall  ", and "Reverb room" becomes
  // "Reverb".
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

SysexString effectLibraryRecord(std::string_view description, std::string_view dump) {
  // The description is fitted to 85 characters so every record has the same length, and
  // readEffectLibrary can cut the file every 85 + 83 = 168 bytes.
  return fitText(description, kEffectDescriptionSize) + std::string(dump);
}

std::vector<EffectLibraryEntry> readEffectLibrary(std::string_view data) {
  std::vector<EffectLibraryEntry> out;
  for (const auto& record : splitRecords(data, kEffectLibraryRecordSize))
    out.push_back({record.substr(0, kEffectDescriptionSize), record.substr(kEffectDescriptionSize)});
  return out;
}

SysexString writeEffectLibrary(const std::vector<EffectLibraryEntry>& entries) {
  SysexString out;
  for (const auto& e : entries) out += effectLibraryRecord(e.description, e.dump);
  return out;
}

std::optional<std::string> Append_ToFile(const std::filesystem::path& path, std::string_view record) {
  const std::string missing = "Path: " + path.string() + " does not exist!";
  std::error_code ec;
  // A bare file name refers to the current folder.
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec)) return missing;
  std::string content;
  if (std::filesystem::exists(path, ec)) {
    auto old = readFile(path);
    // An existing file that cannot be read is reported with the same "does not exist" text.
    if (!old) return missing;
    content = std::move(*old);
  }
  // The whole old content is read and written back with the record added, since the atomic write
  // replaces the file rather than appending to it.
  content.append(record);
  std::string error;
  if (!writeFileAtomically(path, content, &error)) return "Path: " + path.string() + " could not be written! " + error;
  return std::nullopt;
}

}  // namespace vantor::files
