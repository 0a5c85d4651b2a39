// A user's road through the bank windows against the built-in instrument,
// started from the main window's menus: back up the whole instrument into one
// file, restore it after the instrument was reset, rearrange a bank from two
// sources in the organizer and send it with the transfer window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>

#include "app/main_services.h"
#include "app/main_window.h"
#include "bank_stand.h"
#include "library/bank_cache.h"
#include "library/bank_lists.h"
#include "library/ui/dump_all_window.h"
#include "library/ui/organizer_window.h"
#include "library/ui/transfer_window.h"
#include "midi/catalogue.h"
#include "model/names/model_tables.h"
#include "model/program.h"

namespace vantor::files::ui {
namespace {

template <typename W>
W* topLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return qobject_cast<W*>(w);
  return nullptr;
}

TEST(BankWindowsJourney, BackUpRestoreRearrangeAndSend) {
  test::BankStand s;
  names::ModelTables tables;
  s.context.tables = &tables;
  MainWindow main(s.context);
  MainWindowLink link(main, s.context);
  main.load();
  s.clock.advance(Millis(500));
  ASSERT_EQ(s.state.currentGlobalDump.size(), kGlobalDumpLength) << "the start-up asked for the global data";

  // Ctrl+Q: the dump-all manager receives everything and saves it.
  QAction* dumpAllItem = main.action(MainCommand::DumpAll);
  ASSERT_TRUE(dumpAllItem->isEnabled());
  dumpAllItem->trigger();
  auto* manager = topLevel<DumpAllWindow>("DumpAll");
  ASSERT_NE(manager, nullptr);
  manager->setPrompts(s.prompts);
  manager->setHooks(s.hooks(manager));
  main.action(MainCommand::ReceiveAll)->trigger();
  ASSERT_TRUE(s.runUntil([&] { return !manager->busy(); }));
  const SysexString original = s.qs().dumpAll();
  s.chooser.answers = {s.home.file("backup.syx")};
  ASSERT_TRUE(manager->saveDumpAllFile());
  EXPECT_EQ(*readFile(s.home.file("backup.syx")), original);

  // The instrument's user programs and first mix are overwritten; "Send All
  // QS Data" puts the backup back.
  SysexString overwritten = original;
  for (int k = 0; k < 128; ++k)
    overwritten.replace(static_cast<std::size_t>(k) * 408, 408,
                        midi::Retarget(s.qs().presetProgram(3, k), midi::op::UserProgramDump, k));
  overwritten.replace(62848, 166, midi::Retarget(s.qs().presetMix(2, 5), midi::op::MixDump, 0));
  ASSERT_TRUE(s.qs().loadDumpAll(overwritten));
  ASSERT_TRUE(s.qs().dumpAll() != original);
  s.chooser.answers = {s.home.file("backup.syx")};
  manager->openDumpAllFile();
  main.action(MainCommand::SendAll)->trigger();
  ASSERT_TRUE(s.runUntil([&] { return !manager->busy(); }));
  s.clock.advance(Millis(100));
  // Everything but the global settings, which a dump-all send leaves alone.
  EXPECT_TRUE(s.qs().dumpAll().substr(0, 79448) == original.substr(0, 79448));

  // The organizer builds a bank from two sources: presets of bank 1 and 2.
  std::vector<SysexString> p1, p2;
  for (int k = 0; k < 128; ++k) {
    p1.push_back(midi::Retarget(s.qs().presetProgram(1, k), midi::op::UserProgramDump, k));
    p2.push_back(midi::Retarget(s.qs().presetProgram(2, k), midi::op::UserProgramDump, k));
  }
  const auto file1 = s.put("preset1.qbp", joinRecords(p1));
  const auto file2 = s.put("preset2.qbp", joinRecords(p2));
  main.action(MainCommand::OrganizeBanks)->trigger();
  auto* organ = topLevel<OrganizerWindow>("Organ");
  ASSERT_NE(organ, nullptr);
  organ->setPrompts(s.prompts);
  organ->setHooks(s.hooks(organ));
  s.chooser.answers = {file1};
  ASSERT_TRUE(organ->openFile(OrganKind::Programs));
  for (int row : {10, 11, 12}) organ->dragToDestination(row);
  s.chooser.answers = {file2};
  ASSERT_TRUE(organ->openFile(OrganKind::Programs));
  organ->dragToDestination(40);
  organ->dragWithin(OrganSide::Destination, 0, 3);  // p2[40] first, p1[10] last of the four
  organ->fillWithBlanks();
  const auto arranged = s.home.file("arranged.qbp");
  s.chooser.answers = {arranged};
  ASSERT_TRUE(organ->saveList(OrganSide::Destination));

  // Ctrl+L: the transfer window loads the arranged bank and dumps it.
  main.action(MainCommand::LoadBank)->trigger();
  auto* transfer = topLevel<TransferWindow>("miditran");
  ASSERT_NE(transfer, nullptr);
  transfer->setPrompts(s.prompts);
  transfer->setHooks(s.hooks(transfer));
  s.chooser.answers = {arranged};
  ASSERT_TRUE(transfer->loadBankFromDisk());
  ASSERT_TRUE(transfer->dumpSource());
  ASSERT_TRUE(s.runUntil([&] { return !transfer->sending(); }));
  s.clock.advance(Millis(100));
  EXPECT_EQ(s.qs().userProgram(0), midi::Retarget(p2[40], midi::op::UserProgramDump, 0));
  EXPECT_EQ(s.qs().userProgram(1), midi::Retarget(p1[11], midi::op::UserProgramDump, 1));
  EXPECT_EQ(s.qs().userProgram(3), midi::Retarget(p1[10], midi::op::UserProgramDump, 3));
  EXPECT_EQ(s.qs().userProgram(127).substr(7), Init_Prog(0).substr(7)) << "filled with blanks";
  // The main window's user bank list shows the new names.
  EXPECT_EQ(s.state.programNames[0][0],
            nameCacheLine(0, recordName(DumpKind::Program, p2[40])));
  EXPECT_EQ(*readFile(s.home.file("0prbk.syx")), *readFile(arranged));
  manager->close();
  organ->close();
  transfer->close();
}

}  // namespace
}  // namespace vantor::files::ui
