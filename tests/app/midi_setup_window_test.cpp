/*
 * Exercises the MIDI setup dialog against a loopback backend whose first list gives the output
 * devices and whose second gives the inputs. The fixture stores device positions in AppState
 * before it builds the window, so the combo boxes open on them. It also counts the host's
 * writeSettings events and collects its showMessage texts. The tests cover the captions and
 * tooltips, the hover help line in Label5 and the wire speed option. They also cover how the
 * Start, Stop and Exit buttons open, close and store the ports.
 */
#include "app/midi_setup_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "midi/loopback_backend.h"
#include "midi/midi_host.h"

namespace vantor {
namespace {

// Returns the process's single QApplication, reusing one that is already running; argc and argv
// are static because Qt needs them to stay valid for as long as the application lives.
QApplication& app() {
  static int argc = 1;
  static char name[] = "midi_setup_window_test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = QApplication::instance()
                                      ? static_cast<QApplication*>(QApplication::instance())
                                      : new QApplication(argc, argv);
  return *instance;
}

class SetupWindowTest : public ::testing::Test {
 protected:
  SetupWindowTest() {
    app();
    // These are set before the window exists so that the lists are built on these positions,
    // giving the indices 2, 1 and 1 checked in CaptionsTipsAndLists.
    state.settings.controllerInDevice = 2;
    state.settings.instrumentInDevice = 1;
    state.settings.outDevice = 1;
    // Counting writes lets the tests tell Start, which writes once, from Stop and Exit, which
    // write nothing.
    host.events().writeSettings = [this] { ++writes; };
    host.events().showMessage = [this](const std::string& t) { messages.push_back(t); };
    window = std::make_unique<MidiSetupWindow>(host, state);
  }

  // Sends the Enter event synchronously, as the mouse entering the widget would, so the help line
  // has already changed when this returns.
  void hover(QObject* target) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(target, &enter);
  }

  // Output names come first, input names second.
  midi::LoopbackBackend backend{{"Vantor Virtual QS", "ALSA: Out \xE9"}, {"Vantor Virtual QS", "ALSA: In", "JACK: Keys"}};
  AppState state;
  ManualScheduler scheduler;
  midi::MidiHost host{backend, scheduler, state};
  std::unique_ptr<MidiSetupWindow> window;
  int writes = 0;
  std::vector<std::string> messages;
};

// Collects the text of every entry of a combo box, in order.
QStringList items(QComboBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
  return out;
}

TEST_F(SetupWindowTest, CaptionsTipsAndLists) {
  EXPECT_EQ(window->windowTitle(), "  Midi Setup - Vantor");
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->okwc()->text(), "Start");
  EXPECT_EQ(window->cex2()->text(), "Stop");
  EXPECT_EQ(window->welcl()->text(), "Exit");
  EXPECT_EQ(window->SSCommand1()->text(), "TroubleShooting");
  EXPECT_FALSE(window->SSCommand1()->isEnabled());
  EXPECT_EQ(window->Label4()->text(), "To \"jump start\" interface - press STOP and START");
  EXPECT_EQ(window->Label5()->text(), "\"Press F1 for Help\"");
  EXPECT_EQ(window->controllerLabel()->text(), "MIDI In (External Kbd Contr for QSR - Do not connect  QS Keyboards)");
  // Gathers every QLabel under the window because these two labels have no accessor; the trailing
  // space in the second text is matched exactly.
  const QStringList labels = [&] {
    QStringList l;
    for (QLabel* label : window->findChildren<QLabel*>()) l << label->text();
    return l;
  }();
  EXPECT_TRUE(labels.contains("MIDI In (QS)"));
  EXPECT_TRUE(labels.contains("MIDI Out (QS) "));

  EXPECT_EQ(window->cbi(1)->toolTip(), "Interface that Receives sysex data from QS");
  EXPECT_EQ(window->che(1)->toolTip(), "Enable Midi IN interface");
  EXPECT_EQ(window->cbo()->toolTip(), "Interface that Transmits sysex and CC data to QS\"");
  EXPECT_EQ(window->chea()->toolTip(), "Enable Midi OUT interface");
  EXPECT_EQ(window->cbi(0)->toolTip(),
            "Interface used for playing notes - routed to MidiOut - Connecting QS Keyboard may Cause Loop!");
  EXPECT_EQ(window->che(0)->toolTip(), "Enable Midi IN Controller interface.");

  // The lists hold the system's devices (names are Latin-1 bytes), the stored positions selected.
  EXPECT_EQ(items(window->cbo()), (QStringList{"Vantor Virtual QS", QString::fromLatin1("ALSA: Out \xE9")}));
  EXPECT_EQ(items(window->cbi(0)), (QStringList{"Vantor Virtual QS", "ALSA: In", "JACK: Keys"}));
  EXPECT_EQ(items(window->cbi(1)), items(window->cbi(0)));
  // cbi(0) follows controllerInDevice and cbi(1) follows instrumentInDevice, as the fixture set
  // them.
  EXPECT_EQ(window->cbi(0)->currentIndex(), 2);
  EXPECT_EQ(window->cbi(1)->currentIndex(), 1);
  EXPECT_EQ(window->cbo()->currentIndex(), 1);
}

TEST_F(SetupWindowTest, WireSpeedChoiceReachesTheBuiltInInstrument) {
  EXPECT_FALSE(window->wireSpeed()->isVisibleTo(window.get())) << "offered only once the instrument is given";
  std::vector<bool> set;
  // The first argument sets the box's initial check; the callback runs only when the user changes
  // it, so the two clicks report false and then true.
  window->setWireSpeedChoice(true, [&](bool on) { set.push_back(on); });
  EXPECT_TRUE(window->wireSpeed()->isVisibleTo(window.get()));
  EXPECT_EQ(window->wireSpeed()->text(), "Emulate MIDI wire speed");
  EXPECT_TRUE(window->wireSpeed()->isChecked());
  EXPECT_TRUE(set.empty()) << "showing the choice changes nothing";
  window->wireSpeed()->click();
  window->wireSpeed()->click();
  EXPECT_EQ(set, (std::vector<bool>{false, true}));
}

TEST_F(SetupWindowTest, HoverHelpLine) {
  struct Case {
    QObject* target;
    QString text;
  };
  // The targets alternate so that each hover changes the line's text; the Label5 case shows that
  // hovering it gives the help text without the quotes its caption has.
  const Case cases[] = {
      {window->che(0), "Mark to enable Interface"},
      {window->Label5(), "Press F1 for Help"},
      {window->chea(), "Mark to enable Interface"},
      {window->controllerLabel(),
       "Interface used for playing notes - routed to MidiOut - Connecting QS Keyboard may Cause Loop!"},
      {window->che(1), "Mark to enable Interface"},
  };
  for (const auto& c : cases) {
    hover(c.target);
    EXPECT_EQ(window->Label5()->text(), c.text) << c.target->objectName().toStdString();
  }
}

TEST_F(SetupWindowTest, StartStoresTheChoicesOpensThePortsAndWritesTheSettings) {
  window->cbi(1)->setCurrentIndex(0);
  window->cbi(0)->setCurrentIndex(1);
  window->cbo()->setCurrentIndex(0);
  // The controller flag follows its box at once, before Start is pressed.
  window->che(0)->setChecked(false);
  EXPECT_FALSE(state.settings.controllerInEnabled);
  // Start reads all three lists, opens output 0 and instrument input 0, and leaves controller
  // input 1 closed because its box is clear; it writes the settings once.
  window->okwc()->click();
  EXPECT_EQ(state.settings.instrumentInDevice, 0);
  EXPECT_EQ(state.settings.controllerInDevice, 1);
  EXPECT_EQ(state.settings.outDevice, 0);
  EXPECT_TRUE(backend.outputOpen(0));
  EXPECT_TRUE(backend.inputOpen(0));
  EXPECT_FALSE(backend.inputOpen(1));  // its box is clear
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(messages.empty());
  // the choices stay selected
  EXPECT_EQ(window->cbi(1)->currentIndex(), 0);
  EXPECT_EQ(window->cbo()->currentIndex(), 0);

  // A failing device gives the message and the rest goes on.
  backend.setOpenFails(true, 1, true);
  window->cbo()->setCurrentIndex(1);
  window->okwc()->click();
  EXPECT_EQ(messages, std::vector<std::string>{"Midi-OUT Interface could not be set!"});
  EXPECT_TRUE(backend.inputOpen(0));
  EXPECT_FALSE(host.outputOpen());
}

TEST_F(SetupWindowTest, StopThenExitLeavesThePortsClosedAndTheSettingsFileAlone) {
  window->show();
  window->okwc()->click();
  ASSERT_TRUE(host.outputOpen());
  ASSERT_EQ(writes, 1);
  window->cbo()->setCurrentIndex(0);
  // Stop closes the ports Start opened, output 1 among them, and keeps the new list choice in
  // state without writing the settings.
  window->cex2()->click();
  EXPECT_EQ(state.settings.outDevice, 0);  // stored, not written
  window->welcl()->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(host.outputOpen());
  EXPECT_FALSE(host.inputOpen(midi::MidiHost::Input::Instrument));
  EXPECT_FALSE(host.inputOpen(midi::MidiHost::Input::Controller));
  EXPECT_FALSE(backend.outputOpen(1));
  EXPECT_EQ(writes, 1);
}

// Only Stop closes ports; Exit just hides the window.
TEST_F(SetupWindowTest, ExitLeavesOpenPortsOpen) {
  window->show();
  window->okwc()->click();
  window->welcl()->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(host.outputOpen());
  EXPECT_TRUE(host.inputOpen(midi::MidiHost::Input::Instrument));
}

// With no input devices, Start and Stop stay disabled while Exit still works; TroubleShooting is
// disabled until it is given a callback, which its click then runs.
TEST(SetupWindow, WithoutInputsStartAndStopAreDisabled) {
  app();
  midi::LoopbackBackend backend{{"Vantor Virtual QS"}, {}};
  AppState state;
  ManualScheduler scheduler;
  midi::MidiHost host(backend, scheduler, state);
  MidiSetupWindow window(host, state);
  window.show();
  EXPECT_FALSE(window.okwc()->isEnabled());
  EXPECT_FALSE(window.cex2()->isEnabled());
  EXPECT_TRUE(window.welcl()->isEnabled());
  EXPECT_EQ(window.cbi(1)->count(), 0);
  bool opened = false;
  window.setTroubleShooting([&] { opened = true; });
  ASSERT_TRUE(window.SSCommand1()->isEnabled());
  window.SSCommand1()->click();
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace vantor
