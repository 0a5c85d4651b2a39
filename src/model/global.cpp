/*
 * Holds the global settings' row table and moves values between a 31-byte global dump and
 * GlobalValues. The dump's 23 packed bytes unpack into a 20-byte image, each row reads its byte
 * into its member, and packing runs the rows the other way. Edits find a row by its function-0
 * address and clamp the value into that row's range.
 */
#include "model/global.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace vantor {

static_assert(std::is_standard_layout_v<GlobalValues>);

namespace {

// name, image byte, min, max, two's complement limit, page, pot (function 0)
#define GF(path, byte, lo, hi, twos, pg, pot)                                                  \
  GlobalField {                                                                                 \
    #path, (byte) * 8, 8, 0, lo, hi, FieldAddress{0, pg, pot},                                  \
        static_cast<std::uint16_t>(offsetof(GlobalValues, path)), LimitKind::None, 0, 0, twos   \
  }
// Spare image bytes are carried as raw 0..255 with no edit address, so whatever the dump held is
// read back and written out unchanged.
#define GU(path, byte)                                                                          \
  GlobalField {                                                                                 \
    #path, (byte) * 8, 8, 0, 0, 255, kNoAddress,                                                \
        static_cast<std::uint16_t>(offsetof(GlobalValues, path)), LimitKind::None, 0, 0, 0      \
  }

// A two's-complement row reads a byte above its limit as negative: MasterPitch -1 is written as
// 255, and since 255 > 12 it reads back as 255 - 256 = -1. No two rows share an address.
const GlobalField kFields[] = {
    GF(MasterPitch, 1, -12, 12, 12, 0, 2),
    GF(MasterTune, 2, -99, 99, 99, 0, 3),
    GF(KeyboardSetting1, 3, 0, 99, 0, 1, 0),
    GF(KeyboardSetting2, 4, 0, 2, 0, 1, 1),
    GF(KeyboardSetting4, 5, -12, 12, 12, 1, 3),
    GF(KeyboardTranspose, 6, 0, 17, 0, 1, 2),
    GF(ControllerA, 7, 0, 120, 0, 2, 0),
    GF(ControllerB, 8, 0, 120, 0, 2, 1),
    GF(ControllerC, 9, 0, 120, 0, 2, 2),
    GF(ControllerD, 10, 0, 120, 0, 2, 3),
    GF(Pedal1, 11, 0, 120, 0, 4, 0),
    GF(Pedal2, 12, 0, 120, 0, 4, 2),
    GF(ProgramSelect, 13, 0, 17, 0, 5, 0),
    GU(Unused14, 14),
    GU(Unused15, 15),
    GF(MixGroupChannel, 16, 0, 16, 0, 6, 0),
    GF(GeneralMidi, 17, 0, 1, 0, 0, 1),
    GU(Unused18, 18),
    // The window sends MIDI out on the MIDI page beside program select, so
    // that it does not share keyboard setting 2's address.
    GF(MidiOut, 19, 0, 1, 0, 5, 1),
};

#undef GF
#undef GU

}  // namespace

std::span<const GlobalField> globalFields() { return kFields; }
const GlobalField* findGlobalField(std::string_view name) { return findField(globalFields(), name); }
const GlobalField* globalFieldAt(FieldAddress a) { return fieldAtAddress(globalFields(), a); }

bool Unpack_Global(GlobalRecord& record, std::string_view message) {
  if (message.size() != kGlobalDumpLength) return false;
  // Only the first kGlobalImageLength bytes are unpacked, and the trailing eight stay zero.
  std::array<std::uint8_t, kGlobalImageLength + 8> image{};
  unpackData(packedPart(message, kGlobalPackedLength), std::span<std::uint8_t>(image.data(), kGlobalImageLength));
  GlobalValues& values = record;
  // Image byte 0 has no row, so Unused0 keeps what the record already held. The message is stored
  // only after the length check passes.
  for (const auto& f : globalFields()) f.set(values, f.read(image, 0));
  record.Message = SysexString(message);
  return true;
}

SysexString packGlobal(const GlobalValues& values) {
  std::array<std::uint8_t, kGlobalImageLength + 8> image{};
  for (const auto& f : globalFields()) f.write(image, 0, values);
  return Pack_Bytes(std::span<const std::uint8_t>(image.data(), kGlobalImageLength));
}

std::string_view Apply_Global_Edit(GlobalValues& values, FieldAddress address, int value) {
  const GlobalField* f = globalFieldAt(address);
  if (!f) return {};
  // An out-of-range value is pinned rather than refused, so MasterTune 150 becomes 99.
  f->set(values, std::clamp(value, f->min, f->max));
  return f->name;
}

std::string programSelectText(int programSelect) {
  if (programSelect == 0) return "MPS-OFF";
  if (programSelect == 1) return "MPS-ON";
  // Values from 2 upward name channels starting at 1: 2 gives "MPS-Ch1" and 17 gives "MPS-Ch16".
  return "MPS-Ch" + std::to_string(programSelect - 1);
}

std::string globalStatusText(const GlobalValues& values) {
  return std::string(values.GeneralMidi == 1 ? " GM-ON " : " GM-OFF ") + programSelectText(values.ProgramSelect);
}

}  // namespace vantor
