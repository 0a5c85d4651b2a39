#pragma once
// The dump-all file: the user programs, effects and mixes and the global dump,
// 79479 bytes. This program writes the blocks in a fixed order; files from
// elsewhere may hold them in any order and are read by walking the blocks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

struct DumpAllContent {
  std::vector<SysexString> programs;  // 128, headers as stored
  std::vector<SysexString> effects;   // 128
  std::vector<SysexString> mixes;     // 100
  SysexString global;                 // 31
};

// The fixed order: programs at 0, effects at 52224, mixes at 62848, global at
// 79448. Nothing when a block is incomplete (a record missing or of the wrong
// length); the target is then not touched.
std::optional<SysexString> buildDumpAll(const DumpAllContent& content);

// A block found by the walk: its kind and offset.
struct DumpAllBlock {
  DumpKind kind;
  std::size_t offset;
};

// Walks the blocks from offset 0: the six bytes at the offset name the block
// (opcode 00 programs, 06 effects, 0E mixes, 0A global), the block is taken
// and the walk goes on after it. It stops at a header it does not know, a
// block that does not fit in the data or a kind met a second time.
std::vector<DumpAllBlock> walkDumpAll(std::string_view data);

// All four blocks of a 79479-byte file, in any order, every record framed.
std::optional<DumpAllContent> readDumpAll(std::string_view data);

// One kind's records out of a 79479-byte file, found by the same walk (the
// global block as a single record).
std::optional<std::vector<SysexString>> readDumpAllBlock(DumpKind kind, std::string_view data);

// "Load Global Data from File": a 31-byte global dump, or the global block of
// a dump-all file.
std::optional<SysexString> readGlobalDataFile(std::string_view data);

// Warnings of the dump-all manager's loads (the dialog is then shown again).
std::string dumpAllRefusal(const std::filesystem::path& path);
std::string globalDataRefusal(const std::filesystem::path& path);

}  // namespace vantor::files
