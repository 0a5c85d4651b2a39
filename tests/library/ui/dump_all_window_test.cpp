// The dump-all manager against the virtual instrument: receiving everything,
// saving and opening dump-all files, refusing broken ones, sending columns
// back, cancelling.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "bank_stand.h"
#include "library/dump_all_file.h"
#include "library/file_formats.h"
#include "library/ui/dump_all_window.h"
#include "midi/catalogue.h"

namespace vantor::files::ui {
namespace {

// Each test gets a fresh stand and window, and the window's hooks send its informs to the stand's
// list.
class DumpAllWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<DumpAllWindow>(s.context);
    window->setPrompts(s.prompts);
    window->setHooks(s.hooks(window.get()));
  }
  bool receiveAll() {
    window->receiveDumpAll();
    // receiveDumpAll only starts the transfer, so the manual clock has to be run until the window
    // is no longer busy.
    return s.runUntil([&] { return !window->busy(); });
  }
  test::BankStand s;
  std::unique_ptr<DumpAllWindow> window;
};

TEST_F(DumpAllWindowTest, ReceivesEverythingAndSavesTheInstrumentsDumpAll) {
  // Menu action 1 saves the dump-all and stays disabled until something has been received.
  EXPECT_FALSE(window->menuAction(1)->isEnabled()) << "nothing to save yet";
  ASSERT_TRUE(receiveAll());
  // After a full receive the transfer's step counter stands at 5.
  EXPECT_EQ(s.transfers.dumpAllStep(), 5);
  EXPECT_EQ(window->list(DumpKind::Program)->count(), 128);
  EXPECT_EQ(window->list(DumpKind::Effects)->count(), 128);
  // Programs and effects fill 128 rows each, and mixes fill 100.
  EXPECT_EQ(window->list(DumpKind::Mix)->count(), 100);
  EXPECT_EQ(window->list(DumpKind::Effects)->item(0)->text(), "00");
  EXPECT_EQ(window->columns().mixes[42], s.qs().userMix(42));
  EXPECT_TRUE(window->button(DumpKind::Mix, 2)->isEnabled());
  EXPECT_EQ(window->statusText(), "Done...");

  const auto target = s.home.file("backup.syx");
  s.chooser.answers = {target};
  ASSERT_TRUE(window->saveDumpAllFile());
  const auto written = readFile(target);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, s.qs().dumpAll()) << "the instrument's memory, block by block";
  ASSERT_EQ(s.informed.size(), 1u);
  EXPECT_TRUE(s.informed[0].startsWith("DumpAll Saved - "));

  // Opening the file and saving it again gives the same bytes.
  DumpAllWindow again(s.context);
  again.setPrompts(s.prompts);
  again.setHooks(s.hooks(&again));
  // Two answers: the first is used by the open, the second by the save.
  s.chooser.answers = {target, s.home.file("copy.syx")};
  again.openDumpAllFile();
  ASSERT_TRUE(again.saveDumpAllFile());
  // Both sides are optionals, so both reads must succeed and hold equal bytes.
  EXPECT_EQ(readFile(s.home.file("copy.syx")), written);
}

TEST_F(DumpAllWindowTest, BrokenDumpAllFilesAreRefusedAndTheDialogComesBack) {
  ASSERT_TRUE(receiveAll());
  s.chooser.answers = {s.home.file("good.syx")};
  ASSERT_TRUE(window->saveDumpAllFile());
  const SysexString good = *readFile(s.home.file("good.syx"));
  SysexString repeated = good;  // the effect block replaced by a second program block's start
  // The effect block starts at 52224 (128 program records of 408 bytes) and is 10624 bytes long;
  // copying program bytes over it keeps the file's size but gives it the wrong content.
  repeated.replace(52224, 10624, good.substr(0, 10624));
  SysexString oversized = good + "x";
  // Everything after the first 79448 bytes is replaced by 31 zero bytes.
  SysexString missing = good.substr(0, 79448) + std::string(31, '\0');
  DumpAllWindow fresh(s.context);
  fresh.setPrompts(s.prompts);
  fresh.setHooks(s.hooks(&fresh));
  // Each refused file brings the dialog back, so one open call uses all three answers and gives
  // three warnings.
  s.chooser.answers = {s.put("rep.syx", repeated), s.put("big.syx", oversized), s.put("miss.syx", missing)};
  fresh.openDumpAllFile();
  ASSERT_EQ(s.warnings.size(), 3u);
  EXPECT_EQ(s.warnings[0], QString::fromStdString(s.home.file("rep.syx").string()) +
                               " is not a QS6, QS7, QS8 dump-all file! ");
  EXPECT_EQ(s.chooser.titles.back(), "Load QS Dump-All Sysex File");
  EXPECT_TRUE(fresh.columns().programs.empty()) << "nothing was taken";
  EXPECT_FALSE(fresh.menuAction(2)->isEnabled()) << "nothing to send";
}

TEST_F(DumpAllWindowTest, SaveWithoutGlobalDataLeavesTheOldFileAlone) {
  ASSERT_TRUE(receiveAll());
  s.state.currentGlobalDump.clear();
  const auto target = s.put("old.syx", "old contents");
  // The first answer cancels the dialog that asks for global data, so the save stops before the
  // target dialog is shown.
  s.chooser.answers = {std::nullopt, target};  // the global-data dialog is cancelled
  EXPECT_FALSE(window->saveDumpAllFile());
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_EQ(s.warnings[0], "No QS Global Dump Data - DumpAll Sysex File cannot be created!");
  EXPECT_EQ(s.chooser.titles, (std::vector<std::string>{"Load QS Global Data From File"}))
      << "the target was never asked for";
  EXPECT_EQ(*readFile(target), "old contents");
}

TEST_F(DumpAllWindowTest, ACancelledReceiveChangesNoColumn) {
  window->receiveDumpAll();
  // 400 ms in, the receive is still running, so cancel interrupts it mid-transfer.
  s.clock.advance(Millis(400));
  ASSERT_TRUE(window->busy());
  EXPECT_TRUE(window->cancelButton()->isEnabled());
  window->cancel();
  EXPECT_FALSE(window->busy());
  // A long wait after cancelling shows that no late reply fills the columns.
  s.clock.advance(Millis(60000));
  EXPECT_TRUE(window->columns().programs.empty());
  EXPECT_EQ(window->list(DumpKind::Program)->count(), 0);
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
}

TEST_F(DumpAllWindowTest, ColumnsGoBackToTheUserBanksInOrderAndCanBeStopped) {
  ASSERT_TRUE(receiveAll());
  // A program bank from a file replaces the program column; the instrument gets it.
  std::vector<SysexString> bank;
  for (int k = 0; k < 128; ++k)
    bank.push_back(midi::Retarget(s.qs().presetProgram(2, k), midi::op::UserProgramDump, k));
  s.chooser.answers = {s.put("p2.qbp", joinRecords(bank))};
  window->loadBank(DumpKind::Program);
  EXPECT_EQ(window->columns().programs[7], bank[7]);

  std::vector<SysexString> sent;
  auto hooks = s.hooks(window.get());
  auto send = hooks.sendSysex;
  // Wraps the real sender so that each message is recorded and still reaches the instrument.
  hooks.sendSysex = [&](const SysexString& m) { sent.push_back(m); send(m); };
  window->setHooks(hooks);
  window->sendDumpAll();
  EXPECT_TRUE(window->busy());
  ASSERT_TRUE(s.runUntil([&] { return !window->busy(); }));
  // 356 messages: 128 programs, then 128 effects, then 100 mixes.
  ASSERT_EQ(sent.size(), 356u);
  EXPECT_EQ(sent[0], bank[0]);
  EXPECT_EQ(midi::opcodeOf(sent[128]), midi::op::UserEffectsDump) << "programs, effects, mixes";
  EXPECT_EQ(midi::opcodeOf(sent[256]), midi::op::MixDump);
  s.clock.advance(Millis(100));
  for (int k : {0, 64, 127}) EXPECT_EQ(s.qs().userProgram(k), bank[k]);
  // The editor's user bank and its caches follow.
  EXPECT_EQ(s.state.programBankDumps[0][64], bank[64]);
  // The user bank caches are rewritten: 52224 bytes are 128 program records of 408 bytes, and
  // 10624 bytes are 128 effect records of 83 bytes.
  EXPECT_EQ(readFile(s.home.file("0prbk.syx"))->size(), 52224u);
  EXPECT_EQ(readFile(s.home.file("0fxbk.syx"))->size(), 10624u);
  EXPECT_TRUE(readFile(s.home.file("0mxbk.nam")));

  // A send stopped half-way says so and leaves the rest alone.
  sent.clear();
  window->dumpToQs(DumpKind::Mix);
  // Half a second into the mix send, fewer than 100 mixes have gone when cancel stops it.
  s.clock.advance(Millis(500));
  window->cancel();
  EXPECT_FALSE(window->busy());
  EXPECT_LT(sent.size(), 100u);
  EXPECT_TRUE(window->statusText().startsWith("Sending stopped after"));
}

}  // namespace
}  // namespace vantor::files::ui
