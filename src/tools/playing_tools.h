#pragma once
// The playing tools of a run: the computer-keyboard note player with its drum
// pad table, and the mouse piano, controllers, joystick, drum calibration and
// DM editor windows, each loaded on first use. Joins them to the main window's
// Options menu and tool bar and to the MIDI host's controller-input hooks.
// Every note and controller goes out through MidiHost::Send_Short.

#include <QObject>
#include <QPointer>
#include <memory>
#include <set>

#include "app/core/app_context.h"
#include "tools/core/joystick.h"
#include "tools/core/note_player.h"
#include "tools/core/tool_files.h"

namespace vantor {
class MainWindow;
}

namespace vantor::tools {

class KeyboardPlayer;
class MousePianoWindow;
class ControllersWindow;
class JoystickWindow;
class DrumCalibrationWindow;
class DmEditorWindow;

class PlayingTools : public QObject {
  Q_OBJECT
 public:
  // Reads the drum pads from "DrumKit.ini". `mainWindow` may be null (tests);
  // `controller` null means no game controller support (the program passes
  // its SDL2 reader).
  PlayingTools(AppContext& context, MainWindow* mainWindow,
               std::unique_ptr<GameControllerSource> controller = {});
  ~PlayingTools() override;

  NotePlayer& player() { return *player_; }
  DrumPads& pads() { return pads_; }

  // Show a window, loading it first.
  void show(ToolWindow window);
  void showDrumCalibration();
  void showDmEditor();

  // The windows, loaded on first call.
  MousePianoWindow* piano();
  ControllersWindow* controllers();
  JoystickWindow* joystick();
  DrumCalibrationWindow* drumCalibration();
  DmEditorWindow* dmEditor() const;

 private:
  class GlobalListener;
  void send(int status, int data1, int data2);
  void status(const QString& text);
  enum class Placement { Below, Right, RightLower };
  void place(QWidget* window, Placement where);

  AppContext& context_;
  MainWindow* mainWindow_;  // outlives the tools
  std::unique_ptr<GameControllerSource> controller_;
  DrumPads pads_{};
  std::unique_ptr<NotePlayer> player_;
  std::unique_ptr<KeyboardPlayer> keyboard_;
  std::unique_ptr<GlobalListener> globalListener_;
  std::unique_ptr<MousePianoWindow> piano_;
  std::unique_ptr<ControllersWindow> controllers_;
  std::unique_ptr<JoystickWindow> joystick_;
  std::unique_ptr<DrumCalibrationWindow> drumCalibration_;
  QPointer<QObject> dmEditor_;  // deletes itself when closed
  std::set<const QWidget*> placed_;
};

// The game controller the program uses: SDL2's when the build has it.
std::unique_ptr<GameControllerSource> makeGameController();

}  // namespace vantor::tools
