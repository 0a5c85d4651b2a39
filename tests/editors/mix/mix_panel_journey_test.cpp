// Mix mode against the built-in instrument: a mix chosen in the main window's
// list arrives and fills the grid without sending anything; a volume change of
// channel 3 reaches the instrument's edit mix, and undo puts it back there.

#include <QApplication>
#include <gtest/gtest.h>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/mix/mix_panel.h"
#include "editors/mix/mix_panel_link.h"
#include "editors/mix/program_selector.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "model/names/model_tables.h"
#include "support/app_stack.h"

namespace vantor {
namespace {

// The program as it starts, on the built-in instrument.
class MixPanelJourney : public ::testing::Test, protected test::AppStack {};

TEST_F(MixPanelJourney, AReceivedMixFillsTheGridAndEditsAndUndoReachTheInstrument) {
  MainWindow window(context);
  window.setProgramPanel(new ProgramPanel(context, state.program));
  MixPanel* grid = installMixPanel(window, context);
  MainWindowLink link(window, context);
  window.load();
  clock.advance(Millis(500));
  window.setMixMode();
  clock.advance(Millis(500));

  // The instrument's edit mix, as it stands now.
  const auto instrumentMix = [&] {
    clock.advance(Millis(20));
    MixRecord r;
    EXPECT_TRUE(Unpack_Mix(r, instrument.instrument().mixEditBuffer()));
    return r;
  };

  backend.sent.clear();
  transfers.selectMix(1, 4);  // preset bank 1, mix 4
  clock.advance(Millis(1000));
  ASSERT_EQ(state.currentMixDump.size(), kMixDumpLength) << "the instrument answered";
  ASSERT_FALSE(backend.sent.empty());
  EXPECT_EQ(backend.sent.back(), midi::requestMessage(midi::op::MixRequest, kMixEditBuffer))
      << "filling the grid sent nothing after the request";
  for (int c = 0; c < kMixChannels; ++c) {
    const MixChannel& ch = state.mix.Channel[static_cast<std::size_t>(c)];
    EXPECT_EQ(grid->row(c).C_MixVol->value(), ch.Volume) << c;
    EXPECT_EQ(grid->row(c).C_MixVol->Caption(), QString::number(ch.Volume)) << c;
    EXPECT_EQ(grid->row(c).C_Mixban->text(), QString::fromStdString(mixBankName(ch.Bank, state.qsModel())));
  }
  const int before = state.mix.Channel[2].Volume;
  ASSERT_EQ(instrumentMix().Channel[2].Volume, before) << "the grid shows the instrument's edit mix";

  // Channel 3's volume, dragged: one message per step, one undo step.
  backend.sent.clear();
  iScroll* volume = grid->row(2).C_MixVol;
  const int target = before == 30 ? 31 : 30;
  emit volume->gestureStarted();
  volume->setValue(target + 5);
  volume->setValue(target);
  emit volume->gestureEnded();
  EXPECT_EQ(backend.sent.size(), 2u);
  EXPECT_EQ(instrumentMix().Channel[2].Volume, target);
  EXPECT_EQ(instrumentMix().Channel[3].Volume, state.mix.Channel[3].Volume) << "only channel 3 changed";

  // Channel 5's program through the selector.
  grid->bankClicked(4);
  ASSERT_NE(grid->selector(), nullptr);
  grid->selector()->chooseBank(2);
  grid->selector()->chooseProgram(33);
  EXPECT_EQ(instrumentMix().Channel[4].Bank, 2);
  EXPECT_EQ(instrumentMix().Channel[4].Program, 33);
  EXPECT_EQ(grid->row(4).C_Mixban->text(), "P2");

  // Undo three times: the program, the bank, then the whole drag.
  ASSERT_EQ(edits.path().undo(), EditOutcome::Done);
  ASSERT_EQ(edits.path().undo(), EditOutcome::Done);
  ASSERT_EQ(edits.path().undo(), EditOutcome::Done);
  EXPECT_EQ(instrumentMix().Channel[2].Volume, before);
  EXPECT_EQ(volume->Caption(), QString::number(before));
  EXPECT_EQ(state.mix.Channel[2].Volume, before);

  // A mix loaded into the edit buffer (as a .qsm file is) redraws every row and sends nothing more.
  state.currentMixDump = Init_Mix();
  backend.sent.clear();
  transfers.Mix_Received();
  EXPECT_TRUE(backend.sent.empty());
  for (int c = 0; c < kMixChannels; ++c) {
    EXPECT_EQ(grid->row(c).C_MixVol->Caption(), "99") << c;
    EXPECT_EQ(grid->row(c).C_Mixban->text(), "P1") << c;
  }
}

}  // namespace
}  // namespace vantor
