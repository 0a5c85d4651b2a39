/*
 * A small dialog with a centred, word-wrapped message and an OK button that accepts it.
 * Show_Message either runs it modally and deletes it before returning, or shows it and lets it
 * delete itself when closed.
 */
#include "app/message_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

MessageWindow::MessageWindow(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("Mesx");
  setWindowTitle("Vantor");
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(text, this);
  label_->setObjectName("Label1");
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setMinimumWidth(label_->fontMetrics().averageCharWidth() * 40);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("Command1");
  ok_->setDefault(true);
  layout->addWidget(label_);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

QString MessageWindow::text() const { return label_->text(); }

MessageWindow* Show_Message(const QString& text, bool modal, QWidget* parent) {
  auto* window = new MessageWindow(text, parent);
  if (modal) {
    // exec blocks until OK is pressed, then the window is deleted here, so the modal caller gets
    // null and has no window left to touch.
    window->exec();
    delete window;
    return nullptr;
  }
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

}  // namespace vantor
