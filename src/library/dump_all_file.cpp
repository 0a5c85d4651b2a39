/*
 * Builds and reads the 79479-byte dump-all file, made of four blocks of fixed-length records.
 * buildDumpAll writes the blocks in kFixedOrder after checking every count and length. Reading
 * goes through walkDumpAll, which finds each block by the user-dump head at its offset, so files
 * with another block order still load. readDumpAll and readDumpAllBlock cut the found blocks into
 * records with takeBlock and keep them only when every record is framed. readGlobalDataFile
 * accepts a lone global dump or takes the global block the same way.
 */
#include "library/dump_all_file.h"

#include <algorithm>

#include "library/file_formats.h"

namespace vantor::files {

namespace {
// The four blocks in the order this program writes them.
constexpr DumpKind kFixedOrder[] = {DumpKind::Program, DumpKind::Effects, DumpKind::Mix,
                                    DumpKind::Global};

// Gives null for Global, whose data is one string rather than a column; buildDumpAll handles
// Global before dereferencing, so only the three column kinds reach it.
const std::vector<SysexString>* recordsOf(const DumpAllContent& c, DumpKind kind) {
  switch (kind) {
    case DumpKind::Program: return &c.programs;
    case DumpKind::Effects: return &c.effects;
    case DumpKind::Mix: return &c.mixes;
    case DumpKind::Global: break;
  }
  return nullptr;
}

std::optional<std::vector<SysexString>> takeBlock(std::string_view data, const DumpAllBlock& block) {
  // The walk has already checked that bankSize bytes remain from the offset, so the slice is a
  // whole block.
  auto records = splitRecords(data.substr(block.offset, bankSize(block.kind)), recordSize(block.kind));
  for (const auto& r : records)
    if (!isFramedRecord(r)) return std::nullopt;
  return records;
}
}  // namespace

std::optional<SysexString> buildDumpAll(const DumpAllContent& content) {
  SysexString out;
  out.reserve(kDumpAllSize);
  for (DumpKind kind : kFixedOrder) {
    if (kind == DumpKind::Global) {
      if (content.global.size() != kGlobalDumpLength) return std::nullopt;
      out += content.global;
      continue;
    }
    const auto& records = *recordsOf(content, kind);
    // With the header's lengths the blocks land at 0, 128 x 408 = 52224, 52224 + 128 x 83 = 62848
    // and 62848 + 100 x 166 = 79448, and the 31-byte global dump ends the file at 79479.
    if (records.size() != shapeOf(kind).bankSlots) return std::nullopt;
    for (const auto& r : records) {
      if (r.size() != recordSize(kind)) return std::nullopt;
      out += r;
    }
  }
  return out;
}

std::vector<DumpAllBlock> walkDumpAll(std::string_view data) {
  std::vector<DumpAllBlock> blocks;
  std::size_t offset = 0;
  for (int pass = 0; pass < 4; ++pass) {
    std::optional<DumpKind> found;
    for (DumpKind kind : kFixedOrder)
      if (hasHeadAt(data, offset, shapeOf(kind).userDump)) found = kind;
    if (!found) break;
    const bool seen = std::any_of(blocks.begin(), blocks.end(),
                                  [&](const DumpAllBlock& b) { return b.kind == *found; });
    // Offset never passes data.size(), because a block is only added when it fits, so this
    // subtraction cannot wrap.
    if (seen || data.size() - offset < bankSize(*found)) break;
    blocks.push_back({*found, offset});
    offset += bankSize(*found);
  }
  return blocks;
}

std::optional<DumpAllContent> readDumpAll(std::string_view data) {
  if (data.size() != kDumpAllSize) return std::nullopt;
  const auto blocks = walkDumpAll(data);
  // Four blocks mean four distinct kinds, and their bank sizes add up to 79479. Together with the
  // size check, the blocks therefore cover the whole file end to end.
  if (blocks.size() != 4) return std::nullopt;
  DumpAllContent out;
  for (const auto& block : blocks) {
    auto records = takeBlock(data, block);
    if (!records) return std::nullopt;
    switch (block.kind) {
      case DumpKind::Program: out.programs = std::move(*records); break;
      case DumpKind::Effects: out.effects = std::move(*records); break;
      case DumpKind::Mix: out.mixes = std::move(*records); break;
      case DumpKind::Global: out.global = std::move(records->front()); break;
    }
  }
  return out;
}

std::optional<std::vector<SysexString>> readDumpAllBlock(DumpKind kind, std::string_view data) {
  if (data.size() != kDumpAllSize) return std::nullopt;
  for (const auto& block : walkDumpAll(data))
    if (block.kind == kind) return takeBlock(data, block);
  return std::nullopt;
}

std::optional<SysexString> readGlobalDataFile(std::string_view data) {
  if (data.size() == kGlobalDumpLength) return acceptSingleFile(DumpKind::Global, data);
  auto block = readDumpAllBlock(DumpKind::Global, data);
  if (!block || block->empty()) return std::nullopt;
  return block->front();
}

std::string dumpAllRefusal(const std::filesystem::path& path) {
  return path.string() + " is not a QS6, QS7, QS8 dump-all file! ";
}

std::string globalDataRefusal(const std::filesystem::path& path) {
  return path.string() + " file does not contain QS Global Data ";
}

}  // namespace vantor::files
