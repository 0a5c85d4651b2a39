#pragma once
// Small helpers shared by the virtual instrument's tests.

#include <string>
#include <vector>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/effect.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/program.h"

namespace vantor::midi::test {

// Sends every message and gathers all replies.
inline std::vector<SysexString> sendAll(VirtualInstrument& qs, const std::vector<SysexString>& ms) {
  std::vector<SysexString> replies;
  for (const SysexString& m : ms)
    for (SysexString& r : qs.handle(m)) replies.push_back(std::move(r));
  return replies;
}

// The single reply to a message ("" when there is none or more than one).
inline SysexString onlyReply(VirtualInstrument& qs, const SysexString& message) {
  std::vector<SysexString> replies = qs.handle(message);
  return replies.size() == 1 ? replies.front() : SysexString();
}

inline ProgramRecord programOf(const SysexString& dump) {
  ProgramRecord r;
  Unpack_Prog(r, dump);
  return r;
}

inline MixRecord mixOf(const SysexString& dump) {
  MixRecord r;
  Unpack_Mix(r, dump);
  return r;
}

inline GlobalValues globalOf(const SysexString& dump) {
  GlobalRecord r;
  Unpack_Global(r, dump);
  return r;
}

inline EffectRecord effectsOf(const SysexString& dump) {
  EffectRecord r;
  Unpack_Effect(r, dump);
  return r;
}

inline std::string programName(const SysexString& dump) { return Codes_To_Name(programOf(dump).Name); }

// A value of the field's legal range that differs from `current`.
inline int otherValue(int current, int min, int max) { return current != max ? max : min; }
// The same for a table row, within what the row's width can store.
template <typename Field>
int otherValue(const Field& f, int current) {
  const int storable = (1 << f.width) - 1 - f.offset;
  return otherValue(current, f.min, f.max < storable ? f.max : storable);
}

inline SysexString edit(int mode, int function, int sound, int page, int channel, int pot,
                        int value) {
  return editParameterMessage(ParameterAddress{mode, function, sound, page, channel, pot}, value);
}

}  // namespace vantor::midi::test
