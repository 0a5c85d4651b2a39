/*
 * Builds the home-folder paths of the bank name and dump caches and reads and writes those files.
 * A name cache is a flat run of 15-byte entries, one per slot, with no separators. Loading and
 * single-entry updates both pass the file's bytes through completedCache, so the text they work on
 * always holds the full entry count. Every write goes through writeFileAtomically.
 */
#include "library/bank_cache.h"

#include <algorithm>

#include "library/file_io.h"

namespace vantor::files {

namespace {
// Data of this many bytes or fewer is dropped entirely and the cache is rebuilt from default
// entries, rather than completed from its first entries.
constexpr std::size_t kRebuildLimit = 10;  // a cache this short counts as new or damaged

// Returns nullptr for globals; nameCachePath and dumpCachePath rule globals out before appending
// the suffix, so any new caller must do the same.
const char* cacheSuffix(DumpKind kind) {
  switch (kind) {
    case DumpKind::Program: return "prbk";
    case DumpKind::Mix: return "mxbk";
    case DumpKind::Effects: return "fxbk";
    case DumpKind::Global: break;
  }
  return nullptr;
}

// Fills `error` only when one is given and always returns false, so each refusal is a single
// return statement.
bool setError(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// Pads to two digits only: 7 gives "07", while 100 stays "100".
std::string slotNumber(int slot) {
  std::string n = std::to_string(slot);
  return n.size() < 2 ? "0" + n : n;
}

// The full cache text: whole entries of `data`, the rest default entries.
std::string completedCache(DumpKind kind, std::string_view data) {
  const auto defaults = defaultNameCacheEntries(kind);
  std::string text;
  text.reserve(defaults.size() * kNameCacheEntrySize);
  // Keeps only whole entries of `data`. For 40 bytes, entries 0 and 1 (bytes 0..29) are kept;
  // entry 2 would end at byte 45, so it and every later entry take defaults, and the 10 leftover
  // bytes are lost.
  for (std::size_t k = 0; k < defaults.size(); ++k) {
    const std::size_t at = k * kNameCacheEntrySize;
    if (at + kNameCacheEntrySize <= data.size())
      text.append(data.substr(at, kNameCacheEntrySize));
    else
      text += defaults[k];
  }
  return text;
}
}  // namespace

std::size_t nameCacheEntries(DumpKind kind) {
  // The entry count is the kind's bank slot count from shapeOf; effects and globals have no name
  // cache.
  if (kind == DumpKind::Program || kind == DumpKind::Mix) return shapeOf(kind).bankSlots;
  return 0;
}

std::filesystem::path nameCachePath(const std::filesystem::path& home, DumpKind kind, int bank) {
  if (!isValidBank(bank) || nameCacheEntries(kind) == 0) return {};
  return home / (std::to_string(bank) + cacheSuffix(kind) + ".nam");
}

std::filesystem::path dumpCachePath(const std::filesystem::path& home, DumpKind kind, int bank) {
  if (!isValidBank(bank) || kind == DumpKind::Global) return {};
  // Effects have a dump cache only for the user bank.
  if (kind == DumpKind::Effects && bank != 0) return {};
  return home / (std::to_string(bank) + cacheSuffix(kind) + ".syx");
}

std::string fitCacheEntry(std::string_view text) {
  std::string out(text.substr(0, std::min(text.size(), kNameCacheEntrySize)));
  // Shorter text is padded with spaces, so the result is always exactly kNameCacheEntrySize
  // characters.
  out.resize(kNameCacheEntrySize, ' ');
  return out;
}

std::string nameCacheLine(int slot, std::string_view name) {
  // Slot 7 named "Piano" gives "07  Piano" followed by six spaces; a name that runs past 15
  // characters is cut.
  return fitCacheEntry(slotNumber(slot) + "  " + std::string(name));
}

std::vector<std::string> defaultNameCacheEntries(DumpKind kind) {
  std::vector<std::string> out;
  const std::size_t count = nameCacheEntries(kind);
  out.reserve(count);
  for (std::size_t k = 0; k < count; ++k) out.push_back(fitCacheEntry(slotNumber(static_cast<int>(k))));
  return out;
}

NameCacheLoad loadNameCache(const std::filesystem::path& home, DumpKind kind, int bank) {
  NameCacheLoad result;
  const auto path = nameCachePath(home, kind, bank);
  // An invalid bank or a kind without a cache gets the defaults and no file is read or written.
  if (path.empty()) {
    result.entries = defaultNameCacheEntries(kind);
    return result;
  }
  const std::size_t full = nameCacheEntries(kind) * kNameCacheEntrySize;
  // A missing or unreadable file reads as empty and is therefore rebuilt.
  std::string data = readFile(path).value_or(std::string());
  // Excess bytes are cut in memory only; the size then equals `full`, so the file on disk is not
  // rewritten.
  if (data.size() > full) data.resize(full);
  const std::string text = completedCache(kind, data.size() <= kRebuildLimit ? std::string_view() : data);
  // Only a short file is rewritten. A failed write leaves its message in the result, but the
  // completed entries are still returned.
  if (data.size() < full) {
    result.rewritten = true;
    writeFileAtomically(path, text, &result.error);
  }
  for (std::size_t at = 0; at < text.size(); at += kNameCacheEntrySize)
    result.entries.push_back(text.substr(at, kNameCacheEntrySize));
  return result;
}

bool writeNameCache(const std::filesystem::path& home, DumpKind kind, int bank,
                    const std::vector<std::string>& lines, std::string* error) {
  const auto path = nameCachePath(home, kind, bank);
  if (path.empty()) return setError(error, "no name cache for bank " + std::to_string(bank));
  auto entries = defaultNameCacheEntries(kind);
  // Lines beyond the bank's slot count are ignored; slots without a line keep their default entry.
  for (std::size_t k = 0; k < entries.size() && k < lines.size(); ++k)
    entries[k] = fitCacheEntry(lines[k]);
  std::string text;
  for (const auto& e : entries) text += e;
  return writeFileAtomically(path, text, error);
}

bool updateNameCacheEntry(const std::filesystem::path& home, DumpKind kind, int bank, int slot,
                          std::string_view line, std::string* error) {
  const auto path = nameCachePath(home, kind, bank);
  if (path.empty()) return setError(error, "no name cache for bank " + std::to_string(bank));
  if (slot < 0 || static_cast<std::size_t>(slot) >= nameCacheEntries(kind))
    return setError(error, "slot " + std::to_string(slot) + " is outside the bank");
  std::string data = readFile(path).value_or(std::string());
  const std::size_t full = nameCacheEntries(kind) * kNameCacheEntrySize;
  // Bytes past the full cache are kept as they are; only short caches are completed.
  std::string text = completedCache(kind, data.size() <= kRebuildLimit ? std::string_view() : data);
  if (data.size() > full) text += data.substr(full);
  // The slot check above keeps this range inside the completed text, which always covers every
  // slot.
  text.replace(static_cast<std::size_t>(slot) * kNameCacheEntrySize, kNameCacheEntrySize,
               fitCacheEntry(line));
  return writeFileAtomically(path, text, error);
}

bool writeDumpCache(const std::filesystem::path& home, DumpKind kind, int bank,
                    const std::vector<SysexString>& records, std::string* error) {
  const auto path = dumpCachePath(home, kind, bank);
  if (path.empty()) return setError(error, "no dump cache for bank " + std::to_string(bank));
  const DumpShape& info = shapeOf(kind);
  // Both the record count and each record's length must match the kind's shape; nothing is written
  // otherwise.
  if (records.size() != info.bankSlots)
    return setError(error, "a bank dump cache needs " + std::to_string(info.bankSlots) + " records");
  for (const auto& r : records)
    if (r.size() != info.length)
      return setError(error, "a bank dump cache needs records of " +
                                 std::to_string(info.length) + " bytes");
  return writeFileAtomically(path, joinRecords(records), error);
}

}  // namespace vantor::files
