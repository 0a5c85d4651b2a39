/*
 * Drives the Startup sequence with a ManualScheduler, a loopback MIDI backend and a MidiHost in a
 * fresh temporary home, while the hooks for the model question, messages, setup window, MIDI start
 * and main window only append text to `events`. run() does the synchronous part: the model
 * question and first settings write on a first start, the setup window, and any device fallback
 * message. The later steps wait for clock ticks advanced by hand; these start MIDI, load and show
 * the main window, and remove the splash at the fourth tick. Settings are checked by reading the
 * file back from the home.
 */
#include "app/startup.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/splash_window.h"
#include "editors/program/controls/gui_app.h"
#include "library/file_io.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

// The start-up entry against an in-process MIDI system in a fresh home, with
// the windows of other parts replaced by recorders.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureGuiApp();
    context.scheduler = &clock;
    context.host = &host;
    // MidiHost's write-settings event writes whatever state.settings holds at that moment, which
    // is how starting the ports rewrites the file.
    host.events().writeSettings = [this] { Write_Settings(home.path(), state.settings); };
  }

  StartupHooks hooks() {
    StartupHooks h;
    h.askModel = [this] {
      events.push_back("model dialog");
      // The model dialog always answers 2.
      return 2;
    };
    h.showMessage = [this](const std::string& text) { events.push_back("message: " + text); };
    h.loadSetupWindow = [this] {
      events.push_back("setup window");
      return DeviceLists{backend.outputNames(), backend.inputNames()};
    };
    h.startMidi = [this] {
      // Each step logs the manual clock's time, so the checks show at which tick it ran.
      events.push_back("start midi at " + std::to_string(clock.now().count()));
      host.start_midi();
    };
    h.loadMainWindow = [this] { events.push_back("load main window"); };
    h.showMainWindow = [this] { events.push_back("show main window at " + std::to_string(clock.now().count())); };
    return h;
  }

  std::string settingsFile() { return files::readFile(home.file(kSettingsFileName)).value_or("<missing>"); }

  test::TempHome home;
  AppState state;
  ManualScheduler clock;
  // Two output and two input names, so a stored device index of 2 is one past the end of either
  // list.
  midi::LoopbackBackend backend{{"Vantor Virtual QS", "ALSA: Out"}, {"Vantor Virtual QS", "ALSA: In"}};
  midi::MidiHost host{backend, clock, state};
  AppContext context{state, home.path()};
  std::vector<std::string> events;
};

TEST_F(StartupTest, FirstStartAsksTheModelWritesTheFileThenTicksOpenPortsAndShowTheWindow) {
  // The third argument false runs without the splash window; the splash tests pass true.
  Startup startup(context, hooks(), false);
  startup.run();
  EXPECT_EQ(settingsFile(),
            "[Vantor]\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nTrue\r\nTrue\r\nTrue\r\n0\r\n20\r\n"
            "50\r\n10\r\n10\r\n2\r\n0\r\n");
  EXPECT_EQ(events, (std::vector<std::string>{"model dialog", "setup window"}));
  EXPECT_FALSE(host.outputOpen()) << "the ports open at the third tick";
  // Without the splash the ticks do not wait for it.
  clock.advance(Millis(0));
  EXPECT_TRUE(host.outputOpen());
  EXPECT_TRUE(host.inputOpen(midi::MidiHost::Input::Instrument));
  EXPECT_TRUE(startup.done());
  EXPECT_EQ(events, (std::vector<std::string>{"model dialog", "setup window", "start midi at 0",
                                              "load main window", "show main window at 0"}));
  clock.advance(Millis(1000));
  // A further 1000 ms adds no tick beyond the fourth.
  EXPECT_EQ(startup.ticks(), 4) << "the splash timer stops after its fourth tick";
  EXPECT_EQ(state.playVelocity, 100);
  EXPECT_EQ(state.pianoBase, 60);
}

TEST_F(StartupTest, OneByteFileIsNoFirstStart) {
  // Any existing file, even one byte long, counts as an earlier start: the model is not asked and
  // nothing is written at once.
  ASSERT_TRUE(files::writeFileAtomically(home.file(kSettingsFileName), "x"));
  Startup startup(context, hooks(), false);
  startup.run();
  EXPECT_EQ(events, (std::vector<std::string>{"setup window"}));
  EXPECT_EQ(settingsFile(), "x") << "nothing is written before the ports start";
  clock.advance(Millis(600));
  // "Start" writes the file from what was read: every number 0.
  const std::vector<std::string> lines = files::splitLines(settingsFile());
  // The rewrite has 19 lines, and the fields read from the one-byte file come back as 0.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[12], "0");
  EXPECT_EQ(lines[17], "0");
}

TEST_F(StartupTest, StoredOutputEqualToTheListLengthFallsBackToTheFirstWithItsMessage) {
  // Stored index 2 with a list of two outputs is out of range, so run() resets it to 0, the first
  // output, and shows its message.
  state.settings.outDevice = 2;
  Write_Settings(home.path(), state.settings);
  Startup startup(context, hooks(), false);
  startup.run();
  EXPECT_EQ(events, (std::vector<std::string>{
                        "setup window", "message: Midi OUT Interface not set! Default to Vantor Virtual QS"}));
  EXPECT_EQ(state.settings.outDevice, 0);
  clock.advance(Millis(600));
  EXPECT_TRUE(backend.outputOpen(0));
  // After the ports start, the rewritten file carries the fallback index.
  EXPECT_EQ(files::splitLines(settingsFile())[5], "0");
}

TEST_F(StartupTest, AFailedFirstWriteIsReported) {
  // A home path that does not exist makes the first-start write fail.
  context.home = home.path() / "missing";
  Startup startup(context, hooks(), false);
  startup.run();
  ASSERT_GE(events.size(), 2u);
  // The message follows the model dialog event; rfind at position 0 checks only its prefix, since
  // the system's reason comes after it.
  EXPECT_EQ(events[1].rfind("message: The settings could not be saved (Vantor.ini): ", 0), 0u) << events[1];
}

TEST_F(StartupTest, SplashShowsTitleAndVersionAndGoesAtTheFourthTick) {
  Startup startup(context, hooks(), true);
  startup.run();
  SplashWindow* splash = startup.splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->objectName(), "intr");
  EXPECT_EQ(splash->titleText(), "Vantor");
  // QFontInfo gives the point size the font actually resolves to.
  EXPECT_EQ(QFontInfo(splash->findChild<QWidget*>("Panel3D1")->font()).pointSize(), 24);
  EXPECT_EQ(splash->versionText(), " Ver. 0.1.0");
  // 800 ms covers the fourth tick, after which the splash is gone and splash() returns null.
  clock.advance(Millis(800));
  EXPECT_EQ(startup.splash(), nullptr);
}

TEST_F(StartupTest, DoubleClickOnThePictureHidesTheSplash) {
  Startup startup(context, hooks(), true);
  startup.run();
  QWidget* picture = startup.splash()->picture();
  // A left double-click at 5,5 in the picture's own coordinates, with its global position mapped
  // from the same point.
  QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once, so the splash is already hidden on the next line.
  QApplication::sendEvent(picture, &e);
  EXPECT_FALSE(startup.splash()->isVisible());
  // The remaining ticks still run and finish the sequence with the splash hidden.
  clock.advance(Millis(800));
  EXPECT_TRUE(startup.done()) << "the sequence goes on without the splash";
}

}  // namespace
}  // namespace vantor
