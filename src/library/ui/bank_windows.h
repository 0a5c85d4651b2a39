#pragma once
// The main window's bank commands: the dump-all manager (Ctrl+Q, and the
// MIDI menu's "Receive All QS Data" / "Send All QS Data"), the bank organizer,
// the SysEx transfer window ("Load Bank", Ctrl+L), "Print..." (Ctrl+P) and
// "Printer Setup". Each window is made on first use and kept.

#include <QPointer>
#include <memory>

#include "app/core/app_context.h"

class QPrinter;

namespace vantor {
class MainWindow;
}

namespace vantor::files::ui {

class DumpAllWindow;
class OrganizerWindow;
class TransferWindow;

class BankWindows {
 public:
  BankWindows(MainWindow& window, AppContext& context);
  ~BankWindows();
  BankWindows(const BankWindows&) = delete;
  BankWindows& operator=(const BankWindows&) = delete;

  DumpAllWindow& dumpAll();
  OrganizerWindow& organizer();
  TransferWindow& transfer();
  QPrinter& printer() { return *printer_; }

 private:
  MainWindow& window_;
  AppContext& context_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<DumpAllWindow> dumpAll_;
  std::unique_ptr<OrganizerWindow> organizer_;
  std::unique_ptr<TransferWindow> transfer_;
};

}  // namespace vantor::files::ui
