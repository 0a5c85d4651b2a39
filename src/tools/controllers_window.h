#pragma once
// The controllers window `sendCC` ("Controllers"): four sliders that send the
// instrument's assignable controllers A..D on the transmit channel. The
// controller numbers come from the global settings; until those are known the
// sliders stay disabled.

#include <QMainWindow>
#include <array>

#include "app/core/app_context.h"
#include "tools/core/note_player.h"

class QAction;
class QPushButton;
class QSlider;

namespace vantor::tools {

class ControllersWindow : public QMainWindow {
  Q_OBJECT
 public:
  ControllersWindow(AppContext& context, ShortSender send, QWidget* parent = nullptr);

  // Asks the instrument for its global settings (unless a transfer is waiting
  // for a reply) and enables the sliders when the assignments are known.
  void opened();
  // The global settings arrived: the sliders may send.
  void assignmentsChanged();

  // The controller number of slider 0..3 (A..D), 0..127.
  int controllerNumber(int slider) const;
  QSlider* slider(int i) const { return sliders_[i]; }
  QPushButton* valueBox(int i) const { return values_[i]; }
  QAction* alwaysOnTop() const { return onTop_; }

 private:
  void onValue(int i, int value);

  AppContext& context_;
  ShortSender send_;
  std::array<QSlider*, 4> sliders_{};
  std::array<QPushButton*, 4> values_{};
  QAction* onTop_ = nullptr;
};

}  // namespace vantor::tools
