/*
 * Tests classifyFile, which names the kind of a file and splits it into records, and dumpKindOf,
 * which names a single dump from its opcode and length together. dumpAllText and
 * mixWithProgramsText build the two composite files from fixtures. Each error case damages one
 * byte or one length, then checks that the message names the record and byte offset where reading
 * stopped and that no records are returned.
 */
#include "library/file_kinds.h"

#include <gtest/gtest.h>

#include "library/dump_all_file.h"
#include "library/dump_fixtures.h"
#include "library/file_formats.h"

namespace vantor::files {
namespace {

using test::makeBank;
using test::makeDump;
using test::makeEffects;
using test::makeGlobal;
using test::makeMix;
using test::makeProgram;

// 128 programs, 128 effects, 100 mixes and one global dump make the 357 records expected below.
SysexString dumpAllText() {
  DumpAllContent c;
  c.programs = makeBank(DumpKind::Program, op::UserProgramDump);
  c.effects = makeBank(DumpKind::Effects, op::UserEffectsDump, 5);
  c.mixes = makeBank(DumpKind::Mix, op::MixDump, 9);
  c.global = makeGlobal(3);
  return *buildDumpAll(c);
}

// One mix, 16 programs and one effects dump make 18 records.
SysexString mixWithProgramsText() {
  MixWithPrograms mp;
  mp.mix = makeMix(100);
  for (std::size_t i = 0; i < mp.programs.size(); ++i) mp.programs[i] = makeProgram(2, static_cast<int>(i + 1), 7);
  mp.effects = makeEffects(op::EditEffectsDump, 0);
  return joinMixWithPrograms(mp);
}

TEST(ClassifyFile, NamesEveryKindAndKeepsItsRecords) {
  struct Case {
    const char* name;
    SysexString data;
    const char* kind;
    std::size_t records;
  };
  const SysexString lfx = effectLibraryRecord("Hall", makeEffects(op::UserEffectsDump, 1)) +
                          effectLibraryRecord("Room", makeEffects(op::EditEffectsDump, 0));
  const Case cases[] = {
      {"a.qsp", makeProgram(op::EditProgramDump, 0), "single program", 1},
      {"a.QSM", makeMix(100), "single mix", 1},
      {"a.qfx", makeEffects(op::UserEffectsDump, 4), "single effect", 1},
      {"g.syx", makeGlobal(), "global data", 1},
      {"b.qbp", joinRecords(makeBank(DumpKind::Program, op::UserProgramDump)), "program bank", 128},
      {"b.qbm", joinRecords(makeBank(DumpKind::Mix, op::MixDump)), "mix bank", 100},
      {"b.bfx", joinRecords(makeBank(DumpKind::Effects, op::UserEffectsDump)), "effect bank", 128},
      {"all.syx", dumpAllText(), "dump-all", 357},
      {"m.qmp", mixWithProgramsText(), "mix with programs", 18},
      {"l.qlp", makeProgram(0, 1) + makeProgram(2, 0, 1), "program library", 2},
      {"l.qlm", "", "mix library", 0},
      {"l.lfx", lfx, "effect library", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto content = classifyFile(c.name, c.data);
    EXPECT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(content.kind, c.kind);
    EXPECT_EQ(content.records.size(), c.records);
  }
}

TEST(ClassifyFile, SaysWhereADamagedFileBreaks) {
  const SysexString bank = joinRecords(makeBank(DumpKind::Program, op::UserProgramDump));
  SysexString badF7 = dumpAllText();
  // Replacing the last byte, at 79478, means the final global dump no longer ends with F7.
  badF7.back() = 0x7F;
  SysexString unframed = bank;
  // 408×3 + 100 = 1324 lies inside record 4.
  unframed[408 * 3 + 100] = toByte(0x90);
  SysexString unknownOpcode = makeProgram(0, 0);
  // Byte 5 is the opcode, and 05 belongs to no dump kind.
  unknownOpcode[5] = 0x05;
  struct Case {
    const char* what;
    const char* name;
    SysexString data;
    const char* error;
  };
  const Case cases[] = {
      {"cut bank", "b.qbp", bank.substr(0, 52124), "record 128 is cut short at byte 52124"},
      {"damaged last F7", "all.syx", badF7, "record 357 (a global dump) does not end with F7 at byte 79478"},
      {"unframed byte", "b.qbp", unframed, "record 4 holds 90 at byte 1324, which is not a data byte"},
      {"unknown opcode", "p.qsp", unknownOpcode, "record 1 at byte 0 has opcode 05, which is no dump"},
      {"F7 too early", "p.qsp", makeProgram(0, 0).substr(0, 100) + "\xF7",
       "record 1 (a program dump of 408 bytes) is cut short at byte 100"},
      {"foreign message", "x.syx", makeProgram(0, 0) + bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}),
       "record 2 does not start with F0 00 00 0E 0E at byte 408"},
      {"empty", "x.syx", "", "the file is empty"},
      {"bank cut at a record's end", "b.qbp", bank.substr(0, 408 * 35),
       "the file ends at byte 14280 after 35 whole dumps"},
      {"text", "notes.txt", "hello", "record 1 does not start with F0 00 00 0E 0E at byte 0"},
      {"cut library", "l.qlp", makeProgram(0, 0) + makeProgram(0, 1).substr(0, 17),
       "record 2 is cut short at byte 425"},
      {"mix in a program library", "l.qlp", makeProgram(0, 0) + makeMix(1),
       "a program library holds program dumps only; record 2 is a mix dump"},
      {"cut effect library", "l.lfx", effectLibraryRecord("Hall", makeEffects(6, 0)) + "Room",
       "record 2 is cut short at byte 172"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto content = classifyFile(c.name, c.data);
    EXPECT_FALSE(content.ok());
    EXPECT_TRUE(content.records.empty());
    EXPECT_NE(content.error.find(c.error), std::string::npos) << content.error;
  }
}

// Whatever byte a file is cut at, it is refused and says so; never read in part.
TEST(ClassifyFile, ABankCutAtAnyByteIsRefused) {
  const SysexString bank = joinRecords(makeBank(DumpKind::Mix, op::MixDump));
  // Stepping by 37 from byte 1 walks the whole 16600-byte mix bank, and the error must name the
  // exact cut byte each time.
  for (std::size_t cut = 1; cut < bank.size(); cut += 37) {
    const auto content = classifyFile("b.qbm", bank.substr(0, cut));
    ASSERT_FALSE(content.ok()) << cut;
    EXPECT_NE(content.error.find("at byte " + std::to_string(cut)), std::string::npos) << content.error;
  }
}

TEST(DumpKindOf, TakesOpcodeAndLengthTogether) {
  EXPECT_EQ(dumpKindOf(makeProgram(op::EditProgramDump, 0)), DumpKind::Program);
  EXPECT_EQ(dumpKindOf(makeEffects(op::EditEffectsDump, 0)), DumpKind::Effects);
  // A mix opcode is no kind at a program's length, because opcode and length must agree.
  EXPECT_EQ(dumpKindOf(makeDump(408, op::MixDump, 0)), std::nullopt);  // a mix opcode at a program's length
  EXPECT_EQ(dumpKindOf(makeDump(408, 0x10, 0)), std::nullopt);
}

}  // namespace
}  // namespace vantor::files
