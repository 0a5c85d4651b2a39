/*
 * Shows the monitor's message record in a table and lets the user pause, clear, copy or save it.
 * MonitorTableModel reads the shared MonitorLog by index and keeps its own row count and the
 * sequence number of its first row. A timer in MidiMonitorWindow calls refresh() every
 * kRefreshMillis, which turns the record's changes into row removals at the front and insertions
 * at the back. Between refreshes the log may already differ from the rows shown, so reads check
 * indexes against the log's size.
 */
#include "app/midi_monitor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

#include "app/message_window.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"

namespace vantor {

namespace {

constexpr int kRefreshMillis = 200;

// Maps each byte to one character, so device and message text of any bytes converts without loss
// or failure.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

MonitorTableModel::MonitorTableModel(const midi::MonitorLog& log,
                                     std::function<QString(midi::TrafficSource)> portName, QObject* parent)
    : QAbstractTableModel(parent), log_(log), portName_(std::move(portName)) {}

int MonitorTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int MonitorTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MonitorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const names[] = {"Time", "Port", "Direction", "Length", "Message"};
  return section >= 0 && section < ColumnCount ? QString(names[section]) : QVariant();
}

QVariant MonitorTableModel::data(const QModelIndex& index, int role) const {
  // rows_ may be ahead of or behind the log between refreshes; an index past either gives nothing.
  if (!index.isValid() || index.row() >= rows_ || static_cast<std::size_t>(index.row()) >= log_.size()) return {};
  const midi::MonitorEntry& e = log_.at(static_cast<std::size_t>(index.row()));
  if (role == Qt::ToolTipRole) return latin1(midi::hexText(e.bytes));
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    // Milliseconds shown as seconds with three decimals: 1234 shows as 1.234.
    case Time: return QString::number(static_cast<double>(e.millis) / 1000.0, 'f', 3);
    case Port: return portName_ ? portName_(e.source) : QString();
    case Direction:
      // Both inputs may be the same device: say which one brought the message.
      return e.source == midi::TrafficSource::Out           ? QString("out")
             : e.source == midi::TrafficSource::InstrumentIn ? QString("in")
                                                            : QString("in (controller)");
    case Length: return static_cast<qulonglong>(e.bytes.size());
    case Message: return latin1(midi::describeMessage(e.bytes));
    default: return {};
  }
}

// The record is a ring: rows drop off the front and arrive at the back.
void MonitorTableModel::refresh() {
  const int size = static_cast<int>(log_.size());
  const std::uint64_t first = size > 0 ? log_.at(0).sequence : 0;
  // A full reset when the record is empty, when its first sequence went backwards, or when more
  // entries fell off the front than rows are shown. Example: 10 rows from sequence 100 with the
  // front now at 115: the 15 dropped exceed the 10 rows, so the model resets.
  if (size == 0 || first < firstSequence_ || (rows_ > 0 && first > firstSequence_ + static_cast<std::uint64_t>(rows_))) {
    beginResetModel();
    rows_ = size;
    firstSequence_ = first;
    endResetModel();
    return;
  }
  // Otherwise the front moved by at most rows_: 10 rows from sequence 100 with the front now at
  // 103 removes rows 0..2, leaving 7 rows that start at sequence 103.
  if (rows_ > 0 && first > firstSequence_) {
    const int dropped = static_cast<int>(first - firstSequence_);
    beginRemoveRows({}, 0, dropped - 1);
    rows_ -= dropped;
    firstSequence_ = first;
    endRemoveRows();
  }
  // With nothing shown, the first row's sequence becomes the record's current front, so the next
  // call measures drops from there.
  if (rows_ == 0) firstSequence_ = first;
  // New entries at the back: continuing the example with 12 entries in the record, rows 7..11 are
  // inserted.
  if (size > rows_) {
    beginInsertRows({}, rows_, size - 1);
    rows_ = size;
    endInsertRows();
  }
}

MidiMonitorWindow::MidiMonitorWindow(midi::MonitorLog& log, std::function<QString(midi::TrafficSource)> portName,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), log_(log) {
  setObjectName("MidiMonitor");
  setWindowTitle("MIDI Monitor");
  model_ = new MonitorTableModel(log, std::move(portName), this);
  table_ = new QTableView(this);
  table_->setModel(model_);
  table_->setAccessibleName("MIDI messages");
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(MonitorTableModel::Port, 170);
  table_->setWordWrap(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  auto* buttons = new QHBoxLayout;
  pause_ = new QCheckBox("Pause", this);
  pause_->setToolTip("Stop recording messages until unchecked");
  // Pausing sets the log's flag; the table keeps refreshing and shows what was recorded before.
  connect(pause_, &QCheckBox::toggled, this, [this](bool on) { log_.setPaused(on); });
  auto* clear = new QPushButton("Clear", this);
  connect(clear, &QPushButton::clicked, this, [this] {
    log_.clear();
    // Refreshing at once empties the table without waiting for the next timer tick.
    model_->refresh();
  });
  auto* copy = new QPushButton("Copy as Hex", this);
  copy->setToolTip("Copy the selected messages (all when none is selected) as hexadecimal bytes");
  connect(copy, &QPushButton::clicked, this, &MidiMonitorWindow::copyHex);
  auto* save = new QPushButton("Save as .syx...", this);
  save->setToolTip("Save every SysEx message shown as one .syx file");
  connect(save, &QPushButton::clicked, this, &MidiMonitorWindow::saveAs);
  buttons->addWidget(pause_);
  buttons->addStretch(1);
  buttons->addWidget(clear);
  buttons->addWidget(copy);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  refresh_ = new QTimer(this);
  refresh_->setInterval(kRefreshMillis);
  connect(refresh_, &QTimer::timeout, this, [this] {
    // Whether the view was at the end is read before the refresh, so it follows new messages only
    // while the user is at the bottom.
    const bool atEnd = table_->verticalScrollBar() == nullptr ||
                       table_->verticalScrollBar()->value() == table_->verticalScrollBar()->maximum();
    model_->refresh();
    if (atEnd) table_->scrollToBottom();
  });
  refresh_->start();
  // The first fill, before the timer's first tick.
  model_->refresh();
  resize(760, 420);
}

QString MidiMonitorWindow::hexOfSelection() const {
  // The set sorts the rows and drops duplicates, so the lines come out in record order.
  std::set<int> rows;
  if (table_->selectionModel())
    for (const QModelIndex& i : table_->selectionModel()->selectedRows()) rows.insert(i.row());
  if (rows.empty())
    for (int r = 0; r < model_->rowCount(); ++r) rows.insert(r);
  QString text;
  for (int r : rows)
    if (static_cast<std::size_t>(r) < log_.size()) text += latin1(midi::hexText(log_.at(static_cast<std::size_t>(r)).bytes)) + "\n";
  return text;
}

void MidiMonitorWindow::copyHex() { QApplication::clipboard()->setText(hexOfSelection()); }

bool MidiMonitorWindow::saveSysex(const std::filesystem::path& path, std::string* error) const {
  std::string data;
  for (std::size_t i = 0; i < log_.size(); ++i) {
    const SysexString& m = log_.at(i).bytes;
    // Only complete SysEx messages, from F0 to F7, are kept; anything else in the record is left
    // out of the file.
    if (m.size() >= 2 && static_cast<unsigned char>(m.front()) == 0xF0 && static_cast<unsigned char>(m.back()) == 0xF7)
      data += m;
  }
  return files::writeFileAtomically(path, data, error);
}

void MidiMonitorWindow::saveAs() {
  const files::ui::FileDialogSpec dialog{files::ui::DialogMode::Save, "Save MIDI Monitor As",
                                       "SysEx Files (*.syx)|*.syx|", "syx", files::ui::FolderSlot::ProgramBank};
  const auto path = files::ui::chooseFile(this, dialog, "monitor.syx", {});
  // A cancelled dialog writes nothing.
  if (!path) return;
  std::string error;
  // A failed write is reported modally with the reason.
  if (!saveSysex(*path, &error)) Show_Message(QString("The file could not be written: %1").arg(latin1(error)), true, this);
}

}  // namespace vantor
