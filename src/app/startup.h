#pragma once
// The start-up entry: settings (with the model dialog on a first start), the
// MIDI setup window's device lists and the checks of the stored positions, the
// start values, then the splash window whose 200 ms ticks open the ports and
// load the main window (third tick) and show it (fourth tick).
// The windows of other parts are reached through hooks so the sequence runs
// the same in the program and in tests (with a ManualScheduler).

#include <QObject>

#include <functional>
#include <memory>

#include "app/core/app_context.h"
#include "app/core/startup_core.h"
#include "app/core/window_placement.h"
#include "midi/scheduler.h"

class QWidget;

namespace vantor {

class SplashWindow;

struct StartupHooks {
  AskModel askModel;          // the model dialog QmodCh; default: ModelDialog::ask
  ShowMessage showMessage;    // modal message window Mesx; default: Show_Message
  // Step 3: loads the (hidden) MIDI setup window, which fills its lists.
  std::function<DeviceLists()> loadSetupWindow;
  // After the checks: the setup window selects the checked positions.
  std::function<void()> selectDevices;
  // Tick 3: what the setup window's "Start" does (store the choices, reopen
  // the ports, Write_Settings), then the main window's Load handler.
  std::function<void()> startMidi;
  std::function<void()> loadMainWindow;
  // Tick 4.
  std::function<void()> showMainWindow;
};

inline constexpr Millis kSplashTick{200};

class Startup : public QObject {
  Q_OBJECT
 public:
  Startup(AppContext& context, StartupHooks hooks, bool showSplash, QObject* parent = nullptr);
  ~Startup() override;

  // Runs the start-up entry up to the splash; the ticks follow on the scheduler.
  void run();

  SplashWindow* splash() const { return splash_; }
  int ticks() const { return ticks_; }
  bool done() const { return ticks_ >= 4; }
  const SettingsReadResult& settingsResult() const { return settingsResult_; }

 signals:
  void finished();

 private:
  void tick();

  AppContext& context_;
  StartupHooks hooks_;
  bool showSplash_;
  SplashWindow* splash_ = nullptr;
  std::unique_ptr<Timer> timer_;
  int ticks_ = 0;
  SettingsReadResult settingsResult_;
};

// The main window's placement in "vte.ini", converted between twips and the
// window's logical pixels. Reading changes only the values within their bounds.
void readWindowPlacement(QWidget& window, const std::filesystem::path& home);
bool writeWindowPlacement(const QWidget& window, const std::filesystem::path& home,
                          std::string* error = nullptr);

}  // namespace vantor
