// The envelope editors and the modulation matrix: each change one message
// with the row's address, refreshing sends nothing, handle drags and "Restore".

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "editors/program/envelope_editor.h"
#include "editors/program/modulation_window.h"
#include "editors/program/track_generator.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "support/loopback_stand.h"

namespace vantor {
namespace {

// Fixture for the satellite windows. The loopback stand supplies the state, backend, context and
// edit link. Tests clear the sent list themselves before each action whose messages they check.
class SatelliteTest : public ::testing::Test, protected test::LoopbackStand {
 protected:
  // Each test starts from the same initial program, with anything sent while setting up dropped.
  void SetUp() override {
    state.program = initialProgramRecord();
    backend.clearSent();
  }
  // Parses every message sent on port 0. Anything that is not an edit is left out of the result,
  // so the size check fails if such a message went out. The sent list is not cleared here.
  std::vector<midi::EditParameter> sentEdits() {
    std::vector<midi::EditParameter> out;
    for (const SysexString& m : backend.sent(0))
      if (auto e = midi::parseEditParameterMessage(m)) out.push_back(*e);
    EXPECT_EQ(out.size(), backend.sent(0).size()) << "only edit messages";
    return out;
  }

};

// Covers envelopes 0 to 2, each opened for sound index 2 (titled "Sound 3"), and the six stages of
// each.
TEST_F(SatelliteTest, EnvelopeSlidersSendTheirStageAddressAndTitleNamesTheSound) {
  for (int k = 0; k < 3; ++k) {
    backend.clearSent();
    EnvelopeEditor editor(context, k, 2);
    EXPECT_TRUE(backend.sent(0).empty()) << "refreshing sends nothing";
    EXPECT_TRUE(editor.windowTitle().endsWith("(Sound 3)"));
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(testing::Message() << "envelope " << k << " stage " << i);
      backend.clearSent();
      const SoundField* row = findKeyboardField("Env[" + std::to_string(k) + "]." + kEnvelopeStages[i]);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(editor.slider(i)->Max(), row->max);
      const int now = editor.slider(i)->value();
      // Steps by 7, downward when going up would pass the row's maximum: with max 99, 95 becomes
      // 88. The value always changes, so exactly one edit must go out.
      editor.slider(i)->setValue(now + 7 <= row->max ? now + 7 : now - 7);
      const auto sent = sentEdits();
      ASSERT_EQ(sent.size(), 1u);
      // The envelope number picks the function: envelope 0 is 12, envelope 1 is 13 and envelope 2
      // is 14.
      EXPECT_EQ(sent[0].address.function, 12 + k);
      EXPECT_EQ(sent[0].address.page, row->address.page);
      EXPECT_EQ(sent[0].address.pot, row->address.pot);
      EXPECT_EQ(sent[0].address.sound, 2);
      // The program record and the value box must both hold the value that was sent.
      EXPECT_EQ(row->get(state.program.Sound[2]), sent[0].value);
      EXPECT_EQ(editor.valueBox(i)->text(), QString::number(sent[0].value));
    }
  }
}

TEST_F(SatelliteTest, DraggingHandlesFollowsTheRowsAndHandleTwoSendsTwo) {
  EnvelopeEditor editor(context, 1, 0);
  // Handle 0 moves only the delay. Positions past either end clamp to the row's range.
  editor.dragHandle(0, QPoint(99999, 1000));
  EXPECT_EQ(state.program.Sound[0].Env[1].Delay, findKeyboardField("Env[1].Delay")->max) << "beyond the right end";
  editor.dragHandle(0, QPoint(-50, 1000));
  EXPECT_EQ(state.program.Sound[0].Env[1].Delay, 0);
  backend.clearSent();
  const int x1 = editor.graph()->handles()[1].x();
  // Handle 2 sets decay from its x offset past handle 1 and sustain from its y. A single drag
  // therefore sends two edits. 305 pixels is 30.5 units, which rounds to 30. y 400 gives (1000 -
  // 400) / 10 = 60, matching the y = 1000 - 10 * sustain checked below.
  editor.dragHandle(2, QPoint(x1 + 305, 400));
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(state.program.Sound[0].Env[1].Decay, 30) << "30.5 rounds to the even 30";
  EXPECT_EQ(state.program.Sound[0].Env[1].Sustain, 60);
  // y 1200 would give -20, so sustain clamps to 0. y -100 would give 110, so it clamps to 99.
  editor.dragHandle(2, QPoint(x1, 1200));
  EXPECT_EQ(state.program.Sound[0].Env[1].Sustain, 0) << "below the bottom";
  editor.dragHandle(2, QPoint(x1, -100));
  EXPECT_EQ(state.program.Sound[0].Env[1].Sustain, 99) << "above the top";
  EXPECT_EQ(editor.graph()->handles()[2].y(), 1000 - 10 * 99);
}

TEST_F(SatelliteTest, DelayBoxCyclesAndRestoreKeepsEachSoundsOwnValues) {
  state.program.Sound[0].Env[0].Attack = 11;
  state.program.Sound[1].Env[0].Attack = 22;
  EnvelopeEditor editor(context, 0, 0);
  QTest::mouseClick(editor.valueBox(0), Qt::LeftButton);
  QTest::mouseClick(editor.valueBox(0), Qt::LeftButton);
  QTest::mouseClick(editor.valueBox(0), Qt::LeftButton);
  std::vector<int> values;
  for (const auto& e : sentEdits()) values.push_back(e.value);
  // Min -> middle -> max -> min of the row's range.
  const int max = findKeyboardField("Env[0].Delay")->max;
  // Integer halving: with a max of 99 the clicks would send 49, then 99, then 0.
  EXPECT_EQ(values, (std::vector<int>{max / 2, max, 0}));

  editor.slider(1)->setValue(40);  // sound 1's attack
  editor.setSound(1);              // sound 2 takes its own restore row
  editor.slider(1)->setValue(60);
  // Restore brings back the value sound 2 had when it was selected (22), not sound 1's 40. It
  // leaves sound 1's change in place.
  editor.restore();
  EXPECT_EQ(state.program.Sound[1].Env[0].Attack, 22);
  editor.setSound(0);
  EXPECT_EQ(editor.slider(1)->value(), 40);
  // Opening sound 1 again takes its current values; the row of sound 2 was its own.
  EXPECT_EQ(state.program.Sound[0].Env[0].Attack, 40);
}

TEST_F(SatelliteTest, ModulationRoutesSendFunctionSevenPageRoute) {
  state.program.Sound[1].Mod[5].Level = -99;
  ModulationWindow window(context, 1);
  EXPECT_TRUE(backend.sent(0).empty());
  EXPECT_EQ(window.windowTitle(), "Sound Modulation - Snd: 2");
  EXPECT_EQ(window.route(5).modlp->text(), "-99");

  // setCurrentIndex alone is not a user choice, so the test emits activated as a click would.
  window.route(5).modsrc->setCurrentIndex(24);
  emit window.route(5).modsrc->activated(24);  // "Stepped Trk Gener"
  auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  // Function 7 addresses the matrix. The page is the route number and pot 0 is the source.
  EXPECT_EQ(sent[0].address.function, 7);
  EXPECT_EQ(sent[0].address.page, 5);
  EXPECT_EQ(sent[0].address.pot, 0);
  EXPECT_EQ(sent[0].value, 24);

  backend.clearSent();
  window.route(2).modlev->setValue(0);
  window.route(2).modgat->click();
  emit window.route(2).moddes->activated(31);
  sent = sentEdits();
  ASSERT_EQ(sent.size(), 3u);
  // Sends come in the order the controls were touched: level (pot 2, slider position 0 goes out as
  // -99), then gate (pot 3), then destination (pot 1).
  EXPECT_EQ(sent[0].address.pot, 2);
  EXPECT_EQ(sent[0].value, -99);
  EXPECT_EQ(sent[1].address.pot, 3);
  EXPECT_EQ(sent[1].value, 1);
  EXPECT_EQ(sent[2].address.pot, 1);
  EXPECT_EQ(sent[2].value, 31);
  EXPECT_EQ(state.program.Sound[1].Mod[2].Dest, 31);
  for (const auto& e : sent) EXPECT_EQ(e.address.page, 2);
}

TEST_F(SatelliteTest, TrackingDrawSendsOnReleaseAndShapesSendOnlyChanges) {
  // Points 0, 10, …, 100 make a straight rising curve, so "Linear Up" changes nothing.
  for (int k = 0; k < 11; ++k) state.program.Sound[0].TrackPoint[k] = static_cast<std::int16_t>(10 * k);
  TrackGenerator track(context, 0);
  EXPECT_EQ(track.windowTitle(), "TRACK GENERATOR (Snd 1)");
  EXPECT_TRUE(backend.sent(0).empty());

  track.shape(1);  // "Linear Up" on a linear curve
  EXPECT_TRUE(backend.sent(0).empty()) << "nothing changed, nothing sent";

  // Drawing across points 9 and 10: shown at once, sent on release.
  EXPECT_EQ(TrackCurve::pointAt(QPoint(2660, 500)), std::make_optional(std::make_pair(10, 50)));
  // y above the top clamps to 100. An x of 3100 lies past the last point and hits nothing.
  EXPECT_EQ(TrackCurve::pointAt(QPoint(2660, -300)), std::make_optional(std::make_pair(10, 100)));
  EXPECT_EQ(TrackCurve::pointAt(QPoint(3100, 500)), std::nullopt);
  track.drawPoint(9, 5);
  track.drawPoint(10, 50);
  EXPECT_TRUE(backend.sent(0).empty());
  EXPECT_EQ(track.curve()->points()[10], 50);
  EXPECT_EQ(state.program.Sound[0].TrackPoint[10], 100) << "not stored before the release";
  track.endDrawing();
  const auto sent = sentEdits();
  // Points 9 (90 to 5) and 10 (100 to 50) changed, so the release sends two edits, point 10's
  // last.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].address.function, 15);
  EXPECT_EQ(sent[1].address.page, 2);
  EXPECT_EQ(sent[1].address.pot, 3);
  EXPECT_EQ(sent[1].value, 50);
  EXPECT_EQ(edits->undoCount(), 1u) << "a drawn curve is one step";

  backend.clearSent();
  track.restore();
  // Restore sends only the two points that differ, putting point 10 back to 100.
  EXPECT_EQ(sentEdits().size(), 2u);
  EXPECT_EQ(state.program.Sound[0].TrackPoint[10], 100);
}

}  // namespace
}  // namespace vantor
