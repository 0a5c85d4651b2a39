#pragma once
// "Print Banks" (`printers`): the names of the program bank and the mix bank
// the main window shows, printed as columns of slot numbers and names under a
// heading with the bank and the date; on a printer, into a PDF file, or shown
// in a print preview. A printer that fails is reported.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "library/bank_print.h"

class QCheckBox;
class QPrinter;
class QPushButton;

namespace vantor::files::ui {

// The lines the main window shows and the banks they belong to.
struct ShownBanks {
  int programBank = 0;
  std::vector<std::string> programLines;
  int mixBank = 0;
  std::vector<std::string> mixLines;
};

// Draws the banks on `printer`, each bank from a new page (a bank that does
// not fit one page goes on). Returns the reason when the printer failed, else
// an empty text. With no bank an empty document is ended.
QString printBanks(QPrinter& printer, const std::vector<PrintedBank>& banks, const QString& date);

class PrintBanksDialog : public QDialog {
  Q_OBJECT
 public:
  PrintBanksDialog(QPrinter& printer, std::function<ShownBanks()> shown, QWidget* parent = nullptr);

  QCheckBox* programBox() const { return programs_; }
  QCheckBox* mixBox() const { return mixes_; }
  // The banks the boxes choose, laid out for printing.
  std::vector<PrintedBank> chosenBanks() const;
  // Prints on `printer` as it is set up; the error is shown and returned.
  QString printTo(QPrinter& printer);
  // Where errors go (a message box unless replaced).
  void setErrorHandler(std::function<void(const QString&)> handler) { onError_ = std::move(handler); }

 private:
  void printWithDialog();
  void printToPdf();
  void preview();

  QPrinter& printer_;
  std::function<ShownBanks()> shown_;
  std::function<void(const QString&)> onError_;
  QCheckBox* programs_ = nullptr;
  QCheckBox* mixes_ = nullptr;
};

}  // namespace vantor::files::ui
