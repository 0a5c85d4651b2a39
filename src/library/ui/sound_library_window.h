#pragma once
// The sound library window "DavivuRuruv Sound Library" (`LibSnd`): single
// sounds, each a 456-character sound text with an 80-character description,
// kept in sound library files (.qss). It opens with "Default.qss" from the
// home folder, adds the current program's sound that the sound pop-up handed
// over, renames descriptions (`libsn`) and saves libraries. A search box
// filters the list by description as you type.

#include <QMainWindow>
#include <string>
#include <vector>

#include "app/core/app_context.h"
#include "library/sound_library.h"

#include <functional>

class QAction;
class QMenu;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantor::files::ui {

class SoundLibraryWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `soundToAdd` is the sound text the pop-up's "&Add to Library" handed over
  // (empty: none); `addCaption` the caption of "&Add Program Sound" then
  // ("&Add " + program name + " Sound " + n).
  SoundLibraryWindow(AppContext& context, std::string soundToAdd = {}, QString addCaption = {},
                     QWidget* parent = nullptr);

  // The commands.
  void newLibrary();
  void openLibraryFile();
  // Reads a library file; its entries go after those listed. A missing file
  // gives no entries. True when it was read.
  bool readLibrary(const std::filesystem::path& path);
  bool saveAs();
  bool saveAsDefault();
  void addProgramSound();
  void changeDescription(int row);
  void deleteSelected();
  void setFilter(const QString& text);
  // What "Sound &1" .. "Sound &4" of the list's menu do with the selected
  // entry's sound text: paste it into that sound (0..3) of the current
  // program. Without it the items are disabled.
  void setSoundPaster(std::function<bool(const std::string& soundText, int sound)> paster) {
    soundPaster_ = std::move(paster);
  }
  // "C&opy": the selected entries, kept for the program's run. "P&aste":
  // written over the entries from the selection on, appended past the end.
  // "Add New": "Initial Sound" with the default sound.
  void copySelected();
  void pasteCopied();
  void addNew();
  static std::vector<SoundLibraryEntry>& copiedEntries();
  // "Sound &n": pastes the selected entry into sound `sound`.
  bool pasteIntoSound(int sound);
  // The list's pop-up menu as it opens now (the caller shows or reads it).
  QMenu* prepareListMenu();

  const std::vector<SoundLibraryEntry>& entries() const { return entries_; }
  // The sound text of the selected entry (what the pop-up loads into a sound).
  std::string selectedSoundText() const;
  int selectedEntry() const;
  QListWidget* entryList() const { return list_; }
  QLineEdit* searchBox() const { return search_; }
  QAction* addSoundAction() const { return addSound_; }
  QString statusText() const;

 private:
  void fill();
  std::string fileText() const;
  bool writeTo(const std::filesystem::path& path);

  AppContext& context_;
  std::string soundToAdd_;
  std::vector<SoundLibraryEntry> entries_;
  QListWidget* list_ = nullptr;
  QLineEdit* search_ = nullptr;
  QAction* addSound_ = nullptr;
  std::string dialogName_ = "Default.qss";
  std::function<bool(const std::string&, int)> soundPaster_;
  QMenu* listMenu_ = nullptr;
};

}  // namespace vantor::files::ui
