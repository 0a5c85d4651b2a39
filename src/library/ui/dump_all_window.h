#pragma once
// The dump-all manager `DumpAll`, "QS Dump ALL Sysex Manager": the
// instrument's whole user memory as three columns (programs, effects, mixes)
// and a global dump, received in one run, read from and written to dump-all
// files, loaded and saved column by column as bank files and sent back to the
// user banks. It keeps its own copy until a column is sent.

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "app/core/app_context.h"
#include "library/dump_all_columns.h"
#include "library/ui/bank_window_support.h"
#include "library/ui/file_commands.h"
#include "midi/transfers.h"

class QAction;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantor {
class BankSend;
class DumpAllChain;
}  // namespace vantor

namespace vantor::files::ui {

class DumpAllWindow : public QMainWindow, private TransferListener {
  Q_OBJECT
 public:
  DumpAllWindow(AppContext& context, QWidget* parent = nullptr);
  ~DumpAllWindow() override;

  // Tests and scripts replace the boxes and the file services.
  void setPrompts(BankPrompts prompts) { prompts_ = std::move(prompts); }
  void setHooks(FileCommandHooks hooks) { hooks_ = std::move(hooks); }

  // The File menu.
  void openDumpAllFile();
  bool saveDumpAllFile();
  void sendDumpAll();
  void receiveDumpAll();
  void loadGlobalData();
  // The columns' buttons.
  void loadBank(DumpKind kind);
  bool saveAsBank(DumpKind kind);
  void dumpToQs(DumpKind kind);
  // Stops a running receive or send; a cancelled receive leaves the columns as they were.
  void cancel();

  bool busy() const;
  const DumpAllColumns& columns() const { return columns_; }
  QListWidget* list(DumpKind kind) const;
  QPushButton* button(DumpKind kind, int which) const;  // 0 load, 1 save, 2 dump
  QAction* menuAction(int which) const { return menu_[static_cast<std::size_t>(which)]; }
  QPushButton* cancelButton() const { return cancel_; }
  QProgressBar* progressBar() const { return progress_; }
  QString statusText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Column {
    QListWidget* list = nullptr;
    std::array<QPushButton*, 3> buttons{};
    QString tag;  // the file the column was last loaded from
  };
  Column& column(DumpKind kind);
  void buildWindow();
  void showColumn(DumpKind kind);
  void updateStates();
  void setStatus(const QString& text);
  void copyUserBanks();
  void startSend(std::vector<DumpKind> kinds);
  void sendNextColumn();
  void columnSent(DumpKind kind, bool completed, int count);
  std::optional<SysexString> chooseGlobalDump();

  // TransferListener
  void progressChanged(int value, int maximum) override;

  AppContext& context_;
  FileCommandHooks hooks_;
  BankPrompts prompts_;
  DumpAllColumns columns_;
  std::array<Column, 3> ui_{};
  std::array<QAction*, 6> menu_{};
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::unique_ptr<DumpAllChain> chain_;
  std::unique_ptr<BankSend> sender_;
  std::vector<DumpKind> sendQueue_;
  DumpKind sending_ = DumpKind::Program;
};

}  // namespace vantor::files::ui
