/*
 * Edits a drum machine's drumset and trigger setup dumps received as SysEx and sends them back.
 * DmEditorWindow keeps the last received dumps in drumset_ and setup_; DM_Received stores each by
 * kind and refreshes the grid, edits from the note bar or a TriggerWindow change bytes in those
 * buffers, and sendDrumset and sendSetup send them through the window's own output port. Messages
 * arrive through the window's own input port, posted onto the scheduler, or through the controller
 * input, which Show routes to the editor and Hide restores. TriggerWindow holds no data of its own
 * and reads and writes the editor's setup dump.
 */
#include "tools/dm_editor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/scheduler.h"
#include "model/program.h"
#include "tools/keyboard_player.h"

namespace vantor::tools {

namespace {
// How long an auditioned note sounds before editNote's scheduled note-off.
constexpr Millis kAuditionLength{400};
constexpr int kFootRows = 2;
const char* const kFootCaptions[kFootRows] = {" FootSw Closing:", " FootSw Held:"};
const char* const kValueTips[kTriggerFields] = {"Gain", "Curve", "Cross Talk", "Noice Floor", "Decay"};

// Maps a grid row to the drumset byte holding its note: rows below kDmTriggers use consecutive
// trigger note offsets, the next row the foot-switch closing note and the last the held note.
std::size_t noteOffset(int row) {
  if (row < kDmTriggers) return kTriggerNoteOffset + static_cast<std::size_t>(row);
  return row == kDmTriggers ? kFootClosingOffset : kFootHeldOffset;
}

// Builds the flat bordered buttons used as value panels; they never take keyboard focus, and are
// at least wide enough for a note name such as "C#-2".
QPushButton* panel(QWidget* parent, const QString& tip) {
  auto* b = new QPushButton(parent);
  b->setFlat(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(tip);
  b->setStyleSheet("QPushButton { border: 1px solid palette(mid); padding: 1px 4px; }"
                   "QPushButton:pressed { border-style: inset; }");
  b->setMinimumWidth(b->fontMetrics().horizontalAdvance("C#-2") + 12);
  return b;
}
}  // namespace

// --- Trigger window ----------------------------------------------------------

TriggerWindow::TriggerWindow(DmEditorWindow& editor, int trigger)
    : QDialog(&editor, Qt::Tool), editor_(editor), trigger_(trigger) {
  setObjectName("Trig");
  setWindowTitle(QString("Trigger %1").arg(trigger + 1));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int f = 0; f < kTriggerFields; ++f) {
    auto* head = new QLabel(kTriggerFieldNames[f], this);
    head->setAlignment(Qt::AlignCenter);
    sliders_[f] = new QSlider(Qt::Vertical, this);
    sliders_[f]->setRange(0, 127);
    sliders_[f]->setMinimumHeight(140);
    sliders_[f]->setAccessibleName(kTriggerFieldNames[f]);
    values_[f] = new QLabel(this);
    values_[f]->setAlignment(Qt::AlignCenter);
    values_[f]->setFrameShape(QFrame::Panel);
    values_[f]->setFrameShadow(QFrame::Sunken);
    values_[f]->setMinimumWidth(values_[f]->fontMetrics().horizontalAdvance("127") + 10);
    grid->addWidget(head, 0, f);
    grid->addWidget(sliders_[f], 1, f, Qt::AlignHCenter);
    grid->addWidget(values_[f], 2, f);
    // sliderMoved updates the number during a drag; valueChanged updates it too and also writes
    // the value into the editor.
    connect(sliders_[f], &QSlider::sliderMoved, this,
            [this, f](int v) { values_[f]->setText(QString::number(v)); });
    connect(sliders_[f], &QSlider::valueChanged, this, [this, f](int v) {
      values_[f]->setText(QString::number(v));
      // filling_ is set while refresh loads the sliders, so loading values neither writes them
      // back nor triggers an auto send.
      if (!filling_) editor_.setTriggerValue(trigger_, f, v, editor_.autoSend());
    });
  }
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  autoSend_ = new QCheckBox("Auto Send", this);
  connect(autoSend_, &QCheckBox::toggled, this, [this](bool on) { editor_.setAutoSend(on); });
  send_ = new QPushButton("Send", this);
  send_->setToolTip("Send Setup to DM");
  connect(send_, &QPushButton::clicked, this, [this] { editor_.sendSetup(); });
  row->addWidget(autoSend_);
  row->addStretch(1);
  row->addWidget(send_);
  layout->addLayout(row);
  installNotePlayer(this);
  refresh();
}

void TriggerWindow::refresh() {
  filling_ = true;
  // Until a trigger setup has been received the numbers stay blank and both send controls are
  // disabled.
  const bool sendable = editor_.setupSendable();
  for (int f = 0; f < kTriggerFields; ++f) {
    const int v = dmByte(editor_.triggerSetupDump(), triggerFieldOffset(trigger_, f));
    sliders_[f]->setValue(v);
    values_[f]->setText(sendable ? QString::number(v) : QString());
  }
  send_->setEnabled(sendable);
  autoSend_->setEnabled(sendable);
  autoSend_->setChecked(editor_.autoSend());
  filling_ = false;
}

// --- DM editor ---------------------------------------------------------------

DmEditorWindow::DmEditorWindow(AppContext& context, DrumPads& pads, ShortSender play,
                               std::function<void()> padsChanged, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      context_(context),
      pads_(pads),
      play_(std::move(play)),
      padsChanged_(std::move(padsChanged)) {
  setObjectName("DMedit");
  setAttribute(Qt::WA_DeleteOnClose);  // "Done" unloads it: its ports close
  setWindowTitle("DM Editor");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  combo1_ = new QComboBox(this);
  for (const char* m : kDmModelNames) combo1_->addItem(m);
  combo1_->setToolTip("Select Drum Machine Model");
  dmName_ = new QLineEdit(this);
  dmName_->setMaxLength(static_cast<int>(kDrumsetNameLength));
  dmName_->setToolTip("Drumset name");
  dmName_->setMinimumWidth(dmName_->fontMetrics().horizontalAdvance("MMMMMMMMMMMMMM") / 2 + 40);
  connect(dmName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The name is written into the drumset buffer as Latin-1 on each edit; the line edit's maximum
    // length holds it to kDrumsetNameLength characters.
    setDrumsetName(drumset_, text.toLatin1().toStdString());
  });
  top->addWidget(combo1_);
  top->addWidget(dmName_, 1);
  layout->addLayout(top);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel("Note", this), 0, 2);
  for (int f = 0; f < kTriggerFields; ++f) {
    auto* h = new QLabel(kTriggerFieldNames[f], this);
    h->setAlignment(Qt::AlignCenter);
    grid->addWidget(h, 0, 3 + f);
  }
  for (int r = 0; r < kDmTriggers + kFootRows; ++r) {
    Row& row = rows_[r];
    const bool trigger = r < kDmTriggers;
    grid->addWidget(new QLabel(trigger ? QString::number(r + 1) : QString(), this), r + 1, 0);
    row.name = new QLineEdit(this);
    row.name->setAccessibleName(trigger ? QString("Trigger %1 name").arg(r + 1) : kFootCaptions[r - kDmTriggers]);
    if (trigger) {
      // Trigger names come from the shared pads and edits go straight back into them, with
      // padsChanged_ told after each edit; the two foot-switch rows show fixed read-only captions
      // instead.
      row.name->setText(QString::fromLatin1(pads_[r].name.c_str()));
      connect(row.name, &QLineEdit::textEdited, this, [this, r](const QString& text) {
        pads_[r].name = text.toLatin1().toStdString();
        if (padsChanged_) padsChanged_();
      });
    } else {
      row.name->setText(kFootCaptions[r - kDmTriggers]);
      row.name->setReadOnly(true);
      row.name->setFrame(false);
    }
    grid->addWidget(row.name, r + 1, 1);
    row.note = panel(this, "Note Ass");
    // Trigger and foot rows edit their note byte up to kDmNoteMax, while the root note uses
    // kDmRootMax.
    connect(row.note, &QPushButton::clicked, this, [this, r] { editNote(noteOffset(r), kDmNoteMax, false); });
    grid->addWidget(row.note, r + 1, 2);
    // Foot-switch rows have only a name and a note, no trigger value panels.
    if (!trigger) continue;
    for (int f = 0; f < kTriggerFields; ++f) {
      row.values[f] = panel(this, kValueTips[f]);
      row.values[f]->setMinimumWidth(row.values[f]->fontMetrics().horizontalAdvance("127") + 14);
      // Every value panel of a row opens that row's trigger window rather than editing in place.
      connect(row.values[f], &QPushButton::clicked, this, [this, r] { openTrigger(r); });
      grid->addWidget(row.values[f], r + 1, 3 + f);
    }
  }
  layout->addLayout(grid);

  auto* rootRow = new QHBoxLayout;
  rootRow->addWidget(new QLabel(" Root Note:", this));
  rootN_ = panel(this, "Root note");
  connect(rootN_, &QPushButton::clicked, this,
          [this] { editNote(kDrumsetRootOffset, kDmRootMax, true); });
  rootRow->addWidget(rootN_);
  noteBar_ = new QScrollBar(Qt::Horizontal, this);
  noteBar_->setAccessibleName("Note");
  noteBar_->setToolTip("Note");
  noteBar_->hide();
  connect(noteBar_, &QScrollBar::valueChanged, this, [this](int v) {
    // editing_ of 0 means no target; editNote sets it so while it prepares the bar's range and
    // value, so that setup stores nothing.
    if (!noteBar_->isVisible() || editing_ == 0) return;
    setDmByte(drumset_, editing_, v);
    // Trigger and foot notes are displayed offset by kDmNoteBase and the root as its raw value;
    // every row whose note byte is editing_ gets the new name.
    const QString name = QString::fromStdString(noteName(editingRoot_ ? v : v + kDmNoteBase));
    if (editingRoot_)
      rootN_->setText(name);
    else
      for (int r = 0; r < kDmTriggers + kFootRows; ++r)
        if (noteOffset(r) == editing_) rows_[r].note->setText(name);
    label4_->setText(" Note # " + QString::number(v));
  });
  rootRow->addWidget(noteBar_, 1);
  label4_ = new QLabel(this);
  label4_->setMinimumWidth(label4_->fontMetrics().horizontalAdvance(" Note # 127") + 6);
  rootRow->addWidget(label4_);
  layout->addLayout(rootRow);

  auto* midi = new QGridLayout;
  gl_ = new QComboBox(this);
  for (int c = 1; c <= 16; ++c) gl_->addItem(QString("Channel %1").arg(c));
  gl_->setToolTip("Global Chn.");
  check1_ = new QCheckBox("VANTOR ", this);
  check1_->setToolTip("Use Vantor External Controller Midi Interface setup");
  cbi_ = new QComboBox(this);
  cbi_->setToolTip("Interface that Receives sysex data from DM");
  cbo_ = new QComboBox(this);
  cbo_->setToolTip("Interface that Transmits sysex and CC data to DM");
  // The port lists stay empty when there is no backend or listing throws MidiError; the selections
  // below then become -1 and no port is opened.
  if (context_.backend) {
    try {
      for (const auto& n : context_.backend->inputNames()) cbi_->addItem(QString::fromStdString(n));
      for (const auto& n : context_.backend->outputNames()) cbo_->addItem(QString::fromStdString(n));
    } catch (const midi::MidiError&) {
    }
  }
  midi->addWidget(new QLabel("Global Chn.", this), 0, 0);
  midi->addWidget(gl_, 0, 1);
  midi->addWidget(check1_, 0, 2);
  midi->addWidget(new QLabel("MIDI In (DM)", this), 1, 0);
  midi->addWidget(cbi_, 1, 1, 1, 2);
  midi->addWidget(new QLabel("MIDI Out (DM) ", this), 2, 0);
  midi->addWidget(cbo_, 2, 1, 1, 2);
  midi->setColumnStretch(1, 1);
  layout->addLayout(midi);

  auto* buttons = new QGridLayout;
  const char* captions[] = {"Get Program Buffer", "Send As Edit Buffer", "Get Setup from DM",
                            "Send Setup",         "Apply to VANTOR",     "Done"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(captions[i], this);
    b->setFocusPolicy(Qt::NoFocus);
    buttons_.push_back(b);
    buttons->addWidget(b, i / 3, i % 3);
  }
  button("Apply to VANTOR")->setToolTip("Apply to VANTOR Drum Calibration Setup.");
  layout->addLayout(buttons);
  state_ = new QLabel(this);
  state_->setWordWrap(true);
  layout->addWidget(state_);

  connect(button("Get Program Buffer"), &QPushButton::clicked, this, [this] {
    // The note panels stay blank until the requested drumset dump comes back through DM_Received.
    for (Row& r : rows_) r.note->setText({});
    sendOwn(dmRequest(modelIndex(), channelIndex(), kDmRequestDrumset));
  });
  connect(button("Get Setup from DM"), &QPushButton::clicked, this, [this] {
    for (int r = 0; r < kDmTriggers; ++r)
      for (QPushButton* v : rows_[r].values) v->setText({});
    sendOwn(dmRequest(modelIndex(), channelIndex(), kDmRequestTriggerSetup));
  });
  connect(button("Send As Edit Buffer"), &QPushButton::clicked, this, &DmEditorWindow::sendDrumset);
  connect(button("Send Setup"), &QPushButton::clicked, this, &DmEditorWindow::sendSetup);
  connect(button("Apply to VANTOR"), &QPushButton::clicked, this, &DmEditorWindow::applyToVantor);
  connect(button("Done"), &QPushButton::clicked, this, &QWidget::close);
  // These stay disabled until DM_Received has stored a dump they can use.
  for (const char* c : {"Send As Edit Buffer", "Send Setup", "Apply to VANTOR"}) button(c)->setEnabled(false);

  // Loading: "DM 5", channel 1, then the settings file.
  combo1_->setCurrentIndex(1);
  gl_->setCurrentIndex(0);
  DmEditSettings settings;
  // If the file cannot be read, settings keeps its defaults, the same model 1 and channel 0 set
  // just above.
  readDmEditSettings(context_.home / kDmEditFile, settings, cbi_->count(), cbo_->count());
  combo1_->setCurrentIndex(settings.model);
  gl_->setCurrentIndex(settings.channel);
  // With an empty list the index becomes -1, leaving no entry selected.
  cbi_->setCurrentIndex(std::min(settings.inputDevice, cbi_->count() - 1));
  cbo_->setCurrentIndex(std::min(settings.outputIndex, cbo_->count() - 1));
  // With act false only the check box and the input list's enabled state change; the own input
  // port is opened next, and only when the controller input is not used.
  setUseEditorInput(settings.useEditorInput, false);
  if (!settings.useEditorInput && cbi_->count() > 0) openInput(cbi_->currentIndex());
  if (cbo_->count() > 0) openOutput(cbo_->currentIndex());
  // These are connected after loading, and activated fires only on a user's choice, so loading
  // opens each port once.
  connect(cbo_, &QComboBox::activated, this, &DmEditorWindow::openOutput);
  connect(cbi_, &QComboBox::activated, this, [this](int position) {
    // While the controller input is in use the input list is disabled and a choice opens nothing.
    if (cbi_->isEnabled()) openInput(position);
  });
  connect(check1_, &QCheckBox::clicked, this, [this](bool on) { setUseEditorInput(on, true); });
  installNotePlayer(this);
}

DmEditorWindow::~DmEditorWindow() {
  // The ports close first so no further messages arrive; the route is then restored if Show
  // changed it and no Hide has put it back.
  in_.reset();
  out_.reset();
  if (routing_) context_.setControllerRoute(savedRouting_);
}

QPushButton* DmEditorWindow::button(const QString& caption) const {
  // Buttons are found by caption, so a caption changed in the constructor's list must change at
  // every lookup too.
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

int DmEditorWindow::modelIndex() const { return std::clamp(combo1_->currentIndex(), 0, 2); }
int DmEditorWindow::channelIndex() const { return std::clamp(gl_->currentIndex(), 0, 15); }

void DmEditorWindow::openOutput(int position) {
  out_.reset();
  if (!context_.backend) return;
  try {
    out_ = context_.backend->openOutput(position);
  } catch (const midi::MidiError&) {
    out_.reset();
  }
  // An open failure, by exception or a null port, leaves out_ empty so sendOwn sends nothing, and
  // is reported in the status label and a warning box.
  if (!out_) {
    state_->setText(midi::MidiHost::kOutOpenFailed);
    QMessageBox::warning(this, windowTitle(), midi::MidiHost::kOutOpenFailed);
    return;
  }
  // Once the output is open it receives the text message for the current model and channel.
  sendOwn(dmTextMessage(modelIndex(), channelIndex()));
}

void DmEditorWindow::openInput(int position) {
  closeInput();
  if (!context_.backend || !context_.scheduler) return;
  Scheduler* scheduler = context_.scheduler;
  // The receiver holds only a weak pointer to alive_; a posted task that runs after alive_ is gone
  // finds it expired and does nothing.
  std::weak_ptr<int> alive = alive_;
  auto receiver = [this, scheduler, alive](SysexString message) {
    // Filtered realtime messages are dropped before posting, so they never reach the scheduler.
    if (midi::isFilteredRealtime(message)) return;
    scheduler->post([this, alive, m = std::move(message)] {
      if (alive.expired()) return;
      // A device-inquiry reply goes to the program's inquiry handler first.
      if (m.size() > 2 && static_cast<unsigned char>(m[2]) == 0x7F && midi::isDeviceInquiryReply(m) &&
          context_.host && context_.host->events().inquiryReply)
        context_.host->events().inquiryReply(m);
      // While the window lives, every posted message reaches DM_Received, after any inquiry
      // forwarding.
      DM_Received(m);
    });
  };
  try {
    in_ = context_.backend->openInput(position, receiver);
  } catch (const midi::MidiError&) {
    in_.reset();
  }
  if (!in_) {
    state_->setText(midi::MidiHost::kInOpenFailed);
    QMessageBox::warning(this, windowTitle(), midi::MidiHost::kInOpenFailed);
  }
}

void DmEditorWindow::closeInput() { in_.reset(); }

void DmEditorWindow::setUseEditorInput(bool on, bool act) {
  check1_->setChecked(on);
  cbi_->setEnabled(!on);
  if (!act) return;
  if (on) {
    // Switching to the controller input closes the own port; if the controller input is off in the
    // settings, nothing arrives and the label says so.
    closeInput();
    if (!context_.state.settings.controllerInEnabled)
      state_->setText("The controller input is off: switch it on in \"Midi Setup\".");
  } else if (cbi_->count() > 0) {
    openInput(cbi_->currentIndex());
  }
}

void DmEditorWindow::sendOwn(const SysexString& message) {
  if (!out_) return;
  try {
    out_->send(message);
  } catch (const midi::MidiError& e) {
    // A send failure only shows the error text; the stored dump is unchanged.
    state_->setText(QString::fromStdString(e.what()));
  }
}

bool DmEditorWindow::setupSendable() const { return dmDumpKind(setup_) == DmDump::TriggerSetup; }

void DmEditorWindow::DM_Received(const SysexString& message) {
  switch (dmDumpKind(message)) {
    case DmDump::Drumset:
      // Each dump replaces the previous one of its kind; messages of no known kind change nothing.
      drumset_ = message;
      showDrumset();
      button("Send As Edit Buffer")->setEnabled(true);
      button("Apply to VANTOR")->setEnabled(true);
      break;
    case DmDump::TriggerSetup:
      setup_ = message;
      showSetup();
      button("Send Setup")->setEnabled(true);
      // Open trigger windows reload so their sliders match the new setup.
      for (TriggerWindow* t : triggers_)
        if (t) t->refresh();
      break;
    case DmDump::None:
      break;
  }
}

void DmEditorWindow::showDrumset() {
  dmName_->setText(QString::fromLatin1(tools::drumsetName(drumset_).c_str()));
  for (int r = 0; r < kDmTriggers + kFootRows; ++r)
    rows_[r].note->setText(
        QString::fromStdString(noteName(dmByte(drumset_, noteOffset(r)) + kDmNoteBase)));
  rootN_->setText(QString::fromStdString(noteName(dmByte(drumset_, kDrumsetRootOffset))));
}

void DmEditorWindow::showSetup() {
  for (int t = 0; t < kDmTriggers; ++t)
    for (int f = 0; f < kTriggerFields; ++f)
      rows_[t].values[f]->setText(QString::number(dmByte(setup_, triggerFieldOffset(t, f))));
}

void DmEditorWindow::setTriggerValue(int trigger, int field, int value, bool send) {
  // Edits are ignored until a trigger setup has been received, and triggers out of range are
  // dropped.
  if (!setupSendable() || trigger < 0 || trigger >= kDmTriggers) return;
  setDmByte(setup_, triggerFieldOffset(trigger, field), value);
  // The panel shows the byte as read back from setup_ after setDmByte.
  rows_[trigger].values[field]->setText(QString::number(dmByte(setup_, triggerFieldOffset(trigger, field))));
  if (send) sendSetup();
}

void DmEditorWindow::sendSetup() {
  if (!setupSendable()) return;
  // DM_Checksum runs on the stored dump right before each send, after any edits from
  // setTriggerValue.
  DM_Checksum(setup_);
  sendOwn(setup_);
}

void DmEditorWindow::sendDrumset() {
  if (dmDumpKind(drumset_) != DmDump::Drumset) return;
  DM_Checksum(drumset_);
  sendOwn(drumset_);
}

void DmEditorWindow::applyToVantor() {
  if (dmDumpKind(drumset_) != DmDump::Drumset) return;
  // Only the notes of pads below kDmTriggers are set; names are shared through the row editors,
  // and pads from kDmTriggers on are not touched.
  for (int t = 0; t < kDmTriggers; ++t)
    pads_[t].note = std::clamp(dmByte(drumset_, noteOffset(t)) + kDmNoteBase, 0, 127);
  if (padsChanged_) padsChanged_();
}

TriggerWindow* DmEditorWindow::openTrigger(int trigger) {
  if (trigger < 0 || trigger >= kDmTriggers) return nullptr;
  // Each trigger window is created once, parented to the editor, and reused; later opens refresh
  // and raise it.
  if (!triggers_[trigger]) triggers_[trigger] = new TriggerWindow(*this, trigger);
  triggers_[trigger]->refresh();
  triggers_[trigger]->show();
  triggers_[trigger]->raise();
  return triggers_[trigger];
}

void DmEditorWindow::editNote(std::size_t offset, int maximum, bool root) {
  if (dmDumpKind(drumset_) != DmDump::Drumset) return;
  editing_ = 0;  // no store while the bar is set up
  editingRoot_ = root;
  noteBar_->setRange(0, maximum);
  noteBar_->setValue(dmByte(drumset_, offset));
  noteBar_->show();
  editing_ = offset;
  label4_->setText(" Note # " + QString::number(noteBar_->value()));
  // The audition note uses the same base as the display: trigger notes add kDmNoteBase, the root
  // does not.
  const int note = std::clamp(root ? noteBar_->value() : noteBar_->value() + kDmNoteBase, 0, 127);
  if (!play_) return;
  // Heard on the instrument, and ended after a moment.
  const int channel = std::clamp(context_.state.editChannel, 0, 15);
  play_(0x90 + channel, note, std::clamp(context_.state.playVelocity, 1, 127));
  // The delayed note-off captures a copy of the sender, not the window, which WA_DeleteOnClose may
  // have deleted by the time it runs.
  auto play = play_;
  if (context_.scheduler)
    context_.scheduler->callAfter(kAuditionLength, [play, channel, note] { play(0x80 + channel, note, 0); });
  else
    play_(0x80 + channel, note, 0);
}

void DmEditorWindow::saveSettings() {
  DmEditSettings s;
  s.useEditorInput = check1_->isChecked();
  // A -1 index from an empty list is saved as 0.
  s.inputDevice = std::max(0, cbi_->currentIndex());
  s.outputIndex = std::max(0, cbo_->currentIndex());
  s.channel = channelIndex();
  s.model = modelIndex();
  std::string error;
  if (!writeDmEditSettings(context_.home / kDmEditFile, s, &error))
    state_->setText(QString("\"%1\" could not be written: %2").arg(kDmEditFile, QString::fromStdString(error)));
}

bool DmEditorWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
      // The drum machine's SysEx may come through the controller input.
      if (!routing_) {
        // The route in effect before the first Show is kept so Hide and the destructor can restore
        // it; routing_ stops a second Show from overwriting it.
        savedRouting_ = context_.controllerRoute();
        context_.setControllerRoute(midi::ControllerRoute::DrumModuleEditor);
        routing_ = true;
      }
      break;
    case QEvent::Hide:
      if (routing_) {
        // The old route comes back only while the route is still the editor's, so a route chosen
        // elsewhere while the window was shown is kept.
        if (context_.controllerRoute() == midi::ControllerRoute::DrumModuleEditor)
          context_.setControllerRoute(savedRouting_);
        routing_ = false;
      }
      for (TriggerWindow* t : triggers_)
        if (t) t->hide();
      // Settings are written on every hide, including the close by "Done".
      saveSettings();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

}  // namespace vantor::tools
