// Vantor's entry: the home folder, the shared state and services, then the
// start-up sequence (settings, devices, splash, main window).
//
//   vantor [--home DIR] [--no-splash]

#include <QApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

#include "app/core/app_context.h"
#include "app/core/home_folder.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "app/qt_scheduler.h"
#include "app/startup.h"

using namespace vantor;

namespace {

std::filesystem::path resolveHome(const std::vector<std::string>& args) {
  HomeCandidates candidates;
  candidates.option = homeOption(args);
  if (const char* env = std::getenv("VANTOR_HOME")) candidates.environment = std::string(env);
  candidates.executableDir = QCoreApplication::applicationDirPath().toStdString();
  candidates.appDataDir =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  return chooseHome(candidates, isWritableDir);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Vantor");
  QCoreApplication::setOrganizationName("Vantor");
  std::vector<std::string> args(argv, argv + argc);

  std::string error;
  const auto home = prepareHome(resolveHome(args), &error);
  if (!home) {
    Show_Message(QString::fromStdString("Vantor cannot use its home folder: " + error), true);
    return 1;
  }

  AppState state;
  QtScheduler scheduler;
  AppContext context{state, *home};
  context.scheduler = &scheduler;

  MainWindow mainWindow(context);

  StartupHooks hooks;
  hooks.loadMainWindow = [&] { mainWindow.load(); };
  hooks.showMainWindow = [&] { mainWindow.show(); };
  Startup startup(context, std::move(hooks), !hasFlag(args, "--no-splash"));
  startup.run();
  return app.exec();
}
