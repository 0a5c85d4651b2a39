#include "model/framing.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(Framing, EveryKindsOpcodesNameItsLength) {
  for (DumpKind kind : {DumpKind::Program, DumpKind::Mix, DumpKind::Effects, DumpKind::Global}) {
    const DumpShape shape = shapeOf(kind);
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(dumpLength(shape.userDump), shape.length);
    EXPECT_EQ(dumpLength(shape.editDump), shape.length);
    EXPECT_EQ(shape.userRequest, shape.userDump + 1);  // every request is its dump's opcode + 1
  }
  EXPECT_EQ(dumpLength(op::EditParameter), 0u);
  EXPECT_EQ(shapeOf(DumpKind::Mix).bankSlots, 100u);
  EXPECT_EQ(shapeOf(DumpKind::Global).bankSlots, 1u);
}

TEST(Framing, ReheadingKeepsTheBodyAndAlwaysEndsTheMessage) {
  const SysexString dump = bytes({0xF0, 0, 0, 0x0E, 0x0E, 0x02, 0x05, 0x11, 0x22, 0xF7});
  EXPECT_EQ(reheadDump(dump, op::UserProgramDump, 9),
            bytes({0xF0, 0, 0, 0x0E, 0x0E, 0x00, 0x09, 0x11, 0x22, 0xF7}));
  // Numbers beyond a data byte are held at 127, never wrapped into another slot.
  EXPECT_EQ(byteAt(reheadDump(dump, op::MixDump, 200), 6), 127);
  EXPECT_EQ(byteAt(reheadDump(dump, op::MixDump, -3), 6), 0);
  // Too short to carry data: the head and F7.
  EXPECT_EQ(reheadDump(bytes({0xF0, 1}), op::MixDump, 3),
            bytes({0xF0, 0, 0, 0x0E, 0x0E, 0x0E, 0x03, 0xF7}));
}

TEST(Framing, HeadIsFoundOnlyWhole) {
  const SysexString two = headOf(op::UserProgramDump, 0) + headOf(op::MixDump, 1);
  EXPECT_TRUE(hasInstrumentHead(two));
  EXPECT_TRUE(hasHeadAt(two, 7, op::MixDump));
  EXPECT_FALSE(hasHeadAt(two, 7, op::UserEffectsDump));
  EXPECT_FALSE(hasHeadAt(two, 10, op::MixDump));  // runs past the end
  EXPECT_EQ(opcodeOf(two), op::UserProgramDump);
  EXPECT_EQ(numberOf(bytes({0xF0, 0, 0, 0x0E, 0x0E, 0x0E})), -1);
  EXPECT_EQ(opcodeOf(bytes({0xF0, 0x7E, 0, 0x0E, 0x0E, 0x0E, 1})), -1);
}

}  // namespace
}  // namespace vantor
