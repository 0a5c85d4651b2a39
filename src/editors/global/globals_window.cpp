/*
 * Global settings window: fourteen slider rows tied by field name to the global record, General
 * MIDI and MIDI Out toggles, a device-inquiry panel, and the editor's transmit channel and
 * program-select option. Slider moves and toggle clicks go through setGlobal to the edit path,
 * while Show_Global redraws everything from the shared state under a filling counter, so that
 * redrawing sends nothing. As an edit and transfer listener, the window redraws on global changes
 * that are not its own; the editing_ counter marks its own. Activation redraws it and requests the
 * global settings when no transfer is running. Deactivation, from closing the window or from it
 * losing activation, sends a mode select that matches qsMode.
 */
#include "editors/global/globals_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "editors/program/program_panel.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"

namespace vantor {

namespace {

// Throws for a name the global table lacks; the constructor looks up every row, so a bad name in
// rows_ fails when the window is built.
const GlobalField& row(const char* name) {
  const GlobalField* f = findGlobalField(name);
  if (!f) throw std::logic_error(std::string("no global field ") + name);
  return *f;
}

const char* const kGmHover = "General Midi Mode  ON/OFF.";
const char* const kMoutHover = "Midi Out Connector Assignment.";
const char* const kClkHover = "Click for Device Inquiry.";

}  // namespace

GlobalsWindow::GlobalsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("Globals");
  setWindowTitle("QuadraSynth Global Settings");
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  // Each entry holds the slider's object name (its value label gets "p" appended), the global
  // field name, the caption and the hover text; the order is the grid's row order.
  rows_ = {
      {"G_Tune", "MasterPitch", "Master Pitch",
       "Master Pitch - Overall Global Transpose of All Sounds in Semitones"},
      {"G_FTune", "MasterTune", "Master Tune", "Master Tune - Overall Global Tuning of All Sounds. (-99 to +99 Steps)"},
      {"G_keyS", "KeyboardSetting1", "Keyboard Setting 1", "Keyboard Setting 1"},
      {"G_keyC", "KeyboardSetting2", "Keyboard Setting 2", "Keyboard Setting 2"},
      {"G_keyT", "KeyboardTranspose", "Keyboard Transpose", " Keyboard Transpose"},
      {"G_keyM", "KeyboardSetting4", "Keyboard Setting 4", "Keyboard Setting 4"},
      {"G_contv0", "ControllerA", "Controller A", "Controller A - Assignment of Continuous Controller"},
      {"G_contv1", "ControllerB", "Controller B", "Controller B"},
      {"G_contv2", "ControllerC", "Controller C", "Controller C"},
      {"G_contv3", "ControllerD", "Controller D", "Controller D"},
      {"G_Ped0", "Pedal1", "Pedal 1", "Pedal 1 - Assignment of Continuous Controller to Foot "},
      {"G_Ped1", "Pedal2", "Pedal 2", "Pedal 2"},
      {"G_mps", "ProgramSelect", "Midi Program Select",
       "Midi Program Select - Channel On Which QS Will Receive Prg Change Commands."},
      {"G_mgc", "MixGroupChannel", "Mix Group Channel",
       "Mix Group - Channel on Which QS will Play Assigned Programs in the Mix"},
  };

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  int r = 0;
  for (SliderRow& s : rows_) {
    const GlobalField& f = row(s.field);
    auto* caption = new QLabel(s.caption, this);
    s.slider = new iScrollSiderH(this);
    s.slider->setObjectName(s.control);
    s.slider->setMin(f.min);
    s.slider->setMax(f.max);
    s.slider->setMinimumWidth(220);
    s.slider->setAccessibleName(s.caption);
    s.slider->setToolTip(s.hover);
    s.slider->Set_me(timers_.get());
    s.value = new QLabel(this);
    s.value->setObjectName(QString(s.control) + "p");
    // Wide enough for "Ch 16", the longest value text.
    s.value->setMinimumWidth(fontMetrics().horizontalAdvance("Ch 16") + 8);
    grid->addWidget(caption, r, 0);
    grid->addWidget(s.slider, r, 1);
    grid->addWidget(s.value, r, 2);
    const char* field = s.field;
    QLabel* label = s.value;
    // While filling, only the label changes; otherwise the new value is sent as well.
    connect(s.slider, &ValueControl::Change, this, [this, field, label](int v) {
      label->setText(valueText(field, v));  // the label follows first
      if (filling_ == 0) setGlobal(field, v);
    });
    if (context_.edits) {
      // Each drag is bracketed as one step of the edit path; these are connected only when an edit
      // path exists.
      connect(s.slider, &ValueControl::gestureStarted, this, [this] { context_.edits->beginStep(); });
      connect(s.slider, &ValueControl::gestureEnded, this, [this] { context_.edits->endStep(); });
    }
    // Lets eventFilter show this slider's hover text.
    s.slider->installEventFilter(this);
    ++r;
  }
  layout->addLayout(grid);

  auto* toggles = new QHBoxLayout;
  const auto toggle = [&](const char* name, const char* caption, const char* hover) {
    toggles->addWidget(new QLabel(caption, this));
    auto* p = new ClickPanel(this);
    p->setObjectName(name);
    p->setToolTip(hover);
    p->setAccessibleName(caption);
    p->setMinimumWidth(fontMetrics().horizontalAdvance("THRU") + 16);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->installEventFilter(this);
    toggles->addWidget(p);
    return p;
  };
  gm_ = toggle("G_Gm", "General MIDI", kGmHover);
  mout_ = toggle("G_Mout", "MIDI Out", kMoutHover);
  connect(gm_, &ClickPanel::clicked, this, &GlobalsWindow::toggleGeneralMidi);
  connect(mout_, &ClickPanel::clicked, this, &GlobalsWindow::toggleMidiOut);
  clk_ = new ClickPanel(this);
  clk_->setObjectName("G_clk");
  clk_->setText("Int 48 kHz");
  clk_->setToolTip(kClkHover);
  clk_->installEventFilter(this);
  // A click asks the instrument for its identity through the host; the panel's text is fixed.
  connect(static_cast<ClickPanel*>(clk_), &ClickPanel::clicked, this, [this] {
    if (context_.host) context_.host->Device_Inquiry();
  });
  toggles->addStretch(1);
  toggles->addWidget(clk_);
  layout->addLayout(toggles);

  auto* editor = new QHBoxLayout;
  chan_ = new QComboBox(this);
  chan_->setObjectName("chan");
  for (int c = 1; c <= 16; ++c) chan_->addItem(QString("Channel %1").arg(c));
  chan_->setToolTip("VANTOR Global Transmit Channel");
  chan_->setAccessibleName("VANTOR Global Transmit Channel");
  // Index 0..15 is the channel of "Channel 1".."Channel 16"; choosing the current one again, or an
  // index out of range, does nothing. Only the editor setting changes, and nothing is sent.
  connect(chan_, &QComboBox::activated, this, [this](int index) {
    EditorSettings& settings = context_.state.settings;
    if (filling_ > 0 || index == settings.transmitChannel || index < 0 || index > 15) return;
    settings.transmitChannel = index;
  });
  check1_ = new QCheckBox("Let VANTOR Handle Midi Program Select", this);
  check1_->setObjectName("Check1");
  check1_->setToolTip("VANTOR will change MIDI PROGRAM SELECT seting automaticaly according to QS Mode.");
  connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
    // Checked stores 0 and unchecked stores -1; Show_Global shows it checked exactly when the
    // value is 0.
    context_.state.settings.noProgramSelect = on ? 0 : -1;
  });
  close_ = new QPushButton("Close", this);
  close_->setObjectName("SSCommand2");
  // Closing first puts the instrument back into the editor's mode, then hides the window.
  connect(close_, &QPushButton::clicked, this, [this] {
    deactivated();
    hide();
  });
  editor->addWidget(chan_);
  editor->addWidget(check1_);
  editor->addStretch(1);
  editor->addWidget(close_);
  layout->addLayout(editor);

  hover_ = new QLabel(this);  // the window's status line: the hover texts
  hover_->setObjectName("status");
  hover_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(hover_);

  // Registered here and removed in the destructor.
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
  Show_Global();
  adjustSize();
  // Centred on the primary screen once adjustSize has given the window its size.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

GlobalsWindow::~GlobalsWindow() {
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

// ProgramSelect: 0 is OFF, 1 is ON, and n of 2 or more shows "Ch n-1", so 3 shows "Ch 2".
// MixGroupChannel: 0 is OFF and n shows "Ch n", so 3 shows "Ch 3".
QString GlobalsWindow::valueText(const char* field, int value) {
  const std::string_view f = field;
  if (f == "ProgramSelect") {
    if (value == 0) return "OFF";
    if (value == 1) return "ON";
    return QString("Ch %1").arg(value - 1);
  }
  if (f == "MixGroupChannel") return value == 0 ? QString("OFF") : QString("Ch %1").arg(value);
  return QString::number(value);
}

// Found by the slider's object name ("MasterPitch"), or nullptr.
iScrollSiderH* GlobalsWindow::slider(const char* control) const {
  for (const SliderRow& s : rows_)
    if (std::string_view(s.control) == control) return s.slider;
  return nullptr;
}

QLabel* GlobalsWindow::valueLabel(const char* control) const {
  for (const SliderRow& s : rows_)
    if (std::string_view(s.control) == control) return s.value;
  return nullptr;
}

void GlobalsWindow::Show_Global() {
  // While filling_ is above zero, the sliders' Change handlers and the toggles send nothing; the
  // guard and EditPath::Filling cover the rest of the redraw.
  ++filling_;
  {
    FillGuard guard(this);
    std::optional<EditPath::Filling> edits;
    if (context_.edits) edits.emplace(*context_.edits);
    const GlobalRecord& g = context_.state.global;
    for (SliderRow& s : rows_) {
      const GlobalField& f = row(s.field);
      const int v = f.get(g);
      // A value outside the slider's range leaves it as it is.
      if (v < f.min || v > f.max) continue;
      s.slider->setValue(v);
      s.value->setText(valueText(s.field, v));
    }
    // An out-of-range setting shows the nearest channel: -3 shows Channel 1.
    chan_->setCurrentIndex(std::clamp(context_.state.settings.transmitChannel, 0, 15));
    check1_->setChecked(context_.state.settings.noProgramSelect == 0);
  }
  --filling_;
  // Runs after the counter is back to zero; it only sets the texts.
  showToggles();
}

void GlobalsWindow::showToggles() {
  const GlobalRecord& g = context_.state.global;
  gm_->setText(g.GeneralMidi == 1 ? "ON" : "OFF");
  mout_->setText(g.MidiOut == 0 ? "OFF" : "THRU");
}

// editing_ tells fieldChanged that the change is this window's own, so the window is not redrawn
// in the middle of a drag.
void GlobalsWindow::setGlobal(const char* field, int value) {
  if (!context_.edits) return;
  ++editing_;
  context_.edits->set(EditField::globalField(row(field)), value, true);
  --editing_;
}

void GlobalsWindow::toggleGeneralMidi() {
  if (filling_ > 0) return;
  // The current state is read from the panel's text: "OFF" sends 1, anything else sends 0. The
  // text is then redrawn from the record.
  const bool on = gm_->text() == "OFF";
  setGlobal("GeneralMidi", on ? 1 : 0);
  showToggles();
}

void GlobalsWindow::toggleMidiOut() {
  if (filling_ > 0) return;
  // Any text other than "THRU" sends 1, so a panel not yet drawn also turns THRU on.
  const bool thru = mout_->text() != "THRU";
  setGlobal("MidiOut", thru ? 1 : 0);
  showToggles();
}

void GlobalsWindow::fieldChanged(const EditField& field, int) {
  // Ignores changes to other records and the echo of this window's own edits.
  if (editing_ == 0 && field.record == EditRecord::Global) Show_Global();
}

void GlobalsWindow::recordChanged(EditRecord record) {
  if (record == EditRecord::Global) Show_Global();
}

// Activation asks for the present global settings; a transfer that is running
// is left alone (the window then shows what it has).
void GlobalsWindow::activated() {
  Show_Global();
  // A receive starts only when receiveState is Idle.
  if (context_.transfers && context_.state.receiveState == TransferState::Idle) context_.transfers->Receive_Global();
}

// Leaving the window puts the instrument back into the editor's mode.
void GlobalsWindow::deactivated() {
  if (!context_.host) return;
  switch (context_.state.qsMode) {
    // Program sends mode 0 and Mix sends mode 1; EditProgramInMix sends nothing.
    case QsMode::Program: context_.host->Mode_Select(0); break;
    case QsMode::Mix: context_.host->Mode_Select(1); break;
    case QsMode::EditProgramInMix: break;
  }
}

void GlobalsWindow::changeEvent(QEvent* e) {
  // Acts only while the window is visible, so activation changes of a hidden window do nothing.
  if (e->type() == QEvent::ActivationChange && isVisible()) {
    if (isActiveWindow()) activated();
    else deactivated();
  }
  QWidget::changeEvent(e);
}

// The hover texts go to the window's own status line.
bool GlobalsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter)
    if (auto* w = qobject_cast<QWidget*>(watched)) hover_->setText(w->toolTip());
  // The event is passed on and not consumed, so the watched widget still handles it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace vantor
