// The troubleshooting window against the built-in instrument: the checks, the
// questions and their fixes, the advice when nothing answers, the timer panel;
// and the last-command window.

#include "app/troubleshooting_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/midi_setup_window.h"
#include "editors/program/controls/gui_app.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

class TroubleshootingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureGuiApp();
    // attachTransfers links the host and the transfers before the context and the windows are
    // built on them.
    attachTransfers(host, transfers);
    context.scheduler = &clock;
    context.host = &host;
    context.transfers = &transfers;
    context.edits = &edits.path();
    setupWindow = std::make_unique<MidiSetupWindow>(host, state);
    // Device lists are loaded and the ports opened before the window is built, so each check
    // starts with the virtual instrument connected.
    setupWindow->loadDevices();
    host.Open_Ports();
    window = std::make_unique<TroubleshootingWindow>(context, *setupWindow);
    // The yes/no question is replaced by a recorder that logs each text and returns `answer`, true
    // unless a test changes it, so no modal dialog opens.
    window->setAsk([this](const QString& text) {
      asked.push_back(text);
      return answer;
    });
  }
  GlobalRecord instrumentGlobal() {
    // Advancing 20 ms lets pending messages reach the virtual instrument before its global data is
    // unpacked.
    clock.advance(Millis(20));
    GlobalRecord g;
    EXPECT_TRUE(Unpack_Global(g, instrument.instrument().global()));
    return g;
  }

  test::TempHome home;
  AppState state;
  ManualScheduler clock;
  midi::VirtualBackend instrument{clock};
  midi::MidiHost host{instrument, clock, state};
  HostTransferPort port{host};
  ScriptedQuestions questions;
  Transfers transfers{state, clock, port, questions, home.path()};
  EditLink edits{state, host, transfers};
  AppContext context{state, home.path()};
  std::unique_ptr<MidiSetupWindow> setupWindow;
  std::unique_ptr<TroubleshootingWindow> window;
  std::vector<QString> asked;
  bool answer = true;
};

TEST_F(TroubleshootingTest, CommunicationCheckFindsTheInstrument) {
  window->communicationCheck();
  // Until a reply arrives the label shows no communication; 500 ms of clock time lets the reply
  // in.
  EXPECT_EQ(window->statusLabel()->text(), " NO COMMUNICATION!");
  clock.advance(Millis(500));
  EXPECT_EQ(window->statusLabel()->text(), " COMMUNICATION OK");
  EXPECT_TRUE(asked.empty());
  // Well past the time-out there is still no advice, because the check was answered.
  clock.advance(Millis(3000));
  EXPECT_TRUE(window->advicePanel()->isHidden()) << "an answered check gives no advice";
}

TEST_F(TroubleshootingTest, ADisabledOutputIsOfferedAndTheCheckRepeats) {
  // Unchecking the setup window's box clears outEnabled, so the check asks first; the recorder
  // answers yes, which enables and opens the output before the check repeats.
  setupWindow->chea()->setChecked(false);
  ASSERT_FALSE(state.settings.outEnabled);
  window->communicationCheck();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Midi OUT Interface not enabled in Midi Setup!\n\nEnable Midi OUT?");
  EXPECT_TRUE(state.settings.outEnabled);
  EXPECT_TRUE(host.outputOpen());
  clock.advance(Millis(500));
  EXPECT_EQ(window->statusLabel()->text(), " COMMUNICATION OK");
}

TEST_F(TroubleshootingTest, NoAnswerGivesTheAdviceNamingTheDevices) {
  midi::FaultPlan faults;
  // The instrument drops the replies listed here, so the check gets no answer and, by 2100 ms,
  // shows the advice.
  faults.dropReplies = {0, 1, 2};
  instrument.setFaults(faults);
  window->communicationCheck();
  clock.advance(Millis(2100));
  ASSERT_FALSE(window->advicePanel()->isHidden());
  const QString advice = window->advicePanel()->text();
  // The advice crosses the wiring: the instrument's OUT goes to the chosen input device, and its
  // IN to the chosen output device.
  EXPECT_TRUE(advice.contains("- Check if QS Midi OUT is connected to " + setupWindow->cbi(1)->currentText()));
  EXPECT_TRUE(advice.contains("- Check if QS Midi IN is connected to " + setupWindow->cbo()->currentText()));
  EXPECT_EQ(window->statusLabel()->text(), " NO COMMUNICATION!");
  window->exitClicked();
  // Exit hides the advice again.
  EXPECT_TRUE(window->advicePanel()->isHidden());
}

TEST_F(TroubleshootingTest, TheReportAsksAndFixesGeneralMidi) {
  // The instrument is in General MIDI mode.
  edits.path().set(EditField::globalField(*findGlobalField("GeneralMidi")), 1);
  state.settings.transmitChannel = 0;
  // instrumentGlobal confirms that General MIDI is on in the instrument itself before the check
  // runs, with the transmit channel set to 0 just before.
  ASSERT_EQ(instrumentGlobal().GeneralMidi, 1);
  window->programChangeCheck();
  clock.advance(Millis(500));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], "Switch General Midi OFF?");
  clock.advance(Millis(500));
  EXPECT_EQ(instrumentGlobal().GeneralMidi, 0);
  // Answering yes turns General MIDI off and also sets program select to 1.
  EXPECT_EQ(instrumentGlobal().ProgramSelect, 1) << "the editor manages program select";
  EXPECT_TRUE(window->reportPanel()->text().contains("  Current QS Global Settings:"));
}

TEST_F(TroubleshootingTest, DefaultIntervalsAreWrittenOnExit) {
  window->showTimers();
  // The bar value is scaled by ten into the stored step interval: 7 gives 70.
  window->intervalBar(0)->setValue(7);
  EXPECT_EQ(state.settings.stepInterval[0], 70);
  // Restoring the defaults and then exiting writes the settings file, whose interval lines then
  // read 20, 50, 10 and 10.
  window->setDefaultIntervals();
  window->exitClicked();
  std::ifstream in(home.file("Vantor.ini"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The file uses CRLF line ends, so each line read is cut at its carriage return.
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(text, line)) lines.push_back(line.substr(0, line.find('\r')));
  // The settings file numbers its lines from 0: the intervals are lines 13 to 16.
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(lines[13], "20");
  EXPECT_EQ(lines[14], "50");
  EXPECT_EQ(lines[15], "10");
  EXPECT_EQ(lines[16], "10");
}

TEST_F(TroubleshootingTest, LastCommandShowsTheGlobalRequest) {
  transfers.Receive_Global();
  LastCommandWindow last(context);
  last.refresh();
  // The window shows the bytes of the last request sent as comma-separated hexadecimal without
  // leading zeros.
  EXPECT_EQ(last.text(), "F0,0,0,E,E,B,F7");
}

}  // namespace
}  // namespace vantor
