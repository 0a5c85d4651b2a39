/*
 * Reads the first joystick SDL offers and turns its first two buttons and its X and Y axes into
 * the buttonDown, buttonUp and move callbacks in events_, polling every 15 ms on a QTimer while
 * enabled. The constructor starts SDL's joystick subsystem and tries to open device 0. present()
 * retries that open on each call, so a controller plugged in later is still found. setEnabled
 * starts polling only when a device is present. The destructor stops the timer before it closes
 * the device and shuts the subsystem down.
 */
#include "tools/sdl/sdl_game_controller.h"

#include <SDL.h>

namespace vantor::tools {

SdlGameController::SdlGameController(QObject* parent) : QObject(parent) {
  // Lets SDL keep reporting joystick state while none of the program's windows has focus, so the
  // controller still plays when another window is in front.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The program keeps its own signal handling: SDL would swallow SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // When the subsystem fails to start, initialised_ stays false: open() then never looks for a
  // device, present() is always false, and the destructor skips SDL_QuitSubSystem.
  initialised_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  timer_.setInterval(15);
  connect(&timer_, &QTimer::timeout, this, &SdlGameController::poll);
  open();
}

SdlGameController::~SdlGameController() {
  timer_.stop();
  if (joystick_) SDL_JoystickClose(joystick_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Declared const but assigns the mutable joystick_, so the const present() can open the device
// lazily; once a handle is held it returns at once and keeps device 0.
void SdlGameController::open() const {
  if (!initialised_ || joystick_) return;
  SDL_JoystickUpdate();
  if (SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
}

bool SdlGameController::present() const {
  open();
  // A handle whose device has been unplugged reports not attached, so present() is false even
  // though joystick_ is not null.
  return joystick_ != nullptr && SDL_JoystickGetAttached(joystick_);
}

const char* SdlGameController::name() const {
  const char* n = joystick_ ? SDL_JoystickName(joystick_) : nullptr;
  // Never returns null: with no handle, or no name from SDL, the caller gets an empty string.
  return n ? n : "";
}

void SdlGameController::setEnabled(bool on) {
  if (on && present()) {
    // -1 is outside the 0..65535 range the axes are mapped to, so the first poll after enabling
    // always reports a move with the current position.
    lastX_ = lastY_ = -1;
    timer_.start();
  } else {
    timer_.stop();
  }
}

void SdlGameController::poll() {
  if (!joystick_) return;
  SDL_JoystickUpdate();
  // Only buttons 0 and 1 are read, and a device with fewer buttons reads the missing ones as up.
  // buttonDown gets the 1-based number. buttonUp fires only once both are up: press 1, press 2,
  // release 1 sends nothing, and releasing 2 sends buttonUp.
  for (int b = 0; b < 2; ++b) {
    const bool down = SDL_JoystickNumButtons(joystick_) > b && SDL_JoystickGetButton(joystick_, b);
    if (down == buttons_[b]) continue;
    buttons_[b] = down;
    if (down && events_.buttonDown) events_.buttonDown(b + 1);
    if (!down && !buttons_[0] && !buttons_[1] && events_.buttonUp) events_.buttonUp();
  }
  // SDL axes run from -32768 to 32767; adding 32768 gives the 0..65535 that ranges() announces, so
  // the centre 0 arrives as 32768.
  const int x = SDL_JoystickGetAxis(joystick_, 0) + 32768;
  const int y = SDL_JoystickGetAxis(joystick_, 1) + 32768;
  // move fires only when either axis has changed since the last report.
  if (x == lastX_ && y == lastY_) return;
  lastX_ = x;
  lastY_ = y;
  if (events_.move) events_.move(x, y);
}

}  // namespace vantor::tools
