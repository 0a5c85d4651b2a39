/*
 * Owns the playing tool windows (mouse piano, joystick, controllers, drum calibration and the
 * drum-module editor), creating each on first use and sending their MIDI through the host's
 * short-message sender. It builds the shared NotePlayer over drum pads read from the drum kit
 * file, with hooks back into this object, plus a KeyboardPlayer that feeds it typed keys. Host
 * events for the joystick level, calibration hits and drum-module sysex go to whichever of those
 * windows exists. The main window's menu commands open the windows, and the destructor unhooks the
 * host and transfer callbacks before the windows go away.
 */
#include "tools/playing_tools.h"

#include "app/main_window.h"

#include <QWidget>
#include "midi/midi_host.h"
#include "midi/transfers.h"
#include "tools/controllers_window.h"
#include "tools/dm_editor_window.h"
#include "tools/drum_calibration_window.h"
#include "tools/joystick_window.h"
#include "tools/keyboard_player.h"
#include "tools/mouse_piano_window.h"
#ifdef VANTOR_HAVE_SDL2
#include "tools/sdl/sdl_game_controller.h"
#endif

namespace vantor::tools {

// Without SDL2 this returns null, and the joystick window then has no game controller.
std::unique_ptr<GameControllerSource> makeGameController() {
#ifdef VANTOR_HAVE_SDL2
  return std::make_unique<SdlGameController>();
#else
  return nullptr;
#endif
}

// The controllers window waits for the global settings.
class PlayingTools::GlobalListener : public TransferListener {
 public:
  explicit GlobalListener(PlayingTools& tools) : tools_(tools) {}
  void globalReceived() override {
    if (tools_.controllers_) tools_.controllers_->assignmentsChanged();
  }

 private:
  PlayingTools& tools_;
};

PlayingTools::PlayingTools(AppContext& context, MainWindow* mainWindow,
                           std::unique_ptr<GameControllerSource> controller)
    : context_(context), mainWindow_(mainWindow), controller_(std::move(controller)) {
  // Every pad is reset to defaults before reading, so any pad the file leaves out keeps default
  // values.
  for (DrumPad& pad : pads_) pad = DrumPad{};
  ReadDK(context_.home / kDrumKitFile, pads_);

  NotePlayer::Hooks hooks;
  hooks.send = [this](int s, int a, int b) { send(s, a, b); };
  hooks.status = [this](const std::string& text) { status(QString::fromLatin1(text.c_str())); };
  // Without a host the selected channel is 0.
  hooks.selectedChannel = [this] { return context_.host ? context_.host->editAddress.channel : 0; };
  hooks.show = [this](ToolWindow w) { show(w); };
  player_ = std::make_unique<NotePlayer>(context_.state, pads_, std::move(hooks));
  // Feeds typed keys from every registered window into this note player.
  keyboard_ = std::make_unique<KeyboardPlayer>(*player_);

  if (context_.transfers) {
    globalListener_ = std::make_unique<GlobalListener>(*this);
    context_.transfers->addListener(globalListener_.get());
  }
  if (midi::MidiHost* host = context_.host) {
    // These callbacks check the window pointer because windows are created on first opening;
    // events that arrive before then are dropped.
    host->events().joystickLevel = [this](int level) {
      if (joystick_) joystick_->setLevel(level);
    };
    host->events().drumCalibration = [this](int note, int velocity) {
      if (drumCalibration_) drumCalibration_->Calib(note, velocity);
    };
    host->events().drumModuleSysex = [this](const SysexString& message) {
      if (DmEditorWindow* editor = dmEditor()) editor->DM_Received(message);
    };
  }
  if (mainWindow) {
    // The main window is registered too, so typing in it plays notes.
    installNotePlayer(mainWindow);
    mainWindow->setCommandHandler(MainCommand::MousePiano, [this] { show(ToolWindow::MousePiano); });
    mainWindow->setCommandHandler(MainCommand::CcJoystick, [this] { show(ToolWindow::Joystick); });
    mainWindow->setCommandHandler(MainCommand::Controllers, [this] { show(ToolWindow::Controllers); });
    mainWindow->setCommandHandler(MainCommand::DrumCalibration, [this] { showDrumCalibration(); });
  }
}

PlayingTools::~PlayingTools() {
  // The listener is removed while it still exists, so transfers never calls into a freed listener.
  if (context_.transfers && globalListener_) context_.transfers->removeListener(globalListener_.get());
  // The host callbacks capture this object and are cleared, so the host cannot call into it after
  // destruction.
  if (midi::MidiHost* host = context_.host) {
    host->events().joystickLevel = nullptr;
    host->events().drumCalibration = nullptr;
    host->events().drumModuleSysex = nullptr;
  }
  delete dmEditor();
  // Hiding ends the windows' notes and writes "DrumKit.ini".
  if (drumCalibration_ && drumCalibration_->isVisible()) drumCalibration_->hide();
  if (piano_) piano_->releaseNotes();
  if (player_) player_->releaseAll();
}

DmEditorWindow* PlayingTools::dmEditor() const {
  return static_cast<DmEditorWindow*>(dmEditor_.data());
}

void PlayingTools::send(int status, int data1, int data2) {
  if (context_.host) context_.host->Send_Short(status, data1, data2);
}

void PlayingTools::status(const QString& text) {
  if (mainWindow_) mainWindow_->setStatusText(text);
}

MousePianoWindow* PlayingTools::piano() {
  if (!piano_) {
    // Every window's MIDI goes through send(), which does nothing while there is no host.
    piano_ = std::make_unique<MousePianoWindow>(
        context_, [this](int s, int a, int b) { send(s, a, b); });
    piano_->setJoystickOpener([this] { show(ToolWindow::Joystick); });
  }
  return piano_.get();
}

ControllersWindow* PlayingTools::controllers() {
  if (!controllers_)
    controllers_ = std::make_unique<ControllersWindow>(
        context_, [this](int s, int a, int b) { send(s, a, b); });
  return controllers_.get();
}

JoystickWindow* PlayingTools::joystick() {
  if (!joystick_)
    joystick_ = std::make_unique<JoystickWindow>(
        context_, [this](int s, int a, int b) { send(s, a, b); }, controller_.get());
  return joystick_.get();
}

DrumCalibrationWindow* PlayingTools::drumCalibration() {
  if (!drumCalibration_) {
    drumCalibration_ = std::make_unique<DrumCalibrationWindow>(
        context_, pads_, [this](int s, int a, int b) { send(s, a, b); });
    drumCalibration_->setDmEditorOpener([this] { showDmEditor(); });
    drumCalibration_->setReporter([this](const QString& text) { status(text); });
  }
  return drumCalibration_.get();
}

// At its first opening a window goes beside the main window: the piano and
// the calibration under it, the joystick to its right, the controllers to its
// right half-way down.
void PlayingTools::place(QWidget* w, Placement where) {
  // placed_ remembers each window; insert fails on later calls, so a window the user has moved
  // stays where it was left.
  if (!mainWindow_ || !placed_.insert(w).second) return;
  const QRect main = mainWindow_->frameGeometry();
  switch (where) {
    case Placement::Below: w->move(main.left(), main.bottom() + 8); break;
    case Placement::Right: w->move(main.right() + 8, main.top()); break;
    // For example, with the main window's top at 100 and its height 600, the controllers window
    // goes to y 400.
    case Placement::RightLower: w->move(main.right() + 8, main.top() + main.height() / 2); break;
  }
}

void PlayingTools::show(ToolWindow window) {
  QWidget* w = nullptr;
  switch (window) {
    case ToolWindow::MousePiano: w = piano(); break;
    case ToolWindow::Joystick: w = joystick(); break;
    case ToolWindow::Controllers:
      w = controllers();
      // opened() runs on every showing, not only the first.
      controllers_->opened();
      break;
  }
  place(w, window == ToolWindow::MousePiano ? Placement::Below
           : window == ToolWindow::Joystick ? Placement::Right
                                            : Placement::RightLower);
  // showNormal restores a minimised window as well as showing a hidden one.
  w->showNormal();
  w->raise();
}

void PlayingTools::showDrumCalibration() {
  QWidget* w = drumCalibration();
  place(w, Placement::Below);
  w->show();
  w->raise();
  // The calibration window, unlike the other windows, takes activation when opened.
  w->activateWindow();
}

void PlayingTools::showDmEditor() {
  DmEditorWindow* editor = dmEditor();
  if (!editor) {
    // After edits the editor refreshes the calibration window's pads. drumCalibration() creates
    // that window first if it does not exist yet.
    editor = new DmEditorWindow(
        context_, pads_, [this](int s, int a, int b) { send(s, a, b); },
        [this] {
          if (drumCalibration_) drumCalibration_->refreshPads();
        },
        drumCalibration());
    dmEditor_ = editor;
  }
  editor->show();
  editor->raise();
  editor->activateWindow();
}

}  // namespace vantor::tools
