/*
 * Tests how the home folder is chosen and prepared. chooseHome takes the command-line option
 * first, then the environment value, then the executable's folder, then the application-data
 * folder. homeOption and hasFlag read the arguments. prepareHome creates a missing folder and
 * returns it absolute. canHoldHome refuses missing folders and folders of installed programs.
 */
#include "library/home_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_home.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

TEST(HomeFolder, ChoosesByOptionThenEnvironmentThenExecutableThenAppData) {
  const auto writable = [](const fs::path&) { return true; };
  const auto readOnly = [](const fs::path&) { return false; };
  HomeCandidates c{fs::path("/opt/h"), std::string("/env/h"), "/exe", "/appdata"};
  EXPECT_EQ(chooseHome(c, writable), "/opt/h");
  c.option.reset();
  EXPECT_EQ(chooseHome(c, writable), "/env/h");
  // An empty environment value counts as absent.
  c.environment = "";
  EXPECT_EQ(chooseHome(c, writable), "/exe");
  // When the check rejects the executable's folder, the application-data folder is still returned,
  // though the check rejects it too.
  EXPECT_EQ(chooseHome(c, readOnly), "/appdata");
}

TEST(HomeFolder, ArgumentsGiveTheHomeOptionInBothSpellings) {
  EXPECT_EQ(homeOption({"vantor", "--home", "/tmp/x"}), fs::path("/tmp/x"));
  EXPECT_EQ(homeOption({"vantor", "--no-splash", "--home=/tmp/y"}), fs::path("/tmp/y"));
  // "--home" with no value after it yields no option.
  EXPECT_FALSE(homeOption({"vantor", "--home"}).has_value());
  EXPECT_TRUE(hasFlag({"vantor", "--no-splash"}, "--no-splash"));
  EXPECT_FALSE(hasFlag({"vantor"}, "--no-splash"));
}

TEST(HomeFolder, PrepareCreatesAMissingFolderAndMakesItAbsolute) {
  test::TempHome tmp;
  const fs::path wanted = tmp.path() / "a" / "b";
  const auto home = prepareHome(wanted);
  ASSERT_TRUE(home.has_value());
  EXPECT_TRUE(fs::is_directory(*home));
  EXPECT_TRUE(home->is_absolute());
  EXPECT_TRUE(isWritableDir(*home));
  EXPECT_FALSE(isWritableDir(tmp.path() / "none"));
  std::string error;
  // A plain file where the folder should be cannot become a home.
  { std::ofstream(tmp.path() / "file") << "x"; }
  // The parent is a plain file, so the folder cannot be created, and the reason goes into error.
  EXPECT_FALSE(prepareHome(tmp.path() / "file" / "sub", &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(HomeFolder, FoldersOfInstalledProgramsNeverHoldTheHome) {
  test::TempHome tmp;
  EXPECT_TRUE(canHoldHome(tmp.path()));
  EXPECT_FALSE(canHoldHome(tmp.path() / "none"));
  // Root may write there, yet an installed program keeps its data per user.
  EXPECT_FALSE(canHoldHome("/usr/bin"));
  EXPECT_FALSE(canHoldHome("/usr/bin/"));
  EXPECT_FALSE(canHoldHome("/usr/local/bin"));
}

}  // namespace
}  // namespace vantor
