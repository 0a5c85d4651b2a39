// The clipboards against the built-in instrument, used as a new user would:
// a mix channel copied onto another from the grid's right-click menu, and an
// effect copied in the effect library and pasted in the effects editor. The
// instrument's edit buffers hold the results.

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/effects/effects_window.h"
#include "editors/mix/mix_panel.h"
#include "editors/mix/mix_panel_link.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "library/dump_records.h"
#include "library/file_formats.h"
#include "library/ui/effect_library_window.h"
#include "library/ui/librarian_prompts.h"
#include "library/ui/librarians.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/app_stack.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

SysexString dataOf(const SysexString& dump) { return dump.size() > 7 ? dump.substr(7) : SysexString(); }

class ClipboardsJourney : public ::testing::Test, protected test::AppStack {
 protected:
  void SetUp() override {
    files::ui::librarianPrompts().describe = [](QWidget*, const QString&, const QString&, const QString& text,
                                                int) { return text; };
    window = std::make_unique<MainWindow>(context);
    window->setProgramPanel(new ProgramPanel(context, state.program));
    grid = installMixPanel(*window, context);
    link = std::make_unique<MainWindowLink>(*window, context);
    librarians = files::ui::connectLibrarians(*window, qobject_cast<ProgramPanel*>(window->programPanel()), context);
    window->load();
    clock.advance(Millis(500));
  }
  void TearDown() override {
    librarians.reset();
    link.reset();
    window.reset();
    files::ui::resetLibrarianPrompts();
  }

  std::unique_ptr<MainWindow> window;
  MixPanel* grid = nullptr;
  std::unique_ptr<MainWindowLink> link;
  std::unique_ptr<files::ui::Librarians> librarians;
};

TEST_F(ClipboardsJourney, AMixChannelCopiedOntoAnotherIsWhatTheInstrumentsEditMixHolds) {
  window->setMixMode();
  clock.advance(Millis(500));
  transfers.selectMix(1, 7);
  clock.advance(Millis(1000));
  ASSERT_EQ(state.currentMixDump.size(), kMixDumpLength);
  const auto instrumentMix = [&] {
    clock.advance(Millis(2000));
    MixRecord r;
    EXPECT_TRUE(Unpack_Mix(r, qs().mixEditBuffer()));
    return r;
  };
  // Channel 3 gets a few values of its own first, so the copy is unmistakable.
  grid->row(2).C_MixVol->setValue(17);
  grid->choosePan(2, 6);
  grid->chooseOctave(2, 4);
  const MixRecord before = instrumentMix();
  ASSERT_EQ(before.Channel[2].Volume, 17);
  ASSERT_NE(before.Channel[2], before.Channel[15]);

  // Right click on channel 3, "&Copy Channel Parameters"; right click on
  // channel 16, "&Paste Channel Parameters".
  grid->prepareChannelMenu(2);
  grid->channelMenu()->findChild<QAction*>("mnucopychn")->trigger();
  grid->prepareChannelMenu(15);
  QAction* paste = grid->channelMenu()->findChild<QAction*>("mnupastechn");
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  const MixRecord after = instrumentMix();
  EXPECT_EQ(after.Channel[15], before.Channel[2]) << "channel 16 now plays channel 3's settings";
  for (int c = 0; c < 15; ++c) EXPECT_EQ(after.Channel[c], before.Channel[c]) << "channel " << c + 1;
  EXPECT_EQ(grid->row(15).C_MixVol->Caption(), "17");

  // One undo puts the instrument's channel 16 back.
  ASSERT_EQ(edits.path().undo(), EditOutcome::Done);
  EXPECT_EQ(instrumentMix().Channel[15], before.Channel[15]);
}

TEST_F(ClipboardsJourney, AnEffectCopiedInTheLibraryIsPastedInTheEffectsEditor) {
  EffectsWindow* fx = link->showEffectsWindow();
  clock.advance(Millis(1000));
  ASSERT_NE(fx, nullptr);
  QMenu* edit = fx->menuBar()->actions()[1]->menu();
  QAction* paste = fx->pasteFxAction();
  // Only a whole effects dump can be pasted.
  for (const SysexString& held : {SysexString(), files::Make_InitFX().substr(0, 82)}) {
    state.clipboards.effect = held;
    state.clipboards.effectName = "Short";
    emit edit->aboutToShow();
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_EQ(paste->text(), "&Paste FX");
  }

  files::ui::EffectLibraryWindow* library = librarians->openEffectLibrary();
  library->receiveBank();
  ASSERT_TRUE(clock.advanceUntil([&] { return state.receiveState == TransferState::Idle; }, Millis(600000)));
  ASSERT_TRUE(files::isRecordOf(files::DumpKind::Effects, state.effectBankDumps[5]));

  // Right click on user effect 5 in the bank list, "&Copy ".
  library->prepareBankMenu(5);
  library->bankMenu()->findChild<QAction*>("bnkcopy")->trigger();
  library->close();

  fx->action("&Initilize FX")->trigger();
  clock.advance(Millis(500));
  ASSERT_NE(dataOf(qs().effectsEditBuffer(0)), dataOf(qs().userEffects(5))) << "a different effect sounds now";
  emit edit->aboutToShow();
  ASSERT_TRUE(paste->isEnabled());
  EXPECT_EQ(paste->text(), "&Paste 5");
  paste->trigger();
  clock.advance(Millis(500));
  EXPECT_EQ(dataOf(qs().effectsEditBuffer(0)), dataOf(qs().userEffects(5)));
  EXPECT_EQ(dataOf(state.effects.Message), dataOf(qs().userEffects(5))) << "the editor shows the pasted effect";
  EXPECT_EQ(fx->configurationList()->currentIndex(), state.effects.Configuration);
  emit edit->aboutToShow();
  EXPECT_EQ(paste->text(), "&Paste FX") << "the clipboard is now called FX";

  // "&Copy FX" takes the instrument's effects as they sound now.
  fx->action("&Initilize FX")->trigger();
  clock.advance(Millis(500));
  fx->copyFxAction()->trigger();
  clock.advance(Millis(1000));
  EXPECT_EQ(dataOf(state.clipboards.effect), dataOf(files::Make_InitFX()));
  EXPECT_EQ(state.clipboards.effectName, "FX");
  EXPECT_EQ(dataOf(qs().effectsEditBuffer(0)), dataOf(files::Make_InitFX())) << "and puts them back unchanged";
}

}  // namespace
}  // namespace vantor
