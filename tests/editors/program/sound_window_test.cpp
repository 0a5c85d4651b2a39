/*
 * Tests for the SoundX sound editor window, driven through a loopback MIDI stand. SetUp builds a
 * fresh window for sound index 1 on edit channel 3 over the initial program record, then clears
 * the output log, so each test sees only the messages its own actions cause. Controls are found by
 * field-table row name through the window's valueControl, list, toggle and enableLed lookups.
 * sentEdits decodes the output log into edit parameters, and snd() is the record those edits must
 * land in. Undo and refill go through the edits member that the stand provides.
 */
#include "editors/program/sound_window.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "support/loopback_stand.h"

namespace vantor {
namespace {

using midi::EditParameter;

class SoundWindowTest : public ::testing::Test, protected test::LoopbackStand {
 protected:
  void SetUp() override {
    // The output must be open, because every check reads what went out on output 0.
    ASSERT_TRUE(host.outputOpen());
    state.program = initialProgramRecord();
    state.editChannel = 3;
    // Index 1 is the second sound, so every expected address below carries sound 1.
    window = std::make_unique<SoundX>(context, 1);  // sound 2
    // Clears whatever building the window sent, so tests count only their own messages.
    backend.clearSent();
  }

  // Decodes every message logged on output 0 since the last clearSent. Each must be an 11-byte
  // edit message; one that is not is reported as a failure and left out of the result. The log
  // itself is not cleared here.
  std::vector<EditParameter> sentEdits() {
    std::vector<EditParameter> out;
    for (const SysexString& m : backend.sent(0)) {
      EXPECT_EQ(m.size(), 11u);
      auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "not an edit message";
      if (e) out.push_back(*e);
    }
    return out;
  }
  // The record the window edits; Sound[1] matches the index passed to SoundX.
  SoundRecord& snd() { return state.program.Sound[1]; }

  std::unique_ptr<SoundX> window;
};

// The rows other windows edit (main window, wave selection, zones, modulation,
// tracking generator); the enable switch is tested on its own.
bool editedElsewhere(std::string_view name) {
  // Built once, on the first call. Rows of arrays are matched by prefix at the return rather than
  // listed one entry each.
  static const std::set<std::string_view> others = {"DrumMode", "WaveGroup", "WaveNumber", "Volume",  "Pan",
                                                    "Output",   "FxLevel",   "FxBus",      "PortaCurve", "PortaRate",
                                                    "KeyMode",  "KeyLow",    "KeyHigh",    "Overlap", "Enabled",
                                                    "Spare"};
  return others.count(name) > 0 || name.starts_with("Mod[") || name.starts_with("TrackPoint[");
}

// Every row of the keyboard field table that belongs to this window has a
// control, and that control sends exactly one message with the row's address,
// the window's sound and the edit channel, and stores the value.
TEST_F(SoundWindowTest, EveryControlSendsOneMessageWithItsRowsAddress) {
  window->show();
  // Counts the rows that reached the message checks; a row with no control fails and is not
  // counted.
  int checked = 0;
  for (const SoundField& row : keyboardFields()) {
    if (editedElsewhere(row.name)) continue;
    SCOPED_TRACE(std::string(row.name));
    backend.clearSent();
    const int before = row.get(snd());
    int expected = 0;
    if (ValueControl* v = window->valueControl(row.name)) {
      // A value control runs from 0 to the row's span, so control value v stands for row.min + v.
      // For SemiTune, whose row starts at -24, control 0 means -24.
      EXPECT_EQ(v->Min(), 0);
      EXPECT_EQ(v->Max(), row.max - row.min) << "the range comes from the row";
      // Steps up by one and wraps to 0 at the top, so the new value stays inside the control's
      // range.
      const int newValue = v->value() == v->Max() ? 0 : v->value() + 1;
      v->setValue(newValue);
      expected = newValue + row.min;
    } else if (QListWidget* list = window->list(row.name)) {
      QTest::mouseClick(window->listLabel(row.name), Qt::LeftButton);
      ASSERT_TRUE(list->isVisible()) << "a click on the label opens the list";
      EXPECT_TRUE(backend.sent(0).empty()) << "opening the list sends nothing";
      // List rows store the item index itself, with no offset. The value steps from before to
      // before + 1 and wraps at count; for example, from the last of 5 items (4) it goes to item
      // 0.
      expected = (before + 1) % list->count();
      QListWidgetItem* item = list->item(expected);
      // Clicks the centre of the item's rectangle, so the choice goes through the list's own mouse
      // handling.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      EXPECT_FALSE(list->isVisible());
      EXPECT_EQ(window->listLabel(row.name)->text(), item->text());
    } else if (FieldLed* led = window->toggle(row.name)) {
      QTest::mouseClick(led, Qt::LeftButton);
      // A switch stores 0 or 1; any nonzero value counts as on and turns off.
      expected = before ? 0 : 1;
      EXPECT_EQ(led->lit(), expected != 0);
    } else {
      ADD_FAILURE() << "no control for the row";
      continue;
    }
    // Each change sends exactly one message. It carries mode 2, the window's sound and the edit
    // channel set in SetUp, together with the row's function, page and pot.
    const auto sent = sentEdits();
    ASSERT_EQ(sent.size(), 1u);
    const midi::ParameterAddress& a = sent[0].address;
    EXPECT_EQ(a.mode, 2);
    EXPECT_EQ(a.sound, 1);
    EXPECT_EQ(a.channel, 3);
    EXPECT_EQ(a.function, row.address.function);
    EXPECT_EQ(a.page, row.address.page);
    EXPECT_EQ(a.pot, row.address.pot);
    EXPECT_EQ(sent[0].value, expected);
    EXPECT_EQ(row.get(snd()), expected) << "stored in the record";
    // Editing a row also makes this window's sound the current one.
    EXPECT_EQ(state.currentSound, 1);
    ++checked;
  }
  // Guards against rows being skipped wholesale, for example if editedElsewhere matched too much.
  EXPECT_GT(checked, 60) << "the window's rows were found";
}

TEST_F(SoundWindowTest, SignedValuesShowWithTheirSignAndTheLowestSemitoneSendsMinus24) {
  // Control 0 is the bottom of the SemiTune span. It maps to -24 on the wire, on the label and in
  // the record.
  window->valueControl("SemiTune")->setValue(0);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value, -24);
  EXPECT_EQ(window->valueLabel("SemiTune")->text(), "-24");
  EXPECT_EQ(snd().SemiTune, -24);
  backend.clearSent();
  window->valueControl("PitchAftertouch")->setValue(0);
  // The caption is read through iScroll; for control 0 it shows -99.
  EXPECT_EQ(static_cast<iScroll*>(window->valueControl("PitchAftertouch"))->Caption(), "-99");
}

TEST_F(SoundWindowTest, FillingSendsNothingAndShowsOutOfRangeValuesClamped) {
  // The values are written straight into the record, past the controls, so Snd_Refresh is the only
  // way they reach the window.
  snd().FilterFreq = 57;
  snd().FineTune = -12;
  snd().Lfo[2].Trigger = 3;
  snd().Env[1].Attack = 120;      // out of range: shown clamped
  snd().TrackInput = 40;          // outside the list: an empty label
  snd().FilterKeyTrack = 1;
  state.program.Sound[3].Enabled = 1;
  // Refilling loads the record into every control without sending and without an undo step, as the
  // last check confirms.
  window->Snd_Refresh();
  EXPECT_TRUE(backend.sent(0).empty());
  EXPECT_EQ(window->valueControl("FilterFreq")->value(), 57);
  // OrgVal is the control's reference value; filling sets it to the shown value.
  EXPECT_EQ(window->valueControl("FilterFreq")->OrgVal(), 57) << "filling sets the reference value";
  EXPECT_EQ(window->valueLabel("FineTune")->text(), "-12");
  EXPECT_EQ(window->listLabel("Lfo[2].Trigger")->text(), "KEYPOLY");
  EXPECT_EQ(window->valueLabel("Env[1].Attack")->text(), "99");
  EXPECT_EQ(window->listLabel("TrackInput")->text(), "");
  EXPECT_TRUE(window->toggle("FilterKeyTrack")->lit());
  // Sound[3] is another sound, yet its enable LED sits in this window and follows the record too.
  EXPECT_TRUE(window->enableLed(3)->lit());
  EXPECT_EQ(snd().Env[1].Attack, 120) << "the record is not changed by showing it";
  EXPECT_FALSE(edits->canUndo());
}

TEST_F(SoundWindowTest, TheEnableSwitchOfAnotherSoundAddressesThatSound) {
  const int before = state.program.Sound[2].Enabled;
  // LED 2 belongs to sound index 2 while the window shows sound 1, so the message must address
  // sound 2 and not the window's sound.
  QTest::mouseClick(window->enableLed(2), Qt::LeftButton);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].address.sound, 2);
  // The function and pot the test expects for the enable row.
  EXPECT_EQ(sent[0].address.function, 16);
  EXPECT_EQ(sent[0].address.pot, 3);
  // The switch flips the stored value: nonzero becomes 0, and 0 becomes 1.
  EXPECT_EQ(state.program.Sound[2].Enabled, before ? 0 : 1);
  EXPECT_EQ(window->enableLed(2)->lit(), !before);
}

TEST_F(SoundWindowTest, TheAmpCurveButtonStepsToTheNextCurveAndWrapsAfterMinimum) {
  snd().AmpVelCurve = 12;  // "MINIMUM"
  window->Snd_Refresh();
  // One click from the last curve, 12, wraps to curve 0, and both the message and the list label
  // follow.
  QTest::mouseClick(window->ampCurveButton(), Qt::LeftButton);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value, 0);
  EXPECT_EQ(window->listLabel("AmpVelCurve")->text(), "Linear");
}

TEST_F(SoundWindowTest, AGestureIsOneUndoStepAndUndoRefillsTheWindow) {
  snd().FilterFreq = 40;
  window->Snd_Refresh();
  ValueControl* v = window->valueControl("FilterFreq");
  // Between gestureStarted and gestureEnded, each setValue still sends at once (four messages),
  // but the four changes form one undo step.
  emit v->gestureStarted();
  for (int x : {41, 45, 50, 60}) v->setValue(x);
  emit v->gestureEnded();
  EXPECT_EQ(sentEdits().size(), 4u);
  EXPECT_EQ(edits->undoCount(), 1u);
  backend.clearSent();
  // Undo returns to the value from before the gesture, 40, not to any step inside it. It sends
  // that single value and refills the window.
  ASSERT_EQ(edits->undo(), EditOutcome::Done);
  EXPECT_EQ(snd().FilterFreq, 40);
  EXPECT_EQ(v->value(), 40) << "the window follows the undo";
  EXPECT_EQ(window->valueLabel("FilterFreq")->text(), "40");
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value, 40);
}

TEST_F(SoundWindowTest, EnvelopePicturesFollowTheValues) {
  EnvRecord e;
  e.Delay = 10;
  e.Attack = 20;
  e.Decay = 30;
  e.Sustain = 50;
  e.SustainDecay = 5;
  e.Release = 40;
  // Worked shape: x advances 5 per time unit, y is 650 at the baseline and 150 at the attack peak,
  // and sustain 50 sits at y 400. Delay 10 gives x 50, attack 20 peaks at x 150, decay 30 ends at
  // x 300, sustain decay 5 holds y 400 to x 325, and release 40 ends at x 525.
  const QPolygon expected{QPoint(0, 650),   QPoint(50, 650),  QPoint(150, 150),
                          QPoint(300, 400), QPoint(325, 400), QPoint(525, 650)};
  EXPECT_EQ(EnvelopePicture::shape(e), expected);
  // All times 0: a vertical rise and fall at x = 0.
  EnvRecord zero;
  // With every time at zero, all points collapse onto x = 0, whatever the sustain level.
  zero.Sustain = 99;
  for (const QPoint& p : EnvelopePicture::shape(zero)) EXPECT_EQ(p.x(), 0);
  // A slider moves the picture at once.
  window->valueControl("Env[2].Attack")->setValue(30);
  // Point 2 is the attack peak, at 5 times (delay + attack).
  EXPECT_EQ(window->envelope(2)->points()[2].x(), 5 * (snd().Env[2].Delay + 30));
}

TEST_F(SoundWindowTest, TrackingMarkersSitAtTheirPointsHeights) {
  // Values 0, 10, ..., 100 for the eleven points.
  for (int k = 0; k < 11; ++k) snd().TrackPoint[k] = static_cast<std::int16_t>(k * 10);
  window->Snd_Refresh();
  const QPolygon& p = window->trackPoints()->points();
  ASSERT_EQ(p.size(), 11);
  // Height maps value v to y = 1000 - 10 v: 0 is at the bottom (1000), 100 at the top (0) and 50
  // in the middle (500).
  EXPECT_EQ(p[0].y(), 1000);
  EXPECT_EQ(p[10].y(), 0);
  EXPECT_EQ(p[5].y(), 500);
}

TEST_F(SoundWindowTest, AnotherWindowsEditRefreshesAndTheTitleNamesTheSound) {
  // An edit made through the shared edit path, not through this window, still reaches the window's
  // control.
  edits->set(EditField::programSound(1, *findKeyboardField("Lfo[1].Speed")), 77);
  EXPECT_EQ(static_cast<iScroll*>(window->valueControl("Lfo[1].Speed"))->Caption(), "77");
  EXPECT_TRUE(window->windowTitle().startsWith("Sound 2 - "));
  // setSound takes an index, so 2 makes the title read Sound 3.
  window->setSound(2);
  EXPECT_TRUE(window->windowTitle().startsWith("Sound 3 - "));
}

}  // namespace
}  // namespace vantor
