/*
 * Provides a window that picks a keyboard sound's wave group and wave from the model's name
 * tables. refresh rebuilds both column lists from the record under a filling guard, so filling
 * sends nothing. A click on a group sends WaveGroup and opens an edit step, and the next wave
 * click sends WaveNumber and closes it. Anything that moves the focus away also closes that open
 * step, including deactivation, hiding, switching sound, outside changes to the fields and a new
 * program. Revert pairs hold every sound's group and wave from the last show or activation.
 */
#include "editors/program/wave_select_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editors/program/press_watcher.h"
#include "model/names/model_tables.h"
#include "model/program.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

// The explicit length keeps embedded or missing null characters from cutting the text.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// The assert catches an unknown field name in debug builds. The result is dereferenced in every
// build.
const SoundField& soundField(const char* name) {
  const SoundField* f = findKeyboardField(name);
  Q_ASSERT(f);
  return *f;
}

// A list that shows its entries in columns, filled top to bottom.
QListWidget* columnList(QWidget* parent, const char* name, const char* accessible) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setAccessibleName(accessible);
  // Top-to-bottom flow with wrapping turns the list into columns that grow sideways.
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// Every column as wide as the list's longest name, so no name is cut.
void fitColumns(QListWidget* list) {
  const QFontMetrics metrics = list->fontMetrics();
  // Columns are never narrower than the text "GRP 00", even for short or empty lists.
  int widest = metrics.horizontalAdvance("GRP 00");
  for (int row = 0; row < list->count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text()));
  // Adds the width of two spaces between columns and 2 px of row height.
  list->setGridSize(QSize(widest + metrics.horizontalAdvance("  "), metrics.height() + 2));
}

}  // namespace

WaveSelectWindow::WaveSelectWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("sndsel");
  auto* layout = new QVBoxLayout(this);
  groups_ = columnList(this, "grplist", "Wave groups");
  groups_->setToolTip("Wave group of the sound");
  waves_ = columnList(this, "wavlist", "Waves of the group");
  waves_->setToolTip("Wave of the sound");
  // The stretch factors share the height 2 : 3 between groups and waves.
  layout->addWidget(groups_, 2);
  layout->addWidget(waves_, 3);
  auto* buttons = new QHBoxLayout;
  revert_ = new QPushButton("Revert", this);
  revert_->setToolTip("Back to the group and wave the sound had when the window was opened");
  close_ = new QPushButton("Close", this);
  buttons->addWidget(revert_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  // At least 4890 x 2460 twips.
  setMinimumSize(326, 164);
  resize(560, 420);

  connect(groups_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Group items carry the group number in UserRole, because the list shows only named groups and
    // the row need not match the number.
    if (item) chooseGroup(item->data(Qt::UserRole).toInt());
  });
  connect(waves_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // A wave is chosen by its row, which is its position in the group's wave list.
    if (item) chooseWave(waves_->row(item));
  });
  // The wave list's right button opens its menu and leaves the selection as it is.
  (new PressWatcher(this))->watch(waves_->viewport(), true);
  waves_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(waves_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { waveMenu()->exec(waves_->viewport()->mapToGlobal(at)); });
  connect(revert_, &QPushButton::clicked, this, &WaveSelectWindow::revert);
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);

  // Listeners registered here are removed in the destructor.
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
  tools::installNotePlayer(this);
  refresh();
}

WaveSelectWindow::~WaveSelectWindow() {
  // An open group step is ended before the listeners go away.
  closeGroupStep();
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

void WaveSelectWindow::showSound(int sound) {
  if (sound < 0 || sound >= kSoundCount) return;
  // Moving to another sound ends the step left open by a group choice on the old sound.
  if (sound != sound_) closeGroupStep();
  sound_ = sound;
  refresh();
  // Revert pairs are retaken for all four sounds each time the window is shown.
  recordRevertPairs();
  show();
  raise();
  activateWindow();
}

void WaveSelectWindow::refresh() {
  // filling_ keeps the click handlers from sending, and the Filling object quiets the edit path
  // while the lists are rebuilt.
  ++filling_;
  std::optional<EditPath::Filling> quiet;
  if (context_.edits) quiet.emplace(*context_.edits);
  setWindowTitle(QString("WAVE SELECT (Sound %1)").arg(sound_ + 1));
  const SoundRecord& s = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
  // The group list is built each time: the model or a group's names may have changed.
  groups_->clear();
  if (const names::ModelTables* tables = context_.tables) {
    for (int g : tables->waveGroupsWithNames()) {
      auto* item = new QListWidgetItem(latin1(tables->groupName(g)), groups_);
      item->setData(Qt::UserRole, g);
    }
  }
  fitColumns(groups_);
  // The wave row is selected only after fillWaves, because the row index refers to the freshly
  // filled list.
  selectGroupRow(s.WaveGroup);
  fillWaves(s.WaveGroup);
  selectWaveRow(s.WaveNumber);
  --filling_;
}

// The waves of `group`; a group the lists do not offer shows none.
void WaveSelectWindow::fillWaves(int group) {
  waves_->clear();
  // Without name tables the list stays empty and keeps its old grid size.
  if (!context_.tables) return;
  for (const std::string& name : context_.tables->waveNames(group)) waves_->addItem(latin1(name));
  fitColumns(waves_);
}

void WaveSelectWindow::selectGroupRow(int group) {
  // The selection is cleared first, so a group that is not listed leaves nothing selected.
  groups_->clearSelection();
  groups_->setCurrentItem(nullptr);
  for (int row = 0; row < groups_->count(); ++row) {
    if (groups_->item(row)->data(Qt::UserRole).toInt() == group) {
      groups_->setCurrentRow(row);
      groups_->scrollToItem(groups_->item(row));
      return;
    }
  }
}

void WaveSelectWindow::selectWaveRow(int wave) {
  // A wave number outside the filled list leaves no row selected.
  waves_->clearSelection();
  waves_->setCurrentItem(nullptr);
  if (wave >= 0 && wave < waves_->count()) {
    waves_->setCurrentRow(wave);
    waves_->scrollToItem(waves_->item(wave));
  }
}

void WaveSelectWindow::setField(const char* name, int value, bool force) {
  if (!context_.edits) return;
  // editing_ makes fieldChanged ignore the echo of this window's own edit.
  ++editing_;
  context_.edits->set(EditField::programSound(sound_, soundField(name)), value, force);
  --editing_;
}

void WaveSelectWindow::chooseGroup(int group) {
  // Groups with no waves are refused, so a group can only be sent once it has a wave to choose.
  if (filling_ || !context_.tables || context_.tables->waveCount(group) == 0) return;
  context_.state.currentSound = sound_;
  // The group goes out at once; the wave chosen next joins its step.
  if (context_.edits && !groupStepOpen_) {
    context_.edits->beginStep();
    groupStepOpen_ = true;
  }
  // filling_ guards the list updates against re-entering the choice handlers.
  ++filling_;
  selectGroupRow(group);
  fillWaves(group);
  --filling_;
  setField("WaveGroup", group, true);
}

void WaveSelectWindow::chooseWave(int wave) {
  // The wave is checked both against the shown list and against the record's group count.
  if (filling_ || wave < 0 || wave >= waves_->count()) return;
  context_.state.currentSound = sound_;
  const SoundRecord& s = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
  // The wave list belongs to the group the record holds (refresh and chooseGroup keep them together).
  if (!context_.tables || wave >= context_.tables->waveCount(s.WaveGroup)) return;
  ++filling_;
  selectWaveRow(wave);
  --filling_;
  setField("WaveNumber", wave, true);
  // Sending the wave completes the group-and-wave step.
  closeGroupStep();
}

void WaveSelectWindow::revert() {
  if (filling_ || !context_.edits) return;
  // A pending step is closed first, so the revert forms a step of its own.
  closeGroupStep();
  const auto& pair = revertPairs_[static_cast<std::size_t>(sound_)];
  EditPath::Step step(*context_.edits);
  // A stored group with no waves reverts nothing. For a pair {3, 7}, group 3 is sent, then wave 7
  // if it is in the list.
  if (context_.tables && context_.tables->waveCount(pair[0]) > 0) {
    chooseGroup(pair[0]);
    chooseWave(pair[1]);
  }
  // This closes the step chooseGroup opened when chooseWave returned without closing it.
  closeGroupStep();
}

void WaveSelectWindow::closeGroupStep() {
  if (!groupStepOpen_) return;
  groupStepOpen_ = false;
  if (context_.edits) context_.edits->endStep();
}

void WaveSelectWindow::recordRevertPairs() {
  for (int s = 0; s < kSoundCount; ++s) {
    const SoundRecord& r = context_.state.program.Sound[static_cast<std::size_t>(s)];
    // All four sounds are stored, so reverting works after switching sounds.
    revertPairs_[static_cast<std::size_t>(s)] = {r.WaveGroup, r.WaveNumber};
  }
}

void WaveSelectWindow::activated() {
  refresh();
  recordRevertPairs();
}

// Deactivation closes the step, so a group choice does not share a step with edits made elsewhere.
void WaveSelectWindow::deactivated() { closeGroupStep(); }

void WaveSelectWindow::fieldChanged(const EditField& field, int) {
  // Ignores the window's own edits, other records, other sounds and non-sound fields. Only the two
  // wave fields cause a refill.
  if (editing_ || field.record != EditRecord::Program || field.soundIndex != sound_ || !field.sound) return;
  const std::string_view name = field.name();
  if (name == "WaveGroup" || name == "WaveNumber") {
    closeGroupStep();
    refresh();
  }
}

void WaveSelectWindow::recordChanged(EditRecord record) {
  if (record != EditRecord::Program) return;
  closeGroupStep();
  refresh();
}

// A received program also replaces the revert pairs, so Revert returns to the new program's waves.
void WaveSelectWindow::programReceived(const std::string&) {
  closeGroupStep();
  refresh();
  recordRevertPairs();
}

void WaveSelectWindow::changeEvent(QEvent* e) {
  // Activation changes are acted on only while the window is visible.
  if (e->type() == QEvent::ActivationChange && isVisible()) {
    if (isActiveWindow()) activated();
    else deactivated();
  }
  QWidget::changeEvent(e);
}

void WaveSelectWindow::hideEvent(QHideEvent* e) {
  closeGroupStep();
  QWidget::hideEvent(e);
}

QMenu* WaveSelectWindow::waveMenu() {
  // Assigning to the unique pointer destroys the previous menu, so each call builds a fresh one.
  waveMenu_ = std::make_unique<QMenu>(this);
  QAction* names = waveMenu_->addAction("Show Voice Names", this, [this] {
    if (voiceNames_) voiceNames_();
  });
  // The entry is disabled when no callback has been set.
  names->setEnabled(static_cast<bool>(voiceNames_));
  return waveMenu_.get();
}

}  // namespace vantor
