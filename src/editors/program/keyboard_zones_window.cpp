/*
 * Edits the keyboard zones (KeyLow and KeyHigh) of the program's sounds. Each sound has a grid row
 * with two note-name panels, two scroll bars and a ZoneStrip. Scroll bars, strip releases and
 * captured MIDI notes all lead into setZone, which writes both limits through the edit path as one
 * step and then redraws the row with showRow. The filling_ counter stops the window's own redraws
 * from being sent back out, and editing_ stops fieldChanged from acting on the echo of the
 * window's own edits. The revert row is taken at construction, in showSound and when a program is
 * received.
 */
#include "editors/program/keyboard_zones_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "editors/program/program_panel.h"
#include "editors/program/controls/value_control.h"
#include "model/program.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

// Highest MIDI note; strips, bars and clamps all cover 0..kLastNote, which is 128 keys.
constexpr int kLastNote = 127;

// The assert catches, in debug builds, a name that has no keyboard field.
const SoundField& soundField(const char* name) {
  const SoundField* f = findKeyboardField(name);
  Q_ASSERT(f);
  return *f;
}

QString noteText(int note) { return QString::fromStdString(noteName(note)); }

// Pitch classes 1, 3, 6, 8 and 10 are the sharps; for example note 61 gives 61 % 12 = 1, a black
// key.
bool blackKey(int note) {
  switch (note % 12) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
  }
}

}  // namespace

// ------------------------------------------------------------------ ZoneStrip

ZoneStrip::ZoneStrip(QWidget* parent) : QWidget(parent) {
  setMouseTracking(false);
  setCursor(Qt::SizeHorCursor);
}

// Three pixels per key plus a 4 px margin on each side gives 3*128+8 = 392; the minimum uses two
// pixels per key, 264.
QSize ZoneStrip::sizeHint() const { return {3 * (kLastNote + 1) + 8, 28}; }
QSize ZoneStrip::minimumSizeHint() const { return {2 * (kLastNote + 1) + 8, 22}; }

// Centre of the note's cell: at width 392 the step is (392-8)/128 = 3, so note 0 sits at 5.5 and
// note 127 at 386.5.
double ZoneStrip::xOf(int note) const {
  const double margin = 4;
  const double step = (width() - 2 * margin) / (kLastNote + 1);
  return margin + (note + 0.5) * step;
}

// Inverse of xOf, clamped so the margins map to note 0 or 127; at width 392, x = 100 gives
// floor(96/3) = 32. A width no larger than the margins gives step <= 0, which returns note 0
// instead of dividing.
int ZoneStrip::noteAt(double x) const {
  const double margin = 4;
  const double step = (width() - 2 * margin) / (kLastNote + 1);
  if (step <= 0) return 0;
  return std::clamp(static_cast<int>(std::floor((x - margin) / step)), 0, kLastNote);
}

void ZoneStrip::setZone(int low, int high) {
  low_ = std::clamp(low, 0, kLastNote);
  high_ = std::clamp(high, 0, kLastNote);
  update();
}

void ZoneStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor("#f4f4f0"));
  const double margin = 4;
  const double step = (width() - 2 * margin) / (kLastNote + 1);
  const double keyTop = height() * 0.15;
  const double keyHeight = height() * 0.55;
  for (int n = 0; n <= kLastNote; ++n) {
    if (!blackKey(n)) continue;
    p.fillRect(QRectF(margin + n * step, keyTop, step, keyHeight), QColor("#303030"));
  }
  // A grey line at every C, that is every multiple of 12.
  for (int n = 0; n <= kLastNote; n += 12) {
    p.setPen(QColor("#a0a0a0"));
    p.drawLine(QPointF(margin + n * step, 0), QPointF(margin + n * step, height()));
  }
  // The zone as a line from the low to the high key.
  const double y = height() * 0.82;
  QPen pen(QColor("#c02020"), std::max(3.0, height() * 0.14));
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // If low is above high, the line shrinks to a dot at low instead of running backwards.
  p.drawLine(QPointF(xOf(low_), y), QPointF(xOf(std::max(low_, high_)), y));
  p.setPen(QColor("#808080"));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ZoneStrip::mousePressEvent(QMouseEvent* e) {
  // pressed goes out for any button, so a middle click still selects the row; only the left or
  // right button starts a drag, and the press itself already moves that end.
  emit pressed();
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  dragging_ = e->button();
  dragTo(e->position().x());
}

void ZoneStrip::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ != Qt::NoButton) dragTo(e->position().x());
}

void ZoneStrip::mouseReleaseEvent(QMouseEvent* e) {
  // Only the release of the button that started the drag ends it; the final dragTo makes released
  // carry the ends at the release position.
  if (e->button() != dragging_) return;
  dragTo(e->position().x());
  dragging_ = Qt::NoButton;
  emit released(low_, high_);
}

// The left button's end never passes the high end, the right button's never the low end.
void ZoneStrip::dragTo(double x) {
  const int note = noteAt(x);
  // With high at 60, a left drag to note 72 leaves low at 60: the ends can meet but not cross.
  if (dragging_ == Qt::LeftButton) low_ = std::min(note, high_);
  else high_ = std::max(note, low_);
  update();
  emit dragged(low_, high_);
}

// ------------------------------------------------------------ KeyboardZonesWindow

KeyboardZonesWindow::KeyboardZonesWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("zon");
  setWindowTitle(" Keyboard Zones");
  // Without a scheduler timers_ stays empty, and the bars get a null pointer at Set_me.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(2, 1);
  // Each sound takes two grid rows: the panel above the bar in columns 1 and 3, with the caption
  // and the strip spanning both rows.
  for (int s = 0; s < kSoundCount; ++s) {
    Row& r = rows_[static_cast<std::size_t>(s)];
    const auto panel = [&](const char* name, const QString& tip) {
      auto* p = new ClickPanel(this);
      // Object names join the prefix and the sound index, such as "bp0" or "tp3".
      p->setObjectName(QString("%1%2").arg(name).arg(s));
      p->setToolTip(tip);
      p->setAccessibleName(tip);
      p->setFrameShape(QFrame::Panel);
      p->setFrameShadow(QFrame::Raised);
      p->setMinimumWidth(fontMetrics().horizontalAdvance("C#-2") + 16);
      connect(p, &ClickPanel::clicked, this, [this, s] { selectRow(s); });
      return p;
    };
    const auto bar = [&](const char* name, const QString& tip) {
      auto* b = new iScrollSiderH(this);
      b->setObjectName(QString("%1%2").arg(name).arg(s));
      b->setMin(0);
      b->setMax(kLastNote);
      b->setToolTip(tip);
      b->setAccessibleName(tip);
      b->setMinimumWidth(120);
      b->Set_me(timers_.get());
      // The bar's gesture brackets one step on the edit path, so a whole scroll-bar drag counts as
      // a single step.
      if (context_.edits) {
        connect(b, &ValueControl::gestureStarted, this, [this] { context_.edits->beginStep(); });
        connect(b, &ValueControl::gestureEnded, this, [this] { context_.edits->endStep(); });
      }
      return b;
    };
    const QString lowTip = QString("Sound %1 Keyboard Zone Low Limit").arg(s + 1);
    const QString highTip = QString("Sound %1 Keyboard Zone High Limit").arg(s + 1);
    r.bp = panel("bp", lowTip);
    r.vbs = bar("vbs", lowTip);
    r.imk = new ZoneStrip(this);
    r.imk->setObjectName(QString("imk%1").arg(s));
    r.imk->setToolTip(QString("Sound %1 Keyboard Zone").arg(s + 1));
    r.imk->setAccessibleName(r.imk->toolTip());
    r.vts = bar("vts", highTip);
    r.tp = panel("tp", highTip);
    auto* caption = new QLabel(QString("Sound %1").arg(s + 1), this);
    grid->addWidget(caption, 2 * s, 0, 2, 1);
    grid->addWidget(r.bp, 2 * s, 1);
    grid->addWidget(r.vbs, 2 * s + 1, 1);
    grid->addWidget(r.imk, 2 * s, 2, 2, 1);
    grid->addWidget(r.tp, 2 * s, 3);
    grid->addWidget(r.vts, 2 * s + 1, 3);

    // The bars go through setLow and setHigh, which carry the other limit along when the two would
    // cross.
    connect(r.vbs, &ValueControl::Change, this, [this, s](int v) { setLow(s, v); });
    connect(r.vts, &ValueControl::Change, this, [this, s](int v) { setHigh(s, v); });
    connect(r.imk, &ZoneStrip::pressed, this, [this, s] { selectRow(s); });
    // While dragging only the captions follow; the release sends.
    connect(r.imk, &ZoneStrip::dragged, this, [this, s](int low, int high) { showCaptions(s, low, high); });
    connect(r.imk, &ZoneStrip::released, this, [this, s](int low, int high) { setZone(s, low, high); });
  }
  layout->addLayout(grid);

  capture_ = new QCheckBox("Select ranges using Controller Keyboard", this);
  capture_->setToolTip("Select Zones by pressing corresponding Keys (Click on labels to select Sound)");
  connect(capture_, &QCheckBox::toggled, this, [this](bool on) { setCapture(on); });
  hint_ = new QLabel("Press and drag L and  R mouse ", this);
  hint_->setObjectName("hint");
  hint_->setFrameShape(QFrame::StyledPanel);
  revert_ = new QPushButton("Revert", this);
  revert_->setToolTip("Back to the zones the sounds had when the window was opened");
  close_ = new QPushButton("Close", this);
  connect(revert_, &QPushButton::clicked, this, &KeyboardZonesWindow::revert);
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(capture_);
  bottom->addStretch(1);
  bottom->addWidget(revert_);
  bottom->addWidget(close_);
  layout->addLayout(bottom);
  layout->addWidget(hint_);

  // Both listeners are removed again in the destructor.
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
  tools::installNotePlayer(this);
  // The revert row records the zones as first shown, and selectRow(0) sets the caption colours.
  refresh();
  recordRevert();
  selectRow(0);
  // Centred on the screen when loaded.
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

KeyboardZonesWindow::~KeyboardZonesWindow() {
  // Frees the note route only if this window still holds it.
  setCapture(false);
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

void KeyboardZonesWindow::showSound(int sound) {
  // Each showing reloads the rows and takes a fresh revert row.
  refresh();
  recordRevert();
  if (sound >= 0 && sound < kSoundCount) selectRow(sound);
  show();
  raise();
  activateWindow();
}

void KeyboardZonesWindow::refresh() {
  for (int s = 0; s < kSoundCount; ++s) showRow(s);
}

void KeyboardZonesWindow::showRow(int s) {
  // While filling_ is raised, the bars' Change signals reach setLow and setHigh and return without
  // sending anything.
  ++filling_;
  FillGuard guard(this);
  std::optional<EditPath::Filling> quiet;
  if (context_.edits) quiet.emplace(*context_.edits);
  const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(s)];
  Row& r = rows_[static_cast<std::size_t>(s)];
  // A drum sound has no zone.
  const bool keyboard = snd.DrumMode == 0;
  // A drum sound's five widgets are disabled but still show its stored limits.
  for (QWidget* w : {static_cast<QWidget*>(r.bp), static_cast<QWidget*>(r.vbs), static_cast<QWidget*>(r.imk),
                     static_cast<QWidget*>(r.vts), static_cast<QWidget*>(r.tp)})
    w->setEnabled(keyboard);
  r.vbs->setValue(snd.KeyLow);
  r.vts->setValue(snd.KeyHigh);
  r.imk->setZone(snd.KeyLow, snd.KeyHigh);
  showCaptions(s, snd.KeyLow, snd.KeyHigh);
  --filling_;
}

// Touches only the captions, so a strip drag changes nothing in the record until release.
void KeyboardZonesWindow::showCaptions(int s, int low, int high) {
  Row& r = rows_[static_cast<std::size_t>(s)];
  r.bp->setText(noteText(low));
  r.tp->setText(noteText(high));
}

// The selected row's captions are red, the others black.
void KeyboardZonesWindow::selectRow(int sound) {
  // An out-of-range index is ignored and the old selection stays.
  if (sound < 0 || sound >= kSoundCount) return;
  selected_ = sound;
  for (int s = 0; s < kSoundCount; ++s) {
    const QString style = s == sound ? "color: #d01010;" : "color: black;";
    rows_[static_cast<std::size_t>(s)].bp->setStyleSheet(style);
    rows_[static_cast<std::size_t>(s)].tp->setStyleSheet(style);
  }
}

void KeyboardZonesWindow::setLow(int sound, int note) {
  if (filling_) return;
  const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(sound)];
  // Raising low past high takes high along: with KeyHigh 60, setLow(s, 70) becomes setZone(s, 70,
  // 70).
  setZone(sound, note, std::max<int>(snd.KeyHigh, note));
}

void KeyboardZonesWindow::setHigh(int sound, int note) {
  if (filling_) return;
  const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(sound)];
  // Lowering high below low takes low along: with KeyLow 50, setHigh(s, 40) becomes setZone(s, 40,
  // 40).
  setZone(sound, std::min<int>(snd.KeyLow, note), note);
}

void KeyboardZonesWindow::setZone(int sound, int low, int high) {
  if (filling_ || sound < 0 || sound >= kSoundCount) return;
  low = std::clamp(low, 0, kLastNote);
  // High is clamped to at least low, so a crossed pair such as (80, 70) becomes the single key 80.
  high = std::clamp(high, low, kLastNote);
  selectRow(sound);
  context_.state.currentSound = sound;
  if (context_.edits) {
    const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(sound)];
    const EditField lowField = EditField::programSound(sound, soundField("KeyLow"));
    const EditField highField = EditField::programSound(sound, soundField("KeyHigh"));
    // editing_ makes fieldChanged skip the echoes of these two sets; showRow below redraws the row
    // instead.
    ++editing_;
    EditPath::Step step(*context_.edits);
    // The zone never crosses on the instrument either: a limit that moves
    // away from the other goes first.
    if (low > snd.KeyLow) {
      // For example, moving 40..60 to 70..90 sends high first, so the instrument sees 40..90 and
      // then 70..90, never 70..60.
      context_.edits->set(highField, high);
      context_.edits->set(lowField, low);
    } else {
      context_.edits->set(lowField, low);
      context_.edits->set(highField, high);
    }
    --editing_;
  }
  // Without an edit path nothing is written, and the row is refilled with the record's unchanged
  // values.
  showRow(sound);
}

bool KeyboardZonesWindow::capturing() const { return capture_->isChecked(); }

void KeyboardZonesWindow::setCapture(bool on) {
  // Turning capture off clears the route only if it still points here, so a route held by another
  // window is left alone.
  if (on)
    context_.setNoteRoute(midi::NoteRoute::ProgramZoneWindow);
  else if (context_.noteRoute() == midi::NoteRoute::ProgramZoneWindow)
    context_.setNoteRoute(midi::NoteRoute::None);
  // Every toggle drops a half-entered note pair.
  firstNote_.reset();
}

void KeyboardZonesWindow::captureNote(int note, int velocity) {
  // Velocity 0 counts as a note-off and is ignored.
  if (!capturing() || velocity <= 0 || note < 0 || note > kLastNote) return;
  hint_->setText(QString(" Note No. %1. Velocity - %2").arg(note).arg(velocity));
  // The order of the two notes doesn't matter: 64 then 52 gives the zone 52..64, and the same note
  // twice gives a one-key zone.
  if (!firstNote_) {
    firstNote_ = note;
    return;
  }
  const int first = *firstNote_;
  firstNote_.reset();
  setZone(selected_, std::min(first, note), std::max(first, note));
}

void KeyboardZonesWindow::recordRevert() {
  for (int s = 0; s < kSoundCount; ++s) {
    const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(s)];
    revertZones_[static_cast<std::size_t>(s)] = {snd.KeyLow, snd.KeyHigh};
  }
}

void KeyboardZonesWindow::revert() {
  // One outer step wraps every row's setZone; drum sounds are skipped, since their rows are
  // disabled.
  if (!context_.edits) return;
  EditPath::Step step(*context_.edits);
  for (int s = 0; s < kSoundCount; ++s) {
    if (context_.state.program.Sound[static_cast<std::size_t>(s)].DrumMode != 0) continue;
    const auto& z = revertZones_[static_cast<std::size_t>(s)];
    setZone(s, z[0], z[1]);
  }
}

void KeyboardZonesWindow::activated() { refresh(); }

// Leaving the window ends the capture.
void KeyboardZonesWindow::deactivated() { capture_->setChecked(false); }

void KeyboardZonesWindow::fieldChanged(const EditField& field, int) {
  // Only the program record's per-sound fields matter here; DrumMode is included because it
  // enables or disables the row.
  if (editing_ || field.record != EditRecord::Program || !field.sound) return;
  if (field.soundIndex < 0 || field.soundIndex >= kSoundCount) return;
  const std::string_view name = field.name();
  if (name == "KeyLow" || name == "KeyHigh" || name == "DrumMode") showRow(field.soundIndex);
}

void KeyboardZonesWindow::recordChanged(EditRecord record) {
  if (record == EditRecord::Program) refresh();
}

void KeyboardZonesWindow::programReceived(const std::string&) {
  refresh();
  recordRevert();
}

void KeyboardZonesWindow::changeEvent(QEvent* e) {
  // Activation changes of a hidden window are ignored.
  if (e->type() == QEvent::ActivationChange && isVisible()) {
    if (isActiveWindow()) activated();
    else deactivated();
  }
  QWidget::changeEvent(e);
}

void KeyboardZonesWindow::hideEvent(QHideEvent* e) {
  // Unchecking fires toggled, which calls setCapture(false) and frees the note route.
  capture_->setChecked(false);
  QWidget::hideEvent(e);
}

}  // namespace vantor
