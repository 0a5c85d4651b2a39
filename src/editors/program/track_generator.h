#pragma once
// The tracking generator `pointers` of one sound: its input and the eleven
// points of its transfer curve, as sliders and as a curve drawn with the mouse.
// A drawn curve is shown while the button is held and sent on release (one
// message per changed point, one undo step). Every change goes through the
// edit path.

#include <QPolygon>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "editors/program/sound_follower_window.h"
#include "model/program.h"

class QComboBox;
class QLabel;

namespace vantor {

class iSliderV;
struct SliderTimers;

inline constexpr int kTrackPoints = 11;

class TrackCurve : public QWidget {
  Q_OBJECT
 public:
  explicit TrackCurve(QWidget* parent = nullptr);
  void setPoints(const std::array<int, kTrackPoints>& points);
  const std::array<int, kTrackPoints>& points() const { return points_; }
  // The point and value a position in the curve's 0..2800 x 0..1000 scale means
  // (point = x / 266 to the nearest, value = (1000 - y) / 10 within 0..100);
  // nothing outside points 0..10.
  static std::optional<std::pair<int, int>> pointAt(QPoint graph);
  QPoint toGraph(const QPointF& pos) const;
  QSize sizeHint() const override { return {440, 200}; }
 signals:
  void drawn(int point, int value);
  void drawEnded();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::array<int, kTrackPoints> points_{};
  bool drawing_ = false;
};

class TrackGenerator : public SoundFollowerWindow {
  Q_OBJECT
 public:
  TrackGenerator(AppContext& context, int sound, QWidget* parent = nullptr);

  void setSound(int sound);
  void refresh() override;
  iSliderV* slider(int k) const { return vsc_.at(static_cast<std::size_t>(k)); }
  QComboBox* input() const { return trkinp_; }
  TrackCurve* curve() const { return curve_; }
  // "Initialize", "Linear Up", "Linear Down".
  void shape(int which);
  void restore();
  // A drawn point (shown, not yet sent) and the end of drawing (sends the changes).
  void drawPoint(int point, int value);
  void endDrawing();

 private:
  void activated() override;
  void takeReference();

  std::array<iSliderV*, kTrackPoints> vsc_{};
  std::array<QLabel*, kTrackPoints> ptp_{};
  QComboBox* trkinp_ = nullptr;
  TrackCurve* curve_ = nullptr;
  struct Reference {
    std::array<int, kTrackPoints> points{};
    int input = 0;
  };
  std::array<std::optional<Reference>, kSoundCount> reference_{};
};

}  // namespace vantor
