#pragma once
// The write dialog `writec`: writes the current program, mix or effects into
// a user slot of the instrument. Titled "Save" until it is shown; then it
// names what it writes. Destinations "UB" and "C1".."C8"; only the user bank
// offers slots, and "OK" is enabled only with a slot chosen.

#include <QDialog>

#include "midi/transfers.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantor {

class WriteDialog : public QDialog, public TransferListener {
  Q_OBJECT
 public:
  enum class Purpose { Program, Mix, Effects };

  WriteDialog(Transfers& transfers, Purpose purpose, QWidget* parent = nullptr);
  ~WriteDialog() override;

  Purpose purpose() const { return purpose_; }
  QListWidget* bankList() const { return banks_; }
  QListWidget* slotList() const { return slots_; }
  QLineEdit* renameEdit() const { return rename_; }
  QPushButton* renameButton() const { return renameButton_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QLabel* renameLabel() const { return renameLabel_; }

  // The title the dialog takes when it is shown.
  QString purposeTitle() const;

  // TransferListener
  void writeFinished() override;
  void transferEnded(TransferEnd why) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void activate();
  void chooseBank(int row);
  void updateOk();
  void rename();
  void write();
  void cancel();
  std::string renameText() const;

  Transfers& transfers_;
  Session& state_;
  Purpose purpose_;
  bool waiting_ = false;
  bool starting_ = false;
  QListWidget* banks_;
  QListWidget* slots_;
  QLabel* renameLabel_;
  QLineEdit* rename_;
  QPushButton* renameButton_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vantor
