/*
 * Decides what a file of dumps is by walking it dump by dump and matching the whole against the
 * known shapes. walkDumps calls checkDumpAt at each offset, which checks the frame start, the
 * opcode and the length that opcode implies, and stops at the first break. classifyFile then
 * tries, in order, an effect library by extension, an empty new library, a single dump, a dump-all
 * file, a mix with programs, and a bank or library of one kind, and refuses the rest with text
 * naming the place or cause.
 */
#include "library/file_kinds.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "library/dump_all_file.h"
#include "library/file_formats.h"

namespace vantor::files {

namespace {

// The five bytes every dump must open with, checked before the opcode at offset 5 is read.
constexpr std::array<int, 5> kFrameStart{0xF0, 0x00, 0x00, 0x0E, 0x0E};

// Only the low byte is printed, as two upper-case hex digits: 0x1FF gives "FF".
std::string hex2(int v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

// The kind a dump of `opcode` has, whatever its length.
std::optional<DumpKind> kindOfOpcode(int opcode) {
  switch (opcode) {
    case op::UserProgramDump:
    case op::EditProgramDump: return DumpKind::Program;
    case op::MixDump: return DumpKind::Mix;
    case op::UserEffectsDump:
    case op::EditEffectsDump: return DumpKind::Effects;
    case op::GlobalDump: return DumpKind::Global;
    default: return std::nullopt;
  }
}

const char* kindWord(DumpKind kind) {
  switch (kind) {
    case DumpKind::Program: return "program";
    case DumpKind::Mix: return "mix";
    case DumpKind::Effects: return "effects";
    case DumpKind::Global: return "global";
  }
  return "";
}

std::string recordAt(std::size_t index) { return "record " + std::to_string(index + 1); }

// Where the dump starting at `at` breaks, or empty when it is whole; `length`
// receives its length when it is whole.
std::string checkDumpAt(std::string_view data, std::size_t at, std::size_t index, std::size_t& length) {
  const std::string record = recordAt(index);
  for (std::size_t i = 0; i < kFrameStart.size(); ++i) {
    // A short buffer is reported as cut short at its own size before any byte past its end is
    // read.
    if (at + i >= data.size())
      return record + " is cut short at byte " + std::to_string(data.size());
    if (byteAt(data, at + i) != kFrameStart[i])
      return record + " does not start with F0 00 00 0E 0E at byte " + std::to_string(at) +
             " (a message of another instrument, or no message)";
  }
  if (at + 5 >= data.size()) return record + " is cut short at byte " + std::to_string(data.size());
  const int opcode = byteAt(data, at + 5);
  const auto kind = kindOfOpcode(opcode);
  if (!kind)
    return record + " at byte " + std::to_string(at) + " has opcode " + hex2(opcode) +
           ", which is no dump of this instrument";
  const std::size_t size = recordSize(*kind);
  // Only the kind's last byte may be F7. An earlier F7 or F0 means the dump stopped and another
  // message began, and any other byte of 0x80 or more is no data byte. For an effects dump of 83
  // bytes at offset 0, bytes 5 to 81 must be below 0x80 and byte 82 must be F7.
  for (std::size_t i = at + 5; i < at + size; ++i) {
    if (i >= data.size()) return record + " is cut short at byte " + std::to_string(data.size());
    const int b = byteAt(data, i);
    if (i + 1 == at + size) {
      if (b != 0xF7)
        return record + " (a " + kindWord(*kind) + " dump) does not end with F7 at byte " + std::to_string(i);
    } else if (b == 0xF7 || b == 0xF0) {
      return record + " (a " + kindWord(*kind) + " dump of " + std::to_string(size) +
             " bytes) is cut short at byte " + std::to_string(i);
    } else if (b >= 0x80) {
      return record + " holds " + hex2(b) + " at byte " + std::to_string(i) + ", which is not a data byte";
    }
  }
  length = size;
  return {};
}

FileContent refused(std::string error) { return {"", {}, std::move(error)}; }

bool allOf(const std::vector<SysexString>& records, DumpKind kind) {
  return std::all_of(records.begin(), records.end(),
                     [&](const SysexString& r) { return dumpKindOf(r) == kind; });
}

// Each record is a description followed by an effects dump. A partial last record or any bad dump
// refuses the whole file, while an empty file gives an effect library with no records.
FileContent effectLibrary(std::string_view data) {
  FileContent out{"effect library", {}, {}};
  std::size_t index = 0;
  for (std::size_t at = 0; at < data.size(); at += kEffectLibraryRecordSize, ++index) {
    if (data.size() - at < kEffectLibraryRecordSize)
      return refused(recordAt(index) + " is cut short at byte " + std::to_string(data.size()));
    const std::string_view dump = data.substr(at + kEffectDescriptionSize, kEffectsDumpLength);
    std::size_t length = 0;
    // The data is cut at the end of this record, so a dump running long is reported here instead
    // of reaching into the next record's description.
    std::string damage = checkDumpAt(data.substr(0, at + kEffectLibraryRecordSize),
                                     at + kEffectDescriptionSize, index, length);
    // checkDumpAt accepts any known kind, so a whole dump of another kind is caught only by this
    // second test.
    if (damage.empty() && dumpKindOf(dump) != DumpKind::Effects)
      damage = recordAt(index) + " holds no effects dump at byte " + std::to_string(at + kEffectDescriptionSize);
    if (!damage.empty()) return refused(damage);
    out.records.emplace_back(dump);
  }
  return out;
}

// The library and bank kinds, by their record kind.
struct Collection {
  DumpKind kind;
  const char* bank;
  const char* library;
  const char* libraryExtension;
};
constexpr Collection kCollections[] = {
    {DumpKind::Program, "program bank", "program library", ".qlp"},
    {DumpKind::Mix, "mix bank", "mix library", ".qlm"},
    {DumpKind::Effects, "effect bank", nullptr, nullptr},
};

}  // namespace

std::optional<DumpKind> dumpKindOf(std::string_view record) {
  if (record.size() < kDumpHeadLength || !isFramedRecord(record)) return std::nullopt;
  const auto kind = kindOfOpcode(byteAt(record, 5));
  // The length must equal that kind's size exactly, so a framed message with a known opcode but
  // the wrong length gives nothing.
  if (!kind || recordSize(*kind) != record.size()) return std::nullopt;
  return kind;
}

DumpWalk walkDumps(std::string_view data) {
  DumpWalk walk;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t length = 0;
    // The index passed is the count of records already taken, so messages number records from 1.
    walk.damage = checkDumpAt(data, at, walk.records.size(), length);
    if (!walk.damage.empty()) break;
    walk.records.emplace_back(data.substr(at, length));
    at += length;
  }
  return walk;
}

FileContent classifyFile(const std::filesystem::path& path, std::string_view data) {
  if (hasExtension(path, ".lfx")) return effectLibrary(data);
  if (data.empty()) {
    // A new library holds no records yet.
    for (const Collection& c : kCollections)
      if (c.library && hasExtension(path, c.libraryExtension)) return {c.library, {}, {}};
    return refused("the file is empty");
  }
  DumpWalk walk = walkDumps(data);
  if (!walk.damage.empty()) return refused(walk.damage);
  auto& records = walk.records;
  if (records.size() == 1) {
    // The walk keeps only dumps whose opcode and length checkDumpAt accepted, so a kind exists
    // here.
    switch (*dumpKindOf(records[0])) {
      case DumpKind::Program: return {"single program", records, {}};
      case DumpKind::Mix: return {"single mix", records, {}};
      case DumpKind::Effects: return {"single effect", records, {}};
      case DumpKind::Global: return {"global data", records, {}};
    }
  }
  // Its records are regrouped as programs, effects, mixes, then the global dump, not kept in file
  // order.
  if (data.size() == kDumpAllSize) {
    if (auto all = readDumpAll(data)) {
      FileContent k{"dump-all", {}, {}};
      for (const auto* block : {&all->programs, &all->effects, &all->mixes})
        k.records.insert(k.records.end(), block->begin(), block->end());
      k.records.push_back(all->global);
      return k;
    }
  }
  // Recognized by exact size and by the kinds of its parts, but the records returned are the
  // walk's, in file order.
  if (data.size() == kMixWithProgramsSize) {
    if (auto mp = readMixWithPrograms(data);
        mp && dumpKindOf(mp->mix) == DumpKind::Mix && dumpKindOf(mp->effects) == DumpKind::Effects &&
        allOf({mp->programs.begin(), mp->programs.end()}, DumpKind::Program))
      return {"mix with programs", records, {}};
  }
  // A file of one kind is a bank when its size is exactly that kind's bank size, else a library
  // when the extension matches.
  for (const Collection& c : kCollections) {
    if (!allOf(records, c.kind)) continue;
    if (data.size() == bankSize(c.kind)) return {c.bank, records, {}};
    if (c.library && hasExtension(path, c.libraryExtension)) return {c.library, records, {}};
  }
  // Reached with mixed kinds: a library extension then names the first record of the wrong kind.
  for (const Collection& c : kCollections) {
    if (!c.library || !hasExtension(path, c.libraryExtension)) continue;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (dumpKindOf(records[i]) != c.kind)
        return refused(std::string("a ") + c.library + " holds " + kindWord(c.kind) + " dumps only; " +
                       recordAt(i) + " is a " + kindWord(*dumpKindOf(records[i])) + " dump");
  }
  // Whole dumps that make no known file: most likely a bank or a backup cut
  // short at the end of a record, so it is not used in part.
  return refused("the file ends at byte " + std::to_string(data.size()) + " after " +
                 std::to_string(records.size()) +
                 " whole dumps, which make no single dump, bank, dump-all, mix with programs or library "
                 "(cut short?)");
}

}  // namespace vantor::files
