/*
 * Tests the settings file. A missing or empty file is a first start: the model is asked for once
 * and nineteen CR LF lines of defaults are written. Parsing takes each line's leading number,
 * accepts any line ending, and puts out-of-range values back to their defaults. Only the first
 * thousand bytes are read. A failed write returns an error and leaves the old file as it was.
 */
#include "app/core/settings_file.h"

#include <gtest/gtest.h>

#include "library/file_io.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

// Builds text in the layout the writer produces, each line followed by CR LF, so {"a", "b"}
// becomes "a\r\nb\r\n".
std::string crlf(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

std::string fileText(const test::TempHome& home) {
  // "<missing>" lets a file that was never written compare unequal to the expected text, where
  // value() on an empty optional would throw.
  return files::readFile(home.file(kSettingsFileName)).value_or("<missing>");
}

TEST(SettingsFile, FirstStartAsksModelOnceAndWritesNineteenLines) {
  test::TempHome home;
  EditorSettings s;
  int asked = 0;
  const SettingsReadResult r = Read_Settings(home.path(), s, [&] {
    ++asked;
    return 3;
  });
  EXPECT_TRUE(r.firstStart);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(asked, 1);
  // Header, two empty reserved lines, then the defaults. The 3 returned by the callback lands on
  // the eighteenth line, which is index 17 of settingsLines.
  EXPECT_EQ(fileText(home), crlf({"[Vantor]", "", "", "0", "0", "0", "0", "0", "0", "True", "True",
                                  "True", "0", "20", "50", "10", "10", "3", "0"}));
  EXPECT_EQ(s.settingsLines[17], "3");
}

TEST(SettingsFile, EmptyFileIsAFirstStartToo) {
  test::TempHome home;
  ASSERT_TRUE(files::writeFileAtomically(home.file(kSettingsFileName), ""));
  EditorSettings s;
  int asked = 0;
  EXPECT_TRUE(Read_Settings(home.path(), s, [&] { return ++asked, 1; }).firstStart);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.settingsLines[17], "1");
}

TEST(SettingsFile, OneByteFileReadsEveryNumberAsZeroWithoutTheDialog) {
  test::TempHome home;
  // A single byte is enough to stop this from being a first start, so the model callback is never
  // called.
  ASSERT_TRUE(files::writeFileAtomically(home.file(kSettingsFileName), "["));
  EditorSettings s;
  s.transmitChannel = 5;
  s.playChannel = 7;
  s.outEnabled = false;
  int asked = 0;
  const SettingsReadResult r = Read_Settings(home.path(), s, [&] { return ++asked, 2; });
  EXPECT_FALSE(r.firstStart);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(s.transmitChannel, 0);
  EXPECT_EQ(s.playChannel, 0);
  EXPECT_EQ(s.stepInterval, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(s.noProgramSelect, 0);
  EXPECT_EQ(s.settingsLines[17], "0");
  EXPECT_FALSE(s.outEnabled) << "a flag line that is not True/False leaves the flag as it is";
  EXPECT_EQ(fileText(home), "[") << "reading never rewrites the file";
}

TEST(SettingsFile, ReadsEveryFieldAndWritesTheSameTextBack) {
  const std::string text = crlf({"[Vantor]", "reserved one", "reserved two", "2", "1", "3", "9", "11",
                                 "74", "False", "True", "False", "15", "25", "60", "30", "40", "4",
                                 "-1"});
  EditorSettings s;
  parseSettings(text, s);
  EXPECT_EQ(s.controllerInDevice, 2);
  EXPECT_EQ(s.instrumentInDevice, 1);
  EXPECT_EQ(s.outDevice, 3);
  EXPECT_EQ(s.playChannel, 9);
  EXPECT_EQ(s.joystickCC, (std::array<int, 2>{11, 74}));
  EXPECT_FALSE(s.controllerInEnabled);
  EXPECT_TRUE(s.instrumentInEnabled);
  EXPECT_FALSE(s.outEnabled);
  EXPECT_EQ(s.transmitChannel, 15);
  EXPECT_EQ(s.stepInterval, (std::array<int, 4>{25, 60, 30, 40}));
  EXPECT_EQ(s.settingsLines[17], "4");
  EXPECT_EQ(s.noProgramSelect, -1);
  // Formatting the parsed settings gives back the same bytes, including the two reserved lines and
  // the "-1" of the last line.
  EXPECT_EQ(formatSettings(s), text);
}

TEST(SettingsFile, AnyLineEndingAndLeadingNumericPart) {
  EditorSettings s;
  parseSettings("[Vantor]\n\n\n1 \n2xyz\n  3\n4\n\n\nTrue\nFalse\nTrue\n7\n", s);
  EXPECT_EQ(s.controllerInDevice, 1);
  EXPECT_EQ(s.instrumentInDevice, 2);
  EXPECT_EQ(s.outDevice, 3);
  EXPECT_EQ(s.playChannel, 4);
  EXPECT_TRUE(s.controllerInEnabled);
  EXPECT_FALSE(s.instrumentInEnabled);
  EXPECT_EQ(s.transmitChannel, 7);
  EXPECT_EQ(s.stepInterval, (std::array<int, 4>{0, 0, 0, 0})) << "missing lines read as 0";
  // Bare CR also separates lines.
  parseSettings("[Vantor]\r\r\r5\r", s);
  EXPECT_EQ(s.controllerInDevice, 5);
}

// Values outside their ranges fall back to the defaults instead of reaching
// channel bytes, controller numbers or list indexes.
TEST(SettingsFile, OutOfRangeValuesFallBackToDefaults) {
  struct Case {
    int line;
    const char* text;
    std::function<int(const EditorSettings&)> field;
    int expected;
  };
  // Examples of the ranges: play channel 16 is outside 0..15 and reads 0, while 15 is kept. A
  // controller number of 128 reads 0 and 127 is kept. Step intervals fall back to 20 and 50, the
  // defaults the first-start file shows. Model "7" or "QS6" reads 0. A no-program-select value of
  // 5 reads 0, while -1 is accepted above. The 20-digit number overflows int and also reads 0.
  const std::vector<Case> cases = {
      {3, "-4", [](const EditorSettings& s) { return s.controllerInDevice; }, 0},
      {5, "99999999999999999999", [](const EditorSettings& s) { return s.outDevice; }, 0},
      {6, "16", [](const EditorSettings& s) { return s.playChannel; }, 0},
      {6, "15", [](const EditorSettings& s) { return s.playChannel; }, 15},
      {7, "128", [](const EditorSettings& s) { return s.joystickCC[0]; }, 0},
      {8, "127", [](const EditorSettings& s) { return s.joystickCC[1]; }, 127},
      {12, "-1", [](const EditorSettings& s) { return s.transmitChannel; }, 0},
      {13, "-5", [](const EditorSettings& s) { return s.stepInterval[0]; }, 20},
      {14, "999999", [](const EditorSettings& s) { return s.stepInterval[1]; }, 50},
      {17, "7", [](const EditorSettings& s) { return std::stoi(s.settingsLines[17]); }, 0},
      {17, "QS6", [](const EditorSettings& s) { return std::stoi(s.settingsLines[17]); }, 0},
      {17, "2", [](const EditorSettings& s) { return std::stoi(s.settingsLines[17]); }, 2},
      {18, "5", [](const EditorSettings& s) { return s.noProgramSelect; }, 0},
  };
  for (const Case& c : cases) {
    // Every other line holds a valid "1", so only the line under test can move its field off.
    std::vector<std::string> lines(kSettingsLineCount, "1");
    lines[0] = "[Vantor]";
    lines[c.line] = c.text;
    EditorSettings s;
    parseSettings(files::joinLinesCrLf(lines), s);
    EXPECT_EQ(c.field(s), c.expected) << "line " << c.line << " = " << c.text;
  }
}

TEST(SettingsFile, OnlyTheFirstThousandBytesAreRead) {
  std::vector<std::string> lines(kSettingsLineCount, "");
  lines[0] = "[Vantor]";
  lines[1] = std::string(985, 'x');  // pushes line 3 past the limit
  lines[3] = "2";
  EditorSettings s;
  parseSettings(files::joinLinesCrLf(lines), s);
  EXPECT_EQ(s.controllerInDevice, 0);
  // A piece cut off by the limit is not taken as a line.
  lines[1] = std::string(990, 'x');  // ends exactly at the limit, before its CR LF
  parseSettings(files::joinLinesCrLf(lines), s);
  EXPECT_EQ(s.settingsLines[1], "");
}

TEST(SettingsFile, FailedWriteIsReportedAndKeepsTheOldFile) {
  test::TempHome home;
  EditorSettings s;
  ASSERT_TRUE(Write_Settings(home.path(), s));
  const std::string before = fileText(home);
  s.transmitChannel = 9;
  std::string error;
  // The folder does not exist, so the write fails and must not touch the file written before.
  EXPECT_FALSE(Write_Settings(home.path() / "no-such-folder", s, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fileText(home), before);
}

TEST(SettingsFile, FirstStartInAnUnwritableHomeSaysSo) {
  test::TempHome home;
  EditorSettings s;
  // The home folder itself does not exist: it is still a first start, but nothing can be written
  // and the error says why.
  const SettingsReadResult r = Read_Settings(home.path() / "missing", s, [] { return 0; });
  EXPECT_TRUE(r.firstStart);
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace vantor
