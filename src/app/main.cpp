// Vantor's entry: the home folder, the shared state and services, then the
// start-up sequence (settings, devices, splash, main window).
//
//   vantor [--home DIR] [--no-splash]
//   vantor --version

#include <QApplication>
#include <QComboBox>
#include <QStandardPaths>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/paste_progress.h"
#include "app/popup_menus.h"
#include "app/app_icon.h"
#include "app/core/app_context.h"
#include "library/home_folder.h"
#include "model/version.h"
#include "app/main_services.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "app/midi_setup_window.h"
#include "editors/mix/mix_panel.h"
#include "editors/mix/mix_panel_link.h"
#include "editors/program/program_panel.h"
#include "app/retry_dialog.h"
#include "app/qt_scheduler.h"
#include "app/startup.h"
#include "editors/program/program_satellites.h"
#include "library/ui/librarians.h"
#include "editors/program/sound_windows.h"
#include "midi/devices/program_devices.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "model/names/model_tables.h"
#include "tools/playing_tools.h"

using namespace vantor;

namespace {

// Collects the home-folder candidates: the --home option, the VANTOR_HOME variable, the
// executable's folder and Qt's writable application-data location. chooseHome then picks one,
// testing candidates with canHoldHome.
std::filesystem::path resolveHome(const std::vector<std::string>& args) {
  HomeCandidates candidates;
  candidates.option = homeOption(args);
  // When the variable is unset, the environment candidate stays empty. The value getenv points to
  // is copied into a string at once.
  if (const char* env = std::getenv("VANTOR_HOME")) candidates.environment = std::string(env);
  candidates.executableDir = QCoreApplication::applicationDirPath().toStdString();
  candidates.appDataDir =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  return chooseHome(candidates, canHoldHome);
}

// Messages from main and from the MIDI host use this path, so each one is a modal window with its
// text taken as Latin-1.
void showModal(const std::string& text) { Show_Message(QString::fromLatin1(text.c_str()), true); }

// The services of one run, in the order they are built; destroyed in reverse,
// so the windows go before the transfers and the host that closes the ports.
struct Program {
  // Members are built in declaration order, so state, scheduler and tables already exist when
  // context is built from state and home and then given their addresses.
  explicit Program(const std::filesystem::path& home) : context{state, home} {
    context.scheduler = &scheduler;
    context.tables = &tables;
  }

  // Step 3 of the start-up: the MIDI setup window and its device lists. The
  // settings are read by now, so the built-in instrument starts as the chosen
  // model family.
  DeviceLists loadSetupWindow() {
    midi::VirtualOptions options;
    options.modelFamily = state.qsModel();
    options.home = context.home;
    midi::VirtualBackend* instrument = nullptr;
    // The backend reports its built-in instrument through `instrument`. The wire-speed choice
    // below captures that pointer, not an owning handle.
    backend = midi::makeProgramBackend(scheduler, true, options, &instrument);
    host = std::make_unique<midi::MidiHost>(*backend, scheduler, state);
    host->events().showMessage = showModal;
    // Writes the settings whenever the host asks. A failed write only shows the reason in a modal
    // message, and the run goes on.
    host->events().writeSettings = [this] {
      std::string error;
      if (!Write_Settings(context.home, state.settings, &error)) showModal(settingsWriteFailedText(error));
    };
    // Each object takes the one built just before it: the port wraps the host, and transfers use
    // the port. attachTransfers then joins the transfers back to the host before the context
    // receives the raw pointers.
    port = std::make_unique<HostTransferPort>(*host);
    transfers = std::make_unique<Transfers>(state, scheduler, *port, questions, context.home);
    attachTransfers(*host, *transfers);
    context.backend = backend.get();
    context.host = host.get();
    context.transfers = transfers.get();
    // The edit path and queue that the context receives point into `edits`, so they stay valid
    // only while `edits` lives.
    edits = std::make_unique<EditLink>(state, *host, *transfers);
    context.edits = &edits->path();
    context.editQueue = &edits->queue();

    setup = std::make_unique<MidiSetupWindow>(*host, state);
    // The lists are read from the combo boxes after loadDevices fills them: cbo() gives the
    // outputs and cbi(1) the inputs. The setup window is kept in `setup` so that
    // selectStoredPositions and start can use it later.
    setup->loadDevices();
    setup->setWireSpeedChoice(false, [instrument](bool on) { instrument->setWireSpeed(on); });
    DeviceLists lists;
    for (int i = 0; i < setup->cbo()->count(); ++i) lists.outputs.push_back(setup->cbo()->itemText(i).toStdString());
    for (int i = 0; i < setup->cbi(1)->count(); ++i) lists.inputs.push_back(setup->cbi(1)->itemText(i).toStdString());
    return lists;
  }

  // Tick 3: the main window's Load handler, with the program panel in it.
  void loadMainWindow() {
    mainWindow = std::make_unique<MainWindow>(context);
    // Created with plain new and handed to the main window. `panel` stays a non-owning pointer,
    // which the objects built below receive.
    panel = new ProgramPanel(context, state.program);
    mainWindow->setProgramPanel(panel);
    MixPanel* mixPanel = installMixPanel(*mainWindow, context);
    // The setup window loaded at start-up is the one the menu shows.
    link = std::make_unique<MainWindowLink>(*mainWindow, context, setup.get());
    librarians = files::ui::connectLibrarians(*mainWindow, panel, context);
    // The librarian callbacks capture the raw Librarians pointer, not the unique_ptr itself.
    link->setFxLibrary([lib = librarians.get()] { lib->openEffectLibrary(); });
    files::ui::Librarians* l = librarians.get();
    mixPanel->setLibrarians([l] { l->open(files::LibrarianKind::Mix); },
                            [l] { l->open(files::LibrarianKind::Effect); });
    soundWindows = std::make_unique<SoundWindows>(context);
    joinSoundWindows(*mainWindow, *panel, *soundWindows);
    satellites = std::make_unique<ProgramSatellites>(context, panel);
    popups = connectPopupMenus(context, *mainWindow, panel, soundWindows.get(), satellites.get(), librarians.get());
    // The paste progress and the status callback are set up only when the edit link exists. The
    // link is created in loadSetupWindow, so Startup must call that hook first.
    if (edits) pasteProgress = std::make_unique<PasteProgress>(*mainWindow, edits->queue());
    joinProgramSatellites(*mainWindow, *satellites, [l] { l->openWaveNames(); });
    if (edits) {
      MainWindow* window = mainWindow.get();
      edits->setStatus([window](const std::string& text) { window->setStatusText(QString::fromStdString(text)); });
    }
    playingTools = std::make_unique<tools::PlayingTools>(context, mainWindow.get(), tools::makeGameController());
    // The window's Load handler runs last, after every panel, link, satellite and tool is
    // attached.
    mainWindow->load();
  }

  AppState state;
  QtScheduler scheduler;
  names::ModelTables tables;
  AppContext context;
  DialogTransferQuestions questions;
  std::unique_ptr<midi::MidiBackend> backend;
  std::unique_ptr<midi::MidiHost> host;
  std::unique_ptr<HostTransferPort> port;
  std::unique_ptr<Transfers> transfers;
  std::unique_ptr<EditLink> edits;
  std::unique_ptr<MidiSetupWindow> setup;
  std::unique_ptr<MainWindow> mainWindow;
  ProgramPanel* panel = nullptr;  // owned by the main window
  std::unique_ptr<MainWindowLink> link;
  std::unique_ptr<files::ui::Librarians> librarians;
  std::unique_ptr<SoundWindows> soundWindows;  // closed before the main window
  std::unique_ptr<ProgramSatellites> satellites;  // wave selection, keyboard zones, drum editor
  std::unique_ptr<tools::PlayingTools> playingTools;
  std::unique_ptr<PopupMenus> popups;  // the right mouse button's menus
  std::unique_ptr<PasteProgress> pasteProgress;
};

}  // namespace

int main(int argc, char** argv) {
  // argv is copied once, so the --version check, the home option and the --no-splash check all
  // read the same list.
  const std::vector<std::string> args(argv, argv + argc);
  // Answered before any window system is needed.
  if (hasFlag(args, "--version")) {
    std::cout << "vantor " << versionText() << "\n";
    return 0;
  }
  // QApplication takes argc by reference and removes the options Qt recognizes from argv. args was
  // copied before that happens.
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Vantor");
  QCoreApplication::setOrganizationName("Vantor");
  QGuiApplication::setDesktopFileName("vantor");
  QApplication::setWindowIcon(vantorIcon());

  std::string error;
  // prepareHome receives the chosen folder. When it returns nothing, the run ends with exit code 1
  // after a modal message with the reason.
  const auto home = prepareHome(resolveHome(args), &error);
  if (!home) {
    showModal("Vantor cannot use its home folder: " + error);
    return 1;
  }

  // Program is built only once the home is known, because its context keeps the home path from
  // construction.
  Program program(*home);
  StartupHooks hooks;
  // The hooks capture `program` by reference and are called by Startup in its own sequence. Both
  // objects live in main across the event loop.
  hooks.loadSetupWindow = [&] { return program.loadSetupWindow(); };
  hooks.selectDevices = [&] { program.setup->selectStoredPositions(); };
  hooks.startMidi = [&] { program.setup->start(); };
  hooks.loadMainWindow = [&] { program.loadMainWindow(); };
  hooks.showMainWindow = [&] { program.mainWindow->show(); };
  // The splash is shown unless --no-splash is given.
  Startup startup(program.context, std::move(hooks), !hasFlag(args, "--no-splash"));
  startup.run();
  // Runs the Qt event loop until the application quits, then returns its exit code.
  const int result = app.exec();
  // After the event loop, these window-side objects are reset in the order written here. The
  // remaining members, such as the sound windows, edits, transfers, port, host and backend, then
  // go in reverse declaration order when `program` leaves scope.
  program.pasteProgress.reset();
  program.popups.reset();
  program.satellites.reset();
  program.librarians.reset();
  program.playingTools.reset();
  program.link.reset();
  program.mainWindow.reset();
  program.setup.reset();
  return result;
}
