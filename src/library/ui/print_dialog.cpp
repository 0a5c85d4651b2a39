/*
 * printBanks paints each PrintedBank on a printer: a heading with the date, then rows split into
 * equal-width columns, with a new page and a "(continued)" heading whenever the rows overflow. In
 * the dialog, the check boxes decide which banks chosenBanks builds from the shown_ callback.
 * Print goes through the system print dialog to printer_, PDF prints to a separate high-resolution
 * PDF printer that copies printer_'s page layout, and Preview repaints through paintRequested.
 * printTo passes its errors to onError_.
 */
#include "library/ui/print_dialog.h"

#include <QCheckBox>
#include <QDate>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/file_formats.h"
#include "library/ui/bank_window_support.h"

namespace vantor::files::ui {

namespace {

// Draws one page's heading; returns the y where the rows start.
int drawHeading(QPainter& p, const QRect& page, const QString& heading, const QString& date) {
  // The heading is 14 pt bold and the date 9 pt, right-aligned in the same band. The rule sits a
  // quarter line below the band, and rows start half a line below the rule; with a 40-pixel height
  // and the top at 0, the rule is at 50 and rows start at 70.
  QFont font = p.font();
  font.setBold(true);
  font.setPointSizeF(14);
  p.setFont(font);
  // Metrics are taken for the painter's device, so heights are in printer pixels.
  const QFontMetrics fm(font, p.device());
  p.drawText(QRect(page.left(), page.top(), page.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, heading);
  QFont small = font;
  small.setBold(false);
  small.setPointSizeF(9);
  p.setFont(small);
  p.drawText(QRect(page.left(), page.top(), page.width(), fm.height()), Qt::AlignRight | Qt::AlignVCenter, date);
  const int rule = page.top() + fm.height() + fm.height() / 4;
  p.drawLine(page.left(), rule, page.right(), rule);
  return rule + fm.height() / 2;
}

}  // namespace

QString printBanks(QPrinter& printer, const std::vector<PrintedBank>& banks, const QString& date) {
  QPainter p;
  if (!p.begin(&printer)) {
    // Names the output file if one is set, otherwise the printer, or "(none)" when both are empty.
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return QStringLiteral("The printer %1 could not be started.").arg(name.isEmpty() ? "(none)" : name);
  }
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Keeps the paint rectangle's size with its origin at 0,0, so all drawing is in painter
  // coordinates.
  const QRect area(0, 0, page.width(), page.height());
  QFont rowFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  rowFont.setPointSizeF(10);
  bool first = true;
  for (const PrintedBank& bank : banks) {
    // Every bank after the first starts on a new page.
    if (!first && !printer.newPage()) {
      p.end();
      return "The printer refused a new page.";
    }
    first = false;
    int y = drawHeading(p, area, latin1(bank.heading), date);
    p.setFont(rowFont);
    const QFontMetrics fm(rowFont, p.device());
    // Fifty rows on the page when they fit with some air, else as tight as the font allows.
    const int rows = static_cast<int>(bank.rows.size());
    // With no rows, `room` falls back to the line spacing. The row height stays between the line
    // spacing and 1.2 times it: at a spacing of 50, a room of 40 gives 50, so the rows overflow to
    // another page, and a room of 100 gives 60.
    const int room = rows > 0 ? (area.bottom() - y) / rows : fm.lineSpacing();
    const int rowHeight = std::max(fm.lineSpacing(), std::min(fm.lineSpacing() * 6 / 5, room));
    // A column count of zero or less is treated as one column.
    const int columnWidth = area.width() / std::max(1, bank.columns);
    for (const auto& row : bank.rows) {
      if (y + rowHeight > area.bottom()) {
        if (!printer.newPage()) {
          p.end();
          return "The printer refused a new page.";
        }
        y = drawHeading(p, area, latin1(bank.heading) + " (continued)", date);
        // drawHeading changes the font, so the row font is set again.
        p.setFont(rowFont);
      }
      for (std::size_t c = 0; c < row.size(); ++c)
        p.drawText(QRect(area.left() + static_cast<int>(c) * columnWidth, y, columnWidth, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, latin1(row[c]).trimmed());
      y += rowHeight;
    }
  }
  // Ending the painter or a printer error both give the same message; success returns an empty
  // text.
  if (!p.end() || printer.printerState() == QPrinter::Error) return "The printer reported an error.";
  return {};
}

PrintBanksDialog::PrintBanksDialog(QPrinter& printer, std::function<ShownBanks()> shown, QWidget* parent)
    : QDialog(parent), printer_(printer), shown_(std::move(shown)) {
  setObjectName("printers");
  setWindowTitle("Print Banks");
  // The default handler is a message box; setErrorHandler replaces it.
  onError_ = [this](const QString& text) {
    QMessageBox::warning(this, QString::fromLatin1(kMessageTitle), text);
  };
  auto* v = new QVBoxLayout(this);
  programs_ = new QCheckBox("Current Program Bank", this);
  mixes_ = new QCheckBox("Current Mixer Bank", this);
  programs_->setChecked(true);
  v->addWidget(programs_);
  v->addWidget(mixes_);
  auto* row = new QHBoxLayout;
  auto* print = new QPushButton("Print", this);
  auto* pdf = new QPushButton("PDF...", this);
  pdf->setToolTip("Print into a PDF file");
  auto* previewButton = new QPushButton("Preview", this);
  previewButton->setToolTip("Show the pages before printing");
  auto* exit = new QPushButton("Exit", this);
  for (QPushButton* b : {print, pdf, previewButton, exit}) row->addWidget(b);
  v->addLayout(row);
  connect(print, &QPushButton::clicked, this, &PrintBanksDialog::printWithDialog);
  connect(pdf, &QPushButton::clicked, this, &PrintBanksDialog::printToPdf);
  connect(previewButton, &QPushButton::clicked, this, &PrintBanksDialog::preview);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<PrintedBank> PrintBanksDialog::chosenBanks() const {
  // Without a callback the default ShownBanks is used: bank 0 and no lines.
  const ShownBanks shown = shown_ ? shown_() : ShownBanks{};
  std::vector<PrintedBank> banks;
  if (programs_->isChecked()) banks.push_back(printedProgramBank(shown.programBank, shown.programLines));
  if (mixes_->isChecked()) banks.push_back(printedMixBank(shown.mixBank, shown.mixLines));
  return banks;
}

QString PrintBanksDialog::printTo(QPrinter& printer) {
  BusyPointer busy;
  const QString error =
      printBanks(printer, chosenBanks(), QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
  // The error is returned either way, but shown only when it is not empty and a handler is set.
  if (!error.isEmpty() && onError_) onError_(error);
  return error;
}

void PrintBanksDialog::printWithDialog() {
  QPrintDialog dialog(&printer_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  printTo(printer_);
}

void PrintBanksDialog::printToPdf() {
  const QString path = QFileDialog::getSaveFileName(this, "Print Banks to PDF", QString(), "PDF (*.pdf)");
  if (path.isEmpty()) return;
  // A separate printer keeps printer_'s output settings unchanged; only the page layout is copied.
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPageLayout(printer_.pageLayout());
  pdf.setOutputFileName(path);
  printTo(pdf);
}

void PrintBanksDialog::preview() {
  QPrintPreviewDialog dialog(&printer_, this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
    // Preview ignores the returned error, so a failure here reaches no handler.
    printBanks(*printer, chosenBanks(), QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
  });
  dialog.exec();
}

}  // namespace vantor::files::ui
