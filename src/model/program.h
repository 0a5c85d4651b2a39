#pragma once
// The program record: a name and four sounds, each a keyboard sound or a drum
// sound of ten drums; its 350-byte block carried by the 408-byte program dump;
// the edit address of every sound and drum field.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/field.h"
#include "model/packing.h"

namespace vantor {

inline constexpr std::size_t kProgramPackedLength = 400;
inline constexpr std::size_t kProgramBlockLength = 350;
inline constexpr int kProgramGroups = 50;
inline constexpr int kSoundCount = 4;
inline constexpr int kDrumCount = 10;
inline constexpr int kSoundBytes = 85;  // sound s starts at block byte 10 + 85 s

struct ModSlot {
  std::int16_t Source = 0, Dest = 0, Level = 0, Gate = 0;
  friend bool operator==(const ModSlot&, const ModSlot&) = default;
};

struct LfoRecord {
  std::int16_t Wave = 0, Speed = 0, Delay = 0, Trigger = 0, Level = 0, ModWheel = 0, Aftertouch = 0;
  friend bool operator==(const LfoRecord&, const LfoRecord&) = default;
};

// The amp envelope (index 2) has no Velocity in the dump.
struct EnvRecord {
  std::int16_t Attack = 0, Decay = 0, Sustain = 0, Release = 0, Delay = 0, SustainDecay = 0,
               Trigger = 0, TimeTrack = 0, SustainPedal = 0, Level = 0, Velocity = 0;
  friend bool operator==(const EnvRecord&, const EnvRecord&) = default;
};

struct DrumRecord {
  std::int16_t DrumGroup = 0, DrumNumber = 0, Level = 0, Pan = 0, Output = 0, FxLevel = 0,
               FxBus = 0, Pitch = 0, PitchVelocity = 0, FilterVelocity = 0, VelCurve = 0,
               Note = 0, AmpDecay = 0, MuteGroup = 0, NoteRange = 0;
  friend bool operator==(const DrumRecord&, const DrumRecord&) = default;
};

// Holds both layouts; DrumMode says which one is valid. The fields of the
// other layout keep whatever they held.
struct SoundRecord {
  std::int16_t DrumMode = 0;
  std::int16_t WaveGroup = 0, WaveNumber = 0;
  std::int16_t Volume = 0, Pan = 0, Output = 0, FxLevel = 0, FxBus = 0;
  std::int16_t SemiTune = 0, FineTune = 0, DetuneType = 0, PitchWheelRange = 0,
               PitchAftertouch = 0, PitchLfoDepth = 0, PitchEnvDepth = 0;
  std::int16_t PortaCurve = 0, PortaRate = 0, KeyMode = 0;
  std::int16_t FilterFreq = 0, FilterKeyTrack = 0, FilterVelocity = 0, FilterModWheel = 0,
               FilterAftertouch = 0, FilterLfoDepth = 0, FilterEnvDepth = 0;
  std::int16_t AmpVelCurve = 0, AmpAftertouch = 0, AmpLfoDepth = 0;
  std::int16_t KeyLow = 0, KeyHigh = 0, Overlap = 0;
  // Plain arrays, so that the layout tables can name their elements' offsets.
  ModSlot Mod[6]{};
  LfoRecord Lfo[3]{};  // 0 pitch, 1 filter, 2 amp
  EnvRecord Env[3]{};  // 0 pitch, 1 filter, 2 amp
  std::int16_t TrackInput = 0;
  std::int16_t TrackPoint[11]{};
  std::int16_t Enabled = 0;
  std::int16_t Spare = 0;  // four bits no editor touches; they go back out as they came in
  std::array<DrumRecord, kDrumCount> Drum{};
  friend bool operator==(const SoundRecord&, const SoundRecord&) = default;
};

struct ProgramRecord {
  NameCodes Name{};
  std::array<SoundRecord, kSoundCount> Sound{};
  friend bool operator==(const ProgramRecord&, const ProgramRecord&) = default;
};

using ProgramField = RecordField<ProgramRecord>;  // header fields (the name)
using SoundField = RecordField<SoundRecord>;
using DrumField = RecordField<DrumRecord>;

// --- layout tables -------------------------------------------------------------
// Header: Name[0..9], positions in the block.
std::span<const ProgramField> programHeaderFields();
// Every field of a keyboard sound, DrumMode first; positions relative to the
// sound's first bit (block bit 8 x (10 + 85 s)).
std::span<const SoundField> keyboardFields();
// The fields of one drum, positions relative to the drum's first bit.
std::span<const DrumField> drumFields();
// The two fields of a drum sound besides its drums: DrumMode (0.0) and Enabled (81.0).
std::span<const SoundField> drumSoundFields();
// First bit of sound s in the block, of drum d within its sound.
constexpr int soundBit(int s) { return 8 * (10 + kSoundBytes * s); }
constexpr int drumBit(int d) { return 8 + 64 * d; }
// Block bit of the new-model flag.
inline constexpr int kNewModelFlagBit = 9 * 8 + 7;

const SoundField* findKeyboardField(std::string_view name);
const DrumField* findDrumField(std::string_view name);

// --- edit addresses (mode 2, sound = the sound's index) --------------------------
// The instrument edits a drum through a selected drum: the select message
// (value = drum 0..9) first, then plain edits that apply to that drum.
inline constexpr FieldAddress kSelectDrumAddress{8, 0, 3};
// Switching a sound's layout: function 16 to drum sound (value 1), 9 back to
// keyboard (value 0), page 0, pot 0.
constexpr FieldAddress drumModeAddress(int newDrumMode) {
  return FieldAddress{newDrumMode != 0 ? 16 : 9, 0, 0};
}
// A sound's Enabled: function 16 for a keyboard sound, 9 for a drum sound.
constexpr FieldAddress enabledAddress(bool drumSound) { return FieldAddress{drumSound ? 9 : 16, 0, 3}; }

// The keyboard field an address changes (DrumMode and Enabled included).
const SoundField* keyboardFieldAt(FieldAddress a);
// The drum field an address changes (of the selected drum).
const DrumField* drumFieldAt(FieldAddress a);

enum class ProgramEditKind { Ignored, SoundField, DrumField, SelectDrum, DrumMode };
struct ProgramEditResult {
  ProgramEditKind kind = ProgramEditKind::Ignored;
  std::string_view field;  // the field's name for SoundField / DrumField
};
// Applies one edit-parameter message of mode 2 to the record as the
// instrument does: which table applies depends on the sound's DrumMode; a
// drum edit goes to `selectedDrum`, which the select-drum message sets. The
// value is the field's value as held, put into the field's legal range.
// Anything unknown (sound or drum out of range, an address of no field) is
// ignored.
ProgramEditResult Apply_Program_Edit(ProgramRecord& record, int& selectedDrum, int sound,
                                     FieldAddress address, int value);

// --- codecs ----------------------------------------------------------------------
// Model families 0..2 (QS7/QS8/QSR, QS6.1, QS6) write the new-model flag.
constexpr bool newModelFlag(int qsModel) { return qsModel >= 0 && qsModel <= 2; }

// Fills the record from a 408-byte program dump. A message of another length
// is not unpacked: the record is left as it was and false is returned.
bool Unpack_Prog(ProgramRecord& record, std::string_view message);
// The same from the 350-byte block (bytes missing read as 0).
void unpackProgramBlock(ProgramRecord& record, std::span<const std::uint8_t> block);

// The 400 packed bytes of the record (no frame). Name codes above 95 are set
// to 95 (below 0: 0) in the record itself. Every field goes into exactly its
// own width.
SysexString Pack_Prog(ProgramRecord& record, int qsModel);
// The 350-byte block of the record (names limited as for Pack_Prog).
std::array<std::uint8_t, kProgramBlockLength> packProgramBlock(ProgramRecord& record, int qsModel);

// The fixed initial program: F0 00 00 0E 0E 00 6D, 400 packed bytes, F7.
SysexString Init_Prog(int qsModel);
// The record of the initial program.
ProgramRecord initialProgramRecord();

// What the range guard needs of the selected model's name tables.
struct WaveCounts {
  std::function<int(int waveGroup)> wavesInGroup;  // 0 when the group has no list
  std::function<int(int drumGroup)> drumsInGroup;  // 0 when the group has no list
};
// Forces every field into its legal range before a generated program is
// packed. For a drum sound only the drum fields are limited.
void Limit_Prog(ProgramRecord& record, const WaveCounts& counts);

// --- value lists (index = stored value) -------------------------------------------
inline constexpr std::array<std::string_view, 7> kPanNames = {"<3", "<2", "<1", "<>", "1>", "2>", "3>"};
inline constexpr std::array<std::string_view, 3> kOutputNames = {"L/R", "AUX", "OFF"};
inline constexpr std::array<std::string_view, 4> kFxBusNames = {"B 1", "B 2", "B 3", "B 4"};
inline constexpr std::array<std::string_view, 2> kDetuneTypeNames = {"NORMAL", "EQUAL"};
inline constexpr std::array<std::string_view, 3> kPortaCurveNames = {"Exponential", "Linear", "1-Speed"};
inline constexpr std::array<std::string_view, 4> kKeyModeNames = {"MONO", "POLY", "1-PITCH", "1-PMONO"};
inline constexpr std::array<std::string_view, 13> kAmpVelCurveNames = {
    "Linear",  "1of2XFD", "2of2XFD", "1of3XFD", "2of3XFD",  "3of3XFD", "1of4XFD",
    "2of4XFD", "3of4XFD", "4of4XFD", "INVERTED", "MAXIMUM", "MINIMUM"};
inline constexpr std::array<std::string_view, 13> kDrumVelCurveNames = {
    "Linear", "1of2", "2of2", "1of3", "2of3", "3of3", "1of4", "2of4", "3of4", "4of4", "Inver", "Maxim", "Minim"};
inline constexpr std::array<std::string_view, 8> kLfoWaveNames = {
    "SINE", "TRIANGLE", "SQUARE", "UP SAW", "DN SAW", "RANDOM+-", "NOISE", "RANDOM+"};
inline constexpr std::array<std::string_view, 4> kLfoTriggerNames = {"MONO", "POLY", "KEYMONO", "KEYPOLY"};
inline constexpr std::array<std::string_view, 4> kEnvTriggerNames = {"NORMAL", "FREERUN", "RESET", "RESET-FREE"};
inline constexpr std::array<std::string_view, 23> kTrackInputNames = {
    "Note Number", "Velocity",     "Release Vel",   "Aftertouch",   "Poly Pressure", "Modul Wheel",
    "Pitch Wheel", "MIDI Volume",  "Sustain Pedal", "Pedal 1",      "Pedal 2",       "Pitch LFO",
    "Filter LFO",  "Amp LFO",      "Pitch Envel",   "Filter Envel", "Amp Envel",     "Random ",
    "Trigger Rate", "Controller A ", "Controller B", "Controller C", "Controller D"};

// Modulation sources and destinations (`Mod`[k].`Source`, `Dest`).
inline constexpr std::array<std::string_view, 25> kModSourceNames = {
    "Note#",          "Velocity",        "Release Velocity", "Aftertouch",      "Polyphonic Pressure",
    "Modulation Wheel", "Pitch Wheel",   "Midi Volume",      "Sustain Pedal",   "Pedal 1",
    "Pedal 2",        "Pitch LFO",       "Filter LFO",       "Amp LFO",         "Pitch Envelope",
    "Filter Envelope", "Amp Envelope",   "Random",           "Trigrate",        "Control A",
    "Control B",      "Control C",       "Control D",        "Track Generator", "Stepped Trk Gener"};
inline constexpr std::array<std::string_view, 32> kModDestNames = {
    "Pitch",                "Filter Cutoff",       "Amplitude",           "Effect Send",
    "Pitch LFO Speed",      "Pitch LFO Amplitude", "Pitch LFO Delay",     "Pitch Env Delay",
    "Pitch Env Attack  ",   "Pitch Env Decay",     "Pitch Env Sust-Decay", "Pitch Env Release",
    "Pitch Env Amplitude",  "Filter LFO Speed",    "Filter LFO Amplitude", "Filter LFO Delay",
    "Filter Env Delay",     "Filter Env Attack  ", "Filter Env Decay",    "Filter Env Sust-Decay",
    "Filter Env Release",   "Filter Env Amplitude", "Amp LFO Speed",      "Amp LFO Amplitude",
    "Amp LFO Delay",        "Amp Env Delay",       "Amp Env Attack  ",    "Amp Env Decay",
    "Amp Env Sust-Decay",   "Amp Env Release",     "Amp Env Amplitude",   "Portamento Rate"};

// "C-2" for note 0 .. "G8" for 127 (octave = note div 12 - 2). Notes outside
// 0..127 give an empty text.
std::string noteName(int note);

// The list entry at a stored value, or an empty text when the value is not in the list.
template <std::size_t N>
std::string_view listEntry(const std::array<std::string_view, N>& list, int value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? list[static_cast<std::size_t>(value)]
                                                           : std::string_view{};
}

}  // namespace vantor
