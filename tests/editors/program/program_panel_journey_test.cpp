// A program chosen in the main window's list arrives from the built-in
// instrument and fills the program panel; filling sends nothing, and an edit
// on the panel reaches the instrument's edit buffer.

#include <QApplication>
#include <gtest/gtest.h>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/edit_link.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "model/names/model_tables.h"
#include "support/app_stack.h"

namespace vantor {
namespace {

// The program as it starts, on the built-in instrument.
class ProgramPanelJourney : public ::testing::Test, protected test::AppStack {};

TEST_F(ProgramPanelJourney, AChosenProgramFillsThePanelAndAnEditReachesTheInstrument) {
  MainWindow window(context);
  auto* panel = new ProgramPanel(context, state.program);
  window.setProgramPanel(panel);
  MainWindowLink link(window, context);
  window.load();
  clock.advance(Millis(500));

  backend.sent.clear();
  transfers.selectProgram(1, 5);  // preset bank 1, program 5
  clock.advance(Millis(1000));
  ASSERT_EQ(state.currentProgramDump.size(), midi::kProgramDumpLength) << "the instrument answered";
  // After the request nothing more went out: filling the panel sent nothing.
  ASSERT_FALSE(backend.sent.empty());
  EXPECT_EQ(backend.sent.back(), midi::requestMessage(midi::op::EditProgramRequest, 0));

  const SoundRecord& s0 = state.program.Sound[0];
  ASSERT_EQ(s0.DrumMode, 0) << "the preset's first sound is a keyboard sound";
  EXPECT_EQ(panel->column(0).sndvolV->value(), s0.Volume);
  EXPECT_EQ(panel->column(0).sndvolV->OrgVal(), s0.Volume);
  EXPECT_EQ(panel->column(0).sndvol->text(), QString::number(s0.Volume));
  EXPECT_FALSE(panel->column(0).sndgrp->text().trimmed().isEmpty()) << "the wave's name is shown";

  // An edit: one message, and the instrument's edit buffer follows.
  backend.sent.clear();
  const int newVolume = s0.Volume == 17 ? 18 : 17;
  panel->column(0).sndvolV->setValue(newVolume);
  ASSERT_EQ(backend.sent.size(), 1u);
  EXPECT_EQ(backend.sent[0].size(), 11u);
  clock.advance(Millis(50));
  state.currentProgramDump.clear();
  host.Request(midi::op::EditProgramRequest, 0);
  clock.advance(Millis(500));
  ProgramRecord echoed;
  ASSERT_TRUE(Unpack_Prog(echoed, state.currentProgramDump)) << "the edit buffer came back";
  EXPECT_EQ(echoed.Sound[0].Volume, newVolume);
}

}  // namespace
}  // namespace vantor
