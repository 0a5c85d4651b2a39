#include "library/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_home.h"

namespace vantor::files {
namespace {

TEST(SplitLines, AcceptsEveryLineEndingAndKeepsAnUnendedLastLine) {
  const std::vector<std::string> expected{"a", "", "b", "c", "d"};
  EXPECT_EQ(splitLines("a\r\n\r\nb\nc\rd"), expected);
  EXPECT_EQ(splitLines("a\n\nb\nc\nd\n"), expected);
  EXPECT_TRUE(splitLines("").empty());
  EXPECT_EQ(splitLines(std::string("\xE9t\xE9\r\n")), std::vector<std::string>{"\xE9t\xE9"});
}

TEST(WriteFileAtomically, ReplacesContentAndLeavesNoTemporaryFiles) {
  test::TempHome home;
  const auto path = home.file("Vantor.ini");
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  ASSERT_TRUE(writeFileAtomically(path, joinLinesCrLf({"1", "2"})));
  EXPECT_EQ(readFile(path).value(), "1\r\n2\r\n");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(home.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomically, FailureIsReportedAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
  test::TempHome home;
  const auto path = home.file("bank.syx");
  ASSERT_TRUE(writeFileAtomically(path, "good"));
  chmod(home.path().c_str(), 0555);
  std::string error;
  EXPECT_FALSE(writeFileAtomically(path, "new", &error));
  chmod(home.path().c_str(), 0755);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(path).value(), "good");
}

TEST(WriteFileAtomically, MissingFolderIsAFailure) {
  test::TempHome home;
  std::string error;
  EXPECT_FALSE(writeFileAtomically(home.file("no/such/dir/x"), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(readFile(home.file("no/such/dir/x")).has_value());
}

}  // namespace
}  // namespace vantor::files
