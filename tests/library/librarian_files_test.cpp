/*
 * Tests the librarian layer: program and mix names are read and renamed inside dumps, and any
 * accepted file can be read into listed entries with byte offsets. Damaged records are reported
 * while the good ones are still listed, library files are edited on disk by offset, and the list
 * of library files is saved. namedProgram and namedMix pack model records into dumps, so names can
 * be compared after unpacking. Entries read from a file carry the offset and the record that later
 * renames and replaces depend on, and an entry that no longer matches the file makes them write
 * nothing.
 */
#include "library/librarian_files.h"

#include <gtest/gtest.h>

#include "library/dump_all_file.h"
#include "library/dump_fixtures.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"
#include "support/temp_home.h"

namespace vantor::files {
namespace {

// A program dump named `name`, packed from a record as the instrument would send it.
SysexString namedProgram(const std::string& name, int number = 0) {
  // Starting from the initial record and setting only Name means dumps built this way differ only
  // in their name bytes.
  ProgramRecord r = initialProgramRecord();
  r.Name = Name_To_Codes(name);
  return buildDump(op::UserProgramDump, number, Pack_Prog(r, 0));
}

SysexString namedMix(const std::string& name, int number = 0) {
  MixRecord r = initialMixRecord();
  r.Name = Name_To_Codes(name);
  // Same as namedProgram, but for a mix record with the mix opcode.
  return buildDump(op::MixDump, number, Pack_Mix(r));
}

void write(const std::filesystem::path& path, std::string_view data) {
  ASSERT_TRUE(writeFileAtomically(path, data));
}

std::vector<std::string> texts(const LibrarianRead& read) {
  std::vector<std::string> out;
  for (const auto& e : read.entries) out.push_back(e.text);
  return out;
}

TEST(LibrarianNames, ProgramAndMixNamesReadAndRenamedInPlace) {
  const SysexString program = namedProgram("Bright Pad");
  EXPECT_EQ(recordName(DumpKind::Program, program), "Bright Pad");
  // The \x01 code comes back as a space, and names read back are padded to 10 characters.
  const auto renamed = renamedRecord(DumpKind::Program, program, "Warm\x01Lead");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(recordName(DumpKind::Program, *renamed), "Warm Lead ");
  // Everything but the name stays: unpacked records differ only there.
  ProgramRecord before, after;
  ASSERT_TRUE(Unpack_Prog(before, program));
  ASSERT_TRUE(Unpack_Prog(after, *renamed));
  after.Name = before.Name;
  EXPECT_EQ(before, after);
  // Header bytes 0 to 6 are unchanged by a rename.
  EXPECT_EQ(renamed->substr(0, 7), program.substr(0, 7));

  const SysexString mix = namedMix("Split Mix");
  const auto renamedMix = renamedRecord(DumpKind::Mix, mix, "Layers");
  ASSERT_TRUE(renamedMix);
  EXPECT_EQ(recordName(DumpKind::Mix, *renamedMix), "Layers    ");
  MixRecord m1, m2;
  ASSERT_TRUE(Unpack_Mix(m1, mix));
  ASSERT_TRUE(Unpack_Mix(m2, *renamedMix));
  m2.Name = m1.Name;
  EXPECT_EQ(m1, m2);

  // A cut program dump and an effects dump cannot be renamed this way, so both yield nothing.
  EXPECT_FALSE(renamedRecord(DumpKind::Program, program.substr(0, 300), "x"));
  EXPECT_FALSE(renamedRecord(DumpKind::Effects, test::makeEffects(8, 0), "x"));
}

TEST(LibrarianRead, FilesOfEveryAcceptedShape) {
  test::TempHome home;
  // A program library of three, a bank, a dump-all file, a single program file.
  write(home.file("three.qlp"), namedProgram("One") + namedProgram("Two") + namedProgram("Three"));
  const auto bank = test::makeBank(DumpKind::Program, op::UserProgramDump);
  write(home.file("bank.syx"), joinRecords(bank));
  // The order is programs, effects, mixes, then global data.
  DumpAllContent all{test::makeBank(DumpKind::Program, 0), test::makeBank(DumpKind::Effects, 6),
                     test::makeBank(DumpKind::Mix, 0x0E, 7), test::makeGlobal()};
  write(home.file("all.syx"), *buildDumpAll(all));
  write(home.file("one.qsp"), namedProgram("Single"));

  const auto lib = readLibrarianFile(DumpKind::Program, home.file("three.qlp"));
  EXPECT_EQ(lib.status, LibrarianRead::Status::Read);
  EXPECT_TRUE(lib.library);
  EXPECT_EQ(texts(lib), (std::vector<std::string>{"One       ", "Two       ", "Three     "}));
  // Offsets are byte positions in the file, so the third record sits at 2×408 = 816.
  EXPECT_EQ(lib.entries[2].offset, 2 * kProgramDumpLength);

  const auto fromBank = readLibrarianFile(DumpKind::Program, home.file("bank.syx"));
  EXPECT_FALSE(fromBank.library);
  EXPECT_EQ(fromBank.entries.size(), 128u);

  const auto mixes = readLibrarianFile(DumpKind::Mix, home.file("all.syx"));
  ASSERT_EQ(mixes.entries.size(), 100u);
  EXPECT_EQ(mixes.entries[0].record, all.mixes[0]);
  const auto effects = readLibrarianFile(DumpKind::Effects, home.file("all.syx"));
  ASSERT_EQ(effects.entries.size(), 128u);
  // In a dump-all the effects follow the 128 programs, at 128×408 = 52224.
  EXPECT_EQ(effects.entries[0].offset, 52224u);
  // Effects taken from a dump-all are listed by their index.
  EXPECT_EQ(effects.entries[127].text, "127");

  // A single program file is Refused by the librarian, and a file that does not exist gives
  // Missing.
  EXPECT_EQ(readLibrarianFile(DumpKind::Program, home.file("one.qsp")).status,
            LibrarianRead::Status::Refused);
  EXPECT_FALSE(acceptedForLibrarian(DumpKind::Program, home.file("one.qsp")));
  EXPECT_TRUE(acceptedForLibrarian(DumpKind::Program, home.file("bank.syx")));
  EXPECT_TRUE(acceptedForLibrarian(DumpKind::Mix, home.file("all.syx")));
  EXPECT_EQ(readLibrarianFile(DumpKind::Program, home.file("gone.qlp")).status,
            LibrarianRead::Status::Missing);
}

TEST(LibrarianRead, DamagedRecordsAreNamedAndTheGoodOnesListed) {
  // A truncated second record and a mis-framed fourth: the others are found.
  SysexString broken = namedProgram("Two");
  // Removing 50 bytes leaves a 358-byte "Two" record, which is not a whole program dump.
  broken.erase(200, 50);
  SysexString misframed = namedProgram("Four");
  misframed[100] = toByte(0x85);
  const std::string data = namedProgram("One") + broken + namedProgram("Three") + misframed +
                           namedProgram("Five") + "junk";
  const auto read = parseLibrarianData(DumpKind::Program, "x.qlp", data);
  EXPECT_EQ(texts(read), (std::vector<std::string>{"One       ", "Three     ", "Five      "}));
  ASSERT_EQ(read.damaged.size(), 3u);
  // Messages give the 1-based record number and its start byte, and the trailing "junk" is
  // reported as bytes that belong to no record.
  EXPECT_EQ(read.damaged[0], "Record 2 (at byte 408) is not a complete program dump.");
  EXPECT_NE(read.damaged[1].find("Record 4"), std::string::npos);
  EXPECT_NE(read.damaged[2].find("not part of a record"), std::string::npos);

  // An effects library: a bad dump is left out, a short tail named.
  const std::string fx = effectLibraryRecord("good", test::makeEffects(8, 0)) +
                         effectLibraryRecord("bad", test::makeEffects(8, 0).substr(0, 82) + "\x7F") +
                         "tail";
  const auto fxRead = parseLibrarianData(DumpKind::Effects, "x.lfx", fx);
  ASSERT_EQ(fxRead.entries.size(), 1u);
  EXPECT_EQ(fxRead.entries[0].text, fitText("good", 85));
  EXPECT_EQ(fxRead.damaged.size(), 2u);
}

TEST(LibrarianEdit, AppendRenameDeleteRoundTripsOnDisk) {
  test::TempHome home;
  const auto path = home.file("mine.qlp");
  ASSERT_TRUE(createLibraryFile(path));
  EXPECT_EQ(readFile(path)->size(), 0u);
  // libraryRecordFor gives the form a record takes in a library of that kind, including the
  // description for effects. Empty results mean each append succeeded.
  ASSERT_FALSE(Append_ToFile(path, libraryRecordFor(DumpKind::Program, namedProgram("Alpha"))));
  ASSERT_FALSE(Append_ToFile(path, libraryRecordFor(DumpKind::Program, namedProgram("Beta"))));
  // A damaged record in the middle stays byte for byte through every edit.
  SysexString damaged = namedProgram("Bad");
  damaged.resize(100);
  // The damaged record is 101 bytes ending in F7, so it is never listed, but it must survive every
  // edit unchanged.
  damaged += "\xF7";
  {
    std::string content = *readFile(path) + damaged;
    write(path, content);
  }
  ASSERT_FALSE(Append_ToFile(path, namedProgram("Gamma")));

  auto read = readLibrarianFile(DumpKind::Program, path);
  ASSERT_EQ(texts(read), (std::vector<std::string>{"Alpha     ", "Beta      ", "Gamma     "}));
  // Rename and replace also return an empty optional on success.
  ASSERT_FALSE(renameLibraryEntry(DumpKind::Program, path, read.entries[1], "Beta Two"));
  read = readLibrarianFile(DumpKind::Program, path);
  EXPECT_EQ(texts(read), (std::vector<std::string>{"Alpha     ", "Beta Two  ", "Gamma     "}));
  // Replacing an entry with an empty string deletes its bytes from the file.
  ASSERT_FALSE(replaceLibraryEntry(path, read.entries[0], ""));
  read = readLibrarianFile(DumpKind::Program, path);
  EXPECT_EQ(texts(read), (std::vector<std::string>{"Beta Two  ", "Gamma     "}));
  EXPECT_NE(readFile(path)->find(damaged), std::string::npos);
  EXPECT_EQ(read.damaged.size(), 1u);

  // A stale entry (the file changed since it was read) writes nothing.
  const auto stale = read.entries[0];
  ASSERT_FALSE(replaceLibraryEntry(path, read.entries[1], ""));
  const std::string before = *readFile(path);
  LibrarianEntry moved = stale;
  // An offset that no longer points at the entry's record makes replaceLibraryEntry return a
  // message and leave the file as it was.
  moved.offset += 1;
  EXPECT_TRUE(replaceLibraryEntry(path, moved, ""));
  EXPECT_EQ(*readFile(path), before);

  // Effects: the 85-character description is rewritten in the file.
  const auto fxPath = home.file("fx.lfx");
  ASSERT_FALSE(Append_ToFile(fxPath, libraryRecordFor(DumpKind::Effects, test::makeEffects(8, 0), "FX 1")));
  auto fx = readLibrarianFile(DumpKind::Effects, fxPath);
  ASSERT_FALSE(renameLibraryEntry(DumpKind::Effects, fxPath, fx.entries[0], std::string(100, 'd')));
  fx = readLibrarianFile(DumpKind::Effects, fxPath);
  // A 100-character description is cut to 85, and the file stays one 168-byte record.
  EXPECT_EQ(fx.entries[0].text, std::string(85, 'd'));
  EXPECT_EQ(readFile(fxPath)->size(), kEffectLibraryRecordSize);
}

TEST(LibrarianEdit, EffectLibraryListsAtMost128) {
  std::string data;
  for (int k = 0; k < 129; ++k) data += effectLibraryRecord("FX " + std::to_string(k + 1), test::makeEffects(8, 0, k));
  const auto read = parseLibrarianData(DumpKind::Effects, "big.LFX", data);
  // 129 records are parsed, but only kEffectLibraryLimit are listed, and the rest are counted in
  // notListed.
  EXPECT_EQ(read.entries.size(), kEffectLibraryLimit);
  EXPECT_EQ(read.notListed, 1u);
}

TEST(LibraryListFile, AddRemoveAndTheMenuHolders) {
  test::TempHome home;
  write(home.file("empty.qlp"), "");
  write(home.file("full.qlp"), namedProgram("One"));
  write(home.file("bank.qbp"), joinRecords(test::makeBank(DumpKind::Program, 0)));
  {
    // The list is kept in the home folder. add returns the index of the file, and adding a listed
    // file again returns its existing index.
    LibraryList list(LibrarianKind::Program, home.path());
    list.load();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.add(home.file("empty.qlp").string()), 0u);
    EXPECT_EQ(list.add(home.file("full.qlp").string()), 1u);
    EXPECT_EQ(list.add(home.file("bank.qbp").string()), 2u);
    EXPECT_EQ(list.add(home.file("full.qlp").string()), 1u);  // listed once
    ASSERT_TRUE(list.save());
  }
  LibraryList again(LibrarianKind::Program, home.path());
  again.load();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again.displayName(1), "full");
  // The empty library holds nothing, so only two files are offered, named without folder or
  // extension, with full second.
  const auto holders = libraryFilesForMenu(again);
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(holders[1].first, "full");
  // remove deletes an empty library file from disk but keeps a file that has content.
  again.remove(0);  // empty: deleted from disk
  EXPECT_FALSE(std::filesystem::exists(home.file("empty.qlp")));
  again.remove(0);  // with content: kept
  EXPECT_TRUE(std::filesystem::exists(home.file("full.qlp")));
  EXPECT_EQ(again.size(), 1u);
}

}  // namespace
}  // namespace vantor::files
