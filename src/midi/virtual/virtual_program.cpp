// The virtual instrument's programs: reproducible factory programs and the
// application of program edits, both through the program record's codec and
// address tables.

#include <array>
#include <string>

#include "midi/catalogue.h"
#include "midi/virtual/factory_random.h"
#include "midi/virtual/virtual_names.h"
#include "midi/virtual/virtual_records.h"
#include "model/program.h"

namespace vantor::midi::virtualqs {

namespace {

// Passed to FactoryRandom together with model, bank and slot; the mix generator passes 2 in the
// same place.
constexpr int kProgramKind = 1;

// Sixteen adjectives by eight kinds of sound: 128 different names of at most
// ten characters, and each kind plays waves of a fitting group.
constexpr std::array<const char*, 16> kAdjectives = {"Warm", "Cold", "Dark", "Soft", "Hard", "Deep",
                                                     "Fat",  "Thin", "Silk", "Airy", "Dust", "Glas",
                                                     "Wide", "Tiny", "Lush", "Grit"};
// A kind gives a user program its noun and the wave group of its first sound.
struct Kind {
  const char* noun;
  int waveGroup;  // a built-in group of every model's wave tables
};
constexpr std::array<Kind, 8> kKinds = {{{"Pad", 8},   {"Lead", 9},  {"Bass", 4},  {"Keys", 0},
                                         {"Bell", 1},  {"Pluck", 3}, {"Brass", 6}, {"Choir", 11}}};

void setSound(SoundRecord& s, std::string_view field, int value) {
  requireField(keyboardFields(), field).set(s, value);
}

void setDrum(DrumRecord& d, std::string_view field, int value) {
  requireField(drumFields(), field).set(d, value);
}

int pickWave(FactoryRandom& rnd, int model, int group) {
  const int count = waveCount(model, group);
  // A group with at most one entry gives wave 0; otherwise wave 0 is never chosen, e.g. a count of
  // 20 gives 1..19.
  return count > 1 ? rnd.between(1, count - 1) : 0;
}

void randomKeyboardSound(SoundRecord& s, FactoryRandom& rnd, int model, int group) {
  setSound(s, "DrumMode", 0);
  setSound(s, "WaveGroup", group);
  setSound(s, "WaveNumber", pickWave(rnd, model, group));
  setSound(s, "Volume", rnd.between(55, 99));
  setSound(s, "Pan", rnd.between(1, 5));
  setSound(s, "FxLevel", rnd.between(0, 70));
  setSound(s, "FxBus", rnd.between(0, 3));
  // When rnd.chance(20) holds, the sound is shifted an octave down, not at all, or an octave up
  // (-12, 0 or 12 semitones).
  setSound(s, "SemiTune", rnd.chance(20) ? 12 * rnd.between(-1, 1) : 0);
  setSound(s, "FineTune", rnd.between(-12, 12));
  setSound(s, "FilterFreq", rnd.between(30, 99));
  setSound(s, "FilterVelocity", rnd.between(-20, 60));
  setSound(s, "FilterEnvDepth", rnd.between(-30, 70));
  setSound(s, "KeyLow", 0);
  setSound(s, "KeyHigh", 127);
  // Field names are built as prefix plus member, e.g. "Env[1].Decay", and must match a row of
  // keyboardFields() for requireField to find them.
  static constexpr std::array<const char*, 3> kEnv = {"Env[0].", "Env[1].", "Env[2]."};
  for (const char* env : kEnv) {
    const std::string e = env;
    setSound(s, e + "Attack", rnd.between(0, 60));
    setSound(s, e + "Decay", rnd.between(10, 90));
    setSound(s, e + "Sustain", rnd.between(20, 99));
    setSound(s, e + "Release", rnd.between(5, 80));
    setSound(s, e + "Level", rnd.between(40, 99));
  }
  static constexpr std::array<const char*, 3> kLfo = {"Lfo[0].", "Lfo[1].", "Lfo[2]."};
  for (const char* lfo : kLfo) {
    const std::string l = lfo;
    setSound(s, l + "Wave", rnd.between(0, 7));
    setSound(s, l + "Speed", rnd.between(10, 90));
    setSound(s, l + "Level", rnd.between(0, 40));
  }
  setSound(s, "Enabled", 1);
}

// Each drum takes a random group 0..4 and a wave of that group, and drum d sits on note 36 + d, so
// drum 0 plays note 36.
void randomDrumSound(SoundRecord& s, FactoryRandom& rnd, int model) {
  setSound(s, "DrumMode", 1);
  for (int d = 0; d < kDrumCount; ++d) {
    DrumRecord& drum = s.Drum[d];
    const int group = rnd.between(0, 4);
    const int count = drumCount(model, group);
    setDrum(drum, "DrumGroup", group);
    setDrum(drum, "DrumNumber", count > 1 ? rnd.between(1, count - 1) : 0);
    setDrum(drum, "Level", rnd.between(18, 31));
    setDrum(drum, "Pan", rnd.between(1, 5));
    setDrum(drum, "FxLevel", rnd.between(0, 40));
    setDrum(drum, "Pitch", rnd.between(-8, 8));
    setDrum(drum, "Note", 36 + d);
    setDrum(drum, "AmpDecay", rnd.between(40, 99));
  }
  setSound(s, "Enabled", 1);
}

}  // namespace

SysexString factoryProgram(int model, int bank, int slot) {
  FactoryRandom rnd(kProgramKind, model, bank, slot);
  ProgramRecord r = initialProgramRecord();
  // Slots 0..15 are Pad, 16..31 Lead and so on up to 112..127 Choir; the adjective is slot modulo
  // 16, so all 128 user names differ. Slot 37 gives kind 2 and adjective 5: "Deep Bass".
  const Kind& kind = kKinds[static_cast<std::size_t>(slot / 16) % kKinds.size()];
  std::string name;
  if (bank == 0) {
    name = std::string(kAdjectives[static_cast<std::size_t>(slot) % kAdjectives.size()]) + " " +
           kind.noun;
  } else {
    name = presetProgramName(model, bank, slot);
  }
  r.Name = Name_To_Codes(name);

  // One to three keyboard sounds are enabled; the fourth sound is a drum sound in every slot whose
  // slot modulo 16 is 15 (15, 31, ...), and any remaining sound is disabled.
  const int sounds = rnd.between(1, 3);
  for (int s = 0; s < kSoundCount; ++s) {
    SoundRecord& sound = r.Sound[s];
    if (s == 3 && slot % 16 == 15) {
      randomDrumSound(sound, rnd, model);
    } else if (s < sounds) {
      // Only the second and third sounds draw a random group 0..11; the first always uses the
      // kind's group, so it takes no draw for its group.
      randomKeyboardSound(sound, rnd, model, s == 0 ? kind.waveGroup : rnd.between(0, 11));
    } else {
      setSound(sound, "Enabled", 0);
    }
  }
  // Values are brought within the model's wave and drum counts before packing.
  Limit_Prog(r, waveCounts(model));
  return buildDump(op::UserProgramDump, slot, Pack_Prog(r, model));
}

bool applyProgramEdit(SysexString& dump, const ParameterAddress& a, int value, int& drum,
                      int model) {
  ProgramRecord r;
  if (!Unpack_Prog(r, dump)) return false;
  // The name: sound 1's last function (7 for a drum sound, 8 for a keyboard
  // sound), page = the character's place, pot 0, the value its name code.
  const int nameFunction = r.Sound[0].DrumMode != 0 ? 7 : 8;
  if (a.sound == 0 && a.function == nameFunction && a.pot == 0 && a.page >= 0 && a.page < kNameLength) {
    r.Name[static_cast<std::size_t>(a.page)] = limitNameCode(value);
    dump = withNewData(dump, Pack_Prog(r, model));
    return true;
  }
  const ProgramEditResult result =
      Apply_Program_Edit(r, drum, a.sound, FieldAddress{a.function, a.page, a.pot}, value);
  // A drum select changes only `drum`, which Apply_Program_Edit receives by reference, not the
  // dump, so it reports no change.
  if (result.kind == ProgramEditKind::Ignored || result.kind == ProgramEditKind::SelectDrum)
    return false;
  dump = withNewData(dump, Pack_Prog(r, model));
  return true;
}

}  // namespace vantor::midi::virtualqs
