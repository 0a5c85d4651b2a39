#pragma once
// The SysEx transfer window `miditran`: a source bank (the instrument's user
// bank as last received, or a bank file) on the left, a slot-by-slot
// selection assembled from source banks and library files on the right;
// either half goes to the instrument's user bank or to a file. Programs in
// Program mode, mixes in Mix mode. The data and its rules live in
// TransferModel; this window draws it and sends through the paced sender.

#include <QMainWindow>
#include <memory>

#include "app/core/app_context.h"
#include "library/transfer_model.h"
#include "library/ui/bank_window_support.h"
#include "library/ui/file_commands.h"
#include "midi/transfers.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantor {
class BankSend;
}

namespace vantor::files::ui {

class TransferWindow : public QMainWindow, private TransferListener {
  Q_OBJECT
 public:
  explicit TransferWindow(AppContext& context, QWidget* parent = nullptr);
  ~TransferWindow() override;

  void setPrompts(BankPrompts prompts) { prompts_ = std::move(prompts); }
  void setHooks(FileCommandHooks hooks) { hooks_ = std::move(hooks); }

  // Takes the main window's mode and lists both halves again (on activation).
  void followMode();

  bool loadBankFromDisk();
  bool addFromLibrary();
  void copyToSelection();
  void moveToSource();
  void moveUp();
  void moveDown();
  void removeSlot();
  void clearSelection();
  bool dumpSelection();
  bool dumpSource();
  bool saveSource();
  bool saveSelection();
  void receiveUserBank();
  void cancelSend();

  bool programMode() const { return kind_ == DumpKind::Program; }
  TransferModel& model() { return programMode() ? programs_ : mixes_; }
  QComboBox* sourceBox() const { return sourceBox_; }
  QComboBox* libraryBox() const { return libraryBox_; }
  QListWidget* sourceList() const { return sourceList_; }
  QListWidget* selectionList() const { return selectionList_; }
  QPushButton* button(const QString& name) const;
  QAction* receiveAction() const { return receive_; }
  QProgressBar* progressBar() const { return progress_; }
  QString statusText() const;
  bool sending() const;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void listSource();
  void listSelection(int highlight = -1);
  void updateButtons();
  void setStatus(const QString& text);
  bool startSend(const std::vector<std::pair<int, SysexString>>& messages, bool source);
  std::vector<SysexString> userBankRecords() const;
  bool usable() const;

  // TransferListener
  void bankCompleted(DumpKind kind, int bank) override;
  void transferEnded(TransferEnd why) override;

  AppContext& context_;
  FileCommandHooks hooks_;
  BankPrompts prompts_;
  DumpKind kind_ = DumpKind::Program;
  TransferModel programs_{DumpKind::Program};
  TransferModel mixes_{DumpKind::Mix};
  int filling_ = 0;  // while the window fills its lists, their handlers do nothing
  bool receiving_ = false;

  QComboBox* sourceBox_ = nullptr;
  QComboBox* libraryBox_ = nullptr;
  QListWidget* sourceList_ = nullptr;
  QListWidget* selectionList_ = nullptr;
  QGroupBox* selectionFrame_ = nullptr;
  QPushButton* libraryButton_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QAction* receive_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  std::unique_ptr<BankSend> sender_;
};

}  // namespace vantor::files::ui
