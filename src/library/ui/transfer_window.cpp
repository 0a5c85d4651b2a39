/*
 * Moves program or mix bank records between a source bank (the instrument's user bank or loaded
 * bank files) and a selection list of slots to dump. The chosen `TransferModel` holds the data,
 * and `kind_` decides whether `model()` works on the program or the mix model. `followMode`,
 * `listSource` and `listSelection` refill the boxes and lists from that model, raising `filling_`
 * so the widget signals they cause do not start more refills. Dumps go out through a `BankSend`
 * that reports progress and completion back to the window. The window listens to the shared
 * transfer service to learn when a received user bank has arrived.
 */
#include "library/ui/transfer_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "library/bank_lists.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/bank_send.h"
#include "tools/keyboard_player.h"

namespace vantor::files::ui {

namespace {

// Both specs are built once and returned by reference; `programs` picks the program bank dialog,
// otherwise the mix bank dialog.
const FileDialogSpec& bankSpec(bool programs) {
  static const FileDialogSpec p{DialogMode::Open, "Load Program Bank File",
                                "QuadraSynth  Program Bank(*.qbp)|*.qbp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                                "qbp", FolderSlot::ProgramBank};
  static const FileDialogSpec m{DialogMode::Open, "Load Mix Bank File",
                                "QuadraSynth  Mix Bank(*.qbm)|*.qbm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                                "qbm", FolderSlot::MixBank};
  return programs ? p : m;
}

// The library dialogs also accept bank, single and sysex files, so any of these can fill a
// selection.
const FileDialogSpec& librarySpec(bool programs) {
  static const FileDialogSpec p{
      DialogMode::Open, "Load Program Library File",
      "Programs Library (*.qlp)|*.qlp|Program Bank (*.qbp)|*.qbp|Single Program(*.qsp)|*.qsp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
      "qlp", FolderSlot::ProgramLibrary};
  static const FileDialogSpec m{
      DialogMode::Open, "Load Mix Library File",
      "Mixes Library (*.qlm)|*.qlm|Mix Bank (*.qbm)|*.qbm|Single Mix(*.qsm)|*.qsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
      "qlm", FolderSlot::MixLibrary};
  return programs ? p : m;
}

// Joins warning lines with CR LF for a single message box.
QString linesText(const std::vector<std::string>& lines) {
  QStringList out;
  for (const auto& l : lines) out << latin1(l);
  return out.join("\r\n");
}

QString pathText(const std::filesystem::path& p) { return QString::fromLocal8Bit(p.string().c_str()); }

}  // namespace

// `sender_` exists only when the context has a scheduler, and each message goes through
// `hooks_.sendSysex` if it is set then. `updateButtons` keeps both dump buttons disabled while
// either one is missing.
TransferWindow::TransferWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName("miditran");
  hooks_ = hooksFor(context_, this);
  prompts_ = BankPrompts::boxes(this);
  if (context_.scheduler) {
    sender_ = std::make_unique<BankSend>(*context_.scheduler, [this](const SysexString& m) {
      if (hooks_.sendSysex) hooks_.sendSysex(m);
    });
    // Progress sets the bar's maximum each time, so the bar follows the size of the current send;
    // the status line shows done, total and the time left.
    sender_->onProgress = [this](int done, int total, Millis left) {
      progress_->setMaximum(total);
      progress_->setValue(done);
      setStatus(QStringLiteral("Sending %1 of %2  %3")
                    .arg(done)
                    .arg(total)
                    .arg(QString::fromStdString(remainingText(left))));
    };
  }
  // Registered as a transfer listener so `bankCompleted` and `transferEnded` reach this window;
  // the destructor removes it again.
  if (context_.transfers) context_.transfers->addListener(this);
  buildWindow();
  // Keys play notes on the computer keyboard.
  tools::installNotePlayer(this);
  // `followMode` runs first because it sets `kind_`, which decides both `model()` and the records
  // `userBankRecords` returns.
  followMode();
  model().setUserBank(userBankRecords());
  listSource();
  listSelection(0);
}


TransferWindow::~TransferWindow() {
  if (context_.transfers) context_.transfers->removeListener(this);
}

// Buttons get object names here because `updateButtons` looks them up by name through `button()`
// and dereferences the result, so a renamed button must be renamed there too.
void TransferWindow::buildWindow() {
  QMenu* file = menuBar()->addMenu("&File");
  connect(file->addAction("E&xit"), &QAction::triggered, this, [this] { close(); });
  QMenu* midi = menuBar()->addMenu("&Midi");
  receive_ = midi->addAction("Receive User Bank");
  receive_->setShortcut(QKeySequence("Ctrl+R"));
  connect(receive_, &QAction::triggered, this, [this] { receiveUserBank(); });
  // The enabled state of Receive is refreshed as the Midi menu opens, since the transfer state can
  // change without any event in this window.
  connect(midi, &QMenu::aboutToShow, this, [this] { updateButtons(); });

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The list width is the width of the sample text in the system fixed font plus 40 pixels, so
  // both lists get the same minimum width.
  const int listWidth = QFontMetrics(fixed).horizontalAdvance("127 WWWWWWWWWW") + 40;
  auto makeButton = [this](const char* name, const char* caption, const char* help) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setStatusTip(QString::fromLatin1(help));
    b->setToolTip(QString::fromLatin1(help));
    return b;
  };

  auto* sourceFrame = new QGroupBox("Source Bank", central);
  auto* sv = new QVBoxLayout(sourceFrame);
  sourceBox_ = new QComboBox(sourceFrame);
  sourceBox_->setAccessibleName("Source bank");
  sourceBox_->addItem("USER BANK");
  sourceList_ = new QListWidget(sourceFrame);
  sourceList_->setFont(fixed);
  sourceList_->setMinimumWidth(listWidth);
  sourceList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  sourceList_->setAccessibleName("Source Bank");
  sourceList_->setStatusTip("Select entries to copy into the selection");
  auto* loadBank = makeButton("loadBank", "Load Bank Data from Disk", "Load a bank file as a new source bank");
  auto* dumpSource = makeButton("dumpSource", "Dump Source Bank", "Click to DUMP contents of Source Bank to QS.");
  auto* saveSource = makeButton("saveSource", "Save As...", "Click to Save Source Bank to Disk. ");
  sv->addWidget(sourceBox_);
  sv->addWidget(sourceList_, 1);
  sv->addWidget(loadBank);
  auto* sRow = new QHBoxLayout;
  sRow->addWidget(dumpSource);
  sRow->addWidget(saveSource);
  sv->addLayout(sRow);

  auto* middle = new QVBoxLayout;
  auto* copy = makeButton("copy", ">>>>>>", "Copy Selection in Source Bank");
  auto* move = makeButton("move", "<<<<<<", "Move To Source Bank (Corresponding Location)");
  middle->addStretch();
  middle->addWidget(copy);
  middle->addWidget(move);
  middle->addStretch();

  selectionFrame_ = new QGroupBox("Selected Programs to Dump", central);
  auto* lv = new QVBoxLayout(selectionFrame_);
  libraryBox_ = new QComboBox(selectionFrame_);
  libraryBox_->setAccessibleName("Library");
  libraryBox_->addItem("LIBRARY");
  selectionList_ = new QListWidget(selectionFrame_);
  selectionList_->setFont(fixed);
  selectionList_->setMinimumWidth(listWidth);
  selectionList_->setAccessibleName("Selection");
  selectionList_->setStatusTip("The slots to dump; select one to move, remove or copy into");
  libraryButton_ = makeButton("library", "Add Programs from Library", "Add from Library File");
  auto* up = makeButton("up", "UP", "Change Location");
  auto* down = makeButton("down", "DOWN", "Change Location");
  auto* remove = makeButton("remove", "REMOVE", "Remove item from \"Selected to Dump\"");
  auto* clear = makeButton("clear", "CLEAR", "Clear \"Selected to Dump\"");
  auto* dumpSel = makeButton("dumpSelection", "Dump Programs", "&Dump All Programs From \"Selected\" List");
  auto* saveSel = makeButton("saveSelection", "Save As...", "Save As Library to Disk");
  lv->addWidget(libraryBox_);
  lv->addWidget(selectionList_, 1);
  lv->addWidget(libraryButton_);
  auto* editRow = new QHBoxLayout;
  for (QPushButton* b : {up, down, remove, clear}) editRow->addWidget(b);
  lv->addLayout(editRow);
  auto* lRow = new QHBoxLayout;
  lRow->addWidget(dumpSel);
  lRow->addWidget(saveSel);
  lv->addLayout(lRow);

  grid->addWidget(sourceFrame, 0, 0);
  grid->addLayout(middle, 0, 1);
  grid->addWidget(selectionFrame_, 0, 2);
  auto* bottom = new QHBoxLayout;
  progress_ = new QProgressBar(central);
  progress_->setTextVisible(false);
  progress_->setAccessibleName("Progress");
  progress_->setValue(0);
  cancel_ = makeButton("cancel", "Cancel", "Stop the running dump");
  auto* exit = makeButton("exit", "Exit", "Close the transfer window");
  bottom->addWidget(progress_, 1);
  bottom->addWidget(cancel_);
  bottom->addWidget(exit);
  grid->addLayout(bottom, 1, 0, 1, 3);
  setCentralWidget(central);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  resizeWithinScreen(this, 760, 640);

  // Clearing or refilling a box or list emits these signals; the handlers do nothing while
  // `filling_` is above zero, so a refill does not trigger a second refill.
  connect(sourceBox_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) listSource();
  });
  connect(libraryBox_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) listSelection(0);
  });
  connect(selectionList_, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) updateButtons();
  });
  connect(sourceList_, &QListWidget::itemDoubleClicked, this, [this] { copyToSelection(); });
  connect(loadBank, &QPushButton::clicked, this, [this] { loadBankFromDisk(); });
  connect(dumpSource, &QPushButton::clicked, this, [this] { this->dumpSource(); });
  connect(saveSource, &QPushButton::clicked, this, [this] { this->saveSource(); });
  connect(copy, &QPushButton::clicked, this, [this] { copyToSelection(); });
  connect(move, &QPushButton::clicked, this, [this] { moveToSource(); });
  connect(libraryButton_, &QPushButton::clicked, this, [this] { addFromLibrary(); });
  connect(up, &QPushButton::clicked, this, [this] { moveUp(); });
  connect(down, &QPushButton::clicked, this, [this] { moveDown(); });
  connect(remove, &QPushButton::clicked, this, [this] { removeSlot(); });
  connect(clear, &QPushButton::clicked, this, [this] { clearSelection(); });
  connect(dumpSel, &QPushButton::clicked, this, [this] { dumpSelection(); });
  connect(saveSel, &QPushButton::clicked, this, [this] { saveSelection(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelSend(); });
  connect(exit, &QPushButton::clicked, this, [this] { close(); });
}

// Finds a child button by object name; it returns null if no child has that name.
QPushButton* TransferWindow::button(const QString& name) const {
  return findChild<QPushButton*>(name);
}

QString TransferWindow::statusText() const { return status_->text(); }
void TransferWindow::setStatus(const QString& text) { status_->setText(text); }
bool TransferWindow::sending() const { return sender_ && sender_->running(); }
// Every editing and transfer command is blocked while the editor is in the program-in-mix edit
// mode.
bool TransferWindow::usable() const { return context_.state.qsMode != QsMode::EditProgramInMix; }

// Copies bank 0 of the current kind from the shared state, as the dumps the editor holds for the
// user bank.
std::vector<SysexString> TransferWindow::userBankRecords() const {
  const AppState& s = context_.state;
  if (kind_ == DumpKind::Mix) return {s.mixBankDumps[0].begin(), s.mixBankDumps[0].end()};
  return {s.programBankDumps[0].begin(), s.programBankDumps[0].end()};
}

// Only Mix and Program modes change `kind_`; any other mode keeps the previous kind. The box
// indices are clamped to the new lists, so a source index of 3 with two sources becomes 1.
void TransferWindow::followMode() {
  if (context_.state.qsMode == QsMode::Mix)
    kind_ = DumpKind::Mix;
  else if (context_.state.qsMode == QsMode::Program)
    kind_ = DumpKind::Program;
  const bool p = programMode();
  setWindowTitle(p ? "QuadraSynth  Sysex Transfer - Program Mode" : "QuadraSynth  Sysex Transfer - Mix Mode");
  selectionFrame_->setTitle(p ? "Selected Programs to Dump" : "Selected Mixes to Dump");
  libraryButton_->setText(p ? "Add Programs from Library" : "Add Mixes from Library");
  // The boxes list this mode's banks and selections.
  ++filling_;
  const int source = sourceBox_->currentIndex();
  const int library = libraryBox_->currentIndex();
  sourceBox_->clear();
  for (const auto& bank : model().sources()) sourceBox_->addItem(latin1(bank.label));
  libraryBox_->clear();
  for (const auto& bank : model().selections()) libraryBox_->addItem(latin1(bank.label));
  sourceBox_->setCurrentIndex(std::clamp(source, 0, sourceBox_->count() - 1));
  libraryBox_->setCurrentIndex(std::clamp(library, 0, libraryBox_->count() - 1));
  --filling_;
  listSource();
  // Passing the current row keeps the highlight; -1 (no row) leaves the new list without a current
  // row.
  listSelection(selectionList_->currentRow());
}

void TransferWindow::listSource() {
  ++filling_;
  sourceList_->clear();
  for (const auto& line : model().sourceLines(sourceBox_->currentIndex())) sourceList_->addItem(latin1(line));
  --filling_;
  updateButtons();
}

// `highlight` is clamped to the last row; a negative value leaves no current row. With an empty
// list, min(0, -1) gives -1 and clears the current row.
void TransferWindow::listSelection(int highlight) {
  ++filling_;
  selectionList_->clear();
  for (const auto& line : model().selectionLines(libraryBox_->currentIndex()))
    selectionList_->addItem(latin1(line));
  if (highlight >= 0) selectionList_->setCurrentRow(std::min(highlight, selectionList_->count() - 1));
  --filling_;
  updateButtons();
}

// Up needs a row above, and Down needs a row below: with five rows and row 4 current, Down is
// disabled. Move needs a complete slot at the current row. Cancel is enabled only while a dump
// runs.
void TransferWindow::updateButtons() {
  const int row = selectionList_->currentRow();
  const bool idle = !sending();
  const bool ok = usable() && idle;
  button("up")->setEnabled(ok && row > 0);
  button("down")->setEnabled(ok && row >= 0 && row < selectionList_->count() - 1);
  button("remove")->setEnabled(ok && row >= 0);
  button("move")->setEnabled(ok && model().selectionSlotComplete(libraryBox_->currentIndex(), row));
  for (const char* name : {"loadBank", "saveSource", "copy", "library", "clear", "saveSelection"})
    button(name)->setEnabled(ok);
  // Dumps also need a send hook and a `BankSend`, besides a usable, idle window.
  const bool canSend = ok && static_cast<bool>(hooks_.sendSysex) && sender_ != nullptr;
  button("dumpSource")->setEnabled(canSend);
  button("dumpSelection")->setEnabled(canSend);
  cancel_->setEnabled(!idle);
  // Receiving needs the transfers idle: no bank transfer, no pending reply, no send of ours.
  receive_->setEnabled(ok && context_.transfers && context_.state.receiveState == TransferState::Idle);
}

// ---------------------------------------------------------------- files

bool TransferWindow::loadBankFromDisk() {
  // A rejected file shows its warning lines and reopens the chooser, so the loop ends only with an
  // accepted file or a cancelled dialog. An unreadable file reaches `checkBankLoad` as empty data,
  // which decides the warning.
  if (!usable() || sending()) return false;
  const bool p = programMode();
  for (;;) {
    const auto path = chooseFile(this, bankSpec(p), QString(), hooks_.setInputEvents);
    if (!path) return false;
    const auto data = readFile(*path);
    const BankLoad load = checkBankLoad(p ? BankFileKind::ProgramBank : BankFileKind::MixBank, *path,
                                        data ? std::string_view(*data) : std::string_view());
    if (!load.accepted()) {
      prompts_.warn(linesText(load.warning));
      continue;
    }
    // The new bank is appended to the model and selected under `filling_`, so the list is filled
    // once by the explicit `listSource` call.
    const int k = model().addSourceBank(boxLabel(*path), load.records);
    ++filling_;
    sourceBox_->addItem(latin1(model().sources()[static_cast<std::size_t>(k)].label));
    sourceBox_->setCurrentIndex(k);
    --filling_;
    listSource();
    setStatus(pathText(*path));
    return true;
  }
}

bool TransferWindow::addFromLibrary() {
  if (!usable() || sending()) return false;
  const bool p = programMode();
  for (;;) {
    const auto path = chooseFile(this, librarySpec(p), QString(), hooks_.setInputEvents);
    if (!path) return false;
    const auto data = readFile(*path);
    const BankLoad load =
        checkBankLoad(p ? BankFileKind::ProgramLibrary : BankFileKind::MixLibrary, *path,
                      data ? std::string_view(*data) : std::string_view(),
                      static_cast<std::size_t>(model().slotCount()));
    if (!load.accepted()) {
      prompts_.warn(linesText(load.warning));
      continue;
    }
    const int k = model().addSelection(boxLabel(*path), load.records);
    ++filling_;
    libraryBox_->addItem(latin1(model().selections()[static_cast<std::size_t>(k)].label));
    libraryBox_->setCurrentIndex(k);
    --filling_;
    listSelection(0);
    setStatus(pathText(*path));
    return true;
  }
}

bool TransferWindow::saveSource() {
  if (!usable()) return false;
  const int source = sourceBox_->currentIndex();
  // The text is empty when slots are missing, and the warning names those slots from
  // `missingSourceSlots`.
  const auto text = model().sourceBankText(source);
  if (!text) {
    // An incomplete bank is not written; the user learns which slots are missing.
    prompts_.warn(QStringLiteral("The source bank is not complete: slot(s) %1 hold no %2.\r\nNothing was saved.")
                      .arg(QString::fromStdString(slotListText(model().missingSourceSlots(source))),
                           programMode() ? "program" : "mix"));
    return false;
  }
  // The busy pointer lasts for the whole save call, dialog included, and ends when the function
  // returns.
  BusyPointer busy;
  return programMode() ? Save_PrgBank(this, context_, hooks_, *text) : Save_MixBank(this, context_, hooks_, *text);
}

bool TransferWindow::saveSelection() {
  if (!usable()) return false;
  // The model decides from the selection's contents whether nothing, a bank, a library or a single
  // record is saved.
  const SelectionSave save = model().selectionSave(libraryBox_->currentIndex());
  const bool p = programMode();
  switch (save.kind) {
    case SelectionSave::Kind::Nothing: return false;
    case SelectionSave::Kind::Bank:
      return p ? Save_PrgBank(this, context_, hooks_, save.text) : Save_MixBank(this, context_, hooks_, save.text);
    case SelectionSave::Kind::Library: {
      // A library is offered the selection box's label as its name.
      const std::string name = toLatin1(libraryBox_->currentText());
      return p ? Save_PrgLib(this, context_, hooks_, save.text, name)
               : Save_MixLib(this, context_, hooks_, save.text, name);
    }
    case SelectionSave::Kind::Single: {
      // The record is written as it stands; the current program or mix stays.
      const auto& dialog = dialogSpec(p ? FileOperation::SavePrgFile : FileOperation::SaveMixFile);
      // The offered file name comes from the name in the record itself.
      const std::string name = recordName(kind_, save.text);
      const auto path = chooseFile(this, dialog, offeredFileName(name), hooks_.setInputEvents);
      if (!path) return false;
      std::string error;
      if (!writeFileAtomically(*path, save.text, &error)) {
        prompts_.warn(QStringLiteral("The file %1 could not be written.\r\n%2")
                          .arg(pathText(*path), QString::fromLocal8Bit(error.c_str())));
        return false;
      }
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- selection

void TransferWindow::copyToSelection() {
  if (!usable() || sending()) return;
  std::vector<int> rows;
  // Rows are taken in the selection model's order, without sorting.
  for (const QModelIndex& index : sourceList_->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.empty()) return;
  // Copying starts at the current selection row, or at row 0 when none is current; the model
  // returns the row to highlight afterwards.
  const int start = std::max(0, selectionList_->currentRow());
  const int highlight = model().copyToSelection(sourceBox_->currentIndex(), rows, libraryBox_->currentIndex(), start);
  listSelection(highlight);
}

void TransferWindow::moveToSource() {
  if (!usable() || sending()) return;
  // Writes into the source bank shown now; only the source list is refilled.
  model().moveToSource(libraryBox_->currentIndex(), sourceBox_->currentIndex());
  listSource();
}

void TransferWindow::moveUp() {
  if (!usable()) return;
  // The model returns the slot's new row, so the highlight follows the moved slot.
  listSelection(model().moveUp(libraryBox_->currentIndex(), selectionList_->currentRow()));
}

void TransferWindow::moveDown() {
  if (!usable()) return;
  listSelection(model().moveDown(libraryBox_->currentIndex(), selectionList_->currentRow()));
}

void TransferWindow::removeSlot() {
  // Remove needs a current row; the model returns the row to highlight next.
  if (!usable() || selectionList_->currentRow() < 0) return;
  listSelection(model().remove(libraryBox_->currentIndex(), selectionList_->currentRow()));
}

void TransferWindow::clearSelection() {
  if (!usable()) return;
  model().clear(libraryBox_->currentIndex());
  listSelection(0);
}

// ---------------------------------------------------------------- instrument

bool TransferWindow::startSend(const std::vector<std::pair<int, SysexString>>& messages, bool source) {
  // Returns false without sending when there is nothing to send or no sender or hook.
  if (messages.empty() || !sender_ || !hooks_.sendSysex) return false;
  std::vector<BankSend::Item> items;
  for (const auto& [slot, message] : messages) items.push_back({slot, message});
  // Kind, target and source index are captured when the send starts, so changing mode or box
  // during the dump does not change what the finish handler reports or refreshes.
  const DumpKind kind = kind_;
  const int sourceIndex = sourceBox_->currentIndex();
  // Each send replaces the finish handler. The slots that went out are reported to the transfer
  // service, and the user bank is reloaded from shared state only when the dumped source was the
  // user bank (index 0).
  sender_->onFinished = [this, kind, source, sourceIndex](bool completed,
                                                          const std::vector<BankSend::Item>& sent) {
    std::vector<std::pair<int, SysexString>> done;
    for (const auto& item : sent) done.emplace_back(item.slot, item.message);
    if (context_.transfers)
      context_.transfers->userSlotsSent(kind == DumpKind::Mix ? DumpKind::Mix : DumpKind::Program, done);
    if (source && sourceIndex == 0) model().setUserBank(userBankRecords());
    progress_->setValue(0);
    setStatus(completed ? QStringLiteral("Done...")
                        : QStringLiteral("Dump stopped after %1 of the messages").arg(done.size()));
    listSource();
  };
  setStatus("Sending...");
  sender_->start(std::move(items));
  updateButtons();
  return true;
}

bool TransferWindow::dumpSelection() {
  if (!usable() || sending()) return false;
  return startSend(model().selectionMessages(libraryBox_->currentIndex()), false);
}

// An empty source is refused with a warning. When only some slots are missing, the user must
// confirm sending the rest; the question names the empty slots and gives the number of messages
// that would go out.
bool TransferWindow::dumpSource() {
  if (!usable() || sending()) return false;
  const int source = sourceBox_->currentIndex();
  const auto missing = model().missingSourceSlots(source);
  const auto messages = model().sourceMessages(source);
  if (messages.empty()) {
    prompts_.warn("The source bank holds nothing to send.");
    return false;
  }
  if (!missing.empty() &&
      !prompts_.ask(QStringLiteral("Slot(s) %1 of the source bank are empty and are not sent.\r\nSend the other %2?")
                        .arg(QString::fromStdString(slotListText(missing)))
                        .arg(messages.size())))
    return false;
  return startSend(messages, true);
}

void TransferWindow::cancelSend() {
  if (sending()) sender_->cancel();
  updateButtons();
}

// `receiving_` marks that this window asked for the bank, so `bankCompleted` can switch the source
// box to the user bank when the bank arrives.
void TransferWindow::receiveUserBank() {
  if (!usable() || sending() || !context_.transfers || context_.state.receiveState != TransferState::Idle) return;
  receiving_ = true;
  if (programMode())
    context_.transfers->Receive_UserPrograms();
  else
    context_.transfers->Receive_UserMixes();
  updateButtons();
}

void TransferWindow::bankCompleted(DumpKind kind, int bank) {
  // Only bank 0 of programs or mixes is handled; other banks and effects dumps are ignored.
  if (bank != 0 || kind == DumpKind::Effects) return;
  // The matching model is updated even when the window shows the other kind, so switching mode
  // later shows the received bank.
  TransferModel& m = kind == DumpKind::Program ? programs_ : mixes_;
  const AppState& s = context_.state;
  if (kind == DumpKind::Program)
    m.setUserBank({s.programBankDumps[0].begin(), s.programBankDumps[0].end()});
  else
    m.setUserBank({s.mixBankDumps[0].begin(), s.mixBankDumps[0].end()});
  // The source box jumps to the user bank only for this window's own request and only when the
  // kind shown matches.
  if (receiving_ && &m == &model()) {
    receiving_ = false;
    ++filling_;
    sourceBox_->setCurrentIndex(0);
    --filling_;
  }
  // The list is refilled only while the user bank is shown for this kind; other sources are not
  // touched.
  if (&m == &model() && sourceBox_->currentIndex() == 0) listSource();
  updateButtons();
}

void TransferWindow::transferEnded(TransferEnd) {
  // Any end of a transfer, completed or not, clears the pending request, so a later bank arriving
  // from elsewhere does not move the source box.
  receiving_ = false;
  updateButtons();
}

void TransferWindow::changeEvent(QEvent* event) {
  // Each reactivation re-reads the editor mode, so the window follows a switch between program and
  // mix mode made elsewhere.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) followMode();
  QMainWindow::changeEvent(event);
}

// Both models are refreshed, not only the shown one, before `followMode` picks the kind and
// refills the lists.
void TransferWindow::showEvent(QShowEvent* event) {
  // Opening the window shows the user bank as the editor holds it now.
  const AppState& s = context_.state;
  programs_.setUserBank({s.programBankDumps[0].begin(), s.programBankDumps[0].end()});
  mixes_.setUserBank({s.mixBankDumps[0].begin(), s.mixBankDumps[0].end()});
  followMode();
  QMainWindow::showEvent(event);
}

void TransferWindow::closeEvent(QCloseEvent* event) {
  // A dump in progress ends first; what went out is kept in the user bank.
  if (sending()) sender_->cancel();
  QMainWindow::closeEvent(event);
}

}  // namespace vantor::files::ui
