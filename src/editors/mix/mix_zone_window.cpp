/*
 * Shows and edits the sixteen mix channels' keyboard ranges: each row pairs two scroll bars with
 * note-name panels and a ZoneBar drawing. A ZoneBar drag only redraws itself and the name panels;
 * on release it sets a scroll bar, and that scroll bar's valueChanged reaches lowChanged or
 * highChanged, which send through the edit path inside one history step. Instrument notes reach
 * set_Kval through the host's zoneNote hook, which is chained to the handler installed before it.
 * filling_ stops redraws from sending, and editing_ keeps the window's own sends from coming back
 * through fieldChanged.
 */
#include "editors/mix/mix_zone_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "editors/program/program_panel.h"
#include "midi/midi_host.h"
#include "model/mix.h"
#include "model/program.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

constexpr int kBarMargin = 4;

// The names passed here are fixed literals; Q_ASSERT checks the lookup only in debug builds.
const MixChannelField& channelField(const char* name) {
  const MixChannelField* f = findMixChannelField(name);
  Q_ASSERT(f);
  return *f;
}

QString noteText(int note) { return QString::fromStdString(noteName(note)); }

void setRed(QWidget* w, bool red) { w->setStyleSheet(red ? "color: #d01010; font-weight: bold;" : ""); }

}  // namespace

// ------------------------------------------------------------------ ZoneBar

ZoneBar::ZoneBar(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeHorCursor);
  setMinimumWidth(180);
}

QSize ZoneBar::sizeHint() const { return {300, fontMetrics().height() + 4}; }

void ZoneBar::setRange(int low, int high) {
  low_ = std::clamp(low, 0, 127);
  high_ = std::clamp(high, 0, 127);
  update();
}

void ZoneBar::setLineColour(const QColor& colour) {
  colour_ = colour;
  update();
}

double ZoneBar::xOf(int note) const {
  // Maps notes 0..127 linearly between the margins, e.g. width 262: 4 + 64 * 254 / 127 = 132 for
  // note 64.
  return kBarMargin + note * (width() - 2.0 * kBarMargin) / 127.0;
}

int ZoneBar::noteAt(double x) const {
  // The span is at least 1, so a widget narrower than both margins cannot divide by zero; x = 132
  // at width 262 gives back note 64, and positions past either end clamp to 0 or 127.
  const double span = std::max(1.0, width() - 2.0 * kBarMargin);
  return std::clamp(static_cast<int>(std::lround((x - kBarMargin) * 127.0 / span)), 0, 127);
}

void ZoneBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(250, 250, 250));
  p.setPen(QColor(200, 200, 200));
  // A guide line every 12 notes: 0, 12, ... 120.
  for (int octave = 0; octave <= 127; octave += 12) p.drawLine(QPointF(xOf(octave), 2), QPointF(xOf(octave), height() - 2));
  const int thick = std::max(3, height() / 3);
  QPen pen(colour_, thick, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  const double y = height() / 2.0;
  // A low limit above the high one shows as a point at the low key.
  p.drawLine(QPointF(xOf(low_), y), QPointF(xOf(std::max(low_, high_)), y));
}

void ZoneBar::drag(double x, Qt::MouseButtons buttons) {
  const int note = noteAt(x);
  if (buttons & Qt::LeftButton) {
    // The low end never passes the high one; the signal lets the name panel follow the drag before
    // anything is sent.
    low_ = std::min(note, high_);
    emit lowDragged(low_);
  } else if (buttons & Qt::RightButton) {
    high_ = std::max(note, low_);
    emit highDragged(high_);
  }
  update();
}

void ZoneBar::mousePressEvent(QMouseEvent* e) {
  emit pressed();
  drag(e->position().x(), e->buttons());
}

// buttons() holds every button still down, so with both held the left one wins in drag.
void ZoneBar::mouseMoveEvent(QMouseEvent* e) { drag(e->position().x(), e->buttons()); }

void ZoneBar::mouseReleaseEvent(QMouseEvent* e) {
  // Only left and right releases emit; the flag tells the window which scroll bar to set.
  if (e->button() == Qt::LeftButton) emit released(true);
  if (e->button() == Qt::RightButton) emit released(false);
}

// ------------------------------------------------------------------ MixZoneWindow

MixZoneWindow::MixZoneWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint), context_(context) {
  setObjectName("mixzon");
  setWindowTitle(" Keyboard Zones");
  if (context_.edits) context_.edits->addListener(this);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  for (int c = 0; c < kMixChannels; ++c) {
    Row& r = rows_[static_cast<std::size_t>(c)];
    const QString n = QString::number(c + 1);
    auto* number = new QLabel(n, this);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(number, c, 0);
    const auto bar = [&](const char* name, const QString& what) {
      auto* s = new QScrollBar(Qt::Horizontal, this);
      s->setObjectName(QString("%1_%2").arg(name).arg(c));
      s->setRange(0, 127);
      s->setMinimumWidth(90);
      s->setAccessibleName(what + " channel " + n);
      s->setToolTip(what + " of channel " + n);
      return s;
    };
    const auto panel = [&](const char* name, const QString& what) {
      auto* p = new ClickPanel(this);
      p->setObjectName(QString("%1_%2").arg(name).arg(c));
      // Wide enough for the widest note name plus the frame.
      p->setMinimumWidth(p->fontMetrics().horizontalAdvance("C#-2") + 12);
      p->setFrameShape(QFrame::Panel);
      p->setFrameShadow(QFrame::Sunken);
      p->setToolTip(what + " of channel " + n + " - click to capture notes for this channel");
      return p;
    };
    r.vbs = bar("vbs", "Low key");
    r.bp = panel("bp", "Low key");
    r.imk = new ZoneBar(this);
    r.imk->setObjectName(QString("imk_%1").arg(c));
    r.imk->setToolTip("Keyboard range of channel " + n + ": drag with the left mouse button for the low key, "
                      "with the right one for the high key");
    r.tp = panel("tp", "High key");
    r.vts = bar("vts", "High key");
    grid->addWidget(r.vbs, c, 1);
    grid->addWidget(r.bp, c, 2);
    grid->addWidget(r.imk, c, 3);
    grid->addWidget(r.tp, c, 4);
    grid->addWidget(r.vts, c, 5);
    connect(r.vbs, &QScrollBar::valueChanged, this, [this, c](int v) { lowChanged(c, v); });
    connect(r.vts, &QScrollBar::valueChanged, this, [this, c](int v) { highChanged(c, v); });
    connect(r.bp, &ClickPanel::clicked, this, [this, c] { setCaptureRow(c); });
    connect(r.tp, &ClickPanel::clicked, this, [this, c] { setCaptureRow(c); });
    // A press on the bar makes it the capture row without moving the red highlight, which only
    // setCaptureRow does.
    connect(r.imk, &ZoneBar::pressed, this, [this, c] { captureRow_ = c; });
    connect(r.imk, &ZoneBar::lowDragged, this, [this, c](int note) {
      rows_[static_cast<std::size_t>(c)].bp->setText(noteText(note));
    });
    connect(r.imk, &ZoneBar::highDragged, this, [this, c](int note) {
      rows_[static_cast<std::size_t>(c)].tp->setText(noteText(note));
    });
    // Releasing sets the scroll bar, whose change sends the value.
    connect(r.imk, &ZoneBar::released, this, [this, c](bool left) {
      Row& row = rows_[static_cast<std::size_t>(c)];
      // If the scroll bar already holds this value, QScrollBar emits nothing and nothing is sent.
      if (left)
        row.vbs->setValue(row.imk->low());
      else
        row.vts->setValue(row.imk->high());
    });
  }
  // The bar column takes all spare width.
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);

  check1_ = new QCheckBox("Select ranges using Controller Keyboard", this);
  check1_->setObjectName("Check1");
  check1_->setToolTip("Select Zones by pressing corresponding Keys (Click on labels to select Sound)");
  label1_ = new QLabel("Press and drag L and  R mouse ", this);
  label1_->setObjectName("Label1");
  restore_ = new QPushButton("Restore", this);
  restore_->setObjectName("SSCommand1");
  restore_->setToolTip("Back to the ranges the window showed when it was opened");
  done_ = new QPushButton("Done", this);
  done_->setObjectName("SSCommand2");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(check1_);
  bottom->addWidget(label1_, 1);
  bottom->addWidget(restore_);
  bottom->addWidget(done_);
  layout->addLayout(bottom);
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { setCapture(on); });
  connect(restore_, &QPushButton::clicked, this, [this] { restore(); });
  connect(done_, &QPushButton::clicked, this, [this] { hide(); });

  if (midi::MidiHost* host = context_.host) {
    previousZoneNote_ = host->events().zoneNote;
    // Notes tagged with window 2 go to set_Kval; any other window number goes to the handler that
    // was installed before.
    host->events().zoneNote = [this](int window, int note, int velocity) {
      if (window == 2)
        set_Kval(note, velocity);
      else if (previousZoneNote_)
        previousZoneNote_(window, note, velocity);
    };
  }
  tools::installNotePlayer(this);
}

MixZoneWindow::~MixZoneWindow() {
  // leave runs first so MIDI outs switched on for capture are sent off again; restoring the hook
  // afterwards stops notes from reaching this window once it is gone.
  leave();
  if (context_.host) context_.host->events().zoneNote = previousZoneNote_;
  if (context_.edits) context_.edits->removeListener(this);
}

void MixZoneWindow::showRow(int c) {
  // Raised so the setValue calls below do not reach lowChanged or highChanged and resend the keys.
  ++filling_;
  Row& r = rows_[static_cast<std::size_t>(c)];
  const MixChannel& ch = channel(c);
  const bool on = ch.Enable != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{r.vbs, r.bp, r.imk, r.tp, r.vts}) w->setEnabled(on);
  r.imk->setLineColour(on ? QColor(40, 90, 230) : QColor(0x80, 0x80, 0x80));
  // setRange clamps to 0..127; a disabled channel is drawn grey and its controls cannot be used.
  r.imk->setRange(ch.KeyLow, ch.KeyHigh);
  r.vbs->setValue(ch.KeyLow);
  r.vts->setValue(ch.KeyHigh);
  r.bp->setText(noteText(ch.KeyLow));
  r.tp->setText(noteText(ch.KeyHigh));
  --filling_;
}

void MixZoneWindow::activate(int c) {
  for (int i = 0; i < kMixChannels; ++i) {
    switchedOn_[static_cast<std::size_t>(i)] = false;
    // Snapshot of every range for Restore, retaken on each activation.
    savedLow_[static_cast<std::size_t>(i)] = channel(i).KeyLow;
    savedHigh_[static_cast<std::size_t>(i)] = channel(i).KeyHigh;
    showRow(i);
  }
  setCaptureRow(c);
}

void MixZoneWindow::setCaptureRow(int c) {
  // Rows outside 0..15 are ignored; only the capture row's two name panels turn red.
  if (c < 0 || c >= kMixChannels) return;
  captureRow_ = c;
  for (int i = 0; i < kMixChannels; ++i) {
    setRed(rows_[static_cast<std::size_t>(i)].bp, i == c);
    setRed(rows_[static_cast<std::size_t>(i)].tp, i == c);
  }
}

void MixZoneWindow::setKey(int c, const char* name, int value) {
  // Without an edit path nothing is sent; the record is then left as it was.
  if (!context_.edits) return;
  ++editing_;
  context_.edits->set(EditField::mixChannelField(c, channelField(name)), value);
  --editing_;
}

void MixZoneWindow::lowChanged(int c, int value) {
  if (filling_ > 0 || c < 0 || c >= kMixChannels) return;
  {
    std::optional<EditPath::Step> step;
    // The step groups both key sends into one history entry.
    if (context_.edits) step.emplace(*context_.edits);
    // A low key above the high one takes the high key with it, on the instrument too.
    if (value > channel(c).KeyHigh) setKey(c, "KeyHigh", value);
    setKey(c, "KeyLow", value);
  }
  captureRow_ = c;
  showRow(c);
}

void MixZoneWindow::highChanged(int c, int value) {
  if (filling_ > 0 || c < 0 || c >= kMixChannels) return;
  {
    std::optional<EditPath::Step> step;
    if (context_.edits) step.emplace(*context_.edits);
    // Mirror of lowChanged: a high key below the low one takes the low key down with it first.
    if (value < channel(c).KeyLow) setKey(c, "KeyLow", value);
    setKey(c, "KeyHigh", value);
  }
  captureRow_ = c;
  showRow(c);
}

void MixZoneWindow::setCapture(bool on) {
  // A call that disagrees with the box flips it, and toggled re-enters with matching state, so the
  // work below runs once.
  if (check1_->isChecked() != on) {
    check1_->setChecked(on);  // comes back here through toggled
    return;
  }
  if (!on) {
    context_.setNoteRoute(midi::NoteRoute::None);
    return;
  }
  context_.setNoteRoute(midi::NoteRoute::MixZoneWindow);
  // Capture starts a new pair of notes, filling slot 0 first.
  slots_ = {0, 0};
  toggle_ = 0;
  // The instrument's keyboard sends its notes only on channels with MIDI out on.
  std::optional<EditPath::Step> step;
  if (context_.edits) step.emplace(*context_.edits);
  for (int c = 0; c < kMixChannels; ++c) {
    if (channel(c).MidiOut != 0) continue;
    // Remembered so leave switches off only channels this window turned on.
    switchedOn_[static_cast<std::size_t>(c)] = true;
    setKey(c, "MidiOut", 1);
  }
}

void MixZoneWindow::leave() {
  // The box is cleared under filling_; its toggled signal still reaches setCapture(false).
  if (check1_->isChecked()) {
    ++filling_;
    check1_->setChecked(false);
    --filling_;
  }
  // The route is cleared only if it still points here, so another window's route stays.
  if (context_.noteRoute() == midi::NoteRoute::MixZoneWindow) context_.setNoteRoute(midi::NoteRoute::None);
  bool any = false;
  for (bool s : switchedOn_) any = any || s;
  // When no MIDI out was switched on, no history step is opened.
  if (!any) return;
  std::optional<EditPath::Step> step;
  if (context_.edits) step.emplace(*context_.edits);
  for (int c = 0; c < kMixChannels; ++c) {
    if (!switchedOn_[static_cast<std::size_t>(c)]) continue;
    switchedOn_[static_cast<std::size_t>(c)] = false;
    setKey(c, "MidiOut", 0);
  }
}

void MixZoneWindow::set_Kval(int note, int velocity) {
  // Velocity 0 is a note-off under MIDI and is skipped.
  if (velocity == 0 || note < 0 || note > 127) return;
  slots_[static_cast<std::size_t>(toggle_)] = note;
  toggle_ = 1 - toggle_;
  label1_->setText(QString(" Note No. %1. Velocity - %2").arg(note).arg(velocity));
  // A captured C-2 (note 0) never completes a pair.
  if (slots_[0] == 0 || slots_[1] == 0) return;
  // Example: notes 60 then 48 give slots {60, 48}, so low 48 and high 60; the slots clear for the
  // next pair.
  const int low = std::min(slots_[0], slots_[1]);
  const int high = std::max(slots_[0], slots_[1]);
  slots_ = {0, 0};
  midi::MidiHost* host = context_.host;
  const bool eventsWereOn = host && host->inputEvents(midi::MidiHost::Input::Instrument);
  // Instrument input events are off while the two scroll bars send, and are switched back on only
  // if they were on before.
  if (host) host->setInputEvents(midi::MidiHost::Input::Instrument, false);
  Row& r = rows_[static_cast<std::size_t>(captureRow_)];
  // In the order that never passes through a crossed range.
  if (low > channel(captureRow_).KeyHigh) {
    r.vts->setValue(high);
    r.vbs->setValue(low);
  } else {
    r.vbs->setValue(low);
    r.vts->setValue(high);
  }
  if (host && eventsWereOn) host->setInputEvents(midi::MidiHost::Input::Instrument, true);
}

void MixZoneWindow::restore() {
  std::optional<EditPath::Step> step;
  if (context_.edits) step.emplace(*context_.edits);
  // All sixteen channels are sent, changed or not, as one history step.
  for (int c = 0; c < kMixChannels; ++c) {
    const int low = savedLow_[static_cast<std::size_t>(c)];
    const int high = savedHigh_[static_cast<std::size_t>(c)];
    setKey(c, "KeyLow", low);
    setKey(c, "KeyHigh", high);
    showRow(c);
  }
}

void MixZoneWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // Activation refills every row and keeps the ranges for "Restore"; leaving
  // ends capture.
  if (isActiveWindow())
    activate(captureRow_);
  else
    leave();
}

void MixZoneWindow::hideEvent(QHideEvent* event) {
  // Hiding, as Done does, also ends capture and switches off the MIDI outs.
  QWidget::hideEvent(event);
  leave();
}

void MixZoneWindow::fieldChanged(const EditField& field, int) {
  // Own sends, other records and mix-wide fields are ignored; only the changed row is redrawn.
  if (editing_ || field.record != EditRecord::Mix || !field.mixChannel) return;
  if (field.channel >= 0 && field.channel < kMixChannels) showRow(field.channel);
}

void MixZoneWindow::recordChanged(EditRecord record) {
  if (record != EditRecord::Mix) return;
  // A whole-record change redraws all sixteen rows.
  for (int c = 0; c < kMixChannels; ++c) showRow(c);
}

}  // namespace vantor
