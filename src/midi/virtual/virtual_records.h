#pragma once
// What the virtual instrument knows about the contents of its dumps: the
// reproducible factory data and the application of one edit-parameter message
// to a stored dump. Both go through the records' own codecs and address
// tables (model/program.h, mix.h, effect.h, global.h), never through a second
// copy of a layout.

#include <string_view>

#include "midi/catalogue.h"
#include "model/sysex.h"

namespace vantor::midi::virtualqs {

// Factory content. `bank` 0 is the user bank, 1..4 the preset banks; the
// result is headed as a user dump of `slot` (opcode 00, 0E or 06). The same
// arguments always give the same bytes.
SysexString factoryProgram(int model, int bank, int slot);
SysexString factoryMix(int model, int bank, int slot);
SysexString factoryEffects(int model, int bank, int slot);
SysexString factoryGlobal(int model);

// The user program and bank a mix channel plays, read from a mix dump;
// false when the channel is out of range or the dump is not a mix.
struct ChannelProgram {
  int bank = 0;
  int program = 0;
  bool enabled = false;
};
bool mixChannelProgram(std::string_view mixDump, int channel, ChannelProgram& out);
// The mix's effects channel (0..15), or -1 when it cannot be read.
int mixEffectsChannel(std::string_view mixDump);

// The global data's MIDI program select: 0 off (program changes are
// ignored), 1 on, 2..17 on a channel; -1 when the dump cannot be read.
int globalProgramSelect(std::string_view globalDump);

// The dump's head (its first 7 bytes) with new packed data and F7.
inline SysexString withNewData(std::string_view dump, std::string_view packed) {
  SysexString out(dump.substr(0, 7));
  out += packed;
  out.push_back(toByte(0xF7));
  return out;
}

// Applies one edit to a stored dump, in place, keeping its head. `drum` is
// the drum the addressed sound has selected (0..9); a drum-select message
// changes it. Returns true when the dump changed. Addresses that name no field
// of the dump are ignored.
bool applyProgramEdit(SysexString& programDump, const ParameterAddress& address, int value,
                      int& drum, int model);
bool applyMixEdit(SysexString& mixDump, const ParameterAddress& address, int value);
bool applyEffectsEdit(SysexString& effectsDump, const ParameterAddress& address, int value);
bool applyGlobalEdit(SysexString& globalDump, const ParameterAddress& address, int value);

}  // namespace vantor::midi::virtualqs
