#pragma once
// The librarian windows "QS Programs" (`LibProg`), "QS Mixes" (`LibMix`) and
// "QS Effects" (`LibFx`): a list of files kept across runs, the entries of
// the selected file with a search box that filters them by name as you type,
// one-click audition in the instrument's edit buffer, writing an entry into a
// user slot, adding the instrument's current item to a library file, and
// renaming and deleting entries of a library file. The effects librarian adds
// its write panel. Everything goes to the instrument through the transfers.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/app_context.h"
#include "library/librarian_files.h"
#include "midi/transfers.h"

class QAction;
class QComboBox;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;

namespace vantor::files::ui {

class EntryModel;

// What the window needs of the main window.
struct LibrarianLinks {
  // The slot selected in the main window's program (true) or mix list while
  // it shows the user bank; nothing otherwise.
  std::function<std::optional<int>(bool programs)> userSlot;
  // The main window's status bar.
  std::function<void(const QString&)> showStatus;
};

class LibrarianWindow : public QMainWindow, public TransferListener {
  Q_OBJECT
 public:
  LibrarianWindow(LibrarianKind kind, AppContext& context, LibrarianLinks links, QWidget* parent = nullptr);
  ~LibrarianWindow() override;

  LibrarianKind kind() const { return kind_; }
  const LibraryList& files() const { return list_; }

  // Opens the window: the first showing reads the list file; each showing
  // selects the first file when none is selected.
  void open();

  // The commands, callable from menus and tests.
  void selectFile(int index);
  void createLibrary();
  void addFile();
  void removeFile();
  void addCurrent();
  // Audition entry `row` of the list as shown (filtered).
  void audition(int row);
  void writeToQs();
  void renameEntry();
  void deleteEntry();
  void setFilter(const QString& text);
  // The effects librarian's write panel.
  void showWritePanel();
  void writePanelOk();

  // What the window shows.
  int selectedFile() const;
  int selectedEntry() const;  // row of the list as shown, -1 none
  QStringList shownEntries() const;
  QStringList damagedLines() const { return damaged_; }
  bool writeToQsEnabled();
  bool addCurrentEnabled() const;
  QString addCurrentCaption() const;

  QListWidget* fileList() const { return files_; }
  QListView* entryList() const { return entries_; }
  QLineEdit* searchBox() const { return search_; }
  QComboBox* pathBox() const { return paths_; }
  QFrame* writePanel() const { return writePanel_; }
  QSlider* writeSlider() const { return writeSlider_; }
  QLineEdit* writeNumber() const { return writeNumber_; }
  QAction* action(const char* name) const;

  // TransferListener: the effects dump "Add Current FX" asked for.
  void effectsForLibrary(const SysexString& dump) override;
  // "Add Current" follows the current program or mix.
  void programReceived(const std::string&) override { updateAddCurrent(); }
  void mixReceived(const std::string&) override { updateAddCurrent(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Captions;
  const Captions& captions() const;
  DumpKind dumpKind() const { return dumpKindOf(kind_); }
  void buildMenus();
  void buildCentral();
  void fillFileList();
  // Reads the selected file again; `fromDisk` when it changed outside the
  // window (a vanished file is then only shown as empty, not asked about).
  void reloadSelected(bool fromDisk = false);
  void watchSelected();
  void showEntries();
  void updateAddCurrent();
  void updateOptions();
  void saveList();
  void status(const QString& text);
  const LibrarianEntry* entryAt(int row) const;
  const SysexString& currentRecord() const;
  std::optional<int> effectSlot();
  void setWriteNumber(const QString& text);
  // Switches the MIDI inputs' events while a file dialog is open.
  std::function<void(bool)> inputSwitch() const;

  LibrarianKind kind_;
  AppContext& context_;
  LibrarianLinks links_;
  LibraryList list_;
  bool loaded_ = false;
  LibrarianRead read_;
  QStringList damaged_;

  QListWidget* files_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListView* entries_ = nullptr;
  EntryModel* model_ = nullptr;
  QLabel* damagedLabel_ = nullptr;
  QComboBox* paths_ = nullptr;
  QFrame* writePanel_ = nullptr;
  QSlider* writeSlider_ = nullptr;
  QLineEdit* writeNumber_ = nullptr;
  QAction* addCurrent_ = nullptr;
  QAction* writeQs_ = nullptr;
  QAction* rename_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* remove_ = nullptr;
  QAction* onTop_ = nullptr;
  bool settingNumber_ = false;
  QFileSystemWatcher* watcher_ = nullptr;
};

}  // namespace vantor::files::ui
