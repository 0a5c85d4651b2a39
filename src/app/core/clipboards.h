#pragma once
// The program-wide clipboards. They live in the application state, so every
// window reads and fills the same ones and they outlive every window.

#include <optional>
#include <string>

#include "model/mix.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor {

struct Clipboards {
  std::optional<SoundRecord> sound;   // a whole keyboard or drum sound
  std::optional<DrumRecord> drumTone; // one drum's tone
  std::string drumToneName;
  std::optional<MixChannel> channel;  // the fields of one mix channel
  SysexString program;                // a whole program dump, or empty
  SysexString mix;                    // a whole mix dump, or empty
  SysexString effect;                 // an 83-byte effects dump, or empty
  std::string effectName;
};

}  // namespace vantor
