#pragma once
// The envelope editors `envelp`, `envelf` and `envela`: the pitch, filter or
// amp envelope of one sound as a graph with five handles to drag and six
// sliders with value boxes. Every change goes through the edit path. "Restore"
// sets the six values taken when the window was last activated for that sound.

#include <QPolygon>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "editors/program/sound_follower_window.h"
#include "model/program.h"

class QPushButton;

namespace vantor {

class ClickPanel;
class iScrollSiderH;
struct SliderTimers;

// Delay, Attack, Decay, Sustain, SustainDecay, Release: the order of the sliders `vt`(0..5).
inline constexpr std::array<const char*, 6> kEnvelopeStages = {"Delay",   "Attack",       "Decay",
                                                               "Sustain", "SustainDecay", "Release"};

// The graph: level 0 at y 1000, full level at y 10, x 10 per value unit.
class EnvelopeGraph : public QWidget {
  Q_OBJECT
 public:
  explicit EnvelopeGraph(QWidget* parent = nullptr);
  // The five handles `lab`(0..4) in the graph's scale.
  static std::array<QPoint, 5> handles(const std::array<int, 6>& values);
  void setValues(const std::array<int, 6>& values);
  const std::array<QPoint, 5>& handles() const { return handles_; }
  // A graph position of a widget position, and back.
  QPoint toGraph(const QPointF& pos) const;
  QPointF toWidget(const QPoint& graph) const;
  QSize sizeHint() const override { return {420, 180}; }
 signals:
  // A handle was dragged to a graph position; press and release bracket a drag.
  void handleDragged(int handle, QPoint graph);
  void dragStarted();
  void dragEnded();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::array<QPoint, 5> handles_{};
  int dragging_ = -1;
};

class EnvelopeEditor : public SoundFollowerWindow {
  Q_OBJECT
 public:
  // `envelope`: 0 pitch, 1 filter, 2 amp.
  EnvelopeEditor(AppContext& context, int envelope, int sound, QWidget* parent = nullptr);

  int envelope() const { return envelope_; }
  // Shows another sound's envelope and takes its values as its restore row.
  void setSound(int sound);
  void refresh() override;

  iScrollSiderH* slider(int stage) const { return vt_.at(static_cast<std::size_t>(stage)); }
  ClickPanel* valueBox(int stage) const { return enp_.at(static_cast<std::size_t>(stage)); }
  EnvelopeGraph* graph() const { return graph_; }
  QPushButton* restoreButton() const { return restore_; }

  // A handle dragged to a graph position: the stages it moves take their new values.
  void dragHandle(int handle, QPoint graph);
  void restore();
  // Takes the current values as the sound's restore row.
  void takeReference();

 private:
  void activated() override;
  const SoundField& row(int stage) const;
  void showValues();

  int envelope_;
  std::array<iScrollSiderH*, 6> vt_{};
  std::array<ClickPanel*, 6> enp_{};
  EnvelopeGraph* graph_ = nullptr;
  QPushButton* restore_ = nullptr;
  // The restore table: each sound's own six values.
  std::array<std::optional<std::array<int, 6>>, kSoundCount> reference_{};
};

}  // namespace vantor
