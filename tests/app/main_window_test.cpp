// The main window: its menus, tool bar, tab strips, the three views and their
// mode-select messages, list clicks, the model menu, copy/paste and saving a
// bank. Messages to the instrument are recorded; time is a ManualScheduler.
// The last group joins the window to the real MIDI host, transfers and the
// built-in virtual instrument.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/core/app_context.h"
#include "app/core/settings_file.h"
#include "app/main_window.h"
#include "app/main_services.h"
#include "app/midi_setup_window.h"
#include "editors/program/program_panel.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "model/packing.h"
#include "library/file_io.h"
#include "midi/scheduler.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

// Reuses a QApplication that another test in the same process may already have made. argc and argv
// are static because QApplication keeps referring to them for its whole lifetime.
QApplication& guiApp() {
  static int argc = 1;
  static char name[] = "main_window_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app =
      QApplication::instance() ? static_cast<QApplication*>(QApplication::instance())
                               : new QApplication(argc, argv);
  return *app;
}

// Uppercase two-digit hex separated by single spaces, with the last space removed, so F0 00 F7
// gives "F0 00 F7", the form every expected message in these tests uses.
std::string hex(const SysexString& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    // "%02X " writes three characters plus the terminator, which fills buf exactly.
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// A whole user-program dump of slot n: head, 400 data bytes, F7.
SysexString programDump(int opcode, int number, int fill) {
  // Seven head bytes, 400 data bytes and F7 make 408 bytes, the length the bank and link tests
  // check. Byte 5 holds the opcode and byte 6 the slot.
  SysexString d = bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, opcode, number});
  d.append(400, toByte(fill & 0x7F));
  d.push_back(toByte(0xF7));
  return d;
}

// Seven head bytes, 158 data bytes and F7 make 166 bytes.
SysexString mixDump(int opcode, int number, int fill) {
  SysexString d = bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, opcode, number});
  d.append(158, toByte(fill & 0x7F));
  d.push_back(toByte(0xF7));
  return d;
}

// The window's messages and the transfers' messages, in the order they leave.
class RecordingPort : public TransferPort {
 public:
  // Writes to the fixture's sent vector, the same one services.send fills, so the window's and the
  // transfers' messages interleave in the order they leave.
  explicit RecordingPort(std::vector<std::string>& sent) : sent_(sent) {}
  void sendSysex(const SysexString& message) override { sent_.push_back(hex(message)); }
  // Short messages go through the same hex form, so a bank select on the fourth channel reads "B2
  // 00 05".
  void sendShort(int status, int data1, int data2) override {
    sent_.push_back(hex(midi::shortMessage(status, data1, data2)));
  }
  void setInputEvents(bool) override {}

 private:
  std::vector<std::string>& sent_;
};

class MainWindowTest : public ::testing::Test, public TransferListener {
 protected:
  void SetUp() override {
    guiApp();
    // Transmit channel 2 is why short messages below carry status B2 and C2.
    state.settings.transmitChannel = 2;
    // Model 0 gives the full strips of 21 bank tabs.
    state.setQsModel(0);
    window = std::make_unique<MainWindow>(context);
    transfers.addListener(this);
    MainWindowServices services;
    services.send = [this](const SysexString& m) { sent.push_back(hex(m)); };
    // Every mix channel reports bank 5 and program 40 plus the channel, so channel 3 gives program
    // 43 in the edit-program-in-mix test.
    services.channelProgram = [](int channel) { return std::pair<int, int>(5, 40 + channel); };
    services.selectProgram = [this](int bank, int number) { transfers.selectProgram(bank, number); };
    services.selectMix = [this](int bank, int number) { transfers.selectMix(bank, number); };
    services.pasteProgram = [this](const SysexString& dump) { transfers.pasteProgram(dump); };
    services.pasteMix = [this](const SysexString& dump) { transfers.pasteMix(dump); };
    window->setServices(services);
    // Messages the window would show are collected here instead of opening a window.
    window->setMessageHandler([this](const QString& text) { messages.push_back(text); });
  }

  // Searches every menu and returns the first item with that caption, or null.
  QAction* menuItem(const QString& caption) {
    for (QAction* top : window->menuBar()->actions())
      if (QMenu* menu = top->menu())
        for (QAction* a : menu->actions())
          if (a->text() == caption) return a;
    return nullptr;
  }
  QListWidget* list(const char* name) { return window->findChild<QListWidget*>(name); }
  QTabBar* tabs(const char* name) { return window->findChild<QTabBar*>(name); }
  // Empties sent, so each check sees only what left since the last call.
  std::vector<std::string> takeSent() { return std::exchange(sent, {}); }

  test::TempHome home;
  AppState state;
  ManualScheduler scheduler;
  AppContext context{state, home.path(), &scheduler};
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> sent;
  RecordingPort port{sent};
  ScriptedQuestions questions;
  // Declared after state, scheduler, port and questions, which its constructor is given, so those
  // members are already constructed when it is.
  Transfers transfers{state, scheduler, port, questions, home.path()};
  std::vector<QString> messages;
  int programReceivedCalls = 0;
  int mixReceivedCalls = 0;

  void programReceived(const std::string&) override { ++programReceivedCalls; }
  void mixReceived(const std::string&) override { ++mixReceivedCalls; }
};

// ---------------------------------------------------------------- menus and tool bar

struct MenuCase {
  const char* menu;
  const char* caption;
  const char* shortcut;
};

TEST_F(MainWindowTest, EveryMenuItemExistsWithItsCaptionAndShortcutInItsMenu) {
  // An empty shortcut means the item must have none: an empty QKeySequence compares unequal to any
  // real one.
  const MenuCase cases[] = {
      {"&File", "Load Bank", "Ctrl+L"},
      {"&File", "Save bank As...", "Ctrl+A"},
      {"&File", "Load Single Program from Disk", ""},
      {"&File", "Load Single Mix from Disk", ""},
      {"&File", "Save Current Program to Disk", ""},
      {"&File", "Save Current Mix to Disk", ""},
      {"&File", "Mix Loaded", ""},
      {"&File", "QS Dump ALL Sysex Manager", "Ctrl+Q"},
      {"&File", "&Organize QS Banks", ""},
      {"&File", "Printer Setup", ""},
      {"&File", "Print...", "Ctrl+P"},
      {"&File", "Librarian", "Ctrl+H"},
      {"&File", "Effect Librarian", "Ctrl+X"},
      {"&File", "E&xit", ""},
      {"&Edit", "&Copy", ""},
      {"&Edit", "&Paste", ""},
      {"&Edit", "&Sound Library", "Ctrl+Shift+F1"},
      {"&Edit", "Edit Sound &1", "Ctrl+F1"},
      {"&Edit", "Edit Sound &2", "Ctrl+F2"},
      {"&Edit", "Edit Sound &3", "Ctrl+F3"},
      {"&Edit", "Edit Sound &4", "Ctrl+F4"},
      {"&Edit", "Show All Drums", ""},
      {"QS &Mode", "&PROGRAM Mode", "F5"},
      {"QS &Mode", "&MIX Mode", "F6"},
      {"QS &Mode", "&Edit Program in Mix", "Ctrl+E"},
      {"QS &Mode", "&Effect Editor", ""},
      {"M&IDI", "Receive ", ""},
      {"M&IDI", "Transmit ", ""},
      {"M&IDI", "Save current program to Deredozuvod", ""},
      {"M&IDI", "Receive All QS Data", ""},
      {"M&IDI", "Send All QS Data", ""},
      {"M&IDI", "Last Command...", ""},
      {"&Setup", "Midi Setup", "Ctrl+M"},
      {"&Setup", "Global Settings", "Ctrl+G"},
      {"&Options", "&Genetics", ""},
      {"&Options", "Mouse Piano", "F2"},
      {"&Options", "C.C. Joystick", "F3"},
      {"&Options", "Controllers", "F4"},
      {"&Options", "PC Joystick Activate", ""},
      {"&Options", "Drum Machine Calibration", ""},
      {"QS Model", "QS7,8 or QSR", ""},
      {"QS Model", "QS 6.1", ""},
      {"QS Model", "QS 6", ""},
      {"QS Model", "QS 5 - QS+Piano", ""},
      {"QS Model", "QS 4 - S4Plus", ""},
      {"QS Model", "Show Wave Names", ""},
      {"&Windows", "Show Task Bar", ""},
      {"&Windows", "Show Status Bar", ""},
      {"&Help", "&Contents", "F1"},
      {"&Help", "Help &About", ""},
  };
  QStringList menuOrder;
  for (QAction* top : window->menuBar()->actions()) menuOrder << top->text();
  EXPECT_EQ(menuOrder, (QStringList{"&File", "&Edit", "QS &Mode", "M&IDI", "&Setup", "&Options",
                                    "QS Model", "&Windows", "&Help"}));
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.caption);
    QAction* found = nullptr;
    // Only the named menu is searched, so an item placed in another menu fails.
    for (QAction* top : window->menuBar()->actions())
      if (top->text() == c.menu)
        for (QAction* a : top->menu()->actions())
          if (a->text() == c.caption) found = a;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
  }
  // The version item names the program's version.
  EXPECT_NE(menuItem("VANTOR Ver. 0.1.0"), nullptr);
}

TEST_F(MainWindowTest, ALeftClickWhereTheListHasNoEntrySaysHowToUseIt) {
  QListWidget* programs = list("PrgList");
  ASSERT_NE(programs, nullptr);
  programs->clear();
  programs->addItem("000 Only One");
  window->show();
  programs->resize(300, 300);
  window->setStatusText("");
  // With one row in a 300-pixel list, the point (250, 250) hits no item.
  QTest::mouseClick(programs->viewport(), Qt::LeftButton, {}, QPoint(250, 250));
  EXPECT_EQ(window->statusText(), "Select Program - Use Right Mouse to Display Menu");
}

TEST_F(MainWindowTest, ToolBarHoldsTheButtonsInOrderWithSpacersAtFourSevenAndTen) {
  // Empty pairs stand for separators: the 4th, 7th, 10th and 18th entries.
  const std::vector<std::pair<QString, QString>> expected = {
      {"PrginMix", "Edit Program in Mix Mode"}, {"mixmode", "Switch to Mix Mode"},
      {"progmode", "Switch to Progam Mode"},   {"", ""},
      {"openfile", "Open"},                    {"savefile", "Save"},
      {"", ""},                                {"receive", "receive"},
      {"transmit", "transmit"},                {"", ""},
      {"writeprg", "write program"},           {"writemix", "write mix"},
      {"effect", "Open Effect Editor"},        {"globalset", "Edit QuadraSynth Global Settings"},
      {"midiset", "Editor's Midi Setup and Test"}, {"joystick", "Continuous Controller Tools"},
      {"piano", "Virtual Mouse-Piano"},        {"", ""},
      {"compare", "Compare: play the program as received or loaded, click again for the edited one"},
  };
  QToolBar* bar = window->findChild<QToolBar*>("Toolbar1");
  ASSERT_NE(bar, nullptr);
  std::vector<std::pair<QString, QString>> actual;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) {
      // Button 1 turns into a separator in the program views; in the designed
      // order that separator stands in front of it.
      if (actual.empty()) continue;
      actual.emplace_back("", "");
    } else {
      actual.emplace_back(a->objectName(), a->toolTip());
    }
  }
  EXPECT_EQ(actual, expected);
}

TEST_F(MainWindowTest, CommandsOfWindowsNotThereYetAreDisabledAndEnabledByTheirHandler) {
  QAction* librarian = menuItem("Librarian");
  ASSERT_NE(librarian, nullptr);
  // A command with no handler starts disabled, in the menu and on the tool bar alike.
  EXPECT_FALSE(librarian->isEnabled());
  EXPECT_FALSE(window->toolButton("piano")->isEnabled());
  EXPECT_FALSE(menuItem("Receive All QS Data")->isEnabled());

  int opened = 0;
  // Setting one handler enables both the button and the menu item; each trigger calls it, giving
  // 2.
  window->setCommandHandler(MainCommand::MousePiano, [&] { ++opened; });
  EXPECT_TRUE(window->toolButton("piano")->isEnabled());
  EXPECT_TRUE(menuItem("Mouse Piano")->isEnabled());
  window->toolButton("piano")->trigger();
  menuItem("Mouse Piano")->trigger();
  EXPECT_EQ(opened, 2);
}

TEST_F(MainWindowTest, WindowsMenuTogglesToolBarAndStatusBarWithTheirMarks) {
  window->show();
  QAction* toolBar = menuItem("Show Task Bar");
  QAction* statusBar = menuItem("Show Status Bar");
  // Both bars start shown and checked; each trigger hides its bar and clears the mark.
  EXPECT_TRUE(toolBar->isChecked());
  EXPECT_TRUE(statusBar->isChecked());
  toolBar->trigger();
  statusBar->trigger();
  EXPECT_FALSE(toolBar->isChecked());
  EXPECT_FALSE(window->findChild<QToolBar*>("Toolbar1")->isVisible());
  EXPECT_FALSE(window->statusBar()->isVisible());
  toolBar->trigger();
  EXPECT_TRUE(window->findChild<QToolBar*>("Toolbar1")->isVisible());
}

TEST_F(MainWindowTest, EditSoundItemsChooseTheCurrentSoundAndOnlyKeyboardSounds) {
  window->setProgMode(false);
  // A sound in drum mode cannot be edited as a keyboard sound, so its Edit Sound item turns off.
  state.program.Sound[2].DrumMode = 1;
  // Item states are set when the Edit menu is about to show, so the signal is sent by hand;
  // actions()[1] is the Edit menu in the order checked above.
  emit window->menuBar()->actions()[1]->menu()->aboutToShow();
  EXPECT_TRUE(menuItem("Edit Sound &1")->isEnabled());
  EXPECT_FALSE(menuItem("Edit Sound &3")->isEnabled());
  state.program.Sound[2].DrumMode = 0;
  emit window->menuBar()->actions()[1]->menu()->aboutToShow();
  for (int sound = 0; sound < 4; ++sound) {
    // Each item makes its sound current: item n chooses sound n minus 1.
    menuItem(QString("Edit Sound &%1").arg(sound + 1))->trigger();
    EXPECT_EQ(state.currentSound, sound);
  }
}

// ---------------------------------------------------------------- tab strips

TEST_F(MainWindowTest, BothTabStripsCarryTheTwentyOneBankTabs) {
  for (const char* name : {"TabStrip0", "TabStrip1"}) {
    SCOPED_TRACE(name);
    QTabBar* strip = tabs(name);
    // Five fixed tabs, then sixteen card tabs at 5..20. Cards 1-8 carry the data CardA1-CardA8 and
    // cards 9-16 carry CardB1-CardB8.
    ASSERT_EQ(strip->count(), 21);
    EXPECT_EQ(strip->tabText(0), "User Bn");
    EXPECT_EQ(strip->tabToolTip(0), "User Bank - Click to Display");
    EXPECT_EQ(strip->tabText(2), "Preset 2");
    EXPECT_EQ(strip->tabData(2).toString(), "Preset2");
    EXPECT_EQ(strip->tabText(4), "Gen Midi");
    EXPECT_EQ(strip->tabToolTip(4), "General Midi Bank- Click to Display");
    EXPECT_EQ(strip->tabText(5), "Card Bn.1");
    EXPECT_EQ(strip->tabData(5).toString(), "CardA1");
    EXPECT_EQ(strip->tabToolTip(5), "Card Bank 1- Click to Display");
    EXPECT_EQ(strip->tabText(13), "Card Bn.9");
    EXPECT_EQ(strip->tabData(13).toString(), "CardB1");
    EXPECT_EQ(strip->tabText(20), "Card Bn.16");
    EXPECT_EQ(strip->tabData(20).toString(), "CardB8");
    EXPECT_TRUE(strip->tabToolTip(13).isEmpty());
  }
  // The fourth card tab has a tip on the program strip only.
  EXPECT_EQ(tabs("TabStrip0")->tabToolTip(8), "Card Bank 4- Click to Display");
  EXPECT_TRUE(tabs("TabStrip1")->tabToolTip(8).isEmpty());
  EXPECT_EQ(tabs("TabStrip1")->tabToolTip(7), "Card Bank 3- Click to Display");
}

// ---------------------------------------------------------------- model menu

TEST_F(MainWindowTest, ChoosingTheSelectedModelChangesNothingAndAsksNoRestart) {
  state.setQsModel(2);
  window->selectModel(2);
  // Choosing the model already set asks for no restart and writes no settings file.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(state.settings.settingsLines[17], "2");
  EXPECT_EQ(window->windowTitle(), "Vantor (QS 6)");
  EXPECT_TRUE(menuItem("QS 6")->isChecked());
  EXPECT_FALSE(menuItem("QS7,8 or QSR")->isChecked());
  EXPECT_FALSE(files::readFile(home.file("Vantor.ini")).has_value());
  // QS 6 keeps cards 1..8 only.
  EXPECT_EQ(tabs("TabStrip0")->count(), 13);
  EXPECT_EQ(tabs("TabStrip1")->tabText(12), "Card Bn.8");
  EXPECT_EQ(tabs("TabStrip0")->tabText(4), "Gen Midi");
}

TEST_F(MainWindowTest, QS4ModelNamesTheFifthTabPreset4) {
  state.setQsModel(4);
  window->selectModel(4);
  for (const char* name : {"TabStrip0", "TabStrip1"}) {
    EXPECT_EQ(tabs(name)->count(), 13);
    // Model 4 also has eight cards, and its fifth tab is a preset bank instead of General MIDI.
    EXPECT_EQ(tabs(name)->tabText(4), "Preset 4");
    EXPECT_EQ(tabs(name)->tabToolTip(4), "Preset 4 Bank - Click to Display");
  }
}

TEST_F(MainWindowTest, AnotherModelAsksForARestartStoresItAndClosesTheWindow) {
  window->show();
  // Choosing another model stores 3 on the model line, asks for a restart and closes the window.
  menuItem("QS 5 - QS+Piano")->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "QS Model Setting has changed.\nPlease restart VANTOR");
  EXPECT_EQ(state.settings.settingsLines[17], "3");
  EXPECT_FALSE(window->isVisible());
  // Closing is the shutdown: the settings file now holds the new model.
  const auto text = files::readFile(home.file("Vantor.ini"));
  ASSERT_TRUE(text.has_value());
  const auto lines = files::splitLines(*text);
  ASSERT_GE(lines.size(), 18u);
  // Index 17 is the model line.
  EXPECT_EQ(lines[17], "3");
  // Closing also writes the window placement file.
  EXPECT_TRUE(files::readFile(home.file("vte.ini")).has_value());
}

// ---------------------------------------------------------------- views

TEST_F(MainWindowTest, ModeSwitchesSendTheModeSelectMessagesAndMoveTheMarks) {
  QAction* program = menuItem("&PROGRAM Mode");
  QAction* mix = menuItem("&MIX Mode");
  QAction* prgInMix = menuItem("&Edit Program in Mix");

  // Mode select 01 goes first, the program select with value 04 somewhere in between, and the
  // global request 0B last.
  mix->trigger();
  const auto toMix = takeSent();
  ASSERT_FALSE(toMix.empty());
  EXPECT_EQ(toMix.front(), "F0 00 00 0E 0E 0D 01 F7");
  // Program Select on the transmit channel (2 + 2), then the global request last.
  EXPECT_NE(std::find(toMix.begin(), toMix.end(), "F0 00 00 0E 0E 10 00 05 00 04 F7"), toMix.end());
  EXPECT_EQ(toMix.back(), "F0 00 00 0E 0E 0B F7");
  EXPECT_EQ(window->mode(), QsMode::Mix);
  EXPECT_TRUE(mix->isChecked());
  EXPECT_FALSE(program->isChecked());
  // Edit Program in Mix is only available in Mix mode.
  EXPECT_TRUE(prgInMix->isEnabled());

  program->trigger();
  const auto toProgram = takeSent();
  ASSERT_FALSE(toProgram.empty());
  // Program mode sends mode select 00, and program select value 01 instead of 04.
  EXPECT_EQ(toProgram.front(), "F0 00 00 0E 0E 0D 00 F7");
  EXPECT_NE(std::find(toProgram.begin(), toProgram.end(), "F0 00 00 0E 0E 10 00 05 00 01 F7"),
            toProgram.end());
  EXPECT_EQ(toProgram.back(), "F0 00 00 0E 0E 0B F7");
  EXPECT_TRUE(program->isChecked());
  EXPECT_FALSE(mix->isChecked());
  EXPECT_FALSE(prgInMix->isEnabled());
}

TEST_F(MainWindowTest, WithoutProgramSelectHandlingNoProgramSelectMessageIsSent) {
  // -1 turns off the program select message; the mode select and global request still go.
  state.settings.noProgramSelect = -1;
  window->setMixMode(true);
  for (const std::string& m : takeSent()) EXPECT_EQ(m.find("0E 0E 10"), std::string::npos) << m;
}

TEST_F(MainWindowTest, ShortcutsSwitchTheViews) {
  window->show();
  // Key clicks reach the shortcuts only once the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F6);
  EXPECT_EQ(window->mode(), QsMode::Mix);
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(window->mode(), QsMode::EditProgramInMix);
  QTest::keyClick(window.get(), Qt::Key_F5);
  EXPECT_EQ(window->mode(), QsMode::Program);
}

TEST_F(MainWindowTest, EditProgramInMixFetchesTheChannelProgramWithoutAModeSelect) {
  // Leaves out the mode select messages so that only what this command sends is checked.
  window->setMixMode(false);
  takeSent();
  window->setSelectedMixChannel(3);
  menuItem("&Edit Program in Mix")->trigger();
  EXPECT_EQ(window->mode(), QsMode::EditProgramInMix);
  EXPECT_EQ(state.editChannel, 3);
  EXPECT_EQ(state.programBank, 5);
  EXPECT_EQ(state.programNumber, 43);
  // The only message is one dump request: no mode select and no bank or program change.
  EXPECT_EQ(takeSent(), std::vector<std::string>{"F0 00 00 0E 0E 03 04 F7"});
  EXPECT_TRUE(menuItem("&PROGRAM Mode")->isChecked());
  EXPECT_TRUE(menuItem("&Edit Program in Mix")->isChecked());
  EXPECT_FALSE(menuItem("&MIX Mode")->isChecked());
  // In this view both names return the same tool button.
  EXPECT_EQ(window->toolButton("PrgMix"), window->toolButton("mixmode"));
  EXPECT_FALSE(tabs("TabStrip0")->isVisibleTo(window.get()));

  // The File menu names the channel, and saving the program asks for its edit buffer.
  QMenu* file = window->menuBar()->actions().front()->menu();
  emit file->aboutToShow();
  // The captions name the channel one-based: edit channel 3 reads "Chn.4".
  EXPECT_NE(menuItem("Load Program from Disk - Chn.4"), nullptr);
  EXPECT_NE(menuItem("Save Program from Chn.4 to Disk"), nullptr);

  // The "PrgMix" button goes back to Mix mode without a mode select.
  window->toolButton("PrgMix")->trigger();
  EXPECT_EQ(window->mode(), QsMode::Mix);
  for (const std::string& m : takeSent()) EXPECT_EQ(m.find("0E 0E 0D"), std::string::npos) << m;
}

// ---------------------------------------------------------------- lists

TEST_F(MainWindowTest, ProgramClickInACardBankSelectsAndAsksSeventyMillisecondsLater) {
  window->setProgMode(false);
  takeSent();
  // Tab 5 sends a bank select, controller 0 with value 5, on the transmit channel.
  tabs("TabStrip0")->tabBarClicked(5);  // "Card Bn.1": bank 5
  EXPECT_EQ(takeSent(), std::vector<std::string>{"B2 00 05"});
  QListWidget* programs = list("PrgList");
  ASSERT_EQ(programs->count(), 128);
  programs->setCurrentRow(17);
  // A row click repeats the bank select, then sends the program change: 0x11 is row 17.
  EXPECT_EQ(takeSent(), (std::vector<std::string>{"B2 00 05", "C2 11"}));
  EXPECT_EQ(state.programBank, 5);
  EXPECT_EQ(state.programNumber, 17);
  // The dump request leaves exactly 70 ms after the click, not at 69.
  scheduler.advance(Millis(69));
  EXPECT_TRUE(takeSent().empty());
  scheduler.advance(Millis(1));
  EXPECT_EQ(takeSent(), std::vector<std::string>{"F0 00 00 0E 0E 03 00 F7"});
  // Only one request is sent; nothing repeats later.
  scheduler.advance(Millis(500));
  EXPECT_TRUE(takeSent().empty());
}

TEST_F(MainWindowTest, MixClickAsksForTheUserSlotOrTheEditBuffer) {
  window->setMixMode(true);
  takeSent();
  list("MixList")->setCurrentRow(12);
  scheduler.advance(Millis(70));
  // User bank row 12: bank select 0, program change 0x0C, then the mix dump request for slot 0x0C.
  EXPECT_EQ(takeSent(),
            (std::vector<std::string>{"B2 00 00", "C2 0C", "F0 00 00 0E 0E 0F 0C F7"}));
  // The new bank's list keeps slot 12 selected: a click on it fetches again.
  window->resize(900, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  tabs("TabStrip1")->tabBarClicked(6);
  takeSent();
  QListWidget* mixes = list("MixList");
  ASSERT_EQ(mixes->currentRow(), 12);
  mixes->scrollToItem(mixes->item(12));
  QTest::mouseClick(mixes->viewport(), Qt::LeftButton, {},
                    mixes->visualItemRect(mixes->item(12)).center());
  scheduler.advance(Millis(70));
  EXPECT_EQ(takeSent(),
            (std::vector<std::string>{"B2 00 06", "C2 0C", "F0 00 00 0E 0E 0F 64 F7"}));
  EXPECT_EQ(state.mixBank, 6);
  EXPECT_EQ(state.mixNumber, 12);
}

TEST_F(MainWindowTest, ListClickGoesThroughTheTransfersOnly) {
  std::vector<std::pair<int, int>> selected;
  MainWindowServices services = window->services();
  // The click reaches the instrument only through services.selectProgram, so with this stub
  // nothing goes out at all.
  services.selectProgram = [&](int bank, int number) { selected.emplace_back(bank, number); };
  window->setServices(services);
  window->setProgMode(false);
  window->loadPrgNames(0);
  takeSent();
  list("PrgList")->setCurrentRow(9);
  scheduler.advance(Millis(100));
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{0, 9}}));
  EXPECT_TRUE(takeSent().empty());
}

TEST_F(MainWindowTest, NamesComeFromTheBankNameFileAndFillingSendsNothing) {
  std::string names;
  for (int i = 0; i < 128; ++i) {
    // Each entry is padded to 15 characters, "07  Name7" plus six spaces, 1920 bytes for 128
    // entries.
    std::string entry = (i < 10 ? "0" : "") + std::to_string(i) + "  Name" + std::to_string(i);
    entry.resize(15, ' ');
    names += entry;
  }
  // Offset 15 * 3 + 4 is the N of "03  Name3".
  names.replace(15 * 3 + 4, 1, "\xE9");  // a Latin-1 byte stays that byte
  ASSERT_TRUE(files::writeFileAtomically(home.file("0prbk.nam"), names));
  window->loadPrgNames(0);
  QListWidget* programs = list("PrgList");
  ASSERT_EQ(programs->count(), 128);
  EXPECT_EQ(programs->item(7)->text(), "07  Name7");
  EXPECT_EQ(programs->item(3)->text(), QString::fromLatin1("03  \xE9" "ame3"));
  // The state keeps the padded 15-character entry, while the list shows it trimmed.
  EXPECT_EQ(state.programNames[0][7], "07  Name7      ");
  EXPECT_TRUE(sent.empty());
  // A received program puts its name, trimmed, at the top of the sound names and sends nothing.
  window->programReceived("Fat Pad   ");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(window->findChild<QListWidget*>("SoundNames")->item(0)->text(), "Fat Pad");
}

TEST_F(MainWindowTest, AMissingOrShortNameFileIsCompletedAndRewritten) {
  // 30 bytes are two whole 15-character entries; loading completes the bank to 100 mix entries,
  // 1500 bytes, and writes that back.
  ASSERT_TRUE(files::writeFileAtomically(home.file("7mxbk.nam"), std::string(30, 'x')));
  window->loadMixNames(7);
  ASSERT_EQ(state.mixNames[7].size(), 100u);
  EXPECT_EQ(state.mixNames[7][1], std::string(15, 'x'));
  EXPECT_EQ(files::readFile(home.file("7mxbk.nam"))->size(), 1500u);
  window->loadPrgNames(9);
  // A program bank is completed to 128 entries, 1920 bytes.
  EXPECT_EQ(files::readFile(home.file("9prbk.nam"))->size(), 1920u);
}

TEST_F(MainWindowTest, RightClickWithoutAnEntryTellsInTheStatusBar) {
  window->resize(800, 600);
  window->show();
  QListWidget* programs = list("PrgList");
  programs->clear();
  // The signal is sent straight at (5, 5) on an emptied list, so no entry is under the point.
  emit programs->customContextMenuRequested(QPoint(5, 5));
  EXPECT_EQ(window->statusText(), "No Program or Mix Selected !");
}

// ---------------------------------------------------------------- copy and paste

TEST_F(MainWindowTest, PasteIsOfferedOnlyInTheUserBankWithAProgramCopied) {
  window->setProgMode(false);
  QAction* copy = menuItem("&Copy");
  QAction* paste = menuItem("&Paste");
  QMenu* edit = window->menuBar()->actions()[1]->menu();
  emit edit->aboutToShow();
  // Copy stays off until a program has been received.
  EXPECT_FALSE(copy->isEnabled());  // nothing received yet

  // Opcode 02 for slot 0; pasting rewrites the head with opcode 00 and the target slot.
  state.currentProgramDump = programDump(0x02, 0, 0x21);
  window->programReceived("Strings   ");
  emit edit->aboutToShow();
  EXPECT_EQ(copy->text(), "&Copy:  Strings");
  ASSERT_TRUE(copy->isEnabled());
  copy->trigger();
  emit edit->aboutToShow();
  EXPECT_EQ(paste->text(), "Paste Strings");
  EXPECT_TRUE(paste->isEnabled());

  // Paste is offered only in bank 0. The tab clicks send bank selects, so the proof that nothing
  // was pasted is that programReceived was never called.
  for (int bank : {1, 2, 3, 4, 5, 12}) {
    tabs("TabStrip0")->tabBarClicked(bank);
    emit edit->aboutToShow();
    EXPECT_FALSE(paste->isEnabled()) << "bank " << bank;
    paste->trigger();  // a shortcut or a script cannot paste there either
  }
  takeSent();
  EXPECT_EQ(programReceivedCalls, 0);

  tabs("TabStrip0")->tabBarClicked(0);
  list("PrgList")->setCurrentRow(6);
  scheduler.advance(Millis(70));
  takeSent();
  emit edit->aboutToShow();
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  const auto pasted = takeSent();
  ASSERT_EQ(pasted.size(), 1u);
  // The first seven bytes, 21 characters of hex, name opcode 00 and user slot 6.
  EXPECT_EQ(pasted[0].substr(0, 21), "F0 00 00 0E 0E 00 06 ");
  EXPECT_EQ(state.currentProgramDump, programDump(0x00, 6, 0x21));
  // A paste notifies the listeners once, as if the program had been received.
  EXPECT_EQ(programReceivedCalls, 1);
}

TEST_F(MainWindowTest, MixCopyAndPasteUseTheMixDumpAndTheUserMixSlot) {
  window->setMixMode(false);
  window->loadMixNames(0);
  // Mix 100 with opcode 0E; the paste keeps 0E and puts in slot 44.
  state.currentMixDump = mixDump(0x0E, 100, 0x11);
  window->mixReceived("Layers    ");
  EXPECT_EQ(window->findChild<QLabel*>("MixName")->text(), "Layers");
  QMenu* edit = window->menuBar()->actions()[1]->menu();
  emit edit->aboutToShow();
  menuItem("&Copy:  Layers")->trigger();
  list("MixList")->setCurrentRow(44);
  takeSent();
  emit edit->aboutToShow();
  menuItem("Paste Layers")->trigger();
  EXPECT_EQ(state.currentMixDump, mixDump(0x0E, 44, 0x11));
  // Only the pasted dump goes out: the row click's messages were taken, and its delayed request
  // never fires without the scheduler moving.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(mixReceivedCalls, 1);
}

// ---------------------------------------------------------------- saving a bank

TEST_F(MainWindowTest, SaveBankWritesOnlyAWholeBankOfCompleteDumps) {
  window->setProgMode(false);
  QString chosen = QString::fromStdString(home.file("bank.qbp").string());
  int asked = 0;
  // The chooser is asked only once the bank passes the check; it always returns the same path.
  window->setBankFileChooser([&](bool programs) {
    EXPECT_TRUE(programs);
    ++asked;
    return chosen;
  });
  for (int i = 0; i < 127; ++i) state.programBankDumps[0][i] = programDump(0x02, 0, i);
  // 407 bytes, one short of 408, so the whole bank is refused with a message, no chooser and no
  // file.
  state.programBankDumps[0][127] = programDump(0x02, 0, 5).substr(0, 407);  // one short dump
  menuItem("Save bank As...")->trigger();
  EXPECT_EQ(messages, std::vector<QString>{"No Program Bank Data Loaded..."});
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(files::readFile(home.file("bank.qbp")).has_value());

  state.programBankDumps[0][127] = programDump(0x02, 0, 127);
  // The tool bar's save button takes the same path as the menu item.
  window->toolButton("savefile")->trigger();
  EXPECT_EQ(asked, 1);
  const auto text = files::readFile(home.file("bank.qbp"));
  ASSERT_TRUE(text.has_value());
  // 128 dumps of 408 bytes are 52224 bytes. Each is stored with opcode 00 and its own slot in the
  // head, where the loaded dumps all said 02 and slot 0.
  ASSERT_EQ(text->size(), 52224u);
  for (int i : {0, 1, 77, 127}) {
    // The fill byte equals the slot, so a dump written in the wrong place shows up.
    EXPECT_EQ(text->substr(static_cast<std::size_t>(i) * 408, 408), programDump(0x00, i, i));
  }
}

TEST_F(MainWindowTest, SaveMixBankRefusesAnEmptyBank) {
  window->setMixMode(false);
  // An empty mix bank is refused before the chooser is ever called.
  window->setBankFileChooser([](bool) { return QString("/nonexistent/never"); });
  menuItem("Save bank As...")->trigger();
  EXPECT_EQ(messages, std::vector<QString>{"No Mix Bank Data Loaded..."});
}

// ---------------------------------------------------------------- status bar

TEST_F(MainWindowTest, GlobalPanelNamesGeneralMidiAndProgramSelect) {
  struct Case {
    int gm, mps;
    const char* text;
  };
  // Program select 0 reads OFF, 1 reads ON, and any higher value names channel value minus 1: 5
  // gives Ch4 and 17 gives Ch16.
  const Case cases[] = {{1, 0, " GM-ON MPS-OFF"}, {0, 1, " GM-OFF MPS-ON"},
                        {0, 5, " GM-OFF MPS-Ch4"}, {1, 17, " GM-ON MPS-Ch16"}};
  for (const Case& c : cases) {
    GlobalValues values;
    values.GeneralMidi = static_cast<std::int16_t>(c.gm);
    values.ProgramSelect = static_cast<std::int16_t>(c.mps);
    window->showGlobalStatus(values);
    EXPECT_EQ(window->globalStatus(), QString(c.text)) << c.gm << "/" << c.mps;
    EXPECT_EQ(window->findChild<QToolButton*>("GlbSt")->text(), QString(c.text));
  }
}

TEST_F(MainWindowTest, ClickOnTheGlobalPanelAsksForTheGlobalData) {
  auto* panel = window->findChild<QToolButton*>("GlbSt");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->toolTip(), "GM Mode / Midi Program Select Status - QS Global Settings");
  panel->click();
  // A click on the panel sends only the global request.
  EXPECT_EQ(takeSent(), std::vector<std::string>{"F0 00 00 0E 0E 0B F7"});
}

// ---------------------------------------------------------------- start-up

TEST_F(MainWindowTest, LoadEntersProgramModeListsTheUserBankAndAsksForTheGlobalDataLast) {
  state.setQsModel(1);
  window->load();
  const auto messagesSent = takeSent();
  // Program mode select, program select value 01 on transmit channel 2, then the global request.
  EXPECT_EQ(messagesSent, (std::vector<std::string>{"F0 00 00 0E 0E 0D 00 F7",
                                                    "F0 00 00 0E 0E 10 00 05 00 01 F7",
                                                    "F0 00 00 0E 0E 0B F7"}));
  EXPECT_EQ(window->windowTitle(), "Vantor (QS 6.1)");
  EXPECT_EQ(list("PrgList")->count(), 128);
  EXPECT_TRUE(messages.empty());
  // The user bank's name file is created at its full 128 entries of 15 bytes.
  EXPECT_EQ(files::readFile(home.file("0prbk.nam"))->size(), 1920u);
}

TEST_F(MainWindowTest, LoadAppliesTheStoredPlacementWithinItsBoundsAndClosingWritesIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The stored top is 10 pixels past half the available height, counted at 15 twips per pixel as
  // the test does, so it stays designed. The other values divide by 15: left 1500 gives 100,
  // height 9000 gives 600 and width 10500 gives 700.
  const int tooLowTop = (screen.height() / 2 + 10) * 15;
  const std::string stored = "[QS Settings]\r\n" + std::to_string(tooLowTop) +
                             "\r\n 1500\r\n9000\r\n10500\r\n";
  ASSERT_TRUE(files::writeFileAtomically(home.file("vte.ini"), stored));
  const int designedTop = window->frameGeometry().top();
  window->load();
  EXPECT_EQ(window->frameGeometry().left(), 100);
  EXPECT_EQ(window->frameGeometry().top(), designedTop);
  EXPECT_EQ(window->height(), 600);
  EXPECT_EQ(window->width(), 700);
  // Closing writes the file again; the top line is not checked because it now holds the designed
  // top.
  window->close();
  const auto lines = files::splitLines(*files::readFile(home.file("vte.ini")));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "[QS Settings]");
  // The stored " 1500" is written back without its leading space.
  EXPECT_EQ(lines[2], "1500");
  EXPECT_EQ(lines[3], "9000");
  EXPECT_EQ(lines[4], "10500");
}

// ---------------------------------------------------------------- joined to the instrument

// The virtual instrument, with every message the program sends it recorded.
class RecordingBackend : public midi::MidiBackend {
 public:
  // Wraps the virtual instrument so every output port it opens logs each message before passing it
  // on.
  explicit RecordingBackend(Scheduler& scheduler) : instrument_(scheduler) {}
  std::vector<std::string> outputNames() override { return instrument_.outputNames(); }
  std::vector<std::string> inputNames() override { return instrument_.inputNames(); }
  std::unique_ptr<midi::MidiOutPort> openOutput(int position) override {
    return std::make_unique<Out>(instrument_.openOutput(position), sent);
  }
  std::unique_ptr<midi::MidiInPort> openInput(int position, midi::MidiReceiver receiver) override {
    return instrument_.openInput(position, std::move(receiver));
  }
  midi::VirtualBackend& instrument() { return instrument_; }
  std::vector<std::string> sent;

 private:
  class Out : public midi::MidiOutPort {
   public:
    Out(std::unique_ptr<midi::MidiOutPort> port, std::vector<std::string>& log)
        : port_(std::move(port)), log_(log) {}
    // Logged before it is forwarded, so the log keeps the order of the wire even when the
    // instrument answers at once.
    void send(const SysexString& message) override {
      log_.push_back(hex(message));
      port_->send(message);
    }

   private:
    std::unique_ptr<midi::MidiOutPort> port_;
    std::vector<std::string>& log_;
  };
  midi::VirtualBackend instrument_;
};

class MainWindowLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guiApp();
    state.setQsModel(0);
    // Ports are opened and the transfers attached before the window exists, so its start-up
    // messages reach the instrument.
    host.Open_Ports();
    attachTransfers(host, transfers);
    context.backend = &backend;
    context.host = &host;
    context.transfers = &transfers;
    window = std::make_unique<MainWindow>(context);
    window->setMessageHandler([this](const QString& text) { messages.push_back(text); });
    panel = new ProgramPanel(context, state.program);
    window->setProgramPanel(panel);
    setup = std::make_unique<MidiSetupWindow>(host, state);
    link = std::make_unique<MainWindowLink>(*window, context, setup.get());
    window->load();
    scheduler.advance(Millis(500));  // the global reply
    // After the global reply has arrived, the log is cleared so each test sees only its own
    // messages.
    backend.sent.clear();
  }
  void TearDown() override {
    // Reset in reverse order of creation, so the link, built from the window, never outlives it.
    link.reset();
    window.reset();
  }
  QAction* menuItem(const QString& caption) {
    for (QAction* top : window->menuBar()->actions())
      if (QMenu* menu = top->menu())
        for (QAction* a : menu->actions())
          if (a->text() == caption) return a;
    return nullptr;
  }
  std::vector<std::string> takeSent() { return std::exchange(backend.sent, {}); }

  test::TempHome home;
  AppState state;
  ManualScheduler scheduler;
  RecordingBackend backend{scheduler};
  midi::MidiHost host{backend, scheduler, state};
  HostTransferPort port{host};
  ScriptedQuestions questions{0};
  Transfers transfers{state, scheduler, port, questions, home.path()};
  AppContext context{state, home.path(), &scheduler};
  std::unique_ptr<MainWindow> window;
  ProgramPanel* panel = nullptr;
  std::unique_ptr<MidiSetupWindow> setup;
  std::unique_ptr<MainWindowLink> link;
  std::vector<QString> messages;
};

TEST_F(MainWindowLinkTest, StartUpShowsTheGlobalStatusOfTheInstrument) {
  // The status text comes from the virtual instrument's reply to the start-up request; its program
  // select reads ON.
  EXPECT_TRUE(window->globalStatus().startsWith(" GM-")) << window->globalStatus().toStdString();
  EXPECT_TRUE(window->globalStatus().endsWith("MPS-ON")) << window->globalStatus().toStdString();
}

TEST_F(MainWindowLinkTest, ProgramClickFetchesAndTheReplyFillsTheWindowWithoutSending) {
  QListWidget* programs = window->findChild<QListWidget*>("PrgList");
  ASSERT_EQ(programs->count(), 128);
  programs->setCurrentRow(5);
  // The transmit channel is 0 here, so the status bytes are B0 and C0.
  EXPECT_EQ(takeSent(), (std::vector<std::string>{"B0 00 00", "C0 05"}));
  scheduler.advance(Millis(69));
  EXPECT_TRUE(takeSent().empty());
  scheduler.advance(Millis(1));
  EXPECT_EQ(takeSent(), std::vector<std::string>{"F0 00 00 0E 0E 03 00 F7"});

  scheduler.advance(Millis(500));  // the instrument answers; the window fills
  EXPECT_TRUE(takeSent().empty());
  ASSERT_EQ(state.currentProgramDump.size(), 408u);
  const QString name = QString::fromLatin1(Codes_To_Name(state.program.Name).c_str()).trimmed();
  ASSERT_FALSE(name.isEmpty());
  EXPECT_EQ(window->findChild<QListWidget*>("SoundNames")->item(0)->text(), name);
  // The user bank's entry now reads as the slot's content.
  EXPECT_EQ(programs->item(5)->text(), "05  " + name);
  // Once a whole program dump is held, writing the program becomes possible.
  EXPECT_TRUE(window->toolButton("writeprg")->isEnabled());
}

TEST_F(MainWindowLinkTest, TheLinkEnablesTheCommandsWhoseWindowsExist) {
  // The link installs handlers for these commands, so they are enabled.
  for (const char* caption : {"Receive ", "Midi Setup", "Load Single Program from Disk",
                              "Save current program to Deredozuvod"})
    EXPECT_TRUE(menuItem(caption)->isEnabled()) << caption;
  // These windows are not built here, so their commands keep no handler and stay disabled.
  for (const char* caption : {"Librarian", "Global Settings", "Mouse Piano"})
    EXPECT_FALSE(menuItem(caption)->isEnabled()) << caption;
}

TEST_F(MainWindowLinkTest, ModeMenuSendsTheModeSelectOnTheWire) {
  menuItem("&MIX Mode")->trigger();
  auto sent = takeSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "F0 00 00 0E 0E 0D 01 F7");
  // Mode select first and global request last, as with the recording port.
  EXPECT_EQ(sent.back(), "F0 00 00 0E 0E 0B F7");
  menuItem("&PROGRAM Mode")->trigger();
  sent = takeSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "F0 00 00 0E 0E 0D 00 F7");
}

TEST_F(MainWindowLinkTest, PastedProgramLandsInTheUserSlotOfTheInstrument) {
  QListWidget* programs = window->findChild<QListWidget*>("PrgList");
  programs->setCurrentRow(3);
  // 600 ms covers the 70 ms before the request plus the reply.
  scheduler.advance(Millis(600));
  const SysexString copied = state.currentProgramDump;
  ASSERT_EQ(copied.size(), 408u);
  QMenu* edit = window->menuBar()->actions()[1]->menu();
  emit edit->aboutToShow();
  // The Copy caption carries the received name, so it is built from the sound names list.
  menuItem("&Copy:  " + window->findChild<QListWidget*>("SoundNames")->item(0)->text())->trigger();

  programs->setCurrentRow(9);
  scheduler.advance(Millis(600));
  takeSent();
  emit edit->aboutToShow();
  QAction* paste = nullptr;
  // The Paste caption ends with the copied name, so the item is found by its prefix.
  for (QAction* a : edit->actions())
    if (a->text().startsWith("Paste ")) paste = a;
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  scheduler.advance(Millis(600));
  const auto sent = takeSent();
  ASSERT_EQ(sent.size(), 1u);
  // One dump, sent to user slot 9.
  EXPECT_EQ(sent[0].substr(0, 21), "F0 00 00 0E 0E 00 09 ");

  // Asking the instrument for slot 9 again gives the copied program.
  programs->setCurrentRow(2);
  scheduler.advance(Millis(600));
  programs->setCurrentRow(9);
  scheduler.advance(Millis(600));
  // Compared from byte 7, past the head whose opcode and slot differ between request and paste.
  EXPECT_EQ(state.currentProgramDump.substr(7), copied.substr(7));
  // Slot 9's entry is slot 3's entry with its number changed, since the name now comes from the
  // copied program.
  EXPECT_EQ(programs->item(9)->text(), programs->item(3)->text().replace(0, 2, "09"));
}

}  // namespace
}  // namespace vantor
