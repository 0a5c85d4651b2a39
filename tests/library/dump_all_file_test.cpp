/*
 * Tests the dump-all file, one text holding a program bank, an effects bank, a mix bank and a
 * global dump. buildDumpAll writes them in a fixed order and refuses incomplete content.
 * readDumpAll and readDumpAllBlock find blocks by their headers, so any block order reads the
 * same, and damaged or wrongly sized text is refused. walkDumpAll lists the blocks it could take,
 * and inOrder builds test files with the blocks in any chosen order.
 */
#include "library/dump_all_file.h"

#include <gtest/gtest.h>

#include "library/dump_fixtures.h"
#include "library/file_formats.h"

namespace vantor::files {
namespace {

using test::makeBank;

// Each block gets its own opcode and seed base, so a block read from the wrong place fails to
// compare equal.
DumpAllContent sampleContent() {
  DumpAllContent c;
  c.programs = makeBank(DumpKind::Program, op::UserProgramDump, 1);
  c.effects = makeBank(DumpKind::Effects, op::UserEffectsDump, 2);
  c.mixes = makeBank(DumpKind::Mix, op::MixDump, 3);
  c.global = test::makeGlobal(4);
  return c;
}

// Comparing block by block makes a failure name the block that differs.
void expectSame(const DumpAllContent& a, const DumpAllContent& b) {
  EXPECT_EQ(a.programs, b.programs);
  EXPECT_EQ(a.effects, b.effects);
  EXPECT_EQ(a.mixes, b.mixes);
  EXPECT_EQ(a.global, b.global);
}

// The file text with the blocks in the given order.
SysexString inOrder(const DumpAllContent& c, std::initializer_list<DumpKind> order) {
  SysexString out;
  for (DumpKind k : order) {
    switch (k) {
      case DumpKind::Program: out += joinRecords(c.programs); break;
      case DumpKind::Effects: out += joinRecords(c.effects); break;
      case DumpKind::Mix: out += joinRecords(c.mixes); break;
      // The global part is a single message, so it is appended as it is.
      case DumpKind::Global: out += c.global; break;
    }
  }
  return out;
}

TEST(DumpAllFile, WrittenInTheFixedOrderAndReadBack) {
  const auto content = sampleContent();
  const auto text = buildDumpAll(content);
  ASSERT_TRUE(text.has_value());
  ASSERT_EQ(text->size(), kDumpAllSize);
  // The programs fill 128 × 408 = 52224 bytes, then the effects take 128 × 83 = 10624, reaching
  // 62848.
  EXPECT_TRUE(hasHeadAt(*text, 0, op::UserProgramDump));
  EXPECT_TRUE(hasHeadAt(*text, 52224, op::UserEffectsDump));
  EXPECT_TRUE(hasHeadAt(*text, 62848, op::MixDump));
  // The mixes take 100 × 166 = 16600 bytes, so the global dump runs from 79448 to the end.
  EXPECT_EQ(text->substr(79448), content.global);
  const auto back = readDumpAll(*text);
  ASSERT_TRUE(back.has_value());
  expectSame(*back, content);
}

TEST(DumpAllFile, IncompleteContentIsNotWritten) {
  auto content = sampleContent();
  content.global.clear();
  EXPECT_FALSE(buildDumpAll(content));
  content = sampleContent();
  content.mixes[99].resize(100);
  EXPECT_FALSE(buildDumpAll(content));
}

TEST(DumpAllFile, AnyBlockOrderReadsTheSame) {
  const auto content = sampleContent();
  using K = DumpKind;
  const std::vector<std::vector<K>> orders = {
      {K::Program, K::Mix, K::Effects, K::Global},
      {K::Global, K::Mix, K::Program, K::Effects},
      {K::Effects, K::Global, K::Program, K::Mix},
  };
  for (const auto& order : orders) {
    SysexString text;
    // Each block is appended separately, in the order given.
    for (K k : order) text += inOrder(content, {k});
    const auto back = readDumpAll(text);
    ASSERT_TRUE(back.has_value());
    expectSame(*back, content);
    for (K k : {K::Program, K::Mix, K::Effects}) {
      const auto block = readDumpAllBlock(k, text);
      ASSERT_TRUE(block.has_value());
      // Each block comes back with its full bank slot count.
      EXPECT_EQ(block->size(), shapeOf(k).bankSlots);
    }
    EXPECT_EQ(readGlobalDataFile(text), content.global);
  }
}

TEST(DumpAllFile, LibrariansTakeBlocksFromTheFixedPositions) {
  const auto content = sampleContent();
  using K = DumpKind;
  // Programs, effects, mixes, global: effects at 52224, mixes at 62848.
  const SysexString written = inOrder(content, {K::Program, K::Effects, K::Mix, K::Global});
  EXPECT_EQ(joinRecords(*readDumpAllBlock(K::Effects, written)), written.substr(52224, 10624));
  EXPECT_EQ(joinRecords(*readDumpAllBlock(K::Mix, written)), written.substr(62848, 16600));
  // Programs, mixes, effects, global: mixes at 52224, effects at 68824.
  const SysexString other = inOrder(content, {K::Program, K::Mix, K::Effects, K::Global});
  // In this order the mixes start at 52224 and the effects at 52224 + 16600 = 68824; the block
  // reader follows the headers rather than fixed offsets.
  EXPECT_EQ(joinRecords(*readDumpAllBlock(K::Mix, other)), other.substr(52224, 16600));
  EXPECT_EQ(joinRecords(*readDumpAllBlock(K::Effects, other)), other.substr(68824, 10624));
  EXPECT_EQ(joinRecords(*readDumpAllBlock(K::Program, other)), other.substr(0, 52224));
}

TEST(DumpAllFile, WalkRefusesDamagedFiles) {
  const auto content = sampleContent();
  using K = DumpKind;
  // Programs twice (and no mixes) fill the right length but are no dump-all file.
  SysexString twice = inOrder(content, {K::Program, K::Effects, K::Global});
  // The second program bank is cut to make up the file length.
  twice += inOrder(content, {K::Program}).substr(0, kDumpAllSize - twice.size());
  ASSERT_EQ(twice.size(), kDumpAllSize);
  EXPECT_FALSE(readDumpAll(twice));
  EXPECT_FALSE(readDumpAllBlock(K::Mix, twice));
  // The effects block is whole, so it can still be taken even though the file as a whole is
  // refused.
  EXPECT_TRUE(readDumpAllBlock(K::Effects, twice));

  // An unknown header stops the walk: nothing after it is taken.
  SysexString unknown = *buildDumpAll(content);
  // Byte 5 of the first effects header is changed to an opcode the walk does not recognise.
  unknown[52224 + 5] = 0x09;
  EXPECT_FALSE(readDumpAll(unknown));
  EXPECT_FALSE(readDumpAllBlock(K::Mix, unknown));
  // The program block lies before the unknown header, so it is still found.
  EXPECT_TRUE(readDumpAllBlock(K::Program, unknown));

  // A record that is not framed makes its block unusable.
  SysexString badByte = *buildDumpAll(content);
  // 62848 + 166 × 4 + 50 is byte 50 of the fifth mix record; 0xFF is not a 7-bit data byte.
  badByte[62848 + 166 * 4 + 50] = toByte(0xFF);
  EXPECT_FALSE(readDumpAll(badByte));
  EXPECT_FALSE(readDumpAllBlock(K::Mix, badByte));

  EXPECT_FALSE(readDumpAll(badByte.substr(1)));  // wrong length
  // A block that would run past the end is not taken.
  const SysexString shortFile = inOrder(content, {K::Global, K::Program}).substr(0, 3000);
  // The global dump fits inside 3000 bytes, but the cut program bank would run past the end, so
  // only one block is listed.
  EXPECT_EQ(walkDumpAll(shortFile).size(), 1u);
}

TEST(DumpAllFile, GlobalDataFile) {
  const SysexString global = test::makeGlobal(8);
  EXPECT_EQ(readGlobalDataFile(global), global);
  EXPECT_FALSE(readGlobalDataFile(global.substr(0, 30)));
  SysexString bad = global;
  // Without F0 at the start, the text is no longer a framed global dump.
  bad[0] = 0x00;
  EXPECT_FALSE(readGlobalDataFile(bad));
  EXPECT_EQ(globalDataRefusal("/d/g.syx"), "/d/g.syx file does not contain QS Global Data ");
  EXPECT_EQ(dumpAllRefusal("/d/a.syx"), "/d/a.syx is not a QS6, QS7, QS8 dump-all file! ");
}

}  // namespace
}  // namespace vantor::files
