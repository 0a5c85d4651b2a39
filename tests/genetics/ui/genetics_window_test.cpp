// The genetics window: messages for missing parents, parents of different
// kinds and damaged files; breeding leaves the current program alone; the
// parameter tool's list and slider; the pop-up menus; kept children saved as
// a bank that reads back. The journey at the end runs on the built-in
// instrument: parents from its user bank, a child auditioned with one click.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUrl>
#include <QDropEvent>
#include <deque>
#include <gtest/gtest.h>
#include <random>

#include "app/core/app_context.h"
#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/controls/gui_app.h"
#include "genetics/ui/genetics_window.h"
#include "library/dump_records.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "model/names/model_tables.h"
#include "support/temp_home.h"
#include "tools/keyboard_player.h"

namespace vantor::genetics::ui {
namespace {

// Answers each file dialog with the next path (nothing: cancel).
class ScriptedChooser : public files::ui::FileChooser {
 public:
  // Records the dialog title before answering, so a test can count the dialogs that opened even
  // after the script runs out. Answers are used once each, front first, and an empty queue cancels
  // the dialog.
  std::optional<std::filesystem::path> choose(QWidget*, const files::ui::FileDialogSpec& layout,
                                              const std::filesystem::path&, const QString&) override {
    titles.push_back(layout.title);
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  // A nullopt entry in the queue also cancels, which lets a script cancel in the middle.
  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<std::string> titles;
};

// A legal program of random content; sound `drumSound` (0..3) is a drum sound.
ListedProgram randomProgram(std::uint32_t seed, int drumSound = -1) {
  // mt19937 with a fixed seed always gives the same sequence, so each seed always gives the same
  // parent program and failures can be repeated.
  std::mt19937 rng(seed);
  std::array<std::uint8_t, kProgramBlockLength> block{};
  // Each byte takes the low eight bits of one generator draw, so the unpacked fields can start out
  // of range.
  for (auto& b : block) b = static_cast<std::uint8_t>(rng());
  ProgramRecord r;
  unpackProgramBlock(r, block);
  // The drum flags are forced before Limit_Prog runs. The default of -1 matches no k, so every
  // sound stays a keyboard sound; with 2, only the third sound is a drum sound.
  for (int k = 0; k < kSoundCount; ++k) r.Sound[k].DrumMode = k == drumSound ? 1 : 0;
  Limit_Prog(r, WaveCounts{});
  return listed(r, 0);
}

// Fixture that gives each test a fresh window over a temporary home. The current program comes
// from seed 999, and the scripted chooser answers every file dialog. Messages, sent sysex and
// program-received calls are only recorded, so tests can check what was told or sent without a
// real instrument.
class GeneticsWindow : public ::testing::Test {
 protected:
  // The order matters here. The chooser and the cleared folder memory are installed before the
  // window exists. The current program is set before the window is built, so later tests can
  // compare it against this starting value.
  void SetUp() override {
    test::ensureGuiApp();
    // Without this, a dialog could open in a folder left over from an earlier test.
    files::ui::lastFolders().clear();
    files::ui::setFileChooser(&chooser);
    tables = names::ModelTables::load(0, home.path());
    context.tables = &tables;
    state.currentProgramDump = randomProgram(999).dump;
    Unpack_Prog(state.program, state.currentProgramDump);
    window = new SndMut(context);
    // The seed is fixed before any breeding, so the offspring are the same on every run.
    window->setSeed(7);
    // Tests read messages by position, so the order of the messages is part of what they check.
    window->setMessageHandler([this](const QString& text) { messages << text; });
    files::ui::FileCommandHooks hooks;
    // These hooks only record, so an empty `sent` and a zero count prove that nothing reached the
    // instrument or the current program.
    hooks.sendSysex = [this](const SysexString& m) { sent.push_back(m); };
    hooks.programReceived = [this] { ++programsReceived; };
    hooks.inform = [this](const QString& text) { messages << text; };
    window->setFileHooks(hooks);
  }
  // The window is deleted before the global chooser pointer is cleared. The pointer is cleared
  // before the fixture's chooser member is destroyed, so the global never points at a dead object.
  void TearDown() override {
    delete window;
    files::ui::setFileChooser(nullptr);
  }
  void setParents(std::vector<ListedProgram> moms, std::vector<ListedProgram> dads) {
    window->setPrograms(ListId::Mom, std::move(moms));
    window->setPrograms(ListId::Dad, std::move(dads));
  }
  // Captions must match exactly, including the & mnemonic. A missing caption gives nullptr.
  QAction* menuItem(QMenu& menu, const QString& caption) {
    for (QAction* a : menu.actions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  // Members are built in declaration order. home and state come before context, because context
  // takes both of them.
  test::TempHome home;
  AppState state;
  AppContext context{state, home.path()};
  names::ModelTables tables;
  ScriptedChooser chooser;
  SndMut* window = nullptr;
  QStringList messages;
  std::vector<SysexString> sent;
  int programsReceived = 0;
};

TEST_F(GeneticsWindow, OpensWithItsListsOptionsAndLevelSelected) {
  EXPECT_EQ(window->windowTitle(), "Genetics");
  EXPECT_EQ(window->objectName(), "SndMut");
  EXPECT_EQ(window->list(ListId::Mom)->toolTip(), "Source 1");
  EXPECT_EQ(window->list(ListId::Kids)->toolTip(), "Resultant Offspring");
  EXPECT_EQ(window->breedButton(BreedRule::Mutate)->toolTip(), "Randomly mix from range between parent parameters");
  EXPECT_EQ(window->enabledBox()->text(), "Breed Mom's Enabled ");
  EXPECT_EQ(window->alcoholicBox()->toolTip(), "Include Semi and Pitch Detune");
  EXPECT_TRUE(window->helpText()->text().startsWith("GENETICS are still in design stage."));
  EXPECT_TRUE(tools::notePlayerInstalled(window)) << "keys play notes, as the help says";
  // The parameter list holds 121 entries and starts on "Level", so "Do" is enabled and the slider
  // runs 0..99.
  ASSERT_EQ(window->parameterList()->count(), 121);
  EXPECT_EQ(window->parameterList()->currentText(), "Level");
  EXPECT_TRUE(window->doButton()->isEnabled());
  EXPECT_EQ(window->newValueSlider()->maximum(), 99);

  struct Case {
    QString entry;
    bool doEnabled;
    int min, max;
  };
  // "Voice Group" and "Mode>Kbd" disable "Do", so their slider range goes unchecked. The other two
  // entries give their own ranges, for example -24..24 for Pitch Semi.
  for (const Case& c : {Case{"Voice Group", false, 0, 99}, Case{"Pitch Semi", true, -24, 24},
                        Case{"AMP EnvDel", true, 0, 100}, Case{"Mode>Kbd", false, -24, 24}}) {
    window->parameterList()->setCurrentIndex(window->parameterList()->findText(c.entry));
    EXPECT_EQ(window->doButton()->isEnabled(), c.doEnabled) << c.entry.toStdString();
    if (c.doEnabled) {
      EXPECT_EQ(window->newValueSlider()->minimum(), c.min) << c.entry.toStdString();
      EXPECT_EQ(window->newValueSlider()->maximum(), c.max) << c.entry.toStdString();
    }
  }
}

// Messages arrive one per refusal. Breeding with no data gives message 0 and "Do" with no mother
// gives message 1. Parents that are not selected give message 2. A drum sound on the father only
// gives message 3, which names it 1-based as "Sound 3".
TEST_F(GeneticsWindow, MissingParentsAndParentsOfDifferentKindsAreToldAndBreedNothing) {
  window->breed(BreedRule::Mix);
  EXPECT_EQ(messages.value(0), "No Data, Drag Programs from Program Librarian");
  window->changeMomsParameter();
  EXPECT_EQ(messages.value(1), "No Mommy!, Drag Programs from Program Librarian");

  setParents({randomProgram(1)}, {randomProgram(2, 2)});
  window->breed(BreedRule::Mix);
  EXPECT_EQ(messages.value(2), "Please select Parent 1 and 2!");
  window->list(ListId::Mom)->setCurrentRow(0);
  window->list(ListId::Dad)->setCurrentRow(0);
  window->breed(BreedRule::Mix);
  EXPECT_TRUE(messages.value(3).contains("Sound 3")) << messages.value(3).toStdString();
  EXPECT_TRUE(window->programs(ListId::Kids).empty());

  // Excluding sound index 2 removes the mismatch. The breed then goes ahead with no new message
  // and fills all 128 child slots.
  window->excludeBox(2)->setChecked(true);
  window->breed(BreedRule::Mix);
  EXPECT_EQ(messages.size(), 4);
  EXPECT_EQ(window->programs(ListId::Kids).size(), 128u);
  EXPECT_EQ(window->list(ListId::Kids)->count(), 128);
}

TEST_F(GeneticsWindow, BreedingLeavesTheCurrentProgramAndTheInstrumentAlone) {
  setParents({randomProgram(3), randomProgram(4)}, {randomProgram(5)});
  window->list(ListId::Mom)->setCurrentRow(1);
  window->list(ListId::Dad)->setCurrentRow(0);
  const SysexString dump = state.currentProgramDump;
  const ProgramRecord program = state.program;
  // Casting 0, 1 and 2 covers the three breed rules, and each one replaces the kids list in turn.
  for (int rule = 0; rule < 3; ++rule) window->breed(static_cast<BreedRule>(rule));
  window->changeMomsParameter();
  EXPECT_EQ(state.currentProgramDump, dump);
  EXPECT_EQ(state.program, program);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(programsReceived, 0);
  // "Do" runs last, and its two children (one per mother) replace the 128 from the breeds before
  // it.
  EXPECT_EQ(window->programs(ListId::Kids).size(), 2u) << "\"Do\" made one child per mother";
}

// A click or Enter on a child sends it as an edit-buffer program and makes it the current program.
// Each one counts as a received program.
TEST_F(GeneticsWindow, AClickAuditionsTheEntryInTheEditBuffer) {
  setParents({randomProgram(6)}, {randomProgram(7)});
  window->list(ListId::Mom)->setCurrentRow(0);
  window->list(ListId::Dad)->setCurrentRow(0);
  window->breed(BreedRule::Morph);
  window->show();
  QListWidget* kids = window->list(ListId::Kids);
  QListWidgetItem* item = kids->item(40);
  kids->scrollToItem(item);
  // The list is scrolled first so that visualItemRect lies inside the viewport and the click lands
  // on item 40.
  QTest::mouseClick(kids->viewport(), Qt::LeftButton, {}, kids->visualItemRect(item).center());
  const SysexString& kid = window->programs(ListId::Kids)[40].dump;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], files::programForEditBuffer(kid, 0));
  EXPECT_EQ(state.currentProgramDump, sent[0]);
  EXPECT_EQ(programsReceived, 1);
  kids->setCurrentRow(41);
  QTest::keyClick(kids, Qt::Key_Return);
  ASSERT_EQ(sent.size(), 2u) << "Enter auditions the entry too";
  EXPECT_EQ(sent[1], files::programForEditBuffer(window->programs(ListId::Kids)[41].dump, 0));

  // The name is padded to ten characters and the dump is not a program record, so audition refuses
  // it and sends nothing.
  window->setPrograms(ListId::Top, {{"damaged   ", "junk"}});
  window->audition(ListId::Top, 0);
  EXPECT_EQ(sent.size(), 2u) << "a damaged record is not sent";
}

// With empty lists, entries that need a selection are disabled. "Replace Mommy with Top Offspring"
// stays enabled even with nothing kept.
TEST_F(GeneticsWindow, PopUpMenusFollowTheLists) {
  auto mom = window->contextMenu(ListId::Mom);
  EXPECT_FALSE(menuItem(*mom, "Copy Mommy to Daddy")->isEnabled());
  auto top = window->contextMenu(ListId::Top);
  EXPECT_FALSE(menuItem(*top, "&Rename")->isEnabled());
  EXPECT_FALSE(menuItem(*top, "&Copy")->isEnabled()) << "nothing selected";
  EXPECT_FALSE(menuItem(*top, "Save As Program Bank")->isEnabled());
  EXPECT_TRUE(menuItem(*top, "Replace Mommy with Top Offspring")->isEnabled());

  setParents({randomProgram(8)}, {});
  mom = window->contextMenu(ListId::Mom);
  // The mother list is copied into the empty father list, so Daddy ends up with one entry.
  menuItem(*mom, "Copy Mommy to Daddy")->trigger();
  EXPECT_EQ(window->programs(ListId::Dad).size(), 1u);

  window->list(ListId::Dad)->setCurrentRow(0);
  window->list(ListId::Mom)->setCurrentRow(0);
  window->breed(BreedRule::Mutate);
  window->list(ListId::Kids)->setCurrentRow(5);
  auto kids = window->contextMenu(ListId::Kids);
  ASSERT_TRUE(menuItem(*kids, "&Save As Single Program")->isEnabled());
  // Keeping copies the selected child's dump (row 5) into Top Offspring.
  menuItem(*kids, "Keep in Top Offspring")->trigger();
  ASSERT_EQ(window->programs(ListId::Top).size(), 1u);
  EXPECT_EQ(window->programs(ListId::Top)[0].dump, window->programs(ListId::Kids)[5].dump);

  window->list(ListId::Top)->setCurrentRow(0);
  top = window->contextMenu(ListId::Top);
  ASSERT_TRUE(menuItem(*top, "&Copy")->isEnabled());
  menuItem(*top, "&Copy")->trigger();
  EXPECT_EQ(state.clipboards.program, window->programs(ListId::Top)[0].dump);
  // "Keeper" is padded to ten characters ("Keeper" plus four spaces), both in the list row and in
  // the stored name.
  window->renameTop(0, "Keeper");
  EXPECT_EQ(window->list(ListId::Top)->item(0)->text(), "Keeper    ");
  EXPECT_EQ(window->programs(ListId::Top)[0].name, "Keeper    ");
}

// Three kept children are saved as a bank. The bank is filled up to 128 entries with "InitialPrg",
// so row 3 is the first padding entry.
TEST_F(GeneticsWindow, KeptChildrenSaveAsABankPaddedWithTheInitialProgram) {
  setParents({randomProgram(9)}, {randomProgram(10)});
  window->list(ListId::Mom)->setCurrentRow(0);
  window->list(ListId::Dad)->setCurrentRow(0);
  window->breed(BreedRule::Mix);
  window->keepKids({0, 3, 9});
  const auto bankPath = home.file("kept.qbp");
  chooser.answers.push_back(bankPath);
  ASSERT_TRUE(window->saveBank(ListId::Top));
  EXPECT_EQ(window->list(ListId::Top)->count(), 128);
  EXPECT_EQ(window->list(ListId::Top)->item(3)->text(), "InitialPrg");
  const auto data = files::readFile(bankPath);
  ASSERT_TRUE(data);
  // 52224 bytes is 128 records of 408 bytes each.
  ASSERT_EQ(data->size(), 52224u);
  const auto load = files::checkBankLoad(files::BankFileKind::ProgramBank, bankPath, *data);
  ASSERT_TRUE(load.accepted());
  // Only the bytes from offset 7 are compared, because the first seven header bytes of a bank
  // record can differ from the kid's own dump. Record 1 is the second kept child, kid 3.
  EXPECT_EQ(load.records[1].substr(7), window->programs(ListId::Kids)[3].dump.substr(7));
  EXPECT_EQ(load.records[100].substr(7), Init_Prog(0).substr(7));

  // The library of the kids, and a single kid, through the same file dialogs.
  const auto libraryPath = home.file("kids.qlp");
  chooser.answers.push_back(libraryPath);
  ASSERT_TRUE(window->saveLibrary(ListId::Kids));
  // A library of all 128 kids is 128 × 408 bytes.
  EXPECT_EQ(files::readFile(libraryPath)->size(), 128u * 408u);
  window->list(ListId::Kids)->setCurrentRow(2);
  const auto singlePath = home.file("kid.qsp");
  chooser.answers.push_back(singlePath);
  const SysexString current = state.currentProgramDump;
  ASSERT_TRUE(window->saveSingle(ListId::Kids));
  // A single program file holds the kid's dump byte for byte.
  EXPECT_EQ(*files::readFile(singlePath), window->programs(ListId::Kids)[2].dump);
  EXPECT_EQ(state.currentProgramDump, current) << "saving a kid leaves the current program";
}

// A damaged file is refused with one message and leaves the list empty. A good file fills the list
// in the same order, whether it comes by call, by menu dialog or by drop.
TEST_F(GeneticsWindow, ParentFilesAreCheckedBeforeTheyFillAList) {
  std::vector<ListedProgram> three = {randomProgram(11), randomProgram(12), randomProgram(13)};
  const auto good = home.file("parents.qlp");
  ASSERT_TRUE(files::writeFileAtomically(good, libraryText(three)));
  ASSERT_TRUE(window->loadParentsFromFile(ListId::Dad, good));
  ASSERT_EQ(window->programs(ListId::Dad).size(), 3u);
  EXPECT_EQ(window->list(ListId::Dad)->item(1)->text().toStdString(), three[1].name);

  SysexString damaged = libraryText(three);
  // Offset 408 + 50 lies inside the second record, so the first record alone cannot pass the
  // check.
  damaged[408 + 50] = toByte(0xA0);
  const auto bad = home.file("damaged.qlp");
  ASSERT_TRUE(files::writeFileAtomically(bad, damaged));
  EXPECT_FALSE(window->loadParentsFromFile(ListId::Mom, bad));
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(window->programs(ListId::Mom).empty());

  // From the menu: a refused file, then the dialog again until a good one.
  chooser.answers = {bad, good};
  auto menu = window->contextMenu(ListId::Mom);
  menuItem(*menu, "Load Program Bank or Library...")->trigger();
  // The refused file brings the dialog back. The second answer is taken, so two dialog titles are
  // recorded and exactly one new message appears.
  EXPECT_EQ(chooser.titles.size(), 2u);
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(window->programs(ListId::Mom).size(), 3u);

  // A file dropped on a parent list.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(good.string()))});
  QWidget* daddy = window->list(ListId::Dad)->viewport();
  // Daddy is emptied before the drop, so a count of 3 afterwards can only come from the dropped
  // file.
  window->setPrograms(ListId::Dad, {});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(daddy, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(daddy, &drop);
  EXPECT_EQ(window->programs(ListId::Dad).size(), 3u);

  window->setPrograms(ListId::Mom, {});
  EXPECT_FALSE(window->loadParentsFromMainBank(ListId::Mom));
  // The main bank is empty in this fixture, so loading from it fails with the third message.
  EXPECT_EQ(messages.size(), 3) << "an empty bank is told";
}

// --- the journey on the built-in instrument -------------------------------------------

TEST(GeneticsJourney, ParentsFromTheUserBankAChildAuditionedKeptAndSavedAsABank) {
  // The whole app is wired to a virtual instrument. Time moves only when the test advances the
  // ManualScheduler, so every wait below is an explicit advance.
  test::ensureGuiApp();
  test::TempHome home;
  files::ui::lastFolders().clear();
  ScriptedChooser chooser;
  files::ui::setFileChooser(&chooser);
  AppState state;
  ManualScheduler clock;
  midi::VirtualBackend backend(clock);
  midi::MidiHost host(backend, clock, state);
  HostTransferPort port(host);
  ScriptedQuestions questions;
  Transfers transfers(state, clock, port, questions, home.path());
  attachTransfers(host, transfers);
  names::ModelTables tables = names::ModelTables::load(0, home.path());
  AppContext context{state, home.path()};
  context.scheduler = &clock;
  context.backend = &backend;
  context.host = &host;
  context.transfers = &transfers;
  context.tables = &tables;
  host.Open_Ports();
  MainWindow main(context);
  MainWindowLink link(main, context);
  main.load();
  clock.advance(Millis(500));

  // The user bank arrives; the main window shows it.
  transfers.Receive_UserPrograms();
  // The loop waits up to 600000 simulated ms for the receive to return to Idle. It fails if the
  // bank never finishes arriving.
  ASSERT_TRUE(clock.advanceUntil([&] { return state.receiveState == TransferState::Idle; }, Millis(600000)));
  const auto bank = state.programBankDumps[0];
  const auto names = state.programNames[0];
  // The last slot holding a program record shows that the bank got as far as slot 127.
  ASSERT_TRUE(files::isRecordOf(files::DumpKind::Program, bank[127]));

  // Options > Genetics.
  QAction* item = main.action(MainCommand::Genetics);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  auto* genetics = main.findChild<SndMut*>("SndMut");
  ASSERT_NE(genetics, nullptr);
  genetics->setSeed(2026);
  QStringList messages;
  genetics->setMessageHandler([&](const QString& text) { messages << text; });
  ASSERT_TRUE(genetics->loadParentsFromMainBank(ListId::Mom));
  // Daddy's list is set from Mommy's, so both parents index the same user bank by slot number.
  genetics->replaceList(ListId::Dad, ListId::Mom);

  // Two keyboard programs of the bank as Mommy and Daddy.
  std::vector<int> keyboard;
  // Only the first two slots with no drum sound are taken. This avoids the drum-mismatch refusal
  // shown above.
  for (int n = 0; n < 128 && keyboard.size() < 2; ++n) {
    ProgramRecord r;
    Unpack_Prog(r, bank[static_cast<std::size_t>(n)]);
    if (std::all_of(r.Sound.begin(), r.Sound.end(), [](const SoundRecord& s) { return s.DrumMode == 0; }))
      keyboard.push_back(n);
  }
  ASSERT_EQ(keyboard.size(), 2u);
  genetics->list(ListId::Mom)->setCurrentRow(keyboard[0]);
  genetics->list(ListId::Dad)->setCurrentRow(keyboard[1]);
  const SysexString before = state.currentProgramDump;
  QTest::mouseClick(genetics->breedButton(BreedRule::Mutate), Qt::LeftButton);
  // A refusal would appear in messages, so an empty list proves that the breed ran.
  ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
  ASSERT_EQ(genetics->list(ListId::Kids)->count(), 128);
  EXPECT_EQ(state.currentProgramDump, before) << "breeding sends nothing and keeps the current program";

  // One click on a child: the instrument's edit buffer holds exactly that child.
  genetics->show();
  QListWidget* kids = genetics->list(ListId::Kids);
  QListWidgetItem* child = kids->item(17);
  kids->scrollToItem(child);
  QTest::mouseClick(kids->viewport(), Qt::LeftButton, {}, kids->visualItemRect(child).center());
  // Advancing 200 ms lets the sent sysex reach the virtual instrument's edit buffer.
  clock.advance(Millis(200));
  const SysexString kid = genetics->programs(ListId::Kids)[17].dump;
  EXPECT_EQ(backend.instrument().programEditBuffer(0), files::programForEditBuffer(kid, 0));
  // The current dump is cleared before the request, so what arrives afterwards must be the
  // instrument's answer.
  state.currentProgramDump.clear();
  host.Request(midi::op::EditProgramRequest, 0);
  clock.advance(Millis(500));
  EXPECT_EQ(state.currentProgramDump.substr(7), kid.substr(7)) << "the edit buffer answers with the child";
  EXPECT_EQ(state.programBankDumps[0], bank) << "an audition changes no bank slot";
  EXPECT_EQ(state.programNames[0], names);

  // Kept in Top Offspring and saved as a bank that reads back.
  genetics->keepKids({17});
  const auto path = home.file("offspring.qbp");
  chooser.answers.push_back(path);
  ASSERT_TRUE(genetics->saveBank(ListId::Top));
  const auto data = files::readFile(path);
  ASSERT_TRUE(data);
  const auto load = files::checkBankLoad(files::BankFileKind::ProgramBank, path, *data);
  ASSERT_TRUE(load.accepted());
  ASSERT_EQ(load.records.size(), 128u);
  // Slot 0 holds the kid with its header rewritten by reheadDump, and the other 127 slots are
  // padding.
  EXPECT_EQ(load.records[0], reheadDump(kid, 0x00, 0));

  // Top Offspring "&Copy": the main window's program Paste writes the child
  // into the selected user slot, and names it.
  genetics->list(ListId::Top)->setCurrentRow(0);
  auto top = genetics->contextMenu(ListId::Top);
  QAction* copy = nullptr;
  for (QAction* a : top->actions())
    if (a->text() == "&Copy") copy = a;
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->isEnabled());
  copy->trigger();
  // The name is trimmed because the Paste caption uses the name without its padding.
  const QString kidName = QString::fromLatin1(transfer_records::programName(kid).c_str()).trimmed();
  genetics->close();
  EXPECT_EQ(state.clipboards.program, kid);
  // Slot 9 is selected as the paste target. Emitting aboutToShow on the second top-level menu
  // refreshes Paste's enabled state and caption, as opening the menu would.
  state.programNumber = 9;
  QMenu* edit = main.menuBar()->actions()[1]->menu();
  emit edit->aboutToShow();
  QAction* paste = main.action(MainCommand::Paste);
  ASSERT_TRUE(paste->isEnabled());
  EXPECT_EQ(paste->text(), "Paste " + kidName);
  paste->trigger();
  clock.advance(Millis(500));
  // The instrument's user slot 9 now holds the kid's body. Only the header after byte 7 may
  // differ.
  EXPECT_EQ(backend.instrument().userProgram(9).substr(7), kid.substr(7));
  files::ui::setFileChooser(nullptr);
}

}  // namespace
}  // namespace vantor::genetics::ui
