/*
 * Checks the librarian's plain-text files. Library lists are written with CR LF after each path
 * and read back whatever line ends they use. A library path gives a display name. Wave name files
 * start with an OFF line before the given names.
 */
#include "library/list_files.h"

#include <gtest/gtest.h>

#include "library/file_io.h"
#include "support/temp_home.h"

namespace vantor::files {
namespace {

TEST(LibraryListFile, RoundTripWithCrLf) {
  test::TempHome home;
  const auto list = libraryListPath(home.path(), LibrarianKind::Mix);
  EXPECT_EQ(list.filename(), "qmixlib.cfg");
  EXPECT_EQ(libraryListPath(home.path(), LibrarianKind::Program).filename(), "qproglib.cfg");
  EXPECT_EQ(libraryListPath(home.path(), LibrarianKind::Effect).filename(), "qfxlib.cfg");
  const std::vector<std::string> paths = {"/data/qs/Pianos.qlm", "/data/qs/M\xE9lange.qlm"};
  ASSERT_TRUE(writeLibraryList(list, paths));
  // Every path, the last one too, is followed by CR LF, so the file ends in a line break.
  EXPECT_EQ(*readFile(list), "/data/qs/Pianos.qlm\r\n/data/qs/M\xE9lange.qlm\r\n");
  EXPECT_EQ(readLibraryList(list), paths);
}

TEST(LibraryListFile, ReadsAnyLineEndAndKeepsALastPathWithoutOne) {
  test::TempHome home;
  const auto list = home.file("qproglib.cfg");
  // Mixes CR LF, a bare LF followed by CR LF, a bare CR and a last path with no line end; the
  // expected list has no empty entry between two and three.
  ASSERT_TRUE(writeFileAtomically(list, "/a/one.qlp\r\n/a/two.qlp\n\r\n/a/three.qlp\r/a/last.qlp"));
  EXPECT_EQ(readLibraryList(list),
            (std::vector<std::string>{"/a/one.qlp", "/a/two.qlp", "/a/three.qlp", "/a/last.qlp"}));
  // A list file that does not exist reads as an empty list rather than failing.
  EXPECT_TRUE(readLibraryList(home.file("missing.cfg")).empty());
}

TEST(LibraryListFile, DisplayName) {
  EXPECT_EQ(libraryDisplayName("/home/me/qs/Strings.qlp"), "Strings");
  // Only the file's extension is cut: the dot in the folder name and the blank in the file name
  // stay.
  EXPECT_EQ(libraryDisplayName("/home/me/q.s/Bank One.qbp"), "Bank One");
  EXPECT_EQ(libraryDisplayName("rel.lfx"), "rel");
}

TEST(WaveNameFile, WrittenWithOffFirst) {
  test::TempHome home;
  const auto path = home.file("Card 3.nam");
  ASSERT_TRUE(writeWaveNameFile(path, {"Strings 1", "Voices\xA0"}));
  EXPECT_EQ(*readFile(path), " OFF\r\nStrings 1\r\nVoices\xA0\r\n");
  EXPECT_EQ(splitLines(*readFile(path)), (std::vector<std::string>{" OFF", "Strings 1", "Voices\xA0"}));
  ASSERT_TRUE(writeWaveNameFile(path, {}));
  EXPECT_EQ(*readFile(path), " OFF\r\n");
  // The folder does not exist, so the write fails and returns false.
  EXPECT_FALSE(writeWaveNameFile(home.path() / "gone" / "Card 1.nam", {"x"}));
}

}  // namespace
}  // namespace vantor::files
