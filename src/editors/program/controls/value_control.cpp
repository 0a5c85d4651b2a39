/*
 * Implements sliders and a value box on one ValueControl base. A pointer position becomes track
 * units 0..810 along a 1000-unit length, each subclass's valueAt turns units into a value, and
 * setValue clamps and emits Change unless a FillGuard on an ancestor or a disabled window marks
 * filling, when the value instead becomes the reference orgVal_. An arrow press by mouse or key
 * steps once and engages a RepeatTimer taken from the SliderTimers set through Set_me, which keeps
 * stepping until release. gestureStarted and gestureEnded bracket each press, drag or key hold.
 */
#include "editors/program/controls/value_control.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

// Name of the dynamic property on a window that FillGuard counts up and down.
const char* const kFillingProperty = "vantorFilling";
// The design's proportions: arrows 150 of 1665 twips on the sliders, 150 of 750
// on the value box; the track starts 80 of 1000 units in and spans 810.
constexpr double kSliderArrowShare = 150.0 / 1665.0;
constexpr double kBoxArrowShare = 150.0 / 750.0;
// The track runs from unit 80 to unit 890 of the 1000.
constexpr int kTrackStart = 80;
constexpr int kTrackUnits = 810;

const QColor kBackground(64, 64, 64);
const QColor kTrack(0, 0, 0);
const QColor kDark(118, 118, 118);
const QColor kLit(255, 176, 48);
const QColor kText(192, 192, 192);

}  // namespace

// ---------------------------------------------------------------- FillGuard

FillGuard::FillGuard(QWidget* window) : window_(window) {
  // An unset property reads as 0; the counter lets guards nest, so with two guards filling lasts
  // until both end.
  if (window_) window_->setProperty(kFillingProperty, window_->property(kFillingProperty).toInt() + 1);
}

FillGuard::~FillGuard() {
  if (window_) window_->setProperty(kFillingProperty, window_->property(kFillingProperty).toInt() - 1);
}

bool FillGuard::active(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w->property(kFillingProperty).toInt() > 0) return true;
  return false;
}

// -------------------------------------------------------------- RepeatTimer

RepeatTimer::RepeatTimer(Scheduler& scheduler, Kind kind)
    : kind_(kind), timer_(std::make_unique<Timer>(scheduler, [this] { tick(); })) {
  timer_->setInterval(kInterval);
}

RepeatTimer::~RepeatTimer() = default;

void RepeatTimer::engage(ValueControl* control, int min, int max, int state) {
  control_ = control;
  ymin_ = min;
  ymax_ = max;
  state_ = state;
  timer_->stop();  // an engage re-targets the timer and restarts its count
  timer_->setInterval(kInterval);
  timer_->start();
}

// On a horizontal timer state 5 (EngageR) steps up and state 4 down; on a vertical one EngageL
// steps up.
void RepeatTimer::EngageL(ValueControl* control, int min, int max) { engage(control, min, max, 4); }
void RepeatTimer::EngageR(ValueControl* control, int min, int max) { engage(control, min, max, 5); }
void RepeatTimer::StopEngage() { timer_->stop(); }
bool RepeatTimer::engaged() const { return timer_->enabled(); }
ValueControl* RepeatTimer::control() const { return control_.data(); }

void RepeatTimer::tick() {
  ValueControl* c = control_.data();
  // A control gone since the engage stops the timer.
  if (!c) {
    timer_->stop();
    return;
  }
  const int v = c->value();
  // At a limit the timer keeps running and changes nothing.
  const bool up = (kind_ == Kind::Horizontal) == (state_ == 5);
  if (up) {
    if (v < ymax_) c->setValue(v + 1);
  } else {
    if (v > ymin_) c->setValue(v - 1);
  }
}

// ------------------------------------------------------------- ValueControl

ValueControl::ValueControl(int defaultMax, QWidget* parent) : QWidget(parent), max_(defaultMax) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  computeScale();
}

void ValueControl::computeScale() {
  // Single precision, as the sliders keep it; the value box works in double.
  scale_ = static_cast<float>(max_ - min_) / 810.0f;
}

void ValueControl::setMin(int v) {
  min_ = v;
  // Raising the minimum past the maximum pulls the maximum up to it before the value is clamped.
  if (max_ < min_) max_ = min_;
  computeScale();
  value_ = std::clamp(value_, min_, max_);
  update();
}

void ValueControl::setMax(int v) {
  // The maximum never drops below the minimum.
  max_ = std::max(v, min_);
  computeScale();
  value_ = std::clamp(value_, min_, max_);
  update();
}

void ValueControl::setValue(int v) {
  value_ = std::clamp(v, min_, max_);
  update();
  // Filling also resets the reference that moved is measured against.
  if (FillGuard::active(this) || !window()->isEnabled()) {
    orgVal_ = value_;  // filling: the value becomes the reference, nothing is raised
    return;
  }
  // Outside filling Change is emitted on every call, also when the clamped value equals the old
  // one.
  emit Change(value_);
}

void ValueControl::setMoved(bool moved) {
  moved_ = moved;
  // The knob light follows moved only on sliders that show arrows.
  if (scrolls_ && !isValueBox()) knobLit_ = moved_;
  update();
}

void ValueControl::setScrolls(bool on) {
  scrolls_ = on;
  update();
}

void ValueControl::Set_me(SliderTimers* timers) {
  timers_ = timers;
  // Attaching a timer set clears every light.
  knobLit_ = false;
  leftLit_ = rightLit_ = false;
  update();
}

RepeatTimer* ValueControl::repeatTimer() const {
  if (!timers_) return nullptr;
  // Vertical and horizontal controls use separate timers of the shared set, so only one control
  // per orientation repeats at a time.
  return vertical() ? &timers_->ScrVTmr1 : &timers_->ScrTmr1;
}

QRectF ValueControl::arrowRect(Arrow a) const {
  const double share = isValueBox() ? kBoxArrowShare : kSliderArrowShare;
  // A 333-pixel slider gets 30-pixel arrows; a 150-pixel value box also gets 30.
  const double len = length() * share;
  if (vertical()) {
    return a == Arrow::L ? QRectF(0, 0, width(), len) : QRectF(0, height() - len, width(), len);
  }
  return a == Arrow::L ? QRectF(0, 0, len, height()) : QRectF(width() - len, 0, len, height());
}

ValueControl::Arrow ValueControl::arrowAt(const QPointF& pos) const {
  if (!arrowsShown()) return Arrow::None;
  if (arrowRect(Arrow::L).contains(pos)) return Arrow::L;
  if (arrowRect(Arrow::R).contains(pos)) return Arrow::R;
  return Arrow::None;
}

int ValueControl::trackUnits(const QPointF& pos) const {
  const double len = std::max(1.0, length());
  // Position in thousandths of the length minus the 80-unit offset, clamped: on a 500-pixel slider
  // x = 250 gives 420 units, x = 20 gives 0.
  const long p = std::lround(along(pos) / len * 1000.0 - kTrackStart);
  return static_cast<int>(std::clamp<long>(p, 0, kTrackUnits));
}

void ValueControl::pressArrow(Arrow a) {
  if (a == Arrow::None) return;
  const bool pictures = scrolls_ || isValueBox();
  if (!pictures && !vertical()) return;  // the horizontal slider without arrows ignores it
  if (pictures) {
    leftLit_ = a == Arrow::L;
    rightLit_ = a == Arrow::R;
  }
  // ImageL increases on the vertical slider (up), decreases on the others (left).
  const bool increase = vertical() ? a == Arrow::L : a == Arrow::R;
  if (increase) {
    // At a limit nothing changes, but the repeat timer still engages below.
    if (value_ < max_) setValue(value_ + 1);
  } else {
    if (value_ > min_) setValue(value_ - 1);
  }
  // A click released before the timer's first tick changes the value by exactly one.
  if (RepeatTimer* t = repeatTimer()) {
    if (a == Arrow::L) t->EngageL(this, min_, max_);
    else t->EngageR(this, min_, max_);
  }
  update();
}

void ValueControl::releaseArrow(Arrow a) {
  if (a == Arrow::None) return;
  const bool pictures = scrolls_ || isValueBox();
  if (!pictures && !vertical()) return;
  if (RepeatTimer* t = repeatTimer()) {
    // Stops the timer only if this control owns it, so another control's repeat keeps running.
    if (t->control() == this) t->StopEngage();
  }
  // After a hold, moved tells whether the value now differs from orgVal_.
  setMoved(value_ != orgVal_);
  if (pictures) {
    if (a == Arrow::L) leftLit_ = false;
    else rightLit_ = false;
  }
  update();
}

void ValueControl::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  setFocus(Qt::MouseFocusReason);
  startGesture();
  const Arrow a = arrowAt(e->position());
  if (a != Arrow::None) {
    held_ = a;
    pressArrow(a);
    return;
  }
  // A body press becomes a label click on release unless the pointer moves meanwhile.
  pressedOnBody_ = true;
  dragged_ = false;
  // lastDrag_ starts at the current value so the first move's direction can light an arrow.
  lastDrag_ = value_;
}

void ValueControl::mouseMoveEvent(QMouseEvent* e) {
  // The cursor follows arrows and body even with no button down.
  setCursor(arrowAt(e->position()) == Arrow::None ? Qt::CrossCursor : Qt::ArrowCursor);
  if (!pressedOnBody_ || !(e->buttons() & Qt::LeftButton)) return;
  dragged_ = true;
  drag(e->position());
}

void ValueControl::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  if (held_ != Arrow::None) {
    const Arrow a = held_;
    held_ = Arrow::None;
    releaseArrow(a);
    endGesture();
    return;
  }
  // Any drag suppresses the label click.
  if (pressedOnBody_ && !dragged_) labelClick();
  pressedOnBody_ = false;
  endGesture();
}

void ValueControl::startGesture() {
  if (inGesture_) return;
  inGesture_ = true;
  emit gestureStarted();
}

void ValueControl::endGesture() {
  if (!inGesture_) return;
  inGesture_ = false;
  emit gestureEnded();
}

void ValueControl::hideEvent(QHideEvent* e) {
  // Hiding mid-gesture still ends it, so each gestureStarted is matched by a gestureEnded.
  endGesture();
  QWidget::hideEvent(e);
}

void ValueControl::drag(const QPointF& pos) {
  // On a vertical slider with range 0..127, units 405 give 127 - 64 = 63.
  const int v = valueAt(trackUnits(pos));
  if (!isValueBox()) {
    if (scrolls_) {
      if (vertical()) {
        // Vertically the up arrow lights only when the value rises; horizontally the right arrow
        // also lights when it stays the same.
        leftLit_ = v > lastDrag_;
        rightLit_ = !leftLit_;
      } else {
        rightLit_ = v >= lastDrag_;
        leftLit_ = !rightLit_;
      }
    }
    // moved flips only when the drag crosses orgVal_.
    if (v != orgVal_ && !moved_) setMoved(true);
    else if (v == orgVal_ && moved_) setMoved(false);
  }
  lastDrag_ = v;
  // setValue only on a real change, so moving within one value emits no Change.
  if (v != value_) setValue(v);
  update();
}

void ValueControl::keyPressEvent(QKeyEvent* e) {
  if (e->isAutoRepeat() && e->key() != Qt::Key_Control) {
    // A held arrow key steps through the repeat timer, not the key repeat.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left ||
        e->key() == Qt::Key_Right)
      return;
  }
  const bool arrowKey = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left ||
                        e->key() == Qt::Key_Right;
  // Every arrow key opens a gesture, also the ones that jump to an end.
  if (arrowKey) startGesture();
  // Ctrl pressed and let go on its own returns to OrgVal; Ctrl held for a
  // shortcut (Ctrl+Z undo) leaves the value alone.
  ctrlAlone_ = e->key() == Qt::Key_Control;
  switch (e->key()) {
    case Qt::Key_Control:
      return;
    case Qt::Key_Up:
      // On a vertical control Up and Down step like its arrows and Left and Right jump to max and
      // min; on a horizontal one it is the other way round.
      if (vertical()) pressArrow(keyHeld_ = Arrow::L);
      else setValue(max_);
      return;
    case Qt::Key_Down:
      if (vertical()) pressArrow(keyHeld_ = Arrow::R);
      else setValue(min_);
      return;
    case Qt::Key_Left:
      if (vertical()) setValue(max_);
      else pressArrow(keyHeld_ = Arrow::L);
      return;
    case Qt::Key_Right:
      if (vertical()) setValue(min_);
      else pressArrow(keyHeld_ = Arrow::R);
      return;
    default:
      QWidget::keyPressEvent(e);
  }
}

void ValueControl::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  if (e->key() == Qt::Key_Control) {
    if (ctrlAlone_) setValue(orgVal_);
    // Any other key pressed after Ctrl clears ctrlAlone_, so only a lone Ctrl restores.
    ctrlAlone_ = false;
    return;
  }
  // Only the keys that stepped for this orientation release an arrow; the jump keys only end the
  // gesture.
  const bool arrowKey = vertical() ? (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
                                   : (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right);
  if (arrowKey && keyHeld_ != Arrow::None) {
    const Arrow a = keyHeld_;
    keyHeld_ = Arrow::None;
    releaseArrow(a);
    endGesture();
    return;
  }
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)
    endGesture();
  QWidget::keyReleaseEvent(e);
}

void ValueControl::focusInEvent(QFocusEvent* e) {
  // The value box lights both arrows while focused, a slider its knob.
  if (isValueBox()) leftLit_ = rightLit_ = true;
  else knobLit_ = true;
  update();
  QWidget::focusInEvent(e);
}

void ValueControl::focusOutEvent(QFocusEvent* e) {
  // A key or button held while the focus leaves lets go of its arrow.
  if (keyHeld_ != Arrow::None) {
    const Arrow a = keyHeld_;
    keyHeld_ = Arrow::None;
    releaseArrow(a);
  }
  endGesture();
  if (isValueBox()) {
    leftLit_ = rightLit_ = false;
  } else {
    knobLit_ = false;
    if (scrolls_) leftLit_ = rightLit_ = false;
  }
  update();
  QWidget::focusOutEvent(e);
}

void ValueControl::drawArrow(QPainter& p, Arrow a, const QRectF& r, bool pointsForward) const {
  const QColor c = arrowLit(a) ? kLit : kDark;
  // The triangle is inset 20% from each side of the arrow's rect.
  const QRectF in = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
  QPainterPath tri;
  if (vertical()) {
    // Forward = up.
    if (pointsForward) {
      tri.moveTo(in.center().x(), in.top());
      tri.lineTo(in.right(), in.bottom());
      tri.lineTo(in.left(), in.bottom());
    } else {
      tri.moveTo(in.left(), in.top());
      tri.lineTo(in.right(), in.top());
      tri.lineTo(in.center().x(), in.bottom());
    }
  } else {
    // Forward = right.
    if (pointsForward) {
      tri.moveTo(in.left(), in.top());
      tri.lineTo(in.right(), in.center().y());
      tri.lineTo(in.left(), in.bottom());
    } else {
      tri.moveTo(in.right(), in.top());
      tri.lineTo(in.left(), in.center().y());
      tri.lineTo(in.right(), in.bottom());
    }
  }
  tri.closeSubpath();
  p.fillPath(tri, c);
}

// Draws a slider: black track, the knob at the value's place, arrows with Scrolls.
static void paintSlider(ValueControl& c, QPainter& p, bool vertical, double knobCentreUnits,
                        bool knobLit, bool arrows) {
  p.setRenderHint(QPainter::Antialiasing);
  // The widget paints opaquely, so every pixel is filled first.
  p.fillRect(c.rect(), kBackground);
  const double len = vertical ? c.height() : c.width();
  const double across = vertical ? c.width() : c.height();
  const double unit = len / 1000.0;
  const double trackA = kTrackStart * unit;
  const double trackB = (kTrackStart + kTrackUnits) * unit;
  // The track is 24% of the cross size, at least 3 pixels.
  const double bar = std::max(3.0, across * 0.24);
  const QRectF track = vertical ? QRectF((across - bar) / 2, trackA, bar, trackB - trackA)
                                : QRectF(trackA, (across - bar) / 2, trackB - trackA, bar);
  p.setPen(QPen(QColor(vertical ? 128 : 98, vertical ? 128 : 98, vertical ? 128 : 98), 1));
  p.setBrush(kTrack);
  p.drawRect(track);
  // The knob is 7.5% of the length, at least 6 pixels.
  const double knobLen = std::max(6.0, len * 0.075);
  const double centre = knobCentreUnits * unit;
  const QRectF knob = vertical ? QRectF(1, centre - knobLen / 2, across - 2, knobLen)
                               : QRectF(centre - knobLen / 2, 1, knobLen, across - 2);
  QLinearGradient g(knob.topLeft(), vertical ? knob.bottomLeft() : knob.topRight());
  const QColor base = knobLit ? kLit : QColor(170, 170, 170);
  g.setColorAt(0, base.lighter(130));
  g.setColorAt(1, base.darker(150));
  p.setPen(QPen(QColor(20, 20, 20), 1));
  p.setBrush(g);
  p.drawRoundedRect(knob, 2, 2);
  (void)arrows;
}

// The knob sits where a pointer would have to be to choose the value: Max at
// the top of the vertical slider, Min at the left of the horizontal one.
void ValueControl::paintSliderControl() {
  QPainter p(this);
  const double span = max_ - min_;
  const double fromStart = vertical() ? max_ - value_ : value_ - min_;
  // Horizontal 0..100 at 50 gives 80 + 405 = 485 units, just under half the width; an empty range
  // puts the knob at the track start.
  const double units = kTrackStart + (span > 0 ? fromStart / span * kTrackUnits : 0);
  paintSlider(*this, p, vertical(), units, knobLit_, scrolls_);
  if (scrolls_) {
    drawArrow(p, Arrow::L, arrowRect(Arrow::L), vertical());
    drawArrow(p, Arrow::R, arrowRect(Arrow::R), !vertical());
  }
}

// ------------------------------------------------------------------ iSliderV

QSize iSliderV::sizeHint() const { return {22, 130}; }
QSize iSliderV::minimumSizeHint() const { return {16, 90}; }

int iSliderV::valueAt(int p) const {
  // Unit 0, the top, gives Max; the value falls as the pointer goes down.
  return Max() - static_cast<int>(std::lround(static_cast<float>(p) * static_cast<float>(scale())));
}

void iSliderV::paintEvent(QPaintEvent*) { paintSliderControl(); }

// ------------------------------------------------------------- iScrollSiderH

QSize iScrollSiderH::sizeHint() const { return {130, 22}; }
QSize iScrollSiderH::minimumSizeHint() const { return {90, 16}; }

int iScrollSiderH::valueAt(int p) const {
  // Unit 0, the left end, gives Min.
  return Min() + static_cast<int>(std::lround(static_cast<float>(p) * static_cast<float>(scale())));
}

void iScrollSiderH::paintEvent(QPaintEvent*) { paintSliderControl(); }

// ------------------------------------------------------------------- iScroll

iScroll::iScroll(QWidget* parent) : ValueControl(16, parent) {}

void iScroll::setCaption(const QString& caption) {
  caption_ = caption;
  updateGeometry();
  update();
}

QSize iScroll::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  const int text = std::max(fm.horizontalAdvance(caption_), fm.horizontalAdvance("0000"));
  // The arrows take a fifth of the width on each side.
  return {static_cast<int>(text / 0.6) + 4, fm.height() + 6};
}
QSize iScroll::minimumSizeHint() const { return sizeHint(); }

int iScroll::valueAt(int p) const {
  // The same mapping in double precision.
  const double s = static_cast<double>(Max() - Min()) / 810.0;
  return Min() + static_cast<int>(std::lround(p * s));
}

void iScroll::labelClick() {
  // A click on the body toggles between the ends; a value in between ignores the click.
  if (value() == Min()) setValue(Max());
  else if (value() == Max()) setValue(Min());
}

void iScroll::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBackground);
  drawArrow(p, Arrow::L, arrowRect(Arrow::L), false);
  drawArrow(p, Arrow::R, arrowRect(Arrow::R), true);
  p.setPen(kText);
  p.drawText(rect(), Qt::AlignCenter, caption_);
}

// ---------------------------------------------------------------- Cycle_Value

void Cycle_Value(ValueControl& c) {
  // Range 0..127 gives 63, so the cycle runs 0, 63, 127, 0; any other value goes to Min.
  const int mid = (c.Max() - c.Min()) / 2 + c.Min();
  if (c.value() == c.Min()) c.setValue(mid);
  else if (c.value() == mid) c.setValue(c.Max());
  else c.setValue(c.Min());
}

}  // namespace vantor
