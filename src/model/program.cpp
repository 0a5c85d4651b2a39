/*
 * Converts a program record to and from its 350-byte block and 400-byte packed form, forces its
 * values into range, and applies single edits. The layout tables are compiled once into two flat
 * step lists, keyboard and drum (with Enabled), whose members are byte offsets into SoundRecord.
 * Unpacking copies the block into a BitBlock and runs the header fields, then for each sound the
 * list its DrumMode bit selects. Packing runs the same lists into a zeroed block and ors each
 * field in, so bits that no step of the chosen list covers stay 0. Limit_Prog and
 * Apply_Program_Edit work on the record through the field tables.
 */
#include "model/program.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vantor {

namespace {

using Block = BitBlock<kProgramBlockLength>;

// Positions 0 and 1 of drumSoundFields are DrumMode and Enabled, as the table is declared.
const SoundField& drumSoundDrumMode() { return drumSoundFields()[0]; }
const SoundField& drumSoundEnabled() { return drumSoundFields()[1]; }

// The layout tables compiled into flat lists of steps, one list per sound
// layout, so that a whole program is taken apart or built with a few
// instructions per field. Every step lies inside its sound (checked when the
// lists are built), and no two steps of a list share a bit.
struct Step {
  std::uint16_t bit;     // relative to the sound's first bit
  std::uint8_t width;
  std::int8_t offset;    // stored = value + offset
  // An offset from the start of SoundRecord; for a drum field it already includes that drum's
  // place within Drum.
  std::uint16_t member;  // byte offset of the int16 in SoundRecord
};

struct Steps {
  std::vector<Step> keyboard;
  std::vector<Step> drum;  // the ten drums and Enabled

  Steps() {
    // A field that would reach past the sound's 680 bits is left out of the list, so it cannot
    // spill into the next sound.
    auto add = [](std::vector<Step>& list, int bit, int width, int offset, std::size_t member) {
      if (bit < 0 || width <= 0 || bit + width > kSoundBytes * 8) return;  // never outside the sound
      list.push_back({static_cast<std::uint16_t>(bit), static_cast<std::uint8_t>(width),
                      static_cast<std::int8_t>(offset), static_cast<std::uint16_t>(member)});
    };
    for (const auto& f : keyboardFields()) add(keyboard, f.bit, f.width, f.offset, f.member);
    // Each drum's fields repeat at drumBit(d) = 8 + 64 d within the sound, e.g. drum 3 at bit 200,
    // with the member moved to Drum[d].
    for (int d = 0; d < kDrumCount; ++d)
      for (const auto& f : drumFields())
        add(drum, drumBit(d) + f.bit, f.width, f.offset,
            offsetof(SoundRecord, Drum) + sizeof(DrumRecord) * static_cast<std::size_t>(d) + f.member);
    const auto& enabled = drumSoundFields()[1];
    add(drum, enabled.bit, enabled.width, enabled.offset, enabled.member);
  }
};

const Steps& steps() {
  // Built on the first call and kept for the rest of the run.
  static const Steps s;
  return s;
}

std::int16_t& memberOf(SoundRecord& sound, std::uint16_t member) {
  // Reaches a field through its byte offset; the offsets come from offsetof on SoundRecord and
  // DrumRecord.
  return *reinterpret_cast<std::int16_t*>(reinterpret_cast<char*>(&sound) + member);
}

void readSteps(const std::vector<Step>& list, SoundRecord& sound, const Block& block, int base) {
  const std::uint64_t* w = block.words.data();
  for (const Step& st : list) {
    const int bit = base + st.bit;
    const int s = bit & 63;
    // Word i + 1 always exists because BitBlock keeps one word beyond the record; for 350 bytes
    // that is 45 words, and the last record bit lies in word 43.
    const std::size_t i = static_cast<std::size_t>(bit >> 6);
    // The high word's part, shifted in two steps so that s = 0 stays defined.
    const std::uint64_t v = (w[i] >> s) | ((w[i + 1] << 1) << (63 - s));
    // The stored bits minus the step's offset, since the step stores value + offset.
    memberOf(sound, st.member) =
        static_cast<std::int16_t>(static_cast<int>(v & ((std::uint64_t{1} << st.width) - 1)) - st.offset);
  }
}

// The block is zero where the steps write, so each field is or-ed in.
void writeSteps(const std::vector<Step>& list, const SoundRecord& sound, Block& block, int base) {
  std::uint64_t* w = block.words.data();
  for (const Step& st : list) {
    const int bit = base + st.bit;
    const int s = bit & 63;
    const std::size_t i = static_cast<std::size_t>(bit >> 6);
    const int value = *reinterpret_cast<const std::int16_t*>(reinterpret_cast<const char*>(&sound) + st.member);
    const std::uint64_t v = static_cast<std::uint64_t>(value + st.offset) & ((std::uint64_t{1} << st.width) - 1);
    w[i] |= v << s;
    // This carries the bits that cross into the next word; for s = 0 it shifts v out entirely and
    // adds nothing.
    w[i + 1] |= (v >> 1) >> (63 - s);
  }
}

void unpackSound(SoundRecord& sound, const Block& block, int base) {
  // Bit 0 of a sound is DrumMode. The drum list does not hold it, so it is set here, while the
  // keyboard list starts with it and reads it as 0. The fields of the layout that is not read keep
  // their old values.
  if (block.get(base, 1) != 0) {
    sound.DrumMode = 1;
    readSteps(steps().drum, sound, block, base);
    return;
  }
  readSteps(steps().keyboard, sound, block, base);
}

void packSound(const SoundRecord& sound, Block& block, int base) {
  if (sound.DrumMode != 0) {
    // Only DrumMode, the drums and Enabled; every other bit of the sound stays 0.
    block.put(base, 1, 1);
    writeSteps(steps().drum, sound, block, base);
    return;
  }
  writeSteps(steps().keyboard, sound, block, base);
}

int limitWaveNumber(int number, int count) {
  // A group without a list (count 0) forces 0; e.g. number 40 with 32 waves becomes 31.
  if (count <= 0) return 0;
  return std::clamp(number, 0, count - 1);
}

int countOf(const std::function<int(int)>& counter, int group) {
  // An unset counter or a negative group counts as 0, which limitWaveNumber turns into wave 0.
  if (!counter || group < 0) return 0;
  return counter(group);
}

void unpackBlock(ProgramRecord& record, const Block& block) {
  for (const auto& f : programHeaderFields()) f.set(record, f.read(block, 0));
  // Sound s starts at block bit 8 x (10 + 85 s); e.g. sound 1 starts at bit 760.
  for (int s = 0; s < kSoundCount; ++s) unpackSound(record.Sound[s], block, soundBit(s));
}

}  // namespace

void unpackProgramBlock(ProgramRecord& record, std::span<const std::uint8_t> bytes) {
  Block block;
  // fromBytes zero-fills the words first, so a block shorter than 350 bytes reads as 0 past its
  // end.
  block.fromBytes(bytes);
  unpackBlock(record, block);
}

bool Unpack_Prog(ProgramRecord& record, std::string_view message) {
  // 408 bytes are 7 head bytes, 400 packed bytes and F7; for any other length the record stays
  // untouched.
  if (message.size() != kProgramDumpLength) return false;
  std::array<std::uint8_t, kProgramBlockLength> bytes;
  unpackData(packedPart(message, kProgramPackedLength), bytes);
  unpackProgramBlock(record, bytes);
  return true;
}

std::array<std::uint8_t, kProgramBlockLength> packProgramBlock(ProgramRecord& record, int qsModel) {
  // The codes are limited in the record itself, so the caller's record matches what is packed.
  for (auto& c : record.Name) c = limitNameCode(c);
  Block block;
  // The fresh block is all zero, which writeSteps relies on: the header goes first, then the
  // new-model flag at bit 79, then each sound into its own bits.
  for (const auto& f : programHeaderFields()) f.write(block, 0, record);
  block.put(kNewModelFlagBit, 1, newModelFlag(qsModel) ? 1 : 0);
  for (int s = 0; s < kSoundCount; ++s) packSound(record.Sound[s], block, soundBit(s));
  std::array<std::uint8_t, kProgramBlockLength> out;
  block.toBytes(out);
  return out;
}

SysexString Pack_Prog(ProgramRecord& record, int qsModel) {
  const auto block = packProgramBlock(record, qsModel);
  // The 350 block bytes pack to packedLength(350) = 400 MIDI bytes.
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
  // Track points 0, 10, ..., 100 across the eleven points.
  for (int k = 0; k < 11; ++k) s.TrackPoint[k] = static_cast<std::int16_t>(10 * k);
  s.Enabled = 1;
  ProgramRecord r;
  r.Name = Name_To_Codes("InitialPrg");
  // All four sounds start as the same enabled keyboard sound.
  r.Sound.fill(s);
  return r;
}

SysexString Init_Prog(int qsModel) {
  ProgramRecord r = initialProgramRecord();
  // Opcode 0x00 and number 0x6D frame the packed initial program.
  return buildDump(0x00, 0x6D, Pack_Prog(r, qsModel));
}

void Limit_Prog(ProgramRecord& record, const WaveCounts& counts) {
  for (const auto& f : programHeaderFields())
    f.set(record, applyLimit(f.limit, f.limitLo, f.limitHi, f.get(record)));
  for (auto& sound : record.Sound) {
    const auto& mode = drumSoundDrumMode();
    // DrumMode is limited first, since its value decides which table the rest of the sound is
    // limited by.
    mode.set(sound, applyLimit(mode.limit, mode.limitLo, mode.limitHi, mode.get(sound)));
    if (sound.DrumMode != 0) {
      for (auto& drum : sound.Drum) {
        for (const auto& f : drumFields()) {
          // A DrumNumber is held below the count of its own drum's DrumGroup; other drum fields
          // use their table limits.
          const int v = f.limit == LimitKind::DrumNumber
                            ? limitWaveNumber(f.get(drum), countOf(counts.drumsInGroup, drum.DrumGroup))
                            : applyLimit(f.limit, f.limitLo, f.limitHi, f.get(drum));
          f.set(drum, v);
        }
      }
      continue;
    }
    for (const auto& f : keyboardFields()) {
      // WaveNumber is held below the count of the sound's WaveGroup as the record holds it at this
      // point.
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
    // In a drum sound the select-drum address only moves selectedDrum within 0..9; the record
    // itself is not changed.
    if (address == kSelectDrumAddress) {
      if (value < 0 || value >= kDrumCount) return {};
      selectedDrum = value;
      return {ProgramEditKind::SelectDrum, {}};
    }
    // Here only the switch back to keyboard (function 9) matches. Value 0 makes the sound a
    // keyboard sound, and its drum fields keep their values.
    if (address == drumModeAddress(0)) {
      s.DrumMode = static_cast<std::int16_t>(std::clamp(value, 0, 1));
      return {ProgramEditKind::DrumMode, "DrumMode"};
    }
    if (address == drumSoundEnabled().address) {
      drumSoundEnabled().set(s, std::clamp(value, 0, 1));
      return {ProgramEditKind::SoundField, "Enabled"};
    }
    const DrumField* f = drumFieldAt(address);
    // An unknown address or no valid selected drum ignores the edit; otherwise a value above the
    // field's max becomes max, and one below min becomes min.
    if (!f || selectedDrum < 0 || selectedDrum >= kDrumCount) return {};
    f->set(s.Drum[selectedDrum], std::clamp(value, f->min, f->max));
    return {ProgramEditKind::DrumField, f->name};
  }
  const SoundField* f = keyboardFieldAt(address);
  if (!f) return {};
  f->set(s, std::clamp(value, f->min, f->max));
  // A keyboard sound's DrumMode goes through the keyboard table but is reported as a DrumMode
  // edit, not a sound field.
  if (f->name == "DrumMode") return {ProgramEditKind::DrumMode, f->name};
  return {ProgramEditKind::SoundField, f->name};
}

std::string noteName(int note) {
  static constexpr std::array<std::string_view, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                              "F#", "G",  "G#", "A",  "A#", "B"};
  if (note < 0 || note > 127) return {};
  // E.g. note 60 gives "C" with octave 60/12 - 2 = 3, so "C3"; note 0 gives "C-2".
  return std::string(kNames[static_cast<std::size_t>(note % 12)]) + std::to_string(note / 12 - 2);
}

}  // namespace vantor
