#pragma once
// What the main window shows while the paste queue sends: the progress bar
// at position/count, the window's menus, tool bar and panels disabled, and a
// "Cancel" button in the status bar (Escape does the same). Closing the main
// window cuts the queue short. A queue that did not finish says which sound or
// channel the instrument holds only partly.

#include <QObject>
#include <QPointer>
#include <QString>

#include "midi/edit_queue.h"

class QPushButton;
class QShortcut;

namespace vantor {

class MainWindow;

class PasteProgress : public QObject, public midi::EditQueueListener {
  Q_OBJECT
 public:
  PasteProgress(MainWindow& window, midi::EditQueue& queue);
  ~PasteProgress() override;

  QPushButton* cancelButton() const { return cancel_; }

  void queueStarted(const std::string& what, std::size_t count) override;
  void queueProgress(std::size_t position, std::size_t count) override;
  void queueEnded(midi::QueueEnd end, const std::string& text) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setBusy(bool busy);

  MainWindow& window_;
  midi::EditQueue& queue_;
  QPushButton* cancel_ = nullptr;
  QShortcut* escape_ = nullptr;
  QString sending_;
};

}  // namespace vantor
