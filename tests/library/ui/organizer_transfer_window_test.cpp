// The organizer and the SysEx transfer window as the user drives them: files
// opened through the dialogs, lists edited, saves and dumps, the questions
// about unsaved changes and missing slots.

#include <gtest/gtest.h>

#include "midi/virtual/virtual_instrument.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "bank_stand.h"
#include "library/bank_lists.h"
#include "library/dump_records.h"
#include "library/file_formats.h"
#include "library/ui/organizer_window.h"
#include "library/ui/transfer_window.h"
#include "midi/catalogue.h"

namespace vantor::files::ui {
namespace {

// Turns preset bank `bank` of the stand's instrument into 128 user program dumps, each retargeted
// so its number byte is its own index k; the tests compare window entries with this vector by
// index.
std::vector<SysexString> presetBank(test::BankStand& s, int bank) {
  std::vector<SysexString> out;
  for (int k = 0; k < 128; ++k)
    out.push_back(midi::Retarget(s.qs().presetProgram(bank, k), midi::op::UserProgramDump, k));
  return out;
}

// Gives the window the stand's prompts and hooks, so the file dialogs and questions below take the
// answers the tests queue (s.chooser.answers, s.askAnswers, s.saveAnswers) and leave their record
// in s.warnings and s.asked.
template <typename W>
void script(W& w, test::BankStand& s) {
  w.setPrompts(s.prompts);
  w.setHooks(s.hooks(&w));
}

// ------------------------------------------------------------------ organizer

TEST(OrganizerWindowTest, DragsRenamesAndSavesTheDestination) {
  test::BankStand s;
  OrganizerWindow w(s.context);
  script(w, s);
  const auto bank = presetBank(s, 1);
  // The first answer is the first 4080 bytes of the bank, ten 408-byte programs; openFile warns
  // about it and takes the next answer, the whole bank, so it still succeeds.
  s.chooser.answers = {s.put("short.syx", joinRecords(bank).substr(0, 4080)), s.put("p1.syx", joinRecords(bank))};
  ASSERT_TRUE(w.openFile(OrganKind::Programs));
  ASSERT_EQ(s.warnings.size(), 1u) << "a 10-program .syx is neither a bank nor a library";
  EXPECT_EQ(w.windowTitle(), "Organize Programs");
  ASSERT_EQ(w.list(OrganSide::Source)->count(), 128);
  // Source rows read as a three-digit position, two spaces and the record's name in Latin-1.
  EXPECT_EQ(w.list(OrganSide::Source)->item(5)->text(),
            "005  " + latin1(recordName(DumpKind::Program, bank[5])));

  // Swap in the source, drag two entries across, rename one.
  w.dragWithin(OrganSide::Source, 3, 7);
  // dragWithin swaps rather than shifts, so entry 3 now holds bank[7].
  EXPECT_EQ(w.model().entries(OrganSide::Source)[3].record, bank[7]);
  // Appends source entry 3, which is now bank[7], as the first destination entry.
  w.dragToDestination(3);
  w.list(OrganSide::Source)->clearSelection();
  w.list(OrganSide::Source)->item(9)->setSelected(true);
  w.list(OrganSide::Source)->item(20)->setSelected(true);
  // Rows 9 and 20 follow, so the destination holds bank[7], bank[9] and bank[20] in that order.
  w.copySelectedToDestination();
  ASSERT_EQ(w.list(OrganSide::Destination)->count(), 3);
  w.list(OrganSide::Destination)->setCurrentRow(1);
  // Making a row current loads its name, trimmed of its padding, into the rename box.
  EXPECT_EQ(w.renameBox(OrganSide::Destination)->text(),
            latin1(recordName(DumpKind::Program, bank[9])).trimmed());
  w.renameBox(OrganSide::Destination)->setText("My Lead");
  QTest::mouseClick(w.renameButton(OrganSide::Destination), Qt::LeftButton);
  // The new name is padded back to ten characters: seven letters plus three spaces.
  EXPECT_EQ(w.list(OrganSide::Destination)->item(1)->text(), "001  My Lead   ");

  // The pop-up's Delete needs a selection.
  w.list(OrganSide::Destination)->setCurrentRow(0);
  // Deleting row 0 (bank[7]) renumbers the rest, so the renamed entry now shows as 000.
  w.deleteSelected();
  EXPECT_EQ(w.list(OrganSide::Destination)->item(0)->text(), "000  My Lead   ");

  const auto target = s.home.file("two.qlp");
  s.chooser.answers = {target};
  ASSERT_TRUE(w.saveList(OrganSide::Destination));
  const auto written = readFile(target);
  ASSERT_TRUE(written);
  // Two 408-byte programs remain: 2 × 408 = 816 bytes.
  ASSERT_EQ(written->size(), 816u);
  EXPECT_EQ(recordName(DumpKind::Program, written->substr(0, 408)), "My Lead   ");
  // The saved head carries opcode 00 and number 00, so records are renumbered to their new
  // position; that is why only the bytes after the 7-byte head are compared with bank[20] next.
  EXPECT_EQ(written->substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x00, 0x00}));
  EXPECT_EQ(written->substr(408 + 7), bank[20].substr(7));
  EXPECT_EQ(s.chooser.titles.back(), "Save Destination Bank");

  // Audition: the selected source entry goes to the edit buffer only.
  w.list(OrganSide::Source)->setCurrentRow(11);
  // prepareMidiMenu takes the action's text from the current source row, here 011.
  w.prepareMidiMenu();
  EXPECT_TRUE(w.dumpSelectedAction()->text().startsWith("Dump 011  "));
  ASSERT_TRUE(w.dumpSelectedToQs());
  // Fifty simulated milliseconds let the virtual instrument take the message before its edit
  // buffer is read.
  s.clock.advance(Millis(50));
  EXPECT_EQ(s.qs().programEditBuffer(0).substr(7), bank[11].substr(7));
  // The editor's state keeps the dump as it was sent, retargeted to the edit program opcode with
  // number 0.
  EXPECT_EQ(s.state.currentProgramDump, midi::Retarget(bank[11], midi::op::EditProgramDump, 0));
}

TEST(OrganizerWindowTest, MouseDragsSwapWithinAListAndCopyAcross) {
  test::BankStand s;
  OrganizerWindow w(s.context);
  script(w, s);
  const auto bank = presetBank(s, 1);
  s.chooser.answers = {s.put("p1.qbp", joinRecords(bank))};
  ASSERT_TRUE(w.openFile(OrganKind::Programs));
  // The window has to be sized and shown so visualItemRect returns real row positions for the
  // mouse events.
  w.resize(800, 600);
  w.show();
  QListWidget* source = w.list(OrganSide::Source);
  QWidget* view = source->viewport();
  const QPoint row1 = source->visualItemRect(source->item(1)).center();
  const QPoint row4 = source->visualItemRect(source->item(4)).center();
  // Inside the list: entries 1 and 4 change places.
  QTest::mousePress(view, Qt::LeftButton, {}, row1);
  QTest::mouseRelease(view, Qt::LeftButton, {}, row4);
  EXPECT_EQ(w.model().entries(OrganSide::Source)[4].record, bank[1]);
  EXPECT_EQ(w.model().entries(OrganSide::Source)[1].record, bank[4]);
  // Released right of the source list: appended to the destination.
  QTest::mousePress(view, Qt::LeftButton, {}, row4);
  // Row 4 holds bank[1] after the swap, so bank[1] is what lands in the destination; the release
  // point lies 40 pixels past the viewport's right edge.
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() + 40, row4.y()));
  ASSERT_EQ(w.model().size(OrganSide::Destination), 1u);
  EXPECT_EQ(w.model().entries(OrganSide::Destination)[0].record, bank[1]);
  w.close();
}

TEST(OrganizerWindowTest, ClosingWithUnsavedChangesAsksFirst) {
  test::BankStand s;
  OrganizerWindow w(s.context);
  script(w, s);
  s.chooser.answers = {s.put("p1.qbp", joinRecords(presetBank(s, 1)))};
  ASSERT_TRUE(w.openFile(OrganKind::Programs));
  w.show();
  // close() returns true when the window closed; with the file just opened and unchanged, no
  // question comes up.
  EXPECT_TRUE(w.close()) << "nothing changed: no question";
  EXPECT_TRUE(s.asked.empty());

  w.show();
  // Filling the destination with blank entries marks it modified, and the question text names it.
  w.fillWithBlanks();
  s.saveAnswers = {BankPrompts::SaveAnswer::Cancel};
  // Cancel in the save question keeps the window open, and close() reports false.
  EXPECT_FALSE(w.close());
  ASSERT_EQ(s.asked.size(), 1u);
  EXPECT_EQ(s.asked[0], "Save -Destination Bank- first?");
  EXPECT_TRUE(w.isVisible());
  // "Save" with the dialog cancelled keeps the window too; a save closes it.
  s.saveAnswers = {BankPrompts::SaveAnswer::Save, BankPrompts::SaveAnswer::Save};
  EXPECT_FALSE(w.close());
  // The second Save gets a file name and writes the destination before the window closes.
  s.chooser.answers = {s.home.file("blanks.qbp")};
  EXPECT_TRUE(w.close());
  // 52224 bytes is 128 × 408: the blanks fill all 128 program slots.
  EXPECT_EQ(readFile(s.home.file("blanks.qbp"))->size(), 52224u);

  // Opening a mix file after programs asks about the modified source first.
  OrganizerWindow o(s.context);
  script(o, s);
  s.chooser.answers = {s.home.file("p1.qbp")};
  ASSERT_TRUE(o.openFile(OrganKind::Programs));
  // One swap in the source is enough to mark it modified.
  o.dragWithin(OrganSide::Source, 0, 1);
  s.asked.clear();
  // Answering no to the save question still lets the open go ahead.
  s.askAnswers = {false};
  std::vector<SysexString> mixes;
  // 100 preset mixes of bank 1, each retargeted to the mix dump opcode with its own index.
  for (int k = 0; k < 100; ++k) mixes.push_back(midi::Retarget(s.qs().presetMix(1, k), midi::op::MixDump, k));
  s.chooser.answers = {s.put("m.qbm", joinRecords(mixes))};
  ASSERT_TRUE(o.openFile(OrganKind::Mixes));
  // Only the source is named, because the destination of this window was never touched.
  EXPECT_EQ(s.asked, (std::vector<QString>{"Save -Source Bank- first?"}));
  EXPECT_EQ(o.windowTitle(), "Organize Mixes");
  EXPECT_EQ(o.list(OrganSide::Source)->count(), 100);
}

// ------------------------------------------------------------------ transfer window

TEST(TransferWindowTest, SelectionsBecomeTheBytesSentToTheUserBank) {
  test::BankStand s;
  TransferWindow w(s.context);
  script(w, s);
  // In the stand's default mode the window works on programs, and the selection list has one row
  // per user slot, 128.
  EXPECT_EQ(w.windowTitle(), "QuadraSynth  Sysex Transfer - Program Mode");
  EXPECT_EQ(w.selectionList()->count(), 128);
  const auto bank = presetBank(s, 3);
  // A whole dump-all is no bank: the warning points to the dump-all manager.
  const SysexString dumpAll = midi::VirtualInstrument(0).dumpAll();
  ASSERT_EQ(dumpAll.size(), kDumpAllSize);
  // The first answer is the dump-all, which is refused with a warning; the second is a bank file,
  // which is loaded.
  s.chooser.answers = {s.put("all.syx", dumpAll), s.put("p3.qbp", joinRecords(bank))};
  ASSERT_TRUE(w.loadBankFromDisk());
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_EQ(s.warnings[0], "This is not a QS Program Bank File!\r\nIf you want to load Program Bank from "
                           "DumpAll\r\n- use DumpAll Manager!");
  // The loaded file becomes source choice 1; the receive test below shows index 0 after the user
  // bank is fetched.
  EXPECT_EQ(w.sourceBox()->currentIndex(), 1);

  // Source lines 3, 5 and 9 with the highlight on 20.
  for (int row : {3, 5, 9}) w.sourceList()->item(row)->setSelected(true);
  // The highlighted row is where the copied source rows go, in source order: 3 → 20, 5 → 21, 9 →
  // 22.
  w.selectionList()->setCurrentRow(20);
  QTest::mouseClick(w.button("copy"), Qt::LeftButton);
  // After the copy, the highlight moves to the row just past the copied block.
  EXPECT_EQ(w.selectionList()->currentRow(), 23);
  w.selectionList()->setCurrentRow(22);
  EXPECT_TRUE(w.button("up")->isEnabled());
  EXPECT_TRUE(w.button("move")->isEnabled());
  QTest::mouseClick(w.button("up"), Qt::LeftButton);  // 9 now in 21, 5 in 22

  std::vector<SysexString> sent;
  auto hooks = s.hooks(&w);
  auto send = hooks.sendSysex;
  // Each outgoing message is recorded and still passed on to the stand's own hook, so the virtual
  // instrument receives it.
  hooks.sendSysex = [&](const SysexString& m) { sent.push_back(m); send(m); };
  w.setHooks(hooks);
  // dumpSelection only starts the transfer; the messages follow over time, which runUntil drives.
  ASSERT_TRUE(w.dumpSelection());
  EXPECT_FALSE(w.receiveAction()->isEnabled()) << "no receive while a dump runs";
  ASSERT_TRUE(s.runUntil([&] { return !w.sending(); }));
  ASSERT_EQ(sent.size(), 3u);
  // Messages go out in slot order, each re-headed for the user slot its selection row stands for.
  EXPECT_EQ(sent[0], reheadForUserSlot(DumpKind::Program, bank[3], 20));
  EXPECT_EQ(sent[1], reheadForUserSlot(DumpKind::Program, bank[9], 21));
  EXPECT_EQ(sent[2], reheadForUserSlot(DumpKind::Program, bank[5], 22));
  // Fifty more milliseconds let the instrument take the last message.
  s.clock.advance(Millis(50));
  EXPECT_EQ(s.qs().userProgram(21), sent[1]);
  // The editor's cached user bank (index 0) is updated with the same bytes.
  EXPECT_EQ(s.state.programBankDumps[0][22], sent[2]);
  EXPECT_TRUE(w.receiveAction()->isEnabled());

  // Saving three selected programs writes a library named after the box.
  s.chooser.answers = {s.home.file("three.qlp")};
  ASSERT_TRUE(w.saveSelection());
  // Three programs of 408 bytes make 1224.
  EXPECT_EQ(readFile(s.home.file("three.qlp"))->size(), 1224u);
  EXPECT_EQ(s.chooser.offeredNames.back(), "LIBRARY");
}

TEST(TransferWindowTest, AnIncompleteSourceNamesItsMissingSlots) {
  test::BankStand s;
  TransferWindow w(s.context);
  script(w, s);
  // The user bank as an interrupted reception left it.
  const auto bank = presetBank(s, 2);
  for (int k = 0; k < 128; ++k)
    if (k != 4 && k != 5 && k != 6 && k != 90) s.state.programBankDumps[0][k] = bank[k];
  w.show();
  // An empty slot shows only its two-digit number and the spaces.
  EXPECT_EQ(w.sourceList()->item(4)->text(), "04  ");
  EXPECT_FALSE(w.saveSource());
  ASSERT_EQ(s.warnings.size(), 1u);
  // The missing slots are listed with the consecutive run 4, 5, 6 folded to 4-6.
  EXPECT_TRUE(s.warnings[0].contains("slot(s) 4-6, 90")) << s.warnings[0].toStdString();
  EXPECT_TRUE(s.chooser.titles.empty()) << "no file dialog for a bank that cannot be written";

  // The question before dumping an incomplete bank is answered no, so nothing is sent.
  s.askAnswers = {false};
  EXPECT_FALSE(w.dumpSource());
  EXPECT_TRUE(s.asked.back().contains("Slot(s) 4-6, 90")) << s.asked.back().toStdString();
  EXPECT_FALSE(w.sending());

  // A single selected program is written as it stands; the current program stays.
  s.state.currentProgramDump = "current";
  w.sourceList()->item(7)->setSelected(true);
  w.selectionList()->setCurrentRow(0);
  w.copyToSelection();
  s.chooser.answers = {s.home.file("one.qsp")};
  ASSERT_TRUE(w.saveSelection());
  // The single program is saved byte for byte, still headed for its source slot 7 rather than
  // selection row 0.
  EXPECT_EQ(*readFile(s.home.file("one.qsp")), bank[7]);
  EXPECT_EQ(s.state.currentProgramDump, "current");
  // The file name offered is derived from the program's own name.
  EXPECT_EQ(s.chooser.offeredNames.back(), offeredFileName(recordName(DumpKind::Program, bank[7])));
}

TEST(TransferWindowTest, ReceiveFetchesTheUserBankIntoTheSource) {
  test::BankStand s;
  s.state.qsMode = QsMode::Mix;
  TransferWindow w(s.context);
  script(w, s);
  w.show();
  EXPECT_EQ(w.windowTitle(), "QuadraSynth  Sysex Transfer - Mix Mode");
  // In mix mode the lists hold 100 rows.
  EXPECT_EQ(w.sourceList()->count(), 100);
  ASSERT_TRUE(w.receiveAction()->isEnabled());
  // trigger() starts the fetch; the action stays disabled until the transfer ends.
  w.receiveAction()->trigger();
  EXPECT_FALSE(w.receiveAction()->isEnabled()) << "a transfer runs";
  ASSERT_TRUE(s.runUntil([&] { return s.state.receiveState == TransferState::Idle; }));
  // After a fetch, the user bank is the shown source, choice 0.
  EXPECT_EQ(w.sourceBox()->currentIndex(), 0);
  // Rows hold the names of what the instrument sent, here its user mix 12.
  EXPECT_EQ(w.sourceList()->item(12)->text(),
            "12  " + latin1(recordName(DumpKind::Mix, s.qs().userMix(12))));
  EXPECT_TRUE(w.receiveAction()->isEnabled());
}

}  // namespace
}  // namespace vantor::files::ui
