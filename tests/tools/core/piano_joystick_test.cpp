// The mouse piano's drag rules and the joystick window's arithmetic.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tools/core/joystick.h"
#include "tools/core/mouse_piano.h"

namespace vantor::tools {
namespace {

using Message = std::array<int, 3>;

// Keys 0 to 4 on base 36 are notes 36 to 40. release returns the five held keys and ends them in
// entry order, each with a note-on of velocity 0. A second release has nothing left to return.
TEST(MousePiano, ADragPlaysEachEnteredKeyOnceAndTheReleaseEndsThemInOrder) {
  std::vector<Message> sent;
  PianoPlayer piano([&](int s, int a, int b) { sent.push_back({s, a, b}); });
  piano.base = 36;
  piano.velocity = 90;
  for (int k : {0, 1, 2, 2, 3, 4}) piano.enterKey(k);  // re-entering key 2 does not retrigger
  EXPECT_EQ(piano.release().size(), 5u);
  EXPECT_EQ(sent, (std::vector<Message>{{0x90, 36, 90}, {0x90, 37, 90}, {0x90, 38, 90},
                                        {0x90, 39, 90}, {0x90, 40, 90}, {0x90, 36, 0},
                                        {0x90, 37, 0}, {0x90, 38, 0}, {0x90, 39, 0},
                                        {0x90, 40, 0}}));
  EXPECT_TRUE(piano.release().empty());
}

// Velocity 0 is sent as 1, and key 0 with the default base gives note 36. Keys -1 and 60 are
// rejected, while 58 is still a key. The note-off uses channel 9 from the press, not the later
// channel 2.
TEST(MousePiano, NotesEndOnTheChannelTheyStartedOnAndNoKeyOutsideTheKeyboardPlays) {
  std::vector<Message> sent;
  PianoPlayer piano([&](int s, int a, int b) { sent.push_back({s, a, b}); });
  piano.channel = 9;
  piano.velocity = 0;  // never a note-on of velocity 0
  EXPECT_FALSE(piano.enterKey(-1));
  EXPECT_FALSE(piano.enterKey(60));
  piano.enterKey(0);
  piano.channel = 2;
  piano.release();
  EXPECT_EQ(sent, (std::vector<Message>{{0x99, 36, 1}, {0x99, 36, 0}}));
  EXPECT_TRUE(PianoPlayer::isBlack(1));
  EXPECT_FALSE(PianoPlayer::isBlack(4));
  EXPECT_TRUE(PianoPlayer::isBlack(58));
}

// Minimum goes to middle, which is 63 for 0..127 with integer division, middle goes to maximum and
// maximum back to minimum. Any other value, such as 20, goes to the minimum.
TEST(Joystick, CycleValueStepsMinimumMiddleMaximum) {
  EXPECT_EQ(Cycle_Value(0, 0, 127), 63);
  EXPECT_EQ(Cycle_Value(63, 0, 127), 127);
  EXPECT_EQ(Cycle_Value(127, 0, 127), 0);
  EXPECT_EQ(Cycle_Value(20, 0, 127), 0);
}

TEST(Joystick, PadCoordinatesRoundHalvesToEvenAndStayInRange) {
  EXPECT_EQ(padVertical(0), 127);
  EXPECT_EQ(padVertical(127), 0);
  EXPECT_EQ(padVertical(-5), 127);
  EXPECT_EQ(padVertical(126.5), 0);   // 0.5 rounds to 0
  EXPECT_EQ(padHorizontal(2.5), 2);
  EXPECT_EQ(padHorizontal(3.5), 4);
  EXPECT_EQ(padHorizontal(300), 127);
}

// A full 0..65535 travel gives a step of 516 per controller value. Y is inverted, so x at its
// maximum and y at 0 give 127 on both axes. Button 0 means no button, and every move is ignored.
TEST(Joystick, StickMovesFollowTheButtonAndAZeroRangeIsIgnored) {
  const JoystickCalibration full(AxisRanges{0, 65535, 0, 65535});
  EXPECT_EQ(full.xStep, 516);
  EXPECT_FALSE(full.move(0, 100, 100));  // no button held
  auto centre = full.move(1, 32768, 32768);
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->h, 63);
  EXPECT_EQ(centre->v, 63);
  auto corner = full.move(1, 65535, 0);
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->h, 127);
  EXPECT_EQ(corner->v, 127);
  // Button 2: only the upper-right quarter counts, spread over the whole range.
  EXPECT_FALSE(full.move(2, 1000, 1000));
  auto quarter = full.move(2, 65535, 0);
  ASSERT_TRUE(quarter);
  EXPECT_EQ(quarter->h, 127);
  EXPECT_EQ(quarter->v, 127);

  // A zero x travel yields a step of 0, and move then returns nothing rather than dividing by it.
  const JoystickCalibration flat(AxisRanges{0, 0, 0, 65535});
  EXPECT_EQ(flat.xStep, 0);
  EXPECT_FALSE(flat.move(1, 0, 0));
}

}  // namespace
}  // namespace vantor::tools
