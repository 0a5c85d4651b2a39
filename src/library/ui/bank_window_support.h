#pragma once
// What the bank windows (dump-all manager, organizer, transfer window) share:
// their boxes and questions, which tests answer from a script, the busy
// pointer, and Latin-1 text for names.

#include <QApplication>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace vantor::files::ui {

struct BankPrompts {
  std::function<void(const QString& text)> warn;         // exclamation box, "Vantor 32", "OK"
  std::function<void(const QString& text)> inform;       // information box, "Vantor 32", "OK"
  std::function<bool(const QString& question)> ask;      // the question dialog: "OK" true, "Cancel" false
  // Three answers for closing with unsaved changes.
  enum class SaveAnswer { Save, Discard, Cancel };
  std::function<SaveAnswer(const QString& question)> askSave;

  // Message boxes over `parent`.
  static BankPrompts boxes(QWidget* parent);
};

class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// Gives a window `wanted` (logical pixels) or as much of it as the screen offers.
void resizeWithinScreen(QWidget* window, int width, int height);

inline QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string toLatin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace vantor::files::ui
