#pragma once
// The effects program: one of five configurations of up to four effect buses
// and two modulation routes, carried as a 65-byte image in the 83-byte effects
// dump (opcodes 06 and 08). Edits go out as edit-parameter messages of mode 3
// (sound = the bus, 0 for the rows of no bus); the dump itself is kept as it
// came.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/field.h"
#include "model/packing.h"

namespace vantor {

inline constexpr std::size_t kEffectPackedLength = 75;
inline constexpr std::size_t kEffectImageLength = 65;
inline constexpr int kEffectConfigurations = 5;
inline constexpr std::size_t kMaxEffectFields = 80;

enum class EffectBlock : std::uint8_t { Configuration, Pitch, Delay, Reverb, Eq, Overdrive, Lezlie, Mod };
enum class EffectStore : std::uint8_t { Value, Plus99, Twos };

// One row of a configuration's table. A row that names types applies only
// while its block's type field holds one of them; rows sharing bits are the
// variants of one control for different types.
struct EffectField {
  std::string_view name;       // "Pitch: Speed", "Delay type", "EQ low gain"
  EffectBlock block;
  int bus;                     // 0..3; -1 for rows of no bus (sent with sound 0)
  int bit, width;              // a tens/units field: the tens part
  int unitsBit, unitsWidth;    // the units part; -1, 0 for a plain field
  EffectStore store;
  int twosAbove;               // Twos: a stored value above this is negative
  int min, max;                // the displayed value's range
  FieldAddress address;        // a tens/units field: the tens' pot
  int unitsPot;                // the units' pot; -1 for a plain field
  int typeField;               // row index of the type field this row depends on; -1 none
  std::uint8_t typeMask;       // bit t set: applies while the type field holds t

  bool tensUnits() const { return unitsBit >= 0; }
  int sound() const { return bus < 0 ? 0 : bus; }
  bool appliesTo(int typeValue) const {
    return typeField < 0 || (typeValue >= 0 && typeValue < 8 && ((typeMask >> typeValue) & 1) != 0);
  }
  // The value as displayed: tens x 10 + units; value + 99 fields minus 99;
  // two's-complement fields negative above twosAbove.
  int decode(std::span<const std::uint8_t> image) const;
  // Stores a value into the image, each part cut to its width.
  void encode(std::span<std::uint8_t> image, int value) const;
};

struct EffectModRoute {
  std::int16_t Source = 0, Dest = 0, Level = 0;
  friend bool operator==(const EffectModRoute&, const EffectModRoute&) = default;
};

struct EffectRecord {
  SysexString Message;            // the last effects dump, unchanged; empty before the first
  std::int16_t Configuration = 0;
  // One value per row of effectFields(Configuration); rows that do not apply
  // to their block's current type hold 0.
  std::array<std::int16_t, kMaxEffectFields> Values{};
  std::array<EffectModRoute, 2> ModRoute{};
  friend bool operator==(const EffectRecord&, const EffectRecord&) = default;
};

// The rows of a configuration (empty above 4).
std::span<const EffectField> effectFields(int configuration);
// Bits 70..73, function 2, page 0, pot 0.
const EffectField& effectConfigurationField();
// The two modulation routes, the same in every configuration: source,
// destination and level of route 1, then of route 2.
std::span<const EffectField> effectModFields();
// Does row `index` of the record's configuration apply to its block's current type?
bool effectFieldApplies(const EffectRecord& record, std::size_t index);
// The row index of the applicable field with this bus and name, or -1.
int findEffectField(const EffectRecord& record, int bus, std::string_view name);

// The 65-byte image of an effects dump (missing bytes read as 0).
std::array<std::uint8_t, kEffectImageLength> effectImage(std::string_view message);
// The 75 packed bytes of an image.
SysexString packEffectImage(std::span<const std::uint8_t> image);

// Keeps the 83-byte message and decodes it: the configuration, the rows of
// its table into Values (type-dependent rows after their type) and the
// modulation routes. A configuration above 4 decodes nothing further (Values
// and ModRoute 0). A message of another length changes nothing (false).
bool Unpack_Effect(EffectRecord& record, std::string_view message);

// What an edit-parameter message of mode 3 changes, as the instrument applies
// it to its image: the configuration, a row (for a tens/units row, the tens
// or the units part) or a modulation route. Returns the row's name, or empty
// when the address changes nothing in the image's configuration.
std::string_view Apply_Effect_Edit(std::span<std::uint8_t> image, int sound, FieldAddress address, int value);

// --- lists ---------------------------------------------------------------------------
inline constexpr std::array<std::string_view, 5> kEffectConfigurationNames = {
    "#1 1 Reverb", "#2 2 Reverbs", "#3 Lezlie and Reverb", "#4 Reverb and EQ", "#5 Overdrive and Lezlie"};
inline constexpr std::array<std::string_view, 6> kPitchTypesSix = {
    "Mono Chorus", "Stereo Chorus", "Mono Flange", "Stereo Flange", "Pitch Detune", "Resonator"};
inline constexpr std::array<std::string_view, 3> kPitchTypesThree = {"Mono Chorus", "Mono Flange", "Resonator"};
inline constexpr std::array<std::string_view, 2> kPitchTypesTwo = {"Mono Chorus", "Stereo Chorus"};
inline constexpr std::array<std::string_view, 1> kPitchTypesMonoChorus = {"Mono Chorus"};
inline constexpr std::array<std::string_view, 1> kPitchTypesLezlie = {"Lezlie"};
inline constexpr std::array<std::string_view, 3> kDelayTypes = {"Mono Delay", "Stereo Delay", "Ping-Pong"};
inline constexpr std::array<std::string_view, 1> kDelayTypesMono = {"Mono Delay"};
inline constexpr std::array<std::string_view, 7> kReverbTypes = {"Plate 1", "Plate 2", "Room", "Hall",
                                                                  "Large",   "Gate",    "Reverse"};
inline constexpr std::array<std::string_view, 2> kReverbInput1Sources = {"PITCH OUT", "DELAY OUT"};
inline constexpr std::array<std::string_view, 3> kReverbInput2Sources = {"SEND IN", "Pitch OUT", "DELAY IN"};
inline constexpr std::array<std::string_view, 6> kReverbInput2SourcesOverdrive = {
    "SEND 1", "SEND 2", "SEND 3", "SEND 4", "OVERDRIVE", "DELAY IN"};
inline constexpr std::array<std::string_view, 9> kLezlieInput2Sources = {
    "SEND 1", "SEND 2", "SEND 3", "SEND 4", "OVERDRIVE", "PITCH IN", "PITCH OUT", "DELAY IN", "REVERB IN"};
inline constexpr std::array<std::string_view, 11> kEffectModSources = {
    "AFTERTCH", "MOD WHEEL", "PITCH WH", "MIDI VOL", "SUST PED", "PEDAL 1",
    "PEDAL 2",  "CONTRL A",  "CONTRL B", "CONTRL C", "CONTRL D"};

// The type list a bus offers for a block (Pitch or Delay; Reverb: the seven
// types where the bus has a full reverb); empty where the block has no list.
std::span<const std::string_view> effectTypeList(int configuration, int bus, EffectBlock block);
// The modulation destinations of a configuration (empty above 4).
std::span<const std::string_view> effectModDestinations(int configuration);

// Display forms: "30 Hz" .. "180 Hz"; "3 kHz" .. "10 kHz"; tens/units times "250 ms".
std::string eqLowFrequencyText(int value);
std::string eqHighFrequencyText(int value);

}  // namespace vantor
