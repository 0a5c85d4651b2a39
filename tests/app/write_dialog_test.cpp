// The write dialog on the transfers and the virtual instrument: titles,
// destination and slot lists, the "OK" rule, rename, write and cancel.

#include "app/write_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "editors/program/controls/gui_app.h"
#include "midi/transfer_records.h"
#include "model/program.h"
#include "midi/transfers_peer.h"

namespace vantor::test {
namespace {

// A TransferStand that first makes sure a GUI application exists, with helpers that put the
// instrument on a given program or mix slot and let its replies arrive.
struct DialogStand : TransferStand {
  DialogStand() { ensureGuiApp(); }
  // The instrument's current program (or mix) as the program holds it after a list click.
  void selectProgram(int slot) {
    transfers.selectProgram(0, slot);
    // 200 ms of manual time lets the selection's reply arrive and update the state the dialog
    // reads.
    scheduler.advance(Millis(200));
  }
  void selectMix(int slot) {
    // Both the editor's mode and the instrument's mode switch to mix before the mix is selected.
    state.qsMode = QsMode::Mix;
    peer.instrument.handle(midi::modeSelectMessage(1));
    transfers.selectMix(0, slot);
    scheduler.advance(Millis(200));
  }
};

QString itemText(QListWidget* list, int row) { return list->item(row)->text(); }

TEST(WriteDialog, NamesItsPurposeWhenShown) {
  DialogStand s;
  s.selectProgram(5);
  const QString name = QString::fromLatin1(transfer_records::currentProgramName(s.state).c_str());
  {
    WriteDialog d(s.transfers, WriteDialog::Purpose::Program);
    // The title is set only when the dialog is shown; before that it keeps its default.
    EXPECT_EQ(d.windowTitle(), "Save");
    d.show();
    EXPECT_EQ(d.windowTitle(), "Write Program : " + name + " to QS");
  }
  {
    s.state.qsMode = QsMode::EditProgramInMix;
    s.state.editChannel = 3;
    WriteDialog d(s.transfers, WriteDialog::Purpose::Program);
    d.show();
    // Editing a program in mix mode adds the edit channel counted from 1: channel 3 shows as 4.
    EXPECT_EQ(d.windowTitle(), "Write Program Chn: 4 : " + name + " to QS");
  }
  s.selectMix(8);
  WriteDialog d(s.transfers, WriteDialog::Purpose::Mix);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Write Mix : " + QString::fromLatin1(transfer_records::currentMixName(s.state).c_str()) +
                                 " to QS");
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);  // opening arms no write
}

TEST(WriteDialog, OnlyTheUserBankOffersSlotsAndOkNeedsOne) {
  DialogStand s;
  s.selectProgram(5);
  WriteDialog d(s.transfers, WriteDialog::Purpose::Program);
  d.show();
  // Nine banks with the user bank first; it lists 128 program slots with the current program
  // already selected.
  ASSERT_EQ(d.bankList()->count(), 9);
  EXPECT_EQ(itemText(d.bankList(), 0), "UB");
  EXPECT_EQ(itemText(d.bankList(), 8), "C8");
  EXPECT_EQ(d.bankList()->currentRow(), 0);
  ASSERT_EQ(d.slotList()->count(), 128);
  EXPECT_EQ(d.slotList()->currentRow(), 5);
  EXPECT_EQ(itemText(d.slotList(), 5), QString::fromLatin1(s.state.programNames[0][5].c_str()));
  EXPECT_TRUE(d.okButton()->isEnabled());

  // Choosing a card bank empties the slot list, which disables OK; a click then sends nothing and
  // leaves the transfer idle, even after 100 ms.
  d.bankList()->setCurrentRow(3);
  EXPECT_EQ(d.slotList()->count(), 0);
  EXPECT_FALSE(d.okButton()->isEnabled());
  const std::size_t count = s.peer.sent.size();
  d.okButton()->click();
  s.scheduler.advance(Millis(100));
  EXPECT_EQ(s.peer.sent.size(), count);  // a card entry writes nothing
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
}

TEST(WriteDialog, EffectsListTheProgramsAsFxAndHideTheRename) {
  DialogStand s;
  s.selectProgram(7);
  WriteDialog d(s.transfers, WriteDialog::Purpose::Effects);
  d.show();
  EXPECT_FALSE(d.renameEdit()->isVisible());
  EXPECT_FALSE(d.renameButton()->isVisible());
  EXPECT_FALSE(d.renameLabel()->isVisible());
  ASSERT_EQ(d.slotList()->count(), 128);
  // Effects slots reuse the program names with the FX suffix, and the current program's slot is
  // selected.
  EXPECT_EQ(itemText(d.slotList(), 7), QString::fromLatin1(s.state.programNames[0][7].c_str()) + "- FX");
  EXPECT_EQ(d.slotList()->currentRow(), 7);
}

TEST(WriteDialog, OkWritesTheProgramAndClosesWhenItIsWritten) {
  DialogStand s;
  s.selectProgram(5);
  WriteDialog d(s.transfers, WriteDialog::Purpose::Program);
  d.show();
  d.slotList()->setCurrentRow(20);
  d.renameEdit()->setText("Organ 2");
  d.okButton()->click();
  EXPECT_FALSE(d.okButton()->isEnabled());  // waiting for the edit buffer
  EXPECT_TRUE(d.isVisible());
  // 50 ms lets the instrument answer, and the dialog then closes as accepted.
  s.scheduler.advance(Millis(50));
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The last message sent is a user program dump numbered with the chosen row, and the instrument
  // stores exactly those bytes.
  const SysexString written = s.peer.sent.back().message;
  EXPECT_EQ(midi::opcodeOf(written), midi::op::UserProgramDump);
  EXPECT_EQ(midi::numberOf(written), 20);
  EXPECT_EQ(s.peer.instrument.userProgram(20), written);
  // The typed name is padded to ten characters.
  EXPECT_EQ(s.listener.names.back(), "Organ 2   ");
  // The name typed (without ">>Rename") reached the instrument before the
  // write: the stored program carries it.
  ProgramRecord stored;
  ASSERT_TRUE(Unpack_Prog(stored, s.peer.instrument.userProgram(20)));
  EXPECT_EQ(Codes_To_Name(stored.Name), "Organ 2   ");
}

TEST(WriteDialog, RenameSendsTheMixNameAndOkWritesTheMix) {
  DialogStand s;
  s.selectMix(8);
  WriteDialog d(s.transfers, WriteDialog::Purpose::Mix);
  d.show();
  // Mixes offer 100 slots, not 128.
  EXPECT_EQ(d.slotList()->count(), 100);
  EXPECT_EQ(d.slotList()->currentRow(), 8);
  d.renameEdit()->setText("Live Set");
  const std::size_t from = s.peer.sent.size();
  d.renameButton()->click();
  // Rename sends ten messages, one for each position of the ten-character name; the first carries
  // the first letter offset by 32.
  const auto renamed = s.peer.sentFrom(from);
  ASSERT_EQ(renamed.size(), 10u);
  EXPECT_EQ(renamed[0], bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x10, 0x26, 0x00, 0x00, 'L' - 32, 0xF7}));
  EXPECT_EQ(renamed[9], bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x10, 0x26, 0x09, 0x00, 0x00, 0xF7}));
  d.slotList()->setCurrentRow(40);
  d.okButton()->click();
  EXPECT_FALSE(d.isVisible());
  // OK at row 40 stores the current mix dump, with its new name, in user mix 40, and makes 40 the
  // current mix number.
  EXPECT_EQ(s.peer.instrument.userMix(40), s.state.currentMixDump);
  EXPECT_EQ(transfer_records::mixName(s.state.currentMixDump), "Live Set  ");
  EXPECT_EQ(s.state.mixNumber, 40);
}

TEST(WriteDialog, CancelEndsAWriteThatWaits) {
  DialogStand s;
  s.selectProgram(5);
  // A 500 ms reply delay keeps the write waiting when Cancel is clicked.
  s.peer.replyDelay = Millis(500);
  WriteDialog d(s.transfers, WriteDialog::Purpose::Effects);
  d.show();
  d.okButton()->click();
  EXPECT_EQ(s.state.receiveState, TransferState::WritingEffects);
  // Cancel returns the transfer state to idle and rejects the dialog, so the late reply arriving
  // within the next 1000 ms triggers no further message.
  d.cancelButton()->click();
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  const std::size_t count = s.peer.sent.size();
  s.scheduler.advance(Millis(1000));
  EXPECT_EQ(s.peer.sent.size(), count);  // the late reply writes nothing
}

TEST(WriteDialog, NoAnswerLetsTheUserTryAgain) {
  DialogStand s;
  s.selectProgram(5);
  // The peer answers no message at all.
  s.peer.fault = [](const SysexString&, const SysexString&) -> std::optional<SysexString> {
    return std::nullopt;
  };
  WriteDialog d(s.transfers, WriteDialog::Purpose::Program);
  d.show();
  d.okButton()->click();
  EXPECT_FALSE(d.okButton()->isEnabled());
  // After the reply time-out the dialog stays open and idle, with OK enabled for another try.
  s.scheduler.advance(kDefaultReplyTimeout);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.okButton()->isEnabled());
  EXPECT_EQ(s.state.receiveState, TransferState::Idle);
}

}  // namespace
}  // namespace vantor::test
