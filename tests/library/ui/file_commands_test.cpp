/*
 * Exercises the file commands that load and save single programs, mixes, effects, banks and
 * libraries, with the dialog replaced by a scripted chooser and the instrument replaced by
 * recording hooks. The fixture's SetUp installs the chooser and wires each hook to a vector or
 * counter, so a test queues dialog answers, runs one command and then checks what was asked, sent,
 * stored and remembered. The chooser reads the fixture's inputsOff flag at each call, which lets
 * tests see whether inputs were off while a dialog was open. The last three tests check the dialog
 * table without the chooser: Qt filter strings, QFileDialog setup and the cleaning of offered
 * names.
 */
#include "library/ui/file_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <deque>

#include "app/core/app_context.h"
#include "library/dump_fixtures.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "support/temp_home.h"

namespace vantor::files::ui {
namespace {

// Answers each dialog with the next scripted path (nothing = cancel) and
// keeps what every dialog was asked to show.
class ScriptedChooser : public FileChooser {
 public:
  // One record per choose call, kept in call order so tests can index dialogs by position.
  struct Asked {
    FileDialogSpec layout;
    std::filesystem::path startFolder;
    QString offeredName;
    bool inputsOff;
  };
  std::optional<std::filesystem::path> choose(QWidget*, const FileDialogSpec& layout,
                                              const std::filesystem::path& startFolder,
                                              const QString& offeredName) override {
    // The flag is read through the pointer at call time, so each record shows the input state
    // while that dialog was open; a null pointer records false.
    asked.push_back({layout, startFolder, offeredName, inputsOff && *inputsOff});
    // An empty queue answers like a cancelled dialog, so a test that queues nothing exercises the
    // cancel path.
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<Asked> asked;
  // Set in SetUp to the fixture's inputsOff, which the setInputEvents hook keeps current.
  const bool* inputsOff = nullptr;
};

// The widget tests' application object, made once (the busy pointer needs it).
void ensureApplication() {
  // Only one QApplication may exist per process, so later tests reuse the first one.
  if (QApplication::instance()) return;
  // argc and argv are static because QApplication keeps references to them for its whole life; the
  // object is never deleted.
  static int argc = 1;
  static char name[] = "file_commands_test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    // lastFolders is shared by the whole process; clearing it keeps folders remembered by an
    // earlier test out of startFolder and folder checks.
    lastFolders().clear();
    chooser.inputsOff = &inputsOff;
    // TearDown uninstalls the chooser, so no pointer into a finished fixture is left installed.
    setFileChooser(&chooser);
    // Turning inputs off sets inputsOff true; inputSwitches keeps the order, two entries (off,
    // then on) per dialog in a normal command.
    hooks.setInputEvents = [this](bool on) {
      inputsOff = !on;
      inputSwitches.push_back(on);
    };
    hooks.sendSysex = [this](const SysexString& m) { sent.push_back(m); };
    // Also sets the receive state to Idle, so tests can see through state that a running transfer
    // was ended.
    hooks.endTransfer = [this] {
      ++transfersEnded;
      state.receiveState = TransferState::Idle;
    };
    hooks.programReceived = [this] { ++programsReceived; };
    hooks.mixReceived = [this] { ++mixesReceived; };
    // Returns makeMix(number, 42), so a save test can compare the stored and written dump with the
    // same call.
    hooks.packCurrentMix = [this](int number) {
      packedNumbers.push_back(number);
      return test::makeMix(number, 42);
    };
    // The names contain '/', ':' and '?' so save tests can check that those become '_' in the
    // offered file name.
    hooks.programName = [](std::string_view) { return std::string("Pno/Str:1 "); };
    hooks.currentMixName = [] { return std::string("Mix?One   "); };
    hooks.inform = [this](const QString& text) { informed.push_back(text); };
  }
  void TearDown() override { setFileChooser(nullptr); }

  // Writes a file into the temporary home and returns its path, ready to queue as a chooser
  // answer.
  std::filesystem::path put(const std::string& name, const std::string& content) {
    const auto p = home.file(name);
    EXPECT_TRUE(writeFileAtomically(p, content));
    return p;
  }

  test::TempHome home;
  AppState state;
  AppContext ctx{state, home.path()};
  ScriptedChooser chooser;
  bool inputsOff = false;
  FileCommandHooks hooks;
  std::vector<bool> inputSwitches;
  std::vector<SysexString> sent;
  std::vector<int> packedNumbers;
  std::vector<QString> informed;
  int transfersEnded = 0;
  int programsReceived = 0;
  int mixesReceived = 0;
};

// The first two files are refused, one for a trailing extra byte and one for a changed second
// byte, so the dialog is shown three times; the third is taken even though it ends in .syx.
TEST_F(FileCommands, LoadProgramAsksAgainUntilAProgramFileIsChosen) {
  const SysexString program = test::makeProgram(op::UserProgramDump, 17, 5);
  SysexString notFramed = program;
  notFramed[1] = 0x7E;
  chooser.answers = {put("long.qsp", program + "x"), put("foreign.qsp", notFramed),
                     put("Strings.syx", program)};
  ASSERT_TRUE(Load_PrgFile(nullptr, ctx, hooks));

  ASSERT_EQ(chooser.asked.size(), 3u);
  for (const auto& a : chooser.asked) {
    EXPECT_STREQ(a.layout.title, "Single QS Program");
    EXPECT_EQ(a.layout.mode, DialogMode::Open);
    EXPECT_TRUE(a.inputsOff);  // the inputs are off while the dialog is open
  }
  // Three dialogs, each wrapped in an off/on pair.
  EXPECT_EQ(inputSwitches, (std::vector<bool>{false, true, false, true, false, true}));
  ASSERT_EQ(sent.size(), 1u);
  // The header is rewritten to 0x02, 0x00 in bytes 5 and 6, while the body from byte 7 is the
  // file's own.
  EXPECT_EQ(sent[0].substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x02, 0x00}));
  EXPECT_EQ(sent[0].substr(7), program.substr(7));
  EXPECT_EQ(state.currentProgramDump, sent[0]);
  EXPECT_EQ(programsReceived, 1);
  EXPECT_EQ(lastFolders().get(FolderSlot::ProgramFile), home.path());
}

TEST_F(FileCommands, LoadProgramInEditProgramInMixGoesToTheChannel) {
  state.qsMode = QsMode::EditProgramInMix;
  // With edit channel 4 the header's byte 6 becomes 0x05, where the default mode gave 0x00.
  state.editChannel = 4;  // mix channel 5
  // The load ends the running transfer: endTransfer runs once and the receive state is back to
  // Idle.
  state.receiveState = TransferState::UserPrograms;  // a bank transfer was running
  const SysexString saved = test::makeProgram(op::EditProgramDump, 0, 9);
  chooser.answers = {put("p.qsp", saved)};
  ASSERT_TRUE(Load_PrgFile(nullptr, ctx, hooks));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x02, 0x05}));
  EXPECT_EQ(transfersEnded, 1);
  EXPECT_EQ(state.receiveState, TransferState::Idle);
}

// No answers are queued, so both commands cancel; they still switch inputs off and on once each,
// but send nothing and remember no folder.
TEST_F(FileCommands, CancelledLoadChangesNothing) {
  state.currentProgramDump = "old";
  EXPECT_FALSE(Load_PrgFile(nullptr, ctx, hooks));
  EXPECT_FALSE(Load_MixFile(nullptr, ctx, hooks));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(state.currentProgramDump, "old");
  EXPECT_EQ(programsReceived + mixesReceived, 0);
  EXPECT_TRUE(lastFolders().get(FolderSlot::ProgramFile).empty());
  EXPECT_EQ(inputSwitches, (std::vector<bool>{false, true, false, true}));
}

TEST_F(FileCommands, LoadMixGoesToTheMixEditBuffer) {
  const SysexString mix = test::makeMix(33, 2);
  // The program file is refused by the mix load, so a second dialog opens and the .QSM file is
  // taken despite its upper-case extension.
  chooser.answers = {put("a.qsp", test::makeProgram(0, 0)), put("Pads.QSM", mix)};
  ASSERT_TRUE(Load_MixFile(nullptr, ctx, hooks));
  EXPECT_STREQ(chooser.asked[0].layout.title, "Single QS Mix");
  EXPECT_EQ(chooser.asked.size(), 2u);
  ASSERT_EQ(sent.size(), 1u);
  // Bytes 5 and 6 are rewritten to 0x0E, 0x64 whatever mix number (33 here) the file carried.
  EXPECT_EQ(sent[0].substr(5, 2), bytes({0x0E, 0x64}));
  EXPECT_EQ(sent[0].substr(7), mix.substr(7));
  EXPECT_EQ(state.currentMixDump, sent[0]);
  EXPECT_EQ(mixesReceived, 1);
  EXPECT_EQ(lastFolders().get(FolderSlot::MixFile), home.path());
}

TEST_F(FileCommands, SaveProgramReplacesALongerFileWhole) {
  state.currentProgramDump = test::makeProgram(op::EditProgramDump, 0, 3);
  // 5000 bytes is much longer than the dump, so an equal read-back shows the old tail was not left
  // behind.
  const auto target = put("Old.qsp", std::string(5000, 'z'));
  chooser.answers = {target};
  ASSERT_TRUE(saveCurrentProgramToDisk(nullptr, ctx, hooks));
  const auto& asked = chooser.asked.at(0);
  EXPECT_STREQ(asked.layout.title, "Save QS Single Program ");
  EXPECT_STREQ(asked.layout.defaultExtension, "qsp");
  EXPECT_EQ(asked.layout.mode, DialogMode::Save);
  // '/' and ':' from the program name became '_'; the trailing blank stays.
  EXPECT_EQ(asked.offeredName, QStringLiteral("Pno_Str_1 "));
  EXPECT_EQ(*readFile(target), state.currentProgramDump);
}

TEST_F(FileCommands, SaveMixPacksTheCurrentMix) {
  chooser.answers = {home.file("m.qsm")};
  ASSERT_TRUE(Save_MixFile(nullptr, ctx, hooks));
  // The mix is packed once, with number 100, and the result becomes currentMixDump before it is
  // written.
  EXPECT_EQ(packedNumbers, (std::vector<int>{100}));
  EXPECT_EQ(chooser.asked.at(0).offeredName, QStringLiteral("Mix_One   "));
  EXPECT_EQ(state.currentMixDump, test::makeMix(100, 42));
  EXPECT_EQ(*readFile(home.file("m.qsm")), state.currentMixDump);
}

TEST_F(FileCommands, FailedWriteIsReported) {
  state.currentEffectsDump = test::makeEffects(op::EditEffectsDump, 0);
  // The parent folder does not exist, so the write fails and the message names the file.
  chooser.answers = {home.path() / "vanished" / "x.qfx"};
  EXPECT_FALSE(Save_FxFile(nullptr, ctx, hooks));
  ASSERT_EQ(informed.size(), 1u);
  EXPECT_TRUE(informed[0].contains(QStringLiteral("x.qfx")));
}

// Every slot of bank 5 holds an edit dump numbered 0; the saved file must carry each record
// renumbered to its own slot.
TEST_F(FileCommands, SaveBankReheadsEverySlot) {
  state.programBank = 5;
  for (int i = 0; i < kProgramsPerBank; ++i)  // received as edit dumps
    state.programBankDumps[5][i] = test::makeProgram(op::EditProgramDump, 0, i);
  chooser.answers = {home.file("card.qbp")};
  ASSERT_TRUE(saveBankAs(nullptr, ctx, hooks));
  EXPECT_STREQ(chooser.asked.at(0).layout.title, "Save QS Program Bank");
  EXPECT_EQ(chooser.asked.at(0).layout.slot, FolderSlot::ProgramBank);
  const auto data = *readFile(home.file("card.qbp"));
  // 52224 bytes is 128 records of 408 bytes each, matching the stride used below.
  ASSERT_EQ(data.size(), 52224u);
  for (int i = 0; i < kProgramsPerBank; ++i) {
    const auto record = data.substr(static_cast<std::size_t>(i) * 408, 408);
    EXPECT_EQ(byteAt(record, 5), 0x00);
    EXPECT_EQ(byteAt(record, 6), i);
    EXPECT_EQ(record.substr(7), state.programBankDumps[5][i].substr(7));
  }
}

// Mix bank 0 with slot 63 emptied is refused before any dialog; once filled, the 16600-byte file
// (100 records of 166 bytes) is written.
TEST_F(FileCommands, SaveBankOfMixesAndIncompleteBanks) {
  state.qsMode = QsMode::Mix;
  for (int i = 0; i < kMixesPerBank; ++i) state.mixBankDumps[0][i] = test::makeMix(100, i);
  state.mixBankDumps[0][63].clear();
  EXPECT_FALSE(saveBankAs(nullptr, ctx, hooks));
  EXPECT_EQ(informed, (std::vector<QString>{QStringLiteral("No Mix Bank Data Loaded...")}));
  EXPECT_TRUE(chooser.asked.empty());  // no dialog for an incomplete bank

  state.mixBankDumps[0][63] = test::makeMix(63, 1);
  chooser.answers = {home.file("user.qbm")};
  ASSERT_TRUE(saveBankAs(nullptr, ctx, hooks));
  EXPECT_STREQ(chooser.asked.at(0).layout.title, "Save QS Mix Bank");
  const auto data = *readFile(home.file("user.qbm"));
  ASSERT_EQ(data.size(), 16600u);
  // Record 99 starts at byte 166 × 99 and its byte 6 holds 99, although every record was built
  // with number 100.
  EXPECT_EQ(byteAt(data, 166 * 99 + 6), 99);

  state.qsMode = QsMode::Program;
  informed.clear();
  EXPECT_FALSE(saveBankAs(nullptr, ctx, hooks));  // no programs received
  EXPECT_EQ(informed, (std::vector<QString>{QStringLiteral("No Program Bank Data Loaded...")}));
  // An out-of-range bank number is refused just like an empty bank.
  state.programBank = 99;  // a bank number from nowhere
  EXPECT_FALSE(saveBankAs(nullptr, ctx, hooks));
}

// The first save has no remembered folder and offers an empty start; the second starts in the
// folder of the first file. An empty text writes an empty file, and the mix library slot is
// untouched.
TEST_F(FileCommands, FoldersAreRememberedPerKind) {
  std::filesystem::create_directories(home.path() / "banks");
  chooser.answers = {home.path() / "banks" / "lib.qlp", home.path() / "banks" / "lib2.qlp"};
  ASSERT_TRUE(Save_PrgLib(nullptr, ctx, hooks, test::makeProgram(0, 0), "My Lib"));
  ASSERT_TRUE(Save_PrgLib(nullptr, ctx, hooks, "", "My Lib"));
  EXPECT_EQ(chooser.asked[0].offeredName, QStringLiteral("My Lib"));
  EXPECT_TRUE(chooser.asked[0].startFolder.empty());
  EXPECT_EQ(chooser.asked[1].startFolder, home.path() / "banks");
  EXPECT_TRUE(lastFolders().get(FolderSlot::MixLibrary).empty());
  EXPECT_EQ(readFile(home.path() / "banks" / "lib2.qlp")->size(), 0u);
}

TEST_F(FileCommands, BankSavesRefuseTextsOfTheWrongLength) {
  // 52223 is one byte short of a program bank and 16601 one byte over a mix bank; both are refused
  // before a dialog opens.
  EXPECT_FALSE(Save_PrgBank(nullptr, ctx, hooks, std::string(52223, 'x')));
  EXPECT_FALSE(Save_MixBank(nullptr, ctx, hooks, std::string(16601, 'x')));
  EXPECT_TRUE(chooser.asked.empty());
}

TEST_F(FileCommands, EffectFileLoad) {
  const SysexString fx = test::makeEffects(op::UserEffectsDump, 9, 1);
  // The first file lacks the dump's first byte and is refused; the second, with an upper-case
  // extension, loads; the third call finds the queue empty and cancels.
  chooser.answers = {put("a.qfx", fx.substr(1)), put("b.QFX", fx)};
  auto refused = Load_FxFile(nullptr, ctx, hooks);
  EXPECT_EQ(refused.outcome, EffectFileLoad::Refused);
  EXPECT_STREQ(chooser.asked.at(0).layout.title, "Load Single Effect");
  auto loaded = Load_FxFile(nullptr, ctx, hooks);
  EXPECT_EQ(loaded.outcome, EffectFileLoad::Loaded);
  EXPECT_EQ(loaded.dump, fx);
  EXPECT_EQ(Load_FxFile(nullptr, ctx, hooks).outcome, EffectFileLoad::Cancelled);
}

// toolkitFilter turns label|patterns pairs into Qt's "label (patterns)" form joined by ";;"; a
// label that already ends in its pattern, like the bank's, is kept as it is.
TEST(FileDialogs, FiltersInTheToolkitsForm) {
  EXPECT_EQ(toolkitFilter(dialogSpec(FileOperation::LoadPrgFile).filter),
            QStringLiteral("Single QS Program (*.qsp);;Sysex (*.syx);;All files (*.*)"));
  EXPECT_EQ(toolkitFilter(dialogSpec(FileOperation::SavePrgBank).filter),
            QStringLiteral("QS Program Bank(*.qbp);;Sysex (*.syx);;All files (*.*)"));
  // A label that names another pattern than it filters shows the real one too.
  EXPECT_EQ(toolkitFilter(dialogSpec(FileOperation::LoadFxFile).filter),
            QStringLiteral("Single Effect (*.qfx);;Sysex (*.qsp) (*.syx);;All files (*.*)"));
  // Semicolons between patterns become spaces, and the trailing empty pair adds nothing.
  EXPECT_EQ(toolkitFilter("A|*.a;*.b|"), QStringLiteral("A (*.a *.b)"));
}

// The save dialog keeps overwrite confirmation, gets the table's suffix and filters, starts in the
// given folder and filters case-insensitively; the open dialog accepts only an existing file.
TEST(FileDialogs, ToolkitDialogIsSetUpFromTheTable) {
  ensureApplication();
  test::TempHome home;
  const auto save = makeFileDialog(nullptr, dialogSpec(FileOperation::SaveMixFile), home.path(),
                                   QStringLiteral("Pads"));
  EXPECT_EQ(save->windowTitle(), QStringLiteral("Save QS Single Mix "));
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(save->defaultSuffix(), QStringLiteral("qsm"));
  EXPECT_EQ(save->nameFilters(),
            (QStringList{"Single QS Mix (*.qsm)", "Sysex (*.syx)", "All files (*.*)"}));
  EXPECT_EQ(save->directory().absolutePath(), QString::fromStdString(home.path().string()));
  EXPECT_FALSE(save->filter().testFlag(QDir::CaseSensitive));
  const auto open = makeFileDialog(nullptr, dialogSpec(FileOperation::LoadPrgFile), {}, {});
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(open->windowTitle(), QStringLiteral("Single QS Program"));
}

// Path separators, reserved characters and control bytes each become '_', while a Latin-1 byte
// above 0x7F is kept as its Latin-1 character.
TEST(FileDialogs, OfferedNamesHoldNoPathCharacters) {
  EXPECT_EQ(offeredFileName("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
  EXPECT_EQ(offeredFileName(std::string("x\x01y", 3)), QStringLiteral("x_y"));
  EXPECT_EQ(offeredFileName("Caf\xE9"), QString::fromLatin1("Caf\xE9"));
}

}  // namespace
}  // namespace vantor::files::ui
