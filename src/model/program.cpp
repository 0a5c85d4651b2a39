#include "model/program.h"

#include <algorithm>

namespace vantor {

namespace {

// Blocks carry 8 spare bytes so that every field is read and written a word at a time.
constexpr std::size_t kPaddedBlock = kProgramBlockLength + 8;
using PaddedBlock = std::array<std::uint8_t, kPaddedBlock>;

const SoundField& drumSoundDrumMode() { return drumSoundFields()[0]; }
const SoundField& drumSoundEnabled() { return drumSoundFields()[1]; }

void unpackSound(SoundRecord& sound, std::span<const std::uint8_t> block, int base) {
  if (readBits(block, base, 1) != 0) {
    sound.DrumMode = 1;
    for (int d = 0; d < kDrumCount; ++d)
      for (const auto& f : drumFields()) f.set(sound.Drum[d], f.read(block, base + drumBit(d)));
    drumSoundEnabled().set(sound, drumSoundEnabled().read(block, base));
    return;
  }
  for (const auto& f : keyboardFields()) f.set(sound, f.read(block, base));
}

void packSound(const SoundRecord& sound, std::span<std::uint8_t> block, int base) {
  if (sound.DrumMode != 0) {
    // Only DrumMode, the drums and Enabled; every other bit of the sound stays 0.
    writeBits(block, base, 1, 1);
    for (int d = 0; d < kDrumCount; ++d)
      for (const auto& f : drumFields()) f.write(block, base + drumBit(d), sound.Drum[d]);
    drumSoundEnabled().write(block, base, sound);
    return;
  }
  for (const auto& f : keyboardFields()) f.write(block, base, sound);
}

int limitWaveNumber(int number, int count) {
  if (count <= 0) return 0;
  return std::clamp(number, 0, count - 1);
}

int countOf(const std::function<int(int)>& counter, int group) {
  if (!counter || group < 0) return 0;
  return counter(group);
}

}  // namespace

void unpackProgramBlock(ProgramRecord& record, std::span<const std::uint8_t> block) {
  for (const auto& f : programHeaderFields()) f.set(record, f.read(block, 0));
  for (int s = 0; s < kSoundCount; ++s) unpackSound(record.Sound[s], block, soundBit(s));
}

bool Unpack_Prog(ProgramRecord& record, std::string_view message) {
  if (message.size() != kProgramDumpLength) return false;
  PaddedBlock block{};
  unpackData(packedPart(message, kProgramPackedLength),
             std::span<std::uint8_t>(block.data(), kProgramBlockLength));
  unpackProgramBlock(record, block);
  return true;
}

std::array<std::uint8_t, kProgramBlockLength> packProgramBlock(ProgramRecord& record, int qsModel) {
  for (auto& c : record.Name) c = limitNameCode(c);
  PaddedBlock block{};
  for (const auto& f : programHeaderFields()) f.write(block, 0, record);
  writeBits(block, kNewModelFlagBit, 1, newModelFlag(qsModel) ? 1 : 0);
  for (int s = 0; s < kSoundCount; ++s) packSound(record.Sound[s], block, soundBit(s));
  std::array<std::uint8_t, kProgramBlockLength> out;
  std::copy_n(block.begin(), kProgramBlockLength, out.begin());
  return out;
}

SysexString Pack_Prog(ProgramRecord& record, int qsModel) {
  const auto block = packProgramBlock(record, qsModel);
  return Pack_Bytes(std::span<const std::uint8_t>(block));
}

ProgramRecord initialProgramRecord() {
  SoundRecord s;
  s.DrumMode = 0;
  s.WaveGroup = 9;
  s.WaveNumber = 1;
  s.Volume = 99;
  s.Pan = 3;
  s.PitchWheelRange = 2;
  s.PitchLfoDepth = 99;
  s.KeyMode = 1;
  s.FilterKeyTrack = 1;
  s.FilterEnvDepth = 99;
  s.KeyHigh = 127;
  s.Overlap = 20;
  for (auto& lfo : s.Lfo) lfo.Speed = 47;
  s.Lfo[0].ModWheel = 20;
  for (auto& env : s.Env) {
    env.Decay = 50;
    env.Sustain = 99;
    env.Release = 10;
    env.SustainDecay = 99;
    env.SustainPedal = 1;
    env.Level = 99;
  }
  for (int k = 0; k < 11; ++k) s.TrackPoint[k] = static_cast<std::int16_t>(10 * k);
  s.Enabled = 1;
  ProgramRecord r;
  r.Name = Name_To_Codes("InitialPrg");
  r.Sound.fill(s);
  return r;
}

SysexString Init_Prog(int qsModel) {
  ProgramRecord r = initialProgramRecord();
  return buildDump(0x00, 0x6D, Pack_Prog(r, qsModel));
}

void Limit_Prog(ProgramRecord& record, const WaveCounts& counts) {
  for (const auto& f : programHeaderFields())
    f.set(record, applyLimit(f.limit, f.limitLo, f.limitHi, f.get(record)));
  for (auto& sound : record.Sound) {
    const auto& mode = drumSoundDrumMode();
    mode.set(sound, applyLimit(mode.limit, mode.limitLo, mode.limitHi, mode.get(sound)));
    if (sound.DrumMode != 0) {
      for (auto& drum : sound.Drum) {
        for (const auto& f : drumFields()) {
          const int v = f.limit == LimitKind::DrumNumber
                            ? limitWaveNumber(f.get(drum), countOf(counts.drumsInGroup, drum.DrumGroup))
                            : applyLimit(f.limit, f.limitLo, f.limitHi, f.get(drum));
          f.set(drum, v);
        }
      }
      continue;
    }
    for (const auto& f : keyboardFields()) {
      const int v = f.limit == LimitKind::WaveNumber
                        ? limitWaveNumber(f.get(sound), countOf(counts.wavesInGroup, sound.WaveGroup))
                        : applyLimit(f.limit, f.limitLo, f.limitHi, f.get(sound));
      f.set(sound, v);
    }
  }
}

ProgramEditResult Apply_Program_Edit(ProgramRecord& record, int& selectedDrum, int sound,
                                     FieldAddress address, int value) {
  if (sound < 0 || sound >= kSoundCount) return {};
  SoundRecord& s = record.Sound[sound];
  if (s.DrumMode != 0) {
    if (address == kSelectDrumAddress) {
      if (value < 0 || value >= kDrumCount) return {};
      selectedDrum = value;
      return {ProgramEditKind::SelectDrum, {}};
    }
    if (address == drumModeAddress(0)) {
      s.DrumMode = static_cast<std::int16_t>(std::clamp(value, 0, 1));
      return {ProgramEditKind::DrumMode, "DrumMode"};
    }
    if (address == drumSoundEnabled().address) {
      drumSoundEnabled().set(s, std::clamp(value, 0, 1));
      return {ProgramEditKind::SoundField, "Enabled"};
    }
    const DrumField* f = drumFieldAt(address);
    if (!f || selectedDrum < 0 || selectedDrum >= kDrumCount) return {};
    f->set(s.Drum[selectedDrum], std::clamp(value, f->min, f->max));
    return {ProgramEditKind::DrumField, f->name};
  }
  const SoundField* f = keyboardFieldAt(address);
  if (!f) return {};
  f->set(s, std::clamp(value, f->min, f->max));
  if (f->name == "DrumMode") return {ProgramEditKind::DrumMode, f->name};
  return {ProgramEditKind::SoundField, f->name};
}

std::string noteName(int note) {
  static constexpr std::array<std::string_view, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                              "F#", "G",  "G#", "A",  "A#", "B"};
  if (note < 0 || note > 127) return {};
  return std::string(kNames[static_cast<std::size_t>(note % 12)]) + std::to_string(note / 12 - 2);
}

}  // namespace vantor
