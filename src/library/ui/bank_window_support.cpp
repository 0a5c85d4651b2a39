/*
 * Builds the default BankPrompts and fits a window's requested size to the primary screen. Three
 * of the prompt callbacks show message boxes and the fourth opens the retry dialog, all over one
 * parent window.
 */
#include "library/ui/bank_window_support.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "app/retry_dialog.h"
#include "library/file_formats.h"

namespace vantor::files::ui {

// Without a primary screen the size is applied as asked. Example: 780x640 on an available area of
// 1024x600 gives min(780, 984) = 780 wide and min(640, 540) = 540 high.
void resizeWithinScreen(QWidget* window, int width, int height) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    width = std::min(width, avail.width() - 40);
    height = std::min(height, avail.height() - 60);
  }
  window->resize(width, height);
}

BankPrompts BankPrompts::boxes(QWidget* parent) {
  BankPrompts p;
  const QString title = QString::fromLatin1(kMessageTitle);
  p.warn = [parent, title](const QString& text) { QMessageBox::warning(parent, title, text); };
  p.inform = [parent, title](const QString& text) { QMessageBox::information(parent, title, text); };
  p.ask = [parent](const QString& question) { return RetryDialog::ask(question, parent); };
  // Save is the default button. Any answer other than Save or Discard, including closing the box,
  // is reported as Cancel.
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
