/*
 * Tests the file helpers the library reads and writes through. splitLines splits lines, and
 * writeFileAtomically writes a whole file through a temporary that is renamed into place. readFile
 * refuses anything but a regular file of bounded size and puts its reason in an error string.
 * setWriteFault injects an errno into writes so failures happen whatever the permissions, and
 * TempHome gives each test a folder of its own so a directory listing shows any leftovers.
 */
#include "library/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/temp_home.h"

namespace vantor::files {
namespace {

TEST(SplitLines, AcceptsEveryLineEndingAndKeepsAnUnendedLastLine) {
  const std::vector<std::string> expected{"a", "", "b", "c", "d"};
  // CR LF, lone LF and lone CR each end a line. Empty lines in between are kept, and a final
  // terminator adds no empty line.
  EXPECT_EQ(splitLines("a\r\n\r\nb\nc\rd"), expected);
  EXPECT_EQ(splitLines("a\n\nb\nc\nd\n"), expected);
  EXPECT_TRUE(splitLines("").empty());
  // Bytes above 0x7F pass through unchanged: no encoding is checked.
  EXPECT_EQ(splitLines(std::string("\xE9t\xE9\r\n")), std::vector<std::string>{"\xE9t\xE9"});
}

TEST(WriteFileAtomically, ReplacesContentAndLeavesNoTemporaryFiles) {
  test::TempHome home;
  const auto path = home.file("Vantor.ini");
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  ASSERT_TRUE(writeFileAtomically(path, joinLinesCrLf({"1", "2"})));
  EXPECT_EQ(readFile(path).value(), "1\r\n2\r\n");
  int entries = 0;
  // Exactly one entry means the temporary used for each write was renamed or removed.
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(home.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// The fault seam makes the failures happen for every user, root included.
TEST(WriteFileAtomically, FailureIsReportedAndKeepsTheOldFileAndNoTemporary) {
  // Each errno in turn fails one write. The error must contain strerror of that errno, the old
  // content "good" must stay, and no temporary file may remain.
  for (int fault : {ENOSPC, EACCES, EROFS}) {
    SCOPED_TRACE(fault);
    test::TempHome home;
    const auto path = home.file("bank.syx");
    ASSERT_TRUE(writeFileAtomically(path, "good"));
    setWriteFault({fault, 0});
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path, "new", &error));
    setWriteFault({});
    EXPECT_NE(error.find(std::strerror(fault)), std::string::npos) << error;
    EXPECT_EQ(readFile(path).value(), "good");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
  }
  // `after` lets the first writes through.
  test::TempHome home;
  // With 2 as the second field, the writes of a and b go through, the third fails, and c is never
  // created.
  setWriteFault({ENOSPC, 2});
  EXPECT_TRUE(writeFileAtomically(home.file("a"), "1"));
  EXPECT_TRUE(writeFileAtomically(home.file("b"), "2"));
  EXPECT_FALSE(writeFileAtomically(home.file("c"), "3"));
  setWriteFault({});
  EXPECT_FALSE(std::filesystem::exists(home.file("c")));
}

TEST(WriteFileAtomically, ReplacedFileKeepsItsModeAndStaleTemporariesGo) {
  test::TempHome home;
  const auto path = home.file("backup.syx");
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // After the mode is changed to 0600, replacing the file keeps 0600 instead of going back to
  // 0644.
  EXPECT_EQ(st.st_mode & 07777, 0644u);  // a new file gets the usual mode
  chmod(path.c_str(), 0600);
  // What a write killed before its rename leaves behind; another file's is kept.
  ASSERT_TRUE(writeFileAtomically(home.file(".backup.syx.tmp-AbC123"), "half"));
  ASSERT_TRUE(writeFileAtomically(home.file(".other.syx.tmp-AbC123"), "theirs"));
  ASSERT_TRUE(writeFileAtomically(path, "new"));
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(home.file(".backup.syx.tmp-AbC123")));
  EXPECT_TRUE(std::filesystem::exists(home.file(".other.syx.tmp-AbC123")));
}

TEST(ReadFile, RefusesWhatIsNoRegularFileWithTheReason) {
  test::TempHome home;
  std::filesystem::create_directory(home.file("folder"));
  ASSERT_EQ(mkfifo(home.file("pipe").c_str(), 0644), 0);
  {  // larger than any file of the instrument (sparse: takes no room)
    ASSERT_TRUE(writeFileAtomically(home.file("huge.syx"), ""));
    // resize_file makes the file one byte over kMaxReadSize without writing data.
    std::filesystem::resize_file(home.file("huge.syx"), kMaxReadSize + 1);
  }
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {home.file("missing.qsp"), "does not exist"},
      {home.file("folder"), "is a folder"},
      {home.file("pipe"), "is not a regular file"},  // and does not wait for a writer
      {"/dev/zero", "is not a regular file"},
      {home.file("huge.syx"), "is larger than 64 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_FALSE(readFile(c.path, &error).has_value());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Each error names the path as well as the reason.
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
  }
  if (geteuid() != 0) {  // root reads whatever the mode says
    ASSERT_TRUE(writeFileAtomically(home.file("secret.qsp"), "x"));
    chmod(home.file("secret.qsp").c_str(), 0);
    std::string error;
    EXPECT_FALSE(readFile(home.file("secret.qsp"), &error).has_value());
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  }
}

TEST(WriteFileAtomically, MissingFolderIsAFailure) {
  test::TempHome home;
  std::string error;
  // Writing into a folder that does not exist fails with an error text and leaves nothing that can
  // be read.
  EXPECT_FALSE(writeFileAtomically(home.file("no/such/dir/x"), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(readFile(home.file("no/such/dir/x")).has_value());
}

}  // namespace
}  // namespace vantor::files
