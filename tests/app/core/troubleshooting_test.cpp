/*
 * Tests the troubleshooting texts: the no-communication advice naming the chosen input and output
 * ports, the report built from the global values with one step and question for each setting to
 * change, and the last command listed in hex.
 */
#include "app/core/troubleshooting.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(Troubleshooting, AdviceNamesBothDevices) {
  const std::string t = noCommunicationText("ALSA: QS In", "ALSA: QS Out");
  EXPECT_NE(t.find("- Check if QS Midi OUT is connected to ALSA: QS In\r\n\r\n"), std::string::npos);
  EXPECT_NE(t.find("- Check if QS Midi IN is connected to ALSA: QS Out\r\n"), std::string::npos);
  // The closing advice line is 45 characters plus CR LF, 47 bytes, so finding it at size minus 47
  // proves it ends the text.
  EXPECT_EQ(t.rfind("- Press STOP and START in Midi to Reset MIDI.\r\n"), t.size() - 47);
}

TEST(Troubleshooting, ReportAsksForEveryFixInOrder) {
  GlobalValues g;
  g.GeneralMidi = 1;
  g.ProgramSelect = 4;
  g.MixGroupChannel = 3;
  // General MIDI on, program select 4 and transmit channel 2 each need a change, giving four
  // steps. Values are shown one-based: program select 4 reads as channel 3, and transmit channel 2
  // as ":3".
  const TroubleReport r = troubleReport(g, 2);
  ASSERT_EQ(r.steps.size(), 4u);
  EXPECT_EQ(r.steps[1].state, TroubleState::GeneralMidiQuestion);
  EXPECT_EQ(r.steps[1].question, "Switch General Midi OFF?");
  EXPECT_EQ(r.steps[2].lines.at(0), "  Midi Program Select should be ON - Not Channel: 3");
  EXPECT_EQ(r.steps[3].question, "Set Global VANTOR Transmit Channel to ch.1?");
  const std::string t = r.text();
  EXPECT_NE(t.find("  - QS Mode: Program / General Midi: ON\r\n"), std::string::npos);
  EXPECT_NE(t.find("  - Mix Group Channel: 3\r\n"), std::string::npos);
  EXPECT_NE(t.find("  - Global VANTOR Transmit Channel :3\r\n"), std::string::npos);
  EXPECT_EQ(t.find("Settings OK"), std::string::npos);
}

TEST(Troubleshooting, GoodSettingsSayOk) {
  GlobalValues g;
  g.ProgramSelect = 1;
  // Program select 1 means ON and transmit channel 0 is expected, so the report has no question
  // and ends "Settings OK".
  const TroubleReport r = troubleReport(g, 0);
  ASSERT_EQ(r.steps.size(), 2u);
  EXPECT_TRUE(r.steps[1].question.empty());
  EXPECT_NE(r.text().find("  - Midi Program Select Channel: ON\r\n"), std::string::npos);
  EXPECT_NE(r.text().find("  Settings OK\r\n"), std::string::npos);
}

TEST(Troubleshooting, LastCommandInHexWithoutLeadingZeros) {
  // Bytes in uppercase hex without leading zeros, separated by commas; empty input gives empty
  // output.
  EXPECT_EQ(hexListText(std::string("\xF0\x00\x00\x0E\x0E\x0B\xF7", 7)), "F0,0,0,E,E,B,F7");
  EXPECT_EQ(hexListText(""), "");
}

}  // namespace
}  // namespace vantor
