#pragma once
// The value controls the editors are built from: the vertical slider
// `iSliderV`, the horizontal slider `iScrollSiderH` and the value box `iScroll`
// (a number between two arrow buttons). Each holds one integer within
// Min..Max, changes it by dragging, by arrow buttons that repeat while held, or
// by keys, and reports every change through the one signal `Change`. `OrgVal`
// is the value the window last filled in; Ctrl returns to it and a lit knob
// shows that the value differs from it.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "midi/scheduler.h"

namespace vantor {

class ValueControl;

// Marks a window as being filled from its records for as long as it lives
// (nestable). While a window is being filled, setting a control's value raises
// no `Change` and makes the value the control's new `OrgVal`.
class FillGuard {
 public:
  explicit FillGuard(QWidget* window);
  ~FillGuard();
  FillGuard(const FillGuard&) = delete;
  FillGuard& operator=(const FillGuard&) = delete;
  // True when `widget` or one of its ancestors is being filled.
  static bool active(const QWidget* widget);

 private:
  QPointer<QWidget> window_;
};

// The repeat timers `ScrTmr` (horizontal kinds) and `ScrVTmr` (vertical
// slider): while an arrow is held they step the engaged control every 100 ms.
class RepeatTimer {
 public:
  enum class Kind { Horizontal, Vertical };
  static constexpr Millis kInterval{100};

  RepeatTimer(Scheduler& scheduler, Kind kind);
  ~RepeatTimer();
  // State 4: the left (horizontal) or upper (vertical) arrow is held.
  void EngageL(ValueControl* control, int min, int max);
  // State 5: the right or lower arrow is held.
  void EngageR(ValueControl* control, int min, int max);
  void StopEngage();
  bool engaged() const;
  int state() const { return state_; }
  ValueControl* control() const;

 private:
  void engage(ValueControl* control, int min, int max, int state);
  void tick();

  Kind kind_;
  std::unique_ptr<Timer> timer_;
  QPointer<ValueControl> control_;
  int ymin_ = 0;
  int ymax_ = 0;
  int state_ = 0;
};

// The two repeat timers every window with value controls holds.
struct SliderTimers {
  explicit SliderTimers(Scheduler& scheduler)
      : ScrTmr1(scheduler, RepeatTimer::Kind::Horizontal),
        ScrVTmr1(scheduler, RepeatTimer::Kind::Vertical) {}
  RepeatTimer ScrTmr1;
  RepeatTimer ScrVTmr1;
};

class ValueControl : public QWidget {
  Q_OBJECT
 public:
  enum class Arrow { None, L, R };  // ImageL: left or up; ImageR: right or down

  int Min() const { return min_; }
  int Max() const { return max_; }
  void setMin(int v);
  void setMax(int v);
  int value() const { return value_; }
  // Stores the value (within Min..Max) and raises Change, or, while the window
  // is being filled or disabled, raises nothing and takes it as OrgVal.
  void setValue(int v);
  int OrgVal() const { return orgVal_; }
  void setOrgVal(int v) { orgVal_ = v; }
  bool Moved() const { return moved_; }
  void setMoved(bool moved);
  bool Scrolls() const { return scrolls_; }
  void setScrolls(bool on);

  // Called once by the hosting window after it is built: the window's repeat
  // timers (none: arrows step once without repeat) and the dark pictures.
  void Set_me(SliderTimers* timers);

  // The pictures' states: lit knob and lit arrows.
  bool knobLit() const { return knobLit_; }
  bool arrowLit(Arrow a) const { return a == Arrow::L ? leftLit_ : a == Arrow::R ? rightLit_ : false; }

  // Arrow press and release, as by the mouse or an arrow key.
  void pressArrow(Arrow a);
  void releaseArrow(Arrow a);

 signals:
  void Change(int value);
  // A mouse press or a held arrow key starts a gesture and its release ends
  // it: the changes in between are one step of the edit history. Always in pairs.
  void gestureStarted();
  void gestureEnded();

 protected:
  ValueControl(int defaultMax, QWidget* parent);

  virtual bool vertical() const { return false; }
  virtual bool isValueBox() const { return false; }
  virtual RepeatTimer* repeatTimer() const;
  // The value a pointer at p (0..810 units past the start of the track) means.
  virtual int valueAt(int p) const = 0;

  // Geometry in the widget's own pixels.
  double length() const { return vertical() ? height() : width(); }
  double along(const QPointF& pos) const { return vertical() ? pos.y() : pos.x(); }
  Arrow arrowAt(const QPointF& pos) const;
  bool arrowsShown() const { return scrolls_ || isValueBox(); }
  // The pointer's position along the control in 1000 units, less 80, limited to 0..810.
  int trackUnits(const QPointF& pos) const;
  double scale() const { return scale_; }

  void paintSliderControl();
  void drawArrow(class QPainter& p, Arrow a, const QRectF& r, bool pointsForward) const;
  QRectF arrowRect(Arrow a) const;

  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  // A press and release on the value box's text without movement.
  virtual void labelClick() {}

  SliderTimers* timers_ = nullptr;

 private:
  void drag(const QPointF& pos);
  void computeScale();
  void startGesture();
  void endGesture();
  bool inGesture_ = false;
  bool ctrlAlone_ = false;  // Ctrl is down and no other key came with it

  int min_ = 0;
  int max_ = 127;
  int value_ = 0;
  int orgVal_ = 0;
  bool moved_ = false;
  bool scrolls_ = false;
  double scale_ = 127.0 / 810.0;
  bool knobLit_ = false;
  bool leftLit_ = false;
  bool rightLit_ = false;
  Arrow held_ = Arrow::None;      // the arrow held by the mouse
  Arrow keyHeld_ = Arrow::None;   // the arrow held by a key
  bool pressedOnBody_ = false;
  bool dragged_ = false;
  int lastDrag_ = 0;
};

// `iSliderV`: Max at the top. Up/Down keys press its arrows; Left sets Max, Right Min.
class iSliderV : public ValueControl {
  Q_OBJECT
 public:
  explicit iSliderV(QWidget* parent = nullptr) : ValueControl(127, parent) {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool vertical() const override { return true; }
  int valueAt(int p) const override;
  void paintEvent(QPaintEvent*) override;
};

// `iScrollSiderH`: Min at the left. Left/Right press its arrows; Up sets Max, Down Min.
class iScrollSiderH : public ValueControl {
  Q_OBJECT
 public:
  explicit iScrollSiderH(QWidget* parent = nullptr) : ValueControl(127, parent) {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  int valueAt(int p) const override;
  void paintEvent(QPaintEvent*) override;
};

// `iScroll`: shows its Caption between two arrows; setting the value does not
// change the text (the window sets Caption). A click on the text swaps Min and
// Max.
class iScroll : public ValueControl {
  Q_OBJECT
 public:
  explicit iScroll(QWidget* parent = nullptr);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  QString ToolTip() const { return toolTip(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool isValueBox() const override { return true; }
  int valueAt(int p) const override;
  void paintEvent(QPaintEvent*) override;
  void labelClick() override;

 private:
  QString caption_ = "0";
};

// A click on a value label: from Min to the midpoint ((Max - Min) div 2 + Min),
// from the midpoint to Max, from Max or any other value to Min.
void Cycle_Value(ValueControl& control);

}  // namespace vantor
