/*
 * Supplies the librarian windows' prompts. programPrompts builds message boxes titled
 * kMessageTitle and the description dialog. librarianPrompts keeps these in a static made on first
 * use, and resetLibrarianPrompts puts them back after a test has replaced them.
 */
#include "library/ui/librarian_prompts.h"

#include <QMessageBox>

#include "library/file_formats.h"
#include "library/ui/description_dialog.h"

namespace vantor::files::ui {

namespace {
LibrarianPrompts programPrompts() {
  LibrarianPrompts p;
  p.ask = [](QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QString::fromLatin1(kMessageTitle), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  p.inform = [](QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QString::fromLatin1(kMessageTitle), text);
  };
  p.describe = [](QWidget* parent, const QString& title, const QString& objectName, const QString& text,
                  int maxLength) {
    DescriptionDialog dialog(title, objectName, text, maxLength, parent);
    dialog.exec();
    // The confirmed text is cut to maxLength here as well, whatever the dialog let through.
    return dialog.text().left(maxLength);
  };
  return p;
}
}  // namespace

LibrarianPrompts& librarianPrompts() {
  static LibrarianPrompts prompts = programPrompts();
  return prompts;
}

void resetLibrarianPrompts() { librarianPrompts() = programPrompts(); }

}  // namespace vantor::files::ui
