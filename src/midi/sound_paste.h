#pragma once
// Pasting a whole sound or one group of its parameters through the edit path.
// The instrument takes a pasted sound as one edit message per field, in a
// fixed order: for a keyboard sound the layout message (value 0) and 119
// fields; for a drum sound the layout message (value 1), each drum's select
// message before its 15 fields, and the sound's Enabled last. Every field is
// sent, also when it holds the value already, so the instrument ends up with
// exactly the pasted sound. Run a paste inside AppContext::pasteEdits so it is
// one step of the history and its messages go out paced.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/program.h"

namespace vantor {

class EditPath;

// The parameter groups of a keyboard sound that "&Paste From..." copies, by
// the number of the sound window's panel that opened the menu.
enum class SoundGroup {
  Pitch = 0,
  Filter = 1,
  Amp = 2,
  PitchEnvelope = 3,
  FilterEnvelope = 4,
  AmpEnvelope = 5,
  PitchLfo = 6,
  FilterLfo = 7,
  AmpLfo = 8,
  Tracking = 11,
  Modulation = 13,
};

// The group of a panel number, if there is one.
std::optional<SoundGroup> soundGroupOfPanel(int panel);

// The keyboard fields of a group in the order they are sent.
std::vector<const SoundField*> soundGroupOrder(SoundGroup group);
// Every keyboard field after the layout message, in the order a whole keyboard
// sound is sent (119 fields).
std::vector<const SoundField*> keyboardPasteOrder();

// Copies `source` into sound `sound` (0..3): a keyboard source as a keyboard
// sound, a drum source as a drum sound. The tracking input goes with it too
// (sent only when it changes, it is not one of the instrument's paste fields).
void pasteSound(EditPath& edits, int sound, const SoundRecord& source);
// Copies one group of `source` into sound `sound`.
void pasteSoundGroup(EditPath& edits, int sound, const SoundRecord& source, SoundGroup group);

// The default sound (files::defaultSoundText()) as a record of its own: the
// user's clipboard is not used.
SoundRecord defaultSound();

}  // namespace vantor
