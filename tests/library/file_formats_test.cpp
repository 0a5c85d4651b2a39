/*
 * Tests the rules that decide whether bytes are a usable dump file of the instrument, and the
 * helpers that build, split and append such files. Single dumps are judged by exact length, the F0
 * 00 00 0E 0E header and data bytes below 0x80. Composite files are joined and read back: a mix
 * with its programs and effects, banks, libraries and effect libraries. Each refused load carries
 * warning lines that name the kind, the damage and what to do next. The fixtures build well-formed
 * dumps, so each check breaks one thing and looks at the outcome.
 */
#include "library/file_formats.h"

#include <gtest/gtest.h>

#include "library/dump_all_file.h"
#include "library/dump_fixtures.h"
#include "library/file_io.h"
#include "support/temp_home.h"

namespace vantor::files {
namespace {

using test::makeBank;
using test::makeEffects;
using test::makeMix;
using test::makeProgram;

// Only the last extension counts, in any case: a name with no dot ("/a/qsp") fails, and so does
// one with a later extension (".bak").
TEST(FileFormats, ExtensionsMatchInAnyCase) {
  EXPECT_TRUE(hasExtension("/a/b/Piano.qsp", ".qsp"));
  EXPECT_TRUE(hasExtension("/a/b/PIANO.QSP", ".qsp"));
  EXPECT_TRUE(hasExtension("x.QlP", ".qlp"));
  EXPECT_FALSE(hasExtension("/a/qsp", ".qsp"));
  EXPECT_FALSE(hasExtension("/a/b.qsp.bak", ".qsp"));
}

TEST(FileFormats, SingleFilesAreAcceptedByLengthAndFraming) {
  const SysexString program = makeProgram(op::EditProgramDump, 0);
  EXPECT_EQ(acceptSingleFile(DumpKind::Program, program), program);
  // A program dump is exactly 408 bytes, so one extra or one missing byte is refused.
  EXPECT_FALSE(acceptSingleFile(DumpKind::Program, program + "x"));           // 409 bytes
  EXPECT_FALSE(acceptSingleFile(DumpKind::Program, program.substr(0, 407)));
  // The same 408 bytes are refused when a mix is asked for, because the kind fixes what is
  // expected.
  EXPECT_FALSE(acceptSingleFile(DumpKind::Mix, program));
  SysexString notOurs = program;
  // Byte 3 is inside the five-byte F0 00 00 0E 0E header, so changing it makes the message foreign
  // even at the right length.
  notOurs[3] = 0x0F;  // another maker's message of the same length
  EXPECT_FALSE(acceptSingleFile(DumpKind::Program, notOurs));
  SysexString highByte = program;
  // 0x90 has its high bit set, so it cannot be a data byte inside the dump.
  highByte[100] = toByte(0x90);
  EXPECT_FALSE(acceptSingleFile(DumpKind::Program, highByte));
  EXPECT_TRUE(acceptSingleFile(DumpKind::Mix, makeMix(100)));
  EXPECT_TRUE(acceptSingleFile(DumpKind::Effects, makeEffects(op::UserEffectsDump, 4)));
  // One trailing F7 makes the effects dump one byte too long.
  EXPECT_FALSE(acceptSingleFile(DumpKind::Effects, makeEffects(op::UserEffectsDump, 4) + "\xF7"));
}

TEST(FileFormats, LoadedProgramGoesToTheEditBufferOfTheChannel) {
  // Saved from the program-mode edit buffer, loaded while mix channel 5 is edited.
  const SysexString saved = makeProgram(op::EditProgramDump, 0, 3);
  // The header becomes F0 00 00 0E 0E 02 <channel>: byte 5 becomes 0x02 and byte 6 the channel (5
  // here), while everything from byte 7 on is kept.
  const SysexString sent = programForEditBuffer(saved, 5);
  EXPECT_EQ(sent.substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x02, 0x05}));
  EXPECT_EQ(sent.substr(7), saved.substr(7));
  // Channel 0 puts 0 into byte 6, whatever program number the dump carried.
  EXPECT_EQ(byteAt(programForEditBuffer(makeProgram(0, 77), 0), 6), 0);
  // The mix gets 0E 64 at bytes 5 and 6 and keeps its 166-byte length.
  const SysexString mix = mixForEditBuffer(makeMix(12, 1));
  EXPECT_EQ(mix.substr(5, 2), bytes({0x0E, 0x64}));
  EXPECT_EQ(mix.size(), kMixDumpLength);
}

TEST(FileFormats, InitialEffect) {
  const SysexString fx = Make_InitFX();
  ASSERT_EQ(fx.size(), kEffectsDumpLength);
  EXPECT_TRUE(isRecordOf(DumpKind::Effects, fx));
  // The header has opcode byte 08 and number 00, and the data starts at byte 7, so data byte 15
  // lies at byte 22 of the string.
  EXPECT_EQ(fx.substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x08, 0x00}));
  // A few landmarks of the data: the 18 06 pair at data bytes 15/16 and the last 46 01.
  EXPECT_EQ(fx.substr(7 + 15, 2), bytes({0x18, 0x06}));
  // Data byte 69 lies at byte 76, and the run ends in the last 46 01 pair and a 00.
  EXPECT_EQ(fx.substr(7 + 69, 5), bytes({0x0C, 0x00, 0x46, 0x01, 0x00}));
}

TEST(FileFormats, MixWithProgramsRoundTrip) {
  MixWithPrograms content;
  content.mix = makeMix(100, 1);
  // Channel c gets program number c+1, so every slot differs and a swapped slot would show.
  for (int c = 0; c < 16; ++c) content.programs[c] = makeProgram(op::EditProgramDump, c + 1, c + 10);
  content.effects = makeEffects(op::EditEffectsDump, 1, 5);
  // The layout is the 166-byte mix, then 16 programs of 408 bytes, then the effects dump: 166 +
  // 16×408 = 6694, plus 83 = 6777.
  const SysexString text = joinMixWithPrograms(content);
  ASSERT_EQ(text.size(), kMixWithProgramsSize);
  // Program 4 starts at 166 + 408×4 = 1798.
  EXPECT_EQ(text.substr(166 + 408 * 4, 408), content.programs[4]);
  EXPECT_EQ(text.substr(6694), content.effects);
  const auto back = readMixWithPrograms(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->mix, content.mix);
  EXPECT_EQ(back->programs, content.programs);
  EXPECT_EQ(back->effects, content.effects);

  content.programs[9].clear();  // a channel's program never arrived
  const SysexString partial = joinMixWithPrograms(content);
  // Leaving out one program drops 408 bytes, 6777 − 408 = 6369, and that size is what
  // incompleteDataText reports.
  EXPECT_EQ(partial.size(), 6777u - 408);
  EXPECT_FALSE(readMixWithPrograms(partial));
  EXPECT_EQ(incompleteDataText(partial.size()), " Incomplete data 6369");
  SysexString damaged = text;
  // 166 + 408×3 + 407 is the last byte of program 3, its closing F7.
  damaged[166 + 408 * 3 + 407] = 0x00;  // a program lost its F7
  EXPECT_FALSE(readMixWithPrograms(damaged));
}

// kind is the loader asked for, and size is the length of an all-zero content. warning lists the
// expected lines without the damage line that the loop inserts.
struct RefusalCase {
  BankFileKind kind;
  std::string name;
  std::size_t size;
  std::vector<std::string> warning;
};

TEST(FileFormats, BankAndLibraryLoadsRefuseWithTheirWarnings) {
  // The sizes are 52223 (one short of 128×408), 79479 (a whole dump-all), 166 (one mix), 816 (two
  // programs) and 332 (two mixes). Every 79479-byte .syx case adds the hint to use the DumpAll
  // Manager.
  const std::vector<RefusalCase> cases = {
      {BankFileKind::ProgramBank, "a.qbp", 52223,
       {"This is not a QS Program Bank File!", "Please select again!"}},
      {BankFileKind::ProgramBank, "a.syx", 79479,
       {"This is not a QS Program Bank File!", "If you want to load Program Bank from DumpAll",
        "- use DumpAll Manager!"}},
      {BankFileKind::MixBank, "a.qbm", 166,
       {"This is not a QS Mix Bank File!", "Please select again!"}},
      {BankFileKind::MixBank, "a.syx", 79479,
       {"This is not a QS Mix Bank File!", "If you want to load Mix Bank from DumpAll",
        "- use DumpAll Manager!"}},
      {BankFileKind::ProgramLibrary, "a.syx", 816,
       {"This is not a QS Program/Library Bank File!", "Please select again!"}},
      {BankFileKind::ProgramLibrary, "a.syx", 79479,
       {"This is not a QS Program/Library Bank File!",
        "If you want to load Program Bank from DumpAll", "- use DumpAll Manager!"}},
      {BankFileKind::MixLibrary, "a.qlp", 332,
       {"This is not a QS Mix/Library Bank File!", "Please select again!"}},
      {BankFileKind::MixLibrary, "a.syx", 79479,
       {"This is not a QS Mix/Library Bank File!", "If you want to load Mix Bank from DumpAll",
        "- use DumpAll Manager!"}},
  };
  for (const auto& c : cases) {
    const auto load = checkBankLoad(c.kind, c.name, std::string(c.size, '\0'));
    EXPECT_FALSE(load.accepted()) << c.name << " " << c.size;
    // The zeros break at the first byte: the second line says so.
    std::vector<std::string> expected = c.warning;
    // The damage line always sits second, between the kind line and the advice.
    expected.insert(expected.begin() + 1,
                    "record 1 does not start with F0 00 00 0E 0E at byte 0 (a message of another instrument, "
                    "or no message)");
    EXPECT_EQ(load.warning, expected) << c.name << " " << c.size;
  }
}

TEST(FileFormats, BankLoadNeedsFramedRecords) {
  auto bank = makeBank(DumpKind::Program, op::UserProgramDump);
  SysexString text = joinRecords(bank);
  const auto good = checkBankLoad(BankFileKind::ProgramBank, "b.QBP", text);
  ASSERT_TRUE(good.accepted());
  EXPECT_EQ(good.records, bank);
  // 408×70 + 20 = 28580 falls in the 71st record, which the warning numbers from 1.
  text[408 * 70 + 20] = toByte(0xC0);  // a byte no dump can carry
  const auto bad = checkBankLoad(BankFileKind::ProgramBank, "b.qbp", text);
  EXPECT_EQ(bad.warning,
            (std::vector<std::string>{"This is not a QS Program Bank File!",
                                      "record 71 holds C0 at byte 28580, which is not a data byte",
                                      "Please select again!"}));
  // A whole file of another kind is refused without a damage line.
  const auto mixes = checkBankLoad(BankFileKind::ProgramBank, "m.qbm", joinRecords(makeBank(DumpKind::Mix, op::MixDump)));
  // Every record of the mix bank is well framed, just of another kind, so no damage line appears.
  EXPECT_EQ(mixes.warning,
            (std::vector<std::string>{"This is not a QS Program Bank File!", "Please select again!"}));
}

TEST(FileFormats, LibraryLoadsTakeExtensionOrLength) {
  std::vector<SysexString> records;
  // Records with i divisible by 3 get opcode 2 and the others opcode 0, and program numbers wrap
  // at 128, so mixed opcodes are accepted in one library.
  for (int i = 0; i < 130; ++i) records.push_back(makeProgram(i % 3 == 0 ? 2 : 0, i % 128, i));
  const SysexString library = joinRecords(records);
  // 130 records: the librarians take the first 128.
  const auto load = checkBankLoad(BankFileKind::ProgramLibrary, "/x/Lib.QLP", library, 128);
  ASSERT_TRUE(load.accepted());
  ASSERT_EQ(load.records.size(), 128u);
  EXPECT_EQ(load.records[127], records[127]);
  // An empty library lists nothing.
  const auto empty = checkBankLoad(BankFileKind::ProgramLibrary, "/x/new.qlp", "", 128);
  EXPECT_TRUE(empty.accepted());
  EXPECT_TRUE(empty.records.empty());
  // A single program of any extension, and a mix bank as a mix library.
  EXPECT_EQ(checkBankLoad(BankFileKind::ProgramLibrary, "p.syx", records[5]).records.size(), 1u);
  const SysexString mixes = joinRecords(makeBank(DumpKind::Mix, op::MixDump));
  EXPECT_EQ(checkBankLoad(BankFileKind::MixLibrary, "m.syx", mixes).records.size(), 100u);
  // A library whose last record is cut short is damaged: refused, not used in part.
  EXPECT_FALSE(checkBankLoad(BankFileKind::ProgramLibrary, "l.qlp", library.substr(0, 408 * 2 + 17)).accepted());
  // So is one holding a record of another opcode than the kind's.
  const SysexString foreign = records[0] + test::makeDump(408, 0x07, 0, 1);
  EXPECT_FALSE(checkBankLoad(BankFileKind::ProgramLibrary, "l.qlp", foreign).accepted());
}

TEST(FileFormats, LibrarianAdmission) {
  // .QLP is accepted at any size. A .syx file is accepted only at 52224 (128 programs) or 79479 (a
  // dump-all), and a single 408-byte program is not. A .qlm file is refused for programs.
  EXPECT_TRUE(acceptableForLibrarian(DumpKind::Program, "a.QLP", 12));
  EXPECT_TRUE(acceptableForLibrarian(DumpKind::Program, "a.syx", 52224));
  EXPECT_TRUE(acceptableForLibrarian(DumpKind::Program, "a.syx", 79479));
  EXPECT_FALSE(acceptableForLibrarian(DumpKind::Program, "a.syx", 408));
  EXPECT_FALSE(acceptableForLibrarian(DumpKind::Program, "a.qlm", 16600 + 1));
  // 16600 is 100 mixes of 166 bytes, accepted under a neutral extension. 10624 is 128 effects of
  // 83 bytes.
  EXPECT_TRUE(acceptableForLibrarian(DumpKind::Mix, "a.bin", 16600));
  EXPECT_TRUE(acceptableForLibrarian(DumpKind::Effects, "a.LFX", 0));
  EXPECT_TRUE(acceptableForLibrarian(DumpKind::Effects, "a.bfx", 10624));
}

TEST(FileFormats, EffectLibraryRoundTrip) {
  // Each library record is an 85-character description padded with spaces, followed by the 83-byte
  // effects dump: 168 bytes in all.
  std::vector<EffectLibraryEntry> entries = {
      {"Hall Reverb", makeEffects(op::UserEffectsDump, 3, 1)},
      {std::string(90, 'D'), makeEffects(op::EditEffectsDump, 0, 2)},
  };
  const SysexString text = writeEffectLibrary(entries);
  ASSERT_EQ(text.size(), 2 * 168u);
  EXPECT_EQ(text.substr(0, 85), "Hall Reverb" + std::string(74, ' '));
  EXPECT_EQ(text.substr(85, 83), entries[0].dump);
  EXPECT_EQ(text.substr(168, 85), std::string(85, 'D'));  // cut at 85
  // A trailing piece shorter than a record is skipped, not reported, by readEffectLibrary.
  const auto back = readEffectLibrary(text + "partial");
  ASSERT_EQ(back.size(), 2u);
  // The description comes back padded to 85 characters, just as it was written.
  EXPECT_EQ(back[0].description, fitText("Hall Reverb", 85));
  EXPECT_EQ(back[1].dump, entries[1].dump);
}

TEST(FileFormats, AppendToFile) {
  test::TempHome home;
  const auto path = home.file("grow.qlp");
  // Append_ToFile returns an empty optional on success and a message on failure, which is why
  // success reads as EXPECT_FALSE.
  ASSERT_TRUE(writeFileAtomically(path, ""));
  const SysexString a = makeProgram(0, 1, 1), b = makeProgram(2, 0, 2);
  EXPECT_FALSE(Append_ToFile(path, a));
  EXPECT_FALSE(Append_ToFile(path, b));
  EXPECT_EQ(*readFile(path), a + b);
  const auto gone = home.path() / "gone" / "lib.qlp";
  // When the folder is missing, the message names the full path and no file or folder is created.
  const auto message = Append_ToFile(gone, a);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "Path: " + gone.string() + " does not exist!");
  EXPECT_FALSE(std::filesystem::exists(gone));
}

}  // namespace
}  // namespace vantor::files
