#pragma once
// The program-wide clipboards. They live in the application state, so they
// outlive every window that copied into them.

#include <optional>
#include <string>

#include "model/mix.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor {

struct Clipboards {
  std::optional<SoundRecord> sound;  // a whole keyboard or drum sound
  std::optional<DrumRecord> drumTone;
  std::string drumToneName;
  std::optional<MixChannel> channel;
  SysexString program;  // a whole program dump, or empty
  SysexString mix;      // a whole mix dump, or empty
  SysexString effect;   // an 83-byte effects dump, or empty
  std::string effectName;
};

}  // namespace vantor
