#pragma once
// The global settings: twenty one-byte fields carried by the 31-byte global
// dump (opcode 0A); edited with mode 0, function 0, sound 0.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/field.h"
#include "model/packing.h"

namespace vantor {

inline constexpr std::size_t kGlobalPackedLength = 23;
inline constexpr std::size_t kGlobalImageLength = 20;

// The fields in image byte order: member k is image byte k.
struct GlobalValues {
  std::int16_t Unused0 = 0;
  std::int16_t MasterPitch = 0;        // -12..12 semitones, two's complement
  std::int16_t MasterTune = 0;         // -99..99, two's complement
  std::int16_t KeyboardSetting1 = 0;   // 0..99
  std::int16_t KeyboardSetting2 = 0;   // 0..2
  std::int16_t KeyboardSetting4 = 0;   // -12..12, two's complement
  std::int16_t KeyboardTranspose = 0;  // keyboard setting 3, 0..17
  std::int16_t ControllerA = 0, ControllerB = 0, ControllerC = 0, ControllerD = 0;  // 0..120
  std::int16_t Pedal1 = 0, Pedal2 = 0;  // 0..120
  std::int16_t ProgramSelect = 0;       // 0 "OFF", 1 "ON", 2..17 channel 1..16
  std::int16_t Unused14 = 0, Unused15 = 0;
  std::int16_t MixGroupChannel = 0;     // 0 "OFF", n "Ch n"
  std::int16_t GeneralMidi = 0;         // 0 off, 1 on
  std::int16_t Unused18 = 0;
  std::int16_t MidiOut = 0;             // 0 "OFF", otherwise "THRU"
  friend bool operator==(const GlobalValues&, const GlobalValues&) = default;
};

struct GlobalRecord : GlobalValues {
  SysexString Message;  // the last global dump received
  friend bool operator==(const GlobalRecord&, const GlobalRecord&) = default;
};

using GlobalField = RecordField<GlobalValues>;

// Every field that is read from the dump (image bytes 1..19), with its range
// and address. Image byte 0 and the spare bit are never read.
std::span<const GlobalField> globalFields();
const GlobalField* findGlobalField(std::string_view name);
const GlobalField* globalFieldAt(FieldAddress a);

// Sets every field from a 31-byte global dump and keeps the message. A
// message of another length changes nothing (false).
bool Unpack_Global(GlobalRecord& record, std::string_view message);
// The 23 packed bytes of the values (image byte 0 and the spare bit 0), for
// whoever must answer a global request or build a dump-all file.
SysexString packGlobal(const GlobalValues& values);

// Applies an edit-parameter message of mode 0; the value goes into the
// field's range. Returns the field's name, or empty for an unknown address.
std::string_view Apply_Global_Edit(GlobalValues& values, FieldAddress address, int value);

// "MPS-OFF", "MPS-ON" or "MPS-Ch" and the channel.
std::string programSelectText(int programSelect);
// The main window's second status panel: " GM-ON " or " GM-OFF ", then the
// program-select text.
std::string globalStatusText(const GlobalValues& values);

}  // namespace vantor
