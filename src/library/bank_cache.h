#pragma once
// The bank caches in the home folder: name caches ("0prbk.nam", "5mxbk.nam":
// fixed 15-character list lines, one per slot) and dump caches ("0prbk.syx",
// "0mxbk.syx", "0fxbk.syx": a whole bank as last received or sent).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

inline constexpr std::size_t kNameCacheEntrySize = 15;
inline constexpr int kFirstBank = 0;
inline constexpr int kLastBank = 20;  // 0 user, 1..3 presets, 4 General MIDI, 5..20 cards

inline bool isValidBank(int bank) { return bank >= kFirstBank && bank <= kLastBank; }

// Entries in a name cache: 128 for programs, 100 for mixes (0 for other kinds).
std::size_t nameCacheEntries(DumpKind kind);

// "<bank>prbk.nam" / "<bank>mxbk.nam" in `home`; empty for a bank outside
// 0..20 or a kind without a name cache.
std::filesystem::path nameCachePath(const std::filesystem::path& home, DumpKind kind, int bank);

// "<bank>prbk.syx", "<bank>mxbk.syx", "0fxbk.syx" (effects have only the user
// bank); empty for a bank outside 0..20, effects outside bank 0, or globals.
std::filesystem::path dumpCachePath(const std::filesystem::path& home, DumpKind kind, int bank);

// A text padded with spaces or cut to 15 characters.
std::string fitCacheEntry(std::string_view text);

// The list line of a slot: the number with two digits (three from 100), two
// spaces and the name, fitted to 15 characters.
std::string nameCacheLine(int slot, std::string_view name);

// The default entries: the slot numbers "00".."127" ("00".."99" for mixes),
// each fitted to 15 characters.
std::vector<std::string> defaultNameCacheEntries(DumpKind kind);

struct NameCacheLoad {
  std::vector<std::string> entries;  // always the full count, 15 characters each
  bool rewritten = false;            // the file was (re)built from defaults
  std::string error;                 // set when rewriting failed
};

// Reads a bank's name cache. A missing file or one of 10 bytes or less is
// rebuilt from the default entries and written; a shorter one is completed
// with default entries and rewritten. A bank outside 0..20 gives the defaults
// and touches no file.
NameCacheLoad loadNameCache(const std::filesystem::path& home, DumpKind kind, int bank);

// Writes a whole bank's name cache: the lines, each fitted to 15 characters;
// missing lines become default entries, extra lines are dropped.
bool writeNameCache(const std::filesystem::path& home, DumpKind kind, int bank,
                    const std::vector<std::string>& lines, std::string* error = nullptr);

// Replaces the one entry of `slot` (its 15 bytes at 15 x slot) and keeps the
// others; a missing or short cache is first completed with default entries.
bool updateNameCacheEntry(const std::filesystem::path& home, DumpKind kind, int bank, int slot,
                          std::string_view line, std::string* error = nullptr);

// Writes a bank's dump cache: the records end to end, exactly as given.
// Refuses (false) anything but a bank's count of records of the kind's length.
bool writeDumpCache(const std::filesystem::path& home, DumpKind kind, int bank,
                    const std::vector<SysexString>& records, std::string* error = nullptr);

}  // namespace vantor::files
