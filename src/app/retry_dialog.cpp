/*
 * Builds a modal question box: a bold, centred, word-wrapped question above a right-aligned
 * Cancel/OK row. ask shows it centred on the primary screen and blocks in exec until a button
 * closes it. DialogTransferQuestions passes the transfers' retry text through ask and hands the
 * result to their callback.
 */
#include "app/retry_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vantor {

RetryDialog::RetryDialog(const QString& question, Buttons buttons, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Vantor 32"));
  setModal(true);
  label_ = new QLabel(question, this);
  QFont bold = label_->font();
  bold.setBold(true);
  label_->setFont(bold);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignCenter);

  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  // With OkOnly the Cancel button is still created and laid out, only hidden, so cancelButton()
  // never returns null.
  cancel_->setVisible(buttons == Buttons::OkCancel);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel_);
  row->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addLayout(row);
}

QString RetryDialog::question() const { return label_->text(); }

bool RetryDialog::ask(const QString& question, QWidget* parent) {
  RetryDialog dialog(question, Buttons::OkCancel, parent);
  // Sizing first makes rect() the final size, so the move below puts the dialog's middle on the
  // middle of the available area.
  dialog.adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - dialog.rect().center());
  }
  return dialog.exec() == QDialog::Accepted;
}

void DialogTransferQuestions::askRetry(const std::string& text,
                                       std::function<void(bool ok)> answer) {
  // The program's texts are Latin-1 bytes.
  const bool ok = RetryDialog::ask(QString::fromLatin1(text.data(), static_cast<int>(text.size())),
                                   parent_);
  answer(ok);
}

}  // namespace vantor
