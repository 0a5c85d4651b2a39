// The computer-keyboard note player: note keys, pads, octave, velocity and
// channel keys, and that every note-on gets its note-off on the note and
// channel it started with.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tools/core/note_player.h"

namespace vantor::tools {
namespace {

using Message = std::array<int, 3>;

// Hooks record each short message as status and two data bytes, capture the status text, report
// `selected` as the chosen channel and log opened windows. The player must be declared after state
// and pads, because members are built in declaration order and it binds to both.
struct PlayerFixture : ::testing::Test {
  AppState state;
  DrumPads pads;
  std::vector<Message> sent;
  std::string statusText;
  int selected = 0;
  std::vector<ToolWindow> shown;
  NotePlayer player{state, pads,
                    NotePlayer::Hooks{[this](int s, int a, int b) { sent.push_back({s, a, b}); },
                                      [this](const std::string& t) { statusText = t; },
                                      [this] { return selected; },
                                      [this](ToolWindow w) { shown.push_back(w); }}};
};

// Offset 0 on base 60 gives note 60 at the default velocity 100 on channel 0. Neither the repeat
// flag nor a second press sends another note-on, and the note-off is 0x80 with velocity 0.
TEST_F(PlayerFixture, AHeldNoteKeySendsOneNoteOnHoweverLongItRepeatsAndOneNoteOff) {
  state.pianoBase = 60;
  EXPECT_TRUE(player.Play_KeyDown('X'));
  EXPECT_TRUE(player.Play_KeyDown('X', true));
  EXPECT_TRUE(player.Play_KeyDown('X'));  // a second press without release: still held
  EXPECT_TRUE(player.Play_KeyUp('X'));
  EXPECT_EQ(sent, (std::vector<Message>{{0x90, 60, 100}, {0x80, 60, 0}}));
}

// The status names the channel 1-based, then the note and the velocity; note 28 is shown as E0.
TEST_F(PlayerFixture, OctaveKeyThenNoteKeyPlaysFromThatOctaveAndShowsIt) {
  player.Play_KeyDown('E');
  EXPECT_EQ(statusText, "Octave 0");
  player.Play_KeyDown('V');
  EXPECT_EQ(statusText, "Chn. 1 Key: E0 Vel: 100");
  EXPECT_EQ(sent, (std::vector<Message>{{0x90, 28, 100}}));
}

// Base 60 plus offset 12 gives 72, and channel 3 makes 0x93. The note-off 0x83 72 keeps both, even
// though octave and channel changed before the release.
TEST_F(PlayerFixture, TheNoteOffUsesTheNoteAndChannelTheNoteStartedWith) {
  state.pianoBase = 60;
  selected = 3;
  player.Play_KeyDown('.');     // offset 12: note 72 on channel 3
  player.Play_KeyDown('T');     // octave changes while the key is held
  selected = 9;                 // and so does the selected channel
  player.Play_KeyUp('.');
  EXPECT_EQ(sent, (std::vector<Message>{{0x93, 72, 100}, {0x83, 72, 0}}));
}

// Digit key 2 plays pads[1], here note 38 on channel 9, so its note-off is 0x89; 'X' and 'D' are
// offsets 0 and 1 on base 48. releaseAll ends the notes in press order and then the pad, and
// clears the held keys so that later key-ups find nothing.
TEST_F(PlayerFixture, ReleaseAllEndsEveryHeldNoteAndPadOnce) {
  state.pianoBase = 48;
  pads[1] = DrumPad{"Snare", 38, 9};
  player.Play_KeyDown('X');
  player.Play_KeyDown('D');
  player.Play_KeyDown('2');
  EXPECT_EQ(statusText, "Chn. 10 Key: D1 Vel: 100 / Snare");
  sent.clear();
  player.releaseAll();
  EXPECT_EQ(sent, (std::vector<Message>{{0x80, 48, 0}, {0x80, 49, 0}, {0x89, 38, 0}}));
  EXPECT_FALSE(player.anyHeld());
  sent.clear();
  player.Play_KeyUp('X');  // the late key-up of a released key sends nothing more
  player.Play_KeyUp('2');
  EXPECT_TRUE(sent.empty());
}

// A step is taken only if the result stays within 1..126: 121+5 gives 126, but 122+5 would be 127
// and 5-5 would be 0, so those stay put. The status shows the velocity even when it did not
// change.
TEST_F(PlayerFixture, VelocityKeysStepByFiveAndStayAboveZero) {
  struct Case { int start; int key; int expected; };
  for (const Case c : {Case{121, kKeypadPlus, 126}, Case{122, kKeypadPlus, 122},
                       Case{100, kKeypadMinus, 95}, Case{6, kKeypadMinus, 1},
                       Case{5, kKeypadMinus, 5}}) {
    state.playVelocity = c.start;
    player.Play_KeyDown(c.key);
    EXPECT_EQ(state.playVelocity, c.expected) << c.start;
    EXPECT_EQ(statusText, "Note Velocity: " + std::to_string(c.expected));
  }
}

// The multiply key raises the channel of mode 2 and stops at 15, so twenty presses end there and
// the next note-on is 0x9F.
TEST_F(PlayerFixture, PlayChannelKeysStayWithinTheChannelsAndSwitchToTheChosenChannel) {
  player.Play_KeyDown(kKeypadDivide);
  EXPECT_EQ(player.keyPlayMode(), 2);
  EXPECT_EQ(player.keyPlayChannels()[2], 0);
  EXPECT_EQ(statusText, "Play Channel: 1");
  for (int i = 0; i < 20; ++i) player.Play_KeyDown(kKeypadMultiply);
  EXPECT_EQ(player.keyPlayChannels()[2], 15);
  state.pianoBase = 60;
  player.Play_KeyDown('X');
  EXPECT_EQ(sent.back(), (Message{0x9F, 60, 100}));
}

// MixGroupChannel 5 is 1-based and becomes channel 4, so the note-on is 0x94. Switching qsMode to
// Mix puts the player back in mode 0 on the selected channel 0, so 'D' gives 0x90 61. Pressing 'P'
// twice toggles to the mix channel and back.
TEST_F(PlayerFixture, PTogglesTheMixGroupChannelAndAModeSwitchReturnsToTheSelectedChannel) {
  state.global.MixGroupChannel = 5;
  player.Play_KeyDown('P');
  EXPECT_EQ(statusText, "Play Mix General Channel!");
  EXPECT_EQ(player.keyPlayChannels()[1], 4);
  state.pianoBase = 60;
  player.Play_KeyDown('X');
  player.Play_KeyUp('X');
  EXPECT_EQ(sent.front(), (Message{0x94, 60, 100}));
  state.qsMode = QsMode::Mix;
  player.Play_KeyDown('D');
  EXPECT_EQ(player.keyPlayMode(), 0);
  EXPECT_EQ(sent.back(), (Message{0x90, 61, 100}));
  player.Play_KeyDown('P');
  player.Play_KeyDown('P');
  EXPECT_EQ(statusText, "Play Selected Channel!");
}

// Space sends controller 123, value 0, on each channel, with status 0xB0 to 0xBF. Play_KeyDown
// returns false for keys it does not handle, such as 'A' and '0'.
TEST_F(PlayerFixture, SpaceSendsAllNotesOffOnEveryChannelAndFunctionKeysOpenTheirWindows) {
  player.Play_KeyDown(' ');
  ASSERT_EQ(sent.size(), 16u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(sent[c], (Message{0xB0 + c, 123, 0}));
  player.Play_KeyDown(kKeyF2);
  player.Play_KeyDown(kKeyF3);
  player.Play_KeyDown(kKeyF4);
  EXPECT_EQ(shown, (std::vector<ToolWindow>{ToolWindow::MousePiano, ToolWindow::Joystick,
                                            ToolWindow::Controllers}));
  EXPECT_FALSE(player.Play_KeyDown('A'));
  EXPECT_FALSE(player.Play_KeyDown('0'));
}

}  // namespace
}  // namespace vantor::tools
