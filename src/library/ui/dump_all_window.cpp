/*
 * Implements the dump-all manager: three list columns for programs, effects and mixes, backed by a
 * DumpAllColumns copy that also holds a global dump. The columns are filled from files or from a
 * receive, and written to files or sent to the instrument. A DumpAllChain drives the receive,
 * reporting steps through onStep and progress through the TransferListener hook. A BankSend sends
 * one column at a time, taken from sendQueue_. busy() is true while either runs, and the commands
 * check it first. updateStates recomputes which controls are enabled after each change.
 */
#include "library/ui/dump_all_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "library/dump_all_file.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/bank_send.h"
#include "midi/transfer_dump_all.h"

namespace vantor::files::ui {

namespace {

// The order in which columns are built, refreshed and checked.
constexpr std::array<DumpKind, 3> kColumns = {DumpKind::Program, DumpKind::Effects, DumpKind::Mix};

// Index into ui_ and the frames and captions tables. Any kind other than Effects or Mix lands in
// column 0.
int columnIndex(DumpKind kind) {
  switch (kind) {
    case DumpKind::Effects: return 1;
    case DumpKind::Mix: return 2;
    default: return 0;
  }
}

// Each spec is built once, on the first call. Kinds other than Effects and Mix get the
// program-bank dialog.
const FileDialogSpec& loadBankSpec(DumpKind kind) {
  static const FileDialogSpec programs{DialogMode::Open, "Load Program Bank File",
                                       "QS Program Banks(*.qbp)|*.qbp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                                       "qbp", FolderSlot::ProgramBank};
  static const FileDialogSpec effects{DialogMode::Open, "Load Effect Bank File",
                                      "QS Effect Banks(*.bfx)|*.bfx|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                                      "bfx", FolderSlot::EffectBank};
  static const FileDialogSpec mixes{DialogMode::Open, "Load Mix Bank File",
                                    "QS Mix Banks(*.qbm)|*.qbm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                                    "qbm", FolderSlot::MixBank};
  return kind == DumpKind::Effects ? effects : kind == DumpKind::Mix ? mixes : programs;
}

// The dump-all and global-data dialogs share the program-bank folder slot. Only the effect-bank
// save below uses its own slot.
const FileDialogSpec kOpenDumpAll{DialogMode::Open, "Load QS Dump-All Sysex File",
                                  "QS Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "syx",
                                  FolderSlot::ProgramBank};
const FileDialogSpec kSaveDumpAll{DialogMode::Save, "Save QS Dump All Sysex",
                                  "QS Dump All Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "syx",
                                  FolderSlot::ProgramBank};
const FileDialogSpec kLoadGlobal{DialogMode::Open, "Load QS Global Data From File",
                                 "QS Global Data (*.syx)|*.syx|All files (*.*)|*.*|", "syx",
                                 FolderSlot::ProgramBank};
const FileDialogSpec kSaveEffectBank{DialogMode::Save, "Save QS Effect Bank",
                                     "QS Effect Bank(*.bfx)|*.bfx|Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
                                     "bfx", FolderSlot::EffectBank};

QString pathText(const std::filesystem::path& p) { return QString::fromLocal8Bit(p.string().c_str()); }

const char* sendingText(DumpKind kind) {
  switch (kind) {
    case DumpKind::Effects: return "Sending Effects....";
    case DumpKind::Mix: return "Sending Mixes....";
    default: return "Sending Programs....";
  }
}

// Reduces every kind other than Effects and Mix to Program before sent slots are reported to the
// transfer service.
DumpKind bankKindOf(DumpKind kind) {
  switch (kind) {
    case DumpKind::Effects: return DumpKind::Effects;
    case DumpKind::Mix: return DumpKind::Mix;
    default: return DumpKind::Program;
  }
}

}  // namespace

DumpAllWindow::DumpAllWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName("DumpAll");
  setWindowTitle("QS Dump ALL Sysex Manager");
  // hooks_ is set before buildWindow, because updateStates reads hooks_.sendSysex to enable the
  // dump controls.
  hooks_ = hooksFor(context_, this);
  prompts_ = BankPrompts::boxes(this);
  // The receive chain needs both a transfer service and a scheduler. Without it, chain_ stays null
  // and Receive stays disabled. The sender needs only the scheduler.
  if (context_.transfers && context_.scheduler) {
    chain_ = std::make_unique<DumpAllChain>(*context_.transfers, *context_.scheduler);
    // Step 0 means the receive ended with the columns unchanged, and it zeroes the bar. Steps 1 to
    // 4 name the part being received. Step 5 copies the received user banks into the columns.
    // updateStates runs after every step so the controls follow busy().
    chain_->onStep = [this](int step) {
      static const char* const texts[] = {"Receive ended - the columns are unchanged",
                                          "Receiving Programs....", "Receiving Mixes....",
                                          "Receiving Effects....", "Receiving Global Data...."};
      if (step >= 0 && step <= 4) setStatus(QString::fromLatin1(texts[step]));
      if (step == 0) progress_->setValue(0);
      if (step == 5) copyUserBanks();
      updateStates();
    };
    // Registered only when a chain exists. The destructor removes the listener again.
    context_.transfers->addListener(this);
  }
  if (context_.scheduler) {
    sender_ = std::make_unique<BankSend>(*context_.scheduler,
                                         [this](const SysexString& m) { if (hooks_.sendSysex) hooks_.sendSysex(m); });
    sender_->onProgress = [this](int done, int total, Millis left) {
      progress_->setMaximum(total);
      progress_->setValue(done);
      setStatus(QString::fromLatin1(sendingText(sending_)) + "  " +
                QString::fromStdString(remainingText(left)));
    };
    // Reports each sent slot and its message to the transfer service under the column's bank kind.
    // The queue moves on only after a complete column; a stopped send clears the rest, so later
    // columns are not sent.
    sender_->onFinished = [this](bool completed, const std::vector<BankSend::Item>& sent) {
      columnSent(sending_, completed, static_cast<int>(sent.size()));
      if (context_.transfers) {
        std::vector<std::pair<int, SysexString>> sentSlots;
        for (const auto& item : sent) sentSlots.emplace_back(item.slot, item.message);
        context_.transfers->userSlotsSent(bankKindOf(sending_), sentSlots);
      }
      if (completed)
        sendNextColumn();
      else
        sendQueue_.clear();
      updateStates();
    };
  }
  buildWindow();
  updateStates();
}

DumpAllWindow::~DumpAllWindow() {
  if (context_.transfers) context_.transfers->removeListener(this);
}

void DumpAllWindow::buildWindow() {
  QMenu* file = menuBar()->addMenu("&File");
  // The menu_ slots follow this order: 0 open, 1 save, 2 send, 3 receive, 4 load global, 5 exit.
  // The separator goes before Exit.
  const std::array<std::pair<const char*, const char*>, 6> items = {{
      {"&Open Dump All Sysex File", "Ctrl+O"},
      {"&Save Dump All Sysex File", "Ctrl+S"},
      {"Send DumpAll to QS", ""},
      {"Receive DumpAll from QS", ""},
      {"Load Global Data from File", ""},
      {"E&xit", ""},
  }};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 5) file->addSeparator();
    QAction* a = file->addAction(QString::fromLatin1(items[i].first));
    if (*items[i].second) a->setShortcut(QKeySequence(QString::fromLatin1(items[i].second)));
    menu_[i] = a;
  }
  connect(menu_[0], &QAction::triggered, this, [this] { openDumpAllFile(); });
  connect(menu_[1], &QAction::triggered, this, [this] { saveDumpAllFile(); });
  connect(menu_[2], &QAction::triggered, this, [this] { sendDumpAll(); });
  connect(menu_[3], &QAction::triggered, this, [this] { receiveDumpAll(); });
  connect(menu_[4], &QAction::triggered, this, [this] { loadGlobalData(); });
  connect(menu_[5], &QAction::triggered, this, [this] { close(); });

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  auto* row = new QHBoxLayout;
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  static const char* const frames[] = {"Program Bank", "Effect Bank", "Mix Bank"};
  static const char* const captions[] = {"Load Bank", "Save As Bank", "Dump to QS"};
  for (DumpKind kind : kColumns) {
    const int c = columnIndex(kind);
    auto* box = new QGroupBox(QString::fromLatin1(frames[c]), central);
    auto* v = new QVBoxLayout(box);
    Column& col = ui_[static_cast<std::size_t>(c)];
    col.list = new QListWidget(box);
    col.list->setFont(fixed);
    col.list->setAccessibleName(QString::fromLatin1(frames[c]));
    // Wide enough for the sample line in the fixed font, plus 40 pixels.
    col.list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance("127  WWWWWWWWWW") + 40);
    // Pressing a row puts the column's tag, the source it was last loaded from, in the status bar.
    connect(col.list, &QListWidget::itemPressed, this, [this, kind] {
      setStatus(column(kind).tag);
      updateStates();
    });
    v->addWidget(col.list, 1);
    for (int b = 0; b < 3; ++b) {
      col.buttons[static_cast<std::size_t>(b)] = new QPushButton(QString::fromLatin1(captions[b]), box);
      v->addWidget(col.buttons[static_cast<std::size_t>(b)]);
    }
    connect(col.buttons[0], &QPushButton::clicked, this, [this, kind] { loadBank(kind); });
    connect(col.buttons[1], &QPushButton::clicked, this, [this, kind] { saveAsBank(kind); });
    connect(col.buttons[2], &QPushButton::clicked, this, [this, kind] { dumpToQs(kind); });
    row->addWidget(box);
  }
  // Column 0 starts with the window title as its tag; the other two start empty.
  ui_[0].tag = "Dump All Sysex Manager";
  outer->addLayout(row, 1);
  auto* bottom = new QHBoxLayout;
  progress_ = new QProgressBar(central);
  progress_->setAccessibleName("Progress");
  progress_->setTextVisible(false);
  progress_->setValue(0);
  cancel_ = new QPushButton("Cancel", central);
  cancel_->setToolTip("Stop the running receive or send");
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  bottom->addWidget(progress_, 1);
  bottom->addWidget(cancel_);
  outer->addLayout(bottom);
  setCentralWidget(central);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  for (DumpKind kind : kColumns) showColumn(kind);
  resizeWithinScreen(this, 780, 640);
}

DumpAllWindow::Column& DumpAllWindow::column(DumpKind kind) {
  return ui_[static_cast<std::size_t>(columnIndex(kind))];
}

QListWidget* DumpAllWindow::list(DumpKind kind) const {
  return ui_[static_cast<std::size_t>(columnIndex(kind))].list;
}

QPushButton* DumpAllWindow::button(DumpKind kind, int which) const {
  return ui_[static_cast<std::size_t>(columnIndex(kind))].buttons[static_cast<std::size_t>(which)];
}

QString DumpAllWindow::statusText() const { return status_->text(); }

void DumpAllWindow::setStatus(const QString& text) { status_->setText(text); }

bool DumpAllWindow::busy() const {
  return (chain_ && chain_->busy()) || (sender_ && sender_->running());
}

// Rebuilds the list from columns_, one Latin-1 line per entry as dumpAllLines formats it.
void DumpAllWindow::showColumn(DumpKind kind) {
  QListWidget* l = column(kind).list;
  l->clear();
  for (const auto& line : dumpAllLines(kind, columns_.column(kind))) l->addItem(latin1(line));
}

// Load needs only idle; a column's save also needs a full column, and its dump needs a send hook
// as well. File > Save needs every column non-empty, Send needs all three full, and Receive needs
// a chain. Cancel is enabled exactly while busy.
void DumpAllWindow::updateStates() {
  const bool idle = !busy();
  bool allFull = true;
  for (DumpKind kind : kColumns) {
    const bool full = isFullColumn(kind, columns_.column(kind));
    allFull = allFull && full;
    Column& c = column(kind);
    c.buttons[0]->setEnabled(idle);
    c.buttons[1]->setEnabled(idle && full);
    c.buttons[2]->setEnabled(idle && full && static_cast<bool>(hooks_.sendSysex));
  }
  bool anyEntries = true;
  for (DumpKind kind : kColumns) anyEntries = anyEntries && !columns_.column(kind).empty();
  menu_[0]->setEnabled(idle);
  menu_[1]->setEnabled(idle && anyEntries);
  menu_[2]->setEnabled(idle && allFull && static_cast<bool>(hooks_.sendSysex));
  menu_[3]->setEnabled(idle && chain_ != nullptr);
  menu_[4]->setEnabled(idle);
  menu_[5]->setEnabled(idle);
  cancel_->setEnabled(!idle);
}

// ---------------------------------------------------------------- files

void DumpAllWindow::openDumpAllFile() {
  if (busy()) return;
  // Repeats until a file reads as a dump-all or the file dialog is cancelled. A file whose size is
  // not kDumpAllSize is refused like an unreadable one, and the dialog opens again.
  for (;;) {
    const auto path = chooseFile(this, kOpenDumpAll, QString(), hooks_.setInputEvents);
    if (!path) return;
    const auto data = readFile(*path);
    const auto content = data && data->size() == kDumpAllSize ? readDumpAll(*data) : std::nullopt;
    if (!content) {
      prompts_.warn(QString::fromLocal8Bit(dumpAllRefusal(*path).c_str()));
      continue;
    }
    // The wait cursor lasts until return, covering the copy and the list refresh.
    BusyPointer busyPointer;
    columns_.programs = content->programs;
    columns_.effects = content->effects;
    columns_.mixes = content->mixes;
    columns_.global = content->global;
    for (DumpKind kind : kColumns) {
      // All three columns take the same file as their tag.
      column(kind).tag = pathText(*path);
      showColumn(kind);
    }
    setStatus(pathText(*path));
    updateStates();
    return;
  }
}

// Uses the same retry loop as openDumpAllFile, but replaces only the chosen column. The other
// columns and the global dump are untouched.
void DumpAllWindow::loadBank(DumpKind kind) {
  if (busy()) return;
  for (;;) {
    const auto path = chooseFile(this, loadBankSpec(kind), QString(), hooks_.setInputEvents);
    if (!path) return;
    const auto data = readFile(*path);
    const auto records = data ? readColumnFile(kind, *data) : std::nullopt;
    if (!records) {
      prompts_.warn(QString::fromLocal8Bit(columnRefusal(kind, *path).c_str()));
      continue;
    }
    columns_.column(kind) = *records;
    column(kind).tag = pathText(*path);
    showColumn(kind);
    setStatus(pathText(*path));
    updateStates();
    return;
  }
}

// Returns false when busy, when the column cannot be turned into user-bank messages, or when the
// save is cancelled or fails. Programs and mixes go through the shared bank save commands; effects
// are written here.
bool DumpAllWindow::saveAsBank(DumpKind kind) {
  if (busy()) return false;
  const auto messages = userBankMessages(kind, columns_.column(kind));
  if (!messages) return false;
  const SysexString text = joinRecords(*messages);
  if (kind == DumpKind::Program) return Save_PrgBank(this, context_, hooks_, text);
  if (kind == DumpKind::Mix) return Save_MixBank(this, context_, hooks_, text);
  const auto path = chooseFile(this, kSaveEffectBank, QString(), hooks_.setInputEvents);
  if (!path) return false;
  std::string error;
  if (!writeFileAtomically(*path, text, &error)) {
    prompts_.warn(QStringLiteral("The file %1 could not be written.\r\n%2")
                      .arg(pathText(*path), QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

// Replaces only the global dump. The lists do not change, and updateStates is not called.
void DumpAllWindow::loadGlobalData() {
  if (busy()) return;
  for (;;) {
    const auto path = chooseFile(this, kLoadGlobal, QString(), hooks_.setInputEvents);
    if (!path) return;
    const auto data = readFile(*path);
    const auto global = data ? readGlobalDataFile(*data) : std::nullopt;
    if (!global) {
      prompts_.warn(QString::fromLocal8Bit(globalDataRefusal(*path).c_str()));
      continue;
    }
    columns_.global = *global;
    setStatus(pathText(*path));
    return;
  }
}

// Takes what firstGlobalDump picks from the instrument's current global dump and the window's own,
// in that order. Only if neither qualifies does it ask for a global-data file and retry with the
// window's dump.
std::optional<SysexString> DumpAllWindow::chooseGlobalDump() {
  if (auto g = firstGlobalDump({context_.state.currentGlobalDump, columns_.global})) return g;
  loadGlobalData();
  return firstGlobalDump({columns_.global});
}

bool DumpAllWindow::saveDumpAllFile() {
  if (busy()) return false;
  setStatus("Verifying Program Data...");
  // Each refusal clears the status before the box appears, so no "Verifying" text is left behind.
  if (const auto refusal = dumpAllColumnsRefusal(columns_)) {
    setStatus(QString());
    prompts_.warn(QString::fromLatin1(refusal->c_str()));
    return false;
  }
  setStatus("Verifying Mix Data...");
  // The global dump is found before the target is chosen, so a save that
  // cannot be completed never touches an existing file.
  const auto global = chooseGlobalDump();
  setStatus(QString());
  if (!global) {
    prompts_.warn(QString::fromLatin1(kNoGlobalDumpData));
    return false;
  }
  const auto path = chooseFile(this, kSaveDumpAll, QString(), hooks_.setInputEvents);
  if (!path) return false;
  // A missing text and a failed write lead to the same box; when the text is missing, error stays
  // empty.
  const auto text = dumpAllText(columns_, *global);
  std::string error;
  if (!text || !writeFileAtomically(*path, *text, &error)) {
    prompts_.warn(QStringLiteral("The file %1 could not be written.\r\n%2")
                      .arg(pathText(*path), QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  prompts_.inform("DumpAll Saved - " + pathText(*path));
  return true;
}

// ---------------------------------------------------------------- instrument

void DumpAllWindow::receiveDumpAll() {
  // Ignored while busy or without a chain. The bar is zeroed before start so an old value does not
  // linger.
  if (busy() || !chain_) return;
  progress_->setValue(0);
  chain_->start();
  updateStates();
}

// Copies the first program and mix bank dumps and the effect bank dumps from the app state. The
// global dump in columns_ is not changed here.
void DumpAllWindow::copyUserBanks() {
  const AppState& s = context_.state;
  columns_.programs.assign(s.programBankDumps[0].begin(), s.programBankDumps[0].end());
  columns_.effects.assign(s.effectBankDumps.begin(), s.effectBankDumps.end());
  columns_.mixes.assign(s.mixBankDumps[0].begin(), s.mixBankDumps[0].end());
  for (DumpKind kind : kColumns) {
    column(kind).tag = "QS User Memory";
    showColumn(kind);
  }
  progress_->setValue(0);
  setStatus("Done...");
}

// Acts only while the chain is busy and the maximum is positive.
void DumpAllWindow::progressChanged(int value, int maximum) {
  if (!chain_ || !chain_->busy()) return;
  if (maximum <= 0) return;
  progress_->setMaximum(maximum);
  progress_->setValue(value);
  // What is still to come, at the wire rate plus the pause between requests.
  const auto& intervals = context_.state.settings.stepInterval;
  const Millis pause(intervals[0]);
  // Each remaining item costs the wire time of its dump length plus 7, plus the first step
  // interval.
  const auto perItem = [&](std::size_t dump) { return wireTime(dump + 7) + pause; };
  Millis left(0);
  const int step = chain_->step();
  const std::array<std::pair<int, std::size_t>, 3> banks = {
      {{128, kProgramDumpLength}, {100, kMixDumpLength}, {128, kEffectsDumpLength}}};
  // Sums from the current step through step 3; in the current step only count minus value items
  // remain. Example: at step 2 with value 40, 60 mixes and 128 effects remain. At step 4 nothing
  // is added, so left stays 0.
  for (int s = step; s <= 3; ++s) {
    const auto& [count, size] = banks[static_cast<std::size_t>(s - 1)];
    const int items = s == step ? std::max(0, count - value) : count;
    left += perItem(size) * items;
  }
  static const char* const texts[] = {"", "Receiving Programs....", "Receiving Mixes....",
                                      "Receiving Effects....", "Receiving Global Data...."};
  if (step >= 1 && step <= 4)
    setStatus(QString::fromLatin1(texts[step]) + "  " + QString::fromStdString(remainingText(left)));
}

void DumpAllWindow::dumpToQs(DumpKind kind) { startSend({kind}); }

// Queues programs, effects and mixes, in that order, through startSend.
void DumpAllWindow::sendDumpAll() {
  startSend({DumpKind::Program, DumpKind::Effects, DumpKind::Mix});
}

// Refuses the whole request if any requested column is not full, so a send never starts partway
// through the list.
void DumpAllWindow::startSend(std::vector<DumpKind> kinds) {
  if (busy() || !sender_ || !hooks_.sendSysex) return;
  for (DumpKind kind : kinds)
    if (!isFullColumn(kind, columns_.column(kind))) {
      setStatus("Nothing sent: open a dump-all file or receive the instrument's data first.");
      return;
    }
  sendQueue_ = std::move(kinds);
  sendNextColumn();
}

// Pops the front kind into sending_, which the sender's callbacks read to label progress and
// results. If messages cannot be built, the rest of the queue is dropped.
void DumpAllWindow::sendNextColumn() {
  if (sendQueue_.empty()) return;
  sending_ = sendQueue_.front();
  sendQueue_.erase(sendQueue_.begin());
  const auto messages = userBankMessages(sending_, columns_.column(sending_));
  if (!messages) {
    sendQueue_.clear();
    return;
  }
  std::vector<BankSend::Item> items;
  // Slots are numbered from 0 in message order.
  for (std::size_t k = 0; k < messages->size(); ++k) items.push_back({static_cast<int>(k), (*messages)[k]});
  setStatus(QString::fromLatin1(sendingText(sending_)));
  progress_->setValue(0);
  sender_->start(std::move(items));
  updateStates();
}

// Zeroes the bar. A stopped send reports how many messages went out.
void DumpAllWindow::columnSent(DumpKind, bool completed, int count) {
  progress_->setValue(0);
  if (completed)
    setStatus("Done...");
  else
    setStatus(QStringLiteral("Sending stopped after %1 messages").arg(count));
}

void DumpAllWindow::cancel() {
  if (chain_ && chain_->busy()) chain_->cancel();
  // The queue is cleared as well, so no later column starts after this one stops.
  if (sender_ && sender_->running()) {
    sendQueue_.clear();
    sender_->cancel();
  }
  updateStates();
}

void DumpAllWindow::showEvent(QShowEvent* event) {
  // Refreshes the enabled states before showing, because setHooks does not call updateStates.
  updateStates();
  QMainWindow::showEvent(event);
}

void DumpAllWindow::closeEvent(QCloseEvent* event) {
  // Not while a receive or a send runs: "Cancel" ends it first.
  if (busy()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace vantor::files::ui
