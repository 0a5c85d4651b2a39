#pragma once
// The game controller read through SDL2: the first joystick the system
// offers, its X and Y axes as 0..65535 and its first two buttons, polled on
// the program's thread while enabled.

#include <QObject>
#include <QTimer>

#include "tools/core/joystick.h"

struct _SDL_Joystick;

namespace vantor::tools {

class SdlGameController : public QObject, public GameControllerSource {
  Q_OBJECT
 public:
  explicit SdlGameController(QObject* parent = nullptr);
  ~SdlGameController() override;

  bool present() const override;
  const char* name() const override;
  AxisRanges ranges() const override { return {0, 65535, 0, 65535}; }
  void setEnabled(bool on) override;
  bool enabled() const override { return timer_.isActive(); }

 private:
  void open() const;
  void poll();

  bool initialised_ = false;
  mutable _SDL_Joystick* joystick_ = nullptr;
  QTimer timer_;
  int lastX_ = -1, lastY_ = -1;
  bool buttons_[2] = {false, false};
};

}  // namespace vantor::tools
