/*
 * Drives start-up as a fixed sequence. run reads the settings, loads and checks the device lists,
 * sets the start values, optionally shows the splash, then starts a repeating Timer on the
 * context's scheduler. Each tick counts up: the third starts MIDI and loads the main window, and
 * the fourth stops the timer, shows that window, disposes of the splash and emits finished. Empty
 * hooks are skipped, apart from the two the constructor fills. The placement helpers convert the
 * window geometry to twips for the settings file and back.
 */
#include "app/startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/message_window.h"
#include "app/model_dialog.h"
#include "app/splash_window.h"

namespace vantor {

Startup::Startup(AppContext& context, StartupHooks hooks, bool showSplash, QObject* parent)
    : QObject(parent), context_(context), hooks_(std::move(hooks)), showSplash_(showSplash) {
  // Only these two hooks get defaults; any other hook left empty is simply skipped below.
  if (!hooks_.askModel) hooks_.askModel = [] { return ModelDialog::ask(); };
  if (!hooks_.showMessage) {
    hooks_.showMessage = [](const std::string& text) {
      Show_Message(QString::fromLatin1(text.c_str()), true);
    };
  }
}

Startup::~Startup() { delete splash_; }

void Startup::run() {
  // Steps 1 and 2: the settings (a first start asks for the model).
  AppState& state = context_.state;
  state.pianoBase = 60;
  settingsResult_ = Read_Settings(context_.home, state.settings, hooks_.askModel);
  // A failed settings write is only reported; start-up carries on.
  if (!settingsResult_.written) hooks_.showMessage(settingsWriteFailedText(settingsResult_.error));

  // Step 3: the setup window and its lists; steps 4 to 6: the stored positions.
  const DeviceLists lists = hooks_.loadSetupWindow ? hooks_.loadSetupWindow() : DeviceLists{};
  checkDevicePositions(state.settings, lists, hooks_.showMessage);
  if (hooks_.selectDevices) hooks_.selectDevices();

  // Step 7 and 8.
  setStartValues(state);
  if (showSplash_) {
    splash_ = new SplashWindow;
    splash_->centreOnScreen();
    splash_->show();
  }
  // Without the splash there is nothing to wait for: the ticks follow one
  // another as soon as the event loop runs.
  timer_ = std::make_unique<Timer>(*context_.scheduler, [this] { tick(); });
  timer_->setInterval(showSplash_ ? kSplashTick : Millis(0));
  timer_->start();
}

void Startup::tick() {
  ++ticks_;
  // Ticks 1 and 2 only count, so with the splash the main window appears after four 200 ms
  // intervals.
  if (ticks_ == 3) {
    if (hooks_.startMidi) hooks_.startMidi();
    if (hooks_.loadMainWindow) hooks_.loadMainWindow();
  } else if (ticks_ == 4) {
    timer_->stop();
    if (hooks_.showMainWindow) hooks_.showMainWindow();
    if (splash_) {
      splash_->close();
      // Clearing the pointer keeps the destructor's delete from reaching the splash a second time.
      splash_->deleteLater();
      splash_ = nullptr;
    }
    emit finished();
  }
}

namespace {
QSize screenSize(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  // With no screen known at all, a 1024 x 768 size is used.
  return screen ? screen->geometry().size() : QSize(1024, 768);
}
}  // namespace

void readWindowPlacement(QWidget& window, const std::filesystem::path& home) {
  const QRect g = window.geometry();
  WindowPlacement p{g.top() * kTwipsPerPixel, g.left() * kTwipsPerPixel,
                    g.height() * kTwipsPerPixel, g.width() * kTwipsPerPixel};
  const QSize screen = screenSize(window);
  // On false the window keeps its current geometry. Otherwise each value is divided by
  // kTwipsPerPixel with integer division, so any remainder of twips is dropped.
  if (!Read_WinPos(home, screen.width() * kTwipsPerPixel, screen.height() * kTwipsPerPixel, p)) return;
  window.setGeometry(p.left / kTwipsPerPixel, p.top / kTwipsPerPixel, p.width / kTwipsPerPixel,
                     p.height / kTwipsPerPixel);
}

bool writeWindowPlacement(const QWidget& window, const std::filesystem::path& home,
                          std::string* error) {
  const QRect g = window.geometry();
  const WindowPlacement p{g.top() * kTwipsPerPixel, g.left() * kTwipsPerPixel,
                          g.height() * kTwipsPerPixel, g.width() * kTwipsPerPixel};
  return Write_WinPos(home, p, error);
}

}  // namespace vantor
