/*
 * These tests cover the three value controls: the vertical slider, the horizontal scroll slider
 * and the value box. They check the limits, the Change signal, filling (a FillGuard or a disabled
 * parent sets the reference value OrgVal without raising anything), arrow stepping, mouse drags,
 * keys, Ctrl and clicks on the text. Arrow repeats run on SliderTimers driven by a
 * ManualScheduler, so no timer fires until the test advances the clock, which keeps repeat counts
 * exact. A value that differs from OrgVal sets Moved and lights the knob, and a return to it
 * clears both. Each fixture makes the single QApplication first, because no widget can exist
 * without one.
 */
#include "editors/program/controls/value_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "editors/program/controls/gui_app.h"

namespace vantor {
namespace {

using Arrow = ValueControl::Arrow;

// Changes raised by a control, in order.
struct Changes {
  // The values are kept in the order raised, repeats included, so each test can check both the
  // count and the sequence.
  std::vector<int> values;
  explicit Changes(ValueControl& c) {
    QObject::connect(&c, &ValueControl::Change, [this](int v) { values.push_back(v); });
  }
};

// The event goes straight to the widget, not through the window system. A move reports no
// triggering button, a press or release reports the left one, and `buttons` gives the held state.
void mouse(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// The autoRepeat flag marks a key repeat produced by the system, which the controls must tell
// apart from a fresh press.
void key(QWidget& w, QEvent::Type type, int k, bool autoRepeat = false) {
  QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(&w, &e);
}

class ValueControlTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ensureGuiApp(); }
  ManualScheduler clock;
  // These timers only fire from clock.advance, so a repeat lands exactly on each 100 ms boundary
  // the test crosses.
  SliderTimers timers{clock};
};

TEST_F(ValueControlTest, DefaultsOfTheThreeKinds) {
  iSliderV v;
  iScrollSiderH h;
  iScroll box;
  EXPECT_EQ(v.Max(), 127);
  EXPECT_EQ(h.Max(), 127);
  EXPECT_EQ(box.Max(), 16);
  EXPECT_EQ(box.Caption(), "0");
  EXPECT_FALSE(v.Scrolls());
  EXPECT_EQ(v.OrgVal(), 0);
}

TEST_F(ValueControlTest, SettingTheValueRaisesChangeWithinTheLimits) {
  iSliderV v;
  v.setMax(99);
  Changes changes(v);
  // setValue clamps to 0..Max and raises Change every time, even for an unchanged value: 150
  // becomes 99 and -3 becomes 0. Outside filling, OrgVal stays where it was.
  v.setValue(40);
  v.setValue(40);  // the same value is raised again
  v.setValue(150);
  v.setValue(-3);
  EXPECT_EQ(changes.values, (std::vector<int>{40, 40, 99, 0}));
  EXPECT_EQ(v.OrgVal(), 0);
}

TEST_F(ValueControlTest, FillingRaisesNothingAndSetsTheReference) {
  QWidget window;
  auto* v = new iSliderV(&window);
  v->setMax(99);
  v->setScrolls(true);
  v->setMoved(true);
  Changes changes(*v);
  {
    // While the guard lives, setValue on a control inside this window sets the reference silently.
    FillGuard filling(&window);
    v->setValue(63);
  }
  EXPECT_TRUE(changes.values.empty());
  EXPECT_EQ(v->OrgVal(), 63);
  EXPECT_TRUE(v->Moved()) << "filling leaves Moved alone";
  // A disabled window counts as filling too.
  window.setEnabled(false);
  v->setValue(12);
  EXPECT_TRUE(changes.values.empty());
  EXPECT_EQ(v->OrgVal(), 12);
  window.setEnabled(true);
  v->setValue(13);
  EXPECT_EQ(changes.values, (std::vector<int>{13}));
}

TEST_F(ValueControlTest, ShortArrowClickStepsOnceAndHeldArrowRepeatsEvery100ms) {
  iScrollSiderH h;
  h.setMax(99);
  h.setScrolls(true);
  h.Set_me(&timers);
  Changes changes(h);
  // The press itself steps 0 to 1. Releasing at 99 ms comes before the first 100 ms tick, so no
  // repeat follows even after another 500 ms. Since 1 differs from the reference 0, the control
  // reports Moved.
  h.pressArrow(Arrow::R);
  EXPECT_TRUE(h.arrowLit(Arrow::R));
  EXPECT_FALSE(h.arrowLit(Arrow::L));
  clock.advance(Millis(99));
  h.releaseArrow(Arrow::R);
  clock.advance(Millis(500));
  EXPECT_EQ(changes.values, (std::vector<int>{1}));
  EXPECT_TRUE(h.Moved());
  EXPECT_TRUE(h.knobLit());
  EXPECT_FALSE(h.arrowLit(Arrow::R));

  // The press steps 1 to 0, the reference. The ticks at 100, 200 and 300 ms find it at Min and
  // raise nothing, and being back at the reference turns Moved off.
  h.pressArrow(Arrow::L);  // decreasing arrow, held
  clock.advance(Millis(300));
  h.releaseArrow(Arrow::L);
  EXPECT_EQ(changes.values, (std::vector<int>{1, 0}));  // stops at Min: the ticks change nothing
  EXPECT_FALSE(h.Moved());
  EXPECT_FALSE(h.knobLit());
}

TEST_F(ValueControlTest, VerticalArrowsStepUpAndDownThroughTheirTimer) {
  iSliderV v;
  v.setMax(99);
  v.Set_me(&timers);
  {
    FillGuard filling(&v);
    v.setValue(50);
  }
  Changes changes(v);
  // The press gives 51 and the ticks at 100 and 200 ms give 52 and 53. Releasing must stop both
  // timers.
  v.pressArrow(Arrow::L);  // up
  EXPECT_EQ(timers.ScrVTmr1.state(), 4);
  EXPECT_EQ(timers.ScrVTmr1.control(), &v);
  clock.advance(Millis(200));
  v.releaseArrow(Arrow::L);
  EXPECT_EQ(changes.values, (std::vector<int>{51, 52, 53}));
  EXPECT_FALSE(timers.ScrVTmr1.engaged());
  EXPECT_FALSE(timers.ScrTmr1.engaged());
  // Without Scrolls the vertical slider still steps, but lights no picture.
  EXPECT_FALSE(v.arrowLit(Arrow::L));
  // For 100 ms down the press gives 52 and one tick gives 51.
  v.pressArrow(Arrow::R);  // down
  clock.advance(Millis(100));
  v.releaseArrow(Arrow::R);
  EXPECT_EQ(changes.values, (std::vector<int>{51, 52, 53, 52, 51}));
}

TEST_F(ValueControlTest, IncreasingArrowAtMaxChangesNothingWhileTheTimerRuns) {
  iSliderV v;
  v.setMax(99);
  v.setScrolls(true);
  v.Set_me(&timers);
  {
    FillGuard filling(&v);
    v.setValue(99);
  }
  Changes changes(v);
  // At Max the repeat timer keeps running for the whole hold, but each tick finds nothing to
  // change.
  v.pressArrow(Arrow::L);
  clock.advance(Millis(350));
  EXPECT_TRUE(timers.ScrVTmr1.engaged());
  v.releaseArrow(Arrow::L);
  EXPECT_TRUE(changes.values.empty());
  EXPECT_EQ(v.value(), 99);
}

TEST_F(ValueControlTest, HorizontalSliderWithoutArrowsIgnoresArrowPresses) {
  iScrollSiderH h;
  h.Set_me(&timers);
  Changes changes(h);
  // Scrolls was never set, so the arrow keys neither step the value nor start the repeat timer.
  h.setFocus();
  key(h, QEvent::KeyPress, Qt::Key_Right);
  key(h, QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_TRUE(changes.values.empty());
  EXPECT_FALSE(timers.ScrTmr1.engaged());
}

TEST_F(ValueControlTest, VerticalDragMapsTheTrackFromMaxToZero) {
  iSliderV v;
  v.setMax(99);
  v.setScrolls(true);
  // The samples pin the mapping: 80 and 20 near the top clamp to 99, 890 and 990 clamp to 0, and
  // 480 gives 50. Repeated values raise nothing, which leaves 99, 0 and 50.
  v.resize(20, 1000);  // one pixel per unit
  Changes changes(v);
  const double x = 10;
  mouse(v, QEvent::MouseButtonPress, {x, 500}, Qt::LeftButton);
  EXPECT_TRUE(changes.values.empty()) << "a press alone changes nothing";
  struct Step {
    double y;
    int value;
  };
  const Step steps[] = {{80, 99}, {20, 99}, {890, 0}, {990, 0}, {480, 50}};
  for (const Step& s : steps) {
    mouse(v, QEvent::MouseMove, {x, s.y}, Qt::LeftButton);
    EXPECT_EQ(v.value(), s.value) << "pointer at " << s.y;
  }
  // Only real changes are raised: 99, 0, 50.
  EXPECT_EQ(changes.values, (std::vector<int>{99, 0, 50}));
  EXPECT_TRUE(v.Moved());
  EXPECT_TRUE(v.knobLit());
  // Back onto the reference value: Moved off and the knob dark.
  mouse(v, QEvent::MouseMove, {x, 890}, Qt::LeftButton);
  EXPECT_FALSE(v.Moved());
  EXPECT_FALSE(v.knobLit());
  mouse(v, QEvent::MouseButtonRelease, {x, 890}, Qt::NoButton);
}

TEST_F(ValueControlTest, HorizontalDragAndTheDirectionArrowLights) {
  iScrollSiderH h;
  h.setMax(6);
  h.setScrolls(true);
  h.resize(1000, 20);
  // The horizontal track maps 890 to 6, 80 to 0 and 485 to 3 with Max 6. The lit arrow follows the
  // direction of the last move.
  mouse(h, QEvent::MouseButtonPress, {500, 10}, Qt::LeftButton);
  mouse(h, QEvent::MouseMove, {890, 10}, Qt::LeftButton);
  EXPECT_EQ(h.value(), 6);
  EXPECT_TRUE(h.arrowLit(Arrow::R));
  mouse(h, QEvent::MouseMove, {80, 10}, Qt::LeftButton);
  EXPECT_EQ(h.value(), 0);
  EXPECT_TRUE(h.arrowLit(Arrow::L));
  EXPECT_FALSE(h.arrowLit(Arrow::R));
  mouse(h, QEvent::MouseMove, {485, 10}, Qt::LeftButton);
  EXPECT_EQ(h.value(), 3);
}

TEST_F(ValueControlTest, KeysOfEachKind) {
  iSliderV v;
  v.setMax(99);
  v.Set_me(&timers);
  Changes cv(v);
  // On the vertical slider Left jumps to Max (99) and Right to 0.
  key(v, QEvent::KeyPress, Qt::Key_Left);
  key(v, QEvent::KeyPress, Qt::Key_Right);
  EXPECT_EQ(cv.values, (std::vector<int>{99, 0}));
  // A held Up key: one press, then the repeat timer (key repeats are not extra presses).
  key(v, QEvent::KeyPress, Qt::Key_Up);
  key(v, QEvent::KeyPress, Qt::Key_Up, true);
  clock.advance(Millis(100));
  key(v, QEvent::KeyRelease, Qt::Key_Up);
  clock.advance(Millis(300));
  EXPECT_EQ(cv.values, (std::vector<int>{99, 0, 1, 2}));

  iScroll box;
  box.setMax(12);
  Changes cb(box);
  // On the value box Up jumps to Max (12) and Down to 0.
  key(box, QEvent::KeyPress, Qt::Key_Up);
  key(box, QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(cb.values, (std::vector<int>{12, 0}));
}

TEST_F(ValueControlTest, CtrlRestoresTheReferenceAndRaisesEvenWhenEqual) {
  iScrollSiderH h;
  {
    FillGuard filling(&h);
    h.setValue(30);
  }
  Changes changes(h);
  const auto ctrl = [&] {
    key(h, QEvent::KeyPress, Qt::Key_Control);
    key(h, QEvent::KeyRelease, Qt::Key_Control);
  };
  // A lone Ctrl press and release raises the reference 30 even though the value already equals it,
  // then raises it again after the move to 44.
  ctrl();
  h.setValue(44);
  ctrl();
  EXPECT_EQ(changes.values, (std::vector<int>{30, 44, 30}));
  // Ctrl held for a shortcut (Ctrl+Z) is not a return to the reference.
  h.setValue(44);
  // Another key between Ctrl's press and release cancels the return, so only the setValue(44) is
  // raised.
  key(h, QEvent::KeyPress, Qt::Key_Control);
  key(h, QEvent::KeyPress, Qt::Key_Z);
  key(h, QEvent::KeyRelease, Qt::Key_Z);
  key(h, QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_EQ(changes.values, (std::vector<int>{30, 44, 30, 44}));
}

TEST_F(ValueControlTest, ValueBoxTextClickSwapsMinAndMaxAndKeepsItsCaption) {
  iScroll box;
  box.setMax(198);
  box.resize(100, 20);
  box.setCaption("-99");
  Changes changes(box);
  // A click on the text swaps the limits: Min goes to Max (198), Max goes back to Min, and any
  // other value stays. The caption is text the owner sets, so it never follows the value.
  auto click = [&] {
    mouse(box, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton);
    mouse(box, QEvent::MouseButtonRelease, {50, 10}, Qt::NoButton);
  };
  click();
  click();
  EXPECT_EQ(changes.values, (std::vector<int>{198, 0}));
  box.setValue(7);
  click();  // neither limit: nothing
  EXPECT_EQ(changes.values, (std::vector<int>{198, 0, 7}));
  EXPECT_EQ(box.Caption(), "-99") << "the window sets the caption, not the value";
  // A click on an arrow steps instead.
  mouse(box, QEvent::MouseButtonPress, {5, 10}, Qt::LeftButton);
  mouse(box, QEvent::MouseButtonRelease, {5, 10}, Qt::NoButton);
  EXPECT_EQ(box.value(), 6);
}

TEST_F(ValueControlTest, FocusLightsKnobOrArrows) {
  QWidget window;
  auto* v = new iSliderV(&window);
  v->setScrolls(true);
  auto* box = new iScroll(&window);
  window.show();
  v->setFocus();
  QApplication::processEvents();
  // Some platforms give no focus to a widget that was just shown, and the test is skipped there
  // rather than failed.
  if (!v->hasFocus()) GTEST_SKIP() << "no focus on this platform";
  EXPECT_TRUE(v->knobLit());
  box->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(v->knobLit());
  EXPECT_TRUE(box->arrowLit(Arrow::L) && box->arrowLit(Arrow::R));
}

TEST(CycleValue, MinMidMaxThenMin) {
  test::ensureGuiApp();
  iScrollSiderH h;
  h.setMax(99);
  Changes changes(h);
  // Cycle_Value goes from Min to the middle (49 of 0..99), then to Max, then to Min. From 20,
  // which is none of the three, it goes to Min.
  Cycle_Value(h);
  Cycle_Value(h);
  Cycle_Value(h);
  h.setValue(20);
  Cycle_Value(h);
  EXPECT_EQ(changes.values, (std::vector<int>{49, 99, 0, 20, 0}));
}

}  // namespace
}  // namespace vantor
