#pragma once
// The pop-up menus the main window and the sound editor windows open with the
// right mouse button, and the commands behind them: copying, pasting and
// initialising a sound, one group of a sound or a program or mix; adding the
// current program or mix to a library file; choosing the sound a window shows.
// The menus are made once and live as long as the program; each is prepared
// (captions, enabled items) just before it opens.
//
// The clipboards live in the application state, so they outlive every window.
// Every pasted or initialised sound goes through the edit path as one step of
// the history, its messages paced by the paste queue.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/app_context.h"
#include "midi/sound_paste.h"

class QAction;
class QMenu;
class QWidget;

namespace vantor {

class MainWindow;
class ProgramPanel;
class ProgramSatellites;
class SoundWindows;
namespace files::ui {
class Librarians;
}

// The windows the menus open; a missing one leaves its item disabled.
struct PopupOpeners {
  std::function<void(int sound)> soundEditor;  // "Switch to..." and "Edit" of a keyboard sound
  std::function<void(int sound)> modulation;   // "&Modulation"
  std::function<void()> soundLibrary;          // "&Load from Library"
  // "&Add to Library": the sound text, the program's name and the sound 0..3.
  std::function<void(const std::string& soundText, const std::string& programName, int sound)> addToLibrary;
  // The library files of the program (true) or mix librarian: base name and path.
  std::function<std::vector<std::pair<std::string, std::string>>(bool programs)> libraryFiles;
  std::function<void()> piano;     // "S&how Piano"
  std::function<void()> joystick;  // "&Joystick"
};

class PopupMenus : public QObject {
  Q_OBJECT
 public:
  PopupMenus(AppContext& context, MainWindow& window);
  ~PopupMenus() override;

  void setOpeners(PopupOpeners openers) { openers_ = std::move(openers); }
  const PopupOpeners& openers() const { return openers_; }

  // --- the menus, prepared for where they open (tests read them; show() opens) ---
  // "Main": the main window's sound column `sound`.
  QMenu* prepareSoundMenu(int sound);
  // The program or mix list of the main window (its selection is the current item).
  QMenu* prepareListMenu(bool programs);
  // The sound editor window of `sound`; `panel` is the panel that was clicked
  // (the group "&Paste From..." copies), `switchTo` makes the window show another sound.
  QMenu* prepareSoundEditorMenu(int sound, int panel, std::function<void(int)> switchTo);
  // "Sound": the wave selection, tracking, envelope and modulation windows;
  // `choose` makes the calling window show the chosen sound.
  QMenu* prepareSoundChoiceMenu(bool fromModulation, std::function<void(int)> choose);

  void show(QMenu* menu, const QPoint& globalPos);

  // Gives a satellite window (wave selection, tracking, envelope, modulation)
  // its "Sound" menu on the right mouse button.
  void attachSoundChoice(QWidget* window, bool isModulation, std::function<void(int)> choose);

  // --- the commands -------------------------------------------------------------
  void copySound(int sound);
  void pasteSound(int sound);
  void initializeSound(int sound);
  void addSoundToLibrary(int sound);
  void pasteFrom(int from, int to, SoundGroup group);
  // Loads a sound text (sound library) into a sound through the edit path.
  bool pasteSoundText(const std::string& text, int sound);

  void copyItem(bool programs);
  void pasteItem(bool programs);
  void initializeItem(bool programs);
  void addToLibrary(bool programs, const std::string& path);

  // What a paste item offers.
  static QString pasteCaption(const QString& name);

 private:
  QAction* item(QMenu* menu, const char* name, const QString& caption);
  bool userBankShown(bool programs) const;
  QString currentName(bool programs) const;
  void tell(const QString& text);

  AppContext& context_;
  MainWindow& window_;
  PopupOpeners openers_;
  QMenu* soundMenu_ = nullptr;
  QMenu* programMenu_ = nullptr;
  QMenu* mixMenu_ = nullptr;
  QMenu* editorMenu_ = nullptr;
  QMenu* choiceMenu_ = nullptr;
  int menuSound_ = 0;
};

// Makes the menus and joins them to the program's windows: the program
// panel's sound columns, the main window's lists, the sound windows and their
// satellites, the sound library and the librarians' files. Any of the windows
// may be missing. Keep the result as long as the main window.
std::unique_ptr<PopupMenus> connectPopupMenus(AppContext& context, MainWindow& window, ProgramPanel* panel,
                                              SoundWindows* sounds, ProgramSatellites* satellites,
                                              files::ui::Librarians* librarians);

}  // namespace vantor
