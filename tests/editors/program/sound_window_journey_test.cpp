// A new user's way through the sound window on the built-in instrument: a
// program chosen in the main window, sound 2's window opened by its "Edit"
// button, the filter changed and undone - the instrument's edit buffer follows
// every step - and a newly chosen program refreshes the open window.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/main_menus.h"
#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "editors/program/sound_windows.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/app_stack.h"

namespace vantor {
namespace {

struct Rig : test::AppStack {
  // The instrument's edit buffer as it holds it now (read from the
  // instrument itself: a request would make it the current program and start
  // a new history).
  ProgramRecord editBuffer() {
    clock.advance(Millis(50));
    ProgramRecord held;
    EXPECT_TRUE(Unpack_Prog(held, instrument.instrument().programEditBuffer(0)));
    return held;
  }
};

TEST(SoundWindowJourney, EditButtonOpensTheWindowAndTheInstrumentFollowsEditsAndUndo) {
  Rig rig;
  MainWindow window(rig.context);
  auto* panel = new ProgramPanel(rig.context, rig.state.program);
  window.setProgramPanel(panel);
  MainWindowLink link(window, rig.context);
  SoundWindows sounds(rig.context);
  joinSoundWindows(window, *panel, sounds);
  window.load();
  rig.clock.advance(Millis(500));

  rig.transfers.selectProgram(1, 5);
  rig.clock.advance(Millis(1000));
  ASSERT_EQ(rig.state.program.Sound[1].DrumMode, 0) << "the preset's second sound is a keyboard sound";

  // Sound 2's "Edit" button opens its window, filled from the program.
  ASSERT_TRUE(panel->column(1).sngedit->isEnabled());
  QTest::mouseClick(panel->column(1).sngedit, Qt::LeftButton);
  SoundX* w = sounds.window(1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowTitle().startsWith("Sound 2 - "));
  EXPECT_NE(w->windowTitle(), "Sound 2 -  / ") << "the group and wave are named";
  const int original = rig.state.program.Sound[1].FilterFreq;
  EXPECT_EQ(w->valueControl("FilterFreq")->value(), original);

  // The filter changes; the instrument's edit buffer follows.
  const int changed = original >= 50 ? original - 30 : original + 30;
  w->valueControl("FilterFreq")->setValue(changed);
  // A list and a switch of another section.
  QTest::mouseClick(w->listLabel("Env[2].Trigger"), Qt::LeftButton);
  const int trigger = (rig.state.program.Sound[1].Env[2].Trigger + 1) % 4;
  QListWidget* list = w->list("Env[2].Trigger");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(trigger)).center());
  const int keyTrack = rig.state.program.Sound[1].FilterKeyTrack ? 0 : 1;
  QTest::mouseClick(w->toggle("FilterKeyTrack"), Qt::LeftButton);
  ProgramRecord buffer = rig.editBuffer();
  EXPECT_EQ(buffer.Sound[1].FilterFreq, changed);
  EXPECT_EQ(buffer.Sound[1].Env[2].Trigger, trigger);
  EXPECT_EQ(buffer.Sound[1].FilterKeyTrack, keyTrack);

  // Undo puts the instrument and the window back, step by step.
  ASSERT_EQ(rig.edits.path().undo(), EditOutcome::Done);
  ASSERT_EQ(rig.edits.path().undo(), EditOutcome::Done);
  ASSERT_EQ(rig.edits.path().undo(), EditOutcome::Done);
  EXPECT_EQ(w->valueControl("FilterFreq")->value(), original);
  buffer = rig.editBuffer();
  EXPECT_EQ(buffer.Sound[1].FilterFreq, original);
  EXPECT_NE(buffer.Sound[1].FilterKeyTrack, keyTrack);

  // The Edit menu's "Edit Sound n" opens the window of another keyboard sound.
  int other = -1;
  for (int s : {0, 2, 3})
    if (other < 0 && rig.state.program.Sound[s].DrumMode == 0) other = s;
  ASSERT_GE(other, 0);
  const MainCommand commands[] = {MainCommand::EditSound1, MainCommand::EditSound2, MainCommand::EditSound3,
                                  MainCommand::EditSound4};
  window.action(commands[other])->trigger();
  ASSERT_NE(sounds.window(other), nullptr);
  EXPECT_TRUE(sounds.window(other)->windowTitle().startsWith(QString("Sound %1 - ").arg(other + 1)));
  EXPECT_EQ(rig.state.currentSound, other);

  // Another program refreshes the open window.
  rig.transfers.selectProgram(1, 9);
  rig.clock.advance(Millis(1000));
  EXPECT_EQ(w->valueControl("FilterFreq")->value(), rig.state.program.Sound[1].FilterFreq);
  EXPECT_EQ(w->valueControl("Lfo[0].Speed")->value(), rig.state.program.Sound[1].Lfo[0].Speed);

  // Its close button closes it for good; the next "Edit" makes a new one.
  w->findChild<QPushButton*>("close")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sounds.window(1), nullptr);
}

}  // namespace
}  // namespace vantor
