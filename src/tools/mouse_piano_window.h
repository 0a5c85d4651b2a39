#pragma once
// The mouse piano `piano` ("V -Piano"): 60 keys played by pressing and
// dragging, sixteen channel buttons, the octave and velocity sliders and the
// joystick button. It stays on top, hides when closed and keeps its settings
// for the run. Every note of a drag ends when the button is released or the
// window loses the pointer.

#include <QWidget>
#include <array>
#include <functional>

#include "app/core/app_context.h"
#include "tools/core/mouse_piano.h"

class QLabel;
class QPushButton;
class QSlider;

namespace vantor::tools {

// The keyboard: draws the 60 keys and turns the pointer into key numbers.
class PianoKeyboard : public QWidget {
  Q_OBJECT
 public:
  explicit PianoKeyboard(QWidget* parent = nullptr);
  // The key under a point, or -1.
  int keyAt(QPoint point) const;
  QRect keyRect(int key) const;
  void setDown(int key, bool down);
  bool isDown(int key) const { return key >= 0 && key < PianoPlayer::kKeys && down_[key]; }
  QSize sizeHint() const override { return {700, 110}; }
  QSize minimumSizeHint() const override { return {420, 70}; }

 signals:
  void keyEntered(int key);  // pressed on, or reached while dragging
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::array<bool, PianoPlayer::kKeys> down_{};
  int lastKey_ = -1;
  bool dragging_ = false;
};

class MousePianoWindow : public QWidget {
  Q_OBJECT
 public:
  MousePianoWindow(AppContext& context, ShortSender send, QWidget* parent = nullptr);

  // The mouse piano button "Joystick Controller".
  void setJoystickOpener(std::function<void()> open) { openJoystick_ = std::move(open); }

  PianoKeyboard* keyboard() const { return keyboard_; }
  QPushButton* channelButton(int channel) const { return channels_[channel]; }
  QSlider* octaveSlider() const { return octave_; }
  QSlider* velocitySlider() const { return velocity_; }
  QLabel* velocityLabel() const { return velocityLabel_; }
  const PianoPlayer& player() const { return piano_; }

  // Ends every sounding note (also done on hiding and deactivation).
  void releaseNotes();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setChannel(int channel);
  void recolourChannels();
  void onKey(int key);

  AppContext& context_;
  PianoPlayer piano_;
  PianoKeyboard* keyboard_ = nullptr;
  std::array<QPushButton*, 16> channels_{};
  QSlider* octave_ = nullptr;
  QLabel* octaveValue_ = nullptr;
  QSlider* velocity_ = nullptr;
  QLabel* velocityLabel_ = nullptr;
  QPushButton* joystick_ = nullptr;
  std::function<void()> openJoystick_;
};

}  // namespace vantor::tools
