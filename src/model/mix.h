#pragma once
// The mix record: a name, two mix-wide effect settings and sixteen channels;
// its 138-byte image carried by the 166-byte mix dump; the edit address of
// every field (mode 1, sound 0, channel = the mix channel).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/field.h"
#include "model/packing.h"

namespace vantor {

inline constexpr std::size_t kMixPackedLength = 158;
inline constexpr std::size_t kMixImageLength = 138;
inline constexpr int kMixChannels = 16;
inline constexpr int kMixClipboardSlot = 16;  // the channel clipboard, never packed

struct MixChannel {
  std::int16_t Bank = 0, Program = 0, Enable = 0, Volume = 0, Pan = 0, Output = 0, FxLevel = 0,
               FxBus = 0, Octave = 0, Semitone = 0, KeyLow = 0, KeyHigh = 0, MidiIn = 0,
               MidiOut = 0, MidiGroup = 0, Wheels = 0, Aftertouch = 0, Sustain = 0, Controllers = 0;
  friend bool operator==(const MixChannel&, const MixChannel&) = default;
};

struct MixRecord {
  NameCodes Name{};
  std::int16_t FxProgramChange = 0;
  std::int16_t FxChannel = 0;
  std::array<MixChannel, 17> Channel{};  // 0..15 the mix's channels, 16 the channel clipboard
  friend bool operator==(const MixRecord&, const MixRecord&) = default;
};

using MixField = RecordField<MixRecord>;
using MixChannelField = RecordField<MixChannel>;

// The header fields (FxProgramChange, FxChannel, Name[0..9]), image positions.
std::span<const MixField> mixHeaderFields();
// The fields of one channel, positions relative to the channel's first bit.
std::span<const MixChannelField> mixChannelFields();
constexpr int mixChannelBit(int c) { return 8 * (10 + 8 * c); }

const MixField* findMixHeaderField(std::string_view name);
const MixChannelField* findMixChannelField(std::string_view name);
const MixField* mixHeaderFieldAt(FieldAddress a);
const MixChannelField* mixChannelFieldAt(FieldAddress a);

enum class MixEditKind { Ignored, Header, Channel };
struct MixEditResult {
  MixEditKind kind = MixEditKind::Ignored;
  std::string_view field;
};
// Applies an edit-parameter message of mode 1: a channel field goes to
// `channel` (0..15), a mix-wide field ignores it. The value is put into the
// field's legal range; an unknown address or channel is ignored.
MixEditResult Apply_Mix_Edit(MixRecord& record, int channel, FieldAddress address, int value);

// Fills channels 0..15 and the header from a 166-byte mix dump (the clipboard
// slot is untouched). A message of another length is not unpacked (false).
bool Unpack_Mix(MixRecord& record, std::string_view message);
// The 158 packed bytes of the record. Name codes are first limited to 0..95
// in the record itself; every field goes into exactly its own width, so a
// Bank above 15 keeps its low four bits and never reaches Enable.
SysexString Pack_Mix(MixRecord& record);
// The ten-character name of a mix dump, decoded in a work area of its own
// (the current mix record is not touched). Missing bytes read as spaces.
std::string Peek_Mix_Name(std::string_view message);
// The text form of the record's name: ten characters, blanks kept.
inline std::string mixNameText(const MixRecord& r) { return Codes_To_Name(r.Name); }

// The fixed initial mix: F0 00 00 0E 0E 0E 64, 158 packed bytes, F7.
SysexString Init_Mix();
MixRecord initialMixRecord();

// Value lists and display forms.
inline constexpr std::array<std::string_view, 8> kMixPanNames = {"3<", "2<", "1<", "><", ">1", ">2", ">3", "PR"};
inline constexpr std::array<std::string_view, 4> kMixOutputNames = {"L/R", "AUX", "OFF", "PRG"};
// "UB", "P1".."P3", "P4"/"GM" by model, "1A".."8A", "1B"...; empty for a negative bank.
std::string mixBankName(int bank, int qsModel);

}  // namespace vantor
