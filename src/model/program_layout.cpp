// The layout of the program block: every field of a keyboard sound, of a drum
// and of the header, with its position, storage, legal range, edit address
// and the range guard's rule.

#include <cstddef>
#include <type_traits>

#include "model/program.h"

namespace vantor {

// offsetof is only guaranteed for standard-layout types, and the SF, DF and NF macros all call it
// on these three records. These asserts make a record that loses standard layout fail to compile,
// instead of yielding field offsets that cannot be relied on.
static_assert(std::is_standard_layout_v<SoundRecord>);
static_assert(std::is_standard_layout_v<DrumRecord>);
static_assert(std::is_standard_layout_v<ProgramRecord>);

namespace {

// name, byte, bit, width, offset, min, max, function, page, pot, limit rule, limit lo, limit hi
#define SF(path, byte, bit, width, off, lo, hi, fn, pg, pot, lim, llo, lhi)                     \
  SoundField {                                                                                   \
    #path, (byte) * 8 + (bit), width, off, lo, hi, FieldAddress{fn, pg, pot},                    \
        static_cast<std::uint16_t>(offsetof(SoundRecord, path)), LimitKind::lim, llo, lhi        \
  }
// Like SF, but the storage offset is taken in DrumRecord. The position becomes one bit count, byte
// × 8 + bit: DrumNumber at 0.4 is bit 4, and Pitch at 3.5 is bit 29. In every row with a negative
// minimum, the offset column equals minus that minimum, so min + off is 0 and max + off fits the
// width. For example, Pitch gives −48 + 48 = 0 and 48 + 48 = 96, which is within 7 bits (0..127).
// SemiTune gives 48, within 6 bits (0..63). FineTune gives 198, within 8 bits (0..255).
#define DF(path, byte, bit, width, off, lo, hi, fn, pg, pot, lim, llo, lhi)                     \
  DrumField {                                                                                    \
    #path, (byte) * 8 + (bit), width, off, lo, hi, FieldAddress{fn, pg, pot},                    \
        static_cast<std::uint16_t>(offsetof(DrumRecord, path)), LimitKind::lim, llo, lhi         \
  }
// Name character k is 7 bits wide and starts at bit 8 + 7k, so Name[0] sits at bit 8 and Name[9]
// at bit 71; the ten characters cover bits 8..77. The storage offset steps by 2 bytes per
// character from offsetof(ProgramRecord, Name). #k makes the field name the literal text
// "Name[k]". Characters carry kNoAddress and are clamped to 0..kMaxNameCode.
#define NF(k)                                                                                    \
  ProgramField {                                                                                 \
    "Name[" #k "]", 8 + 7 * (k), 7, 0, 0, kMaxNameCode, kNoAddress,                              \
        static_cast<std::uint16_t>(offsetof(ProgramRecord, Name) + 2 * (k)), LimitKind::Clamp, 0, \
        kMaxNameCode                                                                             \
  }

// The ten header rows are in character order, so kHeader[i] is Name[i].
const ProgramField kHeader[] = {NF(0), NF(1), NF(2), NF(3), NF(4), NF(5), NF(6), NF(7), NF(8), NF(9)};

// A keyboard sound uses all 680 bits of its 85 bytes.
const SoundField kKeyboard[] = {
    SF(DrumMode, 0, 0, 1, 0, 0, 1, 16, 0, 0, ZeroAbove, 0, 1),
    SF(WaveGroup, 0, 1, 6, 0, 0, 47, 0, 0, 0, Upper, 0, 47),
    SF(WaveNumber, 0, 7, 7, 0, 0, 127, 0, 0, 2, WaveNumber, 0, 0),
    SF(Volume, 1, 6, 7, 0, 0, 99, 1, 0, 0, Upper, 0, 99),
    SF(Pan, 2, 5, 3, 0, 0, 6, 1, 0, 1, Upper, 0, 6),
    SF(Output, 3, 0, 2, 0, 0, 2, 1, 0, 2, Upper, 0, 2),
    SF(FxLevel, 3, 2, 7, 0, 0, 99, 2, 0, 0, Upper, 0, 99),
    SF(FxBus, 4, 1, 2, 0, 0, 3, 2, 0, 1, Upper, 0, 3),
    SF(SemiTune, 4, 3, 6, 24, -24, 24, 3, 0, 0, Clamp, -24, 24),
    SF(FineTune, 5, 1, 8, 99, -99, 99, 3, 0, 2, Clamp, -99, 99),
    SF(DetuneType, 6, 1, 1, 0, 0, 1, 3, 0, 3, Upper, 0, 1),
    SF(PitchWheelRange, 6, 2, 4, 0, 0, 12, 3, 1, 0, Upper, 0, 12),
    SF(PitchAftertouch, 6, 6, 8, 99, -99, 99, 3, 1, 1, Clamp, -99, 99),
    SF(PitchLfoDepth, 7, 6, 8, 99, -99, 99, 3, 1, 2, Clamp, -99, 99),
    SF(PitchEnvDepth, 8, 6, 8, 99, -99, 99, 3, 1, 3, Clamp, -99, 99),
    SF(PortaCurve, 9, 6, 2, 0, 0, 2, 3, 2, 0, Upper, 0, 2),
    SF(PortaRate, 10, 0, 7, 0, 0, 99, 3, 2, 2, Upper, 0, 99),
    SF(KeyMode, 10, 7, 2, 0, 0, 3, 3, 2, 3, Upper, 0, 3),
    SF(FilterFreq, 11, 1, 7, 0, 0, 99, 4, 0, 0, Upper, 0, 99),
    SF(FilterKeyTrack, 12, 0, 1, 0, 0, 1, 4, 0, 1, Upper, 0, 1),
    SF(FilterVelocity, 12, 1, 8, 99, -99, 99, 4, 0, 3, Clamp, -99, 99),
    SF(FilterModWheel, 13, 1, 8, 99, -99, 99, 4, 1, 0, Clamp, -99, 99),
    SF(FilterAftertouch, 14, 1, 8, 99, -99, 99, 4, 1, 1, Clamp, -99, 99),
    SF(FilterLfoDepth, 15, 1, 8, 99, -99, 99, 4, 1, 2, Clamp, -99, 99),
    SF(FilterEnvDepth, 16, 1, 8, 99, -99, 99, 4, 1, 3, Clamp, -99, 99),
    SF(AmpVelCurve, 17, 1, 4, 0, 0, 12, 5, 0, 0, Upper, 0, 12),
    SF(AmpAftertouch, 17, 5, 8, 99, -99, 99, 5, 0, 1, Clamp, -99, 99),
    SF(AmpLfoDepth, 18, 5, 8, 99, -99, 99, 5, 0, 2, Clamp, -99, 99),
    SF(KeyLow, 19, 5, 7, 0, 0, 127, 6, 0, 0, Upper, 0, 127),
    SF(KeyHigh, 20, 4, 7, 0, 0, 127, 6, 0, 1, Upper, 0, 127),
    SF(Overlap, 21, 3, 7, 0, 0, 99, 6, 0, 2, ZeroAbove, 0, 99),
    SF(Mod[0].Source, 22, 2, 5, 0, 0, 24, 7, 0, 0, Upper, 0, 24),
    SF(Mod[0].Dest, 22, 7, 5, 0, 0, 31, 7, 0, 1, Upper, 0, 31),
    SF(Mod[0].Level, 23, 4, 8, 99, -99, 99, 7, 0, 2, Clamp, -99, 99),
    SF(Mod[0].Gate, 24, 4, 1, 0, 0, 1, 7, 0, 3, Upper, 0, 1),
    SF(Mod[1].Source, 24, 5, 5, 0, 0, 24, 7, 1, 0, Upper, 0, 24),
    SF(Mod[1].Dest, 25, 2, 5, 0, 0, 31, 7, 1, 1, Upper, 0, 31),
    SF(Mod[1].Level, 25, 7, 8, 99, -99, 99, 7, 1, 2, Clamp, -99, 99),
    SF(Mod[1].Gate, 26, 7, 1, 0, 0, 1, 7, 1, 3, Upper, 0, 1),
    SF(Mod[2].Source, 27, 0, 5, 0, 0, 24, 7, 2, 0, Upper, 0, 24),
    SF(Mod[2].Dest, 27, 5, 5, 0, 0, 31, 7, 2, 1, Upper, 0, 31),
    SF(Mod[2].Level, 28, 2, 8, 99, -99, 99, 7, 2, 2, Clamp, -99, 99),
    SF(Mod[2].Gate, 29, 2, 1, 0, 0, 1, 7, 2, 3, Upper, 0, 1),
    SF(Mod[3].Source, 29, 3, 5, 0, 0, 24, 7, 3, 0, Upper, 0, 24),
    SF(Mod[3].Dest, 30, 0, 5, 0, 0, 31, 7, 3, 1, Upper, 0, 31),
    SF(Mod[3].Level, 30, 5, 8, 99, -99, 99, 7, 3, 2, Clamp, -99, 99),
    SF(Mod[3].Gate, 31, 5, 1, 0, 0, 1, 7, 3, 3, Upper, 0, 1),
    SF(Mod[4].Source, 31, 6, 5, 0, 0, 24, 7, 4, 0, Upper, 0, 24),
    SF(Mod[4].Dest, 32, 3, 5, 0, 0, 31, 7, 4, 1, Upper, 0, 31),
    SF(Mod[4].Level, 33, 0, 8, 99, -99, 99, 7, 4, 2, Clamp, -99, 99),
    SF(Mod[4].Gate, 34, 0, 1, 0, 0, 1, 7, 4, 3, Upper, 0, 1),
    SF(Mod[5].Source, 34, 1, 5, 0, 0, 24, 7, 5, 0, Upper, 0, 24),
    SF(Mod[5].Dest, 34, 6, 5, 0, 0, 31, 7, 5, 1, Upper, 0, 31),
    SF(Mod[5].Level, 35, 3, 8, 99, -99, 99, 7, 5, 2, Clamp, -99, 99),
    SF(Mod[5].Gate, 36, 3, 1, 0, 0, 1, 7, 5, 3, Upper, 0, 1),
    SF(Lfo[0].Wave, 36, 4, 3, 0, 0, 7, 9, 0, 0, Upper, 0, 7),
    SF(Lfo[0].Speed, 36, 7, 7, 0, 0, 99, 9, 0, 1, Upper, 0, 99),
    SF(Lfo[0].Delay, 37, 6, 7, 0, 0, 99, 9, 0, 2, Upper, 0, 99),
    SF(Lfo[0].Trigger, 38, 5, 2, 0, 0, 3, 9, 0, 3, Upper, 0, 3),
    SF(Lfo[0].Level, 38, 7, 7, 0, 0, 99, 9, 1, 0, Upper, 0, 99),
    SF(Lfo[0].ModWheel, 39, 6, 8, 99, -99, 99, 9, 1, 1, Clamp, -99, 99),
    SF(Lfo[0].Aftertouch, 40, 6, 8, 99, -99, 99, 9, 1, 2, Clamp, -99, 99),
    SF(Lfo[1].Wave, 41, 6, 3, 0, 0, 7, 10, 0, 0, Upper, 0, 7),
    SF(Lfo[1].Speed, 42, 1, 7, 0, 0, 99, 10, 0, 1, Upper, 0, 99),
    SF(Lfo[1].Delay, 43, 0, 7, 0, 0, 99, 10, 0, 2, Upper, 0, 99),
    SF(Lfo[1].Trigger, 43, 7, 2, 0, 0, 3, 10, 0, 3, Upper, 0, 3),
    SF(Lfo[1].Level, 44, 1, 7, 0, 0, 99, 10, 1, 0, Upper, 0, 99),
    SF(Lfo[1].ModWheel, 45, 0, 8, 99, -99, 99, 10, 1, 1, Clamp, -99, 99),
    SF(Lfo[1].Aftertouch, 46, 0, 8, 99, -99, 99, 10, 1, 2, Clamp, -99, 99),
    SF(Lfo[2].Wave, 47, 0, 3, 0, 0, 7, 11, 0, 0, Upper, 0, 7),
    SF(Lfo[2].Speed, 47, 3, 7, 0, 0, 99, 11, 0, 1, Upper, 0, 99),
    SF(Lfo[2].Delay, 48, 2, 7, 0, 0, 99, 11, 0, 2, Upper, 0, 99),
    SF(Lfo[2].Trigger, 49, 1, 2, 0, 0, 3, 11, 0, 3, Upper, 0, 3),
    SF(Lfo[2].Level, 49, 3, 7, 0, 0, 99, 11, 1, 0, Upper, 0, 99),
    SF(Lfo[2].ModWheel, 50, 2, 8, 99, -99, 99, 11, 1, 1, Clamp, -99, 99),
    SF(Lfo[2].Aftertouch, 51, 2, 8, 99, -99, 99, 11, 1, 2, Clamp, -99, 99),
    SF(Env[0].Attack, 52, 2, 7, 0, 0, 99, 12, 0, 0, Upper, 0, 99),
    SF(Env[0].Decay, 53, 1, 7, 0, 0, 99, 12, 0, 1, Upper, 0, 99),
    SF(Env[0].Sustain, 54, 0, 7, 0, 0, 99, 12, 0, 2, Upper, 0, 99),
    SF(Env[0].Release, 54, 7, 7, 0, 0, 99, 12, 0, 3, Upper, 0, 99),
    SF(Env[0].Delay, 55, 6, 7, 0, 0, 99, 12, 1, 0, Upper, 0, 100),
    SF(Env[0].SustainDecay, 56, 5, 7, 0, 0, 99, 12, 1, 1, Upper, 0, 99),
    SF(Env[0].Trigger, 57, 4, 2, 0, 0, 3, 12, 1, 3, Upper, 0, 3),
    SF(Env[0].TimeTrack, 57, 6, 1, 0, 0, 1, 12, 2, 0, Upper, 0, 1),
    SF(Env[0].SustainPedal, 57, 7, 1, 0, 0, 1, 12, 2, 1, Upper, 0, 1),
    SF(Env[0].Level, 58, 0, 7, 0, 0, 99, 12, 2, 2, Upper, 0, 99),
    SF(Env[0].Velocity, 58, 7, 8, 99, -99, 99, 12, 2, 3, Clamp, -99, 99),
    SF(Env[1].Attack, 59, 7, 7, 0, 0, 99, 13, 0, 0, Upper, 0, 99),
    SF(Env[1].Decay, 60, 6, 7, 0, 0, 99, 13, 0, 1, Upper, 0, 99),
    SF(Env[1].Sustain, 61, 5, 7, 0, 0, 99, 13, 0, 2, Upper, 0, 99),
    SF(Env[1].Release, 62, 4, 7, 0, 0, 99, 13, 0, 3, Upper, 0, 99),
    SF(Env[1].Delay, 63, 3, 7, 0, 0, 99, 13, 1, 0, Upper, 0, 100),
    SF(Env[1].SustainDecay, 64, 2, 7, 0, 0, 99, 13, 1, 1, Upper, 0, 99),
    SF(Env[1].Trigger, 65, 1, 2, 0, 0, 3, 13, 1, 3, Upper, 0, 3),
    SF(Env[1].TimeTrack, 65, 3, 1, 0, 0, 1, 13, 2, 0, Upper, 0, 1),
    SF(Env[1].SustainPedal, 65, 4, 1, 0, 0, 1, 13, 2, 1, Upper, 0, 1),
    SF(Env[1].Level, 65, 5, 7, 0, 0, 99, 13, 2, 2, Upper, 0, 99),
    SF(Env[1].Velocity, 66, 4, 8, 99, -99, 99, 13, 2, 3, Clamp, -99, 99),
    SF(Env[2].Attack, 67, 4, 7, 0, 0, 99, 14, 0, 0, Upper, 0, 99),
    SF(Env[2].Decay, 68, 3, 7, 0, 0, 99, 14, 0, 1, Upper, 0, 99),
    SF(Env[2].Sustain, 69, 2, 7, 0, 0, 99, 14, 0, 2, Upper, 0, 99),
    SF(Env[2].Release, 70, 1, 7, 0, 0, 99, 14, 0, 3, Upper, 0, 99),
    SF(Env[2].Delay, 71, 0, 7, 0, 0, 99, 14, 1, 0, Upper, 0, 100),
    SF(Env[2].SustainDecay, 71, 7, 7, 0, 0, 99, 14, 1, 1, Upper, 0, 99),
    SF(Env[2].Trigger, 72, 6, 2, 0, 0, 3, 14, 1, 3, Upper, 0, 3),
    SF(Env[2].TimeTrack, 73, 0, 1, 0, 0, 1, 14, 2, 0, Upper, 0, 1),
    SF(Env[2].SustainPedal, 73, 1, 1, 0, 0, 1, 14, 2, 1, Upper, 0, 1),
    SF(Env[2].Level, 73, 2, 7, 0, 0, 99, 14, 2, 2, Upper, 0, 99),
    SF(TrackInput, 74, 1, 5, 0, 0, 22, 15, 0, 0, Upper, 0, 22),
    SF(TrackPoint[0], 74, 6, 7, 0, 0, 100, 15, 0, 1, Upper, 0, 100),
    SF(TrackPoint[1], 75, 5, 7, 0, 0, 100, 15, 0, 2, Upper, 0, 100),
    SF(TrackPoint[2], 76, 4, 7, 0, 0, 100, 15, 0, 3, Upper, 0, 100),
    SF(TrackPoint[3], 77, 3, 7, 0, 0, 100, 15, 1, 0, Upper, 0, 100),
    SF(TrackPoint[4], 78, 2, 7, 0, 0, 100, 15, 1, 1, Upper, 0, 100),
    SF(TrackPoint[5], 79, 1, 7, 0, 0, 100, 15, 1, 2, Upper, 0, 100),
    SF(TrackPoint[6], 80, 0, 7, 0, 0, 100, 15, 1, 3, Upper, 0, 100),
    SF(TrackPoint[7], 80, 7, 7, 0, 0, 100, 15, 2, 0, Upper, 0, 100),
    SF(TrackPoint[8], 81, 6, 7, 0, 0, 100, 15, 2, 1, Upper, 0, 100),
    SF(TrackPoint[9], 82, 5, 7, 0, 0, 100, 15, 2, 2, Upper, 0, 100),
    SF(TrackPoint[10], 83, 4, 7, 0, 0, 100, 15, 2, 3, Upper, 0, 100),
    SF(Enabled, 84, 3, 1, 0, 0, 1, 16, 0, 3, Upper, 0, 1),
    SF(Spare, 84, 4, 4, 0, 0, 15, -1, 0, 0, None, 0, 0),
};

// A drum sound: DrumMode 1 at 0.0, ten drums of 8 bytes from byte 1, Enabled
// at byte 81. Switching back to keyboard is sent with function 9.
const SoundField kDrumSound[] = {
    SF(DrumMode, 0, 0, 1, 0, 0, 1, 9, 0, 0, ZeroAbove, 0, 1),
    SF(Enabled, 81, 0, 1, 0, 0, 1, 9, 0, 3, None, 0, 0),
};

// One drum; bit 7.7 is always 0.
const DrumField kDrum[] = {
    DF(DrumGroup, 0, 0, 4, 0, 0, 15, 0, 0, 0, Upper, 0, 15),
    DF(DrumNumber, 0, 4, 7, 0, 0, 127, 0, 0, 2, DrumNumber, 0, 0),
    DF(Level, 1, 3, 5, 0, 0, 31, 1, 0, 0, Upper, 0, 31),
    DF(Pan, 2, 0, 3, 0, 0, 6, 1, 0, 1, Upper, 0, 6),
    DF(Output, 2, 3, 2, 0, 0, 2, 1, 0, 2, Upper, 0, 2),
    DF(FxLevel, 2, 5, 6, 0, 0, 63, 2, 0, 0, Upper, 0, 63),
    DF(FxBus, 3, 3, 2, 0, 0, 3, 2, 0, 1, Upper, 0, 3),
    DF(Pitch, 3, 5, 7, 48, -48, 48, 3, 0, 0, Clamp, -48, 48),
    DF(PitchVelocity, 4, 4, 3, 0, 0, 7, 3, 0, 1, Upper, 0, 7),
    DF(FilterVelocity, 4, 7, 2, 0, 0, 3, 4, 0, 0, Upper, 0, 3),
    DF(VelCurve, 5, 1, 4, 0, 0, 12, 5, 0, 0, Upper, 0, 12),
    DF(Note, 5, 5, 7, 0, 0, 127, 6, 0, 0, Upper, 0, 127),
    DF(AmpDecay, 6, 4, 7, 0, 0, 127, 8, 0, 0, Upper, 0, 127),
    DF(MuteGroup, 7, 3, 2, 0, 0, 3, 8, 0, 1, Upper, 0, 3),
    DF(NoteRange, 7, 5, 2, 0, 0, 3, 6, 0, 1, Upper, 0, 3),
};

#undef SF
#undef DF
#undef NF

}  // namespace

// Each span views a static table, so it stays valid for the program's whole run. A caller may keep
// the span, but may not change the rows through it.
std::span<const ProgramField> programHeaderFields() { return kHeader; }
// The keyboard rows are packed back to back in table order: each row starts where the previous one
// ends. DrumMode takes bit 0, WaveGroup bits 1..6 and WaveNumber bits 7..13, so Volume begins at
// 1.6 (bit 14). Spare at 84.4, 4 bits wide, ends at bit 680, which fills the 85 bytes. A row
// inserted or widened must shift every later position.
std::span<const SoundField> keyboardFields() { return kKeyboard; }
// The drum rows are also back to back: DrumGroup 0..3, DrumNumber 4..10, Level 11..15 (1.3), and
// so on up to NoteRange, which ends at bit 62, leaving 7.7 unused. The table follows bit order,
// not address order: NoteRange (function 6) comes after MuteGroup (function 8).
std::span<const DrumField> drumFields() { return kDrum; }
// Only two rows are listed; the ten drums between them are described per drum by drumFields().
std::span<const SoundField> drumSoundFields() { return kDrumSound; }

// Names are the literal member paths turned into strings by the SF macro, brackets and dots
// included, such as "Mod[0].Source" or "TrackPoint[3]". Only kKeyboard is searched, so "Enabled"
// finds the keyboard row at 84.3 and never the drum sound's row at 81.0.
const SoundField* findKeyboardField(std::string_view name) {
  return findField(keyboardFields(), name);
}
// Searches the per-drum rows only, with the names the DF macro spells, such as "Pitch" or
// "NoteRange".
const DrumField* findDrumField(std::string_view name) { return findField(drumFields(), name); }

// Searches kKeyboard alone. The address (9, 0, 0) therefore resolves to Lfo[0].Wave, even though
// kDrumSound gives DrumMode that same address. In the keyboard table no (function, page, pot)
// occurs in two rows, so a match is unique.
const SoundField* keyboardFieldAt(FieldAddress a) { return fieldAtAddress(keyboardFields(), a); }
// No two drum rows share an address either, e.g. (8, 0, 1) can only be MuteGroup.
const DrumField* drumFieldAt(FieldAddress a) { return fieldAtAddress(drumFields(), a); }

}  // namespace vantor
