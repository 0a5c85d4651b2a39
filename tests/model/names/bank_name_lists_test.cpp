// The program and mix bank name lists at start-up and their bounds.

#include <gtest/gtest.h>

#include "model/names/bank_name_lists.h"

namespace vantor::names {
namespace {

TEST(BankNameLists, DefaultNumberLists) {
  const NameList programs = defaultProgramNumberList();
  ASSERT_EQ(programs.size(), 128u);
  EXPECT_EQ(programs[0], "00");
  EXPECT_EQ(programs[9], "09");
  EXPECT_EQ(programs[10], "10");
  EXPECT_EQ(programs[99], "99");
  // Numbers below 100 are padded to two digits, while 100 and up print plainly, so index 9 gives
  // "09" and index 100 gives "100".
  EXPECT_EQ(programs[100], "100");
  EXPECT_EQ(programs[127], "127");
  const NameList mixes = defaultMixNumberList();
  // Mixes stop at 99, so their list is 28 entries shorter than the program list.
  ASSERT_EQ(mixes.size(), 100u);
  EXPECT_EQ(mixes[5], "05");
  EXPECT_EQ(mixes[99], "99");
}

// Banks 0 and 5 and up, sampled here at 0, 5, 12, 20 and 21, hold the plain number lists for every
// model. Banks 1 to 4 hold that model's preset names, and those have the same lengths as the
// number lists.
TEST(BankNameLists, UserAndCardBanksHoldNumbersPresetBanksNames) {
  for (int model = 0; model < kModelCount; ++model) {
    SCOPED_TRACE(model);
    const BankNameLists lists = BankNameLists::forModel(model);
    for (int bank : {0, 5, 12, 20, 21}) {
      EXPECT_EQ(lists.programNames(bank), defaultProgramNumberList()) << bank;
      EXPECT_EQ(lists.mixNames(bank), defaultMixNumberList()) << bank;
    }
    for (int bank = 1; bank <= 4; ++bank) {
      EXPECT_EQ(lists.programNames(bank).size(), 128u) << bank;
      EXPECT_EQ(lists.mixNames(bank).size(), 100u) << bank;
      EXPECT_EQ(lists.programNames(bank), presetProgramNames(model, bank));
      EXPECT_EQ(lists.mixNames(bank), presetMixNames(model, bank));
    }
  }
}

// Each case checks one model's first program in bank 1, its last program in bank 4 and its first
// mix in bank 1. The padding is part of the name, so trailing spaces must match byte for byte.
TEST(BankNameLists, PresetNamesPerModel) {
  struct Case {
    int model;
    std::string_view program1First;
    std::string_view program4Last;
    std::string_view mix1First;
  };
  const Case cases[] = {
      {0, "00  TrueStereo", "127  Gunshot   ", "00  Zen Piano "},
      {1, "00  TrueStereo", "127  Gunshot   ", "00  Zen Piano "},
      {2, "00  GrandPiano", "127  Gunshot   ", "00  MIDI Grand"},
      {3, "00  TrueStereo", "127  GM Gunshot", "00  Heaven Pno"},
      {4, "00  Plus Grand", "127  Gunshot   ", "00  HeavenGrnd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const BankNameLists lists = BankNameLists::forModel(c.model);
    EXPECT_EQ(lists.programName(1, 0), c.program1First);
    EXPECT_EQ(lists.programName(4, 127), c.program4Last);
    EXPECT_EQ(lists.mixName(1, 0), c.mix1First);
  }
  // The QS6.1 plays the QS7 presets.
  const BankNameLists qs7 = BankNameLists::forModel(0);
  const BankNameLists qs61 = BankNameLists::forModel(1);
  // Model 1 must show model 0's preset banks for both programs and mixes, bank by bank.
  for (int bank = 1; bank <= 4; ++bank) {
    EXPECT_EQ(qs7.programNames(bank), qs61.programNames(bank));
    EXPECT_EQ(qs7.mixNames(bank), qs61.mixNames(bank));
  }
  // The preset lookups give an empty list outside banks 1 to 4, as shown for bank 0 and bank 5.
  EXPECT_TRUE(presetProgramNames(0, 0).empty());
  EXPECT_TRUE(presetMixNames(0, 5).empty());
}

// Setters return false when an index is out of range and never grow a list: program position 128,
// mix position 100, bank 22 and bank -1 are all refused.
TEST(BankNameLists, ChangesStayWithinTheLists) {
  BankNameLists lists = BankNameLists::forModel(0);
  EXPECT_TRUE(lists.setProgramName(0, 127, "127  MyProgram "));
  EXPECT_EQ(lists.programName(0, 127), "127  MyProgram ");
  EXPECT_FALSE(lists.setProgramName(0, 128, "x"));
  EXPECT_FALSE(lists.setMixName(0, 100, "x"));
  EXPECT_FALSE(lists.setMixName(22, 0, "x"));
  EXPECT_FALSE(lists.setProgramNames(-1, {}));
  // A whole-list setter accepts a list of any length, so bank 7 can shrink to a single mix.
  EXPECT_TRUE(lists.setMixNames(7, {"00  A"}));
  EXPECT_EQ(lists.mixNames(7), NameList{"00  A"});
  // Reading past the end of a shortened list gives an empty string rather than failing.
  EXPECT_EQ(lists.mixName(7, 1), "");
  EXPECT_TRUE(lists.programNames(22).empty());
  EXPECT_EQ(lists.programName(-1, 0), "");
}

}  // namespace
}  // namespace vantor::names
