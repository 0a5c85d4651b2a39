// The tool windows' files and the DM drum machine's messages.

#include <gtest/gtest.h>

#include "library/file_io.h"
#include "support/temp_home.h"
#include "tools/core/dm_sysex.h"
#include "tools/core/tool_files.h"

namespace vantor::tools {
namespace {

TEST(ControllerNames, TheBuiltInListHas128EntriesAndTheFileReplacesLineByLine) {
  const ControllerNames builtIn = defaultControllerNames();
  EXPECT_EQ(builtIn[1], "1:Modulation Wh\"");
  EXPECT_EQ(builtIn[9], "9: CC");
  EXPECT_EQ(builtIn[127], "127: CC");
  test::TempHome home;
  std::string text = "zero\r\n\r\ntwo\n";
  for (int i = 3; i < 140; ++i) text += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(files::writeFileAtomically(home.file(kJoystickNamesFile), text));
  ControllerNames names = builtIn;
  ASSERT_TRUE(readControllerNames(home.file(kJoystickNamesFile), names));
  EXPECT_EQ(names[0], "zero");
  EXPECT_EQ(names[1], builtIn[1]);  // an empty line keeps the entry
  EXPECT_EQ(names[2], "two");
  EXPECT_EQ(names[127], "line 127");  // lines past 127 are ignored
  EXPECT_FALSE(readControllerNames(home.file("missing.ini"), names));

  ASSERT_TRUE(writeControllerNames(home.file("out.ini"), builtIn));
  const auto written = files::readFile(home.file("out.ini"));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->substr(0, 16), "0:Bank Change\r\n1");
  EXPECT_EQ(files::splitLines(*written).size(), 128u);
}

// The hand-written kit is a header followed by 16 names, 16 notes and 16 channels, plus an extra
// trailing line that does not make the read fail. Note 200 clamps to 127 and -4 to 0, the text "x"
// keeps the preset 12, and channel 99 clamps to 15.
TEST(DrumKit, RoundTripsAndClampsOrSkipsBadLines) {
  test::TempHome home;
  DrumPads pads;
  pads[0] = DrumPad{"Kick", 36, 9};
  pads[15] = DrumPad{"Ride", 51, 15};
  ASSERT_TRUE(WriteDK(home.file(kDrumKitFile), pads));
  DrumPads back;
  ASSERT_TRUE(ReadDK(home.file(kDrumKitFile), back));
  EXPECT_EQ(back, pads);

  std::vector<std::string> lines{"[Drum Calibration]"};
  for (int i = 0; i < 16; ++i) lines.push_back("Pad" + std::to_string(i));
  for (int i = 0; i < 16; ++i) lines.push_back(i == 0 ? "200" : i == 1 ? "-4" : i == 2 ? "x" : "40");
  for (int i = 0; i < 16; ++i) lines.push_back(i == 0 ? "99" : "3");
  lines.push_back("extra");
  ASSERT_TRUE(files::writeFileAtomically(home.file(kDrumKitFile), files::joinLinesCrLf(lines)));
  DrumPads read;
  read[2].note = 12;
  ASSERT_TRUE(ReadDK(home.file(kDrumKitFile), read));
  EXPECT_EQ(read[0].name, "Pad0");
  EXPECT_EQ(read[0].note, 127);
  EXPECT_EQ(read[1].note, 0);
  EXPECT_EQ(read[2].note, 12);  // not a number: kept
  EXPECT_EQ(read[3].note, 40);
  EXPECT_EQ(read[0].channel, 15);
  EXPECT_EQ(read[1].channel, 3);
}

// Reading with list sizes 4 and 4 returns the values written. With lists of 2, the stored input
// device and output indexes fall outside and reset to 0. In the hand-written file, channel 40
// clamps to 15 and model -3 becomes 0.
TEST(DmEditSettings, ValuesOutsideTheListsAndRangesFallBack) {
  test::TempHome home;
  const DmEditSettings s{false, 2, 3, 9, 2};
  ASSERT_TRUE(writeDmEditSettings(home.file(kDmEditFile), s));
  DmEditSettings back;
  ASSERT_TRUE(readDmEditSettings(home.file(kDmEditFile), back, 4, 4));
  EXPECT_EQ(back, s);
  DmEditSettings fewer;
  ASSERT_TRUE(readDmEditSettings(home.file(kDmEditFile), fewer, 2, 2));
  EXPECT_EQ(fewer.inputDevice, 0);
  EXPECT_EQ(fewer.outputIndex, 0);
  ASSERT_TRUE(files::writeFileAtomically(home.file(kDmEditFile), "[DMEdit Settings]\r\n1\r\n0\r\n0\r\n40\r\n-3\r\n"));
  DmEditSettings clamped;
  ASSERT_TRUE(readDmEditSettings(home.file(kDmEditFile), clamped, 1, 1));
  EXPECT_EQ(clamped.channel, 15);
  EXPECT_EQ(clamped.model, 0);
}

// Builds a zeroed message of the given size with only 0xF0, 0x0E at index 3 and a closing 0xF7.
// That is enough framing for dmDumpKind to tell the dumps apart by length.
SysexString framed(std::size_t size) {
  SysexString m(size, '\0');
  m[0] = static_cast<char>(0xF0);
  m[3] = 0x0E;
  m.back() = static_cast<char>(0xF7);
  return m;
}

// The text message is 40 bytes: a 7-byte head and then the name padded to 8 characters. In the
// setup dump the data runs from byte 7 to 66, with the checksum at 67. Here 59 bytes of 100 plus
// one of 50 sum to 5950, and 5950 & 0x7F = 62. Writes to the checksum byte are ignored, and 300
// clamps to 127.
TEST(DmSysex, MessagesHaveTheirLengthsHeadsAndChecksums) {
  const SysexString text = dmTextMessage(0, 3);
  ASSERT_EQ(text.size(), 40u);
  EXPECT_EQ(text.substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 6, 3, 0x04}));
  EXPECT_EQ(text.substr(7, 8), "Vantor  ");
  EXPECT_EQ(dmRequest(2, 0, kDmRequestTriggerSetup), bytes({0xF0, 0, 0, 0x0E, 19, 0, 0x45, 0xF7}));

  SysexString setup = framed(kTriggerSetupDumpSize);
  EXPECT_EQ(dmDumpKind(setup), DmDump::TriggerSetup);
  for (std::size_t i = 7; i < 67; ++i) setup[i] = 100;
  setDmByte(setup, triggerFieldOffset(2, 0), 50);  // gain of trigger 3: byte 9
  EXPECT_EQ(triggerFieldOffset(2, 0), 9u);
  EXPECT_EQ(triggerFieldOffset(11, 4), 66u);
  DM_Checksum(setup);
  EXPECT_EQ(static_cast<unsigned char>(setup[67]), (59 * 100 + 50) & 0x7F);
  setDmByte(setup, 67, 5);  // the checksum is not a data byte
  setDmByte(setup, 10, 300);
  EXPECT_EQ(dmByte(setup, 10), 127);

  // The name setter turns the non-ASCII byte into a space and keeps 14 characters, which gives
  // "Rock Kit that ". A 70-byte dump or an unframed 343-byte string is recognised as neither kind.
  SysexString drums = framed(kDrumsetDumpSize);
  EXPECT_EQ(dmDumpKind(drums), DmDump::Drumset);
  setDrumsetName(drums, "Rock\xE9Kit that is too long");
  EXPECT_EQ(drumsetName(drums), "Rock Kit that ");
  EXPECT_EQ(dmDumpKind(framed(70)), DmDump::None);
  EXPECT_EQ(dmDumpKind(SysexString(343, 'x')), DmDump::None);
}

}  // namespace
}  // namespace vantor::tools
