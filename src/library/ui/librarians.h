#pragma once
// The librarian windows of one run and how they are opened: the program, mix
// and effects librarians (loaded on first use, kept for the run), the effect
// library window, the sound library window and the wave-name editor.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/app_context.h"
#include "library/ui/librarian_window.h"

class QWidget;

namespace vantor {
class MainWindow;
class ProgramPanel;
}  // namespace vantor

namespace vantor::files::ui {

class EffectLibraryWindow;
class SoundLibraryWindow;
class WaveNameEditor;

class Librarians {
 public:
  Librarians(AppContext& context, LibrarianLinks links, QWidget* parent);
  ~Librarians();
  Librarians(const Librarians&) = delete;
  Librarians& operator=(const Librarians&) = delete;

  // "Librarian" (Ctrl+H): the program librarian in Program mode and Edit
  // Program in Mix, the mix librarian in Mix mode.
  LibrarianWindow* openForMode();
  LibrarianWindow* open(LibrarianKind kind);
  // The effects editor's "&FX Library".
  EffectLibraryWindow* openEffectLibrary();
  // "&Sound Library": the window as it stands, or a new one. The sound
  // pop-up's "&Add to Library" passes its sound text and the program's name
  // and sound (0..3): the window is then opened anew with "&Add Program Sound".
  SoundLibraryWindow* openSoundLibrary();
  SoundLibraryWindow* openSoundLibraryToAdd(const std::string& soundText, const std::string& programName, int sound);
  // "Show Wave Names" and the wave selection's "Show Voice Names".
  WaveNameEditor* openWaveNames();

  // What the pop-up menu's "Add Program to Library" and "Add Cur Mix to
  // Library" submenus offer: the library files (base name, path) of the
  // librarian's list, read from its list file when the window is not loaded.
  std::vector<std::pair<std::string, std::string>> libraryFiles(LibrarianKind kind) const;

  // What the sound library's "Sound &1" .. "Sound &4" do (the pop-up commands').
  void setSoundPaster(std::function<bool(const std::string& soundText, int sound)> paster);

  // The window of a kind if it was loaded.
  LibrarianWindow* window(LibrarianKind kind) const;

 private:
  AppContext& context_;
  LibrarianLinks links_;
  QWidget* parent_;
  std::unique_ptr<LibrarianWindow> windows_[3];
  std::unique_ptr<EffectLibraryWindow> effectLibrary_;
  QPointer<SoundLibraryWindow> soundLibrary_;
  std::function<bool(const std::string&, int)> soundPaster_;
  std::unique_ptr<WaveNameEditor> waveNames_;
};

// Gives the main window's "Librarian", "Effect Librarian", "&Sound Library"
// and "Show Wave Names" and the program panel's librarian buttons (when the
// panel is given) their windows. Keep the returned object as long as the
// main window.
std::unique_ptr<Librarians> connectLibrarians(MainWindow& window, ProgramPanel* panel, AppContext& context);

}  // namespace vantor::files::ui
