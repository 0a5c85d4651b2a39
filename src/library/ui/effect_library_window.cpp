/*
 * Builds and runs the effect library window: the bank list shows context_.state.effectBankDumps by
 * index, and the library list shows the descriptions in entries_. Commands address an entry in one
 * of two ways. The Edit menu and toolbar act on a list's current row through selectedRecord. The
 * pop-up menus act on target_ and targetInBank_, which prepareBankMenu or prepareLibraryMenu set
 * before the menu pops up, resolved through targetSlot and targetRecord. Files come in through
 * choose and loadFile, and the window listens to the transfers so that bankCompleted and
 * progressChanged can report a user effects bank being received.
 */
#include "library/ui/effect_library_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "library/file_io.h"
#include "library/ui/description_dialog.h"
#include "library/ui/effect_clipboard.h"
#include "library/ui/librarian_prompts.h"
#include "midi/midi_host.h"
#include "tools/keyboard_player.h"

namespace vantor::files::ui {

namespace {
// Each byte becomes one character, with no decoding of the text.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
constexpr const char* kOpening = "Select FX from Bank or Library, Click Right Button Mouse to Display Menu.";
constexpr const char* kEmptySlot = "Bank Location Empty; Click -Receive- to dump data.";

// Each filter string lists caption and pattern pairs separated by '|'; all four dialogs use the
// effect bank folder slot.
const FileDialogSpec kLoadBank{DialogMode::Open, "Load Effect Bank File",
                               "Effect Bank (*.bfx)|*.bfx|Effect Library (*.lfx)|*.lfx|Sysex (*.syx)|*.syx|"
                               "All files (*.*)|*.*|",
                               "bfx", FolderSlot::EffectBank};
const FileDialogSpec kLoadLibrary{DialogMode::Open, "Load Effect Library File",
                                  "Effect Library (*.lfx)|*.lfx|Effect Bank (*.bfx)|*.bfx|Sysex (*.syx)|*.syx|"
                                  "All files (*.*)|*.*|",
                                  "lfx", FolderSlot::EffectBank};
const FileDialogSpec kSaveLibrary{DialogMode::Save, "Save QuadraSynth  Effect Library",
                                  "QuadraSynth  Effect Library(*.lfx)|*.lfx|", "lfx", FolderSlot::EffectBank};
const FileDialogSpec kSaveBank{DialogMode::Save, "Save QS Effect Bank ",
                               "QuadraSynth  Effect Bank(*.bfx)|*.bfx|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                               "bfx", FolderSlot::EffectBank};

// The last 30 characters of a path, as the frames show a file.
QString lastChars(const std::filesystem::path& p) { return QString::fromLocal8Bit(p.string().c_str()).right(30); }
}  // namespace

// WA_DeleteOnClose off means closing hides the window and keeps its lists. The listener is added
// only when transfers exist, and the destructor removes it under the same test.
EffectLibraryWindow::EffectLibraryWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName("fxlib");
  setWindowTitle("Effect Library");
  setAttribute(Qt::WA_DeleteOnClose, false);
  buildUi();
  if (context_.transfers) context_.transfers->addListener(this);
  // Key presses play notes on the computer keyboard (the search box still types).
  tools::installNotePlayer(this);
}

EffectLibraryWindow::~EffectLibraryWindow() {
  if (context_.transfers) context_.transfers->removeListener(this);
}

// Builds the menus, the toolbar, the two lists and the status bar. The toolbar's actions are twins
// of the menu actions, so each command has one slot.
void EffectLibraryWindow::buildUi() {
  QToolBar* tools = addToolBar("Effect Library");
  tools->setObjectName("Toolbar1");
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->setMovable(false);
  QMenu* file = menuBar()->addMenu("&File");
  QMenu* edit = menuBar()->addMenu("&Edit");
  QMenu* midiMenu = menuBar()->addMenu("&Midi");

  // Creates a menu action with an object name that action() can find. An empty shortcut string
  // sets no shortcut. `slot` may be a member pointer or a lambda.
  auto add = [&](QMenu* menu, const char* name, const char* caption, const char* shortcut, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (shortcut && *shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  // Triggering a toolbar button triggers its menu twin. Because of the connection below, enabling
  // or disabling the button by its key (for example action("saveb")) also sets the matching "mnu"
  // item.
  auto tool = [&](const char* key, const char* tip, const char* text, QAction* twin) {
    QAction* a = tools->addAction(text);
    a->setObjectName(key);
    a->setToolTip(tip);
    connect(a, &QAction::triggered, twin, &QAction::trigger);
    // The menu item copies its button's state.
    connect(a, &QAction::enabledChanged, twin, &QAction::setEnabled);
    return a;
  };
  QAction* openb = add(file, "mnuopenb", "Open &FX Bank File", "Ctrl+L", &EffectLibraryWindow::openBankFile);
  // The save commands return a bool, which this lambda discards.
  QAction* saveb = add(file, "mnusaveb", "Save FX &Bank As...", "Ctrl+A", [this] { saveBankAs(); });
  file->addSeparator();
  QAction* openl = add(file, "mnuopenl", "&Open Library File", "Ctrl+O", &EffectLibraryWindow::openLibraryFile);
  QAction* savel = add(file, "mnusavel", "&Save Library As...", "Ctrl+S", [this] { saveLibraryAs(); });
  file->addSeparator();
  // With WA_DeleteOnClose off, Exit only hides the window.
  QAction* exit = add(file, "mnuexit", "E&xit", "", &QWidget::close);
  add(edit, "mnucopy", "&Copy FX", "Ctrl+C", &EffectLibraryWindow::copyFx);
  add(edit, "mnupaste", "&Paste FX", "Ctrl+V", &EffectLibraryWindow::pasteFx);
  add(edit, "mnuinit", "&Initialize FX ", "Ctrl+I", &EffectLibraryWindow::initializeFx);
  edit->addSeparator();
  add(edit, "mnurename", "&Rename FX in Library", "Ctrl+N", &EffectLibraryWindow::renameInLibrary);
  add(edit, "mnuclear", "Clear Effect Library", "Shift+Del", &EffectLibraryWindow::clearLibrary);
  edit->addSeparator();
  // Auto-Edit has no slot of its own; bankClicked and libraryClicked read its check state and send
  // a clicked effect to edit when it is on.
  autoEdit_ = edit->addAction("Enable Auto-Edit");
  autoEdit_->setObjectName("mnuautoedit");
  autoEdit_->setCheckable(true);
  QAction* editfx = add(edit, "mnueditfx", "&Edit FX", "Ctrl+E", &EffectLibraryWindow::editFx);
  QAction* receive = add(midiMenu, "mnureceive", "Receive User FX Bank", "Ctrl+R", &EffectLibraryWindow::receiveBank);
  QAction* transmit = add(midiMenu, "mnutransmit", "Transmit As User FX Bank", "Ctrl+T", [this] { transmitBank(); });

  tool("exit", "Exit Effect Library", "Exit", exit);
  tools->addSeparator();
  tool("openb", "Load QS Effect User Bank File", "Open Bank", openb);
  tool("saveb", "Save Effect User Bank to Disk", "Save Bank", saveb);
  tools->addSeparator();
  tool("openl", "Load QS Effect Library File from Disk", "Open Library", openl);
  tool("savel", "Save QS Effect Library to Disk", "Save Library", savel);
  tools->addSeparator();
  tool("receive", "Receive FX User Bank Dump from QS", "Receive", receive);
  tool("transmit", "Transmit FX User Bank to QS", "Transmit", transmit);
  tools->addSeparator();
  tool("editfx", "Send Selected Effect to Temporary Buffer for Editing", "Edit FX", editfx);

  // Refreshed each time the Edit menu opens. Rename needs a library row, Initialize needs a row in
  // either list, and Paste needs a whole dump on the clipboard.
  connect(edit, &QMenu::aboutToShow, this, [this] {
    action("mnurename")->setEnabled(library_->currentRow() >= 0);
    action("mnuinit")->setEnabled(bank_->currentRow() >= 0 || library_->currentRow() >= 0);
    action("mnupaste")->setEnabled(effectClipboardFull(context_.state));
  });

  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  bankFrame_ = new QGroupBox("User Bank FX", central);
  libraryFrame_ = new QGroupBox("Effect Library File", central);
  bank_ = new QListWidget(bankFrame_);
  bank_->setObjectName("List1");
  bank_->setAccessibleName("User Bank FX");
  // Row k is labelled with k, so it addresses effectBankDumps[k], and std::to_string(k) is that
  // row's text and copy name.
  for (int k = 0; k < kEffectsPerBank; ++k) bank_->addItem(QString::number(k));
  library_ = new QListWidget(libraryFrame_);
  library_->setObjectName("List2");
  library_->setAccessibleName("Effect Library File");
  (new QVBoxLayout(bankFrame_))->addWidget(bank_);
  auto* search = new QLineEdit(libraryFrame_);
  search->setObjectName("Search");
  search->setPlaceholderText("Search by description");
  search->setAccessibleName("Search by description");
  search->setClearButtonEnabled(true);
  // Hides each row whose case-folded text does not contain the trimmed, case-folded query; an
  // empty query shows every row. For example, "hall" matches "Big HALL".
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString folded = text.trimmed().toCaseFolded();
    for (int row = 0; row < library_->count(); ++row)
      library_->item(row)->setHidden(!folded.isEmpty() && !library_->item(row)->text().toCaseFolded().contains(folded));
  });
  auto* libraryLayout = new QVBoxLayout(libraryFrame_);
  libraryLayout->addWidget(search);
  libraryLayout->addWidget(library_);
  // The library frame takes four times the bank frame's width.
  row->addWidget(bankFrame_, 1);
  row->addWidget(libraryFrame_, 4);
  setCentralWidget(central);
  connect(bank_, &QListWidget::itemClicked, this, &EffectLibraryWindow::bankClicked);
  connect(library_, &QListWidget::itemClicked, this, &EffectLibraryWindow::libraryClicked);
  connect(library_, &QListWidget::itemDoubleClicked, this, &EffectLibraryWindow::renameInLibrary);
  buildMenus();
  // A right click on empty space gives entry -1. The menu is prepared before it pops up, so its
  // captions and states match the new target.
  for (QListWidget* list : {bank_, library_}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
      QListWidgetItem* item = list->itemAt(at);
      const int entry = item ? list->row(item) : -1;
      QMenu* menu = list == bank_ ? bankMenu_ : libraryMenu_;
      if (list == bank_)
        prepareBankMenu(entry);
      else
        prepareLibraryMenu(entry);
      // The requested position is in the viewport's coordinates, so it is mapped from the viewport
      // to place the menu under the mouse.
      menu->popup(list->viewport()->mapToGlobal(at));
    });
  }

  progress_ = new QProgressBar(this);
  progress_->setMaximumWidth(160);
  progress_->setTextVisible(false);
  statusBar()->addPermanentWidget(progress_);
  setStatus(kOpening);
  resize(720, 480);
}

// The bank and library menus share copyTarget, pasteTarget and the other target commands;
// targetInBank_ decides which list they act on. Each item's object name is what the prepare
// methods look up.
void EffectLibraryWindow::buildMenus() {
  auto add = [this](QMenu* menu, const char* name, const char* caption, auto slot) {
    QAction* a = menu->addAction(caption, this, slot);
    a->setObjectName(name);
    return a;
  };
  bankMenu_ = new QMenu(this);
  bankMenu_->setObjectName("mnubankfx");
  add(bankMenu_, "bnktolib", "Copy to &Library", &EffectLibraryWindow::copyToLibrary);
  add(bankMenu_, "bnkcopy", "&Copy ", &EffectLibraryWindow::copyTarget);
  add(bankMenu_, "bnkpaste", "&Paste ", &EffectLibraryWindow::pasteTarget);
  add(bankMenu_, "bnkinit", "&Initilize", &EffectLibraryWindow::initializeTarget);
  bankMenu_->addSeparator();
  add(bankMenu_, "bnksave", "&Save As Single FX to Disk", &EffectLibraryWindow::saveTargetToDisk);
  add(bankMenu_, "bnkload", "&Load Single FX from Disk", &EffectLibraryWindow::loadTargetFromDisk);
  bankMenu_->addSeparator();
  add(bankMenu_, "bnkedit", "&Send to Edit", &EffectLibraryWindow::sendTargetToEdit);

  libraryMenu_ = new QMenu(this);
  libraryMenu_->setObjectName("mnulibfx");
  add(libraryMenu_, "libcopy", "&Copy ", &EffectLibraryWindow::copyTarget);
  add(libraryMenu_, "libpaste", "&Paste ", &EffectLibraryWindow::pasteTarget);
  add(libraryMenu_, "libdelete", "&Delete", &EffectLibraryWindow::deleteFromLibrary);
  add(libraryMenu_, "libinsert", "&Insert New FX", &EffectLibraryWindow::insertNewFx);
  add(libraryMenu_, "librename", "&Rename FX in Library", &EffectLibraryWindow::renameInLibrary);
  libraryMenu_->addSeparator();
  add(libraryMenu_, "libsave", "&Save As Single FX to Disk", &EffectLibraryWindow::saveTargetToDisk);
  add(libraryMenu_, "libload", "&Load Single FX from Disk", &EffectLibraryWindow::loadTargetFromDisk);
  libraryMenu_->addSeparator();
  add(libraryMenu_, "libedit", "&Send to Edit", &EffectLibraryWindow::sendTargetToEdit);
}

// An out-of-range entry becomes -1, which selects no row. "full" means the target holds a whole
// effects dump. Copy, save and Copy to Library need that dump. Paste, Initialize and Load need
// only a slot. Send to Edit also needs transfers.
void EffectLibraryWindow::prepareBankMenu(int entry) {
  targetInBank_ = true;
  target_ = entry >= 0 && entry < kEffectsPerBank ? entry : -1;
  // The target becomes the selected entry; the library's selection is cleared.
  bank_->setCurrentRow(target_);
  library_->setCurrentRow(-1);
  const bool full = targetRecord() != nullptr;
  const bool clip = effectClipboardFull(context_.state);
  auto set = [this](const char* name, bool on) { bankMenu_->findChild<QAction*>(name)->setEnabled(on); };
  set("bnktolib", full);
  set("bnkcopy", full);
  set("bnksave", full);
  set("bnkpaste", target_ >= 0 && clip);
  set("bnkinit", target_ >= 0);
  set("bnkload", target_ >= 0);
  set("bnkedit", full && context_.transfers != nullptr);
  // Setting the toolbar's Edit FX also sets its menu twin.
  action("editfx")->setEnabled(full);
  // After a copy from bank slot 5 the caption reads "&Paste 5"; with an empty clipboard it goes
  // back to the plain caption.
  bankMenu_->findChild<QAction*>("bnkpaste")
      ->setText(clip ? effectPasteCaption(context_.state.clipboards.effectName) : QString("&Paste "));
}

// The library's Paste is enabled whenever the clipboard is full, even with no target, because it
// appends rather than overwrites. Insert is always enabled.
void EffectLibraryWindow::prepareLibraryMenu(int entry) {
  targetInBank_ = false;
  target_ = entry >= 0 && static_cast<std::size_t>(entry) < entries_.size() ? entry : -1;
  library_->setCurrentRow(target_);
  bank_->setCurrentRow(-1);
  const bool full = targetRecord() != nullptr;
  const bool clip = effectClipboardFull(context_.state);
  auto set = [this](const char* name, bool on) { libraryMenu_->findChild<QAction*>(name)->setEnabled(on); };
  set("libcopy", full);
  set("libsave", full);
  set("librename", target_ >= 0);
  set("libdelete", target_ >= 0);
  set("libload", target_ >= 0);
  set("libedit", full && context_.transfers != nullptr);
  set("libpaste", clip);
  set("libinsert", true);
  action("editfx")->setEnabled(full);
  libraryMenu_->findChild<QAction*>("libpaste")
      ->setText(clip ? effectPasteCaption(context_.state.clipboards.effectName) : QString("&Paste "));
}

// Points into the application state's bank or into entries_. A library pointer stays valid only
// until entries_ next changes size, because the vector may reallocate.
SysexString* EffectLibraryWindow::targetSlot() {
  if (target_ < 0) return nullptr;
  if (targetInBank_) return target_ < kEffectsPerBank ? &context_.state.effectBankDumps[static_cast<std::size_t>(target_)] : nullptr;
  return static_cast<std::size_t>(target_) < entries_.size() ? &entries_[static_cast<std::size_t>(target_)].dump : nullptr;
}

// Reuses targetSlot through const_cast. The slot is returned only when isRecordOf accepts it as an
// effects dump, so an empty slot gives nullptr.
const SysexString* EffectLibraryWindow::targetRecord() const {
  SysexString* slot = const_cast<EffectLibraryWindow*>(this)->targetSlot();
  return slot && isRecordOf(DumpKind::Effects, *slot) ? slot : nullptr;
}

// Hooks set through setFileCommandHooks win; otherwise a fresh set is built from the context on
// every call.
FileCommandHooks EffectLibraryWindow::hooks() { return fileHooks_ ? *fileHooks_ : hooksFor(context_, this); }

// The bank selection is cleared first, so only one list shows a selection. An index with no item
// scrolls nowhere.
void EffectLibraryWindow::selectLibraryEntry(int index) {
  bank_->setCurrentRow(-1);
  library_->setCurrentRow(index);
  if (QListWidgetItem* item = library_->item(index)) library_->scrollToItem(item);
}

// A bank entry is copied under its index as text, and a library entry under its description.
void EffectLibraryWindow::copyTarget() {
  const SysexString* record = targetRecord();
  if (!record) return;
  const std::string name = targetInBank_ ? std::to_string(target_)
                                         : entries_[static_cast<std::size_t>(target_)].description;
  copyEffect(context_.state, *record, name);
}

// On the bank side, a target of -1 gives no slot, so nothing is pasted. The library side ignores
// target_.
void EffectLibraryWindow::pasteTarget() {
  if (!effectClipboardFull(context_.state)) return;
  const Clipboards& clip = context_.state.clipboards;
  if (targetInBank_) {
    if (SysexString* slot = targetSlot()) *slot = clip.effect;
    return;
  }
  // The library's paste appends the clipboard as a new entry and renames it.
  entries_.push_back({clip.effectName, clip.effect});
  fillLibrary();
  // target_ moves to the new entry so later pop-up commands address it; renameInLibrary then works
  // on the current row that selectLibraryEntry set.
  target_ = static_cast<int>(entries_.size()) - 1;
  selectLibraryEntry(target_);
  renameInLibrary();
}

// The slot need not hold a dump already; whatever it holds is replaced by Make_InitFX's result.
void EffectLibraryWindow::initializeTarget() {
  if (SysexString* slot = targetSlot()) *slot = Make_InitFX();
}

// Only a whole effects dump is offered for saving.
void EffectLibraryWindow::saveTargetToDisk() {
  if (const SysexString* record = targetRecord()) saveEffectRecord(this, hooks(), *record);
}

// A slot must exist before the dialog opens. Refused covers both an unreadable file and a file
// that is not a single effect. Other outcomes that are not Loaded, such as a cancelled dialog,
// change nothing and show no message.
void EffectLibraryWindow::loadTargetFromDisk() {
  if (!targetSlot()) return;
  const FileCommandHooks h = hooks();
  const auto result = Load_FxFile(this, context_, h);
  if (result.outcome == EffectFileLoad::Refused) {
    librarianPrompts().inform(this, "\"" + QString::fromLocal8Bit(result.path.c_str()) +
                                        "\" is not a single effect (an 83-byte effects dump). Nothing was changed.");
    return;
  }
  if (result.outcome != EffectFileLoad::Loaded) return;
  // The file may have closed the window's lists meanwhile: the target is checked again.
  if (SysexString* slot = targetSlot()) *slot = result.dump;
}

void EffectLibraryWindow::sendTargetToEdit() {
  const SysexString* record = targetRecord();
  if (!record || !context_.transfers) return;
  context_.transfers->auditionEffects(*record);
}

// The entry is appended under the description "Initial"; target_ is left as it was.
void EffectLibraryWindow::insertNewFx() {
  entries_.push_back({"Initial", Make_InitFX()});
  fillLibrary();
  selectLibraryEntry(static_cast<int>(entries_.size()) - 1);
}

// Searches every descendant by object name, so it finds toolbar actions, menu-bar actions and
// pop-up menu actions alike; the names used in this window are all distinct.
QAction* EffectLibraryWindow::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

QString EffectLibraryWindow::statusText() const { return statusBar()->currentMessage(); }

void EffectLibraryWindow::setStatus(const QString& text) { statusBar()->showMessage(text); }

// activate runs on every show, so the button states follow whatever changed in the shared state
// while the window was hidden.
void EffectLibraryWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  activate();
}

// Save Bank and Transmit depend only on slot index 1 holding at least 80 bytes. Both selections
// are cleared, which is why Edit FX starts disabled.
void EffectLibraryWindow::activate() {
  const auto& bank = context_.state.effectBankDumps;
  action("saveb")->setEnabled(bank[1].size() >= 80);
  action("transmit")->setEnabled(bank[1].size() >= 80);
  action("savel")->setEnabled(!entries_.empty());
  bank_->setCurrentRow(-1);
  library_->setCurrentRow(-1);
  action("editfx")->setEnabled(false);
}

// Rebuilds the list from entries_, which clears the selection. It then re-emits the search box's
// textChanged so the current filter applies to the new rows.
void EffectLibraryWindow::fillLibrary() {
  library_->clear();
  for (const auto& e : entries_) library_->addItem(latin1(e.description));
  if (auto* search = libraryFrame_->findChild<QLineEdit*>("Search")) emit search->textChanged(search->text());
  action("savel")->setEnabled(!entries_.empty());
}

// A valid bank row takes precedence over a library row. Only a dump of exactly kEffectsDumpLength
// bytes counts; otherwise the result is nullptr.
const SysexString* EffectLibraryWindow::selectedRecord() const {
  if (const int k = bank_->currentRow(); k >= 0 && k < kEffectsPerBank) {
    const SysexString& r = context_.state.effectBankDumps[static_cast<std::size_t>(k)];
    return r.size() == kEffectsDumpLength ? &r : nullptr;
  }
  if (const int i = library_->currentRow(); i >= 0 && static_cast<std::size_t>(i) < entries_.size()) {
    const SysexString& r = entries_[static_cast<std::size_t>(i)].dump;
    return r.size() == kEffectsDumpLength ? &r : nullptr;
  }
  return nullptr;
}

// Clears the library selection so that only the clicked list has a current row. An empty slot
// shows the hint to receive data.
void EffectLibraryWindow::bankClicked() {
  library_->setCurrentRow(-1);
  const bool full = selectedRecord() != nullptr;
  action("editfx")->setEnabled(full);
  setStatus(full ? QString() : QString(kEmptySlot));
  if (full && autoEdit_->isChecked()) editFx();
}

// Unlike bankClicked, this leaves the status bar unchanged.
void EffectLibraryWindow::libraryClicked() {
  bank_->setCurrentRow(-1);
  const bool full = selectedRecord() != nullptr;
  action("editfx")->setEnabled(full);
  if (full && autoEdit_->isChecked()) editFx();
}

// MIDI input events are turned off while the dialog is open and on again whatever the outcome. A
// chosen file's folder becomes currentPath for the next dialog. `offered` is the last file name
// stored in effectMasks.
std::optional<std::filesystem::path> EffectLibraryWindow::choose(const FileDialogSpec& dialog,
                                                                 const std::string& offered) {
  midi::MidiHost* host = context_.host;
  if (host) host->setInputEvents(false);
  auto chosen = fileChooser().choose(this, dialog, context_.state.currentPath, QString::fromLocal8Bit(offered.c_str()));
  if (host) host->setInputEvents(true);
  if (chosen) context_.state.currentPath = chosen->parent_path();
  return chosen;
}

void EffectLibraryWindow::openBankFile() {
  // effectMasks[1] holds the bank's file name and effectMasks[0] the library's.
  if (const auto path = choose(kLoadBank, context_.state.effectMasks[1])) loadFile(*path);
}

void EffectLibraryWindow::openLibraryFile() {
  if (const auto path = choose(kLoadLibrary, context_.state.effectMasks[0])) loadFile(*path);
}

// Size is checked first. A file of the effects bank size goes to the bank whatever its extension;
// otherwise only the library extension is loaded. Anything else returns false and changes nothing.
bool EffectLibraryWindow::loadFile(const std::filesystem::path& path) {
  const auto data = readFile(path);
  if (!data) return false;
  auto& masks = context_.state.effectMasks;
  if (data->size() == bankSize(DumpKind::Effects)) {
    const auto records = splitRecords(*data, kEffectsDumpLength);
    masks[1] = path.filename().string();
    // Stops at whichever runs out first, the records or the bank's slots. A record that
    // isFramedRecord rejects leaves its slot empty.
    for (std::size_t k = 0; k < records.size() && k < kEffectsPerBank; ++k)
      context_.state.effectBankDumps[k] = isFramedRecord(records[k]) ? records[k] : SysexString();
    // The frame title shows the last 30 characters of the path.
    bankFrame_->setTitle(lastChars(path));
    activate();
    return true;
  }
  if (hasExtension(path, libraryExtension(DumpKind::Effects))) {
    masks[0] = path.filename().string();
    entries_.clear();
    // Library entries whose dump isFramedRecord rejects are dropped, so row numbers count only
    // kept entries.
    for (auto& e : readEffectLibrary(*data))
      if (isFramedRecord(e.dump)) entries_.push_back(std::move(e));
    fillLibrary();
    libraryFrame_->setTitle(lastChars(path));
    return true;
  }
  return false;
}

// An empty library is refused before any dialog. The offered file name is stored as soon as the
// dialog is confirmed, even if the write then fails.
bool EffectLibraryWindow::saveLibraryAs() {
  if (entries_.empty()) return false;
  const auto path = choose(kSaveLibrary, context_.state.effectMasks[0]);
  if (!path) return false;
  context_.state.effectMasks[0] = path->filename().string();
  std::string error;
  if (!writeFileAtomically(*path, writeEffectLibrary(entries_), &error)) {
    librarianPrompts().inform(this, QStringLiteral("The file %1 could not be written.\r\n%2")
                                        .arg(QString::fromLocal8Bit(path->string().c_str()),
                                             QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

bool EffectLibraryWindow::saveBankAs() {
  const auto& bank = context_.state.effectBankDumps;
  // When buildBankText yields nothing, no dialog is shown and false is returned.
  const auto text = buildBankText(DumpKind::Effects, {bank.begin(), bank.end()});
  if (!text) return false;
  const auto path = choose(kSaveBank, context_.state.effectMasks[1]);
  if (!path) return false;
  context_.state.effectMasks[1] = path->filename().string();
  std::string error;
  if (!writeFileAtomically(*path, *text, &error)) {
    librarianPrompts().inform(this, QStringLiteral("The file %1 could not be written.\r\n%2")
                                        .arg(QString::fromLocal8Bit(path->string().c_str()),
                                             QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

// This only starts the request; the finished bank arrives through bankCompleted.
void EffectLibraryWindow::receiveBank() {
  if (context_.transfers) context_.transfers->Receive_UserEffects();
}

// When transmitUserEffects refuses the bank, the status bar says so; a successful send clears the
// status.
bool EffectLibraryWindow::transmitBank() {
  if (!context_.transfers) return false;
  const auto& bank = context_.state.effectBankDumps;
  if (!context_.transfers->transmitUserEffects({bank.begin(), bank.end()})) {
    setStatus("The user effects bank is incomplete: nothing was sent. Click -Receive- to dump data.");
    return false;
  }
  setStatus(QString());
  return true;
}

// Only an effects bank counts here, and the bank number is ignored. The frame title goes back to
// the default because the bank no longer comes from a file.
void EffectLibraryWindow::bankCompleted(DumpKind kind, int) {
  if (kind != DumpKind::Effects) return;
  action("saveb")->setEnabled(true);
  action("transmit")->setEnabled(true);
  progress_->reset();
  bankFrame_->setTitle("User Bank FX");
  setStatus("FX Data Received...");
}

// Ignored unless the user effects bank is being received. A maximum of at least 1 keeps the bar
// from switching to Qt's busy display, which a range of 0 to 0 gives.
void EffectLibraryWindow::progressChanged(int value, int maximum) {
  if (context_.state.receiveState != TransferState::UserEffects) return;
  progress_->setMaximum(std::max(maximum, 1));
  progress_->setValue(value);
}

void EffectLibraryWindow::editFx() {
  const SysexString* record = selectedRecord();
  if (!record || !context_.transfers) return;
  context_.transfers->auditionEffects(*record);
}

// selectedRecord returned a record, so when the bank row is negative the library row is in range
// and may be indexed.
void EffectLibraryWindow::copyFx() {
  const SysexString* record = selectedRecord();
  if (!record) return;
  const int k = bank_->currentRow();
  copyEffect(context_.state, *record,
             k >= 0 ? std::to_string(k) : entries_[static_cast<std::size_t>(library_->currentRow())].description);
}

// Unlike the pop-up Paste, this overwrites the selected library entry instead of appending. With
// no current row nothing changes.
void EffectLibraryWindow::pasteFx() {
  const SysexString& clip = context_.state.clipboards.effect;
  if (!isRecordOf(DumpKind::Effects, clip)) return;
  if (const int k = bank_->currentRow(); k >= 0 && k < kEffectsPerBank) {
    context_.state.effectBankDumps[static_cast<std::size_t>(k)] = clip;
  } else if (const int i = library_->currentRow(); i >= 0 && static_cast<std::size_t>(i) < entries_.size()) {
    entries_[static_cast<std::size_t>(i)].dump = clip;
  }
}

// The bank row takes precedence over a library row, as in selectedRecord.
void EffectLibraryWindow::initializeFx() {
  const SysexString init = Make_InitFX();
  if (const int k = bank_->currentRow(); k >= 0 && k < kEffectsPerBank) {
    context_.state.effectBankDumps[static_cast<std::size_t>(k)] = init;
  } else if (const int i = library_->currentRow(); i >= 0 && static_cast<std::size_t>(i) < entries_.size()) {
    entries_[static_cast<std::size_t>(i)].dump = init;
  }
}

// Works on the library's current row, so a double click or a new entry selected by
// selectLibraryEntry is what gets renamed. The dialog limits the text to kEffectDescriptionSize.
// The text is stored as Latin-1 bytes and written straight into the row.
void EffectLibraryWindow::renameInLibrary() {
  const int i = library_->currentRow();
  if (i < 0 || static_cast<std::size_t>(i) >= entries_.size()) return;
  auto& entry = entries_[static_cast<std::size_t>(i)];
  const QString text = librarianPrompts().describe(this, kEffectDescriptionTitle, "librnm", latin1(entry.description),
                                                   static_cast<int>(kEffectDescriptionSize));
  entry.description = text.toLatin1().toStdString();
  library_->item(i)->setText(text);
}

// Clears without asking; fillLibrary then disables Save Library.
void EffectLibraryWindow::clearLibrary() {
  entries_.clear();
  fillLibrary();
}

// Needs a bank row holding a whole dump. The pop-up target is moved to the new library entry as
// well.
void EffectLibraryWindow::copyToLibrary() {
  const int k = bank_->currentRow();
  const SysexString* record = selectedRecord();
  if (k < 0 || !record) return;
  // The entry comes in under the bank list's text; the description dialog
  // then names it.
  entries_.push_back({std::to_string(k), *record});
  fillLibrary();
  target_ = static_cast<int>(entries_.size()) - 1;
  targetInBank_ = false;
  selectLibraryEntry(target_);
  renameInLibrary();
}

// After the erase, fillLibrary rebuilds the rows and leaves no row selected.
void EffectLibraryWindow::deleteFromLibrary() {
  const int i = library_->currentRow();
  if (i < 0 || static_cast<std::size_t>(i) >= entries_.size()) return;
  entries_.erase(entries_.begin() + i);
  fillLibrary();
}

}  // namespace vantor::files::ui
