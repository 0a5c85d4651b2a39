/*
 * Turns computer-keyboard key codes into MIDI note-on, note-off and all-notes-off messages sent
 * through the send hook, and changes octave, velocity and play channel in the shared AppState.
 * Play_KeyDown stores each started note with its channel in held_ or padsHeld_, and Play_KeyUp or
 * releaseAll sends the note-off from that stored copy. keyPlayMode_ picks which of the three
 * keyPlayChannel_ entries a note key plays on.
 */
#include "tools/core/note_player.h"

#include <algorithm>
#include <string_view>

#include "model/program.h"

namespace vantor::tools {

namespace {
// A note key's offset above pianoBase is its position here: 'X' is 0, 'D' 1, ',' 11 and '.' 12,
// thirteen keys to match kNoteKeys.
constexpr std::string_view kNoteKeyOrder = "XDCFVBHNJMK,.";
constexpr std::string_view kOctaveKeyOrder = "QWERTYUIO";
}  // namespace

int noteKeyOffset(int key) {
  // Codes outside 1..127, such as the keypad codes from 0x1001, are rejected before the char cast
  // so they cannot match a character of the key string.
  if (key <= 0 || key > 127) return -1;
  const auto at = kNoteKeyOrder.find(static_cast<char>(key));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

NotePlayer::NotePlayer(AppState& state, DrumPads& pads, Hooks hooks)
    : state_(state), pads_(pads), hooks_(std::move(hooks)), lastMode_(state.qsMode) {}

bool NotePlayer::isPlayerKey(int key) {
  if (noteKeyOffset(key) >= 0) return true;
  if (key >= '1' && key <= '9') return true;
  if (key > 0 && key < 128 && kOctaveKeyOrder.find(static_cast<char>(key)) != std::string_view::npos)
    return true;
  switch (key) {
    case ' ': case 'P': case kKeypadMultiply: case kKeypadDivide: case kKeypadPlus:
    case kKeypadMinus: case kKeyF2: case kKeyF3: case kKeyF4:
      return true;
    default:
      return false;
  }
}

void NotePlayer::status(const std::string& text) {
  if (hooks_.status) hooks_.status(text);
}

void NotePlayer::noteOn(int channel, int note) {
  if (hooks_.send) hooks_.send(0x90 + channel, note, std::clamp(state_.playVelocity, 1, 127));
}

void NotePlayer::noteOff(const Sounding& s) {
  if (hooks_.send) hooks_.send(0x80 + s.channel, s.note, 0);
}

bool NotePlayer::anyHeld() const {
  return std::any_of(held_.begin(), held_.end(), [](const auto& h) { return h.has_value(); }) ||
         std::any_of(padsHeld_.begin(), padsHeld_.end(), [](const auto& h) { return h.has_value(); });
}

bool NotePlayer::Play_KeyDown(int key, bool autoRepeat) {
  if (!isPlayerKey(key)) return false;
  // A mode switch of the main window puts the keys back on the selected channel.
  if (state_.qsMode != lastMode_) {
    lastMode_ = state_.qsMode;
    keyPlayMode_ = 0;
  }
  // When the hook is set, entry 0 is refreshed on every player key, so mode 0 follows the channel
  // selected at the moment of the press.
  if (hooks_.selectedChannel) keyPlayChannel_[0] = std::clamp(hooks_.selectedChannel(), 0, 15);
  const int velocity = std::clamp(state_.playVelocity, 1, 127);

  if (const int offset = noteKeyOffset(key); offset >= 0) {
    // A repeated or already held key is consumed without a second note-on, keeping one sounding
    // note per key.
    if (autoRepeat || held_[offset]) return true;
    // Example: pianoBase 48 and key 'V' (offset 4) play note 52; the clamp keeps a high octave
    // from passing 127.
    const int note = std::clamp(state_.pianoBase + offset, 0, 127);
    const int channel = keyPlayChannel_[keyPlayMode_];
    noteOn(channel, note);
    held_[offset] = Sounding{note, channel};
    status("Chn. " + std::to_string(channel + 1) + " Key: " + noteName(note) +
           " Vel: " + std::to_string(velocity));
    return true;
  }
  if (key >= '1' && key <= '9') {
    const int p = key - '1';
    if (autoRepeat || padsHeld_[p]) return true;
    const DrumPad& pad = pads_[p];
    const Sounding s{std::clamp(pad.note, 0, 127), std::clamp(pad.channel, 0, 15)};
    noteOn(s.channel, s.note);
    padsHeld_[p] = s;
    status("Chn. " + std::to_string(s.channel + 1) + " Key: " + noteName(s.note) +
           " Vel: " + std::to_string(velocity) + " / " + pad.name);
    return true;
  }
  // Past the note and pad keys, only the four keypad keys act on auto-repeat; other repeats are
  // consumed and ignored.
  if (autoRepeat && key != kKeypadPlus && key != kKeypadMinus && key != kKeypadMultiply &&
      key != kKeypadDivide)
    return true;
  if (const auto at = kOctaveKeyOrder.find(static_cast<char>(key < 128 ? key : 0));
      key > 0 && key < 128 && at != std::string_view::npos) {
    state_.pianoBase = static_cast<int>(at) * 12;
    // pianoBase is the position times 12 and the shown octave is the position minus 2, so 'Q'
    // gives base 0 and "Octave -2", and 'E' gives base 24 and "Octave 0".
    status("Octave " + std::to_string(static_cast<int>(at) - 2));
    return true;
  }
  switch (key) {
    case ' ':
      // Control change 123 (All Notes Off) goes to all 16 channels.
      for (int c = 0; c < 16; ++c)
        if (hooks_.send) hooks_.send(0xB0 + c, 123, 0);
      return true;
    case 'P':
      // The key toggles between modes 0 and 1; from mode 2 it returns to 0.
      keyPlayMode_ = keyPlayMode_ == 0 ? 1 : 0;
      status(keyPlayMode_ == 1 ? "Play Mix General Channel!" : "Play Selected Channel!");
      // MixGroupChannel is taken as 1-based; 0 leaves entry 1 as it was.
      if (state_.global.MixGroupChannel > 0)
        keyPlayChannel_[1] = std::clamp<int>(state_.global.MixGroupChannel - 1, 0, 15);
      return true;
    case kKeypadMultiply:
    case kKeypadDivide:
      keyPlayMode_ = 2;
      if (key == kKeypadMultiply && keyPlayChannel_[2] < 15) ++keyPlayChannel_[2];
      if (key == kKeypadDivide && keyPlayChannel_[2] > 0) --keyPlayChannel_[2];
      status("Play Channel: " + std::to_string(keyPlayChannel_[2] + 1));
      return true;
    case kKeypadPlus:
      // The bound keeps the velocity at 126 or below: 121 becomes 126, while 122 and above stay
      // unchanged.
      if (state_.playVelocity <= 121) state_.playVelocity += 5;
      status("Note Velocity: " + std::to_string(state_.playVelocity));
      return true;
    case kKeypadMinus:
      // The velocity stays at 1 or above: a note-on of velocity 0 would be a note-off.
      if (state_.playVelocity > 5) state_.playVelocity -= 5;
      status("Note Velocity: " + std::to_string(state_.playVelocity));
      return true;
    case kKeyF2:
      if (hooks_.show) hooks_.show(ToolWindow::MousePiano);
      return true;
    case kKeyF3:
      if (hooks_.show) hooks_.show(ToolWindow::Joystick);
      return true;
    case kKeyF4:
      if (hooks_.show) hooks_.show(ToolWindow::Controllers);
      return true;
    default:
      return true;
  }
}

bool NotePlayer::Play_KeyUp(int key, bool autoRepeat) {
  if (!isPlayerKey(key)) return false;
  if (autoRepeat) return true;  // a repeating key is still down
  if (const int offset = noteKeyOffset(key); offset >= 0) {
    // The note-off uses the stored note and channel, so a key released after an octave or channel
    // change still ends the note it started.
    if (held_[offset]) noteOff(*held_[offset]);
    held_[offset].reset();
  } else if (key >= '1' && key <= '9') {
    auto& pad = padsHeld_[static_cast<std::size_t>(key - '1')];
    if (pad) noteOff(*pad);
    pad.reset();
  }
  return true;
}

void NotePlayer::releaseAll() {
  for (auto& h : held_) {
    if (h) noteOff(*h);
    h.reset();
  }
  for (auto& h : padsHeld_) {
    if (h) noteOff(*h);
    h.reset();
  }
}

}  // namespace vantor::tools
