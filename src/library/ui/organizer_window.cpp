/*
 * Shows two lists side by side, a source and a destination, both read from OrganizerModel. Menu
 * commands, the ">>" button, the destination pop-up and mouse drags on the list viewports are all
 * turned into model calls. When a call reports a change, showList redraws that list from the model
 * and selects a row. Opening a file or closing the window first offers to save any list that is
 * modified and not empty; a save writes the model's save text atomically and marks that side
 * saved. eventFilter tracks a drag in dragSide_ and dragRow_ from button press to release.
 */
#include "library/ui/organizer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/transfers.h"
#include "tools/keyboard_player.h"

namespace vantor::files::ui {

namespace {

// Mixes and Effects each get their own spec, and any other kind, None included, gets the program
// spec. The three specs are built once, on the first call, and the effects spec uses the program
// library folder slot.
const FileDialogSpec& openSpec(OrganKind kind) {
  static const FileDialogSpec programs{
      DialogMode::Open, "Load Program Bank/Library",
      "QS Program Banks (*.qbp)|*.qbp|QS Program Library (*.qlp)|*.qlp|Program Bank Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
      "qbp", FolderSlot::ProgramLibrary};
  static const FileDialogSpec mixes{
      DialogMode::Open, "Load Mix Bank/Library",
      "QS Mix Banks (*.qbm)|*.qbm|QS Mix Library (*.qlm)|*.qlm|Mix Bank Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
      "qbm", FolderSlot::MixLibrary};
  static const FileDialogSpec effects{DialogMode::Open, "Load FX Bank/Library",
                                      "Effect library Files(*.lfx)|*.lfx|", "lfx",
                                      FolderSlot::ProgramLibrary};
  return kind == OrganKind::Mixes ? mixes : kind == OrganKind::Effects ? effects : programs;
}

// Completes the "is not ... file" warning in openFile; any kind other than Mixes or Effects reads
// as a program bank.
const char* kindWords(OrganKind kind) {
  switch (kind) {
    case OrganKind::Mixes: return "a QS Mix Bank or Library";
    case OrganKind::Effects: return "a QS Effect Library";
    default: return "a QS Program Bank or Library";
  }
}

const char* sideName(OrganSide side) {
  return side == OrganSide::Source ? "-Source Bank-" : "-Destination Bank-";
}

// The path's narrow string is read as local 8-bit text, both for the status bar and for messages.
QString pathText(const std::filesystem::path& p) { return QString::fromLocal8Bit(p.string().c_str()); }

}  // namespace

OrganizerWindow::OrganizerWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName("Organ");
  // These defaults can be replaced later through setHooks and setPrompts.
  hooks_ = hooksFor(context_, this);
  prompts_ = BankPrompts::boxes(this);
  buildWindow();
  // Keys play notes; typing into the rename boxes stays typing.
  tools::installNotePlayer(this);
  updateCaption();
}

void OrganizerWindow::buildWindow() {
  QMenu* file = menuBar()->addMenu("&File");
  connect(file->addAction("Open QS PROGRAM Bank/Library"), &QAction::triggered, this,
          [this] { openFile(OrganKind::Programs); });
  connect(file->addAction("Open QS MIX Bank/Library"), &QAction::triggered, this,
          [this] { openFile(OrganKind::Mixes); });
  connect(file->addAction("Open QS EFFECT Library"), &QAction::triggered, this,
          [this] { openFile(OrganKind::Effects); });
  file->addSeparator();
  saveSource_ = file->addAction("Save Source Bank As...");
  saveDestination_ = file->addAction("Save Destination Bank As...");
  connect(saveSource_, &QAction::triggered, this, [this] { saveList(OrganSide::Source); });
  connect(saveDestination_, &QAction::triggered, this, [this] { saveList(OrganSide::Destination); });
  file->addSeparator();
  connect(file->addAction("E&xit"), &QAction::triggered, this, [this] { close(); });
  // Each save action is enabled only while its list has entries, and this is checked again every
  // time the menu opens.
  connect(file, &QMenu::aboutToShow, this, [this] {
    saveSource_->setEnabled(model_.size(OrganSide::Source) > 0);
    saveDestination_->setEnabled(model_.size(OrganSide::Destination) > 0);
  });
  QMenu* midi = menuBar()->addMenu("&Midi");
  dumpSelected_ = midi->addAction("Dump selected to QS");
  connect(dumpSelected_, &QAction::triggered, this, [this] { dumpSelectedToQs(); });
  connect(midi, &QMenu::aboutToShow, this, &OrganizerWindow::prepareMidiMenu);

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  static const char* const tips[] = {"Source Bank", "Destination Bank"};
  // Index 0 is the source and 1 the destination; the cast to OrganSide depends on that order, as
  // the list() accessors do. Only the source allows multiple selection, which ">>" copies.
  for (int s = 0; s < 2; ++s) {
    Side& sd = sides_[static_cast<std::size_t>(s)];
    const OrganSide which = static_cast<OrganSide>(s);
    sd.rename = new QLineEdit(central);
    sd.rename->setToolTip("Rename");
    sd.rename->setAccessibleName(QStringLiteral("Rename %1 entry").arg(s == 0 ? "source" : "destination"));
    sd.renameButton = new QPushButton("Rename", central);
    sd.renameButton->setToolTip("Rename!");
    sd.list = new QListWidget(central);
    sd.list->setFont(fixed);
    sd.list->setToolTip(tips[s]);
    sd.list->setAccessibleName(tips[s]);
    sd.list->setSelectionMode(s == 0 ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
    // The width fits a three-digit slot number, two spaces and 18 wide characters, plus 30 pixels
    // of margin.
    sd.list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance("000  WWWWWWWWWWWWWWWWWW") + 30);
    // The filter is installed on the viewport rather than the list, so eventFilter matches
    // `watched` against viewports and gets mouse positions in viewport coordinates.
    sd.list->viewport()->installEventFilter(this);
    connect(sd.list, &QListWidget::currentRowChanged, this, [this, which] { showSelectedName(which); });
    connect(sd.renameButton, &QPushButton::clicked, this, [this, which] { renameSelected(which); });
    connect(sd.rename, &QLineEdit::returnPressed, this, [this, which] { renameSelected(which); });
    // Column 1 is kept for the ">>" button between the lists; only the list columns stretch.
    const int column = s == 0 ? 0 : 2;
    auto* caption = new QLabel(tips[s], central);
    caption->setBuddy(sd.list);
    auto* renameRow = new QHBoxLayout;
    renameRow->addWidget(sd.rename, 1);
    renameRow->addWidget(sd.renameButton);
    grid->addWidget(caption, 0, column);
    grid->addLayout(renameRow, 1, column);
    grid->addWidget(sd.list, 2, column);
  }
  auto* copy = new QPushButton(">>", central);
  copy->setToolTip("Copy the selected source entries to the destination");
  copy->setAccessibleName("Copy to destination");
  connect(copy, &QPushButton::clicked, this, [this] { copySelectedToDestination(); });
  grid->addWidget(copy, 2, 1, Qt::AlignVCenter);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  setCentralWidget(central);

  popup_ = new QMenu(this);
  deleteAction_ = popup_->addAction("&Delete");
  connect(deleteAction_, &QAction::triggered, this, [this] { deleteSelected(); });
  connect(popup_->addAction("Clear Bank"), &QAction::triggered, this, [this] { clearBank(); });
  connect(popup_->addAction("Fill with Blanks"), &QAction::triggered, this, [this] { fillWithBlanks(); });
  QListWidget* dest = list(OrganSide::Destination);
  dest->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(dest, &QWidget::customContextMenuRequested, this, [this, dest](const QPoint& at) {
    // Delete is enabled only while the destination has a current row.
    deleteAction_->setEnabled(dest->currentRow() >= 0);
    popup_->popup(dest->viewport()->mapToGlobal(at));
  });

  // Shows the name of the entry being dragged, and a single space when no drag is in progress.
  dragPanel_ = new QLabel(" ", this);
  pathPanel_ = new QLabel(this);
  auto* exitPanel = new QPushButton("EXIT", this);
  exitPanel->setFlat(true);
  exitPanel->setToolTip("Close the organizer");
  connect(exitPanel, &QPushButton::clicked, this, [this] { close(); });
  statusBar()->addWidget(dragPanel_, 1);
  statusBar()->addWidget(pathPanel_, 3);
  statusBar()->addPermanentWidget(exitPanel);
  resizeWithinScreen(this, 760, 560);
}

void OrganizerWindow::updateCaption() {
  setWindowTitle(QString::fromLatin1(organizerCaption(model_.kind()).c_str()));
}

// Updates are held off while the list is rebuilt item by item. A `selected` out of range, such as
// the default -1, leaves no row selected. The rename box is refreshed explicitly because the
// current row may not change.
void OrganizerWindow::showList(OrganSide s, int selected) {
  QListWidget* l = list(s);
  l->setUpdatesEnabled(false);
  l->clear();
  for (std::size_t i = 0; i < model_.size(s); ++i) l->addItem(latin1(model_.line(s, i)));
  if (selected >= 0 && selected < l->count()) l->setCurrentRow(selected);
  l->setUpdatesEnabled(true);
  showSelectedName(s);
}

void OrganizerWindow::showSelectedName(OrganSide s) {
  const int row = list(s)->currentRow();
  const auto& entries = model_.entries(s);
  QString name;
  // The row is checked against the model's entries, so a row the model does not have leaves the
  // box empty.
  if (row >= 0 && static_cast<std::size_t>(row) < entries.size()) name = latin1(entries[row].name).trimmed();
  renameBox(s)->setText(name);
}

// ---------------------------------------------------------------- files

bool OrganizerWindow::askToSave(OrganSide s) {
  // "OK" saves; a save that is cancelled or fails stops the command.
  if (!model_.modified(s) || model_.size(s) == 0) return true;
  // Answering no goes on without saving; only a save that is cancelled or fails returns false.
  if (!prompts_.ask(QStringLiteral("Save %1 first?").arg(sideName(s)))) return true;
  return saveList(s);
}

bool OrganizerWindow::openFile(OrganKind kind) {
  if (!askToSave(OrganSide::Source)) return false;
  // The destination is asked about only when the new kind differs from the model's current kind.
  if (kind != model_.kind() && !askToSave(OrganSide::Destination)) return false;
  // The file dialog comes back after an unreadable or rejected file, until a file loads or the
  // dialog is cancelled.
  for (;;) {
    const auto path = chooseFile(this, openSpec(kind), QString(), hooks_.setInputEvents);
    if (!path) return false;
    const auto data = readFile(*path);
    BusyPointer busy;
    // A read failure and a file the model rejects lead to the same warning.
    if (data && model_.open(kind, *path, *data)) {
      updateCaption();
      pathPanel_->setText(pathText(*path));
      // Both lists are redrawn after an open.
      showList(OrganSide::Source);
      showList(OrganSide::Destination);
      return true;
    }
    prompts_.warn(QStringLiteral("%1 is not %2 file.").arg(pathText(*path), kindWords(kind)));
  }
}

bool OrganizerWindow::saveList(OrganSide s) {
  // The model supplies the text, the dialog filter and the default extension. Without save text no
  // dialog is shown and false is returned.
  const auto save = model_.saveText(s);
  if (!save) return false;
  const FileDialogSpec dialog{DialogMode::Save,
                            s == OrganSide::Source ? "Save Source Bank" : "Save Destination Bank",
                            save->filter, save->defaultExtension,
                            model_.kind() == OrganKind::Mixes ? FolderSlot::MixLibrary
                                                              : FolderSlot::ProgramLibrary};
  const auto path = chooseFile(this, dialog, QString(), hooks_.setInputEvents);
  if (!path) return false;
  std::string error;
  // On failure the side is not marked saved, so later prompts still ask about it.
  if (!writeFileAtomically(*path, save->text, &error)) {
    prompts_.warn(QStringLiteral("The file %1 could not be written.\r\n%2")
                      .arg(pathText(*path), QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  model_.markSaved(s);
  pathPanel_->setText(pathText(*path));
  return true;
}

// ---------------------------------------------------------------- editing

void OrganizerWindow::dragWithin(OrganSide s, int from, int to) {
  if (from < 0 || to < 0) return;
  // The selection follows the moved entry to `to`.
  if (model_.swap(s, static_cast<std::size_t>(from), static_cast<std::size_t>(to)))
    showList(s, to);
}

void OrganizerWindow::dragToDestination(int sourceRow) {
  if (sourceRow < 0) return;
  if (model_.copyToDestination(static_cast<std::size_t>(sourceRow)))
    showList(OrganSide::Destination, static_cast<int>(model_.size(OrganSide::Destination)) - 1);
}

void OrganizerWindow::copySelectedToDestination() {
  QList<int> rows;
  for (const QModelIndex& index : list(OrganSide::Source)->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // Selected rows arrive in the order they were selected; sorting keeps source order, so choosing
  // rows 5 then 2 appends 2 and then 5.
  std::sort(rows.begin(), rows.end());
  bool changed = false;
  // The call comes before `|| changed` so that every row is copied, even after an earlier copy
  // succeeds.
  for (int row : rows) changed = model_.copyToDestination(static_cast<std::size_t>(row)) || changed;
  if (changed) showList(OrganSide::Destination, static_cast<int>(model_.size(OrganSide::Destination)) - 1);
}

void OrganizerWindow::renameSelected(OrganSide s) {
  const int row = list(s)->currentRow();
  if (row < 0) return;
  if (model_.rename(s, static_cast<std::size_t>(row), toLatin1(renameBox(s)->text())))
    showList(s, row);
}

void OrganizerWindow::deleteSelected() {
  const int row = list(OrganSide::Destination)->currentRow();
  if (row < 0) return;
  if (model_.remove(static_cast<std::size_t>(row)))
    showList(OrganSide::Destination, std::min(row, static_cast<int>(model_.size(OrganSide::Destination)) - 1));
}

void OrganizerWindow::clearBank() {
  model_.clearDestination();
  showList(OrganSide::Destination);
}

void OrganizerWindow::fillWithBlanks() {
  // The blanks depend on the QS model held in the app state.
  model_.fillWithBlanks(context_.state.qsModel());
  showList(OrganSide::Destination);
}

void OrganizerWindow::prepareMidiMenu() {
  const int row = list(OrganSide::Source)->currentRow();
  // With no current source row the caption goes back to its default and the item is disabled.
  if (row < 0) {
    dumpSelected_->setText("Dump selected to QS");
    dumpSelected_->setEnabled(false);
    return;
  }
  // The caption is the first 15 characters of the source line, padded or cut to exactly 15. The
  // item is enabled only when a transfer service exists.
  const QString line = list(OrganSide::Source)->item(row)->text().leftJustified(15, ' ', true);
  dumpSelected_->setText("Dump " + line + " to edit");
  dumpSelected_->setEnabled(context_.transfers != nullptr);
}

bool OrganizerWindow::dumpSelectedToQs() {
  const int row = list(OrganSide::Source)->currentRow();
  Transfers* transfers = context_.transfers;
  if (row < 0 || !transfers) return false;
  const auto record = model_.auditionRecord(static_cast<std::size_t>(row));
  // An entry without an audition record sends nothing.
  if (!record) return false;
  BusyPointer busy;
  // The edit buffer takes the entry; no user slot changes.
  switch (model_.kind()) {
    case OrganKind::Programs: return transfers->auditionProgram(*record);
    case OrganKind::Mixes: return transfers->auditionMix(*record);
    case OrganKind::Effects: return transfers->auditionEffects(*record);
    case OrganKind::None: break;
  }
  return false;
}

// ---------------------------------------------------------------- drag and close

bool OrganizerWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the two list viewports are handled here; any other object goes straight to the base
  // filter.
  int s = -1;
  for (int i = 0; i < 2; ++i)
    if (watched == sides_[static_cast<std::size_t>(i)].list->viewport()) s = i;
  if (s < 0) return QMainWindow::eventFilter(watched, event);
  QListWidget* l = sides_[static_cast<std::size_t>(s)].list;
  const OrganSide which = static_cast<OrganSide>(s);
  if (event->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(event);
    QListWidgetItem* item = l->itemAt(me->position().toPoint());
    // Only a left press on an item starts a drag; a press on empty space records nothing.
    if (me->button() == Qt::LeftButton && item) {
      dragSide_ = s;
      dragRow_ = l->row(item);
      const auto& entries = model_.entries(which);
      // The status text is set only when the row exists in the model.
      if (static_cast<std::size_t>(dragRow_) < entries.size())
        dragPanel_->setText(latin1(entries[static_cast<std::size_t>(dragRow_)].name).trimmed() + " ");
    }
  } else if (event->type() == QEvent::MouseMove && dragSide_ == s) {
    auto* me = static_cast<QMouseEvent*>(event);
    // The cursor turns horizontal while a source drag is past the right edge of its viewport,
    // heading for the destination, and is vertical otherwise.
    const bool beyond = s == 0 && me->position().x() > l->viewport()->width();
    l->viewport()->setCursor(beyond ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  } else if (event->type() == QEvent::MouseButtonRelease && dragSide_ == s) {
    auto* me = static_cast<QMouseEvent*>(event);
    const int from = dragRow_;
    // The drag state is cleared before acting, so a release without a matching press is ignored.
    dragSide_ = -1;
    dragRow_ = -1;
    dragPanel_->setText(" ");
    l->viewport()->unsetCursor();
    const QPoint at = me->position().toPoint();
    // Releasing to the right of the source viewport copies the entry whatever the height.
    // Releasing inside a viewport on a different row swaps the two entries.
    if (which == OrganSide::Source && at.x() > l->viewport()->width()) {
      dragToDestination(from);
    } else if (l->viewport()->rect().contains(at)) {
      QListWidgetItem* target = l->itemAt(at);
      if (target && l->row(target) != from) dragWithin(which, from, l->row(target));
    }
    // The press may have changed the current row, so the rename box is refreshed.
    showSelectedName(which);
  }
  // Every event is passed on, so the list's own selection handling still runs.
  return QMainWindow::eventFilter(watched, event);
}

void OrganizerWindow::closeEvent(QCloseEvent* event) {
  // The source is asked about first, then the destination. Cancel, or a save that fails, keeps the
  // window open; a side already saved stays saved.
  for (OrganSide s : {OrganSide::Source, OrganSide::Destination}) {
    if (!model_.modified(s) || model_.size(s) == 0) continue;
    switch (prompts_.askSave(QStringLiteral("Save %1 first?").arg(sideName(s)))) {
      case BankPrompts::SaveAnswer::Save:
        if (!saveList(s)) {
          event->ignore();
          return;
        }
        break;
      case BankPrompts::SaveAnswer::Discard: break;
      case BankPrompts::SaveAnswer::Cancel: event->ignore(); return;
    }
  }
  QMainWindow::closeEvent(event);
}

}  // namespace vantor::files::ui
