#pragma once
// The message window `Mesx`: title "Vantor", one centred label and an "OK"
// button that closes it. Show_Message shows it modal or not as asked.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vantor {

class MessageWindow : public QDialog {
  Q_OBJECT
 public:
  explicit MessageWindow(const QString& text, QWidget* parent = nullptr);
  QString text() const;
  QPushButton* okButton() const { return ok_; }

 private:
  QLabel* label_;
  QPushButton* ok_;
};

// Shows `text` in the message window. Modal: returns when "OK" is pressed.
// Not modal: returns the open window (it deletes itself when closed).
MessageWindow* Show_Message(const QString& text, bool modal, QWidget* parent = nullptr);

}  // namespace vantor
