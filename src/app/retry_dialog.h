#pragma once
// The question dialog `msbo`: title "Vantor 32", a bold question and either
// "Cancel" and "OK" or a single "OK". The transfers ask their retry question
// through it; other windows ask their own yes/no questions.

#include <QDialog>

#include "midi/transfer_port.h"

class QLabel;
class QPushButton;

namespace vantor {

class RetryDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Buttons { OkCancel, OkOnly };

  explicit RetryDialog(const QString& question, Buttons buttons = Buttons::OkCancel,
                       QWidget* parent = nullptr);
  QString question() const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Shows the question modally, centred; true for "OK".
  static bool ask(const QString& question, QWidget* parent = nullptr);

 private:
  QLabel* label_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The transfers' questions answered by the dialog. The transfers have settled
// their state and switched the inputs off before they ask.
class DialogTransferQuestions : public TransferQuestions {
 public:
  explicit DialogTransferQuestions(QWidget* parent = nullptr) : parent_(parent) {}
  void askRetry(const std::string& text, std::function<void(bool ok)> answer) override;

 private:
  QWidget* parent_;
};

}  // namespace vantor
