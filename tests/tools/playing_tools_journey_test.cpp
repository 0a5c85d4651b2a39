// Playing the built-in instrument from the computer, as a new user would:
// the mouse piano from the Options menu, the computer keyboard in the main
// window, the controller sliders once the global settings arrived, and a drum
// pad calibrated from notes arriving at the controller input. The instrument
// receives every note-on with its note-off.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "model/names/model_tables.h"
#include "support/temp_home.h"
#include "tools/controllers_window.h"
#include "tools/drum_calibration_window.h"
#include "tools/joystick_window.h"
#include "tools/mouse_piano_window.h"
#include "tools/playing_tools.h"

namespace vantor {
namespace {

// The instrument, with a hand on the controller input: what is injected
// arrives at every input the program opened, as a keyboard's notes would.
class HandOnInput : public midi::MidiBackend {
 public:
  explicit HandOnInput(midi::MidiBackend& inner) : inner_(inner) {}
  std::vector<std::string> outputNames() override { return inner_.outputNames(); }
  std::vector<std::string> inputNames() override { return inner_.inputNames(); }
  std::unique_ptr<midi::MidiOutPort> openOutput(int position) override {
    return inner_.openOutput(position);
  }
  std::unique_ptr<midi::MidiInPort> openInput(int position, midi::MidiReceiver receiver) override {
    receivers.push_back(receiver);
    return inner_.openInput(position, std::move(receiver));
  }
  void play(const SysexString& message) {
    for (auto& r : receivers) r(message);
  }
  std::vector<midi::MidiReceiver> receivers;

 private:
  midi::MidiBackend& inner_;
};

TEST(PlayingToolsJourney, MousePianoKeyboardControllersAndDrumPadsPlayTheInstrument) {
  test::ensureGuiApp();
  test::TempHome home;
  AppState state;
  ManualScheduler clock;
  midi::VirtualBackend virtualQs(clock);
  HandOnInput backend(virtualQs);
  midi::MidiHost host(backend, clock, state);
  HostTransferPort port(host);
  ScriptedQuestions questions;
  Transfers transfers(state, clock, port, questions, home.path());
  attachTransfers(host, transfers);
  names::ModelTables tables;
  AppContext context{state, home.path()};
  context.scheduler = &clock;
  context.backend = &backend;
  context.host = &host;
  context.transfers = &transfers;
  context.tables = &tables;
  host.Open_Ports();

  MainWindow window(context);
  auto* panel = new ProgramPanel(context, state.program);
  window.setProgramPanel(panel);
  MainWindowLink link(window, context);
  tools::PlayingTools playing(context, &window);
  window.load();
  window.show();
  clock.advance(Millis(500));
  midi::VirtualInstrument& qs = virtualQs.instrument();
  qs.clearPlayedMessages();

  // Options > "Mouse Piano": a click plays C1 on the play channel and the
  // release ends it.
  QAction* pianoItem = window.action(MainCommand::MousePiano);
  ASSERT_TRUE(pianoItem->isEnabled());
  pianoItem->trigger();
  tools::MousePianoWindow* piano = playing.piano();
  ASSERT_TRUE(piano->isVisible());
  piano->resize(700, 200);
  tools::PianoKeyboard* keys = piano->keyboard();
  const QPoint c1 = keys->keyRect(0).center() + QPoint(0, keys->height() / 3);
  QTest::mousePress(keys, Qt::LeftButton, {}, c1);
  clock.advance(Millis(10));
  EXPECT_EQ(qs.soundingNotes(), (std::set<std::pair<int, int>>{{0, 36}}));
  QTest::mouseRelease(keys, Qt::LeftButton, {}, c1);
  clock.advance(Millis(10));
  EXPECT_TRUE(qs.soundingNotes().empty());
  EXPECT_EQ(qs.playedMessages(), (std::vector<SysexString>{bytes({0x90, 36, 100}), bytes({0x90, 36, 0})}));

  // The computer keyboard in the main window: "X" plays the octave's C on the
  // selected channel, however long the key repeats.
  qs.clearPlayedMessages();
  state.pianoBase = 60;
  QWidget* focus = window.programPanel();
  QTest::keyPress(focus, Qt::Key_X);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", true);
  QApplication::sendEvent(focus, &repeat);
  clock.advance(Millis(10));
  EXPECT_EQ(qs.soundingNotes(), (std::set<std::pair<int, int>>{{0, 60}}));
  QTest::keyRelease(focus, Qt::Key_X);
  clock.advance(Millis(10));
  EXPECT_TRUE(qs.soundingNotes().empty());
  EXPECT_EQ(qs.playedMessages(), (std::vector<SysexString>{bytes({0x90, 60, 100}), bytes({0x80, 60, 0})}));
  EXPECT_EQ(window.statusText(), "Chn. 1 Key: C3 Vel: 100");

  // A key held while the window goes away still ends its note.
  QTest::keyPress(focus, Qt::Key_V);
  window.hide();
  clock.advance(Millis(10));
  EXPECT_TRUE(qs.soundingNotes().empty());
  window.show();

  // F3 in the piano opens the joystick window.
  QTest::keyClick(keys, Qt::Key_F3);
  ASSERT_NE(playing.joystick(), nullptr);
  EXPECT_TRUE(playing.joystick()->isVisible());
  playing.joystick()->hide();

  // Options > "Controllers": the global settings are asked for; when they are
  // there, slider B sends controller B on the transmit channel.
  qs.clearPlayedMessages();
  state.settings.transmitChannel = 2;
  window.action(MainCommand::Controllers)->trigger();
  tools::ControllersWindow* controllers = playing.controllers();
  clock.advance(Millis(500));
  ASSERT_FALSE(state.currentGlobalDump.empty()) << "the instrument answered";
  ASSERT_TRUE(controllers->slider(1)->isEnabled());
  controllers->slider(1)->setValue(64);
  clock.advance(Millis(10));
  EXPECT_EQ(qs.playedMessages(),
            (std::vector<SysexString>{bytes({0xB2, controllers->controllerNumber(1), 64})}));

  // Options > "Drum Machine Calibration": a pad hit on the controller input
  // moves the meters of the pads set to its note, and reaches the instrument.
  window.action(MainCommand::DrumCalibration)->trigger();
  tools::DrumCalibrationWindow* drums = playing.drumCalibration();
  drums->setPadNote(0, 38);
  qs.clearPlayedMessages();
  backend.play(bytes({0x99, 38, 90}));
  clock.advance(Millis(10));
  backend.play(bytes({0x89, 38, 0}));
  clock.advance(Millis(10));
  EXPECT_EQ(drums->meter(0)->value(), 90);
  EXPECT_EQ(drums->statusPanel()->text(), " Note No. 38 - D1. Velocity - 90");
  EXPECT_EQ(qs.playedMessages(), (std::vector<SysexString>{bytes({0x99, 38, 90}), bytes({0x89, 38, 0})}));

  // Digit 1 plays pad 1 on its channel.
  qs.clearPlayedMessages();
  QTest::keyClick(focus, Qt::Key_1);
  clock.advance(Millis(10));
  EXPECT_EQ(qs.playedMessages(), (std::vector<SysexString>{bytes({0x90, 38, 100}), bytes({0x80, 38, 0})}));
  drums->hide();
  EXPECT_TRUE(qs.soundingNotes().empty());
}

}  // namespace
}  // namespace vantor
