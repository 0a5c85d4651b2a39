/*
 * Adapts the dump codec and record helpers to the Session the transfers share. Unpacking
 * overwrites the session's program, mix, effects or global record with a received dump. Name
 * readers work either on raw dumps, for bank name lists, or on the current records. The mix
 * helpers edit the session's mix and pack it back into a numbered mix dump.
 */
#include "midi/transfer_records.h"

#include <algorithm>

#include "model/effect.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/program.h"

namespace vantor::transfer_records {

std::string programName(std::string_view dump) {
  // A dump of the wrong length gives a blank name of kNameLength spaces instead of being decoded.
  if (dump.size() != kProgramDumpLength) return std::string(kNameLength, ' ');
  ProgramRecord work;
  Unpack_Prog(work, dump);
  return Codes_To_Name(work.Name);
}

std::string mixName(std::string_view dump) { return Peek_Mix_Name(dump); }

void unpackProgram(Session& state, const SysexString& dump) { Unpack_Prog(state.program, dump); }

void unpackMix(Session& state, const SysexString& dump) { Unpack_Mix(state.mix, dump); }

void unpackEffects(Session& state, const SysexString& dump) { Unpack_Effect(state.effects, dump); }

void unpackGlobal(Session& state, const SysexString& dump) { Unpack_Global(state.global, dump); }

void clearEffects(Session& state) {
  // The decoded values go; the received message stays until the next one.
  EffectRecord cleared;
  // A default record replaces the decoded values; only the received Message is carried over.
  cleared.Message = state.effects.Message;
  state.effects = cleared;
}

bool firstSoundIsDrum(const Session& state) { return state.program.Sound[0].DrumMode != 0; }

SysexString packMix(Session& state, int number) {
  // The number is clamped to 0..127, so 200 packs as 127 and -3 as 0.
  return buildDump(op::MixDump, std::clamp(number, 0, 127), Pack_Mix(state.mix));
}

void setMixName(Session& state, std::string_view name) { state.mix.Name = Name_To_Codes(name); }

void setMixChannelProgram(Session& state, int channel, int bank, int program) {
  if (channel < 0 || channel >= kMixChannels) return;
  // Both values are narrowed to 16 bits without range checks.
  state.mix.Channel[channel].Bank = static_cast<std::int16_t>(bank);
  state.mix.Channel[channel].Program = static_cast<std::int16_t>(program);
}

// A stored FxChannel outside 0..15 reads as its nearest end, for example 20 as 15.
int mixEffectsChannel(const Session& state) { return std::clamp<int>(state.mix.FxChannel, 0, 15); }

int mixChannelProgram(const Session& state, int channel) {
  // A channel out of range reads as program 0.
  if (channel < 0 || channel >= kMixChannels) return 0;
  return state.mix.Channel[channel].Program;
}

std::string currentProgramName(const Session& state) { return Codes_To_Name(state.program.Name); }

std::string currentMixName(const Session& state) { return mixNameText(state.mix); }

}  // namespace vantor::transfer_records
