/*
 * Builds the controls of one sound's column in the program panel and gives the click-reporting
 * labels that the program editors share. ClickPanel turns mouse presses and releases into clicked,
 * rightClicked and doubleClicked signals, and a dynamic "down" property lets the style sheet draw
 * it sunken. AnchoredCaption paints each word of its text over the widget it is anchored to, so
 * the first caption row follows the sliders as the column widens. SoundColumn's constructor makes
 * every control with its object name and per-sound tooltip, takes slider and box maxima from the
 * keyboard field rows, and places them on one grid.
 */
#include "editors/program/sound_column.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "editors/program/controls/value_control.h"
#include "model/program.h"

namespace vantor {

namespace {

// Tips of sound 1; the sound's number replaces %1.
const char* const kTipEdit = "Click to Edit Sound %1 Parameters";
// Each tip holds one %1, filled by tip() with the one-based sound number.
const char* const kTipWave =
    " Sound %1 - Sound Group. Click to Change Sound, Click Right Mouse to Display Menu.";
const char* const kTipType = "Sound  %1 Type. Click to Switch to Keyboard or Drum Mode";
const char* const kTipEnable = "Sound %1 Enable ON/OFF";
const char* const kTipVolume = "Sound %1 - Overall Sound Volume.";
const char* const kTipFxLevel = "Sound %1 - The Amount of Sound that feeds the Effect Bus";
const char* const kTipPan = "Sound %1 Pan - Seven Settings Available";
const char* const kTipOutput = "Sound %1 Output: MAIN, AUX or OFF. Click to change";
const char* const kTipBus = "Sound %1 - Effect Bus. Click to Select the Bus to process the Sound";
const char* const kTipOverlap = "Sound %1 Overlap - Overall Amount of voices played simultaneously";
const char* const kTipZone = "Sound %1 - Lower and High Limit of the Keyboard Range for Sound";
const char* const kTipKeyMode =
    "Sound %1 - Keyboard Mode. MONO-One Note At the Time. POLY-Polyphonic; 1PITCH-Layer with one Pitch";
const char* const kTipRate = "Sound %1 - Portamento Rate. Glide Duration, Higher Value Longer Glide Time";
const char* const kTipCurve =
    "Sound %1 - Sweep Curve; EXP-rapid first, slows down to the end. LIN-Constant change";
// The first caption has five words, one for each of the five anchors set in the constructor; the
// other three are plain labels.
const char* const kCaptions[4] = {"Lev  FX       Pan       Out    Prt", "FX Bus", "Ovl", "Kbd  Zone"};

// Sounds are numbered from 0 in code and from 1 in the text, so sound 2 is shown as "Sound 3".
QString tip(const char* text, int s) { return QString(text).arg(s + 1); }

}  // namespace

// ------------------------------------------------------------------ ClickPanel

ClickPanel::ClickPanel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  // Starts as false so the [down="true"] style selector does not match until a press.
  setProperty("down", false);
}

void ClickPanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    setProperty("down", true);
    // Style sheets read dynamic properties only when polishing, so the widget is unpolished and
    // polished again to switch between the raised and sunken look.
    style()->unpolish(this);
    style()->polish(this);
  }
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    setProperty("down", false);
    style()->unpolish(this);
    style()->polish(this);
    // Only a release inside the panel counts as a click, so pressing and then dragging off cancels
    // it; the sunken look is cleared either way.
    if (rect().contains(e->position().toPoint())) emit clicked();
  } else if (e->button() == Qt::RightButton) {
    // The right button reports on release and carries the global position, ready to open a menu.
    emit rightClicked(e->globalPosition().toPoint());
  }
}

void ClickPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit doubleClicked();
}

// ------------------------------------------------------------------ EnableLed

// ------------------------------------------------------------- AnchoredCaption

void AnchoredCaption::setAnchors(std::vector<Anchor> anchors) {
  anchors_ = std::move(anchors);
  update();
}

// SkipEmptyParts lets runs of spaces in the caption text space the words out without adding empty
// words, so "Lev  FX       Pan" still yields three words.
QStringList AnchoredCaption::words() const { return text().split(' ', Qt::SkipEmptyParts); }

QRect AnchoredCaption::wordRect(int i) const {
  const QStringList w = words();
  // Words and anchors are matched by index, so a count mismatch or an index out of range gives an
  // empty rect rather than a wrong position.
  if (anchors_.size() != static_cast<std::size_t>(w.size()) || i < 0 || i >= w.size()) return {};
  const Anchor& a = anchors_[static_cast<std::size_t>(i)];
  if (!a.widget) return {};
  const QFontMetrics fm = fontMetrics();
  const int width = fm.horizontalAdvance(w[i]);
  // Both widgets are mapped to the top-level window and subtracted, giving the anchor's left edge
  // in the caption's coordinates even when the two have different parents.
  const QPoint left = a.widget->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
  // Centred by default; AlignLeft or AlignRight replace it. For example, an anchor whose left edge
  // is at x 40, 30 wide, under a word 10 wide gives 40 + 10 = 50 centred, 40 flush left and 60
  // flush right.
  int x = left.x() + (a.widget->width() - width) / 2;
  if (a.align & Qt::AlignLeft) x = left.x();
  if (a.align & Qt::AlignRight) x = left.x() + a.widget->width() - width;
  // Keeps the word inside the caption; when the word is wider than the caption, max(0, ...) pins
  // it at 0.
  x = std::clamp(x, 0, std::max(0, this->width() - width));
  return QRect(x, 0, width, height());
}

void AnchoredCaption::paintEvent(QPaintEvent* e) {
  const QStringList w = words();
  // Without a full set of anchors the text is drawn as an ordinary label.
  if (anchors_.size() != static_cast<std::size_t>(w.size())) {
    ClickPanel::paintEvent(e);
    return;
  }
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i < w.size(); ++i) p.drawText(wordRect(i), Qt::AlignLeft | Qt::AlignVCenter, w[i]);
}

// ---------------------------------------------------------------- SoundColumn

SoundColumn::SoundColumn(int s, SliderTimers* timers, QWidget* parent) : QFrame(parent), sound_(s) {
  // The layout below goes through this reference so every member is written as c.name.
  SoundColumn& c = *this;
  setObjectName("column");
  setMouseTracking(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);

  // The helpers capture by reference, so they use the sound number, timers and this of this
  // constructor call only.
  auto panel = [&](const char* name, const char* tipText) {
    auto* p = new ClickPanel(this);
    p->setObjectName(name);
    if (tipText) p->setToolTip(tip(tipText, s));
    return p;
  };
  auto valueLabel = [&](const char* name) {
    auto* l = new ClickPanel(this);
    l->setObjectName(name);
    l->setProperty("role", "value");
    l->setStyleSheet("background: transparent; border: none;");
    return l;
  };
  // The controls take their ranges from the record's field rows.
  auto slider = [&](const char* name, const char* tipText, const char* field) {
    auto* v = new iSliderV(this);
    v->setObjectName(name);
    // Only the maximum is taken from the field row; the minimum is left as the control's own.
    v->setMax(requireField(keyboardFields(), field).max);
    v->setScrolls(true);
    v->setToolTip(tip(tipText, s));
    v->Set_me(timers);
    return v;
  };
  auto box = [&](const char* name, const char* tipText, const char* field) {
    auto* b = new iScroll(this);
    b->setObjectName(name);
    b->setMax(requireField(keyboardFields(), field).max);
    b->setToolTip(tip(tipText, s));
    b->Set_me(timers);
    return b;
  };

  // Head: the column's picture, the edit button, type and enable.
  c.Image1 = panel("Image1", nullptr);
  c.Image1->setText(QString("Sound %1").arg(s + 1));
  c.Image1->setStyleSheet("font-weight: bold; color: #f0f0f0; background: #454a56;");
  c.sngedit = new QPushButton("Edit", this);
  c.sngedit->setObjectName("sngedit");
  c.sngedit->setToolTip(tip(kTipEdit, s));
  c.sndtyp = panel("sndtyp", kTipType);
  c.sndenb = new EnableLed(this);
  c.sndenb->setObjectName("sndenb");
  c.sndenb->setToolTip(tip(kTipEnable, s));
  auto* head = new QHBoxLayout;
  head->addWidget(c.Image1, 1);
  head->addWidget(c.sndtyp);
  head->addWidget(c.sndenb);
  head->addWidget(c.sngedit);
  grid->addLayout(head, 0, 0, 1, 4);

  c.sndgrp = panel("sndgrp", kTipWave);
  c.sndgrp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Keeps room for about eleven wide characters, so a long wave group name is not squeezed off
  // when the column narrows.
  c.sndgrp->setMinimumWidth(c.sndgrp->fontMetrics().horizontalAdvance("M") * 11);
  grid->addWidget(c.sndgrp, 1, 0, 1, 4);
  c.SndGv = new QLabel(this);
  c.SndGv->setObjectName("SndGv");
  c.SndGv->setToolTip("Voice Group");
  grid->addWidget(c.SndGv, 2, 0, 1, 4);

  for (int i = 0; i < 4; ++i) {
    // Only the first caption is an AnchoredCaption, and the static_cast to AnchoredCaption below
    // depends on that.
    auto* l = i == 0 ? new AnchoredCaption(this) : new ClickPanel(this);
    l->setObjectName(QString("Labd%1").arg(QChar('A' + i)));
    l->setText(kCaptions[i]);
    l->setProperty("role", "caption");
    l->setStyleSheet("background: transparent; border: none;");
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.captions[static_cast<std::size_t>(i)] = l;
  }
  grid->addWidget(c.captions[0], 3, 0, 1, 4);

  // Levels: volume, effect level, pan and output, portamento rate.
  c.sndvolV = slider("sndvolV", kTipVolume, "Volume");
  c.sndfxlV = slider("sndfxlV", kTipFxLevel, "FxLevel");
  c.sndratV = slider("sndratV", kTipRate, "PortaRate");
  c.sndvol = valueLabel("sndvol");
  c.sndfxl = valueLabel("sndfxl");
  c.sndrat = valueLabel("sndrat");
  c.sndpan = box("sndpan", kTipPan, "Pan");
  c.sndout = panel("sndout", kTipOutput);
  auto* panOut = new QVBoxLayout;
  panOut->addWidget(c.sndpan);
  panOut->addStretch(1);
  panOut->addWidget(c.sndout);
  grid->addWidget(c.sndvolV, 4, 0, Qt::AlignHCenter);
  grid->addWidget(c.sndfxlV, 4, 1, Qt::AlignHCenter);
  grid->addLayout(panOut, 4, 2);
  grid->addWidget(c.sndratV, 4, 3, Qt::AlignHCenter);
  grid->addWidget(c.sndvol, 5, 0);
  grid->addWidget(c.sndfxl, 5, 1);
  grid->addWidget(c.sndrat, 5, 3);
  // Row 4 holds the sliders, so it takes any spare height and the sliders grow with the column.
  grid->setRowStretch(4, 1);
  // "Lev", "FX" and "Prt" over their sliders, "Pan" and "Out" flush with the
  // two ends of the pan box, wherever the widening column puts them.
  static_cast<AnchoredCaption*>(c.captions[0])
      ->setAnchors({{c.sndvolV, Qt::AlignHCenter},
                    {c.sndfxlV, Qt::AlignHCenter},
                    {c.sndpan, Qt::AlignLeft},
                    {c.sndpan, Qt::AlignRight},
                    {c.sndratV, Qt::AlignHCenter}});

  // Bus and overlap.
  c.sndbus = panel("sndbus", kTipBus);
  c.sndovl = box("sndovl", kTipOverlap, "Overlap");
  grid->addWidget(c.captions[1], 6, 0, 1, 2);
  grid->addWidget(c.captions[2], 6, 2, 1, 2);
  grid->addWidget(c.sndbus, 7, 0, 1, 2);
  grid->addWidget(c.sndovl, 7, 2, 1, 2);

  // Zone, key mode and portamento curve.
  c.sndkbd = panel("sndkbd", kTipZone);
  c.sndkbmd = panel("sndkbmd", kTipKeyMode);
  c.sndcrv = panel("sndcrv", kTipCurve);
  grid->addWidget(c.captions[3], 8, 0, 1, 4);
  grid->addWidget(c.sndkbd, 9, 0, 1, 4);
  grid->addWidget(c.sndkbmd, 10, 0, 1, 2);
  grid->addWidget(c.sndcrv, 10, 2, 1, 2);
}

}  // namespace vantor
