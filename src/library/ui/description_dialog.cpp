/*
 * A modal one-line text dialog that only its OK button closes. The text is capped at maxLength
 * both when it is first set and while it is typed. Each time the dialog is shown, it recentres on
 * the primary screen and selects the whole text, so typing replaces it.
 */
#include "library/ui/description_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vantor::files::ui {

DescriptionDialog::DescriptionDialog(const QString& title, const QString& objectName, const QString& text,
                                     int maxLength, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(objectName);
  setWindowTitle(title);
  setModal(true);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Text1");
  edit_->setAccessibleName(title);
  edit_->setMaxLength(maxLength);
  // An over-long starting text is cut to the limit; for example, 90 characters with a limit of 85
  // start as the first 85.
  edit_->setText(text.left(maxLength));
  // Wide enough for 30 'M' characters in the edit's current font.
  edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("Command1");
  ok_->setDefault(true);
  auto* row = new QHBoxLayout(this);
  row->addWidget(edit_, 1);
  row->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

QString DescriptionDialog::text() const { return edit_->text(); }

void DescriptionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs on every show, so a dialog that was moved returns to the centre of the screen the next
  // time it opens.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  edit_->selectAll();
  edit_->setFocus();
}

}  // namespace vantor::files::ui
