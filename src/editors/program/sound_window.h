#pragma once
// The sound window `SoundX`: every parameter of one keyboard sound of the
// current program - pitch, filter, amplifier range, the three LFOs, the three
// envelopes and the tracking generator input - and the enable switches of all
// four sounds. Each control is made from its row of the keyboard field table
// (range, offset and edit address come from the row); every change goes
// through the edit path, which stores it in the record and sends the one
// edit-parameter message. Filling the window from the record sends nothing.

#include <QLabel>
#include <QPolygon>
#include <functional>
#include <QWidget>

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/core/app_context.h"
#include "editors/program/controls/led.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"
#include "model/program.h"

class QListWidget;
class QPushButton;

namespace vantor {

class ClickPanel;
class ValueControl;
struct SliderTimers;

// A round LED in the window's colour for one on/off field; a border while pressed.
class FieldLed : public Led {
  Q_OBJECT
 public:
  explicit FieldLed(const QColor& colour, QWidget* parent = nullptr) : Led({colour, QColor(), true, 2}, parent) {}
};

// The drawing of one envelope: five line segments in a 0..5000 x 0..660
// picture; x grows by 5 per value unit, level 0 at y 650, full level at y 150.
class EnvelopePicture : public QWidget {
  Q_OBJECT
 public:
  explicit EnvelopePicture(QWidget* parent = nullptr);
  // Delay, Attack, Decay, Sustain, SustainDecay, Release.
  void setValues(const EnvRecord& env);
  // The six corners in the picture's own scale.
  const QPolygon& points() const { return points_; }
  QSize sizeHint() const override { return {220, 70}; }
  static QPolygon shape(const EnvRecord& env);
 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPolygon points_;
};

// The eleven tracking-generator markers: marker k at height 1000 - 10 x point.
class TrackPicture : public QWidget {
  Q_OBJECT
 public:
  explicit TrackPicture(QWidget* parent = nullptr);
  void setPoints(std::span<const std::int16_t> points);
  const QPolygon& points() const { return points_; }
  QSize sizeHint() const override { return {200, 70}; }
 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPolygon points_;
};

class SoundX;

// What the sound window opens; a missing one leaves its control inert.
struct SoundWindowOpeners {
  std::function<void(int sound, int envelope)> envelopeEditor;  // 0 pitch, 1 filter, 2 amp
  std::function<void(int sound)> modulation;
  std::function<void(int sound)> trackGenerator;
  // The sound editor menu ("Switch to...", "&Paste From...") at a screen
  // position; `panel` is the panel under the mouse (0 pitch, 1 filter, 2 amp,
  // 3..5 the envelopes, 6..8 the LFOs, 11 tracking, -1 none).
  std::function<void(SoundX& window, int panel, const QPoint& globalPos)> soundMenu;
};

class SoundX : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  SoundX(AppContext& context, int sound, QWidget* parent = nullptr);
  ~SoundX() override;

  // The sound this window edits (0..3), its `Tag`.
  int sound() const { return sound_; }
  // Retargets the window to another sound and refills it.
  void setSound(int sound);
  // Refills every control from the record without sending anything.
  void Snd_Refresh();
  void setOpeners(SoundWindowOpeners openers) { openers_ = std::move(openers); }

  // The controls, by the name of the field they edit ("FilterFreq", "Env[2].Attack").
  ValueControl* valueControl(std::string_view field) const;
  QLabel* valueLabel(std::string_view field) const;  // slider value labels
  ClickPanel* listLabel(std::string_view field) const;
  QListWidget* list(std::string_view field) const;
  FieldLed* toggle(std::string_view field) const;
  FieldLed* enableLed(int sound) const { return sndenb_.at(static_cast<std::size_t>(sound)); }
  ClickPanel* ampCurveButton() const { return ampcur_; }
  EnvelopePicture* envelope(int k) const { return env_.at(static_cast<std::size_t>(k)); }
  TrackPicture* trackPoints() const { return points_; }
  QPushButton* modulationButton() const { return modulation_; }

  // The panel (as for the sound editor menu) that holds a widget of the window.
  int panelAt(QWidget* widget) const;

  // The handlers as the controls call them.
  void openList(std::string_view field);
  void chooseFromList(std::string_view field, int index);
  void toggleClicked(std::string_view field);
  void enableClicked(int sound);
  void ampCurveClicked();

 protected:
  void changeEvent(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Control;
  class Filling;
  void build();
  Control& add(const char* field);
  void showControl(Control& c);
  void valueChanged(Control& c, int value);
  void setField(const SoundField& row, int value, bool force = false);
  Control* find(std::string_view field) const;
  void updateTitle();
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void programReceived(const std::string& name) override;
  SoundRecord& record() const;

  AppContext& context_;
  int sound_ = 0;
  SoundWindowOpeners openers_;
  std::unique_ptr<SliderTimers> timers_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::array<FieldLed*, kSoundCount> sndenb_{};
  std::array<EnvelopePicture*, 3> env_{};
  TrackPicture* points_ = nullptr;
  ClickPanel* ampcur_ = nullptr;
  QPushButton* modulation_ = nullptr;
  int filling_ = 0;
  int editing_ = 0;
};

}  // namespace vantor
