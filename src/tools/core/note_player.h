#pragma once
// The computer-keyboard note player (`Play_KeyDown` / `Play_KeyUp`): the
// bottom letter row plays one octave from `PianoBase`, the row above chooses
// the octave, the digits play drum pads 1..9, and a few keys change the
// velocity and the channel or open the tool windows. Windows translate their
// key events into PlayKey codes (keyboard_player.h does it for Qt windows).
//
// Every note remembers the note and channel it started with, and its note-off
// uses them; a key that is already held (auto-repeat) starts nothing.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/core/app_state.h"
#include "tools/core/tool_files.h"

namespace vantor::tools {

// Key codes: letters as their capital, digits, ' ', ',' and '.' as their
// characters, and these for the keypad and function keys.
enum PlayKey : int {
  kKeyNone = 0,
  kKeypadMultiply = 0x1001,
  kKeypadDivide,
  kKeypadPlus,
  kKeypadMinus,
  kKeyF2,
  kKeyF3,
  kKeyF4,
};

// The windows the function keys open.
enum class ToolWindow { MousePiano, Joystick, Controllers };

// Sends one channel message (MidiHost::Send_Short).
using ShortSender = std::function<void(int status, int data1, int data2)>;

class NotePlayer {
 public:
  struct Hooks {
    ShortSender send;
    std::function<void(const std::string& text)> status;  // the main window's status text
    std::function<int()> selectedChannel;  // the channel of the current edit address
    std::function<void(ToolWindow)> show;
  };
  static constexpr int kNoteKeys = 13;

  NotePlayer(AppState& state, DrumPads& pads, Hooks hooks);

  // True when the key is the player's (the window must not see it).
  bool Play_KeyDown(int key, bool autoRepeat = false);
  bool Play_KeyUp(int key, bool autoRepeat = false);
  // Ends every sounding note and pad (a window lost the keyboard).
  void releaseAll();
  // True for the keys the player takes, without acting on them.
  static bool isPlayerKey(int key);

  int keyPlayMode() const { return keyPlayMode_; }
  // 0 the selected channel, 1 the mix group channel, 2 the chosen play channel.
  const std::array<int, 3>& keyPlayChannels() const { return keyPlayChannel_; }
  // The main window switched modes: the keys play the selected channel again.
  void modeSwitched() { keyPlayMode_ = 0; }
  bool anyHeld() const;

 private:
  struct Sounding {
    int note = 0;
    int channel = 0;
  };
  void status(const std::string& text);
  void noteOn(int channel, int note);
  void noteOff(const Sounding& s);

  AppState& state_;
  DrumPads& pads_;
  Hooks hooks_;
  int keyPlayMode_ = 0;
  std::array<int, 3> keyPlayChannel_{0, 0, 0};
  std::array<std::optional<Sounding>, kNoteKeys> held_{};
  std::array<std::optional<Sounding>, 9> padsHeld_{};
  QsMode lastMode_;
};

// The offset 0..12 of a note key, or -1.
int noteKeyOffset(int key);

}  // namespace vantor::tools
