#pragma once
// Reports presses and releases of the left and right mouse button on the
// widgets it watches: audition buttons and key labels that sound while they
// are held, and lists whose right button must not move their selection.

#include <QObject>

class QWidget;

namespace vantor {

class PressWatcher : public QObject {
  Q_OBJECT
 public:
  explicit PressWatcher(QObject* parent) : QObject(parent) {}
  // `keepRightButton`: the widget never sees the right button's press and
  // release (a list keeps its selection; its context menu still comes).
  void watch(QWidget* widget, bool keepRightButton = false);

 signals:
  void pressed(QWidget* widget, Qt::MouseButton button);
  void released(QWidget* widget, Qt::MouseButton button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantor
