#pragma once
// Joins the program panel to the satellite windows of the program editor that
// live here: wave selection, keyboard zones and the drum editor. Each window is made on first
// use and lives as long as this object; the keyboard-zone window hears the
// note-ons the MIDI host passes on while it captures.

#include <array>
#include <functional>
#include <memory>

#include <QPointer>

#include "editors/program/program_panel.h"

#include "app/core/app_context.h"

namespace vantor {

class DrumListWindow;
class KeyboardZonesWindow;
class MainWindow;
class ProgramPanel;
class WaveSelectWindow;

// Moves `window` to the right of `anchor` (a frame geometry), kept inside the
// screen `anchor` is on.
void placeBeside(QWidget* window, const QRect& anchor);

class ProgramSatellites {
 public:
  // Sets the panel's openers for these windows (others stay as they are).
  ProgramSatellites(AppContext& context, ProgramPanel* panel);
  ~ProgramSatellites();
  ProgramSatellites(const ProgramSatellites&) = delete;
  ProgramSatellites& operator=(const ProgramSatellites&) = delete;

  void openWaveSelection(int sound);
  void openKeyboardZones(int sound);
  // The drum list of a drum-mode sound; each sound has its own.
  void openDrumEditor(int sound);
  // A sound became a drum sound: its wave selection closes.
  void closeKeyboardWindows(int sound);

  // The wave selection's "Sound" menu: given the window, false (it is not the
  // modulation window) and what choosing a sound does. Set before it is made.
  void setSoundChoice(std::function<void(QWidget*, bool, std::function<void(int)>)> choice) {
    soundChoice_ = std::move(choice);
  }

  // "Show All Drums": while it is on, every drum-mode sound's drum list is
  // open (each a little below the one before), and the wave panel of a drum
  // sound opens nothing.
  void setShowAllDrums(bool on);
  bool showAllDrums() const { return allDrums_; }

  // The wave names window, for the "Show Voice Names" menus.
  void setVoiceNames(std::function<void()> open);

  // The windows, once made (null before).
  WaveSelectWindow* waveSelection() const { return waves_.get(); }
  KeyboardZonesWindow* keyboardZones() const { return zones_.get(); }
  DrumListWindow* drumEditor(int sound) const;

 private:
  AppContext& context_;
  std::function<void(int, int, int)> previousZoneNote_;
  std::function<void()> voiceNames_;
  bool allDrums_ = false;
  QPointer<ProgramPanel> panel_;
  std::unique_ptr<WaveSelectWindow> waves_;
  std::unique_ptr<KeyboardZonesWindow> zones_;
  std::array<std::unique_ptr<DrumListWindow>, 4> drums_;
  std::function<void(QWidget*, bool, std::function<void(int)>)> soundChoice_;
};

// Joins the main window's "Show All Drums" to `satellites` and gives the
// "Show Voice Names" menus the wave names window.
void joinProgramSatellites(MainWindow& window, ProgramSatellites& satellites, std::function<void()> voiceNames);

}  // namespace vantor
