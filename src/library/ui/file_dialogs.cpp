/*
 * Builds and runs the program's file dialogs. dialogSpec gives each file operation its title, its
 * filter in the program's bar form, its default extension and its folder slot. toolkitFilter turns
 * that filter into the toolkit's form, and makeFileDialog sets up a QFileDialog from it.
 * chooseFile is the path every caller takes: it switches the inputs' events off for the dialog,
 * asks fileChooser() (the installed chooser, or else the dialog one) starting from the slot's
 * remembered folder, and stores the chosen file's folder back in that slot.
 */
#include "library/ui/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStringList>
#include <vector>

namespace vantor::files::ui {

namespace {
// Set by setFileChooser; while it is null, fileChooser() hands out the dialog chooser. It is not
// owned here, so an installed chooser must outlive its use.
FileChooser* installedChooser = nullptr;

// Shared by the program save dialog and the program open dialog; kMixFilter is shared the same way
// by the two mix dialogs.
constexpr const char* kProgramFilter =
    "Single QS Program (*.qsp)|*.qsp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|";
constexpr const char* kMixFilter =
    "Single QS Mix (*.qsm)|*.qsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|";

// Switches the inputs' events off for the life of a dialog, on again after it.
class InputsOff {
 public:
  explicit InputsOff(const std::function<void(bool)>& set) : set_(set) {
    if (set_) set_(false);
  }
  ~InputsOff() {
    if (set_) set_(true);
  }
  InputsOff(const InputsOff&) = delete;
  InputsOff& operator=(const InputsOff&) = delete;

 private:
  // Holds only a reference to the caller's function, so that function must outlive the guard;
  // chooseFile's parameter does. An empty function makes both switches do nothing.
  const std::function<void(bool)>& set_;
};

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

LastFolders& lastFolders() {
  // Created on first use and kept for the run, so every dialog of the run shares the same
  // remembered folders.
  static LastFolders folders;
  return folders;
}

const FileDialogSpec& dialogSpec(FileOperation op) {
  using M = DialogMode;
  using S = FolderSlot;
  // Indexed by FileOperation's value, so the entries must stay in the enum's order, from
  // SavePrgFile at 0 to LoadFxFile at 9; op must be one of those ten values.
  static const FileDialogSpec dialogs[] = {
      {M::Save, "Save QS Single Program ", kProgramFilter, "qsp", S::ProgramFile},
      {M::Save, "Save QS Single Mix ", kMixFilter, "qsm", S::MixFile},
      {M::Save, "Save QS Single Effect ",
       "Single QS Effect (*.qfx)|*.qfx|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "qfx",
       S::EffectFile},
      {M::Save, "Save QS Program Bank",
       "QS Program Bank(*.qbp)|*.qbp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "qbp",
       S::ProgramBank},
      {M::Save, "Save QS Mix Bank",
       "QS Mix Bank(*.qbm)|*.qbm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "qbm", S::MixBank},
      {M::Save, "Save QS Program Library",
       "QS Program Library(*.qlp)|*.qlp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "qlp",
       S::ProgramLibrary},
      {M::Save, "Save QS Mix Library",
       "QS Mix Library(*.qlm)|*.qlm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "qlm",
       S::MixLibrary},
      {M::Open, "Single QS Program", kProgramFilter, "qsp", S::ProgramFile},
      {M::Open, "Single QS Mix", kMixFilter, "qsm", S::MixFile},
      {M::Open, "Load Single Effect",
       "Single Effect (*.qfx)|*.qfx|Sysex (*.qsp)|*.syx|All files (*.*)|*.*|", "qfx",
       S::EffectFile},
  };
  return dialogs[static_cast<int>(op)];
}

QString toolkitFilter(std::string_view programFilter) {
  // For "All Program Files (*.qlp;*.qbp;*.syx)|*.qlp;*.qbp;*.syx|" the patterns become "*.qlp
  // *.qbp *.syx". The label does not end in "(*.qlp *.qbp *.syx)", so the pattern is appended to
  // it. "Single QS Program (*.qsp)" already ends in its own "(*.qsp)" and stays as it is.
  const QStringList parts = latin1(programFilter).split(QLatin1Char('|'));
  QStringList entries;
  // The trailing bar leaves an empty last part and an odd count. The loop stops before a label
  // that has no pattern part, so the seven parts of kProgramFilter give three entries.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString label = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    if (label.isEmpty() && patterns.isEmpty()) continue;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString own = QLatin1Char('(') + patterns + QLatin1Char(')');
    entries << (label.endsWith(own) ? label : label + QLatin1Char(' ') + own);
  }
  return entries.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogSpec& layout,
                                            const std::filesystem::path& startFolder,
                                            const QString& offeredName) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString::fromLatin1(layout.title));
  // The toolkit's own dialog: the same on every desktop, with name filters
  // that ignore case (".QSP" is a program file too).
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
  // The toolkit takes the filters as a list, so the joined string is split again at ";;".
  dialog->setNameFilters(toolkitFilter(layout.filter).split(QStringLiteral(";;")));
  dialog->setDefaultSuffix(QString::fromLatin1(layout.defaultExtension));
  if (layout.mode == DialogMode::Save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);  // ask before replacing
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  // An empty slot, where nothing has been chosen yet this run, leaves the dialog's own start
  // folder.
  if (!startFolder.empty())
    dialog->setDirectory(QFile::decodeName(QByteArray::fromStdString(startFolder.string())));
  if (!offeredName.isEmpty()) dialog->selectFile(offeredName);
  return dialog;
}

std::optional<std::filesystem::path> DialogFileChooser::choose(QWidget* parent,
                                                               const FileDialogSpec& layout,
                                                               const std::filesystem::path& startFolder,
                                                               const QString& offeredName) {
  const auto dialog = makeFileDialog(parent, layout, startFolder, offeredName);
  // Cancelling or closing the dialog gives nothing, and chooseFile then remembers no folder.
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // Only the first selected file is used. encodeName turns the dialog's text back into the file
  // system's encoding, the reverse of decodeName above.
  return std::filesystem::path(QFile::encodeName(chosen.front()).toStdString());
}

FileChooser& fileChooser() {
  static DialogFileChooser dialogs;
  // An installed chooser takes the place of the dialog.
  return installedChooser ? *installedChooser : dialogs;
}

void setFileChooser(FileChooser* chooser) { installedChooser = chooser; }

std::optional<std::filesystem::path> chooseFile(QWidget* parent, const FileDialogSpec& layout,
                                                const QString& offeredName,
                                                const std::function<void(bool)>& setInputEvents) {
  std::optional<std::filesystem::path> chosen;
  {
    // The guard's scope ends before the folder is stored, so the inputs' events are back on as
    // soon as the chooser returns.
    InputsOff off(setInputEvents);
    chosen = fileChooser().choose(parent, layout, lastFolders().get(layout.slot), offeredName);
  }
  // The slot keeps the folder, not the file: choosing /a/b/x.qsp stores /a/b for the next dialog
  // of that slot.
  if (chosen) lastFolders().set(layout.slot, chosen->parent_path());
  return chosen;
}

QString offeredFileName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters, DEL and the nine reserved characters each become '_', so "Pad: Warm/Lo"
    // is offered as "Pad_ Warm_Lo". Bytes from 128 up are kept and read as Latin-1.
    if (u < 32 || u == 127 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return latin1(out);
}

}  // namespace vantor::files::ui
