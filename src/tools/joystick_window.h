#pragma once
// The joystick window `jsk` (" Joystick Controls"): an XY pad played with the
// mouse (left button: the LM controller, right button: the RM controller) or
// with a game controller, two controller sliders, pitch bend, aftertouch, the
// note velocity and a level meter of the controller input. Everything goes
// out on the play channel.

#include <QWidget>
#include <array>

#include "app/core/app_context.h"
#include "tools/core/joystick.h"
#include "tools/core/note_player.h"
#include "tools/core/tool_files.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vantor::tools {

// The pad: 0..127 both ways, 0 at the top left.
class JoystickPad : public QWidget {
  Q_OBJECT
 public:
  explicit JoystickPad(QWidget* parent = nullptr);
  // Where the lines stand, in pad units (H from the left, V from the bottom).
  void setLines(int h, int v);
  QPointF toPad(QPointF point) const;
  QPoint fromPad(double x, double y) const;
  QSize sizeHint() const override { return {220, 220}; }
  QSize minimumSizeHint() const override { return {140, 140}; }

 signals:
  // Buttons held during a press or a move, at pad coordinates.
  void moved(Qt::MouseButtons buttons, double x, double y);
  void released(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int h_ = 0;
  int v_ = 0;
};

class JoystickWindow : public QWidget {
  Q_OBJECT
 public:
  // `controller` may be null (no game controller support in this build).
  JoystickWindow(AppContext& context, ShortSender send, GameControllerSource* controller,
                 QWidget* parent = nullptr);
  ~JoystickWindow() override;

  // The controller input's data 2 while the window follows it.
  void setLevel(int level);

  JoystickPad* pad() const { return pad_; }
  QSlider* controllerSlider(int k) const { return vsaa_[k]; }
  QPushButton* valueLabel(int k) const { return sva_[k]; }
  QPushButton* assignment(int k) const { return convp_[k]; }
  QListWidget* controllerList() const { return con_; }
  QSlider* pitchBend() const { return vsph_; }
  QSlider* aftertouch() const { return vsaf_; }
  QSlider* velocity() const { return vl_; }
  QCheckBox* enableJoystick() const { return check1_; }
  QCheckBox* autoReset() const { return check2_; }
  QComboBox* channel() const { return chan_; }
  QLabel* controllerState() const { return padState_; }
  const ControllerNames& names() const { return names_; }

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int playChannel() const;
  void padMoved(Qt::MouseButtons buttons, double x, double y);
  void padReleased(Qt::MouseButton button);
  void showAssignment(int k);
  void openList(int k);
  void choose(int entry);
  void setEnabledReader(bool on);
  void stickButtonDown(int button);
  void stickButtonUp();
  void stickMove(int x, int y);
  void refreshLines();

  AppContext& context_;
  ShortSender send_;
  GameControllerSource* controller_;
  JoystickCalibration calibration_;
  ControllerNames names_;
  bool autoReset_ = false;
  int stickButton_ = 0;
  int listFor_ = 0;

  JoystickPad* pad_ = nullptr;
  std::array<QPushButton*, 2> convp_{};
  QListWidget* con_ = nullptr;
  QComboBox* chan_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QLabel* padState_ = nullptr;
  std::array<QSlider*, 2> vsaa_{};
  std::array<QPushButton*, 2> sva_{};
  QSlider* vsph_ = nullptr;
  QSlider* vsaf_ = nullptr;
  QLabel* labAB_ = nullptr;
  QSlider* vl_ = nullptr;
  QLabel* vlp_ = nullptr;
  QProgressBar* um_ = nullptr;
  QPushButton* cex_ = nullptr;
};

}  // namespace vantor::tools
