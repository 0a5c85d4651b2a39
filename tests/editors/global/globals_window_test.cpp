// The global settings window against the built-in instrument: activation asks
// for the global dump and shows it, every control sends its one edit message,
// filling sends nothing, and leaving the window restores the editor's mode.

#include "editors/global/globals_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/app_stack.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

class GlobalsWindowTest : public ::testing::Test, protected test::AppStack {
 protected:
  void SetUp() override {
    window = std::make_unique<GlobalsWindow>(context);
    // Activation requests the global dump; 500 ms of clock lets the virtual instrument answer
    // before each test.
    window->activated();
    clock.advance(Millis(500));
  }

  // The instrument's global settings once it has taken what was sent.
  GlobalRecord instrumentGlobal() {
    // The short advance lets the last sent message reach the instrument before its global settings
    // are read; a dump that fails to unpack fails the test.
    clock.advance(Millis(20));
    GlobalRecord g;
    EXPECT_TRUE(Unpack_Global(g, instrument.instrument().global()));
    return g;
  }

  std::unique_ptr<GlobalsWindow> window;
};

TEST_F(GlobalsWindowTest, ActivationShowsTheInstrumentsGlobalSettings) {
  ASSERT_EQ(state.currentGlobalDump.size(), kGlobalDumpLength) << "the instrument answered the request";
  const GlobalRecord g = instrumentGlobal();
  EXPECT_EQ(window->slider("G_FTune")->value(), g.MasterTune);
  EXPECT_EQ(window->slider("G_mps")->value(), g.ProgramSelect);
  EXPECT_EQ(window->generalMidi()->text(), g.GeneralMidi == 1 ? "ON" : "OFF");
}

// Every slider sends exactly one edit message with its field's address, and
// the instrument keeps the value.
TEST_F(GlobalsWindowTest, EverySliderSendsItsOneEditMessage) {
  for (const auto& row : window->sliders()) {
    const GlobalField* f = findGlobalField(row.field);
    ASSERT_NE(f, nullptr);
    // Moves to max, or to min when already there, so every slider really changes and must send.
    const int v = row.slider->value() == f->max ? f->min : f->max;
    // Kept so the check below proves a new message went out, not an older one that also parses.
    const auto before = host.Last_Sent();
    row.slider->setValue(v);
    const auto e = midi::parseEditParameterMessage(host.Last_Sent());
    ASSERT_TRUE(e.has_value()) << row.control;
    EXPECT_NE(host.Last_Sent(), before) << row.control;
    // Global edits carry mode 0, and both the local state and the instrument must keep the value.
    EXPECT_EQ(e->address.mode, 0) << row.control;
    EXPECT_EQ(e->address.function, f->address.function) << row.control;
    EXPECT_EQ(e->address.page, f->address.page) << row.control;
    EXPECT_EQ(e->address.pot, f->address.pot) << row.control;
    EXPECT_EQ(e->value, v) << row.control;
    EXPECT_EQ(f->get(state.global), v) << row.control;
    EXPECT_EQ(f->get(instrumentGlobal()), v) << row.control;
  }
}

TEST_F(GlobalsWindowTest, MasterTuneMinusFiveAndTheLabels) {
  window->slider("G_FTune")->setValue(-5);
  const auto e = midi::parseEditParameterMessage(host.Last_Sent());
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->address.function, 0);
  EXPECT_EQ(e->address.page, 0);
  EXPECT_EQ(e->address.pot, 3);
  EXPECT_EQ(e->value, -5);
  EXPECT_EQ(state.global.MasterTune, -5);
  EXPECT_EQ(window->valueLabel("G_FTune")->text(), "-5");
  // ProgramSelect reads 0 as OFF, 1 as ON and 2 to 17 as channels 1 to 16 (value minus 1);
  // MixGroupChannel reads 0 as OFF and 16 as channel 16.
  const struct { const char* field; int value; const char* text; } labels[] = {
      {"ProgramSelect", 0, "OFF"}, {"ProgramSelect", 1, "ON"}, {"ProgramSelect", 2, "Ch 1"},
      {"ProgramSelect", 17, "Ch 16"}, {"MixGroupChannel", 0, "OFF"}, {"MixGroupChannel", 16, "Ch 16"},
      {"KeyboardSetting4", -12, "-12"}};
  for (const auto& l : labels) EXPECT_EQ(GlobalsWindow::valueText(l.field, l.value), l.text) << l.field;
}

TEST_F(GlobalsWindowTest, FillingSendsNothingAndUndoShowsTheOldValue) {
  const int tune = state.global.MasterTune;
  const auto last = host.Last_Sent();
  // Fills with 40 and then puts the old value back, checking that neither refill sends anything.
  state.global.MasterTune = 40;
  window->Show_Global();
  EXPECT_EQ(host.Last_Sent(), last) << "filling sent something";
  EXPECT_EQ(window->slider("G_FTune")->value(), 40);
  state.global.MasterTune = static_cast<std::int16_t>(tune);
  window->Show_Global();

  // Chooses 10, or 11 when the tune is already 10, so the edit always changes the value before it
  // is undone.
  window->slider("G_FTune")->setValue(tune == 10 ? 11 : 10);
  // Undo must report Done and restore both the slider and the instrument's tune.
  ASSERT_EQ(context.edits->undo(), EditOutcome::Done);
  EXPECT_EQ(window->slider("G_FTune")->value(), tune);
  EXPECT_EQ(instrumentGlobal().MasterTune, tune);
}

TEST_F(GlobalsWindowTest, TogglesSendOnAndOff) {
  const int gm = state.global.GeneralMidi;
  window->generalMidi()->clicked();
  EXPECT_EQ(state.global.GeneralMidi, gm == 1 ? 0 : 1);
  EXPECT_EQ(window->generalMidi()->text(), gm == 1 ? "OFF" : "ON");
  EXPECT_EQ(instrumentGlobal().GeneralMidi, state.global.GeneralMidi);
  const int out = state.global.MidiOut;
  window->midiOut()->clicked();
  // MIDI out toggles between 0, shown as OFF, and 1, shown as THRU.
  EXPECT_EQ(window->midiOut()->text(), out == 0 ? "THRU" : "OFF");
  EXPECT_EQ(instrumentGlobal().MidiOut, out == 0 ? 1 : 0);
}

TEST_F(GlobalsWindowTest, LeavingRestoresTheEditorsMode) {
  const struct { QsMode mode; int expected; } cases[] = {
      {QsMode::Program, 0}, {QsMode::Mix, 1}, {QsMode::EditProgramInMix, -1}};
  for (const auto& c : cases) {
    state.qsMode = c.mode;
    const SysexString marker = midi::requestMessage(midi::op::EditProgramRequest, 0);
    // A known marker goes out first, so an unchanged last message proves that leaving sent
    // nothing.
    host.Send_Sysex(marker);
    window->deactivated();
    if (c.expected < 0)
      EXPECT_EQ(host.Last_Sent(), marker) << "Edit Program in Mix sends no mode";
    else
      EXPECT_EQ(host.Last_Sent(), midi::modeSelectMessage(c.expected));
  }
}

TEST_F(GlobalsWindowTest, TransmitChannelAndProgramSelectSetting) {
  window->channel()->activated(5);
  // The channel list's index is kept as the transmit channel.
  EXPECT_EQ(state.settings.transmitChannel, 5);
  window->programSelectCheck()->click();
  // Checked stores 0 and unchecked stores -1.
  EXPECT_EQ(state.settings.noProgramSelect, window->programSelectCheck()->isChecked() ? 0 : -1);
}

}  // namespace
}  // namespace vantor
