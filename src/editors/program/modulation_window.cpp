/*
 * Edits the modulation routes of one sound. Each route row has a source list, a destination list,
 * a level bar with a number label and a gate check box. User changes go through set, which writes
 * the field Mod[k].member of the shown sound through the edit path. refresh fills the widgets from
 * the record with filling_ raised, so the signals that filling causes send nothing. The level bar
 * starts at 0 and is shifted by the field's minimum.
 */
#include "editors/program/modulation_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "editors/program/controls/value_control.h"

namespace vantor {

namespace {

// Uses the view's explicit length, so the text needs no terminator.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

const SoundField& modField(int k, const char* member) {
  // Builds field names such as "Mod[2].Level".
  const SoundField* f = findKeyboardField("Mod[" + std::to_string(k) + "]." + member);
  Q_ASSERT(f);
  return *f;
}

}  // namespace

ModulationWindow::ModulationWindow(AppContext& context, int sound, QWidget* parent)
    : SoundFollowerWindow(context, sound, parent) {
  setObjectName("smodul");
  setStyleSheet(
      "QWidget#smodul { background: #202126; }"
      "QLabel, QCheckBox { color: #d8d8d8; }"
      "QLabel[role=\"caption\"] { color: #9aa0ab; }"
      "QLabel[role=\"value\"] { color: #f0c060; }"
      "QPushButton { background: #3a3d45; color: #e4e4e4; border: 1px solid #5a5e68; border-radius: 3px; "
      "padding: 2px 10px; }");

  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  const char* heads[] = {"", "Source", "Destination", "Level", "", ""};
  for (int c = 0; c < 6; ++c) {
    auto* h = new QLabel(heads[c], this);
    h->setProperty("role", "caption");
    grid->addWidget(h, 0, c);
  }
  for (int k = 0; k < kRoutes; ++k) {
    Route& r = routes_[static_cast<std::size_t>(k)];
    grid->addWidget(new QLabel(QString::number(k + 1), this), k + 1, 0);
    r.modsrc = new QComboBox(this);
    r.modsrc->setObjectName(QString("modsrc%1").arg(k));
    r.modsrc->setToolTip("Modulation Source");
    for (auto n : kModSourceNames) r.modsrc->addItem(latin1(n));
    r.moddes = new QComboBox(this);
    r.moddes->setObjectName(QString("moddes%1").arg(k));
    r.moddes->setToolTip("Modulation Destination");
    for (auto n : kModDestNames) r.moddes->addItem(latin1(n).trimmed());
    const SoundField& level = modField(k, "Level");
    r.modlev = new iScrollSiderH(this);
    r.modlev->setObjectName(QString("modlev%1").arg(k));
    r.modlev->setMin(0);
    // The bar runs from 0, so a field from -64 to 63, for instance, gives a bar of 0..127 whose 0
    // means -64.
    r.modlev->setMax(level.max - level.min);
    r.modlev->setScrolls(true);
    r.modlev->setToolTip("Level of Modulation. Negative Values Increase Amount of Mod. with Negative Phase.");
    r.modlev->Set_me(timers_.get());
    r.modlev->setMinimumWidth(160);
    r.modlp = new QLabel(this);
    r.modlp->setObjectName(QString("modlp%1").arg(k));
    r.modlp->setProperty("role", "value");
    r.modlp->setMinimumWidth(r.modlp->fontMetrics().horizontalAdvance("-99") + 6);
    r.modlp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The first three routes label their box "Gate Mode" and the rest "Qantize Mode", but every
    // one of them writes the same Gate field.
    r.modgat = new QCheckBox(k < 3 ? "Gate Mode" : "Qantize Mode", this);
    r.modgat->setObjectName(QString("modgat%1").arg(k));
    r.modgat->setToolTip("Gate Mode - If ON: Modulator will be Routed While Notes Are Played.");
    grid->addWidget(r.modsrc, k + 1, 1);
    grid->addWidget(r.moddes, k + 1, 2);
    grid->addWidget(r.modlev, k + 1, 3);
    grid->addWidget(r.modlp, k + 1, 4);
    grid->addWidget(r.modgat, k + 1, 5);

    // activated fires only on a user's choice, not on setCurrentIndex in refresh; these lists pass
    // force = true to the edit path.
    connect(r.modsrc, &QComboBox::activated, this, [this, k](int i) { set(k, "Source", i, true); });
    connect(r.moddes, &QComboBox::activated, this, [this, k](int i) { set(k, "Dest", i, true); });
    connect(r.modlev, &ValueControl::Change, this, [this, k, min = level.min](int v) {
      // The label follows the bar even while filling, when set returns without sending.
      routes_[static_cast<std::size_t>(k)].modlp->setText(QString::number(v + min));
      set(k, "Level", v + min);
    });
    // The gesture brackets one edit-path step, so a whole drag of the level bar is one step.
    connect(r.modlev, &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(r.modlev, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
    connect(r.modgat, &QCheckBox::clicked, this, [this, k](bool on) { set(k, "Gate", on ? 1 : 0); });
  }
  grid->setColumnStretch(3, 1);
  outer->addLayout(grid);
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bar->addWidget(close);
  outer->addLayout(bar);
  refresh();
}

void ModulationWindow::setSound(int sound) {
  if (sound < 0 || sound >= kSoundCount) return;
  sound_ = sound;
  refresh();
}

void ModulationWindow::set(int k, const char* member, int value, bool force) {
  // Nothing is sent while filling or without an edit path.
  if (filling_ > 0 || !context_.edits) return;
  context_.state.currentSound = sound_;
  // editing_ stays raised for exactly the duration of the write to the edit path.
  ++editing_;
  context_.edits->set(EditField::programSound(sound_, modField(k, member)), value, force);
  --editing_;
}

void ModulationWindow::refresh() {
  ++filling_;
  {
    FillGuard guard(this);
    std::optional<EditPath::Filling> edits;
    if (context_.edits) edits.emplace(*context_.edits);
    const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
    for (int k = 0; k < kRoutes; ++k) {
      Route& r = routes_[static_cast<std::size_t>(k)];
      const ModSlot& m = snd.Mod[k];
      // A value outside a list shows no entry.
      r.modsrc->setCurrentIndex(m.Source >= 0 && m.Source < r.modsrc->count() ? m.Source : -1);
      r.moddes->setCurrentIndex(m.Dest >= 0 && m.Dest < r.moddes->count() ? m.Dest : -1);
      const SoundField& level = modField(k, "Level");
      // An out-of-range level is clamped to the field's range before it is shifted onto the bar.
      r.modlev->setValue(std::clamp<int>(m.Level, level.min, level.max) - level.min);
      // The label is taken from the bar, so it shows the clamped value.
      r.modlp->setText(QString::number(r.modlev->value() + level.min));
      r.modgat->setChecked(m.Gate != 0);
    }
  }
  --filling_;
  // The title shows the sound as 1-based.
  setWindowTitle(QString("Sound Modulation - Snd: %1").arg(sound_ + 1));
}

}  // namespace vantor
