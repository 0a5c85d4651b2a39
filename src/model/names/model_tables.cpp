/*
 * Maps a model number to its table sets and to the source each wave and drum group takes its names
 * from, then loads ModelTables from those sources. load copies the compiled-in list of the wave
 * table set into each built-in group. Each card or file group goes through the reader, with the
 * numbered fallback when the result is unusable, and a None group stays empty. Every lookup checks
 * its bounds and returns a shared empty object when out of range. counts() copies the list sizes
 * into a ListCounts.
 */
#include "model/names/model_tables.h"

#include <algorithm>

#include "model/names/name_file.h"

namespace vantor::names {
namespace {

const std::string kNoName;
const NameList kNoNames;

// Indexed by model number; the order must match kWaveSets and kPresetSets.
constexpr std::string_view kModelCaptions[kModelCount] = {
    "QS7,8 or QSR", "QS 6.1", "QS 6", "QS 5 - QS+Piano", "QS 4 - S4Plus"};

constexpr TableSet kWaveSets[kModelCount] = {TableSet::Set7, TableSet::Set61, TableSet::Set6,
                                             TableSet::Set5, TableSet::Set4};
// Models 0 and 1 share Set7 for presets but use different wave sets.
constexpr TableSet kPresetSets[kModelCount] = {TableSet::Set7, TableSet::Set7, TableSet::Set6,
                                               TableSet::Set5, TableSet::Set4};

// The group layout of a table set: which groups are built in and which come
// from name files.
struct GroupLayout {
  int firstGroupFile;   // wave groups firstGroupFile..47 read "Group g.nam"
  int firstDrumCard;    // drum groups firstDrumCard.. +5 read "DrCard 1..6.nam"
  int lastBuiltInDrum;  // drum groups 0..lastBuiltInDrum are built in
  int extraBuiltInDrum; // one more built-in drum group above the cards, or -1
};

constexpr int kFirstCardGroup = 16;  // wave groups 16..23 read "Card 1..8.nam"
constexpr int kCardGroups = 8;
constexpr int kDrumCards = 6;

// Set4 gives group files from 27, drum cards 9..14 and built-in drums 0..8. Set5 differs only in
// group files from 25. Every other set has drums 0..6 and 13 built in and cards on 7..12.
GroupLayout layoutOf(TableSet set) {
  switch (set) {
    case TableSet::Set4:
      return {27, 9, 8, -1};
    case TableSet::Set5:
      return {25, 9, 8, -1};
    default:
      return {25, 7, 6, 13};
  }
}

bool inRange(int value, int count) { return value >= 0 && value < count; }

NameList toNameList(std::span<const std::string_view> names) {
  return NameList(names.begin(), names.end());
}

}  // namespace

std::string numberText(int n) {
  std::string s = std::to_string(n);
  // Only 0..9 get a leading zero, so -3 stays "-3".
  return n >= 0 && n < 10 ? "0" + s : s;
}

bool isValidModel(int model) { return inRange(model, kModelCount); }
int validModel(int model) { return isValidModel(model) ? model : 0; }

std::string_view modelMenuCaption(int model) {
  return isValidModel(model) ? kModelCaptions[model] : std::string_view{};
}

// Out-of-range models count as model 0, so isOlderModel(-1) is false.
bool isOlderModel(int model) { return validModel(model) >= 3; }
TableSet waveTableSet(int model) { return kWaveSets[validModel(model)]; }
TableSet presetTableSet(int model) { return kPresetSets[validModel(model)]; }

// For model 0, group 20 gives CardFile 5, group 30 gives GroupFile 30 and group 24 is BuiltIn. In
// Set4, groups 25 and 26 fall through to BuiltIn because files start at 27.
GroupOrigin waveGroupOrigin(int model, int group) {
  const TableSet set = waveTableSet(model);
  const GroupLayout layout = layoutOf(set);
  if (!inRange(group, kWaveGroupCount)) return {};
  if (group >= kFirstCardGroup && group < kFirstCardGroup + kCardGroups) {
    return {GroupSource::CardFile, group - kFirstCardGroup + 1};
  }
  if (group >= layout.firstGroupFile) return {GroupSource::GroupFile, group};
  // 0..15, 24 and, in set 4, 25 and 26.
  return {GroupSource::BuiltIn, 0};
}

GroupOrigin drumGroupOrigin(int model, int drumGroup) {
  const GroupLayout layout = layoutOf(waveTableSet(model));
  if (!inRange(drumGroup, kDrumGroupCount)) return {};
  // Drum groups past the cards and not built in (14 and 15 in the default layout, 15 in sets 4 and
  // 5) get None.
  if (drumGroup <= layout.lastBuiltInDrum || drumGroup == layout.extraBuiltInDrum) {
    return {GroupSource::BuiltIn, 0};
  }
  if (drumGroup >= layout.firstDrumCard && drumGroup < layout.firstDrumCard + kDrumCards) {
    return {GroupSource::DrumCardFile, drumGroup - layout.firstDrumCard + 1};
  }
  return {};
}

// BuiltIn and None both yield an empty base name.
std::string nameFileBase(const GroupOrigin& origin) {
  const std::string number = std::to_string(origin.fileNumber);
  switch (origin.source) {
    case GroupSource::CardFile:
      return "Card " + number;
    case GroupSource::GroupFile:
      return "Group " + number;
    case GroupSource::DrumCardFile:
      return "DrCard " + number;
    default:
      return {};
  }
}

std::filesystem::path nameFilePath(const std::filesystem::path& home, const std::string& base) {
  return home / (base + ".nam");
}

NameList fallbackNameList() {
  NameList list;
  // There are 101 entries: index 0 is " OFF", index 1 reads "00" and index 100 reads "99".
  list.reserve(101);
  list.push_back(" OFF");
  for (int n = 0; n <= 99; ++n) list.push_back(numberText(n));
  return list;
}

NameList nameListFromFile(const std::optional<std::vector<std::string>>& lines) {
  // A file of 0 or 1 lines gets the fallback, as does a missing one. A file of exactly
  // kMaxNameFileLines lines is used as read.
  if (!lines || lines->size() <= 1 || lines->size() > kMaxNameFileLines) {
    return fallbackNameList();
  }
  return *lines;
}

int ListCounts::waveCount(int group) const {
  return inRange(group, kWaveGroupCount) ? waves[group] : 0;
}
int ListCounts::drumCount(int drumGroup) const {
  return inRange(drumGroup, kDrumGroupCount) ? drums[drumGroup] : 0;
}
// A count of 101 gives 100. An empty list and a list of one entry both give 0.
int ListCounts::maxWave(int group) const { return std::max(waveCount(group) - 1, 0); }
int ListCounts::maxDrum(int drumGroup) const { return std::max(drumCount(drumGroup) - 1, 0); }

ModelTables ModelTables::load(int model, const std::filesystem::path& home) {
  // home is captured by reference; the lambda runs only inside the nested load call.
  return load(model, [&home](const std::string& base) {
    return readNameFileLines(nameFilePath(home, base), kMaxNameFileLines);
  });
}

ModelTables ModelTables::load(int model, const NameFileReader& readNameFile) {
  ModelTables t;
  // The model is normalised first, so model() reports 0 for an out-of-range argument.
  t.model_ = validModel(model);
  const TableSet set = waveTableSet(t.model_);

  // Fills one group: from the built-in list or from its name file.
  auto fill = [&](NameList& list, const GroupOrigin& origin, ListKind kind, int group) {
    // The group number doubles as the built-in list number; a missing built-in list leaves the
    // group empty. An empty reader yields nullopt, and the group gets the fallback list.
    if (origin.source == GroupSource::BuiltIn) {
      list = toNameList(builtinList(kind, set, group));
    } else if (origin.source != GroupSource::None) {
      list = nameListFromFile(readNameFile ? readNameFile(nameFileBase(origin)) : std::nullopt);
    }
  };
  // Built-in wave groups first, then the open ones; the same for drums.
  for (bool builtIn : {true, false}) {
    for (int g = 0; g < kWaveGroupCount; ++g) {
      const GroupOrigin origin = waveGroupOrigin(t.model_, g);
      if ((origin.source == GroupSource::BuiltIn) == builtIn) {
        fill(t.waveNames_[g], origin, ListKind::Wave, g);
      }
    }
  }
  for (bool builtIn : {true, false}) {
    for (int d = 0; d < kDrumGroupCount; ++d) {
      const GroupOrigin origin = drumGroupOrigin(t.model_, d);
      if ((origin.source == GroupSource::BuiltIn) == builtIn) {
        fill(t.drumNames_[d], origin, ListKind::Drum, d);
      }
    }
  }
  // The group-name lists use list number 0.
  t.drumGroupNames_ = toNameList(builtinList(ListKind::DrumGroups, set));
  t.waveGroupNames_ = toNameList(builtinList(ListKind::WaveGroups, set));
  return t;
}

const NameList& ModelTables::waveNames(int group) const {
  return inRange(group, kWaveGroupCount) ? waveNames_[group] : kNoNames;
}

const NameList& ModelTables::drumNames(int drumGroup) const {
  return inRange(drumGroup, kDrumGroupCount) ? drumNames_[drumGroup] : kNoNames;
}

namespace {
// Bounds-checked entry lookup shared by the four name getters.
const std::string& at(const NameList& list, int index) {
  return inRange(index, static_cast<int>(list.size())) ? list[index] : kNoName;
}
}  // namespace

const std::string& ModelTables::waveName(int group, int wave) const {
  return at(waveNames(group), wave);
}
const std::string& ModelTables::groupName(int group) const { return at(waveGroupNames_, group); }
const std::string& ModelTables::drumName(int drumGroup, int drum) const {
  return at(drumNames(drumGroup), drum);
}
const std::string& ModelTables::drumGroupName(int drumGroup) const {
  return at(drumGroupNames_, drumGroup);
}

// Copies every size so a caller can limit record values without holding the tables.
ListCounts ModelTables::counts() const {
  ListCounts c;
  for (int g = 0; g < kWaveGroupCount; ++g) c.waves[g] = waveCount(g);
  for (int d = 0; d < kDrumGroupCount; ++d) c.drums[d] = drumCount(d);
  c.waveGroups = waveGroupCount();
  c.drumGroups = drumGroupCount();
  return c;
}

// Leaves out None groups and built-in groups whose list came back empty.
std::vector<int> ModelTables::waveGroupsWithNames() const {
  std::vector<int> groups;
  for (int g = 0; g < kWaveGroupCount; ++g) {
    if (!waveNames_[g].empty()) groups.push_back(g);
  }
  return groups;
}

std::vector<int> ModelTables::drumGroupsWithNames() const {
  std::vector<int> groups;
  for (int d = 0; d < kDrumGroupCount; ++d) {
    if (!drumNames_[d].empty()) groups.push_back(d);
  }
  return groups;
}

std::string ModelTables::waveNameFileBase(int group) const {
  return nameFileBase(waveGroupOrigin(model_, group));
}

std::string ModelTables::drumNameFileBase(int drumGroup) const {
  return nameFileBase(drumGroupOrigin(model_, drumGroup));
}

// The length is not checked, so the counts and maxWave change with the new list.
bool ModelTables::replaceWaveNames(int group, NameList names) {
  if (!inRange(group, kWaveGroupCount)) return false;
  waveNames_[group] = std::move(names);
  return true;
}

bool ModelTables::replaceDrumNames(int drumGroup, NameList names) {
  if (!inRange(drumGroup, kDrumGroupCount)) return false;
  drumNames_[drumGroup] = std::move(names);
  return true;
}

}  // namespace vantor::names
