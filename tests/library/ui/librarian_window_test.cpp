// The librarian windows on the built-in instrument: files listed, created,
// added and dropped; entries found by typing, auditioned, written to a user
// slot, added, renamed and deleted; the effects librarian's limit and write
// panel; the effect library's bank transmit; the sound library and the
// wave-name editor.

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <deque>
#include <gtest/gtest.h>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "library/bank_cache.h"
#include "library/dump_fixtures.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/librarian_files.h"
#include "library/sound_library.h"
#include "library/ui/effect_library_window.h"
#include "library/ui/file_dialogs.h"
#include "library/ui/librarian_prompts.h"
#include "library/ui/librarians.h"
#include "library/ui/sound_library_window.h"
#include "library/ui/wave_name_editor.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "model/names/model_tables.h"
#include "model/packing.h"
#include "model/program.h"
#include "support/app_stack.h"
#include "support/temp_home.h"
#include "support/recording_backend.h"
#include "tools/keyboard_player.h"

namespace vantor::files::ui {
namespace {

using test::RecordingBackend;

// Keeps only the titles of the dialogs it is asked to show; an empty queue answers like a cancel.
class ScriptedChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget*, const FileDialogSpec& layout, const std::filesystem::path&,
                                              const QString&) override {
    titles.push_back(layout.title);
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<std::string> titles;
};

// A user-program dump built from the initial program record with the given name, used to fill
// library files by hand.
SysexString namedProgram(const std::string& name, int number = 0) {
  ProgramRecord r = initialProgramRecord();
  r.Name = Name_To_Codes(name);
  return buildDump(op::UserProgramDump, number, Pack_Prog(r, 0));
}

// Data bytes of a dump: everything after the header.
std::string body(const SysexString& dump) { return dump.substr(kDumpHeadLength); }

// The program with the built-in instrument, the main window and its librarians.
class Librarian : public ::testing::Test, protected test::AppStack {
 protected:
  // Librarian prompts are replaced by stubs that record their text: ask answers with answerYes,
  // and describe returns the next queued description or, if none is queued, the text it was
  // offered.
  void SetUp() override {
    lastFolders().clear();
    setFileChooser(&chooser);
    auto& p = librarianPrompts();
    p.ask = [this](QWidget*, const QString& text) {
      asked << text;
      return answerYes;
    };
    p.inform = [this](QWidget*, const QString& text) { informed << text; };
    p.describe = [this](QWidget*, const QString& title, const QString&, const QString& text, int maxLength) {
      described << title + ": " + text;
      // The stub cuts the answer to the maxLength the librarian passes, so the 85- and
      // 80-character limits checked later come from what the librarian asks for.
      const QString answer = descriptions.empty() ? text : descriptions.front();
      if (!descriptions.empty()) descriptions.pop_front();
      return answer.left(maxLength);
    };
    // The window, its program panel, the link and the librarians are built in this order, and the
    // librarians are connected to the window's program panel.
    window = std::make_unique<MainWindow>(context);
    window->setProgramPanel(new ProgramPanel(context, state.program));
    link = std::make_unique<MainWindowLink>(*window, context);
    librarians = connectLibrarians(*window, qobject_cast<ProgramPanel*>(window->programPanel()), context);
    window->load();
    // Moves the test clock on after load, so whatever the load sends reaches the instrument before
    // the test starts.
    clock.advance(Millis(500));
  }
  void TearDown() override {
    // Destroyed in reverse order of creation, librarians first, since they were connected to the
    // window.
    librarians.reset();
    link.reset();
    window.reset();
    setFileChooser(nullptr);
    // Restores the prompts, so stubs that capture this fixture do not outlive it.
    resetLibrarianPrompts();
  }

  // A click in the main window's list, answered by the instrument.
  void selectProgram(int bank, int number) {
    transfers.selectProgram(bank, number);
    // A second of test time lets the instrument answer; the answer fills state.currentProgramDump.
    clock.advance(Millis(1000));
  }

  std::unique_ptr<MainWindow> window;
  std::unique_ptr<MainWindowLink> link;
  std::unique_ptr<Librarians> librarians;

  ScriptedChooser chooser;
  QStringList asked, informed, described;
  std::deque<QString> descriptions;
  bool answerYes = true;
};

TEST_F(Librarian, JourneyKeepAProgramAuditionItAndWriteItToAUserSlot) {
  // The user picks a preset program on the instrument, then opens the
  // librarian from the main window's File menu (Ctrl+H).
  selectProgram(1, 5);
  // Bank 1 is shown as a preset bank; this dump is the one the journey keeps.
  const SysexString preset = state.currentProgramDump;
  ASSERT_EQ(preset.size(), kProgramDumpLength);
  const std::string presetName = recordName(DumpKind::Program, preset);
  window->action(MainCommand::Librarian)->trigger();
  LibrarianWindow* lib = librarians->window(LibrarianKind::Program);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->windowTitle(), "QS Programs");
  EXPECT_TRUE(tools::notePlayerInstalled(lib)) << "its keys play notes";

  // Create a library, add the current program.
  chooser.answers.push_back(home.file("Favourites.qlp"));
  // The new library is listed by its file name without the extension.
  lib->createLibrary();
  ASSERT_EQ(lib->fileList()->count(), 1);
  EXPECT_EQ(lib->fileList()->item(0)->text(), "Favourites");
  EXPECT_EQ(chooser.titles.back(), "Create New Program Library ");
  // The pop-up's "Add Program to Library" submenu offers it.
  const auto offered = librarians->libraryFiles(LibrarianKind::Program);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].first, "Favourites");
  ASSERT_TRUE(lib->addCurrentEnabled());
  EXPECT_EQ(lib->addCurrentCaption(), QString::fromStdString("Add: " + presetName));
  lib->addCurrent();
  // The library file now holds exactly one program dump.
  EXPECT_EQ(readFile(home.file("Favourites.qlp"))->size(), kProgramDumpLength);
  // The shown entry is the program name followed by one blank.
  ASSERT_EQ(lib->shownEntries(), QStringList{QString::fromStdString(presetName + " ")});

  // Another program, so the audition visibly changes the edit buffer.
  selectProgram(0, 3);
  // A different program in the edit buffer makes the audition's effect visible.
  ASSERT_NE(body(state.currentProgramDump), body(preset));
  backend.sent.clear();
  lib->audition(0);
  ASSERT_EQ(backend.sent.size(), 1u);
  // The audition sends the kept dump retargeted to the edit-program dump, number 0, and updates
  // the current program but not the bank store.
  EXPECT_EQ(backend.sent[0], midi::Retarget(preset, midi::op::EditProgramDump, 0));
  clock.advance(Millis(500));  // the message reaches the instrument
  EXPECT_EQ(body(instrument.instrument().programEditBuffer(0)), body(preset)) << "the edit buffer holds it";
  EXPECT_EQ(state.currentProgramDump, backend.sent[0]);
  EXPECT_EQ(transfer_records::currentProgramName(state), presetName);
  // Kept to show below that the audition wrote no name into the user bank.
  const std::string slot3Before = state.programNames[0][3];

  // "Write to QS" needs the user bank shown and a slot chosen: user slot 17.
  selectProgram(0, 17);
  lib->entryList()->setCurrentIndex(lib->entryList()->model()->index(0, 0));
  ASSERT_TRUE(lib->writeToQsEnabled());
  backend.sent.clear();
  lib->writeToQs();
  ASSERT_EQ(backend.sent.size(), 1u);
  // Bytes 5 and 6 are 0x00 and 0x11; 0x11 is 17, the selected user slot.
  EXPECT_EQ(backend.sent[0].substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x00, 0x11}));
  EXPECT_EQ(body(backend.sent[0]), body(preset));
  clock.advance(Millis(500));
  EXPECT_EQ(body(instrument.instrument().userProgram(17)), body(preset)) << "the instrument's slot";
  EXPECT_EQ(body(state.programBankDumps[0][17]), body(preset)) << "the store";
  EXPECT_NE(state.programNames[0][17].find(presetName), std::string::npos) << "the name list";
  // The write also updates the on-disk name cache for program bank 0.
  const auto cache = readFile(nameCachePath(home.path(), DumpKind::Program, 0));
  ASSERT_TRUE(cache);
  EXPECT_NE(cache->find(presetName), std::string::npos) << "the name cache";
  auto* list = window->findChild<QListWidget*>("PrgList");
  ASSERT_NE(list, nullptr);
  // The main list's row 17 shows at least the first five characters of the name.
  EXPECT_TRUE(list->item(17)->text().contains(QString::fromStdString(presetName.substr(0, 5)))) << "the list";
  EXPECT_EQ(state.programNames[0][3], slot3Before) << "the audition stored nothing";

  // Not while a preset bank is shown.
  selectProgram(1, 2);
  EXPECT_FALSE(lib->writeToQsEnabled());

  // Restart: the list file brings the library back as it was left.
  librarians.reset();
  // Reconnected without a program panel; opening reads the saved list file and restores the same
  // file and its one entry.
  librarians = connectLibrarians(*window, nullptr, context);
  LibrarianWindow* again = librarians->open(LibrarianKind::Program);
  ASSERT_EQ(again->fileList()->count(), 1);
  EXPECT_EQ(again->shownEntries().size(), 1);
}

// Four intact programs and one with 20 bytes cut from its middle: the intact ones are listed and
// the broken one reported separately.
TEST_F(Librarian, SearchRenameDeleteAndDamagedRecords) {
  std::string data;
  for (const char* name : {"Grand Pno", "Warm Pad", "PadSweep", "Bass One"}) data += namedProgram(name);
  SysexString bad = namedProgram("Broken");
  bad.erase(300, 20);
  data += bad;
  ASSERT_TRUE(writeFileAtomically(home.file("mine.qlp"), data));
  chooser.answers.push_back(home.file("mine.qlp"));
  LibrarianWindow* lib = librarians->open(LibrarianKind::Program);
  lib->addFile();
  ASSERT_EQ(lib->shownEntries().size(), 4);
  ASSERT_EQ(lib->damagedLines().size(), 1);
  // Each intact record is 408 bytes, so the fifth starts at 4 × 408 = 1632.
  EXPECT_TRUE(lib->damagedLines()[0].startsWith("Record 5 (at byte 1632)"));

  // Typing filters as you type, in any case.
  lib->searchBox()->setText("pAd");
  // Matching ignores case, and shown names are padded with blanks to a fixed width.
  EXPECT_EQ(lib->shownEntries(), (QStringList{"Warm Pad   ", "PadSweep   "}));
  // Rename the second shown entry (PadSweep): the name inside the dump changes on disk.
  lib->entryList()->setCurrentIndex(lib->entryList()->model()->index(1, 0));
  descriptions.push_back("Sweeper");
  // The rename rewrites the name inside the dump in the file, so the new name shows once the
  // filter is cleared.
  lib->renameEntry();
  lib->searchBox()->clear();
  EXPECT_EQ(lib->shownEntries(), (QStringList{"Grand Pno  ", "Warm Pad   ", "Sweeper    ", "Bass One   "}));
  // Delete the first, after asking.
  lib->entryList()->setCurrentIndex(lib->entryList()->model()->index(0, 0));
  // One confirmation is asked, answered yes by the stub, before the entry is removed from the
  // file.
  lib->deleteEntry();
  EXPECT_EQ(asked.size(), 1);
  const auto read = readLibrarianFile(DumpKind::Program, home.file("mine.qlp"));
  ASSERT_EQ(read.entries.size(), 3u);
  // After Grand Pno is gone, Sweeper is entry 1; the stored text is one blank shorter than the
  // shown entry.
  EXPECT_EQ(read.entries[1].text, "Sweeper   ");
  // The damaged record's bytes are written back as they were read.
  EXPECT_NE(readFile(home.file("mine.qlp"))->find(bad), std::string::npos) << "the damaged record stays as it was";

  // A bank file in the list takes no new entries and no renames.
  ASSERT_TRUE(writeFileAtomically(home.file("bank.qbp"), joinRecords(test::makeBank(DumpKind::Program, 0))));
  chooser.answers.push_back(home.file("bank.qbp"));
  lib->addFile();
  // The generated bank holds 128 programs, all listed, but the file is read-only for adds, renames
  // and deletes.
  EXPECT_EQ(lib->shownEntries().size(), 128);
  EXPECT_FALSE(lib->addCurrentEnabled());
  lib->entryList()->setCurrentIndex(lib->entryList()->model()->index(0, 0));
  lib->writeToQsEnabled();  // the Options menu's states
  EXPECT_FALSE(lib->action("mnurename")->isEnabled());
  EXPECT_FALSE(lib->action("mnudelete")->isEnabled());

  // A single program file is not taken.
  ASSERT_TRUE(writeFileAtomically(home.file("one.qsp"), namedProgram("Single")));
  chooser.answers.push_back(home.file("one.qsp"));
  lib->addFile();
  // The single-program file is refused, so only mine.qlp and the bank file are listed.
  EXPECT_EQ(lib->fileList()->count(), 2);
}

TEST_F(Librarian, MixLibrarianListsADumpAllFilesMixesAndWritesToTheShownUserSlot) {
  // The instrument's dump-all output is listed as a mix library: its 100 mixes are shown.
  ASSERT_TRUE(writeFileAtomically(home.file("all.syx"), instrument.instrument().dumpAll()));
  state.qsMode = QsMode::Mix;
  window->action(MainCommand::Librarian)->trigger();
  LibrarianWindow* lib = librarians->window(LibrarianKind::Mix);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->windowTitle(), "QS Mixes");
  chooser.answers.push_back(home.file("all.syx"));
  lib->addFile();
  EXPECT_EQ(chooser.titles.back(), "Load Mix(s) File");
  ASSERT_EQ(lib->shownEntries().size(), 100);
  EXPECT_FALSE(lib->addCurrentEnabled()) << "a dump-all file takes no new entries";

  // Showing user mix 7 makes it the write target.
  transfers.selectMix(0, 7);
  clock.advance(Millis(1000));
  lib->entryList()->setCurrentIndex(lib->entryList()->model()->index(3, 0));
  ASSERT_TRUE(lib->writeToQsEnabled());
  EXPECT_TRUE(lib->action("mnuwrite")->text().startsWith("Write to UB "));
  const SysexString mix3 = instrument.instrument().userMix(3);
  backend.sent.clear();
  lib->writeToQs();
  ASSERT_EQ(backend.sent.size(), 1u);
  // Entry 3 is user mix 3 from the dump-all, sent retargeted to the mix dump for slot 7.
  EXPECT_EQ(backend.sent[0], midi::Retarget(mix3, midi::op::MixDump, 7));
  clock.advance(Millis(500));
  EXPECT_EQ(body(instrument.instrument().userMix(7)), body(mix3));
  // The store's slot 7 holds exactly the message that was sent.
  EXPECT_EQ(state.mixBankDumps[0][7], backend.sent[0]);
}

TEST_F(Librarian, AVanishedFileIsOfferedForRemovalAndNeverCreated) {
  ASSERT_TRUE(writeFileAtomically(home.file("gone.qlp"), namedProgram("One")));
  ASSERT_TRUE(writeFileAtomically(home.file("kept.qlp"), namedProgram("Two")));
  // A list file naming both libraries is saved before the librarian opens; then one of them is
  // deleted.
  LibraryList list(LibrarianKind::Program, home.path());
  list.add(home.file("gone.qlp").string());
  list.add(home.file("kept.qlp").string());
  ASSERT_TRUE(list.save());
  std::filesystem::remove(home.file("gone.qlp"));

  // Opening finds gone.qlp missing and asks once; answering no keeps it listed and the file is not
  // recreated.
  answerYes = false;
  LibrarianWindow* lib = librarians->open(LibrarianKind::Program);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains("no longer exists"));
  EXPECT_FALSE(std::filesystem::exists(home.file("gone.qlp")));
  EXPECT_TRUE(lib->shownEntries().isEmpty());
  EXPECT_EQ(lib->fileList()->count(), 2) << "kept when the user says no";

  // Adding to a file that vanished after it was listed creates nothing either.
  lib->selectFile(1);
  selectProgram(1, 0);
  std::filesystem::remove(home.file("kept.qlp"));
  // Adding to a file that vanished after listing asks again and still creates no file.
  lib->addCurrent();
  EXPECT_FALSE(std::filesystem::exists(home.file("kept.qlp")));
  EXPECT_EQ(asked.size(), 2);
  ASSERT_TRUE(writeFileAtomically(home.file("kept.qlp"), namedProgram("Two")));

  answerYes = true;
  // Leaving and coming back to the vanished file asks again; with yes it is dropped from the
  // window and from the saved list file.
  lib->selectFile(1);
  lib->selectFile(0);
  EXPECT_FALSE(std::filesystem::exists(home.file("gone.qlp")));
  ASSERT_EQ(lib->fileList()->count(), 1);
  EXPECT_EQ(lib->fileList()->item(0)->text(), "kept");
  EXPECT_EQ(readLibraryList(libraryListPath(home.path(), LibrarianKind::Program)).size(), 1u);
}

TEST_F(Librarian, EffectsLibrarianAddsUpTo128RenamesInTheFileAndWritesThroughItsPanel) {
  // 127 entries: the 128th is taken, the 129th refused with a message.
  std::string data;
  // 127 records named FX 1 to FX 127, one short of the 128-entry limit.
  for (int k = 0; k < 127; ++k) data += effectLibraryRecord("FX " + std::to_string(k + 1), test::makeEffects(8, 0, k));
  ASSERT_TRUE(writeFileAtomically(home.file("fx.lfx"), data));
  chooser.answers.push_back(home.file("fx.lfx"));
  LibrarianWindow* lib = librarians->open(LibrarianKind::Effect);
  lib->addFile();
  ASSERT_EQ(lib->shownEntries().size(), 127);
  ASSERT_TRUE(lib->addCurrentEnabled());
  lib->addCurrent();
  // The add first asks the instrument for its current effects; once the answer arrives, the
  // description prompt offers FX 128, the next number.
  clock.advance(Millis(500));  // the instrument answers; the name dialog opens
  ASSERT_EQ(described.size(), 1);
  EXPECT_EQ(described[0], "Change Effect Description: FX 128");
  EXPECT_EQ(readFile(home.file("fx.lfx"))->size(), 128 * kEffectLibraryRecordSize);
  EXPECT_EQ(lib->shownEntries().size(), 128);
  backend.sent.clear();
  // At 128 entries the add is refused with a message naming the limit, before anything is sent to
  // the instrument.
  lib->addCurrent();
  clock.advance(Millis(500));
  EXPECT_TRUE(backend.sent.empty()) << "nothing asked of the instrument";
  ASSERT_EQ(informed.size(), 1);
  EXPECT_TRUE(informed[0].contains("128"));
  EXPECT_EQ(readFile(home.file("fx.lfx"))->size(), 128 * kEffectLibraryRecordSize);

  // Rename: the description is rewritten in the file (cut to 85).
  lib->entryList()->setCurrentIndex(lib->entryList()->model()->index(2, 0));
  // 100 characters are offered and the prompt cuts them to 85.
  descriptions.push_back(QString(100, QLatin1Char('r')));
  lib->renameEntry();
  EXPECT_EQ(readLibrarianFile(DumpKind::Effects, home.file("fx.lfx")).entries[2].text, std::string(85, 'r'));

  // The write panel: the box keeps 0..127; OK writes the user effects slot.
  lib->showWritePanel();
  ASSERT_FALSE(lib->writePanel()->isHidden());
  // The number box clamps typed values into 0..127: 300 shows as 127 and -5 moves the slider to 0.
  lib->writeNumber()->setText("300");
  emit lib->writeNumber()->textEdited("300");
  EXPECT_EQ(lib->writeNumber()->text(), "127");
  emit lib->writeNumber()->textEdited("-5");
  EXPECT_EQ(lib->writeSlider()->value(), 0);
  lib->writeSlider()->setValue(9);
  backend.sent.clear();
  // OK sends the selected entry (index 2) to user effects slot 9: bytes 5 and 6 are 0x06, 0x09,
  // and the panel hides.
  lib->writePanelOk();
  ASSERT_EQ(backend.sent.size(), 1u);
  EXPECT_EQ(backend.sent[0].substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x06, 0x09}));
  clock.advance(Millis(500));
  // The rename changed only the description, so the written body is entry 2's effects as built.
  EXPECT_EQ(body(instrument.instrument().userEffects(9)), body(test::makeEffects(8, 0, 2)));
  EXPECT_TRUE(lib->writePanel()->isHidden());
}

TEST_F(Librarian, EffectLibraryTransmitsOnlyAWholeBankReheaded) {
  auto* fx = librarians->openEffectLibrary();
  // An incomplete bank: nothing is sent.
  state.effectBankDumps = {};
  // Only 127 of 128 slots are filled, so nothing is sent and the status says the bank is
  // incomplete.
  for (int k = 0; k < 127; ++k) state.effectBankDumps[k] = test::makeEffects(8, 0, k);
  backend.sent.clear();
  EXPECT_FALSE(fx->transmitBank());
  EXPECT_TRUE(backend.sent.empty());
  EXPECT_TRUE(fx->statusText().contains("incomplete"));
  // Complete, with edit headers: every record goes to its own user slot.
  state.effectBankDumps[127] = test::makeEffects(8, 0, 127);
  // With every slot filled, 128 messages are sent, each retargeted to the user-effects dump for
  // its own slot.
  EXPECT_TRUE(fx->transmitBank());
  ASSERT_EQ(backend.sent.size(), 128u);
  // Five seconds of test time let all 128 messages reach the instrument.
  clock.advance(Millis(5000));
  for (int k : {0, 64, 127}) {
    EXPECT_EQ(backend.sent[k], midi::Retarget(test::makeEffects(8, 0, k), midi::op::UserEffectsDump, k));
    EXPECT_EQ(body(instrument.instrument().userEffects(k)), body(test::makeEffects(8, 0, k)));
  }

  // Library round trip through its own save and load.
  fx->bankList()->setCurrentRow(4);
  fx->copyToLibrary();
  ASSERT_EQ(fx->library().size(), 1u);
  chooser.answers.push_back(home.file("saved.lfx"));
  ASSERT_TRUE(fx->saveLibraryAs());
  fx->clearLibrary();
  EXPECT_TRUE(fx->library().empty());
  EXPECT_TRUE(fx->loadFile(home.file("saved.lfx")));
  ASSERT_EQ(fx->library().size(), 1u);
  EXPECT_EQ(fx->library()[0].dump, state.effectBankDumps[4]);
}

TEST_F(Librarian, SoundLibraryOpensTheDefaultAddsAProgramSoundAndSaves) {
  std::vector<SoundLibraryEntry> three;
  // A default sound library of three entries is written before the window opens.
  for (int k = 0; k < 3; ++k) three.push_back({"Sound " + std::to_string(k), Sound_To_Text(state.program.Sound[0])});
  ASSERT_TRUE(writeFileAtomically(home.file("Default.qss"), writeSoundLibrary(three)));
  // Opened to add program sound index 1; the action caption counts from 1, so it reads Sound 2.
  auto* snd = librarians->openSoundLibraryToAdd(Sound_To_Text(state.program.Sound[1]), "Bright Pad", 1);
  EXPECT_EQ(snd->windowTitle(), "DavivuRuruv Sound Library");
  ASSERT_EQ(snd->entries().size(), 3u);
  // Descriptions keep their full fixed width, trailing blanks included.
  EXPECT_EQ(snd->entries()[0].description.size(), kSoundDescriptionSize) << "trailing blanks kept";
  EXPECT_EQ(snd->addSoundAction()->text(), "&Add Bright Pad Sound 2");
  snd->addProgramSound();
  ASSERT_EQ(snd->entries().size(), 4u);
  // The added description is the program name and sound number after a leading blank.
  EXPECT_EQ(snd->entries()[3].description, " Bright Pad Sound 2");
  // The search hides non-matching rows and ignores case.
  snd->searchBox()->setText("bright");
  EXPECT_TRUE(snd->entryList()->item(0)->isHidden());
  EXPECT_FALSE(snd->entryList()->item(3)->isHidden());
  descriptions.push_back(QString(120, QLatin1Char('d')));
  snd->changeDescription(3);
  // 120 characters are offered and the description keeps 80.
  EXPECT_EQ(snd->entries()[3].description, std::string(80, 'd'));
  ASSERT_TRUE(snd->saveAsDefault());
  EXPECT_EQ(readFile(home.file("Default.qss"))->size(), 4 * kSoundLibraryRecordSize);
  // A new, empty library saved as default leaves a zero-length file.
  snd->newLibrary();
  ASSERT_TRUE(snd->saveAsDefault());
  EXPECT_EQ(readFile(home.file("Default.qss"))->size(), 0u);
}

TEST_F(Librarian, WaveNameEditorSavesAGroupByItsNumber) {
  tables = names::ModelTables::load(0, home.path());
  auto* editor = librarians->openWaveNames();
  ASSERT_GT(editor->waveGroups()->count(), 30);
  // Groups 24 and 3 are shown with their names not editable.
  editor->chooseWaveGroup(24);
  EXPECT_FALSE(editor->nameEdit()->isEnabled());
  editor->chooseWaveGroup(3);
  EXPECT_FALSE(editor->nameEdit()->isEnabled());
  // The first open card group: its file name comes from its number.
  int group = -1;
  // Searches from group 16 for the first group other than 24 whose name file base starts with Card
  // and which holds more than five waves.
  for (int g = 16; g < tables.waveGroupCount() && group < 0; ++g)
    if (g != 24 && tables.waveNameFileBase(g).rfind("Card", 0) == 0 && tables.waveCount(g) > 5) group = g;
  ASSERT_GE(group, 0);
  const std::string base = tables.waveNameFileBase(group);
  editor->chooseWaveGroup(group);
  ASSERT_TRUE(editor->nameEdit()->isEnabled());
  // The first two characters of the row are its number, which the edit keeps in front of the new
  // name.
  const QString number = editor->names()->item(5)->text().left(2);
  editor->chooseName(5);
  editor->nameEdit()->setText("Lead");
  emit editor->nameEdit()->textEdited("Lead");
  const std::string expected = number.toStdString() + " Lead";
  EXPECT_EQ(editor->names()->item(5)->text().toStdString(), expected);
  ASSERT_TRUE(editor->saveButton()->isEnabled());
  EXPECT_TRUE(editor->save());
  const auto lines = splitLines(*readFile(names::nameFilePath(home.path(), base)));
  ASSERT_GT(lines.size(), 5u);
  // The file is written by group number, with OFF on the first line and each wave on its own line.
  EXPECT_EQ(lines[0], " OFF");
  EXPECT_EQ(lines[5], expected);
  // The in-memory tables take the new name for the rest of the run.
  EXPECT_EQ(tables.waveName(group, 5), expected) << "the tables changed for the run";
}

// A library of 10 000 programs: the figures are printed, not asserted (a
// loaded machine must not fail the test).
TEST_F(Librarian, LargeLibraryOpensAndFiltersQuickly) {
  std::string data;
  // Reserving the whole size up front avoids repeated reallocation while 10 000 dumps are
  // appended.
  data.reserve(10000 * kProgramDumpLength);
  for (int k = 0; k < 10000; ++k) data += namedProgram("P" + std::to_string(k));
  ASSERT_TRUE(writeFileAtomically(home.file("big.qlp"), data));
  LibrarianWindow* lib = librarians->open(LibrarianKind::Program);
  chooser.answers.push_back(home.file("big.qlp"));
  QElapsedTimer timer;
  timer.start();
  lib->addFile();
  const qint64 openMs = timer.elapsed();
  ASSERT_EQ(lib->entryList()->model()->rowCount(), 10000);
  timer.restart();
  for (const char* text : {"9", "99", "999", "9999"}) lib->searchBox()->setText(text);
  // Nanoseconds divided by 4e6 gives the mean milliseconds for each of the four keystrokes.
  const double filterMs = static_cast<double>(timer.nsecsElapsed()) / 4e6;
  // Of P0 to P9999, only P9999 contains 9999.
  EXPECT_EQ(lib->shownEntries(), QStringList{"P9999      "});
  std::printf("10000-record library: open and list %lld ms, filter keystroke %.2f ms\n",
              static_cast<long long>(openMs), filterMs);
  // Stored as a test property, which gtest writes to its XML report.
  RecordProperty("open_ms", static_cast<int>(openMs));
}

}  // namespace
}  // namespace vantor::files::ui
