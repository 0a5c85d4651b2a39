#pragma once
// The few record operations the transfers need: names read from dumps, and
// refilling the shared records from a received dump.

#include <string>
#include <string_view>

#include "midi/session.h"
#include "model/sysex.h"

namespace vantor::transfer_records {

// The ten-character name of a program (408 bytes) or mix (166 bytes) dump.
std::string programName(std::string_view dump);
std::string mixName(std::string_view dump);

// Refill the shared records from a dump of the right length.
void unpackProgram(Session& state, const SysexString& dump);
void unpackMix(Session& state, const SysexString& dump);
void unpackEffects(Session& state, const SysexString& dump);
void unpackGlobal(Session& state, const SysexString& dump);
// The mix loader clears the effect parameters before it asks for the effects.
void clearEffects(Session& state);

// Sound 1 of the current program is a drum sound (its name is then edited
// through function 7 instead of 8).
bool firstSoundIsDrum(const Session& state);

// The current mix packed into a mix dump (opcode 0E) with this number.
SysexString packMix(Session& state, int number);
// The mix record's name (first ten characters, as name codes).
void setMixName(Session& state, std::string_view name);
// A mix channel's bank and program fields.
void setMixChannelProgram(Session& state, int channel, int bank, int program);
// The mix's effects channel 0..15.
int mixEffectsChannel(const Session& state);
// A mix channel's program number.
int mixChannelProgram(const Session& state, int channel);

// The names of the current program and mix records.
std::string currentProgramName(const Session& state);
std::string currentMixName(const Session& state);

}  // namespace vantor::transfer_records
