/*
 * Checks the per-bank cache files kept in the home folder. One is a name cache of fixed
 * 15-character lines: 128 for programs, which is 1920 bytes, and 100 for mixes, which is 1500
 * bytes. The other is a dump cache of whole bank records. Loading a name cache keeps every whole
 * entry it finds, fills the rest with numbered blank defaults and rewrites the file when anything
 * was missing. Updates replace one 15-byte slot and leave the others unchanged. Out-of-range
 * banks, slots or incomplete record sets are refused without touching the file.
 */
#include "library/bank_cache.h"

#include <gtest/gtest.h>

#include "library/dump_fixtures.h"
#include "library/file_io.h"
#include "support/temp_home.h"

namespace vantor::files {
namespace {

// Paths are built as bank number, kind tag and extension. Program name caches exist for banks
// 0..20, so 21 and -1 give an empty path. Effects have a dump cache for bank 0 only and no name
// cache at all.
TEST(BankCache, FileNames) {
  const std::filesystem::path home = "/h";
  EXPECT_EQ(nameCachePath(home, DumpKind::Program, 0), "/h/0prbk.nam");
  EXPECT_EQ(nameCachePath(home, DumpKind::Mix, 5), "/h/5mxbk.nam");
  EXPECT_EQ(nameCachePath(home, DumpKind::Program, 20), "/h/20prbk.nam");
  EXPECT_TRUE(nameCachePath(home, DumpKind::Program, 21).empty());
  EXPECT_TRUE(nameCachePath(home, DumpKind::Program, -1).empty());
  EXPECT_TRUE(nameCachePath(home, DumpKind::Effects, 0).empty());
  EXPECT_EQ(dumpCachePath(home, DumpKind::Program, 7), "/h/7prbk.syx");
  EXPECT_EQ(dumpCachePath(home, DumpKind::Mix, 0), "/h/0mxbk.syx");
  EXPECT_EQ(dumpCachePath(home, DumpKind::Effects, 0), "/h/0fxbk.syx");
  EXPECT_TRUE(dumpCachePath(home, DumpKind::Effects, 1).empty());
}

TEST(BankCache, ListLines) {
  // Each line is the number padded to two digits, two spaces, then the name, cut or padded to 15
  // characters. For example, 99 gives 2 + 2 + 10 + 1 space = 15. For 127, three digits leave no
  // room for padding, and an 11th name character is dropped.
  EXPECT_EQ(nameCacheLine(0, "Grand Pno "), "00  Grand Pno  ");
  EXPECT_EQ(nameCacheLine(99, "ABCDEFGHIJ"), "99  ABCDEFGHIJ ");
  EXPECT_EQ(nameCacheLine(127, "ABCDEFGHIJ"), "127  ABCDEFGHIJ");
  EXPECT_EQ(nameCacheLine(127, "ABCDEFGHIJK"), "127  ABCDEFGHIJ");  // cut at 15
  const auto programs = defaultNameCacheEntries(DumpKind::Program);
  ASSERT_EQ(programs.size(), 128u);
  // Default entries are the number and its two spaces followed by blanks up to 15 characters.
  EXPECT_EQ(programs[7], "07             ");
  EXPECT_EQ(programs[127], "127            ");
  EXPECT_EQ(defaultNameCacheEntries(DumpKind::Mix).size(), 100u);
}

TEST(BankCache, ShortOrMissingCacheIsRebuiltFromDefaults) {
  test::TempHome home;
  // The empty string writes no file, so this loop tests a missing cache. "12345" tests a file
  // shorter than one entry. Both are rebuilt to 1920 bytes, with entry 1 starting at offset 15.
  for (const char* content : {"", "12345"}) {
    const auto path = home.file("0prbk.nam");
    if (*content) {
      ASSERT_TRUE(writeFileAtomically(path, content));
    }
    const auto load = loadNameCache(home.path(), DumpKind::Program, 0);
    EXPECT_TRUE(load.rewritten);
    EXPECT_EQ(load.entries, defaultNameCacheEntries(DumpKind::Program));
    const auto written = readFile(path);
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->size(), 1920u);
    EXPECT_EQ(written->substr(15, 15), "01             ");
    std::filesystem::remove(path);
  }
}

TEST(BankCache, PartialCacheKeepsItsEntriesAndIsCompleted) {
  test::TempHome home;
  const auto path = home.file("3mxbk.nam");
  // Two whole entries and part of a third.
  ASSERT_TRUE(writeFileAtomically(path, nameCacheLine(0, "First") + nameCacheLine(1, "Second") + "02  Thi"));
  const auto load = loadNameCache(home.path(), DumpKind::Mix, 3);
  ASSERT_EQ(load.entries.size(), 100u);
  EXPECT_EQ(load.entries[0], "00  First      ");
  EXPECT_EQ(load.entries[1], "01  Second     ");
  EXPECT_EQ(load.entries[2], "02             ");
  EXPECT_EQ(readFile(path)->size(), 1500u);
}

TEST(BankCache, FullCacheIsReadAsIs) {
  test::TempHome home;
  std::vector<std::string> lines;
  for (int k = 0; k < 128; ++k) lines.push_back(nameCacheLine(k, "Prog" + std::to_string(k)));
  ASSERT_TRUE(writeNameCache(home.path(), DumpKind::Program, 5, lines));
  const auto bytesOnDisk = readFile(home.file("5prbk.nam"));
  ASSERT_TRUE(bytesOnDisk.has_value());
  EXPECT_EQ(bytesOnDisk->size(), 1920u);
  const auto load = loadNameCache(home.path(), DumpKind::Program, 5);
  // A full, correctly sized cache is not rewritten, and the entries come back as they were
  // written.
  EXPECT_FALSE(load.rewritten);
  EXPECT_EQ(load.entries, lines);
}

TEST(BankCache, UpdateOneEntryInPlace) {
  test::TempHome home;
  std::vector<std::string> lines;
  for (int k = 0; k < 128; ++k) lines.push_back(nameCacheLine(k, "Old"));
  ASSERT_TRUE(writeNameCache(home.path(), DumpKind::Program, 5, lines));
  // "00  New Name" is shorter than an entry and is padded with blanks to 15 characters. Entry 127
  // starts at 127 × 15 = 1905.
  ASSERT_TRUE(updateNameCacheEntry(home.path(), DumpKind::Program, 5, 0, "00  New Name"));
  ASSERT_TRUE(updateNameCacheEntry(home.path(), DumpKind::Program, 5, 127, "127  Last"));
  const auto data = *readFile(home.file("5prbk.nam"));
  ASSERT_EQ(data.size(), 1920u);
  EXPECT_EQ(data.substr(0, 15), "00  New Name   ");
  EXPECT_EQ(data.substr(15, 15 * 126), [&] {
    std::string s;
    for (int k = 1; k < 127; ++k) s += lines[k];
    return s;
  }());
  EXPECT_EQ(data.substr(1905), "127  Last      ");

  // Slot 128 of a program bank, slot 100 of a mix bank and bank 21 are all refused. The file stays
  // byte for byte as it was.
  EXPECT_FALSE(updateNameCacheEntry(home.path(), DumpKind::Program, 5, 128, "x"));
  EXPECT_FALSE(updateNameCacheEntry(home.path(), DumpKind::Mix, 5, 100, "x"));
  EXPECT_FALSE(updateNameCacheEntry(home.path(), DumpKind::Program, 21, 0, "x"));
  EXPECT_EQ(*readFile(home.file("5prbk.nam")), data);
}

TEST(BankCache, UpdateOfMissingCacheStartsFromDefaults) {
  test::TempHome home;
  // A missing mix cache is first built from defaults and then given the one entry. Entry 42 sits
  // at offset 630, and entry 41 next to it is a blank default.
  ASSERT_TRUE(updateNameCacheEntry(home.path(), DumpKind::Mix, 0, 42, nameCacheLine(42, "Mix")));
  const auto data = *readFile(home.file("0mxbk.nam"));
  ASSERT_EQ(data.size(), 1500u);
  EXPECT_EQ(data.substr(42 * 15, 15), "42  Mix        ");
  EXPECT_EQ(data.substr(41 * 15, 15), "41             ");
}

TEST(BankCache, DumpCacheRoundTrip) {
  test::TempHome home;
  for (DumpKind kind : {DumpKind::Program, DumpKind::Mix, DumpKind::Effects}) {
    // Effects banks are made with op::UserEffectsDump, and the other kinds use their shape's user
    // dump opcode.
    const auto records = test::makeBank(kind, kind == DumpKind::Effects ? op::UserEffectsDump : shapeOf(kind).userDump);
    ASSERT_TRUE(writeDumpCache(home.path(), kind, 0, records));
    const auto data = readFile(dumpCachePath(home.path(), kind, 0));
    ASSERT_TRUE(data.has_value());
    // The file is exactly bankSize(kind) and splits back into the same records. The absolute sizes
    // below pin those totals, for example a program bank of 52224 bytes.
    EXPECT_EQ(data->size(), bankSize(kind));
    EXPECT_EQ(splitRecords(*data, recordSize(kind)), records);
  }
  EXPECT_EQ(readFile(home.file("0prbk.syx"))->size(), 52224u);
  EXPECT_EQ(readFile(home.file("0mxbk.syx"))->size(), 16600u);
  EXPECT_EQ(readFile(home.file("0fxbk.syx"))->size(), 10624u);
}

TEST(BankCache, DumpCacheRefusesIncompleteBanks) {
  test::TempHome home;
  auto records = test::makeBank(DumpKind::Mix, op::MixDump);
  // A single short record makes the write fail with an error text. A bank missing its last record
  // also fails, and no file is created in either case.
  records[10].resize(100);
  std::string error;
  EXPECT_FALSE(writeDumpCache(home.path(), DumpKind::Mix, 0, records, &error));
  EXPECT_FALSE(error.empty());
  records.pop_back();
  EXPECT_FALSE(writeDumpCache(home.path(), DumpKind::Mix, 0, records));
  EXPECT_FALSE(std::filesystem::exists(home.file("0mxbk.syx")));
  // The effects dump cache only exists for bank 0, so a write to bank 2 is refused.
  EXPECT_FALSE(writeDumpCache(home.path(), DumpKind::Effects, 2, test::makeBank(DumpKind::Effects, 6)));
}

TEST(BankCache, FailedWriteIsReported) {
  test::TempHome home;
  const auto missing = home.path() / "no such folder";
  std::string error;
  // Writing into a folder that does not exist fails with an error. Loading from it still returns
  // the 128 defaults, marked as rewritten and carrying the error.
  EXPECT_FALSE(writeNameCache(missing, DumpKind::Program, 0, {}, &error));
  EXPECT_FALSE(error.empty());
  const auto load = loadNameCache(missing, DumpKind::Program, 0);
  EXPECT_TRUE(load.rewritten);
  EXPECT_FALSE(load.error.empty());
  EXPECT_EQ(load.entries.size(), 128u);
}

}  // namespace
}  // namespace vantor::files
