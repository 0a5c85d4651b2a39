// The pop-up menus of the main window and the sound windows against the
// built-in instrument: their items and enabled rules, pasting a sound paced by
// the paste queue with the main window disabled, cancelling it, initialising,
// the program list's copy, paste, library and initialise, and the clipboards
// outliving the windows. The journey at the end does what a user does with the
// right mouse button and reads the results back from the instrument.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/main_services.h"
#include "app/main_window.h"
#include "app/paste_progress.h"
#include "app/popup_menus.h"
#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "editors/program/modulation_window.h"
#include "editors/program/sound_window.h"
#include "editors/program/sound_windows.h"
#include "library/file_io.h"
#include "library/sound_library.h"
#include "library/ui/sound_library_window.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/sound_paste.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/recording_backend.h"
#include "support/app_stack.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Looks one level deep for an action with the given object name, or for a submenu with that name,
// in which case it returns the submenu's own action so that menu() reaches it; a null menu or no
// match gives nullptr, which callers dereference.
QAction* find(QMenu* menu, const QString& objectName) {
  if (!menu) return nullptr;
  for (QAction* a : menu->actions()) {
    if (a->objectName() == objectName) return a;
    if (a->menu() && a->menu()->objectName() == objectName) return a->menu()->menuAction();
  }
  return nullptr;
}

// Builds the main window, program panel, sound windows, pop-up menus and paste progress on
// test::AppStack, whose context, state, clock, backend, edits, transfers and qs() the tests use.
class PopupMenusTest : public ::testing::Test, protected test::AppStack {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(context);
    panel = new ProgramPanel(context, state.program);
    window->setProgramPanel(panel);
    link = std::make_unique<MainWindowLink>(*window, context);
    window->setMessageHandler([this](const QString& text) { told.push_back(text); });
    sounds = std::make_unique<SoundWindows>(context);
    joinSoundWindows(*window, *panel, *sounds);
    // Only the main window, the panel and the sound windows are handed to the menus here.
    menus = connectPopupMenus(context, *window, panel, sounds.get(), nullptr, nullptr);
    // Watches the edit queue, so that a paste disables the main window and shows progress until
    // the queue empties.
    progress = std::make_unique<PasteProgress>(*window, edits.queue());
    // The 500 ms advance lets the exchanges started by load() finish before a program is selected.
    window->load();
    clock.advance(Millis(500));
    selectProgram(0, 1);
    // Every test starts with bank 0, program 1 received in full.
    ASSERT_EQ(state.currentProgramDump.size(), kProgramDumpLength);
  }
  void TearDown() override {
    // Teardown runs in reverse order of creation: the progress watcher, menus, sound windows and
    // link are all built on the main window, so they go before it.
    progress.reset();
    menus.reset();
    sounds.reset();
    link.reset();
    window.reset();
  }

  // A program of the instrument arrives, as a list click fetches it.
  void selectProgram(int bank, int number) {
    // Clicks the bank tab as a user would, then has the transfers fetch the program; 600 ms is
    // enough for the dump to arrive.
    window->findChild<QTabBar*>("TabStrip0")->tabBarClicked(bank);
    transfers.selectProgram(bank, number);
    clock.advance(Millis(600));
  }
  // Reads what the instrument holds in program edit buffer 0, not the app's own copy, so tests can
  // check that edits really reached it.
  ProgramRecord instrumentProgram() {
    ProgramRecord r;
    Unpack_Prog(r, qs().programEditBuffer(0));
    return r;
  }
  QProgressBar* progressBar() { return window->findChild<QProgressBar*>("ProgressBar1"); }
  // Counts only the sent messages that parse as parameter edits and ignores dumps and other
  // traffic, so a sound paste shows as 120 and a pitch group as 7.
  std::size_t editMessagesSent() const {
    std::size_t n = 0;
    for (const auto& m : backend.sent) n += midi::parseEditParameterMessage(m).has_value() ? 1 : 0;
    return n;
  }

  std::unique_ptr<MainWindow> window;
  ProgramPanel* panel = nullptr;
  std::unique_ptr<MainWindowLink> link;
  std::unique_ptr<SoundWindows> sounds;
  std::unique_ptr<PopupMenus> menus;
  std::unique_ptr<PasteProgress> progress;
  std::vector<QString> told;
};

// ---------------------------------------------------------------- the sound menu

TEST_F(PopupMenusTest, SoundMenuItemsFollowTheClipboardAndTheSoundsLayout) {
  // Sound 2 becomes a drum sound, which disables Modulation on its menu but not Paste.
  state.program.Sound[1].DrumMode = 1;
  struct Case {
    int sound;
    bool copied;
    bool paste, modulation;
  };
  // Each case gives the sound, whether the clipboard is filled, and the expected Paste and
  // Modulation states: Paste follows the clipboard alone, while Modulation follows the sound's
  // drum mode.
  for (const Case& c : {Case{0, false, false, true}, Case{1, false, false, false}, Case{2, true, true, true},
                        Case{1, true, true, false}}) {
    if (c.copied) state.clipboards.sound = state.program.Sound[0];
    else state.clipboards.sound.reset();
    QMenu* m = menus->prepareSoundMenu(c.sound);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(find(m, "mnucopy")->text(), "&Copy Sound");
    EXPECT_TRUE(find(m, "mnucopy")->isEnabled());
    EXPECT_EQ(find(m, "mnupaste")->text(), "&Paste Sound");
    EXPECT_EQ(find(m, "mnupaste")->isEnabled(), c.paste) << c.sound << c.copied;
    // The menu numbers sounds from 1, so index 0 reads as Initialize Sound 1.
    EXPECT_EQ(find(m, "mnuinit")->text(), QString("Initialize Sound %1").arg(c.sound + 1));
    EXPECT_EQ(find(m, "mnuloadlib")->text(), "&Load from Library");
    EXPECT_EQ(find(m, "mnuaddlib")->text(), "&Add to Library");
    EXPECT_EQ(find(m, "mnumod")->text(), "&Modulation");
    EXPECT_EQ(find(m, "mnumod")->isEnabled(), c.modulation) << c.sound;
  }
}

TEST_F(PopupMenusTest, PastingASoundDisablesTheWindowShowsProgressAndIsOneUndoStep) {
  const ProgramRecord before = instrumentProgram();
  ASSERT_EQ(state.program.Sound[0].DrumMode, 0);
  find(menus->prepareSoundMenu(0), "mnucopy")->trigger();
  backend.sent.clear();
  // Pasting sound 1 onto sound 3 queues one edit per field instead of sending them at once.
  find(menus->prepareSoundMenu(2), "mnupaste")->trigger();
  // Nothing went yet; the window waits for the queue.
  EXPECT_EQ(editMessagesSent(), 0u);
  EXPECT_FALSE(window->menuBar()->isEnabled());
  EXPECT_FALSE(window->centralWidget()->isEnabled());
  EXPECT_FALSE(progress->cancelButton()->isHidden());
  // A paste is 120 edits sent one per millisecond: 60 ms in, the bar stands at 60; by 160 ms all
  // are sent, the window is enabled again and the bar is back at 0.
  EXPECT_EQ(progressBar()->maximum(), 120);
  clock.advance(Millis(60));
  EXPECT_EQ(progressBar()->value(), 60);
  clock.advance(Millis(100));
  EXPECT_EQ(editMessagesSent(), 120u);
  EXPECT_TRUE(window->menuBar()->isEnabled());
  EXPECT_TRUE(window->centralWidget()->isEnabled());
  EXPECT_TRUE(progress->cancelButton()->isHidden());
  EXPECT_EQ(progressBar()->value(), 0);
  // The panel shows it, the instrument holds it.
  EXPECT_EQ(panel->column(2).sndvolV->value(), state.program.Sound[0].Volume);
  const ProgramRecord after = instrumentProgram();
  // Every field of the paste order in the instrument's sound 3 now equals the copied sound 1.
  for (const SoundField* f : keyboardPasteOrder())
    EXPECT_EQ(f->get(after.Sound[2]), f->get(state.program.Sound[0])) << f->name;

  // A single undo restores the whole record, so the 120 edits count as one step.
  edits.path().undo();
  clock.advance(Millis(200));
  const ProgramRecord undone = instrumentProgram();
  for (const SoundField* f : keyboardPasteOrder())
    EXPECT_EQ(f->get(undone.Sound[2]), f->get(before.Sound[2])) << f->name;
  EXPECT_EQ(undone, before);
}

TEST_F(PopupMenusTest, InitialiseLeavesTheCopiedSoundOnTheClipboard) {
  state.program.Sound[0].Volume = 11;
  find(menus->prepareSoundMenu(0), "mnucopy")->trigger();
  find(menus->prepareSoundMenu(1), "mnuinit")->trigger();
  clock.advance(Millis(200));
  // Initialising writes the default sound, whose Volume is 99, both into state and onto the
  // instrument.
  EXPECT_EQ(state.program.Sound[1].Volume, 99);
  EXPECT_EQ(instrumentProgram().Sound[1].Volume, 99);
  // The clipboard still holds sound 1 with Volume 11, so pasting it over the initialised sound
  // brings 11 back.
  QAction* paste = find(menus->prepareSoundMenu(1), "mnupaste");
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  clock.advance(Millis(200));
  EXPECT_EQ(instrumentProgram().Sound[1].Volume, 11);
}

TEST_F(PopupMenusTest, CancelStopsTheQueueAndSaysWhichSoundIsIncomplete) {
  // Initialising is paced like a paste: after 30 ms, 30 of its 120 edits have gone when Cancel is
  // clicked, and the status line names sound 4 by its number counted from 1.
  find(menus->prepareSoundMenu(3), "mnuinit")->trigger();
  clock.advance(Millis(30));
  progress->cancelButton()->click();
  clock.advance(Millis(200));
  EXPECT_LT(editMessagesSent(), 120u);
  EXPECT_TRUE(window->menuBar()->isEnabled());
  EXPECT_TRUE(window->statusText().startsWith("Sound 4 on the instrument is incomplete: 30 of 120"))
      << window->statusText().toStdString();

  // Closing the main window cuts a running queue short and tells the user.
  find(menus->prepareSoundMenu(1), "mnuinit")->trigger();
  clock.advance(Millis(5));
  // Closing the window 5 ms into another queue stops the queue and reports the count through the
  // message handler rather than the status line.
  window->close();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].startsWith("Sound 2 on the instrument is incomplete: 5 of 120")) << told[0].toStdString();
  EXPECT_FALSE(edits.queue().running());
}

// ---------------------------------------------------------------- the program list menu

TEST_F(PopupMenusTest, ProgramListMenuOffersPasteOnlyInTheUserBankWithAProgramCopied) {
  struct Case {
    int bank;
    bool copied;
    bool paste, load;
  };
  // Each case restores the same received program and sets the clipboard, so cases differ only in
  // bank and clipboard.
  const SysexString current = state.currentProgramDump;
  ASSERT_EQ(current.size(), kProgramDumpLength);
  // In bank 0, Paste is enabled once a program is copied, and loading from disk is offered; banks
  // 1 and 5 refuse both, even with the clipboard filled.
  for (const Case& c : {Case{0, false, false, true}, Case{0, true, true, true}, Case{1, true, false, false},
                        Case{5, true, false, false}}) {
    window->findChild<QTabBar*>("TabStrip0")->tabBarClicked(c.bank);
    state.currentProgramDump = current;
    state.clipboards.program = c.copied ? current : SysexString();
    QMenu* m = menus->prepareListMenu(true);
    EXPECT_TRUE(find(m, "mnucopy")->text().startsWith("&Copy:  "));
    EXPECT_TRUE(find(m, "mnucopy")->isEnabled());
    EXPECT_EQ(find(m, "mnupaste")->isEnabled(), c.paste) << c.bank;
    // The Paste caption carries the copied program's name only when the clipboard holds one.
    EXPECT_EQ(find(m, "mnupaste")->text().startsWith("&Paste:  "), c.copied);
    EXPECT_EQ(find(m, "mnuaddlib")->text(), "Add Program to Library");
    EXPECT_EQ(find(m, "mnuinit")->text(), "&Initialize");
    EXPECT_TRUE(find(m, "mnusave")->text().startsWith("&Save "));
    EXPECT_EQ(find(m, "mnuload")->text(), "&Load Program from Disk");
    EXPECT_EQ(find(m, "mnuload")->isEnabled(), c.load) << c.bank;
  }
  // Nothing received: nothing to copy or save.
  state.currentProgramDump.clear();
  // With no program received, the Copy caption falls back to a plain text and both Copy and Save
  // are disabled.
  QMenu* m = menus->prepareListMenu(true);
  EXPECT_EQ(find(m, "mnucopy")->text(), "&Copy Program");
  EXPECT_FALSE(find(m, "mnucopy")->isEnabled());
  EXPECT_FALSE(find(m, "mnusave")->isEnabled());
  // The false argument gives the mix list's menu, whose captions speak of mixes.
  QMenu* mix = menus->prepareListMenu(false);
  EXPECT_EQ(find(mix, "mnuaddlib")->text(), "Add Cur Mix to Library");
  EXPECT_EQ(find(mix, "mnuload")->text(), "&Load Mix from Disk");
}

TEST_F(PopupMenusTest, ClipboardsOutliveTheWindowsThatFilledThem) {
  find(menus->prepareListMenu(true), "mnucopy")->trigger();
  find(menus->prepareSoundMenu(0), "mnucopy")->trigger();
  // Latin-1 decoding and trimming turn this name into the text the Paste caption should show.
  const std::string name = Codes_To_Name(state.program.Name);
  // The main window and its menus go; new ones see the clipboards.
  progress.reset();
  // The watcher, menus and link are built on the old window, so they go before it; the fresh
  // window gets menus with no panel or sound windows.
  menus.reset();
  link.reset();
  window.reset();
  window = std::make_unique<MainWindow>(context);
  menus = connectPopupMenus(context, *window, nullptr, nullptr, nullptr, nullptr);
  window->findChild<QTabBar*>("TabStrip0")->tabBarClicked(0);
  QAction* paste = find(menus->prepareListMenu(true), "mnupaste");
  EXPECT_TRUE(paste->isEnabled());
  // The program clipboard lives in state, so a menu built for a new window still offers the old
  // copy under its name.
  EXPECT_EQ(paste->text(), "&Paste:  " + QString::fromLatin1(name.c_str()).trimmed());
  EXPECT_TRUE(find(menus->prepareSoundMenu(3), "mnupaste")->isEnabled());
}

TEST_F(PopupMenusTest, AddProgramToLibraryAppendsToTheChosenFileAndAVanishedFileSaysSo) {
  // The file starts empty, so afterwards its contents are exactly what was appended.
  const auto library = home.file("Mine.qlp");
  ASSERT_TRUE(files::writeFileAtomically(library, "", nullptr));
  const auto gone = home.file("Gone.qlp");
  PopupOpeners o = menus->openers();
  // Replaces only the library list of the openers; the second entry points at a file that was
  // never created.
  o.libraryFiles = [&](bool programs) {
    EXPECT_TRUE(programs);
    return std::vector<std::pair<std::string, std::string>>{{"Mine", library.string()}, {"Gone", gone.string()}};
  };
  menus->setOpeners(o);
  QMenu* sub = find(menus->prepareListMenu(true), "mnuaddlib")->menu();
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->actions().size(), 2);
  EXPECT_EQ(sub->actions()[0]->text(), "Mine");
  // Two triggers append the current dump twice rather than overwriting it.
  sub->actions()[0]->trigger();
  sub->actions()[0]->trigger();
  EXPECT_EQ(fileText(library), state.currentProgramDump + state.currentProgramDump);
  // The missing file is reported through the message handler and is not created.
  sub->actions()[1]->trigger();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].contains("no longer exists"));
  EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(PopupMenusTest, InitialiseProgramSendsTheInitialProgramAsTheEditBuffer) {
  backend.sent.clear();
  find(menus->prepareListMenu(true), "mnuinit")->trigger();
  clock.advance(Millis(100));
  ASSERT_FALSE(backend.sent.empty());
  // The initial program for the instrument's model, retargeted as an edit-buffer dump for slot 0,
  // must be the first message sent and also become the current dump.
  const SysexString expected = midi::Retarget(Init_Prog(state.qsModel()), midi::op::EditProgramDump, 0);
  EXPECT_EQ(backend.sent.front(), expected);
  EXPECT_EQ(state.currentProgramDump, expected);
  // Only the bytes from the eighth on are compared with what the instrument holds.
  EXPECT_EQ(qs().programEditBuffer(0).substr(7), expected.substr(7));
  EXPECT_EQ(state.program, initialProgramRecord());
}

TEST_F(PopupMenusTest, MixListMenuCopiesPastesIntoAUserMixAndInitialisesTheMix) {
  window->setMixMode(false);
  window->findChild<QTabBar*>("TabStrip1")->tabBarClicked(0);
  // Mix 2 of bank 0 is fetched and copied, and then mix 5 is fetched so that it becomes the paste
  // target.
  transfers.selectMix(0, 2);
  clock.advance(Millis(600));
  ASSERT_EQ(state.currentMixDump.size(), kMixDumpLength);
  const SysexString copied = state.currentMixDump;
  find(menus->prepareListMenu(false), "mnucopy")->trigger();
  transfers.selectMix(0, 5);
  clock.advance(Millis(600));
  QAction* paste = find(menus->prepareListMenu(false), "mnupaste");
  // The Paste caption names the copied mix, as it does for programs.
  EXPECT_EQ(paste->text(), "&Paste:  " + QString::fromLatin1(Peek_Mix_Name(copied).c_str()).trimmed());
  ASSERT_TRUE(paste->isEnabled());
  // Checking first makes the later equality show that the paste wrote the slot.
  ASSERT_NE(qs().userMix(5).substr(7), copied.substr(7)) << "the slot holds another mix before";
  paste->trigger();
  clock.advance(Millis(600));
  EXPECT_EQ(qs().userMix(5).substr(7), copied.substr(7));

  // Initialise sends the initial mix to the instrument's mix edit buffer and makes it the current
  // dump.
  find(menus->prepareListMenu(false), "mnuinit")->trigger();
  clock.advance(Millis(100));
  EXPECT_EQ(qs().mixEditBuffer().substr(7), Init_Mix().substr(7));
  EXPECT_EQ(state.currentMixDump.substr(7), Init_Mix().substr(7));
}

// ---------------------------------------------------------------- the sound windows' menus

TEST_F(PopupMenusTest, SoundEditorMenuOffersOnlyKeyboardSoundsAndPastesOneGroup) {
  // Sound 2 is a drum sound and sounds 3 and 4 are keyboard sounds; sound 4 gets a tuning and a
  // filter value so the groups can be told apart.
  state.program.Sound[1].DrumMode = 1;
  state.program.Sound[2].DrumMode = 0;
  state.program.Sound[3].DrumMode = 0;
  state.program.Sound[3].SemiTune = 5;
  state.program.Sound[3].FilterFreq = 40;
  SoundX* editor = sounds->open(0);
  ASSERT_NE(editor, nullptr);
  // The second argument is the group under the mouse, here the panel holding SemiTune; the switch
  // callback is not used in this part.
  QMenu* m = menus->prepareSoundEditorMenu(0, editor->panelAt(editor->valueControl("SemiTune")), [](int) {});
  QMenu* to = find(m, "mnuswitch")->menu();
  QMenu* from = find(m, "mnupastefrom")->menu();
  ASSERT_EQ(to->actions().size(), 4);
  ASSERT_EQ(from->actions().size(), 4);
  // Sound 1 is the editor's own and sound 2 is a drum sound, so only sounds 3 and 4 are enabled in
  // both submenus.
  const bool offered[4] = {false, false, true, true};  // its own sound and the drum sound are not
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(to->actions()[s]->text(), QString("Sound &%1").arg(s + 1));
    EXPECT_EQ(to->actions()[s]->isEnabled(), offered[s]) << s;
    EXPECT_EQ(from->actions()[s]->isEnabled(), offered[s]) << s;
  }
  EXPECT_EQ(find(m, "mnumod")->text(), "&Modulation");
  EXPECT_EQ(find(m, "mnupiano")->text(), "S&how Piano");
  EXPECT_EQ(find(m, "mnujoy")->text(), "&Joystick");
  backend.sent.clear();
  // Pasting from sound 4 copies only the pitch group: seven edits, after which SemiTune becomes 5
  // while FilterFreq keeps its own value.
  from->actions()[3]->trigger();
  clock.advance(Millis(50));
  EXPECT_EQ(editMessagesSent(), 7u);  // the pitch group
  EXPECT_EQ(state.program.Sound[0].SemiTune, 5);
  EXPECT_NE(state.program.Sound[0].FilterFreq, 40);
  EXPECT_EQ(instrumentProgram().Sound[0].SemiTune, 5);

  // "Switch to...": the window now shows sound 3.
  m = menus->prepareSoundEditorMenu(0, -1, [this, editor](int s) { sounds->switchTo(*editor, s); });
  find(m, "mnuswitch")->menu()->actions()[2]->trigger();
  EXPECT_EQ(editor->sound(), 2);
  EXPECT_EQ(sounds->window(2), editor);
  EXPECT_EQ(sounds->window(0), nullptr);
  // A group of -1 means none is under the mouse, so even keyboard sound 1 cannot be pasted from.
  EXPECT_FALSE(find(menus->prepareSoundEditorMenu(2, -1, [](int) {}), "mnupastefrom")->menu()->actions()[0]->isEnabled())
      << "no group under the mouse: nothing to paste";
}

TEST_F(PopupMenusTest, SoundChoiceMenuChoosesKeyboardSoundsAndOpensModulationElsewhere) {
  state.program.Sound[2].DrumMode = 1;
  int chosen = -1;
  // The first four items are the sounds, with drum sound 3 disabled; the fifth stays enabled only
  // when the argument is false.
  QMenu* m = menus->prepareSoundChoiceMenu(false, [&](int s) { chosen = s; });
  ASSERT_EQ(m->actions().size(), 5);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(m->actions()[s]->text(), QString("Sound &%1").arg(s + 1));
    EXPECT_EQ(m->actions()[s]->isEnabled(), s != 2);
  }
  EXPECT_TRUE(m->actions()[4]->isEnabled());
  // Choosing a sound calls back and also makes it the state's current sound.
  m->actions()[3]->trigger();
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(state.currentSound, 3);
  EXPECT_FALSE(menus->prepareSoundChoiceMenu(true, [](int) {})->actions()[4]->isEnabled());

  // The modulation window's right mouse button brings it, and a choice retargets it.
  ModulationWindow* mod = sounds->openModulation(0);
  ASSERT_NE(mod, nullptr);
  // A context menu event at a point inside the modulation window opens its sound choice menu as
  // the active popup.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), mod->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(mod, &event);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  // Item 1 is sound 2, so the window now edits sound index 1; the popup is then hidden so that
  // none stays open.
  popup->actions()[1]->trigger();
  popup->hide();
  EXPECT_EQ(mod->sound(), 1);
}

TEST_F(PopupMenusTest, SoundLibraryEntryPastesIntoTheChosenSound) {
  SoundRecord wanted = defaultSound();
  wanted.Volume = 42;
  std::string text = files::Sound_To_Text(wanted);
  files::ui::SoundLibraryWindow library(context);
  // The library pastes through the menus' pasteSoundText, which puts the entry into the given
  // sound and leaves the sound clipboard untouched.
  library.setSoundPaster([this](const std::string& t, int s) { return menus->pasteSoundText(t, s); });
  QMenu* m = library.prepareListMenu();
  // The per-sound items need a selected entry.
  EXPECT_FALSE(m->findChild<QAction*>("mnusound2")->isEnabled()) << "nothing selected";
  ASSERT_TRUE(files::writeFileAtomically(home.file("x.qss"), files::writeSoundLibrary({{"Mine", text}}), nullptr));
  library.readLibrary(home.file("x.qss"));
  // The last row is the entry just read from the file.
  library.entryList()->setCurrentRow(library.entryList()->count() - 1);
  m = library.prepareListMenu();
  // Searches the top level only, like find, but by each action's own object name.
  QAction* sound2 = nullptr;
  for (QAction* a : m->actions())
    if (a->objectName() == "mnusound2") sound2 = a;
  ASSERT_NE(sound2, nullptr);
  EXPECT_EQ(sound2->text(), "Sound &2");
  ASSERT_TRUE(sound2->isEnabled());
  sound2->trigger();
  // Pasted into index 1, the entry's Volume of 42 lands in the instrument's sound 2.
  clock.advance(Millis(200));
  EXPECT_EQ(instrumentProgram().Sound[1].Volume, 42);
  EXPECT_FALSE(state.clipboards.sound.has_value()) << "the clipboard is left alone";

  // "Add New", "C&opy" and "P&aste": pasted entries run past the end by appending.
  const std::size_t before = library.entries().size();
  // Add New appends an entry described as Initial Sound.
  library.addNew();
  ASSERT_EQ(library.entries().size(), before + 1);
  EXPECT_EQ(library.entries().back().description, "Initial Sound");
  QListWidget* list = library.entryList();
  list->clearSelection();
  // Selects the last two entries, the loaded sound and the new one, for copying.
  list->item(static_cast<int>(before) - 1)->setSelected(true);
  list->item(static_cast<int>(before))->setSelected(true);
  library.copySelected();
  list->setCurrentRow(static_cast<int>(before));
  // Paste writes from the current row on and appends whatever runs past the end: with the last row
  // current, the two copies overwrite it and add one more, so the list grows by one to before + 2,
  // holding the loaded sound and then Initial Sound.
  library.pasteCopied();
  ASSERT_EQ(library.entries().size(), before + 2);
  EXPECT_EQ(library.entries()[before].soundText, text);
  EXPECT_EQ(library.entries()[before + 1].description, "Initial Sound");
}

// ---------------------------------------------------------------- the journey

TEST_F(PopupMenusTest, JourneyCopySoundInitialiseAndPasteProgramsBetweenUserSlots) {
  // Presses and releases the right button at a point in the widget and returns the popup that
  // opened, or null if none did.
  auto rightClick = [&](QWidget* w) {
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(3, 3));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  };
  // Fails the test unless the item exists and is enabled; the menu is hidden before the action
  // runs.
  auto choose = [](QMenu* menu, const char* item) {
    ASSERT_NE(menu, nullptr);
    QAction* a = find(menu, item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    menu->hide();
    a->trigger();
  };
  // Sends the context menu event to the list's viewport at the centre of the row, where a right
  // click on that entry would land.
  auto listMenu = [&](QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QContextMenuEvent event(QContextMenuEvent::Mouse, r.center(), list->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(list->viewport(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  };

  // Copy sound 1 to sound 3 from the sound columns.
  choose(rightClick(panel->column(0).sndgrp), "mnucopy");
  choose(rightClick(panel->column(2).sndgrp), "mnupaste");
  // Each edit queue gets 200 ms, more than the 120 ms one sound takes.
  clock.advance(Millis(200));
  // Initialise sound 2.
  choose(rightClick(panel->column(1).sndgrp), "mnuinit");
  clock.advance(Millis(200));
  // On the instrument, sound 3 now matches sound 1 and sound 2 matches the default sound, field by
  // field.
  ProgramRecord held = instrumentProgram();
  for (const SoundField* f : keyboardPasteOrder()) {
    EXPECT_EQ(f->get(held.Sound[2]), f->get(held.Sound[0])) << f->name;
    EXPECT_EQ(f->get(held.Sound[1]), f->get(defaultSound())) << f->name;
  }

  // Paste user program 3 into user slot 7: the right mouse button selects the
  // entry, which arrives from the instrument while the menu is open.
  QListWidget* programs = window->findChild<QListWidget*>("PrgList");
  // Opening the menu selects the row; the menu is then closed and 600 ms let the program arrive
  // before the real choice is made.
  auto select = [&](int row) {
    QMenu* m = listMenu(programs, row);
    ASSERT_NE(m, nullptr);
    m->hide();
    clock.advance(Millis(600));
  };
  select(3);
  choose(listMenu(programs, 3), "mnucopy");
  clock.advance(Millis(600));
  const SysexString copied = state.clipboards.program;
  // After the copy and 600 ms, the clipboard holds a full dump that matches user program 3 from
  // its eighth byte on.
  ASSERT_EQ(copied.size(), kProgramDumpLength);
  EXPECT_EQ(copied.substr(7), qs().userProgram(3).substr(7));
  select(7);
  // Checking before the paste makes the later equality show that the slot was written.
  ASSERT_NE(qs().userProgram(7).substr(7), copied.substr(7)) << "the slot holds another program before";
  choose(listMenu(programs, 7), "mnupaste");
  clock.advance(Millis(600));
  EXPECT_EQ(qs().userProgram(7).substr(7), copied.substr(7));

  // Initialise the program.
  choose(listMenu(programs, 7), "mnuinit");
  clock.advance(Millis(600));
  // Initialise leaves the initial program for the instrument's model in program edit buffer 0.
  EXPECT_EQ(qs().programEditBuffer(0).substr(7), Init_Prog(state.qsModel()).substr(7));
}

}  // namespace
}  // namespace vantor
