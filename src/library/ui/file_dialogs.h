#pragma once
// The shared file dialog of the file operations: titles, filters, default
// extensions and the remembered folder of each kind of file (`LastFolder`).
// While a dialog is open the MIDI inputs' events are off, so no arriving dump
// can change what is being saved or loaded.

#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QFileDialog;
class QWidget;

namespace vantor::files::ui {

// The `LastFolder` slots: the folder last confirmed for each kind of file.
enum class FolderSlot : int {
  ProgramFile = 0,     // program files
  MixFile = 1,         // mix and mix-with-programs files
  EffectFile = 2,      // effect files of the effects editor
  ProgramBank = 3,     // program banks, dump-all and global data files
  MixBank = 4,         // mix banks
  EffectBank = 5,      // effect banks of the dump-all manager
  ProgramLibrary = 6,  // program libraries and the librarians' files
  MixLibrary = 7,      // mix libraries
};
inline constexpr int kFolderSlots = 8;

// Remembered folders; they live until the program ends and start empty.
class LastFolders {
 public:
  std::filesystem::path get(FolderSlot slot) const { return folders_[static_cast<int>(slot)]; }
  void set(FolderSlot slot, std::filesystem::path folder) {
    folders_[static_cast<int>(slot)] = std::move(folder);
  }
  void clear() { folders_ = {}; }

 private:
  std::array<std::filesystem::path, kFolderSlots> folders_{};
};
LastFolders& lastFolders();

enum class DialogMode { Open, Save };

// One dialog as the program shows it. `filter` is written in the program's
// own form: label, bar, pattern, bar ("Single QS Program (*.qsp)|*.qsp|...").
struct FileDialogSpec {
  DialogMode mode;
  const char* title;
  const char* filter;
  const char* defaultExtension;  // without the dot; "" for none
  FolderSlot slot;
};

// The dialogs of the file operations.
enum class FileOperation {
  SavePrgFile, SaveMixFile, SaveFxFile, SavePrgBank, SaveMixBank, SavePrgLib, SaveMixLib,
  LoadPrgFile, LoadMixFile, LoadFxFile,
};
const FileDialogSpec& dialogSpec(FileOperation op);

// The filter in the toolkit's form: "Label (patterns);;Label (patterns)". A
// label that does not end in its own pattern gets the pattern added, so the
// list always shows what it filters.
QString toolkitFilter(std::string_view programFilter);

// Shows a dialog and returns the chosen file, or nothing when cancelled. The
// program's one chooser is a toolkit file dialog; tests put in a script.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<std::filesystem::path> choose(QWidget* parent, const FileDialogSpec& layout,
                                                      const std::filesystem::path& startFolder,
                                                      const QString& offeredName) = 0;
};
// The toolkit dialog: open dialogs accept only existing files, save dialogs
// ask before replacing one; filters match without regard to case.
class DialogFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget* parent, const FileDialogSpec& layout,
                                              const std::filesystem::path& startFolder,
                                              const QString& offeredName) override;
};
// The toolkit dialog of `layout`, set up but not shown.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogSpec& layout,
                                            const std::filesystem::path& startFolder,
                                            const QString& offeredName);
FileChooser& fileChooser();
// Replaces the chooser (nullptr: back to the dialog). For tests.
void setFileChooser(FileChooser* chooser);

// Runs a dialog of `layout` with the inputs' events off (`setInputEvents`, may
// be empty), starting in its slot's folder; a confirmed choice remembers its
// folder in the slot.
std::optional<std::filesystem::path> chooseFile(QWidget* parent, const FileDialogSpec& layout,
                                                const QString& offeredName,
                                                const std::function<void(bool)>& setInputEvents);

// A program or mix name as offered for a file name: the characters no file
// name may hold (/ \ : * ? " < > | and control characters) become "_".
QString offeredFileName(std::string_view name);

}  // namespace vantor::files::ui
