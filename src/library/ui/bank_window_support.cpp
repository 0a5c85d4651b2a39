#include "library/ui/bank_window_support.h"

#include <QMessageBox>

#include "app/retry_dialog.h"
#include "library/file_formats.h"

namespace vantor::files::ui {

BankPrompts BankPrompts::boxes(QWidget* parent) {
  BankPrompts p;
  const QString title = QString::fromLatin1(kMessageTitle);
  p.warn = [parent, title](const QString& text) { QMessageBox::warning(parent, title, text); };
  p.inform = [parent, title](const QString& text) { QMessageBox::information(parent, title, text); };
  p.ask = [parent](const QString& question) { return RetryDialog::ask(question, parent); };
  p.askSave = [parent, title](const QString& question) {
    const auto answer = QMessageBox::question(
        parent, title, question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    if (answer == QMessageBox::Save) return SaveAnswer::Save;
    if (answer == QMessageBox::Discard) return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
  };
  return p;
}

}  // namespace vantor::files::ui
