// Building a model's name tables: which groups are built in and which are read
// from name files in the home folder, the fallback list, and the lookups.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/names/bank_name_lists.h"
#include "model/names/model_tables.h"
#include "support/temp_home.h"

namespace vantor::names {
namespace {

// Binary mode writes "\r\n" and other bytes unchanged, so each case controls the exact line
// endings the reader sees.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Produces "name 0" through "name count-1", each followed by the given ending, which is CRLF by
// default.
std::string lines(int count, const std::string& ending = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) text += "name " + std::to_string(i) + ending;
  return text;
}

// Entry 0 is " OFF", then 00 to 99, so entry k+1 holds k padded to two digits: list[11] is "10"
// and list[100] is "99".
TEST(ModelTables, FallbackListIsOffAndTheNumbers) {
  const NameList list = fallbackNameList();
  ASSERT_EQ(list.size(), 101u);
  EXPECT_EQ(list[0], " OFF");
  EXPECT_EQ(list[1], "00");
  EXPECT_EQ(list[10], "09");
  EXPECT_EQ(list[11], "10");
  EXPECT_EQ(list[100], "99");
}

// Each model picks a wave table set and a preset table set separately. Model 1 uses its own wave
// set but model 0's presets, and only models 3 and 4 count as older.
TEST(ModelTables, ModelsPickTheirTableSets) {
  struct Case {
    int model;
    TableSet waves;
    TableSet presets;
    bool older;
    std::string_view caption;
  };
  const Case cases[] = {
      {0, TableSet::Set7, TableSet::Set7, false, "QS7,8 or QSR"},
      {1, TableSet::Set61, TableSet::Set7, false, "QS 6.1"},
      {2, TableSet::Set6, TableSet::Set6, false, "QS 6"},
      {3, TableSet::Set5, TableSet::Set5, true, "QS 5 - QS+Piano"},
      {4, TableSet::Set4, TableSet::Set4, true, "QS 4 - S4Plus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(waveTableSet(c.model), c.waves);
    EXPECT_EQ(presetTableSet(c.model), c.presets);
    EXPECT_EQ(isOlderModel(c.model), c.older);
    EXPECT_EQ(modelMenuCaption(c.model), c.caption);
  }
  // A stored model out of range stands for model 0.
  EXPECT_EQ(waveTableSet(7), TableSet::Set7);
  EXPECT_EQ(waveTableSet(-1), TableSet::Set7);
  // Captions are not remapped: model 5 has no caption and gives empty text.
  EXPECT_EQ(modelMenuCaption(5), "");
  // load accepts a default-constructed reader and still clamps the model number, here 9 down to 0.
  EXPECT_EQ(ModelTables::load(9, ModelTables::NameFileReader{}).model(), 0);
}

// The name files each model asks for, in the order it asks.
std::vector<std::string> requestedFiles(int model) {
  std::vector<std::string> asked;
  // The reader records each base name and reports no file by returning an empty optional. The
  // recorded sequence is therefore exactly the order in which load asks.
  ModelTables::load(model, [&asked](const std::string& base) {
    asked.push_back(base);
    return std::optional<std::vector<std::string>>{};
  });
  return asked;
}

// Both ends are inclusive: numbered("Card ", 1, 3) gives "Card 1", "Card 2" and "Card 3".
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n));
  return names;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(ModelTables, OpenGroupsReadTheirNameFilesWaveFilesFirst) {
  // For models 0 to 3 that is 37 requests: 8 card wave files, wave groups 25 to 47, then 6 drum
  // card files.
  const auto newer = concat({numbered("Card ", 1, 8), numbered("Group ", 25, 47),
                             numbered("DrCard ", 1, 6)});
  EXPECT_EQ(requestedFiles(0), newer);
  EXPECT_EQ(requestedFiles(1), newer);
  EXPECT_EQ(requestedFiles(2), newer);
  EXPECT_EQ(requestedFiles(3), newer);
  // The QS4 has groups 25 and 26 built in: their files are never read.
  EXPECT_EQ(requestedFiles(4), concat({numbered("Card ", 1, 8), numbered("Group ", 27, 47),
                                       numbered("DrCard ", 1, 6)}));
}

TEST(ModelTables, GroupsAreFilledFromTheRightFile) {
  // Each file names its own group, so a mix-up of numbers shows.
  const auto reader = [](const std::string& base) {
    return std::optional<std::vector<std::string>>({" OFF", base});
  };
  const ModelTables newer = ModelTables::load(0, reader);
  // Card files 1 to 8 fill wave groups 16 to 23, and groups 25 to 47 take the file with their own
  // number.
  EXPECT_EQ(newer.waveName(16, 1), "Card 1");
  EXPECT_EQ(newer.waveName(23, 1), "Card 8");
  EXPECT_EQ(newer.waveName(25, 1), "Group 25");
  EXPECT_EQ(newer.waveName(47, 1), "Group 47");
  // On newer models the drum card files fill drum groups 7 to 12. On model 3 they shift to 9 to
  // 14, as the older block below shows.
  EXPECT_EQ(newer.drumName(7, 1), "DrCard 1");
  EXPECT_EQ(newer.drumName(12, 1), "DrCard 6");
  EXPECT_EQ(newer.drumName(13, 1), " Psi Beat 1");  // built in
  EXPECT_EQ(newer.waveNameFileBase(30), "Group 30");
  EXPECT_EQ(newer.drumNameFileBase(8), "DrCard 2");
  // A built-in group has no name file, so its base name is empty.
  EXPECT_EQ(newer.waveNameFileBase(24), "");

  const ModelTables older = ModelTables::load(3, reader);
  EXPECT_EQ(older.drumName(8, 0), "    OFF");  // built in on the older models
  EXPECT_EQ(older.drumName(9, 1), "DrCard 1");
  EXPECT_EQ(older.drumName(14, 1), "DrCard 6");
  EXPECT_EQ(older.drumNameFileBase(9), "DrCard 1");
}

TEST(ModelTables, GroupsWithoutListsStayEmpty) {
  // Every file answers with two entries, so any group left empty has no built-in list and is never
  // read from a file.
  const auto reader = [](const std::string&) {
    return std::optional<std::vector<std::string>>({" OFF", "x"});
  };
  const ModelTables newer = ModelTables::load(0, reader);
  // Newer models have no drum groups 14 and 15. Model 4 fills 14 from DrCard 6 but still has no
  // 15.
  EXPECT_TRUE(newer.drumNames(14).empty());
  EXPECT_TRUE(newer.drumNames(15).empty());
  const ModelTables older = ModelTables::load(4, reader);
  EXPECT_FALSE(older.drumNames(14).empty());
  EXPECT_TRUE(older.drumNames(15).empty());

  // On model 0 every wave group is either built in or read, so waveGroupsWithNames lists all of
  // them in order.
  std::vector<int> expected;
  for (int g = 0; g < kWaveGroupCount; ++g) expected.push_back(g);
  EXPECT_EQ(newer.waveGroupsWithNames(), expected);
  EXPECT_EQ(newer.drumGroupsWithNames(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(older.drumGroupsWithNames(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// Model 4's group 25 keeps its built-in 37 entries even though a file of that name exists. The
// empty base name shows load never asked for that file.
TEST(ModelTables, QsFourGroup25IsBuiltInAndItsFileIsIgnored) {
  test::TempHome home;
  writeBytes(home.file("Group 25.nam"), " OFF\r\nfrom the file\r\n");
  const ModelTables t = ModelTables::load(4, home.path());
  EXPECT_EQ(t.groupName(25), "QSPlus");
  EXPECT_EQ(t.waveCount(25), 37);
  EXPECT_EQ(t.waveName(25, 0), "  OFF");
  EXPECT_EQ(t.waveName(25, 1), " piano L");
  EXPECT_EQ(t.waveNameFileBase(25), "");
  EXPECT_EQ(t.waveCount(26), 78);
  EXPECT_EQ(t.groupName(26), "S4Plus");
}

// Model 3's group 25 has a built-in group name but no built-in entries. Without a file it takes
// the fallback list, and with a file it takes the file's lines as they are.
TEST(ModelTables, QsFiveGroup25IsNamedQsPlusButReadsItsFile) {
  test::TempHome home;
  {
    const ModelTables t = ModelTables::load(3, home.path());
    EXPECT_EQ(t.groupName(25), "QSPlus");
    EXPECT_EQ(t.waveNames(25), fallbackNameList());
  }
  writeBytes(home.file("Group 25.nam"), " OFF\r\n01 Piano L\r\n02 Piano R\r\n");
  const ModelTables t = ModelTables::load(3, home.path());
  EXPECT_EQ(t.groupName(25), "QSPlus");
  EXPECT_EQ(t.waveNames(25), (NameList{" OFF", "01 Piano L", "02 Piano R"}));
}

// A file gives a list only with at least two lines, and otherwise the fallback list is used. LF,
// CR and CRLF each end a line, spaces and high bytes are kept, a final empty line becomes an empty
// entry, and a folder is treated like a missing file.
TEST(ModelTables, NameFileEdgeCases) {
  struct Case {
    const char* what;
    std::string content;
    bool directory;
    NameList expected;  // empty: the fallback list
  };
  const Case cases[] = {
      {"missing file", "", false, {}},  // (not written)
      {"empty file", "", false, {}},
      {"one line", " OFF\r\n", false, {}},
      {"one line without ending", " OFF", false, {}},
      {"two lines", " OFF\r\n00 Lead\r\n", false, {" OFF", "00 Lead"}},
      {"two lines, last one unended", " OFF\r\n00 Lead", false, {" OFF", "00 Lead"}},
      {"LF and CR endings", " OFF\n00 A\r01 B\r\n", false, {" OFF", "00 A", "01 B"}},
      {"spaces and Latin-1 bytes kept", "  OFF \r\n00 Caf\xe9  \r\n\r\n", false,
       {"  OFF ", "00 Caf\xe9  ", ""}},
      {"a folder of that name", "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    const auto path = home.file("Card 1.nam");
    if (c.directory) {
      std::filesystem::create_directory(path);
    } else if (std::string(c.what) != "missing file") {
      writeBytes(path, c.content);
    }
    const ModelTables t = ModelTables::load(0, home.path());
    // Card 1 fills wave group 16 on model 0.
    EXPECT_EQ(t.waveNames(16), c.expected.empty() ? fallbackNameList() : c.expected);
  }
}

TEST(ModelTables, NameFileOfMoreThan128LinesIsUnreadable) {
  test::TempHome home;
  // 128 lines is the most a file may have. 129 lines gives the fallback list whatever the line
  // ending.
  writeBytes(home.file("Card 2.nam"), lines(128));
  writeBytes(home.file("Card 3.nam"), lines(129));
  writeBytes(home.file("DrCard 1.nam"), lines(129, "\n"));
  // On model 1, Card 2 and Card 3 fill wave groups 17 and 18, and DrCard 1 fills drum group 7.
  const ModelTables t = ModelTables::load(1, home.path());
  ASSERT_EQ(t.waveCount(17), 128);
  EXPECT_EQ(t.waveName(17, 127), "name 127");
  EXPECT_EQ(t.waveNames(18), fallbackNameList());
  EXPECT_EQ(t.drumNames(7), fallbackNameList());
}

TEST(ModelTables, ModelOneSharesPresetsButNotWaves) {
  const ModelTables qs7 = ModelTables::load(0, ModelTables::NameFileReader{});
  const ModelTables qs61 = ModelTables::load(1, ModelTables::NameFileReader{});
  // Wave group 0 differs between models 0 and 1, but wave group 9, built-in drum group 13 and
  // every preset bank are shared. Model 2's presets differ from model 0's.
  EXPECT_EQ(qs7.waveName(0, 1), " Grand Piano L");
  EXPECT_EQ(qs61.waveName(0, 1), " GrndPianoL ");
  EXPECT_NE(qs7.waveNames(0), qs61.waveNames(0));
  EXPECT_EQ(qs7.waveNames(9), qs61.waveNames(9));
  EXPECT_EQ(qs7.drumNames(13), qs61.drumNames(13));
  for (int bank = 1; bank <= 4; ++bank) {
    EXPECT_EQ(presetProgramNames(1, bank), presetProgramNames(0, bank)) << bank;
    EXPECT_EQ(presetMixNames(1, bank), presetMixNames(0, bank)) << bank;
  }
  EXPECT_NE(presetProgramNames(2, 1), presetProgramNames(0, 1));
}

TEST(ModelTables, GroupNameListsPerModel) {
  // Wave group counts per model, indexed by model number. Models 3 and 4 also have a fifteenth
  // drum group, ending in " Cart D6".
  const int expected[kModelCount] = {48, 48, 48, 49, 50};
  for (int model = 0; model < kModelCount; ++model) {
    SCOPED_TRACE(model);
    const ModelTables t = ModelTables::load(model, ModelTables::NameFileReader{});
    EXPECT_EQ(t.waveGroupCount(), expected[model]);
    EXPECT_EQ(t.groupName(0), "Pianos");
    EXPECT_EQ(t.drumGroupCount(), model >= 3 ? 15 : 14);
    EXPECT_EQ(t.drumGroupName(t.drumGroupCount() - 1), model >= 3 ? " Cart D6" : " Rhythm");
  }
}

// Every out-of-range lookup gives an empty string, an empty list or 0, never an error. This covers
// index 33 of a 33-entry group, negative indexes, group 48 and drum groups 14 to 16.
TEST(ModelTables, LookupsBeyondTheListsGiveNothing) {
  const ModelTables t = ModelTables::load(2, ModelTables::NameFileReader{});
  const int waves = t.waveCount(0);
  ASSERT_EQ(waves, 33);
  EXPECT_EQ(t.waveName(0, waves - 1), " HarpsiWave");
  EXPECT_EQ(t.waveName(0, waves), "");
  EXPECT_EQ(t.waveName(0, -1), "");
  EXPECT_EQ(t.waveName(48, 0), "");
  EXPECT_EQ(t.waveName(-3, 0), "");
  EXPECT_EQ(t.groupName(48), "");
  EXPECT_EQ(t.drumName(16, 0), "");
  EXPECT_EQ(t.drumName(15, 0), "");
  EXPECT_EQ(t.drumGroupName(14), "");
  EXPECT_EQ(t.waveCount(99), 0);
  EXPECT_TRUE(t.waveNames(-1).empty());

  // ListCounts gives the highest allowed index as count minus 1, so 33 waves give 32. A group with
  // no list gives 0, so index 0 stays allowed.
  const ListCounts counts = t.counts();
  EXPECT_EQ(counts.waveCount(0), 33);
  EXPECT_EQ(counts.maxWave(0), 32);
  EXPECT_EQ(counts.drumCount(4), 37);
  EXPECT_EQ(counts.maxDrum(15), 0);  // no list: only 0 is allowed
  EXPECT_EQ(counts.maxWave(48), 0);
  // Card group 16 is not empty here: with no name file in the empty home folder it has the
  // 101-entry fallback list.
  EXPECT_EQ(counts.waveCount(16), 101);  // no name file: the card group gets the fallback list
  EXPECT_EQ(counts.waveGroups, 48);
  EXPECT_EQ(counts.drumGroups, 14);
}

TEST(ModelTables, WaveNameEditorReplacesAGroupsList) {
  test::TempHome home;
  ModelTables t = ModelTables::load(0, home.path());
  // A replacement list may have any length, so group 18 shrinks to 2 entries. Groups outside the
  // table, such as 48 or -1, are refused with false.
  EXPECT_TRUE(t.replaceWaveNames(18, {" OFF", "00 Lead"}));
  EXPECT_EQ(t.waveName(18, 1), "00 Lead");
  EXPECT_EQ(t.waveCount(18), 2);
  EXPECT_TRUE(t.replaceDrumNames(9, {" OFF", "00 Kick"}));
  EXPECT_EQ(t.drumName(9, 1), "00 Kick");
  EXPECT_FALSE(t.replaceWaveNames(48, {" OFF"}));
  EXPECT_FALSE(t.replaceDrumNames(-1, {" OFF"}));
}

}  // namespace
}  // namespace vantor::names
