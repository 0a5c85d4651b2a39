/*
 * Builds one SoundColumn per sound, the two librarian buttons and two shared pop-over lists, and
 * ties every control to a handler that writes through the edit path. Each handler returns early
 * while filling() is true, so refilling the controls from the record sends nothing. The Filling
 * scope provides this and also enters the edit path's own Filling state. setField raises editing_
 * around the edit so that the EditListener callback ignores the panel's own changes; undo, redo
 * and edits from other windows refill a column through fieldChanged. markChanges compares each
 * field with the edit path's original value to colour or mark the changed controls. The key-mode
 * and curve lists are child widgets positioned at their label, and they close through eventFilter.
 */
#include "editors/program/program_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string_view>

#include "editors/program/controls/value_control.h"
#include "midi/edit_path.h"
#include "model/names/model_tables.h"

namespace vantor {

namespace {

// Field names of the record as the layout tables name them.
constexpr const char* kVolume = "Volume";
constexpr const char* kFxLevel = "FxLevel";
constexpr const char* kPan = "Pan";
constexpr const char* kOutput = "Output";
constexpr const char* kFxBus = "FxBus";
constexpr const char* kOverlap = "Overlap";
constexpr const char* kPortaRate = "PortaRate";
constexpr const char* kPortaCurve = "PortaCurve";
constexpr const char* kKeyMode = "KeyMode";

// Every EditField the panel builds resolves its field descriptor here, by name, from
// keyboardFields().
const SoundField& field(const char* name) { return requireField(keyboardFields(), name); }

// Builds the string from the pointer and the length, so the view does not need a terminating null.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// The ClickPanel rules depend on the dynamic properties down and changed; markChanges re-polishes
// a widget after it flips changed so that the rule applies.
const char* const kPanelStyle =
    "QFrame#column { background: #2b2d33; border: 1px solid #15161a; border-radius: 4px; }"
    "QLabel { color: #d8d8d8; }"
    "QLabel:disabled { color: #a8a8a8; }"
    "vantor--ClickPanel { background: #3a3d45; border: 1px outset #5a5e68; padding: 1px 3px; }"
    "vantor--ClickPanel[down=\"true\"] { border: 1px inset #5a5e68; background: #30323a; }"
    // A value that differs from the program as received or loaded.
    "vantor--ClickPanel[changed=\"true\"] { color: #ff9a5a; }"
    "QLabel[role=\"caption\"] { color: #9aa0ab; font-size: 8pt; }"
    "QLabel[role=\"value\"] { color: #f0c060; }"
    "QPushButton { background: #3a3d45; color: #e4e4e4; border: 1px solid #5a5e68; "
    "border-radius: 3px; padding: 2px 8px; }"
    "QPushButton:pressed { background: #30323a; }"
    "QPushButton:disabled { color: #80838a; border-color: #44474f; }";

}  // namespace

// --------------------------------------------------------------- ProgramPanel

// Scoped: while it lives the panel is being filled and no handler sends.
class ProgramPanel::Filling {
 public:
  // A counter rather than a flag, so Filling scopes can nest; filling() stays true until the
  // outermost scope ends. The edit path's Filling is entered only when an edit path exists.
  explicit Filling(ProgramPanel& p) : panel_(p), guard_(&p) {
    ++panel_.filling_;
    if (p.context_.edits) edits_.emplace(*p.context_.edits);
  }
  ~Filling() { --panel_.filling_; }

 private:
  ProgramPanel& panel_;
  FillGuard guard_;
  std::optional<EditPath::Filling> edits_;
};

ProgramPanel::ProgramPanel(AppContext& context, ProgramRecord& record, QWidget* parent)
    : QWidget(parent), context_(context), record_(record) {
  setObjectName("ProgramPanel");
  setMouseTracking(true);
  setStyleSheet(kPanelStyle);
  // Without a scheduler the columns receive a null timers pointer.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  // Registering makes fieldChanged and recordChanged hear about undo, redo and other windows'
  // edits; the destructor unregisters.
  if (context_.edits) context_.edits->addListener(this);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);

  // The librarian buttons at the left of the program list.
  auto* side = new QVBoxLayout;
  prgLib_ = new QPushButton("Lib", this);
  prgLib_->setObjectName("SSCommandLib");
  prgLib_->setToolTip("Open Program Librarian");
  fxLib_ = new QPushButton("FX", this);
  fxLib_->setObjectName("SSCommandFxLib");
  fxLib_->setToolTip("Open Effect Librarian");
  // The opener is looked up at click time, so a later setOpeners takes effect without
  // reconnecting.
  connect(prgLib_, &QPushButton::clicked, this, [this] {
    if (openers_.programLibrarian) openers_.programLibrarian();
  });
  connect(fxLib_, &QPushButton::clicked, this, [this] {
    if (openers_.effectLibrarian) openers_.effectLibrarian();
  });
  side->addWidget(prgLib_);
  side->addWidget(fxLib_);
  side->addStretch(1);
  layout->addLayout(side);

  // Every column gets stretch factor 1, so the sounds share the width equally.
  for (int s = 0; s < kSoundCount; ++s) {
    auto* column = new SoundColumn(s, timers_.get(), this);
    columns_[static_cast<std::size_t>(s)] = column;
    connectColumn(s);
    layout->addWidget(column, 1);
  }

  auto makeList = [this](const char* name, auto names) {
    // A child widget laid over the panel, not a popup: it never grabs the
    // mouse, so a click elsewhere reaches its target and hides the list.
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    list->setToolTip("Click Right Mouse to close");
    list->setAccessibleName(name == std::string_view("sndkmc") ? "Key mode" : "Sweep curve");
    for (auto n : names) list->addItem(latin1(n));
    // Sizes the list to show every row without scrolling: the widest entry plus 12 pixels, and the
    // row height times the row count plus 6.
    list->setFixedSize(list->sizeHintForColumn(0) + 12, list->sizeHintForRow(0) * list->count() + 6);
    // Both the list and its viewport are filtered, because mouse presses arrive at the viewport
    // while key and focus events arrive at the list.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    list->hide();
    return list;
  };
  // The lists are created after the columns; until both exist, eventFilter passes every event on.
  sndkmc_ = makeList("sndkmc", kKeyModeNames);
  sndcurv_ = makeList("sndcurv", kPortaCurveNames);
  // One list serves all columns, so listSound_, set by openList, says which sound the chosen row
  // is for.
  connect(sndkmc_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { chooseKeyMode(listSound_, sndkmc_->row(item)); });
  connect(sndcurv_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { chooseCurve(listSound_, sndcurv_->row(item)); });

  updateOpenable();
  Show_Program();
}

ProgramPanel::~ProgramPanel() {
  // A list may still be open, and then the application-wide filter from openList is still
  // installed.
  qApp->removeEventFilter(this);
  if (context_.edits) context_.edits->removeListener(this);
}

void ProgramPanel::connectColumn(int s) {
  SoundColumn& c = *columns_[static_cast<std::size_t>(s)];
  for (ClickPanel* caption : c.captions) {
    connect(caption, &ClickPanel::rightClicked, this, [this, s](const QPoint& at) {
      if (openers_.soundMenu) openers_.soundMenu(s, at);
    });
  }
  // Handlers.
  connect(c.sndvolV, &ValueControl::Change, this, [this, s](int v) { valueChanged(s, kVolume, v); });
  connect(c.sndfxlV, &ValueControl::Change, this, [this, s](int v) { valueChanged(s, kFxLevel, v); });
  connect(c.sndratV, &ValueControl::Change, this, [this, s](int v) { valueChanged(s, kPortaRate, v); });
  connect(c.sndpan, &ValueControl::Change, this, [this, s](int v) { valueChanged(s, kPan, v); });
  connect(c.sndovl, &ValueControl::Change, this, [this, s](int v) { valueChanged(s, kOverlap, v); });
  // A drag or a held arrow is one step of the edit history.
  for (ValueControl* control : {static_cast<ValueControl*>(c.sndvolV), static_cast<ValueControl*>(c.sndfxlV),
                                static_cast<ValueControl*>(c.sndratV), static_cast<ValueControl*>(c.sndpan),
                                static_cast<ValueControl*>(c.sndovl)}) {
    // beginStep and endStep bracket a gesture, so all Change signals between them become one undo
    // step.
    connect(control, &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(control, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
  }
  connect(c.sndout, &ClickPanel::clicked, this, [this, s] { outputClicked(s); });
  connect(c.sndbus, &ClickPanel::clicked, this, [this, s] { busClicked(s); });
  connect(c.sndenb, &EnableLed::clicked, this, [this, s] { enableClicked(s); });
  connect(c.sndtyp, &ClickPanel::clicked, this, [this, s] { typeClicked(s); });
  connect(c.sndkbmd, &ClickPanel::clicked, this, [this, s] { openKeyModeList(s); });
  connect(c.sndcrv, &ClickPanel::clicked, this, [this, s] { openCurveList(s); });
  connect(c.sndkbd, &ClickPanel::clicked, this, [this, s] {
    // This sets the current sound even while filling, because this handler has no filling() check.
    context_.state.currentSound = s;
    if (openers_.keyboardZones) openers_.keyboardZones(s);
  });
  connect(c.sndgrp, &ClickPanel::clicked, this, [this, s] { waveClicked(s); });
  connect(c.sngedit, &QPushButton::clicked, this, [this, s] { editClicked(s); });
  connect(c.sndvol, &ClickPanel::clicked, this, [this, s] { editClicked(s); });
  connect(c.Image1, &ClickPanel::doubleClicked, this, [this, s] { editClicked(s); });
  for (ClickPanel* p : {c.sndgrp, c.Image1}) {
    connect(p, &ClickPanel::rightClicked, this, [this, s](const QPoint& at) {
      if (openers_.soundMenu) openers_.soundMenu(s, at);
    });
  }
  // The group label is a plain QLabel, so its menu comes through customContextMenuRequested, and
  // the local position is mapped to the screen for soundMenu.
  c.SndGv->setContextMenuPolicy(Qt::CustomContextMenu);
  QLabel* group = c.SndGv;
  connect(group, &QWidget::customContextMenuRequested, this, [this, s, group](const QPoint& pos) {
    if (openers_.soundMenu) openers_.soundMenu(s, group->mapToGlobal(pos));
  });
}

void ProgramPanel::setOpeners(ProgramPanelOpeners openers) {
  openers_ = std::move(openers);
  updateOpenable();
}

// Controls that open windows of other parts are enabled only when that window exists.
void ProgramPanel::updateOpenable() {
  prgLib_->setEnabled(static_cast<bool>(openers_.programLibrarian));
  fxLib_->setEnabled(static_cast<bool>(openers_.effectLibrarian));
  for (int s = 0; s < kSoundCount; ++s) {
    SoundColumn& c = *columns_[static_cast<std::size_t>(s)];
    // A drum sound sends both the edit button and the wave panel to the drum editor; a keyboard
    // sound uses the sound editor and wave selection.
    const bool drum = sound(s).DrumMode != 0;
    const bool editor = drum ? static_cast<bool>(openers_.drumEditor) : static_cast<bool>(openers_.soundEditor);
    c.sngedit->setEnabled(editor);
    c.sndkbd->setEnabled(static_cast<bool>(openers_.keyboardZones));
    const bool wave = drum ? static_cast<bool>(openers_.drumEditor) : static_cast<bool>(openers_.waveSelection);
    // The wave panel is never disabled, only its cursor changes, and its right click still opens
    // the sound menu.
    c.sndgrp->setCursor(wave ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
}

// Fills all columns in one Filling scope and marks changes after it closes. updateOpenable follows
// because DrumMode may have changed.
void ProgramPanel::Show_Program() {
  {
    Filling filling(*this);
    for (int s = 0; s < kSoundCount; ++s) showColumn(s);
  }
  for (int s = 0; s < kSoundCount; ++s) markChanges(s);
  updateOpenable();
}

void ProgramPanel::showColumn(int s) {
  SoundColumn& c = *columns_[static_cast<std::size_t>(s)];
  const SoundRecord& snd = sound(s);
  const bool drum = snd.DrumMode != 0;
  const names::ModelTables* tables = context_.tables;
  c.sndenb->setLit(snd.Enabled != 0);
  if (drum) {
    // A drum column keeps its value controls' last values; they are only hidden below.
    c.sndtyp->setText("DM");
    c.sndgrp->setText(" Drums ");
    c.SndGv->setText(" Drums ");
  } else {
    c.sndtyp->setText("KBD");
    // A wave or group the model's lists do not have leaves the text as it was.
    if (tables) {
      const std::string& wave = tables->waveName(snd.WaveGroup, snd.WaveNumber);
      if (!wave.empty()) c.sndgrp->setText(" " + latin1(wave));
      const std::string& group = tables->groupName(snd.WaveGroup);
      if (!group.empty()) c.SndGv->setText(" " + latin1(group));
    }
    c.sndvolV->setValue(snd.Volume);
    // The label reads back the control's value after setValue, so it shows what the control holds
    // rather than the raw record field.
    c.sndvol->setText(QString::number(c.sndvolV->value()));
    c.sndfxlV->setValue(snd.FxLevel);
    c.sndfxl->setText(QString::number(c.sndfxlV->value()));
    c.sndratV->setValue(snd.PortaRate);
    c.sndrat->setText(QString::number(c.sndratV->value()));
    c.sndpan->setValue(snd.Pan);
    c.sndpan->setCaption(latin1(listEntry(kPanNames, snd.Pan)));
    c.sndovl->setValue(snd.Overlap);
    c.sndovl->setCaption(QString::number(snd.Overlap));
    c.sndout->setText(latin1(listEntry(kOutputNames, snd.Output)));
    c.sndbus->setText(latin1(listEntry(kFxBusNames, snd.FxBus)));
    c.sndkbmd->setText(latin1(listEntry(kKeyModeNames, snd.KeyMode)));
    c.sndcrv->setText(latin1(listEntry(kPortaCurveNames, snd.PortaCurve)));
    // Shows the key range as two note names, for example the low key's name, then " <> ", then the
    // high key's name.
    c.sndkbd->setText(QString::fromStdString(noteName(snd.KeyLow) + " <> " + noteName(snd.KeyHigh)));
  }
  const std::initializer_list<QWidget*> values = {c.sndvolV, c.sndvol, c.sndfxlV, c.sndfxl, c.sndratV,
                                                  c.sndrat,  c.sndpan, c.sndout,  c.sndbus, c.sndovl,
                                                  c.sndkbd,  c.sndkbmd, c.sndcrv};
  // The same list serves both cases, so a column switching between drum and keyboard mode shows or
  // hides all of its value controls together.
  for (QWidget* w : values) w->setVisible(!drum);
  for (QLabel* l : c.captions) l->setVisible(!drum);
}

void ProgramPanel::setField(int s, const char* name, int value, bool force) {
  if (!context_.edits) return;
  ++editing_;
  // editing_ is raised around this call, so the fieldChanged this edit triggers returns early. The
  // control already shows the value. Without an edit path nothing is stored and nothing is marked.
  context_.edits->set(EditField::programSound(s, field(name)), value, force);
  --editing_;
  markChanges(s);
}

// Every control of the column shows whether its value differs from the
// program as received or loaded; a slider's OrgVal is that value.
void ProgramPanel::markChanges(int s) {
  EditPath* edits = context_.edits;
  if (!edits) return;
  SoundColumn& c = *columns_[static_cast<std::size_t>(s)];
  // Only a field with an original value updates OrgVal and the moved mark; a field without one
  // leaves the control as it was.
  const auto original = [&](ValueControl* control, const char* name) {
    if (const auto v = edits->originalValue(EditField::programSound(s, field(name)))) {
      control->setOrgVal(*v);
      control->setMoved(control->value() != *v);
    }
  };
  original(c.sndvolV, kVolume);
  original(c.sndfxlV, kFxLevel);
  original(c.sndratV, kPortaRate);
  original(c.sndpan, kPan);
  original(c.sndovl, kOverlap);
  // The style is re-polished only when the property actually flips. Qt style sheets do not
  // re-evaluate property selectors on their own, so without unpolish and polish the colour would
  // not change.
  const auto mark = [&](QWidget* w, std::initializer_list<const char*> names) {
    bool changed = false;
    // A widget counts as changed if any of its fields differs; the loop stops asking after the
    // first.
    for (const char* name : names) changed = changed || edits->changed(EditField::programSound(s, field(name)));
    if (w->property("changed").toBool() == changed) return;
    w->setProperty("changed", changed);
    w->style()->unpolish(w);
    w->style()->polish(w);
  };
  mark(c.sndout, {kOutput});
  mark(c.sndbus, {kFxBus});
  mark(c.sndkbmd, {kKeyMode});
  mark(c.sndcrv, {kPortaCurve});
  mark(c.sndkbd, {"KeyLow", "KeyHigh"});
  mark(c.sndtyp, {"DrumMode"});
  mark(c.sndgrp, {"WaveGroup", "WaveNumber"});
  // The LED takes its changed state through setChanged instead of the style-sheet property.
  c.sndenb->setChanged(edits->changed(EditField::programSound(s, field("Enabled"))));
}

void ProgramPanel::fieldChanged(const EditField& f, int) {
  // The panel's own edits already show; an undo, a redo or another window's
  // edit refills the column.
  if (editing_ || f.record != EditRecord::Program || f.soundIndex < 0 || f.soundIndex >= kSoundCount) return;
  {
    // Only the affected column is refilled, inside a Filling, so the Change signals raised by its
    // setValue calls send nothing back.
    Filling filling(*this);
    showColumn(f.soundIndex);
  }
  markChanges(f.soundIndex);
  // The edit may have toggled DrumMode, which changes which editor the column's controls can open.
  updateOpenable();
}

void ProgramPanel::recordChanged(EditRecord record) {
  // A whole new program record refills every column.
  if (record == EditRecord::Program) Show_Program();
}

void ProgramPanel::valueChanged(int s, const char* name, int value) {
  // Change signals raised while Show_Program or fieldChanged set values arrive here during filling
  // and are dropped.
  if (filling()) return;
  context_.state.currentSound = s;
  SoundColumn& c = *columns_[static_cast<std::size_t>(s)];
  // The edit is stored and sent before the caption is updated; only the field named here has its
  // label rewritten.
  setField(s, name, value);
  const std::string_view n = name;
  if (n == kVolume) c.sndvol->setText(QString::number(value));
  else if (n == kFxLevel) c.sndfxl->setText(QString::number(value));
  else if (n == kPortaRate) c.sndrat->setText(QString::number(value));
  else if (n == kPan) c.sndpan->setCaption(latin1(listEntry(kPanNames, value)));
  else if (n == kOverlap) c.sndovl->setCaption(QString::number(value));
}

void ProgramPanel::outputClicked(int s) {
  if (filling()) return;
  context_.state.currentSound = s;
  // L/R -> OFF -> AUX -> L/R.
  const int next[3] = {2, 0, 1};
  const int now = sound(s).Output;
  // Cycles 0 to 2, 2 to 1 and 1 to 0; any value outside 0 to 2 restarts at 0.
  const int v = now >= 0 && now <= 2 ? next[now] : 0;
  columns_[static_cast<std::size_t>(s)]->sndout->setText(latin1(listEntry(kOutputNames, v)));
  setField(s, kOutput, v);
}

void ProgramPanel::busClicked(int s) {
  if (filling()) return;
  context_.state.currentSound = s;
  const int now = sound(s).FxBus;
  // Cycles 0, 1, 2, 3 and back to 0; a value outside 0 to 3 restarts at 0.
  const int v = now >= 0 && now < 3 ? now + 1 : 0;
  columns_[static_cast<std::size_t>(s)]->sndbus->setText(latin1(listEntry(kFxBusNames, v)));
  setField(s, kFxBus, v);
}

void ProgramPanel::enableClicked(int s) {
  if (filling()) return;
  context_.state.currentSound = s;
  setField(s, "Enabled", sound(s).Enabled ? 0 : 1);
  // The LED reads the record after setField rather than using the toggled value, so it shows
  // whatever the edit path left in the record.
  columns_[static_cast<std::size_t>(s)]->sndenb->setLit(sound(s).Enabled != 0);
}

void ProgramPanel::typeClicked(int s) {
  if (filling()) return;
  context_.state.currentSound = s;
  const int newMode = sound(s).DrumMode ? 0 : 1;
  setField(s, "DrumMode", newMode);
  // Only the switch to drum mode closes the keyboard windows. Show_Program then hides or shows the
  // column's value controls and updates the openers.
  if (newMode == 1 && openers_.closeKeyboardWindows) openers_.closeKeyboardWindows(s);
  Show_Program();
}

void ProgramPanel::openKeyModeList(int s) {
  // Both are public, so the sound index is checked here before column() and sound() are used.
  if (s >= 0 && s < kSoundCount) openList(s, sndkmc_, column(s).sndkbmd, sound(s).KeyMode);
}

void ProgramPanel::openCurveList(int s) {
  if (s >= 0 && s < kSoundCount) openList(s, sndcurv_, column(s).sndcrv, sound(s).PortaCurve);
}

// Opens a hidden list at its label with the current value selected.
void ProgramPanel::openList(int s, QListWidget* list, QWidget* label, int current) {
  if (filling()) return;
  context_.state.currentSound = s;
  listSound_ = s;
  {
    // Selecting the current row inside a Filling means any handler reached through the selection
    // change sees filling() and sends nothing.
    Filling positioning(*this);
    list->setCurrentRow(current);
  }
  // The list is the panel's child (it goes with the panel), kept inside it.
  QWidget* host = this;
  // The label's top-left corner in panel coordinates is clamped so that the list stays inside the
  // panel. For example, with the panel 600 wide, the list 150 wide and the label at x 520, the
  // list lands at x 450.
  QPoint at = mapFromGlobal(label->mapToGlobal(QPoint(0, 0)));
  at.setX(std::clamp(at.x(), 0, std::max(0, host->width() - list->width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, host->height() - list->height())));
  list->move(at);
  list->raise();
  list->show();
  list->setFocus();
  // While a list is open, every event in the application passes through eventFilter, so a click
  // anywhere can close it. hideLists removes the filter.
  qApp->installEventFilter(this);
}

void ProgramPanel::hideLists() {
  // The filter is removed before hiding, so the focus-out events from hiding do not come back
  // through it.
  qApp->removeEventFilter(this);
  // Hiding the focused list takes its focus: that FocusOut finds both hidden.
  if (sndkmc_->isVisible()) sndkmc_->hide();
  if (sndcurv_->isVisible()) sndcurv_->hide();
}

void ProgramPanel::chooseKeyMode(int s, int mode) { chooseFromList(s, sndkmc_, kKeyMode, mode); }
void ProgramPanel::chooseCurve(int s, int curve) { chooseFromList(s, sndcurv_, kPortaCurve, curve); }

// An entry chosen in a hidden list: send it, store it and show it on the label.
void ProgramPanel::chooseFromList(int s, QListWidget* list, const char* name, int value) {
  // A row outside the list's range, such as -1 for no item, is ignored, as is any choice made
  // while filling.
  if (filling() || s < 0 || s >= kSoundCount || value < 0 || value >= list->count()) return;
  hideLists();
  context_.state.currentSound = s;
  // Unlike the slider and button handlers, this call passes force.
  setField(s, name, value, true);
  SoundColumn& c = *columns_[static_cast<std::size_t>(s)];
  (list == sndkmc_ ? c.sndkbmd : c.sndcrv)->setText(list->item(value)->text());
}

void ProgramPanel::editClicked(int s) {
  context_.state.currentSound = s;
  // Drum and keyboard sounds open different editors; with no opener for the sound's mode, nothing
  // happens.
  if (sound(s).DrumMode != 0) {
    if (openers_.drumEditor) openers_.drumEditor(s);
  } else if (openers_.soundEditor) {
    openers_.soundEditor(s);
  }
}

void ProgramPanel::waveClicked(int s) {
  context_.state.currentSound = s;
  if (sound(s).DrumMode != 0) {
    // With "Show All Drums" checked, a click on a drum sound's wave panel opens nothing; without a
    // showAllDrums opener, it counts as unchecked.
    const bool all = openers_.showAllDrums && openers_.showAllDrums();
    if (!all && openers_.drumEditor) openers_.drumEditor(s);
  } else if (openers_.waveSelection) {
    openers_.waveSelection(s);
  }
}

void ProgramPanel::mouseMoveEvent(QMouseEvent* e) {
  // The signal is sent on every move over the panel itself, because mouse tracking is on.
  emit hovered();
  QWidget::mouseMoveEvent(e);
}

bool ProgramPanel::eventFilter(QObject* watched, QEvent* event) {
  if (!sndkmc_ || !sndcurv_) return QWidget::eventFilter(watched, event);  // still being built
  // onList covers only the lists and their viewports; clicks are matched below by ancestry, so
  // items and scroll bars also count.
  const bool onList = watched == sndkmc_ || watched == sndcurv_ || watched == sndkmc_->viewport() ||
                      watched == sndcurv_->viewport();
  const bool listOpen = sndkmc_->isVisible() || sndcurv_->isVisible();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      // A right click on a list closes it; a click anywhere else closes it
      // and goes on to its target.
      auto* w = qobject_cast<QWidget*>(watched);
      const bool inList = w && (sndkmc_->isAncestorOf(w) || sndcurv_->isAncestorOf(w) || w == sndkmc_ ||
                                w == sndcurv_);
      if (inList && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        hideLists();
        return true;
      }
      // The press is not consumed, so after the lists close the click still reaches the widget it
      // was aimed at.
      if (listOpen && !inList && w && w->isWidgetType()) hideLists();
      break;
    }
    case QEvent::KeyPress:
      if (onList && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hideLists();
        return true;
      }
      break;
    case QEvent::FocusOut:
      // The list hides when it loses the focus (not when its own popup-less
      // window merely deactivates on the way to a click inside it).
      if (onList && listOpen && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) hideLists();
      break;
    default: break;
  }
  // Every other event, and each event after the handling above, goes on to the base class.
  return QWidget::eventFilter(watched, event);
}

}  // namespace vantor
