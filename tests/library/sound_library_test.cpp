/*
 * Checks the fixed-width sound text that holds one sound and the sound library file built from
 * such texts. Each value takes a three-character field, so field n starts at offset 3(n-1). A
 * keyboard sound and a drum sound use different field orders, and both are padded with blanks to
 * kSoundTextSize, 456 characters. Text_To_Sound accepts short texts, keeps the fields a text does
 * not reach, and leaves the record untouched when it refuses a text. A library file holds one
 * 536-byte record per entry, and pasting overwrites or appends entries.
 */
#include "library/sound_library.h"

#include <gtest/gtest.h>

#include "library/file_formats.h"
#include "model/program.h"

namespace vantor::files {
namespace {

// A keyboard sound whose every text field holds a value of its own.
SoundRecord distinctKeyboardSound() {
  SoundRecord s;
  // Counting up from 2 gives each field its own value, so two fields written in each other's place
  // would fail the comparisons.
  std::int16_t next = 2;
  auto set = [&](std::int16_t& v) { v = next++; };
  for (auto* v : {&s.WaveGroup, &s.WaveNumber, &s.Enabled, &s.Volume, &s.Pan, &s.Output,
                  &s.FxLevel, &s.FxBus, &s.Overlap, &s.KeyLow, &s.KeyHigh, &s.KeyMode,
                  &s.PortaCurve, &s.PortaRate, &s.SemiTune, &s.FineTune, &s.PitchWheelRange,
                  &s.PitchAftertouch, &s.PitchLfoDepth, &s.PitchEnvDepth, &s.DetuneType,
                  &s.FilterFreq, &s.FilterVelocity, &s.FilterModWheel, &s.FilterAftertouch,
                  &s.FilterLfoDepth, &s.FilterEnvDepth, &s.FilterKeyTrack, &s.AmpVelCurve,
                  &s.AmpAftertouch, &s.AmpLfoDepth})
    set(*v);
  for (auto& e : s.Env)
    for (auto* v : {&e.Delay, &e.Attack, &e.Decay, &e.Sustain, &e.SustainDecay, &e.Release,
                    &e.Level, &e.Velocity, &e.Trigger, &e.TimeTrack, &e.SustainPedal})
      set(*v);
  for (auto& l : s.Lfo)
    for (auto* v : {&l.Wave, &l.Speed, &l.Delay, &l.Trigger, &l.Level, &l.ModWheel, &l.Aftertouch})
      set(*v);
  for (auto& p : s.TrackPoint) set(p);
  for (auto& m : s.Mod)
    for (auto* v : {&m.Source, &m.Dest, &m.Level, &m.Gate}) set(*v);
  s.FineTune = -7;  // a negative value
  s.Env[2].Velocity = 0;  // the amp envelope has no velocity in the text
  return s;
}

std::string field(const std::string& text, int number) {  // fields counted from 1
  // Field 1 covers offsets 0 to 2 and field 4 covers offsets 9 to 11.
  return text.substr(static_cast<std::size_t>(number - 1) * 3, 3);
}

TEST(SoundText, KeyboardSoundFieldsInOrder) {
  const SoundRecord s = distinctKeyboardSound();
  const std::string text = Sound_To_Text(s);
  ASSERT_EQ(text.size(), kSoundTextSize);
  // The keyboard fields stop at offset 363, which is 121 fields of three characters, so the last
  // 93 of the 456 characters are blanks.
  EXPECT_EQ(text.substr(363), std::string(93, ' '));
  // Field 1 is DrumMode, 0 for a keyboard sound, left-aligned and padded with blanks.
  EXPECT_EQ(field(text, 1), "0  ");
  EXPECT_EQ(field(text, 2), soundTextField(s.WaveGroup));
  EXPECT_EQ(field(text, 4), soundTextField(s.Enabled));
  EXPECT_EQ(field(text, 5), "0  ");  // DrumMode again
  EXPECT_EQ(field(text, 11), soundTextField(s.Overlap));
  // FineTune's -7 keeps its sign inside the three characters, left-aligned like the positive
  // values.
  EXPECT_EQ(field(text, 18), "-7 ");
  EXPECT_EQ(field(text, 34), soundTextField(s.Env[0].Delay));
  EXPECT_EQ(field(text, 40), soundTextField(s.Env[0].Level));
  EXPECT_EQ(field(text, 42), soundTextField(s.Env[0].Trigger));
  // Env[1] puts Trigger ahead of Level, while Env[0] has Level at 40 and Trigger at 42, so the
  // envelopes do not share one order.
  EXPECT_EQ(field(text, 51), soundTextField(s.Env[1].Trigger));  // before Level here
  EXPECT_EQ(field(text, 52), soundTextField(s.Env[1].Level));
  // Env[2] has Level at 63 followed by TimeTrack at 64, another order again.
  EXPECT_EQ(field(text, 63), soundTextField(s.Env[2].Level));
  EXPECT_EQ(field(text, 64), soundTextField(s.Env[2].TimeTrack));
  EXPECT_EQ(field(text, 66), soundTextField(s.Lfo[0].Wave));
  EXPECT_EQ(field(text, 87), soundTextField(s.TrackPoint[0]));
  // Mod[5].Gate is field 121, the last keyboard field, whose three characters end at offset 363.
  EXPECT_EQ(field(text, 121), soundTextField(s.Mod[5].Gate));
}

TEST(SoundText, RoundTripOfBothLayouts) {
  SoundRecord keyboard = distinctKeyboardSound();
  SoundRecord back;
  ASSERT_TRUE(Text_To_Sound(Sound_To_Text(keyboard), back));
  // Env[2].Velocity is not carried by the text, so it is copied over before whole records are
  // compared.
  back.Env[2].Velocity = keyboard.Env[2].Velocity;  // not in the text
  EXPECT_EQ(back, keyboard);

  SoundRecord drum;
  drum.DrumMode = 1;
  drum.Enabled = 1;
  // Each drum gets values taken from its index, so a drum read into the wrong slot fails the
  // comparison; Pitch is negative for every d above 0.
  for (int d = 0; d < kDrumCount; ++d) {
    drum.Drum[d].DrumGroup = static_cast<std::int16_t>(d);
    drum.Drum[d].Note = static_cast<std::int16_t>(36 + d);
    drum.Drum[d].Pitch = static_cast<std::int16_t>(-d);
    drum.Drum[d].NoteRange = static_cast<std::int16_t>(d % 3);
  }
  const std::string text = Sound_To_Text(drum);
  ASSERT_EQ(text.size(), kSoundTextSize);
  EXPECT_EQ(field(text, 1), "1  ");
  // The drum fields start at field 2 and each drum takes 15 fields, so field 2 + 15*9 = 137 is
  // drum 9's first field, its DrumGroup 9.
  EXPECT_EQ(field(text, 2 + 15 * 9), "9  ");     // drum 9's group
  // In the drum layout Enabled comes after all the drum fields, at field 152, while the keyboard
  // layout has it at field 4.
  EXPECT_EQ(field(text, 152), "1  ");            // Enabled last
  SoundRecord drumBack;
  ASSERT_TRUE(Text_To_Sound(text, drumBack));
  EXPECT_EQ(drumBack.Drum, drum.Drum);
  EXPECT_EQ(drumBack.Enabled, 1);
  EXPECT_EQ(drumBack.DrumMode, 1);
}

TEST(SoundText, ShortAndBadTexts) {
  // The default keyboard text is 121 fields without the trailing blanks.
  std::string initial;
  // Only ten fields: DrumMode 0, WaveGroup 9, then fields 3 to 10, with Volume 99 in field 6.
  for (int v : {0, 9, 1, 1, 0, 99, 3, 0, 0, 0}) initial += soundTextField(v);
  SoundRecord s;
  // Set before parsing to show that a field past the end of a short text keeps its old value.
  s.TrackPoint[10] = 55;
  ASSERT_TRUE(Text_To_Sound(initial, s));
  EXPECT_EQ(s.WaveGroup, 9);
  EXPECT_EQ(s.Volume, 99);
  EXPECT_EQ(s.TrackPoint[10], 55);  // not in the text: kept
  SoundRecord untouched;
  EXPECT_FALSE(Text_To_Sound("", untouched));
  EXPECT_FALSE(Text_To_Sound("7  1  2  ", untouched));
  // Both refused texts leave the record equal to a default one, so nothing is written before the
  // check fails.
  EXPECT_EQ(untouched, SoundRecord{});
  // The text is split every three characters; the field "x  " is not a number and reads as 0
  // instead of ending the list.
  EXPECT_EQ(soundTextValues("12 -5 x  3"), (std::vector<int>{12, -5, 0, 3}));
  // -128 does not fit in three characters and comes out as -99, while 127 fits as it is.
  EXPECT_EQ(soundTextField(-128), "-99");
  EXPECT_EQ(soundTextField(127), "127");
}

TEST(SoundLibraryFile, ThreeRecordsRoundTrip) {
  std::vector<SoundLibraryEntry> entries;
  for (int i = 0; i < 3; ++i)
    entries.push_back({"Sound " + std::to_string(i), Sound_To_Text(distinctKeyboardSound())});
  // The 100-character description is cut to 80, the width of a record's description.
  entries[2].description = std::string(100, 'L');  // cut at 80
  const std::string data = writeSoundLibrary(entries);
  // Each record is an 80-character description plus the 456-character sound text, 536 bytes, so
  // three records make 1608.
  ASSERT_EQ(data.size(), 1608u);
  const auto back = readSoundLibrary(data);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].description, fitText("Sound 0", 80));  // trailing blanks kept
  EXPECT_EQ(back[1].soundText, entries[1].soundText);
  EXPECT_EQ(back[2].description, std::string(80, 'L'));
  // 535 extra bytes, one short of a record, are not read as a fourth entry.
  EXPECT_EQ(readSoundLibrary(data + std::string(535, ' ')).size(), 3u);  // remainder ignored
  EXPECT_TRUE(readSoundLibrary("").empty());
  // A short sound text is padded to 456.
  EXPECT_EQ(writeSoundLibrary({{"x", "0  "}}).size(), 536u);
}

}  // namespace
}  // namespace vantor::files

namespace vantor::files {
namespace {

TEST(SoundLibraryPaste, CopiedEntriesGoOverTheSelectionAndPastTheEndAreAppended) {
  // Every entry carries a full-length sound text, so only the descriptions tell them apart.
  auto entry = [](const char* d) { return SoundLibraryEntry{d, std::string(kSoundTextSize, '0')}; };
  const std::vector<SoundLibraryEntry> copied = {entry("x"), entry("y"), entry("z")};
  struct Case {
    std::size_t at;
    std::vector<std::string> after;
  };
  // Pasting at 0 overwrites a, b and c; at 2 it overwrites c and d and appends z; at the end (4)
  // or past it (99) all three are appended after d.
  for (const Case& c : {Case{0, {"x", "y", "z", "d"}}, Case{2, {"a", "b", "x", "y", "z"}},
                        Case{4, {"a", "b", "c", "d", "x", "y", "z"}}, Case{99, {"a", "b", "c", "d", "x", "y", "z"}}}) {
    std::vector<SoundLibraryEntry> list = {entry("a"), entry("b"), entry("c"), entry("d")};
    pasteEntries(list, c.at, copied);
    std::vector<std::string> descriptions;
    for (const auto& e : list) descriptions.push_back(e.description);
    EXPECT_EQ(descriptions, c.after) << c.at;
  }
}

TEST(SoundLibraryPaste, TheDefaultSoundTextIsAKeyboardSound) {
  const std::string& text = defaultSoundText();
  // The default text holds only the 121 keyboard fields, 363 characters, without the trailing
  // blanks of a full text.
  ASSERT_EQ(text.size(), 363u);
  const auto values = soundTextValues(text);
  ASSERT_EQ(values.size(), 121u);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 9);
  // values[96] is field 97, TrackPoint[10]: track points start at field 87 and the six mod entries
  // take fields 98 to 121.
  EXPECT_EQ(values[96], 100);
}

}  // namespace
}  // namespace vantor::files
