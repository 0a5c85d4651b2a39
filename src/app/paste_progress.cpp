/*
 * Listens to the edit queue and mirrors its run on the main window. queueStarted disables the
 * window's input parts and starts the progress bar, queueProgress moves it, and queueEnded
 * restores everything and reports how the run ended. The cancel button and Escape both call the
 * queue's cancel, and a close event on the main window while the queue runs interrupts it. The
 * constructor registers the listener and the event filter, and the destructor removes both.
 */
#include "app/paste_progress.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include "app/main_window.h"

namespace vantor {

PasteProgress::PasteProgress(MainWindow& window, midi::EditQueue& queue) : window_(window), queue_(queue) {
  cancel_ = new QPushButton("Cancel", &window);
  cancel_->setObjectName("PasteCancel");
  cancel_->setToolTip("Stop sending the paste (Escape)");
  cancel_->hide();
  window.statusBar()->addPermanentWidget(cancel_);
  connect(cancel_, &QPushButton::clicked, this, [this] { queue_.cancel(); });
  // As a window shortcut, Escape works anywhere in the main window, but only while setBusy has
  // enabled it.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape_->setContext(Qt::WindowShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, [this] { queue_.cancel(); });
  window.installEventFilter(this);
  queue_.addListener(this);
}

PasteProgress::~PasteProgress() {
  queue_.removeListener(this);
  window_.removeEventFilter(this);
}

void PasteProgress::setBusy(bool busy) {
  // The window stays enabled itself, so Escape and the cancel button reach it.
  if (QWidget* central = window_.centralWidget()) central->setEnabled(!busy);
  window_.menuBar()->setEnabled(!busy);
  // Every tool bar found among the window's children is toggled.
  for (QToolBar* bar : window_.findChildren<QToolBar*>()) bar->setEnabled(!busy);
  cancel_->setVisible(busy);
  escape_->setEnabled(busy);
  if (busy)
    window_.setCursor(Qt::BusyCursor);
  else
    window_.unsetCursor();
}

void PasteProgress::queueStarted(const std::string& what, std::size_t count) {
  setBusy(true);
  window_.setProgress(0, static_cast<int>(count));
  // Kept so queueEnded can tell whether the status text is still this one.
  sending_ = QString("Sending %1 ...").arg(QString::fromStdString(what));
  window_.setStatusText(sending_);
}

void PasteProgress::queueProgress(std::size_t position, std::size_t count) {
  window_.setProgress(static_cast<int>(position), static_cast<int>(count));
}

void PasteProgress::queueEnded(midi::QueueEnd end, const std::string& text) {
  window_.clearProgress();
  setBusy(false);
  if (end == midi::QueueEnd::Done) {
    // The history's text may have come since; only our own goes.
    if (window_.statusText() == sending_) window_.setStatusText(QString());
    return;
  }
  const QString message = QString::fromStdString(text);
  window_.setStatusText(message);
  // The user stopped it and sees the status bar; anything else is told.
  if (end == midi::QueueEnd::Interrupted) window_.tell(message);
}

bool PasteProgress::eventFilter(QObject* watched, QEvent* event) {
  // Only a running queue is interrupted. The base filter's result is returned, so the close event
  // still goes on to the window.
  if (watched == &window_ && event->type() == QEvent::Close && queue_.running())
    queue_.interrupt("The main window closed");
  return QObject::eventFilter(watched, event);
}

}  // namespace vantor
