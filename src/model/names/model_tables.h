#pragma once
// The name tables of the selected model family: wave group names, the waves of
// each wave group, drum group names and the drum waves of each drum group.
// Record values are positions in these lists (entry 0 of a wave or drum list
// is its "OFF" entry). Built-in groups come from the compiled-in lists; the
// groups of plug-in cards and the groups this program does not know take their
// names from name files in the home folder, with a numbered fallback list.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/names/builtin_names.h"

namespace vantor::names {

using NameList = std::vector<std::string>;

// Model families (the settings' `QsModel`): 0 "QS7,8 or QSR", 1 "QS 6.1",
// 2 "QS 6", 3 "QS 5 - QS+Piano", 4 "QS 4 - S4Plus".
inline constexpr int kModelCount = 5;
inline constexpr int kWaveGroupCount = 48;  // WaveGroup 0..47
inline constexpr int kDrumGroupCount = 16;  // DrumGroup 0..15
// A name file of more lines than this counts as unreadable.
inline constexpr std::size_t kMaxNameFileLines = 128;

// A number as the lists show it: at least two digits ("07", "42", "127").
std::string numberText(int n);

bool isValidModel(int model);
// A model number out of 0..4 stands for model 0 in every function below.
int validModel(int model);
// The caption of the model menu entry; empty for a number out of range.
std::string_view modelMenuCaption(int model);
// Models 3 and 4 are the older family: their program dumps carry new-model flag 0.
bool isOlderModel(int model);
TableSet waveTableSet(int model);    // wave and drum tables
TableSet presetTableSet(int model);  // preset program and mix names

// Where the names of a group come from.
enum class GroupSource : std::uint8_t {
  BuiltIn,       // compiled-in list
  CardFile,      // "Card n.nam": wave groups of the plug-in cards
  GroupFile,     // "Group g.nam": wave groups the program does not know
  DrumCardFile,  // "DrCard n.nam": drum groups of the plug-in cards
  None,          // no list at all (stays empty), or a number out of range
};

struct GroupOrigin {
  GroupSource source = GroupSource::None;
  int fileNumber = 0;  // card number (1..8, 1..6) or group number (25..47)
};

GroupOrigin waveGroupOrigin(int model, int group);
GroupOrigin drumGroupOrigin(int model, int drumGroup);

// The base name of a group's name file ("Card 3", "Group 30", "DrCard 2"), or
// empty for a group that has none. The file itself is base name + ".nam".
std::string nameFileBase(const GroupOrigin& origin);
std::filesystem::path nameFilePath(const std::filesystem::path& home, const std::string& base);

// " OFF", then "00" .. "99": the list of an open group without a usable file.
NameList fallbackNameList();
// The list an open group gets from its name file's lines: the lines as they
// are when there are at least two, the fallback list otherwise (no file, an
// unreadable or over-long file, a file of one line or none).
NameList nameListFromFile(const std::optional<std::vector<std::string>>& lines);

// List lengths, the bounds of the numbers a record may hold; what program
// limiting needs from the tables. A wave number may be 0..maxWave(group).
struct ListCounts {
  std::array<int, kWaveGroupCount> waves{};
  std::array<int, kDrumGroupCount> drums{};
  int waveGroups = 0;  // entries of the wave group name list
  int drumGroups = 0;  // entries of the drum group name list

  int waveCount(int group) const;      // 0 for a group out of range
  int drumCount(int drumGroup) const;  // 0 for a drum group out of range
  // The highest number the list allows, 0 when it is empty.
  int maxWave(int group) const;
  int maxDrum(int drumGroup) const;
};

class ModelTables {
 public:
  // Reads the lines of a name file given its base name ("Card 3"); nothing
  // when the file is missing or unreadable. An empty reader finds no files.
  using NameFileReader =
      std::function<std::optional<std::vector<std::string>>(const std::string& baseName)>;

  // Empty tables of model 0 (a list that was never filled is empty).
  ModelTables() = default;

  // The tables of `model` with the open groups read from name files in `home`.
  // A missing or bad name file never stops loading; that group gets the
  // fallback list.
  static ModelTables load(int model, const std::filesystem::path& home);
  static ModelTables load(int model, const NameFileReader& readNameFile);

  int model() const { return model_; }

  const NameList& waveGroupNames() const { return waveGroupNames_; }
  const NameList& drumGroupNames() const { return drumGroupNames_; }
  // A group's list; an empty list for a group without names or out of range.
  const NameList& waveNames(int group) const;
  const NameList& drumNames(int drumGroup) const;

  // Lookups of record numbers. A number beyond its list yields an empty name.
  const std::string& waveName(int group, int wave) const;
  const std::string& groupName(int group) const;
  const std::string& drumName(int drumGroup, int drum) const;
  const std::string& drumGroupName(int drumGroup) const;

  int waveCount(int group) const { return static_cast<int>(waveNames(group).size()); }
  int drumCount(int drumGroup) const { return static_cast<int>(drumNames(drumGroup).size()); }
  int waveGroupCount() const { return static_cast<int>(waveGroupNames_.size()); }
  int drumGroupCount() const { return static_cast<int>(drumGroupNames_.size()); }
  ListCounts counts() const;

  // The groups that have a list, in group order: the only ones a wave or drum
  // selection may offer.
  std::vector<int> waveGroupsWithNames() const;
  std::vector<int> drumGroupsWithNames() const;

  // Base name of the name file of a group ("Card 3"), empty when it has none.
  std::string waveNameFileBase(int group) const;
  std::string drumNameFileBase(int drumGroup) const;

  // The wave-name editor replaces a group's list for the rest of the run.
  // False (and nothing changed) for a group out of range.
  bool replaceWaveNames(int group, NameList names);
  bool replaceDrumNames(int drumGroup, NameList names);

 private:
  int model_ = 0;
  NameList waveGroupNames_;
  NameList drumGroupNames_;
  std::array<NameList, kWaveGroupCount> waveNames_;
  std::array<NameList, kDrumGroupCount> drumNames_;
};

}  // namespace vantor::names
