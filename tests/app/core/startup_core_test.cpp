/*
 * Tests the start-up checks. checkDevicePositions puts any stored device position that is not
 * below its list's length back to 0 and reports each reset through the message callback:
 * controller input, then instrument input, then output. setStartValues overwrites the piano base,
 * the play velocity, the effect file masks and the current path.
 */
#include "app/core/startup_core.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct Shown {
  std::vector<std::string> texts;
  // Collects each text shown, in order, so a test can check both the count and the order of the
  // messages.
  ShowMessage fn() {
    return [this](const std::string& t) { texts.push_back(t); };
  }
};

// Three outputs and two inputs. Both input positions are checked against the second list:
// controller input 1 passes, 2 fails.
const DeviceLists kLists{{"Vantor virtual QS", "ALSA: Port A", "JACK: out"},
                         {"Vantor virtual QS", "ALSA: In A"}};

TEST(StartupDevices, StoredPositionsWithinTheListsAreKeptSilently) {
  EditorSettings s;
  s.controllerInDevice = 1;
  s.instrumentInDevice = 1;
  s.outDevice = 2;
  Shown shown;
  checkDevicePositions(s, kLists, shown.fn());
  EXPECT_TRUE(shown.texts.empty());
  EXPECT_EQ(s.controllerInDevice, 1);
  EXPECT_EQ(s.instrumentInDevice, 1);
  EXPECT_EQ(s.outDevice, 2);
}

TEST(StartupDevices, OutputPositionEqualToTheListLengthFallsBackWithTheMessage) {
  EditorSettings s;
  // 3 equals the length of the output list, one past the last valid position 0..2.
  s.outDevice = 3;
  Shown shown;
  checkDevicePositions(s, kLists, shown.fn());
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_EQ(shown.texts[0], "Midi OUT Interface not set! Default to Vantor virtual QS");
  EXPECT_EQ(s.outDevice, 0);
}

TEST(StartupDevices, BothInputsAreCheckedInOrderBeforeTheOutput) {
  EditorSettings s;
  s.controllerInDevice = 2;
  s.instrumentInDevice = 5;
  s.outDevice = 7;
  Shown shown;
  checkDevicePositions(s, kLists, shown.fn());
  EXPECT_EQ(shown.texts, (std::vector<std::string>{
                             "Midi IN (External Kbd Contr) Interface not set! Default to Vantor virtual QS",
                             "Midi IN (QS) Interface not set! Default to Vantor virtual QS",
                             "Midi OUT Interface not set! Default to Vantor virtual QS"}));
  EXPECT_EQ(s.controllerInDevice, 0);
  EXPECT_EQ(s.instrumentInDevice, 0);
  EXPECT_EQ(s.outDevice, 0);
}

TEST(StartupDevices, EmptyListsStillShowTheMessages) {
  EditorSettings s;
  Shown shown;
  // Position 0 is outside an empty list, so all three messages appear, and the name after "Default
  // to " is empty because there is no first entry.
  checkDevicePositions(s, DeviceLists{}, shown.fn());
  EXPECT_EQ(shown.texts.size(), 3u);
  EXPECT_EQ(shown.texts[2], "Midi OUT Interface not set! Default to ");
}

TEST(StartupValues, AreSetAtStart) {
  AppState state;
  // Values unlike the start values, so the check shows they were overwritten.
  state.pianoBase = 12;
  state.playVelocity = 1;
  state.effectMasks = {};
  setStartValues(state);
  EXPECT_EQ(state.pianoBase, 60);
  EXPECT_EQ(state.playVelocity, 100);
  EXPECT_EQ(state.effectMasks, (std::array<std::string, 3>{"*.lfx", "*.bfx", "*.qfx"}));
  EXPECT_FALSE(state.currentPath.empty());
}

}  // namespace
}  // namespace vantor
