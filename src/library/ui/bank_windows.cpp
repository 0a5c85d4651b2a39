/*
 * Binds the main window's bank commands to handlers that open the dump-all, organizer and transfer
 * windows. Each window is created on first use, then kept and shown again on later commands. The
 * printer lives as long as this object, so settings chosen in Printer Setup carry into later Print
 * dialogs. Receive-all and send-all are registered only when the context has a transfer service.
 */
#include "library/ui/bank_windows.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include "app/main_window.h"
#include "library/bank_cache.h"
#include "library/ui/dump_all_window.h"
#include "library/ui/organizer_window.h"
#include "library/ui/print_dialog.h"
#include "library/ui/transfer_window.h"

namespace vantor::files::ui {

namespace {
// Shows, raises and activates the window, so a command works whether the window is new, hidden or
// behind the main window.
void present(QWidget& w) {
  w.show();
  w.raise();
  w.activateWindow();
}
}  // namespace

BankWindows::BankWindows(MainWindow& window, AppContext& context)
    : window_(window), context_(context), printer_(std::make_unique<QPrinter>()) {
  using C = MainCommand;
  window.setCommandHandler(C::DumpAll, [this] { present(dumpAll()); });
  window.setCommandHandler(C::OrganizeBanks, [this] { present(organizer()); });
  window.setCommandHandler(C::LoadBank, [this] { present(transfer()); });
  if (context.transfers) {
    // present runs first, so the window exists and is visible before the receive starts. The
    // second dumpAll() call returns the same kept window.
    window.setCommandHandler(C::ReceiveAll, [this] {
      present(dumpAll());
      dumpAll().receiveDumpAll();
    });
    window.setCommandHandler(C::SendAll, [this] {
      present(dumpAll());
      dumpAll().sendDumpAll();
    });
  }
  window.setCommandHandler(C::PrinterSetup, [this] {
    QPageSetupDialog dialog(printer_.get(), &window_);
    dialog.exec();
  });
  window.setCommandHandler(C::Print, [this] {
    // The dialog gets a callback rather than a snapshot, so names are read from the app state
    // whenever it calls. Bank numbers are clamped to 0..kBankCount-1 before indexing the name
    // tables; for example, a bank of -1 shows bank 0.
    PrintBanksDialog dialog(*printer_, [this] {
      const AppState& s = context_.state;
      ShownBanks shown;
      shown.programBank = std::clamp(s.programBank, 0, kBankCount - 1);
      shown.mixBank = std::clamp(s.mixBank, 0, kBankCount - 1);
      shown.programLines = s.programNames[static_cast<std::size_t>(shown.programBank)];
      shown.mixLines = s.mixNames[static_cast<std::size_t>(shown.mixBank)];
      return shown;
    }, &window_);
    dialog.exec();
  });
}

BankWindows::~BankWindows() = default;

// Created without a parent, so it is a top-level window owned only by this unique_ptr. Every later
// call returns the same instance; organizer() and transfer() work the same way.
DumpAllWindow& BankWindows::dumpAll() {
  if (!dumpAll_) dumpAll_ = std::make_unique<DumpAllWindow>(context_);
  return *dumpAll_;
}

OrganizerWindow& BankWindows::organizer() {
  if (!organizer_) organizer_ = std::make_unique<OrganizerWindow>(context_);
  return *organizer_;
}

TransferWindow& BankWindows::transfer() {
  if (!transfer_) transfer_ = std::make_unique<TransferWindow>(context_);
  return *transfer_;
}

}  // namespace vantor::files::ui
