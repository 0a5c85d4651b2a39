/*
 * Tests the window placement file: a header followed by top, left, height and width in twips. Each
 * value is applied only within its bound against a screen size also given in twips, and reading
 * stops at the first line that is not a number. Writing and reading give back the same values, and
 * a missing file or folder changes nothing.
 */
#include "app/core/window_placement.h"

#include <gtest/gtest.h>

#include "library/file_io.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

// Screen size in twips, the unit of the file, so the bounds are checked against values like those
// written.
constexpr int kScreenW = 1920 * kTwipsPerPixel;
constexpr int kScreenH = 1080 * kTwipsPerPixel;
// Designed placement in the field order top, left, height, width; each rejected value leaves its
// designed number.
const WindowPlacement kDesigned{100, 200, 5000, 9000};

WindowPlacement applied(const std::string& text) {
  WindowPlacement p = kDesigned;
  applyWinPos(text, kScreenW, kScreenH, p);
  return p;
}

TEST(WindowPlacement, EachValueOnlyWithinItsBound) {
  struct Case {
    const char* text;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"[QS Settings]\r\n 1500\r\n 3000\r\n6000\r\n12000\r\n", {1500, 3000, 6000, 12000}},
      // The top beyond half the screen height stays designed; the others apply.
      {"[QS Settings]\r\n8100\r\n3000\r\n6000\r\n12000\r\n", {100, 3000, 6000, 12000}},
      {"[QS Settings]\r\n0\r\n14400\r\n3000\r\n3001\r\n", {0, 200, 5000, 3001}},
      // Reading stops at the first line that is not a number.
      {"[QS Settings]\n10\nabc\n6000\n12000\n", {10, 200, 5000, 9000}},
      {"[QS Settings]\n10\n20\n", {10, 20, 5000, 9000}},
      {"", kDesigned},
  };
  // Each field is compared on its own so a failure names the one that differs.
  for (const Case& c : cases) {
    const WindowPlacement p = applied(c.text);
    EXPECT_EQ(p.top, c.expected.top) << c.text;
    EXPECT_EQ(p.left, c.expected.left) << c.text;
    EXPECT_EQ(p.height, c.expected.height) << c.text;
    EXPECT_EQ(p.width, c.expected.width) << c.text;
  }
}

TEST(WindowPlacement, WriteThenReadRoundTrips) {
  test::TempHome home;
  const WindowPlacement stored{450, 600, 7500, 15000};
  ASSERT_TRUE(Write_WinPos(home.path(), stored));
  // Written with CR LF and no padding.
  EXPECT_EQ(files::readFile(home.file(kWinPosFileName)).value(),
            "[QS Settings]\r\n450\r\n600\r\n7500\r\n15000\r\n");
  WindowPlacement p = kDesigned;
  EXPECT_TRUE(Read_WinPos(home.path(), kScreenW, kScreenH, p));
  EXPECT_EQ(p.top, 450);
  EXPECT_EQ(p.width, 15000);
}

TEST(WindowPlacement, MissingFileChangesNothing) {
  test::TempHome home;
  WindowPlacement p = kDesigned;
  EXPECT_FALSE(Read_WinPos(home.path(), kScreenW, kScreenH, p));
  EXPECT_EQ(p.top, kDesigned.top);
  EXPECT_EQ(p.height, kDesigned.height);
  std::string error;
  // Writing into a folder that does not exist fails with an error text.
  EXPECT_FALSE(Write_WinPos(home.path() / "gone", kDesigned, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vantor
