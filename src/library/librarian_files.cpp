/*
 * Turns one listed file into librarian entries and makes in-place edits to library files.
 * parseLibrarianData chooses how to read by extension, then by exact bank size, then by dump-all
 * size: program and mix libraries are walked message by message, while effect libraries, banks and
 * dump-all blocks are split into fixed records. Each entry keeps its offset and byte count in the
 * file, which replaceLibraryEntry later uses to check the file is unchanged and to splice new
 * bytes in. recordName and renamedRecord touch only the name bits of a packed program or mix.
 */
#include "library/librarian_files.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "library/dump_all_file.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"

namespace vantor::files {

namespace {

constexpr unsigned char kStart = 0xF0;
constexpr unsigned char kEnd = 0xF7;

bool isNameField(std::string_view fieldName) { return fieldName.substr(0, 5) == "Name["; }

// The record bytes a program's name needs: the name fields end in byte 9.
constexpr std::size_t kProgramNameBytes = 16;

const char* kindWord(DumpKind kind) {
  switch (kind) {
    case DumpKind::Program: return "program";
    case DumpKind::Mix: return "mix";
    case DumpKind::Effects: return "effects";
    case DumpKind::Global: break;
  }
  return "global";
}

std::string damagedLine(DumpKind kind, std::size_t number, std::size_t offset) {
  return "Record " + std::to_string(number) + " (at byte " + std::to_string(offset) +
         ") is not a complete " + kindWord(kind) + " dump.";
}

// Programs and mixes of a library file: one message after the other. A
// message runs from F0 to the next F7; one that meets another F0 first, or
// the end of the data, is cut short. Bytes outside any message are skipped
// and named.
void walkMessages(DumpKind kind, std::string_view data, LibrarianRead& out) {
  const std::size_t size = recordSize(kind);
  std::size_t at = 0;
  std::size_t number = 0;
  const char* const base = data.data();
  while (at < data.size()) {
    // Stray bytes up to the next F0, or to the end, are reported as one range and skipped: "00 01
    // F0 ..." gives "Bytes 0 to 1 are not part of a record."
    if (static_cast<unsigned char>(data[at]) != kStart) {
      const void* next = std::memchr(base + at, kStart, data.size() - at);
      const std::size_t to = next ? static_cast<std::size_t>(static_cast<const char*>(next) - base) : data.size();
      out.damaged.push_back("Bytes " + std::to_string(at) + " to " + std::to_string(to - 1) +
                            " are not part of a record.");
      at = to;
      continue;
    }
    std::size_t end = at + 1;
    // A complete record has its F7 exactly at its last byte: look there first.
    if (at + size <= data.size() && static_cast<unsigned char>(data[at + size - 1]) == kEnd &&
        isFramedRecord(data.substr(at, size))) {
      end = at + size;
    } else {
      // Otherwise the message ends after the next F7, before the next F0, or at the end of the
      // data, so a broken record does not swallow the one after it.
      while (end < data.size()) {
        const auto b = static_cast<unsigned char>(data[end]);
        if (b == kEnd) {
          ++end;
          break;
        }
        if (b == kStart) break;
        ++end;
      }
    }
    // Numbers count messages only, not skipped byte ranges.
    ++number;
    const std::string_view message = data.substr(at, end - at);
    // Only a framed message of exactly the kind's size becomes an entry, and its size in the file
    // equals the record's.
    if (message.size() == size && isFramedRecord(message))
      out.entries.push_back({recordName(kind, message), SysexString(message), at, size});
    else
      out.damaged.push_back(damagedLine(kind, number, at));
    at = end;
  }
}

// Records of fixed size laid end to end (banks, dump-all blocks).
void takeFixed(DumpKind kind, const std::vector<SysexString>& records, std::size_t firstOffset,
               LibrarianRead& out) {
  const std::size_t size = recordSize(kind);
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Offsets are computed, not searched: with size 408 and a block starting at 1000, record 2 (k
    // = 2) lies at 1816.
    const std::size_t offset = firstOffset + k * size;
    if (!isRecordOf(kind, records[k])) {
      out.damaged.push_back(damagedLine(kind, k + 1, offset));
      continue;
    }
    // Effects records have no name here, so the zero-based slot number is the text.
    const std::string text = kind == DumpKind::Effects ? std::to_string(k) : recordName(kind, records[k]);
    out.entries.push_back({text, records[k], offset, size});
  }
}

void readEffectLibraryEntries(std::string_view data, LibrarianRead& out) {
  // Only whole records are read; the remainder is reported once at the end.
  const std::size_t whole = data.size() / kEffectLibraryRecordSize;
  for (std::size_t k = 0; k < whole; ++k) {
    const std::size_t offset = k * kEffectLibraryRecordSize;
    const std::string_view dump = data.substr(offset + kEffectDescriptionSize, kEffectsDumpLength);
    if (!isRecordOf(DumpKind::Effects, dump)) {
      out.damaged.push_back(damagedLine(DumpKind::Effects, k + 1, offset));
      continue;
    }
    // Past the limit, good records are counted but not listed, while damaged ones are still
    // reported.
    if (out.entries.size() == kEffectLibraryLimit) {
      ++out.notListed;
      continue;
    }
    // The description bytes are kept as stored, and the entry's size covers description and dump.
    out.entries.push_back({std::string(data.substr(offset, kEffectDescriptionSize)), SysexString(dump),
                           offset, kEffectLibraryRecordSize});
  }
  if (data.size() % kEffectLibraryRecordSize != 0)
    out.damaged.push_back("The last " + std::to_string(data.size() % kEffectLibraryRecordSize) +
                          " bytes are not a whole record.");
}

// The offset of a kind's block in a dump-all file, found by the same walk
// the dump-all reader uses.
std::optional<std::size_t> blockOffset(DumpKind kind, std::string_view data) {
  // The first block of the kind wins; nothing when the walk finds none.
  for (const auto& block : walkDumpAll(data))
    if (block.kind == kind) return block.offset;
  return std::nullopt;
}

}  // namespace

DumpKind dumpKindOf(LibrarianKind kind) {
  switch (kind) {
    case LibrarianKind::Program: return DumpKind::Program;
    case LibrarianKind::Mix: return DumpKind::Mix;
    case LibrarianKind::Effect: return DumpKind::Effects;
  }
  // Reached only for a value outside the three cases.
  return DumpKind::Program;
}

std::string recordName(DumpKind kind, std::string_view record) {
  if (kind == DumpKind::Mix) return Peek_Mix_Name(record);
  // Effects and global records give an empty name.
  if (kind != DumpKind::Program) return {};
  std::array<std::uint8_t, kProgramNameBytes> block{};
  // Only the packed bytes covering the first 16 unpacked bytes are unpacked, which holds every
  // name field.
  unpackData(packedPart(record, packedLength(kProgramNameBytes)), std::span<std::uint8_t>(block));
  NameCodes codes{};
  int k = 0;
  // Name fields are read in the order programHeaderFields lists them, up to kNameLength codes.
  for (const auto& f : programHeaderFields())
    if (isNameField(f.name) && k < kNameLength) codes[k++] = static_cast<std::int16_t>(f.read(block, 0));
  return Codes_To_Name(codes);
}

std::optional<SysexString> renamedRecord(DumpKind kind, std::string_view record, std::string_view name) {
  if ((kind != DumpKind::Program && kind != DumpKind::Mix) || !isRecordOf(kind, record)) return std::nullopt;
  const bool program = kind == DumpKind::Program;
  const std::size_t blockLength = program ? kProgramBlockLength : kMixImageLength;
  const std::size_t packed = program ? kProgramPackedLength : kMixPackedLength;
  std::vector<std::uint8_t> block;
  // The whole block is unpacked so every bit outside the name can be packed back unchanged.
  unpackData(packedPart(record, packed), blockLength, block);
  const NameCodes codes = Name_To_Codes(name);
  auto write = [&](const auto& fields) {
    int k = 0;
    for (const auto& f : fields) {
      if (!isNameField(f.name) || k >= kNameLength) continue;
      // Each code is clamped to 0..kMaxNameCode, then shifted by the field's offset before its
      // bits are written.
      const int code = std::clamp<int>(codes[k++], 0, kMaxNameCode);
      writeBits(block, f.bit, f.width, code + f.offset);
    }
  };
  if (program)
    write(programHeaderFields());
  else
    write(mixHeaderFields());
  // The new dump reuses the original's bytes 5 and 6, the first being the opcode.
  return buildDump(byteAt(record, 5), byteAt(record, 6), Pack_Bytes(std::span<const std::uint8_t>(block)));
}

LibrarianRead parseLibrarianData(DumpKind kind, const std::filesystem::path& path, std::string_view data) {
  LibrarianRead out;
  // The extension decides before the length, so a library that happens to have a bank's length is
  // still walked message by message.
  if (hasExtension(path, libraryExtension(kind))) {
    out.library = true;
    if (kind == DumpKind::Effects)
      readEffectLibraryEntries(data, out);
    else
      walkMessages(kind, data, out);
    return out;
  }
  if (data.size() == bankSize(kind)) {
    takeFixed(kind, splitRecords(data, recordSize(kind)), 0, out);
    return out;
  }
  if (data.size() == kDumpAllSize) {
    // A dump-all file without the kind's block falls through to Refused.
    if (const auto offset = blockOffset(kind, data)) {
      const auto& info = shapeOf(kind);
      takeFixed(kind, splitRecords(data.substr(*offset, info.length * info.bankSlots), info.length),
                *offset, out);
      return out;
    }
  }
  out.status = LibrarianRead::Status::Refused;
  return out;
}

LibrarianRead readLibrarianFile(DumpKind kind, const std::filesystem::path& path) {
  std::error_code ec;
  // An error while checking existence also counts as missing.
  if (!std::filesystem::exists(path, ec)) {
    LibrarianRead out;
    out.status = LibrarianRead::Status::Missing;
    return out;
  }
  const auto data = readFile(path);
  if (!data) {
    LibrarianRead out;
    out.status = LibrarianRead::Status::Unreadable;
    return out;
  }
  return parseLibrarianData(kind, path, *data);
}

SysexString libraryRecordFor(DumpKind kind, std::string_view record, std::string_view description) {
  if (kind == DumpKind::Effects) return effectLibraryRecord(description, record);
  return SysexString(record);
}

std::optional<std::string> replaceLibraryEntry(const std::filesystem::path& path, const LibrarianEntry& entry,
                                               std::string_view replacement) {
  const auto data = readFile(path);
  if (!data) return "Path: " + path.string() + " does not exist!";
  // The stored record must still end the entry's span; for an effect entry, only the dump after
  // the description is compared.
  if (entry.offset + entry.size > data->size() ||
      std::string_view(*data).substr(entry.offset + entry.size - entry.record.size(), entry.record.size()) !=
          entry.record)
    return "The file " + path.string() + " has changed on disk; nothing was written.";
  // The entry's span is replaced by the new bytes: an entry at 408 of size 408 keeps bytes 0 to
  // 407, then the replacement, then everything from 816 on.
  std::string content = data->substr(0, entry.offset);
  content.append(replacement);
  content.append(data->substr(entry.offset + entry.size));
  std::string error;
  if (!writeFileAtomically(path, content, &error))
    return "The file " + path.string() + " could not be written. " + error;
  return std::nullopt;
}

std::optional<std::string> renameLibraryEntry(DumpKind kind, const std::filesystem::path& path,
                                              const LibrarianEntry& entry, std::string_view name) {
  // For effects the name becomes a new description in front of the unchanged dump.
  if (kind == DumpKind::Effects)
    return replaceLibraryEntry(path, entry, effectLibraryRecord(name, entry.record));
  const auto renamed = renamedRecord(kind, entry.record, name);
  // Checked before the file is read, so nothing is touched for a record of the wrong kind or
  // length.
  if (!renamed) return "The entry is not a complete record.";
  return replaceLibraryEntry(path, entry, *renamed);
}

bool createLibraryFile(const std::filesystem::path& path, std::string* error) {
  // Writing empty content creates the file, or replaces an existing one with an empty file.
  return writeFileAtomically(path, {}, error);
}

// --- the list of files --------------------------------------------------------

LibraryList::LibraryList(LibrarianKind kind, std::filesystem::path home)
    : kind_(kind), listFile_(libraryListPath(home, kind)) {}

// Replaces the list in memory entirely; unsaved additions are dropped.
void LibraryList::load() { paths_ = readLibraryList(listFile_); }

bool LibraryList::save(std::string* error) const { return writeLibraryList(listFile_, paths_, error); }

std::string LibraryList::displayName(std::size_t index) const {
  return index < paths_.size() ? libraryDisplayName(paths_[index]) : std::string();
}

// Paths compare as exact strings, so two spellings of one file count as different entries.
std::optional<std::size_t> LibraryList::find(const std::string& path) const {
  const auto it = std::find(paths_.begin(), paths_.end(), path);
  if (it == paths_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - paths_.begin());
}

std::size_t LibraryList::add(const std::string& path) {
  if (const auto at = find(path)) return *at;
  paths_.push_back(path);
  return paths_.size() - 1;
}

void LibraryList::remove(std::size_t index) {
  // An index out of range does nothing.
  if (index >= paths_.size()) return;
  std::error_code ec;
  const std::filesystem::path file(paths_[index]);
  // A file is deleted from disk only when it is a regular file of zero bytes and both checks
  // succeed; the path leaves the list either way.
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec)
    std::filesystem::remove(file, ec);
  paths_.erase(paths_.begin() + static_cast<long>(index));
}

std::vector<std::pair<std::string, std::string>> libraryFilesForMenu(const LibraryList& list) {
  std::vector<std::pair<std::string, std::string>> out;
  // Filtering by extension keeps listed banks and dump-all files out of the menu.
  const auto extension = libraryExtension(dumpKindOf(list.kind()));
  for (std::size_t k = 0; k < list.size(); ++k)
    if (hasExtension(list.paths()[k], extension)) out.emplace_back(list.displayName(k), list.paths()[k]);
  return out;
}

bool acceptedForLibrarian(DumpKind kind, const std::filesystem::path& path) {
  std::error_code ec;
  const auto length = std::filesystem::file_size(path, ec);
  // A file whose size cannot be read is not accepted.
  if (ec) return false;
  return acceptableForLibrarian(kind, path, static_cast<std::size_t>(length));
}

}  // namespace vantor::files
