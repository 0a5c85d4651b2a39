/*
 * Tests the visitors that walk the fields of program, mix, global and effect records. Each visitor
 * hands a callback the field's indexed name, a reference to its int16 value and its lower and
 * upper bound. collect turns a walk into a name-to-value map and fails on any repeated name, so
 * names are unique keys. This is what lets one record be rebuilt from another by name alone.
 */
#include "model/field_visit.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace vantor {
namespace {

using Values = std::map<std::string, int>;

template <typename Visit>
Values collect(Visit&& each) {
  Values out;
  // emplace returns false in .second when the name is already present, which flags a duplicate.
  each([&](const std::string& name, std::int16_t& v, int, int) { EXPECT_TRUE(out.emplace(name, v).second) << name; });
  return out;
}

TEST(FieldVisit, ProgramNamesAndValuesCopyOneRecordIntoAnother) {
  std::mt19937 rng(4);
  ProgramRecord a = initialProgramRecord();
  // Drum mode on sound 2 makes sure drum values are visited and set as well.
  a.Sound[2].DrumMode = 1;
  a.Sound[2].Drum[4].Pitch = -17;
  forEachProgramField(a, false, [&](const std::string&, std::int16_t& v, int lo, int hi) {
    v = static_cast<std::int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
  });
  const Values all = collect([&](auto f) { forEachProgramField(a, false, f); });
  // With layout-only false, every sound visits both its 122 regular fields and its 150 drum
  // fields, whatever its drum mode, plus 10 record-level fields.
  EXPECT_EQ(all.size(), 10u + 4u * (122u + 150u));
  EXPECT_EQ(all.at("Sound[1].FilterFreq"), a.Sound[1].FilterFreq);
  EXPECT_EQ(all.at("Sound[3].Mod[5].Level"), a.Sound[3].Mod[5].Level);
  EXPECT_EQ(all.at("Sound[2].Drum[9].AmpDecay"), a.Sound[2].Drum[9].AmpDecay);
  EXPECT_EQ(all.at("Name[9]"), a.Name[9]);

  ProgramRecord b;
  forEachProgramField(b, false, [&](const std::string& name, std::int16_t& v, int, int) { v = static_cast<std::int16_t>(all.at(name)); });
  // b is filled purely through names, so equality shows that the walk reaches every member that ==
  // compares.
  EXPECT_EQ(b, a);
}

TEST(FieldVisit, ProgramLayoutOnly) {
  ProgramRecord r = initialProgramRecord();
  r.Sound[1].DrumMode = 1;
  const Values v = collect([&](auto f) { forEachProgramField(r, true, f); });
  // In layout-only mode, a sound in drum mode contributes only 2 regular fields plus its 150 drum
  // fields, as the Enabled/Volume checks show. Other sounds contribute their 122 regular fields
  // and no drum fields.
  EXPECT_EQ(v.size(), 10u + 3u * 122u + (2u + 150u));
  EXPECT_TRUE(v.count("Sound[1].Drum[0].Note"));
  EXPECT_TRUE(v.count("Sound[1].Enabled"));
  EXPECT_FALSE(v.count("Sound[1].Volume"));
  EXPECT_FALSE(v.count("Sound[0].Drum[0].Note"));
}

TEST(FieldVisit, MixAndGlobal) {
  MixRecord m = initialMixRecord();
  m.Channel[7].Octave = -2;
  const Values mv = collect([&](auto f) { forEachMixField(m, f); });
  // 12 header fields plus 19 per channel for 16 channels.
  EXPECT_EQ(mv.size(), 12u + 16u * 19u);
  EXPECT_EQ(mv.at("Channel[7].Octave"), -2);
  EXPECT_EQ(mv.at("FxProgramChange"), 1);
  GlobalValues g;
  g.MasterTune = -40;
  const Values gv = collect([&](auto f) { forEachGlobalField(g, f); });
  EXPECT_EQ(gv.at("MasterTune"), -40);
  EXPECT_EQ(gv.size(), globalFields().size());
}

TEST(FieldVisit, EffectRowsOfTheCurrentTypes) {
  std::array<std::uint8_t, kEffectImageLength> image{};
  writeBits(image, 70, 4, 0);
  writeBits(image, 246, 3, 4);  // bus 2: Pitch Detune
  writeBits(image, 249, 8, 10);
  writeBits(image, 498, 8, 150);
  EffectRecord r;
  ASSERT_TRUE(Unpack_Effect(r, buildDump(8, 0, packEffectImage(image))));
  const Values v = collect([&](auto f) { forEachEffectField(r, f); });
  EXPECT_EQ(v.at("Configuration"), 0);
  EXPECT_EQ(v.at("Bus[1].Pitch: Detune"), -89);
  EXPECT_FALSE(v.count("Bus[1].Pitch: Speed"));
  // Bus 1 still has type 0, so its speed row applies, unlike bus 2's.
  EXPECT_TRUE(v.count("Bus[0].Pitch: Speed"));
  EXPECT_EQ(v.at("ModRoute[1].Level"), 51);
}

}  // namespace
}  // namespace vantor
