/*
 * Shows a sound library as a list of descriptions and edits it in memory. `entries_` holds the
 * entries, and `list_` mirrors them row for row. `fill()` rebuilds the list after each change to
 * the vector, and search only hides rows, so a list row number is also an entry index. The file
 * commands read and write through the file helpers, switch MIDI input off while a file dialog is
 * open, and remember the last folder and file name. The right-click menu is rebuilt each time it
 * opens; copied entries sit in one static vector, and sounds reach the current program only
 * through the callback given to `setSoundPaster`.
 */
#include "library/ui/sound_library_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/description_dialog.h"
#include "library/ui/file_dialogs.h"
#include "library/ui/librarian_prompts.h"
#include "midi/midi_host.h"

namespace vantor::files::ui {

namespace {
// Passes the length explicitly, so the text needs no terminator and keeps every byte of the view.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
QString pathText(const std::filesystem::path& p) { return QString::fromLocal8Bit(p.string().c_str()); }

// The same filter, extension and folder slot serve both Open and Save; only `mode` differs.
FileDialogSpec soundDialog(DialogMode mode) {
  return {mode, "DeredoZuvod Sound Library Files", "(*.qss) QS SOUND |*.qss|", "qss", FolderSlot::ProgramLibrary};
}
}  // namespace

// Widgets are created before the default library is read at the end, because `readLibrary` calls
// `fill()`, which uses both `list_` and `search_`.
SoundLibraryWindow::SoundLibraryWindow(AppContext& context, std::string soundToAdd, QString addCaption,
                                       QWidget* parent)
    : QMainWindow(parent), context_(context), soundToAdd_(std::move(soundToAdd)) {
  setObjectName("LibSnd");
  setWindowTitle("DavivuRuruv Sound Library");
  // The window deletes itself when closed, so callers must not keep the pointer past `close()`.
  setAttribute(Qt::WA_DeleteOnClose);
  // A handed-over sound text is forced to the fixed sound length at once, so `addProgramSound`
  // stores an entry of full size.
  if (!soundToAdd_.empty()) soundToAdd_ = fitText(soundToAdd_, kSoundTextSize);

  QMenu* file = menuBar()->addMenu("&File");
  // Helper that adds one File menu action with its object name and connects it; an empty shortcut
  // string (as for Exit) sets no key.
  auto item = [&](const char* name, const char* caption, const char* shortcut, auto slot) {
    QAction* a = file->addAction(caption);
    a->setObjectName(name);
    if (*shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  item("mnunew", "&New...", "Ctrl+Ins", &SoundLibraryWindow::newLibrary);
  item("mnuopen", "&Open Sound Library File", "Ctrl+L", &SoundLibraryWindow::openLibraryFile);
  // Lambdas are used here because `saveAs` and `saveAsDefault` return bool, and the result is
  // simply dropped.
  item("mnusaveas", "&Save Sound Library File As...", "Ctrl+S", [this] { saveAs(); });
  item("mnusavedef", "Save As &Default Library", "Ctrl+D", [this] { saveAsDefault(); });
  file->addSeparator();
  item("mnuexit", "E&xit", "", &QWidget::close);
  addSound_ = menuBar()->addAction(addCaption.isEmpty() ? QStringLiteral("&Add Program Sound") : addCaption);
  addSound_->setObjectName("mnuaddsound");
  // The Add command appears only when a sound was handed over; without one it stays hidden and the
  // slot also returns early.
  addSound_->setVisible(!soundToAdd_.empty());
  connect(addSound_, &QAction::triggered, this, &SoundLibraryWindow::addProgramSound);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  search_ = new QLineEdit(central);
  search_->setObjectName("Search");
  search_->setPlaceholderText("Search by description");
  search_->setAccessibleName("Search by description");
  search_->setClearButtonEnabled(true);
  layout->addWidget(search_);
  list_ = new QListWidget(central);
  list_->setObjectName("List1");
  list_->setAccessibleName("Sounds");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setUniformItemSizes(true);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* exit = new QPushButton("Exit", central);
  exit->setObjectName("Command1");
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  setCentralWidget(central);
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  connect(search_, &QLineEdit::textChanged, this, &SoundLibraryWindow::setFilter);
  // Double-click renames the clicked row; `list_->row` gives an entry index because rows are never
  // removed by filtering.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { changeDescription(list_->row(item)); });
  listMenu_ = new QMenu(this);
  listMenu_->setObjectName("SndLibMenu");
  // The menu is refilled just before it pops up, so its enabled states match the selection at that
  // moment.
  connect(list_, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { prepareListMenu()->popup(list_->viewport()->mapToGlobal(at)); });
  resize(520, 420);

  // Entries from the default library in the home folder are appended to the empty list; if it
  // cannot be read, `readLibrary` returns false and the window starts empty.
  readLibrary(context_.home / kDefaultSoundLibrary);
}

QString SoundLibraryWindow::statusText() const { return statusBar()->currentMessage(); }

// Rebuilds every row from `entries_` and then re-applies the current search text, so a search
// stays in effect after adding, pasting or deleting.
void SoundLibraryWindow::fill() {
  list_->clear();
  for (const auto& e : entries_) list_->addItem(latin1(e.description));
  setFilter(search_->text());
}

// Hides rows whose case-folded text lacks the case-folded search text; for example "  Bass "
// becomes "bass" and matches "Deep BASS 2". Empty or blank text shows every row.
void SoundLibraryWindow::setFilter(const QString& text) {
  const QString folded = text.trimmed().toCaseFolded();
  for (int row = 0; row < list_->count(); ++row)
    list_->item(row)->setHidden(!folded.isEmpty() && !list_->item(row)->text().toCaseFolded().contains(folded));
}

// Returns -1 when there is no current row or when the row lies beyond `entries_`; callers test for
// a negative value only.
int SoundLibraryWindow::selectedEntry() const {
  const int row = list_->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < entries_.size() ? row : -1;
}

std::string SoundLibraryWindow::selectedSoundText() const {
  const int row = selectedEntry();
  return row >= 0 ? entries_[static_cast<std::size_t>(row)].soundText : std::string();
}

// `full` requires a selected entry whose sound text has exactly the fixed sound length; Change,
// Copy, Delete and the four Sound items depend on it, while Add New is always enabled.
QMenu* SoundLibraryWindow::prepareListMenu() {
  QMenu& menu = *listMenu_;
  menu.clear();
  const bool full = selectedEntry() >= 0 && selectedSoundText().size() == kSoundTextSize;
  menu.addAction("&Change Sound Description", this, [this] { changeDescription(list_->currentRow()); })
      ->setEnabled(full);
  QAction* copy = menu.addAction("C&opy", this, &SoundLibraryWindow::copySelected);
  copy->setObjectName("mnucopy");
  copy->setEnabled(full);
  QAction* paste = menu.addAction("P&aste", this, &SoundLibraryWindow::pasteCopied);
  paste->setObjectName("mnupaste");
  // Paste is enabled by the shared clipboard, not by this window, so entries copied in one library
  // window can be pasted into another.
  paste->setEnabled(!copiedEntries().empty());
  QAction* add = menu.addAction("Add New", this, &SoundLibraryWindow::addNew);
  add->setObjectName("mnuaddnew");
  menu.addAction("&Delete", this, &SoundLibraryWindow::deleteSelected)->setEnabled(full);
  menu.addSeparator();
  for (int sound = 0; sound < 4; ++sound) {
    QAction* a = menu.addAction(QStringLiteral("Sound &%1").arg(sound + 1), this, [this, sound] { pasteIntoSound(sound); });
    a->setObjectName(QStringLiteral("mnusound%1").arg(sound + 1));
    // The Sound items also need a paster; without `setSoundPaster` they stay disabled even for a
    // full entry.
    a->setEnabled(full && static_cast<bool>(soundPaster_));
  }
  return &menu;
}

// A function-local static: one clipboard shared by every window of this class and kept until the
// program ends.
std::vector<SoundLibraryEntry>& SoundLibraryWindow::copiedEntries() {
  static std::vector<SoundLibraryEntry> copied;  // outlives the window
  return copied;
}

// Rows are sorted so that copied entries keep library order whatever order they were clicked in.
// An empty selection leaves the earlier clipboard untouched.
void SoundLibraryWindow::copySelected() {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
  std::sort(rows.begin(), rows.end());
  std::vector<SoundLibraryEntry> copied;
  for (int row : rows)
    if (row >= 0 && static_cast<std::size_t>(row) < entries_.size()) copied.push_back(entries_[static_cast<std::size_t>(row)]);
  if (!copied.empty()) copiedEntries() = std::move(copied);
}

void SoundLibraryWindow::pasteCopied() {
  if (copiedEntries().empty()) return;
  const int row = list_->currentRow();
  // Without a selection the entries go to the end.
  const std::size_t at = row >= 0 ? static_cast<std::size_t>(row) : entries_.size();
  pasteEntries(entries_, at, copiedEntries());
  fill();
  // Selects the first pasted position, clamped to the last entry.
  list_->setCurrentRow(static_cast<int>(std::min(at, entries_.size() - 1)));
}

void SoundLibraryWindow::addNew() {
  entries_.push_back({kInitialSoundName, fitText(defaultSoundText(), kSoundTextSize)});
  fill();
  list_->setCurrentRow(static_cast<int>(entries_.size()) - 1);
}

bool SoundLibraryWindow::pasteIntoSound(int sound) {
  const std::string text = selectedSoundText();
  // Wrong sound number, missing paster or a short sound text return false without a message; only
  // a refusal by the paster itself shows the status text.
  if (!soundPaster_ || text.size() != kSoundTextSize || sound < 0 || sound > 3) return false;
  if (soundPaster_(text, sound)) return true;
  statusBar()->showMessage(QStringLiteral("This entry holds no sound."));
  return false;
}

// Clears only the in-memory entries; no file is touched, and the status line loses the old path.
void SoundLibraryWindow::newLibrary() {
  entries_.clear();
  fill();
  statusBar()->clearMessage();
}

bool SoundLibraryWindow::readLibrary(const std::filesystem::path& path) {
  const auto data = readFile(path);
  if (!data) return false;
  // Entries are appended, so opening a file adds to what is listed rather than replacing it.
  for (auto& e : readSoundLibrary(*data)) entries_.push_back(std::move(e));
  fill();
  statusBar()->showMessage(pathText(path));
  return true;
}

// MIDI input events are switched off while the modal dialog runs and switched back on whatever the
// user picks. Cancel leaves the name, the folder and the entries unchanged.
void SoundLibraryWindow::openLibraryFile() {
  midi::MidiHost* host = context_.host;
  if (host) host->setInputEvents(false);
  const auto path = fileChooser().choose(this, soundDialog(DialogMode::Open), context_.state.currentPath,
                                         QString::fromLocal8Bit(dialogName_.c_str()));
  if (host) host->setInputEvents(true);
  if (!path) return;
  // Remembered name and folder are offered by the next Open or Save dialog.
  dialogName_ = path->filename().string();
  context_.state.currentPath = path->parent_path();
  readLibrary(*path);
}

std::string SoundLibraryWindow::fileText() const { return writeSoundLibrary(entries_); }

bool SoundLibraryWindow::writeTo(const std::filesystem::path& path) {
  std::string error;
  // On success nothing is shown; on failure the path and the error text from the writer go to a
  // message box, and false is returned.
  if (writeFileAtomically(path, fileText(), &error)) return true;
  librarianPrompts().inform(this, QStringLiteral("The file %1 could not be written.\r\n%2")
                                      .arg(pathText(path), QString::fromLocal8Bit(error.c_str())));
  return false;
}

bool SoundLibraryWindow::saveAs() {
  midi::MidiHost* host = context_.host;
  if (host) host->setInputEvents(false);
  const auto path = fileChooser().choose(this, soundDialog(DialogMode::Save), context_.state.currentPath,
                                         QString::fromLocal8Bit(dialogName_.c_str()));
  if (host) host->setInputEvents(true);
  if (!path) return false;
  dialogName_ = path->filename().string();
  context_.state.currentPath = path->parent_path();
  // The chosen name and folder are remembered before writing, so they are kept even when the write
  // fails.
  return writeTo(*path);
}

// Overwrites the home folder's default library without asking, and makes that name the one the
// next dialog offers.
bool SoundLibraryWindow::saveAsDefault() {
  dialogName_ = kDefaultSoundLibrary;
  return writeTo(context_.home / kDefaultSoundLibrary);
}

void SoundLibraryWindow::addProgramSound() {
  if (soundToAdd_.empty()) return;
  // The description: the caption from its fifth character on (a blank, the
  // program's name, " Sound ", the sound number).
  const QString caption = addSound_->text();
  // The handed-over text is added as a new last entry, with no check for duplicates.
  entries_.push_back({caption.mid(4).toLatin1().toStdString(), soundToAdd_});
  fill();
}

// Row numbers outside `entries_` are ignored. The answer is cut to the description size before it
// is stored. Only that row's text is updated, without `fill()`, so its hidden state stays as it
// was until the search text changes or the list is rebuilt.
void SoundLibraryWindow::changeDescription(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= entries_.size()) return;
  auto& entry = entries_[static_cast<std::size_t>(row)];
  const QString text = librarianPrompts().describe(this, kSoundDescriptionTitle, "libsn", latin1(entry.description),
                                                   static_cast<int>(kSoundDescriptionSize));
  entry.description = text.left(static_cast<int>(kSoundDescriptionSize)).toLatin1().toStdString();
  list_->item(row)->setText(latin1(entry.description));
}

void SoundLibraryWindow::deleteSelected() {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
  // Erasing from the highest row down keeps the lower indices valid; for rows {1, 3}, entry 3 is
  // erased first, then entry 1.
  std::sort(rows.rbegin(), rows.rend());
  for (int row : rows)
    if (row >= 0 && static_cast<std::size_t>(row) < entries_.size()) entries_.erase(entries_.begin() + row);
  fill();
}

}  // namespace vantor::files::ui
