/*
 * Builds the drum editing windows of a program sound: a list of every drum of one sound, a window
 * for a single drum, a gang window that sets one parameter across all drums, and a voice chooser.
 * Each window reads the current program from the shared AppContext state, writes record changes
 * through the EditPath (context_.edits), and listens to it so an edit made anywhere refills the
 * windows showing that sound or drum. Two counters stop this loop from echoing: filling_ is raised
 * while a window copies records into its controls, so control signals write nothing, and editing_
 * is raised while a window writes, so its own listener callbacks skip the refill. The drum list
 * owns the other three windows, creates each on first use and hides them when it closes. Value
 * texts for every window come from drumValueText, and the list's DrumAudition sends a note-on on
 * press and the matching note-off on release.
 */
#include "editors/program/drum_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "editors/program/program_panel.h"
#include "editors/program/controls/value_control.h"
#include "editors/program/program_satellites.h"
#include "midi/midi_host.h"
#include "model/names/model_tables.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

// Takes the bytes one-to-one as Latin-1 with an explicit length, so the view needs no terminating
// zero and bytes above 127 map to the same code points.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Callers pass only names the field table knows; the result is a reference to the found entry.
const DrumField& drumField(std::string_view name) {
  const DrumField* f = findDrumField(name);
  Q_ASSERT(f);
  return *f;
}

// Output names for the single drum window's wording; the list's Output column uses kOutputNames
// instead, chosen by drumValueText's single flag.
constexpr std::array<std::string_view, 3> kSingleOutputNames = {"L / R", "AUX", "OFF"};
// Entries of the Mute Group combo, indexed by the MuteGroup value, so 0 shows OFF.
constexpr std::array<std::string_view, 4> kMuteNames = {"OFF", "1", "2", "3"};

// The column headers of the drum list, one a value column.
constexpr std::array<const char*, 13> kHeaders = {"Lev", "Pan", "Out", "FXLev", "Bus", "Pitch", "PVM",
                                                  "FVM", "VelCur", "Note", "AmpD", "MuteG", "NoteRg"};
// Tool and status tips of the value columns, in the same order as kHeaders and indexed by the same
// column number c as kColumns in the constructor.
constexpr std::array<const char*, 13> kDescriptions = {
    "Level Setting", "Panning", "Output Routing of the Drum Sound.",
    "The Amount of Sound that feeds the Effect Bus", "Effect Bus Routing.",
    "Trandpose/Tune Drum. +- One Octave (1/4 of half step)", "Pitch Modulation with Velocity.",
    "Filter Modulation with Velocity. Brightness Control.", "Velocity Curve to Control Dynamics of the Drum",
    "Assignment to a Single Note", "AMP Envelope Decay with Gate Mode (>99).",
    "Assignment of Multiple Drums to Share a Single Voice.", "Note Range Assignment of the Drum (0 -3.). "};

// A window's own status line shows the status tips of its controls.
bool showStatusTip(QEvent* e, QStatusBar* status) {
  // Only status tip events are taken, and only when the window has a status line; anything else
  // goes on to the caller's base event handling.
  if (e->type() != QEvent::StatusTip || !status) return false;
  const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
  if (tip.isEmpty()) return true;  // leaving a control keeps the text
  status->showMessage(tip);
  // Returning true for every status tip, empty or not, ends its handling here.
  return true;
}

// Creates the status line a window adds to its own layout; tips reach it through showStatusTip.
QStatusBar* makeStatusLine(QWidget* parent) {
  auto* status = new QStatusBar(parent);
  status->setSizeGripEnabled(false);
  status->setAccessibleName("Status line");
  return status;
}

// "&" in a menu caption shows as itself.
QString menuText(QString text) { return text.replace('&', "&&"); }

}  // namespace

// Starts one held note; any note still sounding is stopped first, so each audition object holds at
// most one note.
void DrumAudition::start(int channel, int note) {
  stop();
  // A missing host or a note outside 0..127 sends nothing and leaves nothing to stop.
  if (!context_.host || note < 0 || note > 127) return;
  channel = std::clamp(channel, 0, 15);
  // The note-on status is 0x90 plus the channel, e.g. channel 9 gives 0x99; the velocity stays at
  // 1 or above because a note-on with velocity 0 acts as a note-off in MIDI.
  context_.host->Send_Short(0x90 + channel, note, std::clamp(context_.state.playVelocity, 1, 127));
  // Remembered so stop() can send the matching note-off on the same channel.
  note_ = std::make_pair(channel, note);
}

void DrumAudition::stop() {
  if (!note_) return;
  const auto [channel, note] = *note_;
  // Cleared before sending, so a second stop() does nothing even when the host is gone.
  note_.reset();
  if (context_.host) context_.host->Send_Short(0x80 + channel, note, 0);
}

// Turns a stored drum value into the text shown for it; single picks the single drum window's
// wording where it differs from the list's. Unknown field names show the raw number.
QString drumValueText(std::string_view field, int v, bool single) {
  // Level 0 shows 6 and each step adds 3, e.g. 10 shows 36.
  if (field == "Level") return QString::number(v * 3 + 6);
  if (field == "Pan") return latin1(listEntry(kPanNames, v));
  if (field == "Output") return latin1(single ? listEntry(kSingleOutputNames, v) : listEntry(kOutputNames, v));
  // Halves go to the even neighbour.
  if (field == "FxLevel") return QString::number(static_cast<long>(std::nearbyint(v * 1.58)));
  // Bus numbers show from 1: v = 0 reads "1" in the single window and "BUS1" in the list.
  if (field == "FxBus") return single ? QString::number(v + 1) : QString("BUS%1").arg(v + 1);
  // Quarter steps, e.g. v = -6 shows -1.5.
  if (field == "Pitch") return QString::number(v * 0.25);
  if (field == "VelCurve") return latin1(single ? listEntry(kAmpVelCurveNames, v) : listEntry(kDrumVelCurveNames, v));
  if (field == "Note") return QString::fromStdString(noteName(v));
  // The gate time, one formula everywhere.
  if (field == "AmpDecay") return v <= 99 ? QString::number(v) : QString("G%1").arg((v - 100) * 5);
  // MuteGroup 0 reads OFF, any other value its number.
  if (field == "MuteGroup") return v == 0 ? QString("OFF") : QString::number(v);
  return QString::number(v);
}

// Group and voice names come from the model tables when present; the text starts with a space in
// both forms.
QString drumNameText(const AppContext& context, const DrumRecord& d) {
  if (context.tables) {
    const std::string& group = context.tables->drumGroupName(d.DrumGroup);
    const std::string& drum = context.tables->drumName(d.DrumGroup, d.DrumNumber);
    // Only when both names are non-empty; otherwise it falls back to numbers, e.g. group 2 voice 5
    // shows " Grp:2 / Vno:5".
    if (!group.empty() && !drum.empty()) return " " + latin1(group) + " / " + latin1(drum);
  }
  return QString(" Grp:%1 / Vno:%2").arg(d.DrumGroup).arg(d.DrumNumber);
}

// ------------------------------------------------------------------ DrumListWindow

DrumListWindow::DrumListWindow(AppContext& context, int sound, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      sound_(std::clamp(sound, 0, kSoundCount - 1)),
      audition_(context) {
  setObjectName("Drum");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  // Column 0 the audition buttons, 1 the names, then the values.
  constexpr int kFirstValue = 2;
  // Header c sits over value column c + kFirstValue, the same grid column its panels get below.
  for (std::size_t c = 0; c < kHeaders.size(); ++c) {
    auto* h = new QLabel(kHeaders[c], this);
    h->setAlignment(Qt::AlignCenter);
    grid->addWidget(h, 0, static_cast<int>(c) + kFirstValue);
  }
  // One watcher reports presses and releases of every audition button; the pressed handler maps
  // the widget back to its drum index by searching auditions_.
  auto* presses = new PressWatcher(this);
  connect(presses, &PressWatcher::pressed, this, [this](QWidget* w, Qt::MouseButton button) {
    for (int k = 0; k < kDrumCount; ++k)
      if (w == auditions_[static_cast<std::size_t>(k)]) auditionPressed(k, button);
  });
  // Any release stops the audition, whichever button was pressed.
  connect(presses, &PressWatcher::released, this, [this](QWidget*, Qt::MouseButton) { auditionReleased(); });
  // Each value panel is at least as wide as "Linear" plus 10 pixels.
  const int width = fontMetrics().horizontalAdvance("Linear") + 10;
  for (int k = 0; k < kDrumCount; ++k) {
    auto* play = new QToolButton(this);
    play->setObjectName(QString("Command3D1%1").arg(k));
    play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    play->setToolTip(QString("Click to Audition Drum %1").arg(k + 1));
    play->setStatusTip(play->toolTip());
    play->setAccessibleName(QString("Audition drum %1").arg(k + 1));
    presses->watch(play, true);
    auditions_[static_cast<std::size_t>(k)] = play;
    grid->addWidget(play, k + 1, 0);

    auto* name = new ClickPanel(this);
    name->setObjectName(QString("Dr_Group%1").arg(k));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setFrameShape(QFrame::Panel);
    name->setFrameShadow(QFrame::Sunken);
    // Wide enough for a long group and voice name.
    name->setMinimumWidth(fontMetrics().horizontalAdvance(" Percussion / Tambourine 2 "));
    name->setToolTip(QString("Drum %1 - Voice Assignment  (Group / Voice).").arg(k + 1));
    // The pop-up opens with the right button.
    name->setStatusTip(name->toolTip() + " Click Right Mouse to Copy/Paste Drum Tone or Gang Edit.");
    name->setAccessibleName(QString("Drum %1 voice").arg(k + 1));
    // A left click on a name selects the drum and opens the voice window for it.
    connect(name, &ClickPanel::clicked, this, [this, k] { nameClicked(k); });
    // The "Drum" pop-up.
    connect(name, &ClickPanel::rightClicked, this, [this, k](const QPoint& at) {
      // Records the drum as current before the menu runs.
      currentDrum_ = k;
      drumMenu(k)->exec(at);
    });
    names_[static_cast<std::size_t>(k)] = name;
    grid->addWidget(name, k + 1, 1);
    // One panel per value column; any of them opens the single drum window for drum k, not an
    // editor for that column.
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      auto* p = new ClickPanel(this);
      // Object names join the column's field name and the drum index, e.g. column "Pan" of drum 3
      // gives "Pan3".
      p->setObjectName(QString("%1%2").arg(kColumns[c]).arg(k));
      p->setFrameShape(QFrame::Panel);
      p->setFrameShadow(QFrame::Raised);
      p->setMinimumWidth(width);
      p->setToolTip(QString("Drum %1 - %2").arg(k + 1).arg(kDescriptions[c]));
      p->setStatusTip(p->toolTip());
      p->setAccessibleName(p->toolTip());
      connect(p, &ClickPanel::clicked, this, [this, k] { valueClicked(k); });
      values_[static_cast<std::size_t>(k)][c] = p;
      grid->addWidget(p, k + 1, static_cast<int>(c) + kFirstValue);
    }
  }
  layout->addLayout(grid);
  auto* bottom = new QHBoxLayout;
  // One Enabled switch per sound of the program, not only the sound this list shows; fill keeps
  // all of them current.
  for (int s = 0; s < kSoundCount; ++s) {
    auto* box = new QCheckBox(QString("Sound %1").arg(s + 1), this);
    box->setToolTip(QString("Sound Enable. Master switch ON/OFF for Sound %1").arg(s + 1));
    box->setStatusTip(box->toolTip());
    connect(box, &QCheckBox::toggled, this, [this, s](bool on) { enableToggled(s, on); });
    enables_[static_cast<std::size_t>(s)] = box;
    bottom->addWidget(box);
  }
  bottom->addStretch(1);
  auto* close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  status_ = makeStatusLine(this);
  layout->addWidget(status_);

  // Registers for edit and transfer notifications so fieldChanged, recordChanged and
  // programReceived can refill; the destructor removes both.
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
  tools::installNotePlayer(this);
  // The first fill runs after every control exists, since fill writes into each panel and switch.
  fill();
}

DrumListWindow::~DrumListWindow() {
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

// Bounds-checked lookup: at() throws std::out_of_range for a drum or column outside the arrays.
ClickPanel* DrumListWindow::valuePanel(int drum, int column) const {
  return values_.at(static_cast<std::size_t>(drum)).at(static_cast<std::size_t>(column));
}

void DrumListWindow::fill() {
  // filling_ is a counter, so nested fills keep enableToggled silent until the outermost one ends.
  ++filling_;
  // The EditPath::Filling guard lives until the function returns.
  std::optional<EditPath::Filling> quiet;
  if (context_.edits) quiet.emplace(*context_.edits);
  // Makes this list's sound the current sound on every refill.
  context_.state.currentSound = sound_;
  setWindowTitle(QString("Drum Edit: Sound %1").arg(sound_ + 1));
  const SoundRecord& s = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
  for (int k = 0; k < kDrumCount; ++k) {
    const DrumRecord& d = s.Drum[static_cast<std::size_t>(k)];
    names_[static_cast<std::size_t>(k)]->setText(drumNameText(context_, d));
    // Shows the current drum's name in blue and all others in black.
    names_[static_cast<std::size_t>(k)]->setStyleSheet(k == currentDrum_ ? "color: blue;" : "color: black;");
    // Each value goes through the named field's getter and drumValueText with single false, the
    // list's wording.
    for (std::size_t c = 0; c < kColumns.size(); ++c)
      values_[static_cast<std::size_t>(k)][c]->setText(drumValueText(kColumns[c], drumField(kColumns[c]).get(d)));
  }
  // Setting a switch emits toggled; enableToggled ignores it because filling_ is still raised
  // here.
  for (int i = 0; i < kSoundCount; ++i)
    enables_[static_cast<std::size_t>(i)]->setChecked(
        context_.state.program.Sound[static_cast<std::size_t>(i)].Enabled != 0);
  --filling_;
}

// Selects the drum on the instrument and shows it in the voice window.
void DrumListWindow::nameClicked(int drum) {
  if (drum < 0 || drum >= kDrumCount) return;
  currentDrum_ = drum;
  context_.state.currentSound = sound_;
  for (int k = 0; k < kDrumCount; ++k)
    names_[static_cast<std::size_t>(k)]->setStyleSheet(k == drum ? "color: blue;" : "color: black;");
  if (context_.edits) context_.edits->selectDrum(sound_, drum);
  // Created on first use and placed beside the list; later clicks reuse it and keep its position.
  if (!voice_) {
    voice_ = std::make_unique<DrumVoiceWindow>(context_);
    // Passes the stored Show Voice Names callback; setVoiceNames forwards later changes too.
    voice_->setVoiceNames(voiceNames_);
    placeBeside(voice_.get(), frameGeometry());
  }
  voice_->showDrum(sound_, drum);
}

void DrumListWindow::openGang() {
  if (!gang_) {
    gang_ = std::make_unique<DrumGangWindow>(context_, sound_);
    // Beside the list like the voice and single drum windows, a little lower each, so every caption shows.
    placeBeside(gang_.get(), frameGeometry().translated(0, 60));
  }
  // Each opening returns the gang window to the first parameter.
  gang_->chooseParameter(0);
  gang_->show();
  gang_->raise();
  gang_->activateWindow();
}

// Any value panel of a drum shows that drum in the single drum window, created on first use 30
// pixels lower than the list's frame.
void DrumListWindow::valueClicked(int drum) {
  if (drum < 0 || drum >= kDrumCount) return;
  currentDrum_ = drum;
  context_.state.currentSound = sound_;
  if (!single_) {
    single_ = std::make_unique<DrumWindow>(context_);
    placeBeside(single_.get(), frameGeometry().translated(0, 30));
  }
  single_->showDrum(sound_, drum);
}

// The mouse button is ignored; the note comes from the drum's current Note field.
void DrumListWindow::auditionPressed(int drum, Qt::MouseButton) {
  if (drum < 0 || drum >= kDrumCount) return;
  // Both buttons play on the edit channel: there is one output.
  const DrumRecord& d = context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum)];
  audition_.start(context_.state.editChannel, d.Note);
}

void DrumListWindow::auditionReleased() { audition_.stop(); }

// Builds a fresh menu on each call; assigning menu_ destroys the previous one, so the returned
// pointer stays valid until the next call.
QMenu* DrumListWindow::drumMenu(int drum) {
  drum = std::clamp(drum, 0, kDrumCount - 1);
  menu_ = std::make_unique<QMenu>(this);
  menu_->setObjectName("DrumMenu");
  // Copy, Paste, Initialize and Gang are enabled only when the sound is in drum mode (DrumMode
  // non-zero); Paste also needs a copied tone.
  const bool drumSound = context_.state.program.Sound[static_cast<std::size_t>(sound_)].DrumMode != 0;
  const Clipboards& clips = context_.state.clipboards;
  QAction* copy = menu_->addAction("&Copy Single Drum Tone", this, [this, drum] { copyDrumTone(drum); });
  // The Paste item names the copied tone; menuText doubles any & in that name so it shows as
  // itself instead of marking a shortcut.
  const QString paste = clips.drumTone ? "&Paste " + menuText(QString::fromStdString(clips.drumToneName))
                                       : QString("&Paste Single Drum Tone");
  QAction* pasteItem = menu_->addAction(paste, this, [this, drum] { pasteDrumTone(drum); });
  QAction* init = menu_->addAction("&Initialize Drum Tone", this, [this, drum] { initializeDrumTone(drum); });
  QAction* gang = menu_->addAction("Gang Drum Edit", this, &DrumListWindow::openGang);
  copy->setEnabled(drumSound);
  pasteItem->setEnabled(drumSound && clips.drumTone.has_value());
  init->setEnabled(drumSound);
  gang->setEnabled(drumSound);
  return menu_.get();
}

void DrumListWindow::copyDrumTone(int drum) {
  if (drum < 0 || drum >= kDrumCount) return;
  currentDrum_ = drum;
  Clipboards& clips = context_.state.clipboards;
  // Copies the whole record, and the name text as the list shows it for the Paste item's caption.
  clips.drumTone = context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum)];
  clips.drumToneName = names_[static_cast<std::size_t>(drum)]->text().toStdString();
}

void DrumListWindow::pasteDrumTone(int drum) {
  // Copied into a local first; nothing happens while the clipboard holds no tone.
  const std::optional<DrumRecord> tone = context_.state.clipboards.drumTone;
  if (tone) writeDrumTone(drum, *tone, "Paste Drum Tone");
}

// A default-constructed DrumRecord is the initial tone, written the same way as a paste.
void DrumListWindow::initializeDrumTone(int drum) { writeDrumTone(drum, DrumRecord{}, "Initialize Drum Tone"); }

void DrumListWindow::writeDrumTone(int drum, const DrumRecord& tone, const std::string& what) {
  // Needs a drum in range, an edit path and a sound in drum mode; otherwise nothing is written.
  if (drum < 0 || drum >= kDrumCount || !context_.edits) return;
  if (context_.state.program.Sound[static_cast<std::size_t>(sound_)].DrumMode == 0) return;
  currentDrum_ = drum;
  // Sound, drum, edit path and tone are captured by value, so the lambda refers to no member of
  // this window.
  const int sound = sound_;
  EditPath* edits = context_.edits;
  // editing_ makes fieldChanged skip the refill for each write; one fill after they end updates
  // the list.
  ++editing_;
  // The drum select goes first, then the 13 values, each sent even when it
  // does not change.
  context_.pasteEdits(what, [edits, sound, drum, tone] {
    edits->selectDrum(sound, drum);
    for (const char* name : kDrumToneFields) {
      const DrumField& f = drumField(name);
      edits->set(EditField::programDrum(sound, drum, f), f.get(tone), true);
    }
  });
  --editing_;
  // Refills once here, since the listener skipped these writes.
  fill();
}

// Stores the callback for the voice window's Show Voice Names item and passes it on at once if
// that window exists.
void DrumListWindow::setVoiceNames(std::function<void()> open) {
  voiceNames_ = std::move(open);
  if (voice_) voice_->setVoiceNames(voiceNames_);
}

void DrumListWindow::enableToggled(int sound, bool on) {
  // Ignored while filling, so setChecked in fill writes nothing back.
  if (filling_ || !context_.edits) return;
  // The Enabled field is looked up in the keyboard field table; if it is missing the toggle writes
  // nothing.
  const SoundField* f = findKeyboardField("Enabled");
  if (!f) return;
  ++editing_;
  // Writes 1 or 0 to that sound's Enabled field; the checkbox already shows the new state, so no
  // refill follows.
  context_.edits->set(EditField::programSound(sound, *f), on ? 1 : 0);
  --editing_;
}

void DrumListWindow::fieldChanged(const EditField& field, int) {
  if (editing_ || field.record != EditRecord::Program) return;
  // Refills for any program edit to this list's sound and for an Enabled change on any sound,
  // since every sound's switch is shown; edits this window makes itself are skipped.
  if (field.soundIndex == sound_ || (field.sound && field.name() == "Enabled")) fill();
}

void DrumListWindow::recordChanged(EditRecord record) {
  // A change of the whole program record refills.
  if (record == EditRecord::Program) fill();
}

// A received program refills, whatever its name.
void DrumListWindow::programReceived(const std::string&) { fill(); }

void DrumListWindow::changeEvent(QEvent* e) {
  // Refills when the window becomes active, so changes made while it was in the background show
  // up.
  if (e->type() == QEvent::ActivationChange && isVisible() && isActiveWindow()) fill();
  QWidget::changeEvent(e);
}

bool DrumListWindow::event(QEvent* e) {
  // Status tips go to this window's own status line before normal handling.
  if (showStatusTip(e, status_)) return true;
  return QWidget::event(e);
}

// Closing the drum list also closes the single drum window and the voice window.
void DrumListWindow::closeEvent(QCloseEvent* e) {
  // Stops any sounding audition note; the owned windows are hidden, not destroyed, so reopening
  // reuses them.
  audition_.stop();
  if (single_) single_->hide();
  if (voice_) voice_->hide();
  if (gang_) gang_->hide();
  QWidget::closeEvent(e);
}

// ------------------------------------------------------------------ DrumWindow

DrumWindow::DrumWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), player_(context) {
  setObjectName("oxDrum");
  // Repeat timers exist only with a scheduler; without one Set_me gets null and the arrows step
  // once without repeating.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  // Captions in the order of kSliders, one per slider row.
  const std::array<const char*, 7> captions = {"Lev", "Pan", "FXLev", "Pitch", "PitVelM", "FiltVelM", "AmpDy"};
  for (std::size_t i = 0; i < kSliders.size(); ++i) {
    const DrumField& f = drumField(kSliders[i]);
    auto* caption = new QLabel(captions[i], this);
    auto* s = new iScrollSiderH(this);
    s->setObjectName(QString("slider%1").arg(i));
    // Each slider takes its field's range, so setValue later keeps values inside it.
    s->setMin(f.min);
    s->setMax(f.max);
    s->setMinimumWidth(200);
    s->setToolTip(QString("Drum %1").arg(kSliders[i]));
    s->setAccessibleName(s->toolTip());
    s->Set_me(timers_.get());
    auto* v = new ClickPanel(this);
    v->setObjectName(QString("valuebox%1").arg(i));
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    // Wide enough for the longest gate text, "G135".
    v->setMinimumWidth(fontMetrics().horizontalAdvance("G135") + 8);
    v->setToolTip("Click to step through minimum, middle and maximum");
    // A click on the value box cycles that slider through Min, midpoint and Max.
    connect(v, &ClickPanel::clicked, this, [this, i] { valueBoxClicked(static_cast<int>(i)); });
    const char* name = kSliders[i];
    // Every Change rewrites the value box text; the record is written only outside a fill. During
    // fill FillGuard already keeps setValue from raising Change, which is why fill sets the text
    // itself.
    connect(s, &ValueControl::Change, this, [this, name, v](int value) {
      v->setText(drumValueText(name, value, true));
      if (!filling_) setField(name, value);
    });
    // A drag or held arrow becomes one begin/end step of the edit history; the two signals come in
    // pairs.
    if (context_.edits) {
      connect(s, &ValueControl::gestureStarted, this, [this] { context_.edits->beginStep(); });
      connect(s, &ValueControl::gestureEnded, this, [this] { context_.edits->endStep(); });
    }
    sliders_[i] = s;
    sliderValues_[i] = v;
    grid->addWidget(caption, static_cast<int>(i), 0);
    grid->addWidget(s, static_cast<int>(i), 1);
    grid->addWidget(v, static_cast<int>(i), 2);
  }
  layout->addLayout(grid);

  // Makes an empty combo with its name and tip; the caller adds the items.
  const auto combo = [this](const char* name, const QString& tip) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setToolTip(tip);
    c->setAccessibleName(tip);
    return c;
  };
  drumList_ = combo("drumlist", "The drum edited");
  for (int k = 0; k < kDrumCount; ++k) drumList_->addItem(QString("DRUM %1").arg(k + 1));
  curve_ = combo("curve", "Velocity Curve");
  for (std::string_view n : kAmpVelCurveNames) curve_->addItem(latin1(n));
  note_ = combo("note", "Note");
  // 128 entries, so the combo row equals the MIDI note number.
  for (int n = 0; n <= 127; ++n) note_->addItem(QString::fromStdString(noteName(n)));
  output_ = combo("output", "Output");
  for (std::string_view n : kSingleOutputNames) output_->addItem(latin1(n));
  mute_ = combo("mute", "Mute Group");
  for (std::string_view n : kMuteNames) mute_->addItem(latin1(n));
  // The bus and range buttons show their value and step it on each click instead of offering a
  // list.
  bus_ = new QPushButton(this);
  bus_->setToolTip("Effect Bus");
  bus_->setAccessibleName("Effect Bus");
  range_ = new QPushButton(this);
  range_->setToolTip("Note Range");
  range_->setAccessibleName("Note Range");
  auto* lists = new QGridLayout;
  const std::array<std::pair<const char*, QWidget*>, 7> items = {{{"Drum", drumList_}, {"Vel. Curve", curve_},
                                                                  {"Note", note_}, {"Output", output_},
                                                                  {"Mute Group", mute_}, {"FX Bus", bus_},
                                                                  {"Note Range", range_}}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    lists->addWidget(new QLabel(items[i].first, this), 0, static_cast<int>(i));
    lists->addWidget(items[i].second, 1, static_cast<int>(i));
  }
  layout->addLayout(lists);
  // activated fires only for user choices, not for setCurrentIndex in fill, so filling writes
  // nothing back; choosing a drum here switches the window to that drum of the same sound.
  connect(drumList_, qOverload<int>(&QComboBox::activated), this, [this](int k) { showDrum(sound_, k); });
  // Combo choices are written with force true.
  connect(curve_, qOverload<int>(&QComboBox::activated), this, [this](int v) { setField("VelCurve", v, true); });
  connect(note_, qOverload<int>(&QComboBox::activated), this, [this](int v) { setField("Note", v, true); });
  connect(output_, qOverload<int>(&QComboBox::activated), this, [this](int v) { setField("Output", v, true); });
  connect(mute_, qOverload<int>(&QComboBox::activated), this, [this](int v) { setField("MuteGroup", v, true); });
  connect(bus_, &QPushButton::clicked, this, &DrumWindow::busClicked);
  connect(range_, &QPushButton::clicked, this, &DrumWindow::rangeClicked);

  auto* buttons = new QHBoxLayout;
  audition_ = new QToolButton(this);
  audition_->setObjectName("audition");
  audition_->setText("Audition");
  audition_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  audition_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  audition_->setToolTip("Left button: the drum on the edit channel; right button: on the transmit channel");
  auto* presses = new PressWatcher(this);
  presses->watch(audition_, true);
  // The pressed button decides the channel in auditionPressed.
  connect(presses, &PressWatcher::pressed, this, [this](QWidget*, Qt::MouseButton b) { auditionPressed(b); });
  connect(presses, &PressWatcher::released, this, [this](QWidget*, Qt::MouseButton) { auditionReleased(); });
  buttons->addWidget(audition_);
  restore_ = new QPushButton("Restore Drum Settings", this);
  close_ = new QPushButton("Close", this);
  connect(restore_, &QPushButton::clicked, this, &DrumWindow::restore);
  // Close only hides the window; the drum list owns it and shows it again.
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);
  buttons->addWidget(restore_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  if (context_.edits) context_.edits->addListener(this);
  tools::installNotePlayer(this);
}

DrumWindow::~DrumWindow() {
  if (context_.edits) context_.edits->removeListener(this);
}

void DrumWindow::showDrum(int sound, int drum) {
  // An out-of-range sound or drum leaves the window as it was.
  if (sound < 0 || sound >= kSoundCount || drum < 0 || drum >= kDrumCount) return;
  sound_ = sound;
  drum_ = drum;
  // Selects the drum on the instrument before filling.
  if (context_.edits) context_.edits->selectDrum(sound_, drum_);
  fill();
  // The Restore reference is taken on each showDrum, so Restore returns to the values the drum had
  // when it was last shown.
  captureReference();
  show();
  raise();
  activateWindow();
}

// Reads one field of the shown drum from the current program, not from the controls.
int DrumWindow::value(const char* name) const {
  const DrumRecord& d =
      context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum_)];
  return drumField(name).get(d);
}

void DrumWindow::fill() {
  ++filling_;
  // FillGuard makes each slider's setValue store the value as OrgVal without raising Change;
  // filling_ covers the handlers of the other controls.
  FillGuard guard(this);
  std::optional<EditPath::Filling> quiet;
  if (context_.edits) quiet.emplace(*context_.edits);
  const DrumRecord& d =
      context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum_)];
  setWindowTitle(QString("Drum No. %1 :").arg(drum_ + 1) + drumNameText(context_, d));
  drumList_->setCurrentIndex(drum_);
  for (std::size_t i = 0; i < kSliders.size(); ++i) {
    const int v = value(kSliders[i]);
    sliders_[i]->setValue(v);
    // The value box text is set here because setValue raises no Change during the fill.
    sliderValues_[i]->setText(drumValueText(kSliders[i], v, true));
  }
  // A value outside a list shows no entry.
  const auto select = [](QComboBox* c, int v) { c->setCurrentIndex(v >= 0 && v < c->count() ? v : -1); };
  // Index -1 leaves the combo blank, e.g. a Note of 130 against 128 entries.
  select(curve_, d.VelCurve);
  select(note_, d.Note);
  select(output_, d.Output);
  select(mute_, d.MuteGroup);
  // FxBus is stored from 0 and shown from 1; NoteRange is shown as stored.
  bus_->setText(QString::number(d.FxBus + 1));
  range_->setText(QString::number(d.NoteRange));
  --filling_;
}

void DrumWindow::setField(const char* name, int v, bool force) {
  // Returns during a fill or without an edit path; editing_ keeps this window's fieldChanged from
  // refilling on its own write.
  if (filling_ || !context_.edits) return;
  ++editing_;
  context_.edits->set(EditField::programDrum(sound_, drum_, drumField(name)), v, force);
  --editing_;
}

void DrumWindow::auditionPressed(Qt::MouseButton button) {
  // The right button plays on the transmit channel from settings, any other button on the edit
  // channel.
  const int channel = button == Qt::RightButton ? context_.state.settings.transmitChannel : context_.state.editChannel;
  player_.start(channel, value("Note"));
}

void DrumWindow::valueBoxClicked(int slider) {
  // A slider index outside the array does nothing.
  if (slider < 0 || slider >= static_cast<int>(sliders_.size())) return;
  Cycle_Value(*sliders_[static_cast<std::size_t>(slider)]);
}

// 1 -> 2 -> 3 -> 4 -> 1.
void DrumWindow::busClicked() {
  // Steps from the stored value, not from the button text.
  const int v = (value("FxBus") + 1) % 4;
  setField("FxBus", v);
  // The text is set here since editing_ makes fieldChanged skip the refill.
  bus_->setText(QString::number(v + 1));
}

// 0 -> 1 -> 2 -> 3 -> 0.
void DrumWindow::rangeClicked() {
  const int v = (value("NoteRange") + 1) % 4;
  setField("NoteRange", v);
  // The text is set here since editing_ makes fieldChanged skip the refill.
  range_->setText(QString::number(v));
}

void DrumWindow::captureReference() {
  // A copy of the whole drum record, kept apart from the live program.
  reference_ = context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum_)];
}

void DrumWindow::restore() {
  if (!context_.edits) return;
  {
    // The Step stays open for every write below and closes at the end of the block, before fill.
    EditPath::Step step(*context_.edits);
    // Thirteen fields written from the saved reference, in this order.
    for (const char* name : {"Level", "Pan", "FxLevel", "Pitch", "PitchVelocity", "FilterVelocity", "AmpDecay",
                             "FxBus", "VelCurve", "Note", "NoteRange", "Output", "MuteGroup"})
      setField(name, drumField(name).get(reference_));
  }
  // One fill afterwards, since editing_ made fieldChanged skip every write.
  fill();
}

void DrumWindow::fieldChanged(const EditField& field, int) {
  if (editing_ || field.record != EditRecord::Program || field.soundIndex != sound_) return;
  // Refills for a sound-level field of this sound (drum false) or a field of the shown drum; edits
  // to other drums are ignored.
  if (!field.drum || field.drumIndex == drum_) fill();
}

void DrumWindow::recordChanged(EditRecord record) {
  if (record == EditRecord::Program) fill();
}

// ------------------------------------------------------------------ DrumGangWindow

DrumGangWindow::DrumGangWindow(AppContext& context, int sound, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      player_(context),
      sound_(std::clamp(sound, 0, kSoundCount - 1)) {
  setObjectName("DrumG");
  setWindowTitle("Drum Gang Edit");
  // Without a scheduler the sliders get no repeat timers and their arrows step once.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  auto* layout = new QVBoxLayout(this);
  list_ = new QComboBox(this);
  list_->setToolTip("Select Drum Parameter");
  list_->setStatusTip("Select Drum Parameter");
  list_->setAccessibleName("Drum parameter");
  // Display names in the order of kFields; the combo index is the parameter index.
  for (const char* name : {"Level", "Paning", "FX Level", "Pitch", "Pitch Vel Mod", "Filter Vel Mod", "Amp Decay",
                           "Effect Bus"})
    list_->addItem(name);
  connect(list_, qOverload<int>(&QComboBox::activated), this, &DrumGangWindow::chooseParameter);
  layout->addWidget(list_);
  auto* grid = new QGridLayout;
  auto* presses = new PressWatcher(this);
  connect(presses, &PressWatcher::pressed, this, [this](QWidget* w, Qt::MouseButton button) {
    // Only the left button auditions a key label.
    if (button != Qt::LeftButton) return;
    for (int k = 0; k < kDrumCount; ++k)
      if (w == keys_[static_cast<std::size_t>(k)]) keyPressed(k);
  });
  connect(presses, &PressWatcher::released, this, [this](QWidget*, Qt::MouseButton) { keyReleased(); });
  for (int k = 0; k < kDrumCount; ++k) {
    auto* number = new QLabel(QString::number(k + 1), this);
    number->setAlignment(Qt::AlignCenter);
    auto* slider = new iSliderV(this);
    slider->setObjectName(QString("gang%1").arg(k));
    slider->setToolTip(QString("Drum %1").arg(k + 1));
    slider->setAccessibleName(slider->toolTip());
    slider->setMinimumHeight(160);
    slider->Set_me(timers_.get());
    auto* value = new ClickPanel(this);
    value->setObjectName(QString("gangvalue%1").arg(k));
    value->setMinimumWidth(fontMetrics().horizontalAdvance("G135") + 6);
    value->setToolTip(QString("Drum %1: click to step through minimum, middle and maximum").arg(k + 1));
    connect(value, &ClickPanel::clicked, this, [this, k] { valueLabelClicked(k); });
    auto* key = new QLabel(this);
    key->setObjectName(QString("gangkey%1").arg(k));
    key->setAlignment(Qt::AlignCenter);
    key->setFrameShape(QFrame::Panel);
    key->setFrameShadow(QFrame::Sunken);
    key->setToolTip(QString("Drum %1: press to audition").arg(k + 1));
    // Key labels are watched for presses; the pressed handler finds the drum by searching keys_.
    presses->watch(key);
    connect(slider, &ValueControl::Change, this, [this, k, value](int v) {
      // The field comes from the parameter chosen now, so the same slider writes a different field
      // after chooseParameter.
      const char* field = kFields[static_cast<std::size_t>(parameter_)];
      value->setText(valueText(field, v));
      // The text updates even during a fill; the record is written only outside one and only with
      // an edit path.
      if (filling_ || !context_.edits) return;
      ++editing_;
      context_.edits->set(EditField::programDrum(sound_, k, drumField(field)), v);
      --editing_;
    });
    // Pressing slider k selects drum k on the instrument.
    connect(slider, &ValueControl::gestureStarted, this, [this, k] {
      if (!context_.edits) return;
      context_.edits->beginStep();
      context_.edits->selectDrum(sound_, k);
    });
    connect(slider, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
    sliders_[static_cast<std::size_t>(k)] = slider;
    values_[static_cast<std::size_t>(k)] = value;
    keys_[static_cast<std::size_t>(k)] = key;
    grid->addWidget(number, 0, k);
    grid->addWidget(slider, 1, k, Qt::AlignHCenter);
    grid->addWidget(value, 2, k);
    grid->addWidget(key, 3, k);
  }
  layout->addLayout(grid);
  auto* close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  layout->addWidget(close, 0, Qt::AlignRight);
  status_ = makeStatusLine(this);
  // A click on the status line clears it.
  status_->installEventFilter(this);
  layout->addWidget(status_);
  if (context_.edits) context_.edits->addListener(this);
  tools::installNotePlayer(this);
  // Fills every slider for the first parameter once all controls exist.
  chooseParameter(0);
}

bool DrumGangWindow::event(QEvent* e) {
  if (showStatusTip(e, status_)) return true;
  return QWidget::event(e);
}

bool DrumGangWindow::eventFilter(QObject* watched, QEvent* e) {
  // The press still goes on to the base filter after the message is cleared.
  if (watched == status_ && e->type() == QEvent::MouseButtonPress) status_->clearMessage();
  return QWidget::eventFilter(watched, e);
}

void DrumGangWindow::valueLabelClicked(int drum) {
  // A drum index outside the sliders does nothing.
  if (drum < 0 || drum >= kDrumCount) return;
  // Drum k's value goes to drum k, selected on the instrument first.
  Cycle_Value(*sliders_[static_cast<std::size_t>(drum)]);
}

void DrumGangWindow::keyPressed(int drum) {
  if (drum < 0 || drum >= kDrumCount) return;
  const DrumRecord& d = context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum)];
  // Plays the drum's note on the edit channel until the release.
  player_.start(context_.state.editChannel, d.Note);
}

DrumGangWindow::~DrumGangWindow() {
  if (context_.edits) context_.edits->removeListener(this);
}

QString DrumGangWindow::valueText(const char* field, int value) {
  // The bus shows as "B" and its number from 1, e.g. 0 gives "B 1"; other fields use the
  // single-drum wording.
  if (std::string_view(field) == "FxBus") return QString("B %1").arg(value + 1);
  return drumValueText(field, value, true);
}

void DrumGangWindow::chooseParameter(int index) {
  // An index outside kFields leaves the parameter unchanged.
  if (index < 0 || index >= static_cast<int>(kFields.size())) return;
  parameter_ = index;
  // filling_ and FillGuard keep the Change handlers and setValue from writing while every slider
  // is reset.
  ++filling_;
  FillGuard guard(this);
  std::optional<EditPath::Filling> quiet;
  if (context_.edits) quiet.emplace(*context_.edits);
  list_->setCurrentIndex(index);
  const DrumField& f = drumField(kFields[static_cast<std::size_t>(index)]);
  const SoundRecord& s = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
  for (int k = 0; k < kDrumCount; ++k) {
    const DrumRecord& d = s.Drum[static_cast<std::size_t>(k)];
    iSliderV* slider = sliders_[static_cast<std::size_t>(k)];
    // The range is set before the value, so setValue keeps it within the new parameter's Min..Max
    // rather than the previous one's.
    slider->setMin(f.min);
    slider->setMax(f.max);
    slider->setValue(f.get(d));
    values_[static_cast<std::size_t>(k)]->setText(valueText(kFields[static_cast<std::size_t>(index)], f.get(d)));
    QLabel* key = keys_[static_cast<std::size_t>(k)];
    // Key labels show each drum's note, whatever the parameter.
    key->setText(QString::fromStdString(noteName(d.Note)));
    key->setStatusTip("Click on Value Panel To Audit Drum Key: " + key->text());
  }
  --filling_;
}

void DrumGangWindow::fieldChanged(const EditField& field, int) {
  if (editing_ || field.record != EditRecord::Program || field.soundIndex != sound_) return;
  // Any program edit to this sound, on any drum or field, refills every slider for the current
  // parameter; this window's own writes are skipped.
  chooseParameter(parameter_);
}

void DrumGangWindow::recordChanged(EditRecord record) {
  if (record == EditRecord::Program) chooseParameter(parameter_);
}

// ------------------------------------------------------------------ DrumVoiceWindow

namespace {

// A list laid out top to bottom that wraps into further columns as the window widens.
QListWidget* voiceColumns(QWidget* parent, const char* name, const char* accessible) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setAccessibleName(accessible);
  list->setToolTip(accessible);
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setUniformItemSizes(true);
  return list;
}

void fitVoiceColumns(QListWidget* list) {
  const QFontMetrics metrics = list->fontMetrics();
  // Cell width is the widest entry, at least as wide as "Percussion", plus two spaces, e.g. a
  // 120-pixel widest name and 6-pixel spaces give 126; cell height is the font height plus 2.
  int widest = metrics.horizontalAdvance("Percussion");
  for (int row = 0; row < list->count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text()));
  list->setGridSize(QSize(widest + metrics.horizontalAdvance("  "), metrics.height() + 2));
}

}  // namespace

DrumVoiceWindow::DrumVoiceWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), player_(context) {
  setObjectName("Dr_voice");
  auto* layout = new QHBoxLayout(this);
  groups_ = voiceColumns(this, "drgroups", "Drum groups");
  groups_->setFlow(QListView::TopToBottom);
  // The group list stays a single column.
  groups_->setWrapping(false);
  voices_ = voiceColumns(this, "drvoices", "Voices of the drum group");
  layout->addWidget(groups_, 1);
  layout->addWidget(voices_, 3);
  auto* buttons = new QVBoxLayout;
  audition_ = new QToolButton(this);
  audition_->setObjectName("audition");
  audition_->setText("Audition");
  audition_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  audition_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  audition_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  audition_->setToolTip("The drum on the edit channel while the button is held (also the right button on the groups)");
  buttons->addWidget(audition_);
  // The audition button, and the right button on the group list.
  auto* presses = new PressWatcher(this);
  presses->watch(audition_, true);
  // The group list's viewport is watched so a right press there auditions too.
  presses->watch(groups_->viewport(), true);
  connect(presses, &PressWatcher::pressed, this, [this](QWidget* w, Qt::MouseButton button) {
    // The audition button plays on any mouse button, the group list only on the right one.
    if (w == audition_ || (w == groups_->viewport() && button == Qt::RightButton)) auditionPressed();
  });
  connect(presses, &PressWatcher::released, this, [this](QWidget*, Qt::MouseButton) { auditionReleased(); });
  // The voice list's right button: "Show Voice Names". Its selection stays.
  presses->watch(voices_->viewport(), true);
  // The voice list's context menu opens voiceMenu at the press position mapped to screen
  // coordinates.
  voices_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(voices_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { voiceMenu()->exec(voices_->viewport()->mapToGlobal(at)); });
  auto* compareButton = new QPushButton("Compare", this);
  compareButton->setToolTip("Back and forth between the last two voices chosen");
  auto* revertButton = new QPushButton("Revert", this);
  revertButton->setToolTip("Back to the voice the drum had when the window was opened");
  auto* closeButton = new QPushButton("Close", this);
  buttons->addWidget(compareButton);
  buttons->addWidget(revertButton);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);
  // At least 6405 x 3480 twips.
  setMinimumSize(427, 232);
  resize(640, 300);

  // Every choice with the mouse is also recorded for "Compare".
  connect(groups_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!item) return;
    // The group id comes from the item's user data, not its row, since only groups with names are
    // listed.
    chooseGroup(item->data(Qt::UserRole).toInt());
    recordCompare();
  });
  connect(voices_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!item) return;
    // The voice's row is its drum number.
    chooseVoice(voices_->row(item));
    recordCompare();
  });
  connect(compareButton, &QPushButton::clicked, this, &DrumVoiceWindow::compare);
  connect(revertButton, &QPushButton::clicked, this, &DrumVoiceWindow::revert);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
  if (context_.edits) context_.edits->addListener(this);
  tools::installNotePlayer(this);
}

DrumVoiceWindow::~DrumVoiceWindow() {
  if (context_.edits) context_.edits->removeListener(this);
}

const DrumRecord& DrumVoiceWindow::record() const {
  // The shown drum's record in the current program, read afresh on each call.
  return context_.state.program.Sound[static_cast<std::size_t>(sound_)].Drum[static_cast<std::size_t>(drum_)];
}

void DrumVoiceWindow::showDrum(int sound, int drum) {
  if (sound < 0 || sound >= kSoundCount || drum < 0 || drum >= kDrumCount) return;
  sound_ = sound;
  drum_ = drum;
  fill();
  // Revert's target is the voice the drum has after this fill, taken each time the window is shown
  // for a drum.
  revertGroup_ = record().DrumGroup;
  revertVoice_ = record().DrumNumber;
  show();
  raise();
  activateWindow();
}

void DrumVoiceWindow::fill() {
  ++filling_;
  std::optional<EditPath::Filling> quiet;
  if (context_.edits) quiet.emplace(*context_.edits);
  setWindowTitle(QString("DRUM %1").arg(drum_ + 1));
  // The group list is rebuilt from the tables on each fill; without tables it stays empty.
  groups_->clear();
  if (const names::ModelTables* tables = context_.tables) {
    for (int g : tables->drumGroupsWithNames()) {
      auto* item = new QListWidgetItem(latin1(tables->drumGroupName(g)), groups_);
      item->setData(Qt::UserRole, g);
    }
  }
  const DrumRecord& d = record();
  selectGroupRow(d.DrumGroup);
  fillVoices(d.DrumGroup);
  // A drum number beyond the voice list leaves no voice selected.
  voices_->setCurrentRow(d.DrumNumber >= 0 && d.DrumNumber < voices_->count() ? d.DrumNumber : -1);
  --filling_;
}

void DrumVoiceWindow::selectGroupRow(int group) {
  // Clears the selection first, so a group not in the list ends with none selected; matching is by
  // group id, not row.
  groups_->setCurrentRow(-1);
  for (int row = 0; row < groups_->count(); ++row)
    if (groups_->item(row)->data(Qt::UserRole).toInt() == group) groups_->setCurrentRow(row);
}

void DrumVoiceWindow::fillVoices(int group) {
  voices_->clear();
  if (context_.tables)
    for (const std::string& name : context_.tables->drumNames(group)) voices_->addItem(latin1(name));
  // Column width follows the names just added.
  fitVoiceColumns(voices_);
}

void DrumVoiceWindow::setField(const char* name, int value) {
  if (!context_.edits) return;
  ++editing_;
  // Written with force true; editing_ keeps fieldChanged from refilling during the write.
  context_.edits->set(EditField::programDrum(sound_, drum_, drumField(name)), value, true);
  --editing_;
}

void DrumVoiceWindow::chooseGroup(int group) {
  // Ignored while filling, without tables, or for a group with no drums.
  if (filling_ || !context_.tables || context_.tables->drumCount(group) == 0) return;
  ++filling_;
  selectGroupRow(group);
  fillVoices(group);
  // The drum number is kept across groups and its row selected only if the new group has that many
  // voices; DrumNumber itself is not written here.
  const int number = record().DrumNumber;
  voices_->setCurrentRow(number >= 0 && number < voices_->count() ? number : -1);
  --filling_;
  setField("DrumGroup", group);
}

void DrumVoiceWindow::chooseVoice(int voice) {
  // Out-of-range rows are ignored, as are calls during a fill.
  if (filling_ || voice < 0 || voice >= voices_->count()) return;
  ++filling_;
  voices_->setCurrentRow(voice);
  --filling_;
  setField("DrumNumber", voice);
}

void DrumVoiceWindow::recordCompare() {
  const QListWidgetItem* group = groups_->currentItem();
  // Needs a selected group and voice; otherwise nothing is recorded and slot_ stays.
  if (!group || voices_->currentRow() < 0) return;
  // Alternates between the two slots, so the last two choices are kept: recording A then B leaves
  // B in slot_ and A in the other.
  slot_ = 1 - slot_;
  slots_[static_cast<std::size_t>(slot_)] = {group->data(Qt::UserRole).toInt(), voices_->currentRow(), true};
}

void DrumVoiceWindow::compare() {
  // Flips to the other slot and applies it; after recording A then B the first press goes to A,
  // the next to B, since compare itself records nothing.
  slot_ = 1 - slot_;
  const Slot& s = slots_[static_cast<std::size_t>(slot_)];
  // A slot never recorded does nothing, though the flip has already happened.
  if (!s.recorded || !context_.edits) return;
  // The group and voice writes share one history step.
  EditPath::Step step(*context_.edits);
  chooseGroup(s.group);
  chooseVoice(s.voice);
}

void DrumVoiceWindow::revert() {
  if (!context_.edits) return;
  // Back to revertGroup_ and revertVoice_ in one history step.
  EditPath::Step step(*context_.edits);
  chooseGroup(revertGroup_);
  chooseVoice(revertVoice_);
}

QMenu* DrumVoiceWindow::voiceMenu() {
  // A new menu on each call replaces the previous one.
  menu_ = std::make_unique<QMenu>(this);
  QAction* names = menu_->addAction("Show Voice Names", this, [this] {
    if (voiceNames_) voiceNames_();
  });
  // The item is disabled when no callback was set.
  names->setEnabled(static_cast<bool>(voiceNames_));
  return menu_.get();
}

void DrumVoiceWindow::fieldChanged(const EditField& field, int) {
  if (editing_ || field.record != EditRecord::Program || field.soundIndex != sound_) return;
  // Only fields of the shown drum refill; sound-level fields do not.
  if (field.drum && field.drumIndex == drum_) fill();
}

void DrumVoiceWindow::recordChanged(EditRecord record) {
  if (record == EditRecord::Program) fill();
}

}  // namespace vantor
