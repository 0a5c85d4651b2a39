#pragma once
// The program-wide clipboards. They live in the application state for the
// whole run, so a copy outlasts the window it was made in.

#include <optional>
#include <string>

#include "model/mix.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor {

struct Clipboards {
  // A whole sound as copied: a keyboard sound with its tracking and
  // modulation, or a drum sound with its ten drums (DrumMode tells which).
  std::optional<SoundRecord> sound;
  // One drum's tone and the group/wave text the paste item shows.
  std::optional<DrumRecord> drumTone;
  std::string drumToneName;
  // The settings of one mix channel.
  std::optional<MixChannel> channel;
  // Whole dumps as copied (408 or 166 bytes), or empty.
  SysexString program;
  SysexString mix;
  // An effects dump (83 bytes) or empty, and the name its paste items show.
  SysexString effect;
  std::string effectName;
};

}  // namespace vantor
