/*
 * Converts between sound records and the fixed-width sound text, and reads and writes the sound
 * library's records. A single field-order function per layout is used both for writing
 * (Sound_To_Text) and for reading (Text_To_Sound), so the two directions stay in step. The first
 * field is DrumMode, which tells a reader which layout follows. Values pass through soundTextField
 * and fieldValue, and whole records pass through readSoundLibrary and writeSoundLibrary.
 */
#include "library/sound_library.h"

#include <algorithm>
#include <cctype>

#include "library/file_formats.h"
#include "model/program.h"

namespace vantor::files {

namespace {
// Calls f on every field of a normal sound, in the sound text's order.
template <typename Sound, typename F>
void forNormalFields(Sound& s, F&& f) {
  // This order is the file format. A change here alters both writing and reading, and makes
  // existing texts load into the wrong fields.
  for (auto* v : {&s.DrumMode, &s.WaveGroup, &s.WaveNumber, &s.Enabled, &s.DrumMode, &s.Volume,
                  &s.Pan, &s.Output, &s.FxLevel, &s.FxBus, &s.Overlap, &s.KeyLow, &s.KeyHigh,
                  &s.KeyMode, &s.PortaCurve, &s.PortaRate, &s.SemiTune, &s.FineTune,
                  &s.PitchWheelRange, &s.PitchAftertouch, &s.PitchLfoDepth, &s.PitchEnvDepth,
                  &s.DetuneType, &s.FilterFreq, &s.FilterVelocity, &s.FilterModWheel,
                  &s.FilterAftertouch, &s.FilterLfoDepth, &s.FilterEnvDepth, &s.FilterKeyTrack,
                  &s.AmpVelCurve, &s.AmpAftertouch, &s.AmpLfoDepth})
    f(*v);
  auto& pe = s.Env[0];
  for (auto* v : {&pe.Delay, &pe.Attack, &pe.Decay, &pe.Sustain, &pe.SustainDecay, &pe.Release,
                  &pe.Level, &pe.Velocity, &pe.Trigger, &pe.TimeTrack, &pe.SustainPedal})
    f(*v);
  auto& fe = s.Env[1];  // Trigger before Level here
  for (auto* v : {&fe.Delay, &fe.Attack, &fe.Decay, &fe.Sustain, &fe.SustainDecay, &fe.Release,
                  &fe.Trigger, &fe.Level, &fe.Velocity, &fe.TimeTrack, &fe.SustainPedal})
    f(*v);
  auto& ae = s.Env[2];  // no velocity
  for (auto* v : {&ae.Delay, &ae.Attack, &ae.Decay, &ae.Sustain, &ae.SustainDecay, &ae.Release,
                  &ae.Trigger, &ae.Level, &ae.TimeTrack, &ae.SustainPedal})
    f(*v);
  for (auto& l : s.Lfo)
    for (auto* v : {&l.Wave, &l.Speed, &l.Delay, &l.Trigger, &l.Level, &l.ModWheel, &l.Aftertouch})
      f(*v);
  // Every tracking point takes one field, in array order.
  for (auto& p : s.TrackPoint) f(p);
  for (auto& m : s.Mod)
    for (auto* v : {&m.Source, &m.Dest, &m.Level, &m.Gate}) f(*v);
}

// Drum layout: DrumMode comes first, so a written drum text starts with the field 1 that
// Text_To_Sound tests, then each drum's fields, then Enabled.
template <typename Sound, typename F>
void forDrumFields(Sound& s, F&& f) {
  f(s.DrumMode);
  for (auto& d : s.Drum)
    for (auto* v : {&d.DrumGroup, &d.DrumNumber, &d.Level, &d.Pan, &d.Output, &d.FxLevel,
                    &d.FxBus, &d.Pitch, &d.PitchVelocity, &d.FilterVelocity, &d.VelCurve, &d.Note,
                    &d.AmpDecay, &d.MuteGroup, &d.NoteRange})
      f(*v);
  f(s.Enabled);
}

// The leading number of a field, as the program has always read them: blanks,
// an optional sign, digits; anything else ends it.
int fieldValue(std::string_view field) {
  // For example, " -5" reads as -5, "12a" reads as 12, and "abc" reads as 0.
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int value = 0;
  while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])))
    value = value * 10 + (field[i++] - '0');
  return negative ? -value : value;
}
}  // namespace

std::vector<SoundLibraryEntry> readSoundLibrary(std::string_view data) {
  std::vector<SoundLibraryEntry> out;
  // Only whole records are read; a file of 1100 bytes gives two records, and its last 28 bytes are
  // ignored.
  for (std::size_t at = 0; at + kSoundLibraryRecordSize <= data.size(); at += kSoundLibraryRecordSize)
    out.push_back({std::string(data.substr(at, kSoundDescriptionSize)),
                   std::string(data.substr(at + kSoundDescriptionSize, kSoundTextSize))});
  return out;
}

std::string writeSoundLibrary(const std::vector<SoundLibraryEntry>& entries) {
  std::string out;
  for (const auto& e : entries)
    out += fitText(e.description, kSoundDescriptionSize) + fitText(e.soundText, kSoundTextSize);
  return out;
}

std::string soundTextField(int value) {
  // For example, 1234 is written as "999" and -150 as "-99", so the result always fits into three
  // characters.
  return fitText(std::to_string(std::clamp(value, -99, 999)), kSoundTextFieldWidth);
}

std::vector<int> soundTextValues(std::string_view text) {
  std::vector<int> values;
  // A text whose length is not a multiple of 3 still yields a value for its short tail.
  for (std::size_t at = 0; at < text.size(); at += kSoundTextFieldWidth)
    values.push_back(fieldValue(text.substr(at, kSoundTextFieldWidth)));
  return values;
}

std::string Sound_To_Text(const SoundRecord& sound) {
  std::string text;
  auto put = [&](std::int16_t v) { text += soundTextField(v); };
  if (sound.DrumMode != 0) {
    // The drum layout writes DrumMode as 1, whatever non-zero value it holds.
    SoundRecord copy = sound;
    copy.DrumMode = 1;
    forDrumFields(copy, put);
  } else {
    // The normal layout starts with DrumMode, which is 0 on this branch, so the text begins with
    // the 0 that marks the normal layout.
    forNormalFields(sound, put);
  }
  // The text is padded to full width, leaving the normal layout's unused tail blank.
  return fitText(text, kSoundTextSize);
}

bool Text_To_Sound(std::string_view text, SoundRecord& sound) {
  const std::vector<int> values = soundTextValues(text);
  // The layout check comes before any field is assigned, so a rejected text leaves the sound
  // untouched.
  if (values.empty() || (values[0] != 0 && values[0] != 1)) return false;
  std::size_t k = 0;
  auto take = [&](std::int16_t& v) {
    // Counting goes on past the end of the text, so fields beyond it are skipped and keep their
    // current values.
    if (k < values.size()) v = static_cast<std::int16_t>(values[k]);
    ++k;
  };
  if (values[0] == 1)
    forDrumFields(sound, take);
  else
    forNormalFields(sound, take);
  return true;
}

const std::string& defaultSoundText() {
  // Built once on first use from the value table and kept for the rest of the run.
  static const std::string text = [] {
    // The first value is 0, so this text is read in the normal layout.
    static constexpr int kValues[] = {
        0, 9, 1, 1, 0, 99, 3, 0, 0, 0,                    // 1-10
        20, 0, 127, 1, 0, 0, 0, 0,                        // 11-18
        2, 0, 99, 0, 0,                                   // 19-23
        0, 0, 0, 0, 0, 99, 1,                             // 24-30
        0, 0, 0,                                          // 31-33
        0, 0, 50, 99, 99, 10, 99, 0, 0, 0, 1,             // pitch envelope
        0, 0, 50, 99, 99, 10, 0, 99, 0, 0, 1,             // filter envelope
        0, 0, 50, 99, 99, 10, 0, 99, 0, 1,                // amplitude envelope
        0, 47, 0, 0, 0, 20, 0,                            // pitch LFO
        0, 47, 0, 0, 0, 0, 0,                             // filter LFO
        0, 47, 0, 0, 0, 0, 0,                             // amplitude LFO
        0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100,       // tracking points
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,               // modulation slots
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::string t;
    for (int v : kValues) t += soundTextField(v);
    return t;
  }();
  return text;
}

void pasteEntries(std::vector<SoundLibraryEntry>& entries, std::size_t at,
                  const std::vector<SoundLibraryEntry>& copied) {
  // A position past the end is clamped to the end, so everything copied is appended.
  at = std::min(at, entries.size());
  for (const SoundLibraryEntry& e : copied) {
    if (at < entries.size())
      entries[at] = e;
    else
      entries.push_back(e);
    // For example, with 5 entries, at = 3 and 4 copied, positions 3 and 4 are overwritten, 2 are
    // appended, and the list ends with 7 entries.
    ++at;
  }
}

}  // namespace vantor::files
