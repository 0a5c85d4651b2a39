#pragma once
// The effect library window "Effect Library" (`fxlib`): on the left the 128
// effects of the user effects bank ("User Bank FX"), on the right the effects
// of one effect library file ("Effect Library File"). It copies, pastes,
// initialises, renames and clears entries, loads and saves effect bank and
// library files, receives and transmits the user effects bank and sends an
// effect to the instrument's edit buffer.

#include <QMainWindow>
#include <optional>
#include <vector>

#include "app/core/app_context.h"
#include "library/file_formats.h"
#include "library/ui/file_commands.h"
#include "library/ui/file_dialogs.h"
#include "midi/transfers.h"

class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class QProgressBar;

namespace vantor::files::ui {

class EffectLibraryWindow : public QMainWindow, public TransferListener {
  Q_OBJECT
 public:
  explicit EffectLibraryWindow(AppContext& context, QWidget* parent = nullptr);
  ~EffectLibraryWindow() override;

  // The commands.
  void openBankFile();
  void openLibraryFile();
  // Loads a file as the loader does: a 10624-byte file into the bank, an
  // .lfx file into the library; anything else is ignored. True when loaded.
  bool loadFile(const std::filesystem::path& path);
  bool saveBankAs();
  bool saveLibraryAs();
  void receiveBank();
  bool transmitBank();
  void editFx();
  void copyFx();
  void pasteFx();
  void initializeFx();
  void renameInLibrary();
  void clearLibrary();
  void copyToLibrary();
  void deleteFromLibrary();

  // The two lists' pop-up menus. A right click makes the entry under the
  // mouse (or none) the menu's target; prepare sets the items' captions and
  // states for that target as the right click does, then the menu pops up.
  QMenu* bankMenu() const { return bankMenu_; }
  QMenu* libraryMenu() const { return libraryMenu_; }
  void prepareBankMenu(int entry);
  void prepareLibraryMenu(int entry);
  // The menus' commands, on the target entry.
  void copyTarget();
  void pasteTarget();
  void initializeTarget();
  void saveTargetToDisk();
  void loadTargetFromDisk();
  void sendTargetToEdit();
  void insertNewFx();
  // The file commands' services; by default those of the running program.
  void setFileCommandHooks(FileCommandHooks hooks) { fileHooks_ = std::move(hooks); }

  QListWidget* bankList() const { return bank_; }
  QListWidget* libraryList() const { return library_; }
  const std::vector<EffectLibraryEntry>& library() const { return entries_; }
  QAction* action(const char* name) const;
  QString statusText() const;

  // TransferListener
  void bankCompleted(DumpKind kind, int bank) override;
  void progressChanged(int value, int maximum) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildUi();
  void activate();
  void fillLibrary();
  void bankClicked();
  void libraryClicked();
  const SysexString* selectedRecord() const;
  // The target entry's record when it is a whole effects dump.
  const SysexString* targetRecord() const;
  SysexString* targetSlot();
  void buildMenus();
  void selectLibraryEntry(int index);
  FileCommandHooks hooks();
  void setStatus(const QString& text);
  std::optional<std::filesystem::path> choose(const FileDialogSpec& dialog, const std::string& offered);

  AppContext& context_;
  std::vector<EffectLibraryEntry> entries_;
  QGroupBox* bankFrame_ = nullptr;
  QGroupBox* libraryFrame_ = nullptr;
  QListWidget* bank_ = nullptr;
  QListWidget* library_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* autoEdit_ = nullptr;
  QMenu* bankMenu_ = nullptr;
  QMenu* libraryMenu_ = nullptr;
  bool targetInBank_ = true;
  int target_ = -1;  // the menu's target entry, -1 none
  std::optional<FileCommandHooks> fileHooks_;
};

}  // namespace vantor::files::ui
