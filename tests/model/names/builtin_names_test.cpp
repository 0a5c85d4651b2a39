// The compiled-in name lists: every list of every table set against the
// instrument family's published lists (length, first and last entry, spaces
// kept), a few entries in the middle, and the data file they are generated
// from against the compiled result.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/names/builtin_names.h"

namespace vantor::names {
namespace {

// One row of the expected table: which list it is (kind, table set and number) plus its length and
// its first and last entries. The number is a group for wave and drum lists, a bank for programs
// and mixes, and 0 for the group-name lists.
struct ListShape {
  ListKind kind;
  TableSet set;
  int number;
  std::size_t count;
  // Both ends are string_views compared byte for byte, so leading padding such as "     OFF" and
  // trailing spaces must match exactly.
  std::string_view first;
  std::string_view last;
};

// Every built-in list: its length and its first and last entry.
constexpr ListShape kShapes[] = {
    {ListKind::WaveGroups, TableSet::Set7, 0, 48, "Pianos", "GRP 47"},
    {ListKind::Wave, TableSet::Set7, 0, 51, "  OFF", " Wurly Wave"},
    {ListKind::Wave, TableSet::Set7, 1, 22, "  OFF", " FM Tubular / Null"},
    {ListKind::Wave, TableSet::Set7, 2, 26, "  OFF", " Positive"},
    {ListKind::Wave, TableSet::Set7, 3, 29, "  OFF", " PwrHrmVel 3"},
    {ListKind::Wave, TableSet::Set7, 4, 35, "  OFF", " BassHarmnc"},
    {ListKind::Wave, TableSet::Set7, 5, 16, "  OFF", " Low Bow"},
    {ListKind::Wave, TableSet::Set7, 6, 10, "  OFF", " Tuba"},
    {ListKind::Wave, TableSet::Set7, 7, 20, "  OFF", " Bottle Wave"},
    {ListKind::Wave, TableSet::Set7, 8, 52, "  OFF", " Soft Rez"},
    {ListKind::Wave, TableSet::Set7, 9, 70, "  OFF", " Inharmonc2"},
    {ListKind::Wave, TableSet::Set7, 10, 15, "  OFF", " Noise Loop5"},
    {ListKind::Wave, TableSet::Set7, 11, 10, "  OFF", " Phonic"},
    {ListKind::Wave, TableSet::Set7, 12, 17, "  OFF", " Tuned Pipe"},
    {ListKind::Wave, TableSet::Set7, 13, 83, "  OFF", " OrchstraDM"},
    {ListKind::Wave, TableSet::Set7, 14, 62, "  OFF", " Wood Block"},
    {ListKind::Wave, TableSet::Set7, 15, 74, "  OFF", " D -ScrapeLp"},
    {ListKind::Wave, TableSet::Set7, 24, 91, "  OFF", " Orch Loop"},
    {ListKind::DrumGroups, TableSet::Set7, 0, 14, " Kick", " Rhythm"},
    {ListKind::Drum, TableSet::Set7, 0, 22, "  OFF", " Rap Kick\""},
    {ListKind::Drum, TableSet::Set7, 1, 27, "  OFF  ", " Crosstick V"},
    {ListKind::Drum, TableSet::Set7, 2, 34, "  OFF", " Rap Tom Lo"},
    {ListKind::Drum, TableSet::Set7, 3, 44, "  OFF", " Ride Cymbal V3"},
    {ListKind::Drum, TableSet::Set7, 4, 76, "  OFF  ", " WoodBlock Lo"},
    {ListKind::Drum, TableSet::Set7, 5, 83, "   OFF", " D-Scrape LP"},
    {ListKind::Drum, TableSet::Set7, 6, 64, "  OFF ", " Tune Pipe Lo"},
    {ListKind::Drum, TableSet::Set7, 13, 91, "  OFF  ", " Orch Loop"},
    {ListKind::WaveGroups, TableSet::Set61, 0, 48, "Pianos", "GRP 47"},
    {ListKind::Wave, TableSet::Set61, 0, 51, "  OFF", " Wurly Wave"},
    {ListKind::Wave, TableSet::Set61, 1, 22, "  OFF", " FM Tubular / Null"},
    {ListKind::Wave, TableSet::Set61, 2, 26, "  OFF", " Positive"},
    {ListKind::Wave, TableSet::Set61, 3, 29, "  OFF", " PwrHrmVel 3"},
    {ListKind::Wave, TableSet::Set61, 4, 35, "  OFF", " BassHarmnc"},
    {ListKind::Wave, TableSet::Set61, 5, 16, "  OFF", " Low Bow"},
    {ListKind::Wave, TableSet::Set61, 6, 10, "  OFF", " Tuba"},
    {ListKind::Wave, TableSet::Set61, 7, 20, "  OFF", " Bottle Wave"},
    {ListKind::Wave, TableSet::Set61, 8, 52, "  OFF", " Soft Rez"},
    {ListKind::Wave, TableSet::Set61, 9, 70, "  OFF", " Inharmonc2"},
    {ListKind::Wave, TableSet::Set61, 10, 15, "  OFF", " Noise Loop5"},
    {ListKind::Wave, TableSet::Set61, 11, 10, "  OFF", " Phonic"},
    {ListKind::Wave, TableSet::Set61, 12, 17, "  OFF", " Tuned Pipe"},
    {ListKind::Wave, TableSet::Set61, 13, 83, "  OFF", " OrchstraDM"},
    {ListKind::Wave, TableSet::Set61, 14, 62, "  OFF", " Wood Block"},
    {ListKind::Wave, TableSet::Set61, 15, 74, "  OFF", " D -ScrapeLp"},
    {ListKind::Wave, TableSet::Set61, 24, 91, "  OFF", " Orch Loop"},
    {ListKind::DrumGroups, TableSet::Set61, 0, 14, " Kick", " Rhythm"},
    {ListKind::Drum, TableSet::Set61, 0, 22, "  OFF", " Rap Kick\""},
    {ListKind::Drum, TableSet::Set61, 1, 27, "  OFF  ", " Crosstick V"},
    {ListKind::Drum, TableSet::Set61, 2, 34, "  OFF", " Rap Tom Lo"},
    {ListKind::Drum, TableSet::Set61, 3, 44, "  OFF", " Ride Cymbal V3"},
    {ListKind::Drum, TableSet::Set61, 4, 76, "  OFF  ", " WoodBlock Lo"},
    {ListKind::Drum, TableSet::Set61, 5, 83, "   OFF", " D-Scrape LP"},
    {ListKind::Drum, TableSet::Set61, 6, 64, "  OFF ", " Tune Pipe Lo"},
    {ListKind::Drum, TableSet::Set61, 13, 91, "  OFF  ", " Orch Loop"},
    {ListKind::WaveGroups, TableSet::Set6, 0, 48, "Pianos", "GRP 47"},
    {ListKind::Wave, TableSet::Set6, 0, 33, "  OFF", " HarpsiWave"},
    {ListKind::Wave, TableSet::Set6, 1, 13, "  OFF", " Tubul Wave / Null"},
    {ListKind::Wave, TableSet::Set6, 2, 21, "  OFF", " 60's Combo"},
    {ListKind::Wave, TableSet::Set6, 4, 34, "  OFF", " BassHarmnc"},
    {ListKind::Wave, TableSet::Set6, 5, 10, "  OFF", " Harp"},
    {ListKind::Wave, TableSet::Set6, 6, 8, "  OFF", " Tuba"},
    {ListKind::Wave, TableSet::Set6, 7, 21, "  OFF", " Wood Chiff"},
    {ListKind::Wave, TableSet::Set6, 8, 30, "  OFF", " FM/FiltVel"},
    {ListKind::Wave, TableSet::Set6, 9, 46, "  OFF", " Inharmonc2"},
    {ListKind::Wave, TableSet::Set6, 10, 11, "  OFF", " Bit Field"},
    {ListKind::Wave, TableSet::Set6, 11, 9, "  OFF", " Whistle"},
    {ListKind::Wave, TableSet::Set6, 12, 18, "  OFF", " Waterphone"},
    {ListKind::Wave, TableSet::Set6, 13, 61, "  OFF", " Cym Wave 6"},
    {ListKind::Wave, TableSet::Set6, 14, 34, "  OFF", " Wood Block"},
    {ListKind::Wave, TableSet::Set6, 15, 27, "  OFF", " Sci Alert"},
    {ListKind::Wave, TableSet::Set6, 24, 74, "  OFF", " Tri LoopSf"},
    {ListKind::Wave, TableSet::Set6, 3, 29, "  OFF", " PwrHrmVel 3"},
    {ListKind::DrumGroups, TableSet::Set6, 0, 14, " Kick", " Rhythm"},
    {ListKind::Drum, TableSet::Set6, 0, 8, "  OFF", " Electric Kick"},
    {ListKind::Drum, TableSet::Set6, 1, 9, "  OFF  ", " Side Stick"},
    {ListKind::Drum, TableSet::Set6, 2, 15, "  OFF", " Lo Cannon"},
    {ListKind::Drum, TableSet::Set6, 3, 6, "  OFF", " Cym Splash"},
    {ListKind::Drum, TableSet::Set6, 4, 37, "  OFF  ", " Supernova"},
    {ListKind::Drum, TableSet::Set6, 5, 13, "   OFF", " Voice EFX3"},
    {ListKind::Drum, TableSet::Set6, 6, 61, "  OFF ", " Oohs High"},
    {ListKind::Drum, TableSet::Set6, 13, 45, "  OFF  ", " SynBass Lp"},
    {ListKind::WaveGroups, TableSet::Set4, 0, 50, "Pianos", "GRP 47"},
    {ListKind::Wave, TableSet::Set4, 0, 21, "     OFF", " PianoModul"},
    {ListKind::Wave, TableSet::Set4, 1, 9, "     OFF", " 60\222s Combo"},
    {ListKind::Wave, TableSet::Set4, 2, 21, "    OFF", "  FMPlukWave"},
    {ListKind::Wave, TableSet::Set4, 3, 51, "  OFF", " Whistle"},
    {ListKind::Wave, TableSet::Set4, 4, 76, "    OFF", " Noise"},
    {ListKind::Wave, TableSet::Set4, 5, 17, "     OFF", " Bass Wave3"},
    {ListKind::Wave, TableSet::Set4, 6, 15, "     OFF", " 6 Str Hrm2"},
    {ListKind::Wave, TableSet::Set4, 7, 14, "    OFF", " Tuba Blats"},
    {ListKind::Wave, TableSet::Set4, 8, 15, "  OFF", "  FlutAtkVib"},
    {ListKind::Wave, TableSet::Set4, 9, 9, "    OFF", "  Elect Harp"},
    {ListKind::Wave, TableSet::Set4, 10, 5, "    OFF", " TapeString"},
    {ListKind::Wave, TableSet::Set4, 11, 7, "   OFF", " Waterphone"},
    {ListKind::Wave, TableSet::Set4, 12, 8, "     OFF", " Oohs WAVE"},
    {ListKind::Wave, TableSet::Set4, 13, 16, "  OFF", "  Supernova"},
    {ListKind::Wave, TableSet::Set4, 14, 37, "   OFF", " Tribal Kit"},
    {ListKind::Wave, TableSet::Set4, 15, 26, "     OFF", " Wood Block"},
    {ListKind::Wave, TableSet::Set4, 24, 45, "    OFF", " SynBass Lp"},
    {ListKind::Wave, TableSet::Set4, 25, 37, "  OFF", " Analog Pad"},
    {ListKind::Wave, TableSet::Set4, 26, 78, "       OFF", " Gunshot"},
    {ListKind::DrumGroups, TableSet::Set4, 0, 15, " Kick", " Cart D6"},
    {ListKind::Drum, TableSet::Set4, 0, 8, "  OFF", " Elect Kick"},
    {ListKind::Drum, TableSet::Set4, 1, 9, "   OFF", " Side Stick"},
    {ListKind::Drum, TableSet::Set4, 2, 5, "     OFF", " FootClosed"},
    {ListKind::Drum, TableSet::Set4, 3, 15, "   OFF", " Lo Cannon"},
    {ListKind::Drum, TableSet::Set4, 4, 6, "   OFF", "  Cym Splash"},
    {ListKind::Drum, TableSet::Set4, 5, 37, "     OFF", " Supernova"},
    {ListKind::Drum, TableSet::Set4, 6, 14, "    OFF", " Voice EFX3"},
    {ListKind::Drum, TableSet::Set4, 7, 64, "  OFF ", " Tune Pipe Lo"},
    {ListKind::Drum, TableSet::Set4, 8, 45, "    OFF", " SynBas Lp"},
    {ListKind::WaveGroups, TableSet::Set5, 0, 49, "Pianos", "GRP 47"},
    {ListKind::Wave, TableSet::Set5, 0, 21, "  OFF", "  PianoModul"},
    {ListKind::Wave, TableSet::Set5, 5, 17, "  OFF", "  Bass Wave3"},
    {ListKind::Wave, TableSet::Set5, 7, 14, "  OFF", " Tuba Blats"},
    {ListKind::Wave, TableSet::Set5, 1, 9, "     OFF", " 60\222s Combo"},
    {ListKind::Wave, TableSet::Set5, 2, 21, "    OFF", "  FMPlukWave"},
    {ListKind::Wave, TableSet::Set5, 3, 51, "  OFF", " Whistle"},
    {ListKind::Wave, TableSet::Set5, 4, 76, "    OFF", " Noise"},
    {ListKind::Wave, TableSet::Set5, 6, 15, "     OFF", " 6 Str Hrm2"},
    {ListKind::Wave, TableSet::Set5, 8, 15, "  OFF", "  FlutAtkVib"},
    {ListKind::Wave, TableSet::Set5, 9, 9, "    OFF", "  Elect Harp"},
    {ListKind::Wave, TableSet::Set5, 10, 5, "    OFF", " TapeString"},
    {ListKind::Wave, TableSet::Set5, 11, 7, "   OFF", " Waterphone"},
    {ListKind::Wave, TableSet::Set5, 12, 8, "     OFF", " Oohs WAVE"},
    {ListKind::Wave, TableSet::Set5, 13, 16, "  OFF", "  Supernova"},
    {ListKind::Wave, TableSet::Set5, 14, 37, "   OFF", " Tribal Kit"},
    {ListKind::Wave, TableSet::Set5, 15, 26, "     OFF", " Wood Block"},
    {ListKind::Wave, TableSet::Set5, 24, 45, "    OFF", " SynBass Lp"},
    {ListKind::DrumGroups, TableSet::Set5, 0, 15, " Kick", " Cart D6"},
    {ListKind::Drum, TableSet::Set5, 0, 8, "  OFF", " Elect Kick"},
    {ListKind::Drum, TableSet::Set5, 1, 9, "   OFF", " Side Stick"},
    {ListKind::Drum, TableSet::Set5, 2, 5, "     OFF", " FootClosed"},
    {ListKind::Drum, TableSet::Set5, 3, 15, "   OFF", " Lo Cannon"},
    {ListKind::Drum, TableSet::Set5, 4, 6, "   OFF", "  Cym Splash"},
    {ListKind::Drum, TableSet::Set5, 5, 37, "     OFF", " Supernova"},
    {ListKind::Drum, TableSet::Set5, 6, 14, "    OFF", " Voice EFX3"},
    {ListKind::Drum, TableSet::Set5, 7, 64, "  OFF ", " Tune Pipe Lo"},
    {ListKind::Drum, TableSet::Set5, 8, 45, "    OFF", " SynBas Lp"},
    {ListKind::Programs, TableSet::Set7, 1, 128, "00  TrueStereo", "127  Orch Hits "},
    {ListKind::Programs, TableSet::Set7, 2, 128, "00  DarkClascl", "127  Danz Hitz "},
    {ListKind::Programs, TableSet::Set7, 3, 128, "00  64 Grand  ", "127  Film Hit  "},
    {ListKind::Programs, TableSet::Set7, 4, 128, "00  AcGrandPno", "127  Gunshot   "},
    {ListKind::Mixes, TableSet::Set7, 1, 100, "00  Zen Piano ", "99  Bezt Hitz "},
    {ListKind::Mixes, TableSet::Set7, 2, 100, "00  A/V Piano ", "99  Mobile Hit"},
    {ListKind::Mixes, TableSet::Set7, 3, 100, "00  Octo Rock ", "99  Huge Hit  "},
    {ListKind::Mixes, TableSet::Set7, 4, 100, "00  GM Multi  ", "99  MassDriver"},
    {ListKind::Programs, TableSet::Set6, 1, 128, "00  GrandPiano", "127  Orch Hits "},
    {ListKind::Programs, TableSet::Set6, 2, 128, "00  Solo Piano", "127  Danz Hitz "},
    {ListKind::Programs, TableSet::Set6, 3, 128, "00  Stoneway  ", "127  Hitz Peak "},
    {ListKind::Programs, TableSet::Set6, 4, 128, "00  AcousPiano", "127  Gunshot   "},
    {ListKind::Mixes, TableSet::Set6, 1, 100, "00  MIDI Grand", "99  Jungle Fun"},
    {ListKind::Mixes, TableSet::Set6, 2, 100, "00  StereoGrnd", "99  2's n 3's "},
    {ListKind::Mixes, TableSet::Set6, 3, 100, "00  BrightRock", "99  Juz Dance "},
    {ListKind::Mixes, TableSet::Set6, 4, 100, "00  GM Multi  ", "99  Dancemore "},
    {ListKind::Programs, TableSet::Set4, 1, 128, "00  Plus Grand", "127  PortaWheel"},
    {ListKind::Programs, TableSet::Set4, 2, 128, "00  Grand&Strg", "127  MartianSea"},
    {ListKind::Programs, TableSet::Set4, 3, 128, "00  CinemaPno+", "127  The Drain "},
    {ListKind::Programs, TableSet::Set4, 4, 128, "00  Ac Piano  ", "127  Gunshot   "},
    {ListKind::Mixes, TableSet::Set4, 1, 100, "00  HeavenGrnd", "99  Multitmbrl"},
    {ListKind::Mixes, TableSet::Set4, 2, 100, "00  3 Pianos  ", "99  BassSynOrg"},
    {ListKind::Mixes, TableSet::Set4, 3, 100, "00  ChorusdPno", "99  WvBs/Pop B"},
    {ListKind::Mixes, TableSet::Set4, 4, 100, "00  GM Multi  ", "99  Baz/AmbDcy"},
    {ListKind::Programs, TableSet::Set5, 1, 128, "00  TrueStereo", "127  PortaWheel"},
    {ListKind::Programs, TableSet::Set5, 2, 128, "00  Piano&Strg", "127  MartianSea"},
    {ListKind::Programs, TableSet::Set5, 3, 128, "00  Cinema Pno", "127  Giant Pad "},
    {ListKind::Programs, TableSet::Set5, 4, 128, "00  GM GrPiano", "127  GM Gunshot"},
    {ListKind::Mixes, TableSet::Set5, 1, 100, "00  Heaven Pno", "99  Multitmbrl"},
    {ListKind::Mixes, TableSet::Set5, 2, 100, "00  3 Pianos  ", "99  BassSynOrg"},
    {ListKind::Mixes, TableSet::Set5, 3, 100, "00  ChorusdPno", "99  WvBs/Pop B"},
    {ListKind::Mixes, TableSet::Set5, 4, 100, "00  GM Multi  ", "99  Baz/AmbDcy"},
};

// Builds the trace label with the kind and set printed as their integer values, followed by the
// list number.
std::string describe(const ListShape& s) {
  std::ostringstream out;
  out << "kind " << static_cast<int>(s.kind) << " set " << static_cast<int>(s.set) << " number "
      << s.number;
  return out.str();
}

// ASSERT_EQ on the size ends the whole test at the first wrong length. That way front() and back()
// are never called on a list that came back empty.
TEST(BuiltinNames, EveryListHasItsLengthAndEnds) {
  for (const ListShape& shape : kShapes) {
    SCOPED_TRACE(describe(shape));
    // The kind, set and number together pick one compiled list. Combinations with no list give an
    // empty result, as the missing-lists test checks.
    const auto names = builtinList(shape.kind, shape.set, shape.number);
    ASSERT_EQ(names.size(), shape.count);
    EXPECT_EQ(names.front(), shape.first);
    EXPECT_EQ(names.back(), shape.last);
  }
  // And no list beyond those.
  EXPECT_EQ(builtinLists().size(), std::size(kShapes));
}

// Each case pins one entry that a trimming, splitting or escaping mistake would change: padding,
// doubled inner spaces, a comma, an embedded quote, a high byte, a percent sign and a colon.
TEST(BuiltinNames, EntriesKeepTheirSpacesAndBytes) {
  struct Case {
    ListKind kind;
    TableSet set;
    int number;
    std::size_t position;
    std::string_view name;
  };
  // The group-name entries show that set 5 has an extra named entry at 25 and set 4 one at 26.
  // Each pushes "GRP 25" one place later than in the other list.
  const Case cases[] = {
      {ListKind::Wave, TableSet::Set7, 6, 5, " HarmonMute "},       // trailing space
      {ListKind::Wave, TableSet::Set7, 2, 5, " 3  Drawbars"},       // two inner spaces
      {ListKind::Wave, TableSet::Set61, 0, 1, " GrndPianoL "},
      {ListKind::Wave, TableSet::Set61, 0, 29, " Stretch L,"},      // comma inside
      {ListKind::Drum, TableSet::Set7, 0, 21, " Rap Kick\""},       // a quote inside
      {ListKind::Drum, TableSet::Set7, 5, 0, "   OFF"},
      {ListKind::Drum, TableSet::Set7, 13, 7, " Psi Beat 7 "},
      {ListKind::Wave, TableSet::Set4, 1, 8, " 60\x92s Combo"},     // Windows apostrophe byte
      {ListKind::Wave, TableSet::Set6, 9, 2, " 10%  Pulse"},
      {ListKind::Programs, TableSet::Set7, 4, 100, "100  Briteness "},
      {ListKind::Mixes, TableSet::Set4, 4, 93, "93  3:35 AM   "},
      {ListKind::WaveGroups, TableSet::Set5, 0, 25, "QSPlus"},
      {ListKind::WaveGroups, TableSet::Set5, 0, 26, "GRP 25"},
      {ListKind::WaveGroups, TableSet::Set4, 0, 26, "S4Plus"},
      {ListKind::WaveGroups, TableSet::Set4, 0, 27, "GRP 25"},
      {ListKind::DrumGroups, TableSet::Set6, 0, 5, " Perc FX"},
      {ListKind::DrumGroups, TableSet::Set4, 0, 8, " Rhythm"},
  };
  for (const Case& c : cases) {
    // The expected name is the only label a case carries, so it is used to trace failures.
    SCOPED_TRACE(std::string(c.name));
    const auto names = builtinList(c.kind, c.set, c.number);
    // This guards the index. A list too short for the position ends the test instead of being read
    // past its end.
    ASSERT_GT(names.size(), c.position);
    EXPECT_EQ(names[c.position], c.name);
  }
}

TEST(BuiltinNames, SharedListsFollowTheirSourceWithTheirOwnChanges) {
  // The QS6.1 keeps the QS7 lists except its piano group.
  for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24}) {
    // Group 0 is left out of the loop. Every other built-in wave group of set 6.1 is checked
    // against set 7 entry by entry.
    const auto a = builtinList(ListKind::Wave, TableSet::Set61, group);
    const auto b = builtinList(ListKind::Wave, TableSet::Set7, group);
    // The four-iterator std::equal also fails when the two lists differ in length.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "group " << group;
  }
  // Set 5 wave group 7 is set 4's with entry 0 changed only.
  const auto own = builtinList(ListKind::Wave, TableSet::Set5, 7);
  const auto base = builtinList(ListKind::Wave, TableSet::Set4, 7);
  // Equal sizes are asserted first, because the three-iterator std::equal below reads as many base
  // entries as own has.
  ASSERT_EQ(own.size(), base.size());
  EXPECT_EQ(own[0], "  OFF");
  EXPECT_EQ(base[0], "    OFF");
  EXPECT_TRUE(std::equal(own.begin() + 1, own.end(), base.begin() + 1));
  // Preset set 5 program bank 1: set 4's with its changed entries.
  const auto p5 = builtinList(ListKind::Programs, TableSet::Set5, 1);
  const auto p4 = builtinList(ListKind::Programs, TableSet::Set4, 1);
  EXPECT_EQ(p5[7], "07  Quadratix ");
  EXPECT_EQ(p4[7], "07  Quadratrix");
  EXPECT_EQ(p5[8], p4[8]);
  EXPECT_EQ(p5[127], p4[127]);
}

// A list that is not compiled in is reported as empty, not as the fallback list. Set 5 has no
// built-in group 25 while set 4 does, and set 6.1 has no preset banks at all.
TEST(BuiltinNames, MissingListsAreEmpty) {
  EXPECT_TRUE(builtinList(ListKind::Wave, TableSet::Set7, 16).empty());   // a card group
  EXPECT_TRUE(builtinList(ListKind::Wave, TableSet::Set5, 25).empty());   // from a name file
  EXPECT_TRUE(builtinList(ListKind::Wave, TableSet::Set7, -1).empty());
  EXPECT_TRUE(builtinList(ListKind::Drum, TableSet::Set7, 14).empty());
  EXPECT_TRUE(builtinList(ListKind::Programs, TableSet::Set61, 1).empty());  // no preset set 6.1
  EXPECT_TRUE(builtinList(ListKind::Mixes, TableSet::Set7, 5).empty());
  EXPECT_FALSE(builtinList(ListKind::Wave, TableSet::Set4, 25).empty());
}

// --- the data file the lists are generated from -------------------------------

using Key = std::tuple<std::string, std::string, int>;  // kind, set, number

// One bracketed block of the data file. It either lists its own quoted names, or names another set
// to copy together with per-position replacements.
struct Section {
  std::vector<std::string> names;
  // The text after "] = " in the header: the set whose list of the same kind and number this
  // section copies.
  std::string sameAs;
  // The map is ordered, so changes apply in position order, and a position given twice keeps its
  // later line.
  std::map<std::size_t, std::string> changes;
};

// Takes the text between the first and the last double quote, so quotes inside a name survive.
// Each four-character "\xHH" sequence becomes one byte with hex value HH.
std::string unquote(const std::string& text) {
  const auto open = text.find('"');
  const auto close = text.rfind('"');
  // A line without a proper pair of quotes is recorded as a failure and yields an empty string, so
  // parsing can go on.
  EXPECT_TRUE(open != std::string::npos && close > open) << text;
  if (open == std::string::npos || close <= open) return {};
  std::string out;
  const std::string body = text.substr(open + 1, close - open - 1);
  for (std::size_t i = 0; i < body.size(); ++i) {
    // This matches the two-character "\x" prefix at i. The next two characters are read as hex,
    // and i += 3 plus the loop's ++i moves past all four.
    if (body.compare(i, 2, "\\x") == 0 && i + 3 < body.size()) {
      out.push_back(static_cast<char>(std::stoi(body.substr(i + 2, 2), nullptr, 16)));
      i += 3;
    } else {
      out.push_back(body[i]);
    }
  }
  return out;
}

// Blank lines and lines starting with '#' are skipped, and "[kind set number]" opens a section.
// Lines starting with a quote append a name, and any other line is "position: \"text\"", a
// replacement for an inherited list.
std::map<Key, Section> readDataFile(const std::string& path) {
  std::map<Key, Section> sections;
  // Binary mode together with the '\r' strip below makes LF and CRLF data files parse the same.
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  Section* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // The header text sits between '[' and ']'. A missing number reads as 0, which is how
      // group-name sections are keyed. For example "[programs 5 1] = 4" gives the key ("programs",
      // "5", 1) with sameAs "4".
      std::istringstream head(line.substr(1, line.find(']') - 1));
      std::string kind, set;
      int number = 0;
      head >> kind >> set;
      if (!(head >> number)) number = 0;
      // operator[] creates the section on first sight, so a repeated header reopens the same
      // section and adds to it.
      current = &sections[Key{kind, set, number}];
      const auto eq = line.find("] = ");
      if (eq != std::string::npos) current->sameAs = line.substr(eq + 4);
      continue;
    }
    // Entries seen before any header belong nowhere. They are reported and dropped.
    if (current == nullptr) {
      ADD_FAILURE() << "entry before any section: " << line;
      continue;
    }
    if (line[0] == '"') {
      current->names.push_back(unquote(line));
    } else {
      // std::stoul reads the digits before the colon and throws on a line that does not start with
      // a number, which the test reports as an error.
      current->changes[std::stoul(line.substr(0, line.find(':')))] = unquote(line);
    }
  }
  return sections;
}

// Follows a section's sameAs reference recursively, keeping kind and number and changing only the
// set, then lays the section's own changes over the copied list. at() throws if a referenced
// section is absent.
std::vector<std::string> resolve(const std::map<Key, Section>& sections, const Key& key) {
  const Section& s = sections.at(key);
  if (s.sameAs.empty()) return s.names;
  auto names = resolve(sections, Key{std::get<0>(key), s.sameAs, std::get<2>(key)});
  for (const auto& [pos, name] : s.changes) {
    // A change aimed past the end of the inherited list is reported and skipped rather than
    // extending the list.
    EXPECT_LT(pos, names.size());
    if (pos < names.size()) names[pos] = name;
  }
  return names;
}

// The data file is located from the source tree root given by VANTOR_SOURCE_DIR. The two maps
// translate the enums into the spellings the section headers use.
TEST(BuiltinNames, CompiledListsMatchTheirDataFile) {
  const std::string path = std::string(VANTOR_SOURCE_DIR) + "/src/model/names/data/model_names.txt";
  const auto sections = readDataFile(path);
  const std::map<ListKind, std::string> kinds = {
      {ListKind::WaveGroups, "wave-groups"}, {ListKind::Wave, "wave"},
      {ListKind::DrumGroups, "drum-groups"}, {ListKind::Drum, "drum"},
      {ListKind::Programs, "programs"},      {ListKind::Mixes, "mixes"}};
  const std::map<TableSet, std::string> sets = {{TableSet::Set7, "7"}, {TableSet::Set61, "6.1"},
                                                {TableSet::Set6, "6"}, {TableSet::Set5, "5"},
                                                {TableSet::Set4, "4"}};
  // Equal counts plus a key found for every compiled list mean a data-file section with no
  // compiled list shows up as a count mismatch.
  ASSERT_EQ(sections.size(), builtinLists().size());
  for (const BuiltinList& list : builtinLists()) {
    const Key key{kinds.at(list.kind), sets.at(list.set), list.number};
    SCOPED_TRACE(std::get<0>(key) + " " + std::get<1>(key) + " " + std::to_string(list.number));
    // ASSERT_TRUE stops before resolve, whose at() would throw on an absent key.
    ASSERT_TRUE(sections.count(key));
    const auto expected = resolve(sections, key);
    // Copying the compiled names into strings lets EXPECT_EQ compare whole vectors and print both
    // sides on a mismatch.
    const std::vector<std::string> compiled(list.names.begin(), list.names.end());
    EXPECT_EQ(compiled, expected);
  }
}

}  // namespace
}  // namespace vantor::names
