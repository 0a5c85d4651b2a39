#pragma once
// The questions, notices and the description dialog the librarian windows
// show. The program's own dialogs by default; tests put in scripted answers.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vantor::files::ui {

struct LibrarianPrompts {
  // A question with "Yes" and "No": true for "Yes".
  std::function<bool(QWidget* parent, const QString& text)> ask;
  // A notice with "OK".
  std::function<void(QWidget* parent, const QString& text)> inform;
  // The description dialog: the text to edit in, the confirmed text out (cut
  // to `maxLength`). The dialog has no close box, so it always answers.
  std::function<QString(QWidget* parent, const QString& title, const QString& objectName,
                        const QString& text, int maxLength)>
      describe;
};

// The prompts in use.
LibrarianPrompts& librarianPrompts();
// Back to the program's own dialogs.
void resetLibrarianPrompts();

}  // namespace vantor::files::ui
