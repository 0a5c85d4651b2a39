/*
 * Runs one librarian window for program, mix or effect files. The window keeps a list of files
 * (list_), reads the selected one into read_ and shows its entries through EntryModel, filtered by
 * the search box; a QFileSystemWatcher reloads the entries when the file changes on disk. Clicking
 * an entry auditions it through the transfers. The menus add or create files, append the current
 * record to a library file, rename or delete library entries, and write an entry to a user slot.
 * For effects, adding the current one only requests the dump; effectsForLibrary appends a dump it
 * is given, after asking for a description.
 */
#include "library/ui/librarian_window.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <system_error>

#include "library/file_formats.h"
#include "library/ui/description_dialog.h"
#include "library/ui/file_dialogs.h"
#include "library/ui/librarian_prompts.h"
#include "midi/midi_host.h"
#include "tools/keyboard_player.h"
#include "midi/transfer_records.h"
#include "model/mix.h"

namespace vantor::files::ui {

namespace {
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
// Paths are kept as local 8-bit text, so they are read back with that encoding.
QString pathText(const std::string& p) { return QString::fromLocal8Bit(p.c_str()); }

// The busy pointer while an entry is sent.
class BusyPointer {
 public:
  // The cursor is restored when the object leaves its scope, so a block that sends an entry shows
  // the wait cursor only while it runs.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};
}  // namespace

// The entries of the selected file as the list shows them: all of them, or
// those whose name holds the search text (any case).
class EntryModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Each entry's text gets a trailing space, and its case-folded copy is kept at the same index.
  // The filter can then match without regard to case without folding on every key press.
  void setEntries(const std::vector<LibrarianEntry>& entries) {
    beginResetModel();
    texts_.clear();
    folded_.clear();
    texts_.reserve(static_cast<qsizetype>(entries.size()));
    folded_.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& e : entries) {
      texts_.push_back(latin1(e.text) + QLatin1Char(' '));
      folded_.push_back(texts_.back().toCaseFolded());
    }
    applyFilter();
    endResetModel();
  }
  // The text is trimmed and case-folded first, so " Bass" and "bass" are the same filter. An
  // unchanged filter returns without resetting the view, which keeps its selection.
  void setFilter(const QString& text) {
    const QString folded = text.trimmed().toCaseFolded();
    if (folded == filter_) return;
    beginResetModel();
    filter_ = folded;
    applyFilter();
    endResetModel();
  }
  // Rows are positions in the filtered list, not in read_.entries: with entries A, B and C and the
  // filter "c", row 0 maps to entry 2. A row outside the shown list gives -1.
  int entryIndex(int row) const { return row >= 0 && row < shown_.size() ? shown_[row] : -1; }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Only the display role has data; rows past the shown list give an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_.size()) return {};
    return texts_[shown_[index.row()]];
  }

 private:
  // An empty filter shows every entry in file order.
  void applyFilter() {
    shown_.clear();
    shown_.reserve(texts_.size());
    for (qsizetype k = 0; k < folded_.size(); ++k)
      if (filter_.isEmpty() || folded_[k].contains(filter_)) shown_.push_back(static_cast<int>(k));
  }
  QList<QString> texts_;
  QList<QString> folded_;
  QList<int> shown_;
  QString filter_;
};

// The captions and the create and add dialogs of one librarian kind.
struct LibrarianWindow::Captions {
  const char* objectName;
  const char* title;
  const char* fileTip;
  const char* entryTip;
  const char* createItem;
  FileDialogSpec createDialog;
  const char* addItem;
  FileDialogSpec addDialog;
  const char* removeItem;
  const char* writeItem;
  const char* onTopItem;
  const char* addCurrentItem;
  const char* renameItem;
  const char* deleteItem;
};

const LibrarianWindow::Captions& LibrarianWindow::captions() const {
  using M = DialogMode;
  // All three librarians' dialogs use the ProgramLibrary folder slot, so each one starts where the
  // last of them left off.
  constexpr auto slot = FolderSlot::ProgramLibrary;
  // Indexed by kind_, so the rows must stay in LibrarianKind's order: program, mix, effect.
  static const Captions table[] = {
      {"LibProg", "QS Programs", "Files containing QS Programs", "QS Programs - click to apply.",
       "&Create New Library File",
       {M::Save, "Create New Program Library ", "Programs Library (*.qlp)|*.qlp|", "qlp", slot},
       "&Add  Program File to Librarian",
       {M::Open, "Load Program(s) File",
        "All Program Files (*.qlp;*.qbp;*.syx)|*.qlp;*.qbp;*.syx|Programs Library (*.qlp)|*.qlp|"
        "Program Bank (*.qbp)|*.qbp|Single Program(*.qsp)|*.qsp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
        "qlp", slot},
       "&Remove File from Librarian", "&Write to QS", "Always on Top!", "Add Current", "Re&name Program...",
       "&Delete Program"},
      {"LibMix", "QS Mixes", "Files containing QS Programs", "QS Programs - click to apply.",
       "&Create New Mix Library", {M::Save, "Create New Mix Library ", "Mix Library (*.qlm)|*.qlm|", "qlm", slot},
       "&Add QS Mix File",
       {M::Open, "Load Mix(s) File",
        "All Mix Files (*.qlm;*.qbm;*.syx)|*.qlm;*.qbm;*.syx|Mix Library (*.qlm)|*.qlm|Mix Bank (*.qbm)|*.qbm|"
        "Single Mix(*.qsm)|*.qsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
        "qlm", slot},
       "&Remove Mix File from Librarian ", "Write to QS", "Always on Top!", "Add Current", "Re&name Mix...",
       "&Delete Mix"},
      {"LibFx", "QS Effects", "QS Effect Files.", "QS Effects - click to apply.", "&Create New Effect Library",
       {M::Save, "Create New Effect Library ", "Effect Library (*.lfx)|*.lfx|", "lfx", slot},
       "&Add QS Effect File",
       {M::Open, "Load Effect(s) File",
        "All QS Effect Files (*.lfx;*.bfx;*.syx)|*.lfx;*.bfx;*.syx|Effect Library (*.lfx)|*.lfx|"
        "Effect Bank (*.bfx)|*.bfx|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
        "lfx", slot},
       "&Remove FX File from Librarian ", "&Write to CURRENT Effect", "Always on top!", "Add Current FX",
       "Rename FX", "&Delete FX"},
  };
  return table[static_cast<int>(kind_)];
}

LibrarianWindow::LibrarianWindow(LibrarianKind kind, AppContext& context, LibrarianLinks links, QWidget* parent)
    : QMainWindow(parent), kind_(kind), context_(context), links_(std::move(links)), list_(kind, context.home) {
  setObjectName(captions().objectName);
  setWindowTitle(captions().title);
  buildCentral();
  buildMenus();
  resize(420, 460);
  // The entries follow the selected file when it changes on disk.
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reloadSelected(true); });
  // Registered only when transfers exist. The destructor removes the window under the same
  // condition, so the two calls must stay paired.
  if (context_.transfers) context_.transfers->addListener(this);
  // Key presses play notes on the computer keyboard (the search box still types).
  tools::installNotePlayer(this);
}

LibrarianWindow::~LibrarianWindow() {
  if (context_.transfers) context_.transfers->removeListener(this);
}

void LibrarianWindow::buildCentral() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);

  // Only the effects librarian has a write panel: a slot number and a slider kept in step. It
  // stays hidden until its Write item asks for it.
  if (kind_ == LibrarianKind::Effect) {
    writePanel_ = new QFrame(central);
    writePanel_->setObjectName("WritePanel");
    writePanel_->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(writePanel_);
    grid->addWidget(new QLabel("    Write EFFECT to USER Bank:", writePanel_), 0, 0);
    writeNumber_ = new QLineEdit("127", writePanel_);
    writeNumber_->setAccessibleName("User effects slot number");
    writeNumber_->setToolTip("User effects slot number");
    writeNumber_->setMaximumWidth(writeNumber_->fontMetrics().horizontalAdvance("00000") + 12);
    grid->addWidget(writeNumber_, 0, 1);
    auto* cancel = new QPushButton("Cancel", writePanel_);
    auto* ok = new QPushButton("OK", writePanel_);
    grid->addWidget(cancel, 0, 2);
    grid->addWidget(ok, 0, 3);
    writeSlider_ = new QSlider(Qt::Horizontal, writePanel_);
    // The slider's range sets the range of user slots, and the panel starts on the last slot.
    writeSlider_->setRange(0, kEffectsPerBank - 1);
    writeSlider_->setValue(kEffectsPerBank - 1);
    writeSlider_->setAccessibleName("User effects slot");
    writeSlider_->setToolTip("User effects slot");
    grid->addWidget(writeSlider_, 1, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    // settingNumber_ is set while setWriteNumber moves the slider, so the text being typed is not
    // replaced in mid-edit; setWriteNumber writes the rounded number itself afterwards.
    connect(writeSlider_, &QSlider::valueChanged, this, [this](int v) {
      if (!settingNumber_) writeNumber_->setText(QString::number(v));
    });
    connect(writeNumber_, &QLineEdit::textEdited, this, &LibrarianWindow::setWriteNumber);
    connect(cancel, &QPushButton::clicked, writePanel_, &QWidget::hide);
    connect(ok, &QPushButton::clicked, this, &LibrarianWindow::writePanelOk);
    writePanel_->hide();
    layout->addWidget(writePanel_);
  }

  files_ = new QListWidget(central);
  files_->setObjectName("File1");
  files_->setToolTip(captions().fileTip);
  files_->setAccessibleName(captions().fileTip);
  files_->setMaximumHeight(files_->fontMetrics().height() * 6 + 8);
  layout->addWidget(files_);
  // fillFileList blocks this signal, so filling the list does not load a file.
  connect(files_, &QListWidget::currentRowChanged, this, [this](int row) { selectFile(row); });

  search_ = new QLineEdit(central);
  search_->setObjectName("Search");
  search_->setPlaceholderText("Search by name");
  search_->setAccessibleName("Search by name");
  search_->setToolTip("Type part of a name: the list shows the entries that hold it.");
  search_->setClearButtonEnabled(true);
  layout->addWidget(search_);
  connect(search_, &QLineEdit::textChanged, this, &LibrarianWindow::setFilter);

  model_ = new EntryModel(this);
  entries_ = new QListView(central);
  entries_->setObjectName("List1");
  entries_->setModel(model_);
  entries_->setToolTip(captions().entryTip);
  entries_->setAccessibleName(captions().entryTip);
  entries_->setUniformItemSizes(true);
  entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  entries_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The effects list keeps the view's single column.
  if (kind_ != LibrarianKind::Effect) {
    // Names in as many columns as the width holds.
    entries_->setFlow(QListView::TopToBottom);
    entries_->setWrapping(true);
    entries_->setResizeMode(QListView::Adjust);
    // Each cell is ten wide letters plus padding wide, so program and mix names line up in
    // columns.
    entries_->setGridSize(QSize(entries_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM ")) + 8,
                                entries_->fontMetrics().height() + 4));
  }
  layout->addWidget(entries_, 1);
  connect(entries_, &QListView::clicked, this, [this](const QModelIndex& index) { audition(index.row()); });
  // Enter on an entry auditions it too; where the style activates on a single
  // click, the click has done so already.
  connect(entries_, &QListView::activated, this, [this](const QModelIndex& index) {
    // Checked against the view's own style, so a single click auditions an entry only once.
    if (!entries_->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, entries_))
      audition(index.row());
  });
  connect(entries_, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = entries_->indexAt(at);
    // A right click outside any entry keeps the current selection. updateOptions then decides from
    // it whether Rename and Delete are enabled.
    if (index.isValid()) entries_->setCurrentIndex(index);
    updateOptions();
    QMenu menu(this);
    menu.addAction(rename_);
    menu.addAction(delete_);
    menu.exec(entries_->viewport()->mapToGlobal(at));
  });

  // Lists, in dark red, the lines read_ could not turn into entries; it is hidden while there are
  // none.
  damagedLabel_ = new QLabel(central);
  damagedLabel_->setObjectName("Damaged");
  damagedLabel_->setWordWrap(true);
  damagedLabel_->setStyleSheet("color: #a00000;");
  damagedLabel_->hide();
  layout->addWidget(damagedLabel_);

  paths_ = new QComboBox(central);
  paths_->setObjectName("Combo1");
  // Disabled: it only shows the path of the selected file, at the same index as in files_.
  paths_->setEnabled(false);
  paths_->setAccessibleName("Path of the selected file");
  paths_->setToolTip("Path of the selected file");
  layout->addWidget(paths_);
  setCentralWidget(central);
}

void LibrarianWindow::buildMenus() {
  const Captions& c = captions();
  QMenu* file = menuBar()->addMenu("&File");
  auto* create = file->addAction(c.createItem, this, &LibrarianWindow::createLibrary);
  create->setObjectName("mnucreate");
  auto* add = file->addAction(c.addItem, this, &LibrarianWindow::addFile);
  add->setObjectName("mnuadd");
  remove_ = file->addAction(c.removeItem, this, &LibrarianWindow::removeFile);
  remove_->setObjectName("mnuremove");
  // Remove is enabled only while a file is selected; this is checked each time the menu opens.
  connect(file, &QMenu::aboutToShow, this, [this] { remove_->setEnabled(selectedFile() >= 0); });

  QMenu* options = menuBar()->addMenu("&Options");
  // The effects librarian lists Rename before Write, and its Write opens the slot panel instead of
  // writing at once.
  if (kind_ == LibrarianKind::Effect) {
    rename_ = options->addAction(c.renameItem, this, &LibrarianWindow::renameEntry);
    writeQs_ = options->addAction(c.writeItem, this, &LibrarianWindow::showWritePanel);
  } else {
    writeQs_ = options->addAction(c.writeItem, this, &LibrarianWindow::writeToQs);
    rename_ = options->addAction(c.renameItem, this, &LibrarianWindow::renameEntry);
  }
  writeQs_->setObjectName("mnuwrite");
  rename_->setObjectName("mnurename");
  delete_ = options->addAction(c.deleteItem, this, &LibrarianWindow::deleteEntry);
  delete_->setObjectName("mnudelete");
  options->addSeparator();
  onTop_ = options->addAction(c.onTopItem);
  onTop_->setObjectName("mnuontop");
  onTop_->setCheckable(true);
  // Changing the window flag hides a shown window, so the window is shown again if it was visible.
  connect(onTop_, &QAction::toggled, this, [this](bool on) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) show();
  });
  connect(options, &QMenu::aboutToShow, this, &LibrarianWindow::updateOptions);

  addCurrent_ = menuBar()->addAction(c.addCurrentItem, this, &LibrarianWindow::addCurrent);
  addCurrent_->setObjectName("mnuaddcurrent");
  // Stays disabled until updateAddCurrent finds a library file and a current record of this kind.
  addCurrent_->setEnabled(false);
}

QAction* LibrarianWindow::action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void LibrarianWindow::open() {
  // The file list is read from disk only on the first opening; later openings reuse it.
  if (!loaded_) {
    loaded_ = true;
    // First opening: centred on the screen; later ones keep where the user left it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
    list_.load();
    fillFileList();
  }
  // Setting row 0 fires currentRowChanged, which loads that file through selectFile.
  if (selectedFile() < 0 && list_.size() > 0) files_->setCurrentRow(0);
  updateAddCurrent();
  show();
  raise();
  activateWindow();
}

void LibrarianWindow::closeEvent(QCloseEvent* event) {
  // The window stays loaded for the run: closing hides it.
  hide();
  // Ignoring the event keeps the window object, its file list and its read entries; open() shows
  // it again.
  event->ignore();
}

void LibrarianWindow::fillFileList() {
  // Signals are blocked so that rebuilding the rows does not select and read each file. The
  // selection is left empty for the caller to set.
  const QSignalBlocker block(files_);
  files_->clear();
  paths_->clear();
  for (std::size_t k = 0; k < list_.size(); ++k) {
    files_->addItem(latin1(list_.displayName(k)));
    paths_->addItem(pathText(list_.paths()[k]));
  }
  files_->setCurrentRow(-1);
  paths_->setCurrentIndex(-1);
}

int LibrarianWindow::selectedFile() const { return files_->currentRow(); }

void LibrarianWindow::saveList() {
  std::string error;
  // A failed save is only reported; the list in memory keeps the change.
  if (!list_.save(&error))
    librarianPrompts().inform(this, QStringLiteral("The list of files could not be saved.\r\n%1")
                                        .arg(QString::fromLocal8Bit(error.c_str())));
}

void LibrarianWindow::status(const QString& text) {
  if (links_.showStatus) links_.showStatus(text);
}

void LibrarianWindow::selectFile(int index) {
  // Row -1 (nothing selected, or the list emptied) clears the entries, the path and the watched
  // file.
  if (index < 0 || index >= static_cast<int>(list_.size())) {
    read_ = {};
    paths_->setCurrentIndex(-1);
    watchSelected();
    showEntries();
    updateAddCurrent();
    return;
  }
  // The signal is blocked so that setting the row does not call selectFile again through
  // currentRowChanged.
  if (files_->currentRow() != index) {
    const QSignalBlocker block(files_);
    files_->setCurrentRow(index);
  }
  paths_->setCurrentIndex(index);
  status(pathText(list_.paths()[static_cast<std::size_t>(index)]));
  reloadSelected();
}

void LibrarianWindow::watchSelected() {
  // Only the selected file is watched, so every earlier path is dropped first.
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  const int index = selectedFile();
  if (index >= 0) watcher_->addPath(pathText(list_.paths()[static_cast<std::size_t>(index)]));
}

void LibrarianWindow::reloadSelected(bool fromDisk) {
  const int index = selectedFile();
  if (index < 0) return;
  const std::string path = list_.paths()[static_cast<std::size_t>(index)];
  {
    BusyPointer busy;
    read_ = readLibrarianFile(dumpKind(), path);
  }
  // A file replaced by renaming over it is watched anew.
  watchSelected();
  // fromDisk is true only for the watcher. A file that vanished or cannot be read then changes the
  // view without a prompt, while a user's selection gets the question or the notice.
  if (read_.status == LibrarianRead::Status::Missing && fromDisk) {
    showEntries();
    updateAddCurrent();
    return;
  }
  if (read_.status == LibrarianRead::Status::Missing) {
    showEntries();
    updateAddCurrent();
    // Agreeing removes the selected file, which is the missing one, from the list and selects the
    // first remaining file.
    if (librarianPrompts().ask(this, QStringLiteral("The file %1 no longer exists.\r\nRemove it from the list?")
                                         .arg(pathText(path))))
      removeFile();
    return;
  }
  if (read_.status == LibrarianRead::Status::Unreadable && !fromDisk)
    librarianPrompts().inform(this, QStringLiteral("The file %1 cannot be read.").arg(pathText(path)));
  showEntries();
  updateAddCurrent();
}

void LibrarianWindow::showEntries() {
  model_->setEntries(read_.entries);
  damaged_.clear();
  for (const auto& line : read_.damaged) damaged_ << latin1(line);
  // notListed counts the entries past kEffectLibraryLimit that the reader left out.
  if (read_.notListed > 0)
    damaged_ << QStringLiteral("%1 more entries are not listed (an effect library holds at most %2).")
                    .arg(read_.notListed)
                    .arg(kEffectLibraryLimit);
  if (damaged_.isEmpty()) {
    damagedLabel_->hide();
  } else {
    // The label shows at most three lines and its tooltip shows them all: five damaged lines show
    // three plus "... and 2 more.".
    QStringList shown = damaged_.mid(0, 3);
    if (damaged_.size() > 3) shown << QStringLiteral("... and %1 more.").arg(damaged_.size() - 3);
    damagedLabel_->setText(QStringLiteral("Not listed: ") + shown.join(QLatin1Char('\n')));
    damagedLabel_->setToolTip(damaged_.join(QLatin1Char('\n')));
    damagedLabel_->show();
  }
}

void LibrarianWindow::setFilter(const QString& text) {
  model_->setFilter(text);
  // Called both from the box's textChanged and from code. The box is updated only when its text
  // differs, and with its signal blocked, so the filter is not set twice.
  if (search_->text() != text) {
    const QSignalBlocker block(search_);
    search_->setText(text);
  }
}

QStringList LibrarianWindow::shownEntries() const {
  QStringList out;
  // The texts as the list displays them, trailing space included.
  for (int row = 0; row < model_->rowCount(); ++row) out << model_->data(model_->index(row), Qt::DisplayRole).toString();
  return out;
}

int LibrarianWindow::selectedEntry() const {
  const QModelIndex index = entries_->currentIndex();
  // A row of the filtered view; entryAt maps it to the entry.
  return index.isValid() ? index.row() : -1;
}

const LibrarianEntry* LibrarianWindow::entryAt(int row) const {
  const int k = model_->entryIndex(row);
  // Both bounds are checked, so a row that maps to no entry gives null rather than a pointer.
  if (k < 0 || static_cast<std::size_t>(k) >= read_.entries.size()) return nullptr;
  return &read_.entries[static_cast<std::size_t>(k)];
}

const SysexString& LibrarianWindow::currentRecord() const {
  // The record that Add Current offers; the effects librarian uses the current effects dump.
  switch (kind_) {
    case LibrarianKind::Program: return context_.state.currentProgramDump;
    case LibrarianKind::Mix: return context_.state.currentMixDump;
    case LibrarianKind::Effect: break;
  }
  return context_.state.currentEffectsDump;
}

// --- commands ---------------------------------------------------------------------

void LibrarianWindow::audition(int row) {
  // With no entry, no transfers or no selected file, nothing is sent.
  const LibrarianEntry* entry = entryAt(row);
  if (!entry || !context_.transfers || selectedFile() < 0) return;
  // Moves the selection to the auditioned row, so a later Write, Rename or Delete acts on it.
  if (entries_->currentIndex().row() != row) entries_->setCurrentIndex(model_->index(row));
  // The whole window is disabled while the entry is sent, so no second click can start another
  // audition before this one returns.
  setEnabled(false);
  {
    BusyPointer busy;
    switch (kind_) {
      case LibrarianKind::Program: context_.transfers->auditionProgram(entry->record); break;
      case LibrarianKind::Mix: context_.transfers->auditionMix(entry->record); break;
      case LibrarianKind::Effect: context_.transfers->auditionEffects(entry->record); break;
    }
  }
  setEnabled(true);
}

bool LibrarianWindow::writeToQsEnabled() {
  // Recomputes the enabled state first, since otherwise it is only updated when the Options menu
  // opens or the context menu is shown.
  updateOptions();
  return writeQs_->isEnabled();
}

void LibrarianWindow::updateOptions() {
  const bool entry = entryAt(selectedEntry()) != nullptr;
  // Only library files can be edited: a file that read_ does not mark as a library keeps Rename
  // and Delete off.
  const bool library = read_.library && selectedFile() >= 0;
  rename_->setEnabled(entry && library);
  delete_->setEnabled(entry && library);
  if (kind_ == LibrarianKind::Effect) {
    // Writing an effect needs only an entry; the slot is chosen in the panel.
    writeQs_->setEnabled(entry);
    return;
  }
  const bool programs = kind_ == LibrarianKind::Program;
  // The slot comes from links_.userSlot. Without that link, or when it gives no slot, writing
  // stays off.
  const std::optional<int> slot = links_.userSlot ? links_.userSlot(programs) : std::nullopt;
  writeQs_->setEnabled(entry && slot.has_value());
  if (!programs) {
    QString caption = captions().writeItem;
    const auto& names = context_.state.mixNames[0];
    // The mix caption names the target user slot from the first list of mix names, as "Write to UB
    // " followed by that slot's name. An index past the list keeps the plain caption.
    if (writeQs_->isEnabled() && slot && static_cast<std::size_t>(*slot) < names.size())
      caption = QStringLiteral("Write to UB ") + latin1(names[static_cast<std::size_t>(*slot)]);
    writeQs_->setText(caption);
  }
}

void LibrarianWindow::writeToQs() {
  // If writeToQsEnabled passes, updateOptions found a slot, so links_.userSlot is set when it is
  // called below.
  if (!writeToQsEnabled() || !context_.transfers) return;
  const LibrarianEntry* entry = entryAt(selectedEntry());
  const bool programs = kind_ == LibrarianKind::Program;
  const std::optional<int> slot = links_.userSlot(programs);
  if (!entry || !slot) return;
  BusyPointer busy;
  if (programs)
    context_.transfers->writeProgramRecord(*slot, entry->record);
  else
    context_.transfers->writeMixRecord(*slot, entry->record);
}

bool LibrarianWindow::addCurrentEnabled() const { return addCurrent_->isEnabled(); }
QString LibrarianWindow::addCurrentCaption() const { return addCurrent_->text(); }

void LibrarianWindow::updateAddCurrent() {
  // The effects librarian offers Add Current on any library file; the effects dump is requested
  // only when the item is clicked.
  const bool library = selectedFile() >= 0 && read_.library;
  if (kind_ == LibrarianKind::Effect) {
    addCurrent_->setEnabled(library);
    return;
  }
  const SysexString& record = currentRecord();
  // Program and mix librarians need the current record to be of their kind; the caption then names
  // it, as "Add: " followed by the record's name.
  if (library && isRecordOf(dumpKind(), record)) {
    addCurrent_->setText(QStringLiteral("Add: ") + latin1(recordName(dumpKind(), record)));
    addCurrent_->setEnabled(true);
  } else {
    addCurrent_->setText(captions().addCurrentItem);
    addCurrent_->setEnabled(false);
  }
}

void LibrarianWindow::addCurrent() {
  const int index = selectedFile();
  if (index < 0 || !read_.library) return;
  std::error_code ec;
  // Checked first so that appending cannot create a file that has gone away; reloadSelected
  // reports the missing file instead.
  if (!std::filesystem::exists(list_.paths()[static_cast<std::size_t>(index)], ec)) {
    reloadSelected();  // says the file is gone and offers to drop it; nothing is created
    return;
  }
  if (kind_ == LibrarianKind::Effect) {
    // Entries that are not listed count too: once the total reaches kEffectLibraryLimit, nothing
    // more is requested.
    if (read_.entries.size() + read_.notListed >= kEffectLibraryLimit) {
      librarianPrompts().inform(this, QStringLiteral("This effect library holds %1 effects, as many as a library "
                                                     "can hold. Create a new library for more.")
                                          .arg(kEffectLibraryLimit));
      return;
    }
    // Only a request: the dump is appended later by effectsForLibrary.
    if (context_.transfers) context_.transfers->requestEffectsForLibrary();
    return;
  }
  const SysexString& record = currentRecord();
  if (!isRecordOf(dumpKind(), record)) return;
  const auto path = list_.paths()[static_cast<std::size_t>(index)];
  // On failure an error text comes back and is shown; the file is re-read only after a successful
  // append.
  if (const auto error = Append_ToFile(path, libraryRecordFor(dumpKind(), record))) {
    librarianPrompts().inform(this, latin1(*error));
    return;
  }
  reloadSelected();
}

void LibrarianWindow::effectsForLibrary(const SysexString& dump) {
  // The same conditions as in addCurrent are checked again here, since the selection or the file
  // may have changed after the dump was requested.
  if (kind_ != LibrarianKind::Effect || selectedFile() < 0 || !read_.library) return;
  if (read_.entries.size() + read_.notListed >= kEffectLibraryLimit) return;
  const auto path = list_.paths()[static_cast<std::size_t>(selectedFile())];
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    reloadSelected();
    return;
  }
  // The offered description numbers the new entry: with four entries listed it is "FX 5".
  const QString offered = QStringLiteral("FX %1").arg(read_.entries.size() + 1);
  // describe always answers, so the dump is appended with whatever text the user confirms, cut to
  // kEffectDescriptionSize.
  const QString text = librarianPrompts().describe(this, kEffectDescriptionTitle, "librnm", offered,
                                                   static_cast<int>(kEffectDescriptionSize));
  if (const auto error = Append_ToFile(path, effectLibraryRecord(text.toLatin1().toStdString(), dump))) {
    librarianPrompts().inform(this, latin1(*error));
    return;
  }
  reloadSelected();
}

void LibrarianWindow::renameEntry() {
  updateOptions();
  if (!rename_->isEnabled()) return;
  const LibrarianEntry* entry = entryAt(selectedEntry());
  if (!entry) return;
  // Copied because the modal dialog below runs the event loop, and a watcher reload there could
  // replace read_.entries under the pointer.
  const LibrarianEntry chosen = *entry;
  const bool effects = kind_ == LibrarianKind::Effect;
  // Effect descriptions take up to kEffectDescriptionSize characters; program and mix names take
  // up to kNameLength.
  const int limit = effects ? static_cast<int>(kEffectDescriptionSize) : kNameLength;
  const QString title = effects ? QString(kEffectDescriptionTitle) : QStringLiteral("Rename");
  const QString text = librarianPrompts().describe(this, title, effects ? "librnm" : "librename",
                                                   latin1(chosen.text), limit);
  const auto path = list_.paths()[static_cast<std::size_t>(selectedFile())];
  if (const auto error = renameLibraryEntry(dumpKind(), path, chosen, text.toLatin1().toStdString()))
    librarianPrompts().inform(this, latin1(*error));
  // After the reload the row, not the entry, is restored, and only if the list still has that many
  // rows.
  const int row = selectedEntry();
  reloadSelected();
  if (row >= 0 && row < model_->rowCount()) entries_->setCurrentIndex(model_->index(row));
}

void LibrarianWindow::deleteEntry() {
  updateOptions();
  if (!delete_->isEnabled()) return;
  const LibrarianEntry* entry = entryAt(selectedEntry());
  if (!entry) return;
  // Copied for the same reason as in renameEntry: the question box runs the event loop.
  const LibrarianEntry chosen = *entry;
  const auto path = list_.paths()[static_cast<std::size_t>(selectedFile())];
  if (!librarianPrompts().ask(this, QStringLiteral("Delete \"%1\" from %2?")
                                        .arg(latin1(chosen.text).trimmed(), pathText(path))))
    return;
  // An empty replacement removes the entry. The file is re-read whether or not that worked.
  if (const auto error = replaceLibraryEntry(path, chosen, {})) librarianPrompts().inform(this, latin1(*error));
  reloadSelected();
}

std::function<void(bool)> LibrarianWindow::inputSwitch() const {
  // With no MIDI host the switch is empty, and the dialog guard then does nothing.
  if (!context_.host) return {};
  return [host = context_.host](bool on) { host->setInputEvents(on); };
}

void LibrarianWindow::addFile() {
  const auto path = chooseFile(this, captions().addDialog, QString(), inputSwitch());
  if (!path) return;
  // A file that acceptedForLibrarian refuses is not added; the list is saved in both cases.
  if (acceptedForLibrarian(dumpKind(), *path)) {
    const std::size_t at = list_.add(path->string());
    saveList();
    fillFileList();
    selectFile(static_cast<int>(at));
    return;
  }
  saveList();
}

void LibrarianWindow::createLibrary() {
  const auto path = chooseFile(this, captions().createDialog, QString(), inputSwitch());
  if (!path) return;
  // Only a name with this kind's library extension is created; any other choice changes nothing.
  if (hasExtension(*path, libraryExtension(dumpKind()))) {
    std::string error;
    if (!createLibraryFile(*path, &error)) {
      librarianPrompts().inform(this, QStringLiteral("The file %1 could not be created.\r\n%2")
                                          .arg(pathText(path->string()), QString::fromLocal8Bit(error.c_str())));
      return;
    }
    const std::size_t at = list_.add(path->string());
    saveList();
    fillFileList();
    selectFile(static_cast<int>(at));
  }
  updateAddCurrent();
}

void LibrarianWindow::removeFile() {
  const int index = selectedFile();
  if (index < 0) return;
  list_.remove(static_cast<std::size_t>(index));
  saveList();
  fillFileList();
  // The removed file's entries are cleared before the first remaining file, if there is one, is
  // selected and read.
  read_ = {};
  showEntries();
  if (list_.size() > 0)
    selectFile(0);
  else
    updateAddCurrent();
}

// --- the effects librarian's write panel ---------------------------------------------

std::optional<int> LibrarianWindow::effectSlot() {
  const AppState& state = context_.state;
  // Outside Mix mode the slot is the current program number.
  if (state.qsMode != QsMode::Mix) return state.programNumber;
  const int channel = transfer_records::mixEffectsChannel(state);
  // With no valid effects channel there is no slot, and the panel keeps its last number.
  if (channel < 0 || channel >= kMixChannels) return std::nullopt;
  // Bank 0 counts as the user bank here. A program from another bank only gets the warning, and
  // its program number is still returned.
  if (state.mix.Channel[static_cast<std::size_t>(channel)].Bank != 0) {
    const QString n = QString::number(channel + 1);
    librarianPrompts().inform(
        this, QStringLiteral("Current PROGRAM on Mix Effect Channel (%1) is not from USER BANK!\r\n"
                             "You should change Program on channel %1 to the Program from USER\r\n"
                             "Bank if you want the effect that you saving to be used by current Mix.")
                  .arg(n));
  }
  return transfer_records::mixChannelProgram(state, channel);
}

void LibrarianWindow::showWritePanel() {
  if (!writePanel_) return;
  if (const auto slot = effectSlot()) {
    // Clamped into the slider's range before the panel is shown.
    writeSlider_->setValue(std::clamp(*slot, 0, kEffectsPerBank - 1));
    writeNumber_->setText(QString::number(writeSlider_->value()));
  }
  writePanel_->show();
}

void LibrarianWindow::setWriteNumber(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) return;
  settingNumber_ = true;
  writeSlider_->setValue(static_cast<int>(std::lround(std::clamp(v, 0.0, 127.0))));
  settingNumber_ = false;
  // The box then shows the slider's value, so a number past the slider's range shows the slider's
  // limit.
  writeNumber_->setText(QString::number(writeSlider_->value()));
}

void LibrarianWindow::writePanelOk() {
  // Only a shown panel writes. It writes to the slider's slot and hides after the write.
  if (!writePanel_ || writePanel_->isHidden() || selectedFile() < 0 || !context_.transfers) return;
  const LibrarianEntry* entry = entryAt(selectedEntry());
  if (!entry) return;
  {
    BusyPointer busy;
    context_.transfers->writeEffectsRecord(writeSlider_->value(), entry->record);
  }
  writePanel_->hide();
}

}  // namespace vantor::files::ui
