/*
 * Draws a round lamp as a radial gradient and turns a left press and release into clicked. Each of
 * lit_, changed_ and pressed_ repaints only when it actually changes. The outline takes the light
 * pressed ring first, then the orange changed ring, else a thin dark edge.
 */
#include "editors/program/controls/led.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace vantor {

Led::Led(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
  // With no off colour given, off is the on colour at a quarter of its brightness.
  if (!look_.off.isValid()) look_.off = look_.on.darker(400);
  setCursor(Qt::PointingHandCursor);
}

void Led::setLit(bool on) {
  if (lit_ == on) return;
  lit_ = on;
  update();
}

void Led::setChanged(bool changed) {
  if (changed_ == changed) return;
  changed_ = changed;
  update();
}

QSize Led::sizeHint() const {
  const int d = fontMetrics().height() + look_.sizeExtra;
  return {d, d};
}

void Led::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The circle's diameter is the shorter side minus 4, centred in the widget.
  const int d = std::min(width(), height()) - 4;
  const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
  // The highlight sits up and left of centre.
  QRadialGradient g(r.center() - QPointF(d * 0.15, d * 0.15), d * 0.6);
  g.setColorAt(0, (lit_ ? look_.on : look_.off).lighter(140));
  g.setColorAt(1, lit_ ? look_.on.darker(130) : look_.off.darker(140));
  p.setBrush(g);
  const bool ring = pressed_ && look_.pressRing;
  const QColor pen = ring ? QColor(230, 230, 230) : changed_ ? QColor(255, 154, 90) : QColor(10, 10, 10);
  p.setPen(QPen(pen, ring || changed_ ? 2 : 1));
  p.drawEllipse(r);
}

void Led::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void Led::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = false;
  update();
  // Only a release inside the widget emits clicked, so dragging out before letting go cancels the
  // click.
  if (rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace vantor
