/*
 * Turns presses and releases of the left and right mouse buttons on watched widgets into signals,
 * through an event filter installed on each widget, and swallows the right button on widgets that
 * were watched with keepRightButton.
 */
#include "editors/program/press_watcher.h"

#include <QMouseEvent>
#include <QWidget>

namespace vantor {

namespace {
constexpr const char* kKeepRight = "vantorKeepRightButton";
}

void PressWatcher::watch(QWidget* widget, bool keepRightButton) {
  if (!widget) return;
  widget->setProperty(kKeepRight, keepRightButton);
  widget->installEventFilter(this);
}

bool PressWatcher::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  auto* widget = qobject_cast<QWidget*>(watched);
  if ((!press && !release) || !widget) return QObject::eventFilter(watched, event);
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  // Middle and other buttons pass through untouched and raise no signal.
  if (button != Qt::LeftButton && button != Qt::RightButton) return false;
  if (press)
    emit pressed(widget, button);
  else
    emit released(widget, button);
  // The signal goes out first. Then only a right button on a widget watched with keepRightButton
  // is consumed; the left button, and the right button elsewhere, still reach the widget.
  return button == Qt::RightButton && widget->property(kKeepRight).toBool();
}

}  // namespace vantor
